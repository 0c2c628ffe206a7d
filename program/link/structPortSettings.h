#pragma once
// The link settings of one device as an owner keeps them in its profile: the serial line and,
// for a device reached through the built-in Bluetooth module, the remembered device's fields.
#include "platform/framework/CString.h"

class CBTDevice;
class CBTDeviceCollection;
namespace tinyxml2 {
class XMLElement;
}

struct structPortSettings {
    int Port = 1;
    int Baud = 9600;
    int DataBits = 8;
    int StopBits = 1;
    int Parity = 0;
    int Flow = 0;
    CString BluetoothUserName;
    CString BluetoothName;
    CString BluetoothAddress;
    CString BluetoothPIN;
    CString BluetoothParameter;

    structPortSettings() = default;
    void SetDefaults() { *this = structPortSettings(); }
    CString GetBluetoothPIN() const { return BluetoothPIN; }

    // Stores the five texts; with a collection and an address, a remembered device of that
    // address (and user name) gives all five instead, so a changed PIN reaches the link.
    void SetBluetoothFields(const CString& userName, const CString& name, const CString& address,
                            const CString& pin, const CString& parameter, const CBTDeviceCollection* devices);
    void SetBluetoothDevice(const CBTDevice* device, const CBTDeviceCollection* devices);

    void SaveXml(tinyxml2::XMLElement* parent, int index) const;
    // A missing child leaves its member unchanged; an address or PIN that is not of the
    // module's form is refused and leaves the member unchanged too.
    void LoadXml(tinyxml2::XMLElement* element);
};
