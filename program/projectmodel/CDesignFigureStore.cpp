/*
 * Hands out the installed store or, with none installed, the built-in default, which passes
 * computed points on to the open project's point store.
 */
#include "program/projectmodel/CDesignFigureStore.h"

#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "shared-library/computation/Pnt.h"

namespace {
CDesignFigureStore defaultStore;
CDesignFigureStore* installed = nullptr;
} // namespace

CDesignFigureStore& CDesignFigureStore::Current() {
    return installed ? *installed : defaultStore;
}

void CDesignFigureStore::Install(CDesignFigureStore* store) {
    installed = store;
}

int CDesignFigureStore::StoreAtPosition(Pnt& point, const CString& note) {
    CProjectPointStore* points = CProjectAppServices::Current().GetPoints();
    // Without an open document there is no point store: 0 tells the caller nothing was stored.
    return points ? points->StoreAtNextId(&point, &note) : 0;
}
