/*
 * Keeps one program-wide pointer to the installed services, with a static default object behind
 * it; the default topo code and line command live in the store-point services.
 */
#include "program/points/CGroupCodeServices.h"

#include "program/points/CStorePointServices.h"

namespace {
CGroupCodeServices* installed = nullptr;
}

CGroupCodeServices& CGroupCodeServices::Current() {
    static CGroupCodeServices defaults;
    // Decided at each call, so Install takes effect from the next one.
    return installed ? *installed : defaults;
}

void CGroupCodeServices::Install(CGroupCodeServices* services) {
    installed = services;
}

CString CGroupCodeServices::GetTopoCode() {
    return CStorePointServices::Current().GetCurrentCode();
}

void CGroupCodeServices::SetTopoCode(const CString& code) {
    CStorePointServices::Current().SetCurrentCode(code);
}

int CGroupCodeServices::GetLineCommand() {
    return CStorePointServices::Current().GetLineCommand();
}

void CGroupCodeServices::SetLineCommand(int command) {
    CStorePointServices::Current().SetLineCommand(command);
}
