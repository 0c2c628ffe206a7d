#pragma once
// The owners of the parts of "Settings.xml" that live elsewhere: the application's instrument
// type and program folder, the GNSS manager's profiles and correction servers, the total-station
// driver's profiles, and the collections whose classes other subsystems define. The application
// puts its own in place with Install(); the defaults keep only the instrument type.
#include "platform/framework/CString.h"
#include "program/settings/CSettingsCollection.h"

#include <memory>

class CBTDeviceCollection;
class CSettingsXML;
namespace tinyxml2 {
class XMLElement;
}

class CSettingsOwnerServices {
public:
    virtual ~CSettingsOwnerServices() = default;

    // Collections held by the store; none until their subsystem provides them.
    virtual std::unique_ptr<CSettingsCollection> CreateTargetCollection(CSettingsXML* owner) {
        return nullptr;
    }
    virtual std::unique_ptr<CSettingsCollection> CreateAsciiOutFormats(CSettingsXML* owner) {
        return nullptr;
    }
    virtual std::unique_ptr<CSettingsCollection> CreateAsciiOutSpec(CSettingsCollection* formats) {
        return nullptr;
    }
    virtual std::unique_ptr<CSettingsCollection> CreateGroupCodeDefaults() { return nullptr; }
    virtual std::unique_ptr<CSettingsCollection> CreateOffsets() { return nullptr; }
    // The built-in code groups, for a file without "GroupCodeDefaults".
    virtual void CreateDefaultGroups(CSettingsCollection* groupCodes) {}

    // "GNSS_Profiles" and "GNSS_Correction_Servers"; a null root reads nothing.
    virtual void SaveGnssProfiles(tinyxml2::XMLElement* root) {}
    virtual void LoadGnssProfiles(tinyxml2::XMLElement* root, double version, CBTDeviceCollection* devices) {}
    virtual void SaveCorrectionServers(tinyxml2::XMLElement* root) {}
    virtual void LoadCorrectionServers(tinyxml2::XMLElement* root, double version) {}
    // "TS_Profiles", "Disto_Profiles" and "MultiSetSetting", written in that order.
    virtual void SaveTotalStation(tinyxml2::XMLElement* root) {}
    virtual void LoadDistoProfiles(tinyxml2::XMLElement* element) {}
    virtual void LoadTsProfiles(tinyxml2::XMLElement* element) {}
    virtual void LoadMultiSetSettings(tinyxml2::XMLElement* element) {}
    // The driver makes the selected profile of the current instrument type current.
    virtual void UpdateCurrentProfile() {}

    virtual int GetInstType() { return instType_; }
    virtual void SetInstType(int type) { instType_ = type; }
    // The program folder in device form, without a trailing backslash.
    virtual CString GetAppDir() { return CString(); }
    // An unreadable settings file was kept aside under keptCopy; told once.
    virtual void ReportDamagedSettings(const CString& keptCopy) {}
    // A text of the resource library in the current language; empty when it has none.
    virtual CString LoadText(int id);

    static CSettingsOwnerServices& Current();
    // Null puts the defaults back.
    static void Install(CSettingsOwnerServices* owners);

private:
    int instType_ = 64;
};
