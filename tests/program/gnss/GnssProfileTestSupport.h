#pragma once
// The profile set's tests: GNSS services and screens that record what the set asks of them, a
// settable instrument type, and the profile set test fixture with both installed.
#include "GnssTestSupport.h"
#include "program/gnss/CGnssScreenServices.h"
#include "program/gnss/CGnssServices.h"
#include "program/settings/CSettingsOwnerServices.h"

#include <functional>
#include <string>
#include <vector>

class FakeGnssServices : public CGnssServices {
public:
    FakeGnssServices() { Install(this); }
    ~FakeGnssServices() override { Install(nullptr); }

    int SaveSettingsFile() override {
        ++saves;
        return 1;
    }
    int CheckAdminMode() override { return admin; }
    int GetControllerType() override { return controller; }
    CString FormatLength(double metres) override { return FormatText(L"%.3fm", metres); }
    int IsReceiverActive() override { return active; }
    int HasCurrentDriver() override { return driver; }
    int SetElevationMask() override {
        calls.push_back("mask");
        return 1;
    }
    void RunDriverTask(int task) override { calls.push_back("task " + std::to_string(task)); }
    int IsDataLinkStarted() override { return linkStarted; }
    void StopDataLink() override { calls.push_back("stop link"); }
    int HasTiltSensor() override { return tilt; }
    CString GetSolutionText(unsigned solution, int form) override {
        return FormatText(L"S%u/%d", solution, form);
    }
    int HasCorrectionServer(const GnssCorrectionServer& s) override {
        for (const GnssCorrectionServer& kept : servers)
            if (kept.type == s.type && kept.address == s.address && kept.port == s.port &&
                kept.username == s.username)
                return 1;
        return 0;
    }
    void AddCorrectionServer(const GnssCorrectionServer& s) override { servers.push_back(s); }

    int saves = 0;
    int admin = 1;
    int controller = 0;
    int active = 0;
    int driver = 0;
    int linkStarted = 0;
    int tilt = 0;
    std::vector<std::string> calls;
    std::vector<GnssCorrectionServer> servers;
};

// Records the pages in the order they run; a page may run an action (connect the receiver, edit
// the profile) and answers Cancel unless told otherwise.
class FakeGnssScreens : public CGnssScreenServices {
public:
    FakeGnssScreens() { Install(this); }
    ~FakeGnssScreens() override { Install(nullptr); }

    int RunReceiverPage(CGPSConfig&, CWnd*) override { return page("receiver"); }
    int RunAntennaPage(CGPSConfig&, CWnd*) override { return page("antenna"); }
    int RunReferencePage(CGPSConfig&, CWnd*) override { return page("reference"); }
    int RunAutoRecordPage(CGPSConfig&, CWnd*) override { return page("auto record"); }
    int RunTolerancePage(CGPSConfig&, int set, CWnd*) override {
        return page("tolerance " + std::to_string(set));
    }
    int RunCorrectionLinkPage(CGPSConfig&, CWnd*) override { return page("link"); }
    int RunModemPage(CGPSConfig&, CWnd*) override { return page("modem"); }
    int RunRadioPage(CGPSConfig&, int mode, CWnd*) override {
        return page("radio page " + std::to_string(mode));
    }
    int RunReceiverRadio(CGPSConfig&, CWnd*) override { return page("receiver radio"); }
    int RunLevel(int, CWnd*) override { return page("level"); }
    int RunLinkInfo(int mode, int used) override {
        return page("link info " + std::to_string(mode) + " " + std::to_string(used));
    }
    int RunDepthSounder() override { return page("sounder"); }

    std::vector<std::string> pages;
    std::function<void()> action;
    int answer = kCancel;

private:
    int page(const std::string& name) {
        pages.push_back(name);
        if (action) action();
        return answer;
    }
};

class GnssProfileSetTest : public GnssConfigTest {
protected:
    static constexpr int kRoverType = structProfileG2::kTypeRover;
    static constexpr int kReferenceType = structProfileG2::kTypeReference;
    static constexpr int kDemoType = structProfileG2::kTypeDemo;

    void SetUp() override {
        GnssConfigTest::SetUp();
        instTypeBefore = CSettingsOwnerServices::Current().GetInstType();
    }
    void TearDown() override { CSettingsOwnerServices::Current().SetInstType(instTypeBefore); }
    static void SetInstType(int type) { CSettingsOwnerServices::Current().SetInstType(type); }
    // Adds a profile of that description and type from the current profile.
    void add(const wchar_t* description, int type) { config->AddProfile(description, type); }
    std::vector<CString> descriptions() const {
        std::vector<CString> names;
        for (int i = 0; i < config->GetProfileCount(); ++i)
            names.push_back(config->GetProfile(i)->description);
        return names;
    }

    FakeGnssServices services;
    FakeGnssScreens screens;
    int instTypeBefore = 0;
};
