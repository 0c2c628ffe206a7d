#include "program/points/CTopoToolbarServices.h"

#include "program/points/CFigureServices.h"

namespace {
CTopoToolbarServices* installed = nullptr;
}

CTopoToolbarServices& CTopoToolbarServices::Current() {
    static CTopoToolbarServices defaults;
    return installed ? *installed : defaults;
}

void CTopoToolbarServices::Install(CTopoToolbarServices* services) {
    installed = services;
}

CFigures* CTopoToolbarServices::GetFigures() {
    return CFigureServices::Current().GetFigures();
}

CEdFcfDocBase* CTopoToolbarServices::GetFeatureLibrary() {
    return CFigureServices::Current().GetFeatureLibrary();
}
