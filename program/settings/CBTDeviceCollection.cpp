#include "program/settings/CBTDeviceCollection.h"

#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"

CBTDevice* CBTDeviceCollection::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? devices_[size_t(index)].get() : nullptr;
}

int CBTDeviceCollection::Add(CBTDevice* device) {
    if (!device || !device->IsValid()) return 0;
    devices_.emplace_back(device);
    return 1;
}

int CBTDeviceCollection::RemoveAt(int index) {
    if (!GetAt(index)) return 0;
    devices_.erase(devices_.begin() + index);
    return 1;
}

CBTDevice* CBTDeviceCollection::FindDevice(const CString& address, const CString& userName) const {
    CBTDevice* last = nullptr;
    for (const auto& d : devices_) {
        if (d->GetAddress().CompareNoCase(address) != 0) continue;
        if (d->GetUserName().CompareNoCase(userName) == 0) return d.get();
        last = d.get();
    }
    return last;
}

int CBTDeviceCollection::Save(tinyxml2::XMLElement* parent) {
    if (devices_.empty()) return 0;
    tinyxml2::XMLElement* element = CFileXML::AddElement(L"BTDevices", parent);
    for (const auto& d : devices_)
        d->Save(element);
    return 1;
}

int CBTDeviceCollection::Load(tinyxml2::XMLElement* element, double version) {
    devices_.clear();
    if (!element) return 1;
    for (tinyxml2::XMLElement* e = element->FirstChildElement("BTDevice"); e;
         e = e->NextSiblingElement("BTDevice")) {
        CString user, name, address, pin, param;
        CSettingsXML::GetTextElement(e, L"UserName", user);
        CSettingsXML::GetTextElement(e, L"Name", name);
        CSettingsXML::GetTextElement(e, L"Address", address);
        CSettingsXML::GetTextElement(e, L"PIN", pin);
        CSettingsXML::GetTextElement(e, L"Param", param);
        auto device = std::make_unique<CBTDevice>();
        if (device->Set(user, name, address, pin, param) && Add(device.get())) device.release();
    }
    return 1;
}
