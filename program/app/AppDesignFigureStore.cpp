/*
 * Looks up the figure store afresh on each call and forwards to it, so no store pointer is held
 * when the open document changes.
 */
#include "program/app/AppDesignFigureStore.h"

#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "shared-library/computation/Pnt.h"

namespace {
// The figure services' store wins; the project services are asked only when it is null, and the
// result may still be null.
CFigures* projectFigures() {
    if (CFigures* figures = CFigureServices::Current().GetFigures()) return figures;
    return CProjectAppServices::Current().GetFigures();
}
} // namespace

FigInfo* AppDesignFigureStore::AddPoint(const Pnt& point, int command, FigInfo* figure) {
    CFigures* figures = projectFigures();
    // Without a store the caller gets null, not the figure it passed in.
    return figures ? figures->AddPoint(point, command, nullptr, figure, 0) : nullptr;
}

void AppDesignFigureStore::SaveFigure(FigInfo* figure, int closed) {
    // The flag is inverted on the way: closed 1 is passed on as 0, and closed 0 as 1.
    if (CFigures* figures = projectFigures()) figures->SaveFigure(figure, closed ? 0 : 1);
}

CFiguresBase* AppDesignFigureStore::GetFigures() {
    return projectFigures();
}

void AppDesignFigureStore::WriteFigure(FStream& stream, const FigInfo* figure) {
    if (CFigures* figures = projectFigures()) figures->WriteFigureXml(stream, figure);
}
