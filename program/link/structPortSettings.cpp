/*
 * Keeps one device's serial and Bluetooth link settings, filling them from a chosen device and
 * carrying them to and from XML. Both Bluetooth setters end in the same lookup, so a matching
 * entry of the remembered devices wins over the texts passed in. Saving and loading share the
 * child element names, so a name changed on one side must change on the other.
 */
#include "program/link/structPortSettings.h"

#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"

void structPortSettings::SetBluetoothFields(const CString& userName, const CString& name,
                                            const CString& address, const CString& pin,
                                            const CString& parameter, const CBTDeviceCollection* devices) {
    // The given texts go in first, so they stay in force when there is no collection, no address
    // or no match.
    BluetoothUserName = userName;
    BluetoothName = name;
    BluetoothAddress = address;
    BluetoothPIN = pin;
    BluetoothParameter = parameter;
    if (!devices || address.IsEmpty()) return;
    const CBTDevice* found = devices->FindDevice(address, userName);
    if (!found) return;
    BluetoothUserName = found->GetUserName();
    BluetoothName = found->GetName();
    BluetoothAddress = found->GetAddress();
    BluetoothPIN = found->GetPIN();
    BluetoothParameter = found->GetParam();
}

// A null device blanks all five Bluetooth fields and skips the lookup. Otherwise the device's own
// values are only the fallback, since a match in the collection replaces them.
void structPortSettings::SetBluetoothDevice(const CBTDevice* device, const CBTDeviceCollection* devices) {
    if (!device) {
        SetBluetoothFields(L"", L"", L"", L"", L"", nullptr);
        return;
    }
    SetBluetoothFields(device->GetUserName(), device->GetName(), device->GetAddress(), device->GetPIN(),
                       device->GetParam(), devices);
}

// Adds one Port element under the parent, with the index as its attribute; nothing is written if
// that element cannot be made. LoadXml does not read the index back, so the caller has to match
// elements to settings.
void structPortSettings::SaveXml(tinyxml2::XMLElement* parent, int index) const {
    tinyxml2::XMLElement* port = CFileXML::AddElement(L"Port", parent);
    if (!port) return;
    CFileXML::SetAttributeInt(port, L"COMSetting", index);
    CSettingsXML::AddIntElement(port, L"Port", Port);
    CSettingsXML::AddIntElement(port, L"Baud", Baud);
    CSettingsXML::AddIntElement(port, L"DataBits", DataBits);
    CSettingsXML::AddIntElement(port, L"StopBits", StopBits);
    CSettingsXML::AddIntElement(port, L"Parity", Parity);
    CSettingsXML::AddIntElement(port, L"Flow", Flow);
    CSettingsXML::AddTextElement(port, L"BluetoothUserName", BluetoothUserName);
    CSettingsXML::AddTextElement(port, L"BluetoothName", BluetoothName);
    CSettingsXML::AddTextElement(port, L"BluetoothAddress", BluetoothAddress);
    CSettingsXML::AddTextElement(port, L"BluetoothPIN", BluetoothPIN);
    CSettingsXML::AddTextElement(port, L"BluetoothParameter", BluetoothParameter);
}

void structPortSettings::LoadXml(tinyxml2::XMLElement* element) {
    if (!element) return;
    CSettingsXML::GetIntElement(element, L"Port", Port);
    CSettingsXML::GetIntElement(element, L"Baud", Baud);
    CSettingsXML::GetIntElement(element, L"DataBits", DataBits);
    CSettingsXML::GetIntElement(element, L"StopBits", StopBits);
    CSettingsXML::GetIntElement(element, L"Parity", Parity);
    CSettingsXML::GetIntElement(element, L"Flow", Flow);
    CSettingsXML::GetTextElement(element, L"BluetoothUserName", BluetoothUserName);
    CSettingsXML::GetTextElement(element, L"BluetoothName", BluetoothName);
    CSettingsXML::GetTextElement(element, L"BluetoothParameter", BluetoothParameter);
    // Address and PIN pass through a local text so that a refused value never reaches the member.
    CString text;
    // An empty address is accepted without validation, so a saved profile with no Bluetooth device
    // clears an address held before. The PIN has no such exception: ValidatePIN alone decides on
    // an empty one.
    if (CSettingsXML::GetTextElement(element, L"BluetoothAddress", text) &&
        (text.IsEmpty() || CBTDevice::ValidateAddress(text)))
        BluetoothAddress = text;
    if (CSettingsXML::GetTextElement(element, L"BluetoothPIN", text) && CBTDevice::ValidatePIN(text))
        BluetoothPIN = text;
}
