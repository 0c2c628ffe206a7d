#pragma once
// One remembered Bluetooth device: the user's name for it, its own name, its address, the PIN
// and a further parameter. An address is "0x" and 12 hexadecimal digits; a PIN is empty or 1 to
// 16 letters and digits, because both go into commands for the Bluetooth module.
#include "platform/framework/CString.h"

class CBTDeviceCollection;
namespace tinyxml2 {
class XMLElement;
}

class CBTDevice {
public:
    static constexpr int kMaxPin = 16;
    static constexpr int kMaxParam = 50;
    // The characters no field may hold, shown in the error texts.
    static const wchar_t* ForbiddenCharacters();

    CBTDevice() = default;
    virtual ~CBTDevice() = default;

    CString GetUserName() const { return userName_; }
    CString GetName() const { return name_; }
    CString GetAddress() const { return address_; }
    CString GetPIN() const { return pin_; }
    // The PIN as shown on screen: one mark a character.
    CString GetMaskedPIN() const;
    CString GetParam() const { return param_; }

    int Set(const CString& userName, const CString& name, const CString& address, const CString& pin,
            const CString& param, CString* error = nullptr);
    int IsValid(CString* error = nullptr) const;
    int Save(tinyxml2::XMLElement* parent) const;

    static int ValidateName(const CString& text, const CBTDeviceCollection* devices,
                            CString* error = nullptr);
    static int ValidateAddress(const CString& text, CString* error = nullptr);
    static int ValidatePIN(const CString& text, CString* error = nullptr);
    static int ValidateParam(const CString& text, CString* error = nullptr);

private:
    CString userName_;
    CString name_;
    CString address_;
    CString pin_;
    CString param_;
};
