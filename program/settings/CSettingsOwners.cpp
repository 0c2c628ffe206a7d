#include "program/settings/CSettingsOwners.h"

#include "shared-library/appbase/CResourceModule.h"

#include <atomic>

namespace {
std::atomic<CSettingsOwners*> current{nullptr};
} // namespace

CString CSettingsOwners::LoadText(int id) {
    const auto text = CResourceModule::Current()->LoadString(UINT(id));
    return text ? *text : CString();
}

CSettingsOwners& CSettingsOwners::Get() {
    static CSettingsOwners defaults;
    CSettingsOwners* o = current.load();
    return o ? *o : defaults;
}

void CSettingsOwners::Set(CSettingsOwners* owners) {
    current = owners;
}
