#pragma once
// The remembered Bluetooth devices, in list order, kept in "Settings.xml" as "BTDevices".
#include "program/settings/CBTDevice.h"
#include "program/settings/CSettingsCollection.h"

#include <memory>
#include <vector>

class CBTDeviceCollection : public CSettingsCollection {
public:
    explicit CBTDeviceCollection(CSettingsXML* owner) : CSettingsCollection(owner) {}
    ~CBTDeviceCollection() override = default;

    int GetCount() const { return int(devices_.size()); }
    CBTDevice* GetAt(int index) const;
    // Takes the record over when it is valid (1); otherwise it stays the caller's (0).
    int Add(CBTDevice* device);
    int RemoveAt(int index);
    CBTDevice* FindDevice(const CString& address, const CString& userName) const;

    int Save(tinyxml2::XMLElement* parent) override;
    int Load(tinyxml2::XMLElement* element, double version) override;

private:
    std::vector<std::unique_ptr<CBTDevice>> devices_;
};
