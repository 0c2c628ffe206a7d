#include "program/projectmodel/CDesignFigureServices.h"

#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "shared-library/computation/Pnt.h"

namespace {
CDesignFigureServices defaultStore;
CDesignFigureServices* installed = nullptr;
} // namespace

CDesignFigureServices& CDesignFigureServices::Current() {
    return installed ? *installed : defaultStore;
}

void CDesignFigureServices::Install(CDesignFigureServices* store) {
    installed = store;
}

int CDesignFigureServices::StoreAtPosition(Pnt& point, const CString& note) {
    CProjectPointStore* points = CProjectAppServices::Current().GetPoints();
    return points ? points->StoreAtNextId(&point, &note) : 0;
}
