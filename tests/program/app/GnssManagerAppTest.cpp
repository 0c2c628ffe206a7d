// The application's GNSS manager: its settings kept in the program INI file and given to the
// fixes, the saved correction servers kept in Settings.xml, and the GNSS demo connected through
// the instrument services, publishing the demo recording to the status texts.
#include "AppTestSupport.h"
#include "StartUpTestSupport.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/G2FixServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// A file that can't be opened gives an empty string, so a check that searches for a text in it
// fails instead of throwing. Binary mode keeps the bytes as stored, including the \r\n line ends.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each call of run starts an application on the test's folder, hands it to the test's part and
// shuts it down again. What must outlast a session is checked after run returns, or in a second
// run on the same folder.
class GnssManagerApp : public AppFolderTest {
protected:
    // An ASSERT that fails inside part leaves only the lambda, so the shutdown steps after it
    // still run.
    void run(const std::function<void(CQuovaleApp&)>& part) {
        CopyDemoProjects(folder / "device");
        ScriptedStart start;
        start.OpenNext(L"\\QV Projects", L"Demo");
        // Registered before the start, so that a prompt raised during InitInstance or later is
        // closed with OK and doesn't wait for a user.
        ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(IDOK); });
        CQuovaleApp app;
        app.SetProgramHostFolder(folder);
        app.Settings().firstLoadLanguage = 0;
        ASSERT_TRUE(app.InitInstance());
        TestHarness::PumpUntilIdle();
        ASSERT_NE(app.GetG2(), nullptr);
        // Compares addresses: the application's GPS configuration has to be the manager's own
        // profiles object, not a second one with equal contents.
        EXPECT_EQ(app.GetGPSConfig(), &app.GetG2()->Profiles());
        part(app);
        app.ShutDown();
        TestHarness::PumpUntilIdle();
        app.ExitInstance();
        ModalResponders::Clear();
    }
};

TEST_F(GnssManagerApp, TheIniFileKeepsTheGnssSettingsAndTheFixesTakeItsLeapSeconds) {
    // Written before run, because the settings are expected to be in place once the application
    // has started. The key for skipModemSetting is left out on purpose.
    writeIni("[SETTINGS]\r\nGPSLeapSecondValue=17\r\nShowGPSRefSetup=0\r\nGPSAdvancedSettings=0\r\n");
    run([&](CQuovaleApp& app) {
        G2Settings& settings = app.GetG2()->Settings();
        EXPECT_EQ(settings.leapSeconds, 17);
        EXPECT_EQ(settings.offerReferenceSetup, 0);
        EXPECT_EQ(settings.advancedSettings, 0);
        EXPECT_EQ(settings.skipModemSetting, 1) << "a missing key keeps its start value";
        EXPECT_EQ(G2FixServices::Get().GetLeapSeconds(), 17);
        // Changes the value in memory only; the SaveSettings call below is what has to bring it to
        // the INI file.
        settings.promptRawLogging = 1;
        ASSERT_EQ(app.SaveSettings(nullptr), 1);
    });
    const std::string text = fileText(ini());
    EXPECT_NE(text.find("GPSPromptRawLogging=1"), std::string::npos);
    EXPECT_NE(text.find("GPSLeapSecondValue=17"), std::string::npos);
}

TEST_F(GnssManagerApp, SavedCorrectionServersLiveInTheSettingsFile) {
    run([&](CQuovaleApp& app) {
        G2CorrectionServer caster;
        caster.type = G2CorrectionServer::kCaster;
        caster.description = L"County caster";
        caster.address = L"caster.example.org";
        caster.port = 2101;
        app.GetG2()->Servers().AddCopy(caster);
        ASSERT_EQ(app.SaveSettings(nullptr), 1);
    });
    EXPECT_NE(fileText(folder / "device" / "Settings.xml").find("<GNSS_Correction_Servers>"),
              std::string::npos);
    // The second run builds a new CQuovaleApp, so the server found here must have come from the
    // disk.
    run([&](CQuovaleApp& app) {
        ASSERT_EQ(app.GetG2()->Servers().CountByType(G2CorrectionServer::kCaster), 1);
        EXPECT_EQ(app.GetG2()->Servers().GetAt(0, 0)->description, CString(L"County caster"));
    });
}

TEST_F(GnssManagerApp, TheGnssDemoConnectsAndItsRecordingReachesTheStatusTexts) {
    // The demo's recording and its project's coordinate system.
    std::filesystem::copy_file(DemoDeviceSource() / "Programs" / "DemoNMEA.txt",
                               folder / "device" / "DemoNMEA.txt");
    // Without the recursive option, folders inside mapping would not be copied.
    std::filesystem::copy(DemoDeviceSource() / "Programs" / "mapping", folder / "device" / "mapping",
                          std::filesystem::copy_options::recursive);
    run([&](CQuovaleApp& app) {
        G2& gnss = *app.GetG2();
        app.SetInstType(G2::kDemo);
        CInstrumentServices& instruments = CInstrumentServices::Current();
        ASSERT_EQ(instruments.Connect(G2::kDemo, nullptr), 1)
            << app.GetProjectCoordSys(nullptr).utf8() << ": " << app.GetEngine()->GetErrorText().utf8();
        EXPECT_EQ(instruments.IsConnected(G2::kDemo), 1);
        ASSERT_NE(gnss.Driver(), nullptr);
        // The replay starts after its 4 s pause; the epochs come once a second.
        G2Data data;
        // Waits at most 100 rounds of 100 ms, about 10 s: after the 4 s pause that leaves some six
        // epochs in which to reach a fixed solution. Pumping in each round lets this thread handle
        // messages posted meanwhile.
        for (int i = 0;
             i < 100 && !(gnss.GetPosition(data) == 1 && data.position.solutionType == G2Solution::kFixed);
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            TestHarness::PumpUntilIdle();
        }
        // The loop also ends when its rounds run out, so this stops the part before the texts are
        // compared without a fix.
        ASSERT_EQ(data.position.solutionType, G2Solution::kFixed);
        EXPECT_EQ(gnss.GetMeasureButtonText(), CString(CLoadStr(26459)));
        EXPECT_EQ(gnss.GetSatelliteCountText(), L"9");
        EXPECT_EQ(gnss.GetDOPText(), L"PDOP\n1.6");
        EXPECT_EQ(data.position.grid.status, CGPSPosition::kConverted) << "the demo project's system";
        // Accepts eastings from 4950 to 5050, and the next line northings from 9920 to 10080.
        EXPECT_NEAR(data.position.grid.easting, 5000, 50);
        EXPECT_NEAR(data.position.grid.northing, 10000, 80);
        instruments.DisconnectAll();
        EXPECT_EQ(gnss.Driver(), nullptr);
        EXPECT_EQ(instruments.IsConnected(G2::kDemo), 0);
    });
}

} // namespace
