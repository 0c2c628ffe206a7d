/*
 * Writes the project's figures as the source data of a single surface, named after the project's
 * point group. The figures come from CDesignFigureServices, which also writes each one, so this
 * code only supplies the elements around them.
 */
#include "program/projectmodel/FiguresCollectionQV.h"

#include "program/projectmodel/CDesignFigureServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/CgPoints.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/FigInfo.h"

namespace {
constexpr unsigned kTextFiguresSurface = 27641;

// Gives an empty name when there is no application, document or point group, so writing goes on
// without them.
CString projectPointGroupName() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    CgPoints* group = doc ? doc->DBFPointsBase() : nullptr;
    return group ? group->getName() : CString();
}
} // namespace

void FiguresCollectionQV::toXml(FStream& stream) const {
    stream.write(L"<Surfaces><Surface");
    // Both attributes are written even when empty.
    AttributeWriter::writeText(stream, L"name", projectPointGroupName());
    AttributeWriter::writeText(stream, L"desc", CString(CLoadStr(kTextFiguresSurface)));
    stream.write(L"><SourceData>");
    CDesignFigureServices& store = CDesignFigureServices::Current();
    // Figures are written in list order; without a collection the SourceData element is still
    // written, just empty.
    if (CFiguresBase* figures = store.GetFigures())
        for (const FigInfo* figure = figures->GetFirstFigure(); figure; figure = figure->next)
            store.WriteFigure(stream, figure);
    stream.write(L"</SourceData></Surface></Surfaces>");
}
