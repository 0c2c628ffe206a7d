#include "program/settings/CSettingsOwnerServices.h"

#include "shared-library/appbase/CResourceModule.h"

#include <atomic>

namespace {
std::atomic<CSettingsOwnerServices*> current{nullptr};
} // namespace

CString CSettingsOwnerServices::LoadText(int id) {
    const auto text = CResourceModule::Current()->LoadString(UINT(id));
    return text ? *text : CString();
}

CSettingsOwnerServices& CSettingsOwnerServices::Current() {
    static CSettingsOwnerServices defaults;
    CSettingsOwnerServices* o = current.load();
    return o ? *o : defaults;
}

void CSettingsOwnerServices::Install(CSettingsOwnerServices* owners) {
    current = owners;
}
