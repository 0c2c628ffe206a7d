#include "program/ui/CSettingsOwners.h"

#include <atomic>

namespace {
std::atomic<CSettingsOwners*> current{nullptr};

struct Text {
    int id;
    const wchar_t* text;
};
// English texts for the numbers used here, until the resource library answers.
constexpr Text kTexts[] = {
    {15895, L"Enter a name for the device."},
    {15898, L"Enter the device address."},
    {15899, L"The address may not hold any of these characters: %s"},
    {15900, L"The address must be 0x followed by 12 hexadecimal digits."},
    {15901, L"The PIN may hold only letters and digits, none of: %s"},
    {15902, L"The PIN may have at most 16 characters."},
    {15903, L"The parameter may not hold any of these characters: %s"},
    {15904, L"The parameter may have at most 50 characters."},
    {15919, L"A device of that name exists already."},
};
} // namespace

CString CSettingsOwners::LoadText(int id) {
    for (const Text& t : kTexts)
        if (t.id == id) return t.text;
    return CString();
}

CSettingsOwners& CSettingsOwners::Get() {
    static CSettingsOwners defaults;
    CSettingsOwners* o = current.load();
    return o ? *o : defaults;
}

void CSettingsOwners::Set(CSettingsOwners* owners) {
    current = owners;
}
