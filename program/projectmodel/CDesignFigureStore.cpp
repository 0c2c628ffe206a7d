#include "program/projectmodel/CDesignFigureStore.h"

#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "shared-library/computation/Pnt.h"

namespace {
CDesignFigureStore defaultStore;
CDesignFigureStore* installed = nullptr;

// The figure services' figures, else the open document's.
CFigures* projectFigures() {
    if (CFigures* figures = CFigureServices::Current().GetFigures()) return figures;
    return CProjectAppServices::Current().GetFigures();
}
} // namespace

CDesignFigureStore& CDesignFigureStore::Current() {
    return installed ? *installed : defaultStore;
}

void CDesignFigureStore::Install(CDesignFigureStore* store) {
    installed = store;
}

int CDesignFigureStore::StoreAtPosition(Pnt& point, const CString& note) {
    CProjectPointStore* points = CProjectAppServices::Current().GetPoints();
    return points ? points->StoreAtNextId(&point, &note) : 0;
}

FigInfo* CDesignFigureStore::AddPoint(const Pnt& point, int command, FigInfo* figure) {
    CFigures* figures = projectFigures();
    return figures ? figures->AddPoint(point, command, nullptr, figure, 0) : nullptr;
}

void CDesignFigureStore::SaveFigure(FigInfo* figure, int closed) {
    if (CFigures* figures = projectFigures()) figures->SaveFigure(figure, closed ? 0 : 1);
}

CFiguresBase* CDesignFigureStore::GetFigures() {
    return projectFigures();
}

void CDesignFigureStore::WriteFigure(FStream& stream, const FigInfo* figure) {
    if (CFigures* figures = projectFigures()) figures->WriteFigureXml(stream, figure);
}
