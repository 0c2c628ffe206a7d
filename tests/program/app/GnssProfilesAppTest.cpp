// The application's GNSS manager and its profile set: the defaults of a first start, the old INI
// file's GNSS groups imported once, Settings.xml keeping the profiles and the saved correction
// servers, the services that answer from the current profile, the manager's settings in the
// program INI file, and the GNSS demo connected and publishing its recording.
#include "AppTestSupport.h"
#include "DemoAppRun.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CRawWriterServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/totalstation/measure/CGnssObservationServices.h"
#include "program/totalstation/screens/CGnssProfileChoiceServices.h"
#include "program/totalstation/screens/CInstProfDlg.h"
#include "program/ui/CComboEx.h"
#include "shared-library/appbase/CLoadStr.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Reads in binary, so carriage returns stay as written. A file that cannot be opened gives an
// empty string: a search that expects a text then fails, but one that expects none passes, so pair
// such a check with one that must find something.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The folder belongs to the test, not to a run. Two calls of run() in one test therefore act as
// two starts of the program on the same device, the second reading what the first saved.
class GnssProfilesApp : public AppFolderTest {
protected:
    // Starts the application on the demo project, runs the test's part and ends it.
    void run(const std::function<void(CQuovaleApp&)>& part) {
        // The application lives as long as this local. Files a test reads after run() returns are
        // those left behind once the program has ended.
        DemoAppRun run(folder);
        // A failed ASSERT leaves only this helper, not the test that called it. The part is then
        // skipped, but the lines after run() in the test still execute.
        ASSERT_TRUE(run.Start());
        CQuovaleApp& app = run.app;
        ASSERT_NE(app.GetGPSConfig(), nullptr);
        // Both ways to the profile set must give the same object, because the tests edit it
        // through the application and read the result through the services.
        EXPECT_EQ(CGnssServices::Current().GetProfileSet(), app.GetGPSConfig());
        part(app);
    }
    // Lists the names by position, so a comparison with the result checks the count and the order
    // of the profiles as well as their names.
    static std::vector<CString> descriptions(const CGPSConfig& set) {
        std::vector<CString> names;
        for (int i = 0; i < set.GetProfileCount(); ++i)
            names.push_back(set.GetProfile(i)->description);
        return names;
    }
    std::filesystem::path settingsFile() const { return folder / "device" / "Settings.xml"; }
    // The demo's recording and its project's coordinate system.
    void copyDemoRecording() {
        // copy_file neither creates the folder nor replaces a file already there. Call this helper
        // once in a test, and before run(), so that the program finds the recording and the
        // mapping folder from its start.
        std::filesystem::copy_file(DemoDeviceSource() / "Programs" / "DemoNMEA.txt",
                                   folder / "device" / "DemoNMEA.txt");
        std::filesystem::copy(DemoDeviceSource() / "Programs" / "mapping", folder / "device" / "mapping",
                              std::filesystem::copy_options::recursive);
    }
};

TEST_F(GnssProfilesApp, AFirstStartHasTheDefaultsAndTheSettingsFileKeepsThem) {
    run([&](CQuovaleApp& app) {
        // The demo's name comes from the string table, so the check follows the loaded texts,
        // while the two sample names are fixed.
        EXPECT_EQ(descriptions(*app.GetGPSConfig()),
                  (std::vector<CString>{CString(CLoadStr(16542)), L"Rover Sample", L"Reference Sample"}));
        ASSERT_EQ(app.SaveSettings(nullptr), 1);
    });
    const std::string text = fileText(settingsFile());
    EXPECT_NE(text.find("<GNSS_Profiles>"), std::string::npos);
    EXPECT_NE(text.find("<Description>Reference Sample</Description>"), std::string::npos);
}

TEST_F(GnssProfilesApp, TheOldGnssGroupsAreImportedOnce) {
    // The old file has to be in place before the start, since the very first look at the profile
    // set already expects both rovers in it.
    std::filesystem::copy_file(std::filesystem::path(PL_TEST_DATA) / "gnss" / "two-rovers.ini", ini());
    run([&](CQuovaleApp& app) {
        CGPSConfig& set = *app.GetGPSConfig();
        EXPECT_EQ(descriptions(set), (std::vector<CString>{L"Rover one", L"Rover two"}));
        EXPECT_EQ(int(app.GetInstType()), 4);
        // The user changes the second rover; the file keeps the change.
        set.SelectStoredProfile(4);
        // Only the current profile is edited. The second run looks for 2.5 at position 1 of the
        // stored profiles, so the save has to carry the change from the one to the other.
        set.CurrentProfile().antenna.height = 2.5;
        ASSERT_EQ(app.SaveSettings(nullptr), 1);
    });
    const std::string ini = fileText(this->ini());
    // The groups must be gone from the INI file after the save. Were they still there, the next
    // start could import them again and put the old antenna height over the changed one.
    EXPECT_EQ(ini.find("[GNSS01]"), std::string::npos);
    EXPECT_EQ(ini.find("[INSTRUMENT]"), std::string::npos);
    EXPECT_NE(fileText(settingsFile()).find("<Description>Rover two</Description>"), std::string::npos);

    run([&](CQuovaleApp& app) {
        const CGPSConfig& set = *app.GetGPSConfig();
        // A second import would show here as extra names. This is asserted because the next line
        // dereferences the profile at position 1.
        ASSERT_EQ(descriptions(set), (std::vector<CString>{L"Rover one", L"Rover two"}));
        EXPECT_DOUBLE_EQ(set.GetProfile(1)->antenna.height, 2.5);
    });
}

TEST_F(GnssProfilesApp, TheServicesAnswerFromTheCurrentProfile) {
    run([&](CQuovaleApp& app) {
        CGPSConfig& set = *app.GetGPSConfig();
        set.SelectStoredProfile(4);
        // A reference, not a copy: the edits below change the set's own current profile, and the
        // address check further down needs the geodesy services to refer to this same object.
        structProfileG2& p = set.CurrentProfile();
        p.rtcmTransformationEnable = 1;
        p.depthSounder.waterElevationApply = 1;
        p.depthSounder.waterElevationValue = 312.5;
        p.antenna.model = 187;
        p.antenna.modelOffset = 0;
        p.ntripCasterMountpoint.Set("MOUNT1");
        // The fields are written directly, so the set is told once they are complete. The later
        // change of the antenna model is published in the same way before the raw writer is asked
        // again.
        set.PublishDriverProfile();

        CGeodesyServices& geodesy = CGeodesyServices::Current();
        EXPECT_EQ(geodesy.IsRTCMTransformationUsed(), 1);
        double water = 0.0;
        ASSERT_EQ(geodesy.GetWaterElevation(water), 1);
        EXPECT_DOUBLE_EQ(water, 312.5);
        EXPECT_EQ(&geodesy.GetGnssProfile().profile, &p);

        CRawWriterServices& raw = CRawWriterServices::Current();
        CString realTime, postProcessing;
        raw.GetToleranceNotes(&realTime, &postProcessing);
        // Find gives the position of the match, so 0 means that the note begins with this text,
        // and -1 would mean it is absent. What follows the observation count is left open.
        EXPECT_EQ(realTime.Find(L"GNSS Profile Tolerance RT: Obs=5,"), 0);
        EXPECT_EQ(postProcessing, CString(L"GNSS Profile Tolerance PP: Not Active"));
        RawAntenna antenna;
        ASSERT_TRUE(raw.GetAntenna(&antenna));
        EXPECT_FALSE(antenna.displayName.IsEmpty());
        EXPECT_EQ(raw.GetMountPoint(), CString(L"MOUNT1"));
        // Model 187 above was found and had a name. Model 99 must be refused, and the answer has
        // to come from the newly published profile, not from the antenna found before.
        p.antenna.model = 99;
        set.PublishDriverProfile();
        EXPECT_FALSE(raw.GetAntenna(&antenna));

        // The store dialog's antenna edit reaches the profile, its stored profile and the file.
        p.antenna.model = 100; // the user-defined antenna: L1 60 mm above its ARP, 10 mm below the mark
        p.antenna.user0APCL1 = 60.0;
        p.antenna.user0OffsetVert = -10.0;
        p.antenna.user0OffsetHorz = 0.0;
        CStorePointServices& store = CStorePointServices::Current();
        // Nothing in this test calls SaveSettings, so this one call has to update the current
        // profile, the stored profile of the type and Settings.xml; the four checks below depend
        // on it.
        store.StoreMeasuredAntennaHeight(1.625);
        EXPECT_DOUBLE_EQ(store.GetMeasuredAntennaHeight(), 1.625);
        EXPECT_DOUBLE_EQ(set.GetProfile(set.GetSelection(4))->antenna.height, 1.625);
        // With no horizontal offset the parts simply add up: 1.625 m measured, less 0.010 m for
        // the mark, plus 0.060 m up to L1, gives 1.675 m.
        EXPECT_DOUBLE_EQ(store.TrueAntennaHeight(1.625), 1.675);
        EXPECT_NE(fileText(settingsFile()).find("<Height>1.625000000000</Height>"), std::string::npos);
    });
}

TEST_F(GnssProfilesApp, TheIniFileKeepsTheGnssSettingsAndTheFixesTakeItsLeapSeconds) {
    // Written before the start, because the settings are checked as soon as the program is up. One
    // key is left out on purpose, to show that a missing key does not reset its setting.
    writeIni("[SETTINGS]\r\nGPSLeapSecondValue=17\r\nShowGPSRefSetup=0\r\nGPSAdvancedSettings=0\r\n");
    run([&](CQuovaleApp& app) {
        G2Settings& settings = app.GetG2()->Settings();
        EXPECT_EQ(settings.leapSeconds, 17);
        EXPECT_EQ(settings.offerReferenceSetup, 0);
        EXPECT_EQ(settings.advancedSettings, 0);
        EXPECT_EQ(settings.skipModemSetting, 1) << "a missing key keeps its start value";
        // The fixes must use the value from the INI file, not a leap second count of their own.
        EXPECT_EQ(G2FixServices::Current().GetLeapSeconds(), 17);
        settings.promptRawLogging = 1;
        ASSERT_EQ(app.SaveSettings(nullptr), 1);
    });
    const std::string text = fileText(ini());
    // One setting was changed during the run and one only read at the start. Both must be in the
    // file, so a save writes the untouched values back too.
    EXPECT_NE(text.find("GPSPromptRawLogging=1"), std::string::npos);
    EXPECT_NE(text.find("GPSLeapSecondValue=17"), std::string::npos);
}

TEST_F(GnssProfilesApp, SavedCorrectionServersLiveInTheSettingsFile) {
    run([&](CQuovaleApp& app) {
        G2CorrectionServer caster;
        caster.type = G2CorrectionServer::kCaster;
        caster.description = L"County caster";
        caster.address = L"caster.example.org";
        caster.port = 2101;
        // Only the manager's list is changed here; the file receives the server through the save
        // that follows. The second run then shows that it is read back.
        app.GetG2()->Servers().AddCopy(caster);
        ASSERT_EQ(app.SaveSettings(nullptr), 1);
    });
    EXPECT_NE(fileText(folder / "device" / "Settings.xml").find("<GNSS_Correction_Servers>"),
              std::string::npos);
    run([&](CQuovaleApp& app) {
        // Asserted, because the next line dereferences the entry; a count above 1 would mean that
        // saving or loading had doubled it.
        ASSERT_EQ(app.GetG2()->Servers().CountByType(G2CorrectionServer::kCaster), 1);
        EXPECT_EQ(app.GetG2()->Servers().GetAt(0, 0)->description, CString(L"County caster"));
    });
}

TEST_F(GnssProfilesApp, TheGnssDemoConnectsAndItsRecordingReachesTheStatusTexts) {
    copyDemoRecording();
    run([&](CQuovaleApp& app) {
        G2& gnss = *app.GetG2();
        EXPECT_EQ(app.GetGPSConfig(), &gnss.Profiles()) << "the manager owns the profile set";
        // The instrument type is set before the connect, so that the demo's profile is the current
        // one when the driver is created.
        app.SetInstType(G2::kDemo);
        CInstrumentServices& instruments = CInstrumentServices::Current();
        // A connect can fail over the project's coordinate system, so a failure prints the
        // system's key and the engine's own error text.
        ASSERT_EQ(instruments.Connect(G2::kDemo, nullptr), 1)
            << app.GetProjectCoordSys(nullptr).utf8() << ": " << app.GetEngine()->GetErrorText().utf8();
        EXPECT_EQ(instruments.IsConnected(G2::kDemo), 1);
        ASSERT_NE(gnss.Driver(), nullptr);
        // The replay starts after its 4 s pause; the epochs come once a second.
        G2Data data;
        // Waits up to 100 times 100 ms, about 10 s. After the 4 s pause that leaves room for some
        // six epochs, one of which must be fixed. Pumping in between lets the program handle its
        // messages while the test holds the thread.
        for (int i = 0;
             i < 100 && !(gnss.GetPosition(data) == 1 && data.position.solutionType == G2Solution::kFixed);
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            TestHarness::PumpUntilIdle();
        }
        // The loop also ends when its time is up, so the solution is checked again before the
        // texts that belong to a fixed position.
        ASSERT_EQ(data.position.solutionType, G2Solution::kFixed);
        EXPECT_EQ(gnss.GetMeasureButtonText(), CString(CLoadStr(26459)));
        EXPECT_EQ(gnss.GetSatelliteCountText(), L"9");
        EXPECT_EQ(gnss.GetDOPText(), L"PDOP\n1.6");
        EXPECT_EQ(data.position.grid.status, CGPSPosition::kConverted) << "the demo project's system";
        // Which epoch ends the wait depends on timing, so the tolerances only ask for a position
        // in the demo project's area, not for one particular fix.
        EXPECT_NEAR(data.position.grid.easting, 5000, 50);
        EXPECT_NEAR(data.position.grid.northing, 10000, 80);
        instruments.DisconnectAll();
        EXPECT_EQ(gnss.Driver(), nullptr);
        EXPECT_EQ(instruments.IsConnected(G2::kDemo), 0);
    });
}

// The measurement controller's GNSS observation reaches the raw file through the GNSS manager.
TEST_F(GnssProfilesApp, TheControllersGnssObservationIsWrittenByTheManager) {
    run([&](CQuovaleApp& app) {
        G2Data snapshot;
        snapshot.position.fixTime = COleDateTime(2026, 12, 28, 9, 5, 7);
        // The statistics come from a snapshot that has nothing but its time set, so the record
        // must be writable without satellites or a solution.
        const G2DataStatistics statistics = snapshot.MakeStatistics();
        const Pnt point(10100.0, 5100.0, 12.0);
        GnssObservationRecord record;
        // The record holds pointers to these locals and owns none of them. They have to outlive
        // the write, which they do by standing in the same block.
        record.point = &point;
        record.statistics = &statistics;
        record.snapshot = &snapshot;
        record.start = COleDateTime(2026, 12, 28, 9, 0, 0);
        record.stop = snapshot.position.fixTime;
        record.pointId = L"GPS7";
        ASSERT_EQ(CGnssObservationServices::Current().WriteRawObservation(record), 1);
        const auto host = DeviceRoot::ToHost(app.GetRawFile()->GetPath().GetString());
        ASSERT_TRUE(host);
        // The raw file is read while the program is still running, so the observation has to be in
        // the file when the write returns, not only at the program's end.
        std::ifstream in(*host, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find("GPS7"), std::string::npos) << text;
    });
}

// The instrument profile dialog's GNSS side works on the manager's own profile set: listed,
// chosen, added and deleted by position, and the demo rover connected and let go.
TEST_F(GnssProfilesApp, TheProfileDialogsChoiceIsTheManagersProfileSet) {
    run([&](CQuovaleApp& app) {
        CGnssProfileChoiceServices& choice = CGnssProfileChoiceServices::Current();
        CGPSConfig& set = *app.GetGPSConfig();
        CDialog host;
        ASSERT_TRUE(TestHarness::CreateHost(host));
        CComboEx box;
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 230, 200), &host, 300));
        // Gives an empty text when nothing is chosen, so a lost selection shows as a failed
        // comparison and not as a call with a negative index.
        const auto selectedText = [&] {
            CString text;
            if (box.GetCurSel() >= 0) box.GetLBText(box.GetCurSel(), text);
            return text;
        };
        // The defaults: the demo (0), "Rover Sample" (1) and "Reference Sample" (2).
        choice.AddProfile(L"Rover two", G2::kRover);
        choice.FillProfileList(box, G2::kRover);
        ASSERT_EQ(box.GetCount(), 2);
        EXPECT_EQ(selectedText(), CString(L"Rover two")) << "an added profile is the type's choice";
        EXPECT_EQ(int(box.GetItemData(box.GetCurSel())), 3) << "entries carry their positions";
        choice.SelectProfile(1);
        EXPECT_EQ(set.GetSelection(G2::kRover), 1);
        EXPECT_EQ(set.CurrentProfile().description, CString(L"Rover Sample"));

        // Deleting the chosen rover makes the remaining one the choice and current; the other
        // types keep theirs.
        choice.DeleteProfile(1);
        // Positions close up after a delete. With 1 gone, "Reference Sample" moves from 2 to 1 and
        // "Rover two" from 3 to 2, so the stored choices of both types have to move along.
        EXPECT_EQ(set.GetSelection(G2::kRover), 2);
        EXPECT_EQ(set.CurrentProfile().description, CString(L"Rover two"));
        EXPECT_EQ(set.GetSelection(G2::kReference), 1);
        // A position past the end is ignored: the three remaining profiles stay.
        choice.DeleteProfile(9);
        EXPECT_EQ(set.GetProfileCount(), 3);
        // The last of a type leaves it without a choice and an empty list.
        choice.DeleteProfile(2);
        EXPECT_EQ(set.GetSelection(G2::kRover), CGPSConfig::kNoSelection);
        choice.FillProfileList(box, G2::kRover);
        // The box still held the two rovers of the first filling, so filling it for a type without
        // profiles must also clear it.
        EXPECT_EQ(box.GetCount(), 0);
        host.DestroyWindow();
    });
}

TEST_F(GnssProfilesApp, TheProfileDialogConnectsAndLetsGoOfTheDemoRover) {
    copyDemoRecording();
    run([&](CQuovaleApp& app) {
        CGnssProfileChoiceServices& choice = CGnssProfileChoiceServices::Current();
        app.SetInstType(G2::kDemo);
        EXPECT_EQ(choice.GetCurrentProfileName(), CString(CLoadStr(16542)));
        EXPECT_EQ(CInstProfDlg::IsInstrumentConnected(), 0);
        ASSERT_EQ(CInstProfDlg::ConnectInstrument(nullptr, 1), 1)
            << app.GetProjectCoordSys(nullptr).utf8() << ": " << app.GetEngine()->GetErrorText().utf8();
        EXPECT_EQ(choice.IsReceiverActive(), 1);
        EXPECT_EQ(CInstProfDlg::IsInstrumentConnected(), 1);
        // The second argument decides: 1 connects, 0 lets go. Afterwards both the receiver state
        // and the manager's driver must be gone.
        CInstProfDlg::ConnectInstrument(nullptr, 0);
        EXPECT_EQ(choice.IsReceiverActive(), 0);
        EXPECT_EQ(app.GetG2()->Driver(), nullptr);
    });
}

} // namespace
