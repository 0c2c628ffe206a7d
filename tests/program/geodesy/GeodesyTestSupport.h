/*
 * Runs a CGPSPosition engine against scripted services, so a test sets the answers as plain public
 * fields and reads afterwards what the engine reported. EngineTest opens the text resources,
 * installs its RecordingServices and then constructs the engine, in that order. A test changes a
 * field of services before it calls the engine, and looks at boxes and selections after the call.
 * TearDown undoes the set-up in reverse, the engine before the services it was built on.
 */
#pragma once
// The engine's tests: a fresh mapping folder, the program's texts, and services that record the
// boxes and let a test switch the calibration, RTCM and sounder hooks on.
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/geodesy/CRTCMTransformaitonMessages.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "tests/support/GeodesyTestSupport.h"

#include <functional>
#include <vector>

class RecordingServices : public CGeodesyServices {
public:
    struct Box {
        CString title, text;
    };
    std::vector<Box> boxes;
    CString projectKey = L"UTM83-11";
    std::function<void(double&, double&, double&, int)> helmert;
    int sounder = 0;
    double depth = 0, water = 0;
    int waterApply = 0;
    int selectionAnswer = 0;
    int selections = 0;
    unsigned tick = 1000;
    structProfileG2 profile;
    unsigned receiverState = 0;
    CString receiverStatus = L"RTK fixed";
    double displayPerMetre = 1.0;
    CRTCMTransformaitonMessages* rtcm = nullptr;
    int rtcmActive = 0;
    RtcmParts rtcmParts;

    CString GetProjectCoordSys() override { return projectKey; }
    // With no function set, the coordinates stay as they came in. A test's function gets them by
    // reference and changes them in place.
    void ApplyHelmert(double& lat, double& lon, double& h, int inverse) override {
        if (helmert) helmert(lat, lon, h, inverse);
    }
    int GetSounderDepth(double& d) override {
        d = depth;
        return sounder;
    }
    int GetWaterElevation(double& e) override {
        e = water;
        return waterApply;
    }
    unsigned GetTickCount() override { return tick; }
    CGPSProfileSettings GetGnssProfile() override { return {profile, receiverState}; }
    CString GetReceiverStatusText() override { return receiverStatus; }
    double MetresToDisplayLength(double metres) override { return metres * displayPerMetre; }
    CRTCMTransformaitonMessages* GetRTCMMessages() override { return rtcm; }
    int IsRTCMTransformationUsed() override { return rtcmActive; }
    // The parts are handed over even when rtcmActive is 0, so the return value alone tells whether
    // they apply.
    int IsRTCMTransformationActive(RtcmParts& parts) override {
        parts = rtcmParts;
        return rtcmActive;
    }
    void ShowMessage(const CString& title, const CString& text) override { boxes.push_back({title, text}); }
    int SelectProjectCoordSys(const CString&, const CString&, int, const CString&) override {
        ++selections;
        return selectionAnswer;
    }
};

// The application the texts are loaded through.
class GeodesyTestApp : public CQVBaseApp {};

class EngineTest : public geodesytest::MappingFolderTest {
protected:
    void SetUp() override {
        MappingFolderTest::SetUp();
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        CGeodesyServices::Install(&services);
        engine = std::make_unique<CGPSPosition>();
        // A failed assertion here keeps the test body from running, while TearDown still runs.
        ASSERT_EQ(engine->CheckDictionary(L"Test"), 1);
    }
    void TearDown() override {
        // The engine must go while the services are still installed, because it was created with
        // them in place.
        engine.reset();
        CGeodesyServices::Install(nullptr);
        MappingFolderTest::TearDown();
    }
    TestHarness harness{240, 320};
    GeodesyTestApp app;
    RecordingServices services;
    std::unique_ptr<CGPSPosition> engine;
};
