#pragma once
// The driver's services as a test sets them: the instrument type, the driver and the settings file
// the profiles and targets belong to, the staking mode, and the configuration pages and the target
// manager answered and recorded; and the settings file's owners answered by the driver, as the
// application answers them.
#include "platform/system/DeviceRoot.h"
#include "program/measure/COrientate.h"
#include "program/raw/CTDSRaw.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Shot.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <tinyxml2.h>
#include <vector>

class FakeT2Services : public CT2Services {
public:
    FakeT2Services() { Install(this); }
    ~FakeT2Services() override { Install(nullptr); }
    int GetInstType() override { return instType; }
    int GetDeviceType() override { return deviceType; }
    int StoreSideshot(const Shot& shot) override { return storeSideshot ? storeSideshot(shot) : 0; }
    T2* GetDriver() override { return driver; }
    CSettingsXML* GetSettingsFile() override { return settings; }
    int GetStakeMode() override { return stakeMode; }
    void RunBasicMeasure(CBasicMeasure& controller) override {
        if (basicMeasure) basicMeasure(controller);
    }
    void PostTrackMapOn() override { ++trackMapPosts; }
    int RunMakeModelPage(CWnd*) override { return page("make", makeModel); }
    int RunEdmPage(CWnd*) override { return page("edm", nullptr); }
    int RunTolerancePage(CWnd*) override { return page("tolerance", nullptr); }
    int RunSearchPage(CWnd*) override { return page("search", nullptr); }
    int RunTargetManager(CWnd*) override { return page("targets", nullptr) ? targetsAnswer : 0; }
    int RunInstrumentProfileDlg(CWnd*) override { return page("profile", nullptr); }
    void ApplyCurrentTarget() override { pages.push_back("apply target"); }
    CSurveyUtility& GetSurveyUtility() override { return utility; }
    int GetSetupInForce(COrientate& out) override {
        if (!setupInForce) return 0;
        out = *setupInForce;
        return 1;
    }
    void SetRelockRequested() override { ++relockRequests; }
    void KeepLastObservation(const Shot&, const Pnt& point) override { keptPoints.push_back(point); }
    CTDSRaw* GetRawFile() override { return raw; }
    void SaveSettings() override { ++settingsSaves; }
    void PostTrackUpdate(double n, double e, double z, double speed, double heading) override {
        std::lock_guard hold(trackLock);
        tracks.push_back({n, e, z, speed, heading});
    }
    std::vector<std::array<double, 5>> Tracks() {
        std::lock_guard hold(trackLock);
        return tracks;
    }
    int GetStakeTargetShot(Shot& shot, double& tolerance) override {
        if (!stakeTarget) return 0;
        shot = *stakeTarget;
        tolerance = stakeTolerance;
        return 1;
    }

    std::atomic<int> instType{T2::kInstTotalStation};
    int deviceType = 0;
    std::function<int(const Shot&)> storeSideshot;
    // Runs the basic-measure screen when set.
    std::function<void(CBasicMeasure&)> basicMeasure;
    T2* driver = nullptr;
    CSettingsXML* settings = nullptr;
    int stakeMode = 0;
    std::atomic<int> trackMapPosts{0};
    int targetsAnswer = 0;
    CSurveyUtility utility;
    std::optional<COrientate> setupInForce;
    int relockRequests = 0;
    std::vector<Pnt> keptPoints;
    std::optional<Shot> stakeTarget;
    CTDSRaw* raw = nullptr;
    int settingsSaves = 0;
    std::mutex trackLock;
    std::vector<std::array<double, 5>> tracks;
    double stakeTolerance = 0;
    // Runs inside the make and model page.
    std::function<void()> makeModel;
    std::vector<std::string> pages;

private:
    int page(const char* name, const std::function<void()>& run) {
        pages.push_back(name);
        if (run) run();
        return 1;
    }
};

// A fresh device root for the test's files, "Settings.xml" among them.
class DeviceFolder {
public:
    DeviceFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-t2-XXXXXX").string();
        if (mkdtemp(pattern.data())) root = pattern;
        previous_ = DeviceRoot::Root();
        DeviceRoot::SetRoot(root);
    }
    ~DeviceFolder() {
        DeviceRoot::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path SettingsFile() const { return root / "Settings.xml"; }

    std::filesystem::path root;

private:
    std::filesystem::path previous_;
};

// The owners of "Settings.xml" with the driver's elements and its target collection; the program
// folder is the device root.
class DriverSettingsOwners : public CSettingsOwnerServices {
public:
    DriverSettingsOwners(T2& driver, FakeT2Services& services) : driver_(driver), services_(services) {
        Install(this);
    }
    ~DriverSettingsOwners() override { Install(nullptr); }
    std::unique_ptr<CSettingsCollection> CreateTargetCollection(CSettingsXML* owner) override {
        return std::make_unique<CTargetCollection>(owner);
    }
    void SaveTotalStation(tinyxml2::XMLElement* root) override { driver_.SaveSettingsElements(root); }
    void LoadDistoProfiles(tinyxml2::XMLElement* element) override { driver_.LoadDistoProfiles(element); }
    void LoadTsProfiles(tinyxml2::XMLElement* element) override { driver_.LoadTsProfiles(element); }
    void LoadMultiSetSettings(tinyxml2::XMLElement* element) override {
        driver_.LoadMultiSetSettings(element);
    }
    void UpdateCurrentProfile() override { driver_.SyncCurrentProfile(1); }
    int GetInstType() override { return services_.instType; }
    void SetInstType(int type) override { services_.instType = type; }
    CString GetAppDir() override { return CString(); }

private:
    T2& driver_;
    FakeT2Services& services_;
};

// An application for the texts of the resource library.
class T2TestApp : public CQVBaseApp {};

// A driver whose link answers as the test says.
class LinkedT2 : public T2 {
public:
    int IsLinkAlive() override { return linkAlive; }
    int linkAlive = 0;
};

// An element of a small document, parsed from text.
class XmlFixture {
public:
    explicit XmlFixture(const char* text) { document.Parse(text); }
    tinyxml2::XMLElement* Root() { return document.RootElement(); }
    tinyxml2::XMLDocument document;
};
