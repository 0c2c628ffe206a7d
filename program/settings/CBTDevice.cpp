#include "program/settings/CBTDevice.h"

#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/settings/CSettingsXML.h"

namespace {

bool hasForbidden(const CString& text) {
    return text.FindOneOf(CBTDevice::ForbiddenCharacters()) >= 0;
}

int refuse(CString* error, int id, bool withCharacters = false) {
    if (error) {
        const CString text = CSettingsOwnerServices::Current().LoadText(id);
        *error = withCharacters ? CString(FormatText(text.view(), CBTDevice::ForbiddenCharacters())) : text;
    }
    return 0;
}

int pass(CString* error) {
    if (error) error->Empty();
    return 1;
}

bool isAsciiAlnum(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool isHex(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

} // namespace

const wchar_t* CBTDevice::ForbiddenCharacters() {
    return L"~#%&*{}\\/:<>?|\"";
}

CString CBTDevice::GetMaskedPIN() const {
    return CString(L'\u2022', pin_.GetLength());
}

int CBTDevice::ValidateName(const CString& text, const CBTDeviceCollection* devices, CString* error) {
    if (text.IsEmpty()) return refuse(error, 15895);
    if (devices)
        for (int i = 0; i < devices->GetCount(); ++i)
            if (devices->GetAt(i)->GetUserName().CompareNoCase(text) == 0) return refuse(error, 15919);
    return pass(error);
}

int CBTDevice::ValidateAddress(const CString& text, CString* error) {
    if (text.IsEmpty()) return refuse(error, 15898);
    if (hasForbidden(text)) return refuse(error, 15899, true);
    // The address goes into the module's dial command: exactly "0x" and 12 hexadecimal digits.
    if (text.GetLength() != 14 || text[0] != L'0' || (text[1] != L'x' && text[1] != L'X'))
        return refuse(error, 15900);
    for (int i = 2; i < 14; ++i)
        if (!isHex(text[i])) return refuse(error, 15900);
    return pass(error);
}

int CBTDevice::ValidatePIN(const CString& text, CString* error) {
    // The PIN goes into a module command: letters and digits only, so no control character,
    // separator or command text can travel with it.
    for (wchar_t c : text.view())
        if (!isAsciiAlnum(c)) return refuse(error, 15901, true);
    if (text.GetLength() > kMaxPin) return refuse(error, 15902);
    return pass(error);
}

int CBTDevice::ValidateParam(const CString& text, CString* error) {
    if (hasForbidden(text)) return refuse(error, 15903, true);
    if (text.GetLength() > kMaxParam) return refuse(error, 15904);
    return pass(error);
}

int CBTDevice::Set(const CString& userName, const CString& name, const CString& address, const CString& pin,
                   const CString& param, CString* error) {
    CString user = userName;
    if (!ValidateName(user, nullptr, error)) {
        user = name;
        if (!ValidateName(user, nullptr, error)) return 0;
    }
    if (!ValidateName(name, nullptr, error) || !ValidateAddress(address, error) || !ValidatePIN(pin, error) ||
        !ValidateParam(param, error))
        return 0;
    userName_ = user;
    name_ = name;
    address_ = address;
    pin_ = pin;
    param_ = param;
    return 1;
}

int CBTDevice::IsValid(CString* error) const {
    return ValidateName(userName_, nullptr, error) && ValidateName(name_, nullptr, error) &&
                   ValidateAddress(address_, error) && ValidatePIN(pin_, error) &&
                   ValidateParam(param_, error)
               ? 1
               : 0;
}

int CBTDevice::Save(tinyxml2::XMLElement* parent) const {
    tinyxml2::XMLElement* element = CFileXML::AddElement(L"BTDevice", parent);
    if (!element) return 1;
    CSettingsXML::AddTextElement(element, L"UserName", userName_);
    CSettingsXML::AddTextElement(element, L"Name", name_);
    CSettingsXML::AddTextElement(element, L"Address", address_);
    CSettingsXML::AddTextElement(element, L"PIN", pin_);
    CSettingsXML::AddTextElement(element, L"Param", param_);
    return 1;
}
