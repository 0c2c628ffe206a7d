// The connect task against a receiver stand-in: the rate search, the switch to the model's
// preferred rate and what the profile keeps, a fixed rate, the demo replay, the rover's
// correction input and the texts on the wait screen.
#include "G2BaseTestSupport.h"
#include "platform/comm/PortMap.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnssdata/G2FixServices.h"
#include "tests/program/gnss/GnssTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace {

class InstrumentServices : public G2FixServices {
public:
    int GetInstrumentType() override { return instrumentType; }
    // The default 4 is the rover of the correction test; 16 serves there as the type that is none.
    int instrumentType = 4;
};

class ConnectTest : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        // If this fails, googletest skips the test body but still runs TearDown, which copes with
        // a configuration that was never made.
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        config = std::make_unique<CGPSConfig>();
        G2FixServices::Install(&instrument);
    }
    void TearDown() override {
        // The installed pointer leads to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        G2FixServices::Install(nullptr);
        DriverTest::TearDown();
    }
    std::unique_ptr<TestDriver> makeDriver() {
        auto driver = std::make_unique<TestDriver>(profile);
        // The driver receives a plain pointer while the fixture keeps ownership; drivers are
        // locals of the test bodies and so go before the configuration does.
        driver->SetProfileSet(config.get());
        return driver;
    }
    // The baud rates the receiver saw the identification at.
    std::vector<int> identifiedAt() {
        std::vector<int> rates;
        // The two lists run in parallel: rate i is the one at which command i was received.
        const auto commands = receiver.Commands();
        const auto at = receiver.Rates();
        for (size_t i = 0; i < commands.size(); ++i)
            if (commands[i] == "ID") rates.push_back(at[i]);
        return rates;
    }
    bool sawText(const CString& text) {
        const auto texts = services.Texts(services.statusTexts);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    GnssTestApp app;
    InstrumentServices instrument;
    std::unique_ptr<CGPSConfig> config;
};

// The link side of the handheld with the device library of a program folder, which powers the
// Bluetooth module, and the recording services' paths. The module's replies are read after a
// pause, so each pause lets real time pass too.
class ModuleLinkServices : public CLinkServices {
public:
    // Takes the place of the recording services while the object lives, and the destructor puts
    // them back. Tests declare it before the driver, so that the driver is destroyed while these
    // services are still installed.
    ModuleLinkServices(RecordingDriverServices& recording, std::string folder)
        : recording_(recording), folder_(std::move(folder)) {
        CLinkServices::Install(this);
    }
    ~ModuleLinkServices() override { CLinkServices::Install(&recording_); }
    CLinkClock& Clock() override { return clock_; }
    std::string GetProgramFolder() override { return folder_; }
    std::string ToHostPath(const CString& path) override { return recording_.ToHostPath(path); }

private:
    class ModuleClock : public TestClock {
    public:
        void Pause(unsigned ms) override {
            TestClock::Pause(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    };
    RecordingDriverServices& recording_;
    std::string folder_;
    ModuleClock clock_;
};

// The receiver behind the Bluetooth module: both on the module's port 1.
class BluetoothConnectTest : public ConnectTest {
protected:
    void SetUp() override {
        ConnectTest::SetUp();
        // The module's port leads to the receiver's own pty, so dial commands and receiver
        // commands end up in one list in the order they were sent.
        CPortMap::SetDevicePath(kModulePort, receiver.SlavePath());
        // The profile names no port; the driver has to settle on the module's, which the test
        // reads back with GetPortInUse.
        profile.port.Port = -1;
        profile.port.Baud = 0; // a search, were it not for Bluetooth
        profile.port.BluetoothAddress = L"0x0012F3A4B5C6";
        profile.port.BluetoothPIN = L"1234";
    }
    void TearDown() override {
        CPortMap::ClearDevicePath(kModulePort);
        ConnectTest::TearDown();
    }
    static constexpr int kModulePort = 1;
};

TEST_F(BluetoothConnectTest, TheReceiverIsDialledThroughTheModuleAndOpenedAtItsRateWithoutASearch) {
    ModuleLinkServices module(services, PL_FAKE_VARSEL "/full");
    auto driver = makeDriver();
    EXPECT_EQ(driver->ConnectTask(), 1);
    EXPECT_TRUE(sawText(G2Base::Text(26440)));
    EXPECT_EQ(driver->GetPortInUse(), kModulePort);
    const auto commands = receiver.Commands();
    // Two commands for the module and at least one for the receiver. A fatal check, because the
    // entries are indexed next.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0], "ATS318=1234");
    // The address is dialled without the 0x it has in the profile, and only after the PIN has been
    // set.
    EXPECT_EQ(commands[1], "ATD 0012F3A4B5C6,1101");
    // One identification at 19200; without Bluetooth, a profile rate of 0 starts trying at 115200.
    EXPECT_EQ(identifiedAt(), std::vector<int>{19200});
    EXPECT_EQ(profile.port.Baud, 0) << "no rate was searched or stored";
}

TEST_F(BluetoothConnectTest, AConnectionThatFailsEndsTheTaskWithItsText) {
    ModuleLinkServices module(services, "/nonexistent"); // no device library: the module has no power
    auto driver = makeDriver();
    EXPECT_EQ(driver->ConnectTask(), 0);
    EXPECT_EQ(services.Texts(services.failTexts), std::vector<CString>{G2Base::Text(34911)});
    EXPECT_EQ(driver->initializes, 0);
    // Not even a dial command went out, so the task gave up before talking to the module.
    EXPECT_EQ(receiver.CommandCount(), 0u);
}

TEST_F(ConnectTest, TheTraceGoesToTheProgramFolderWithASecretAsStars) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("pl-gnss-trace-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    services.hostFolder = folder.string();
    services.trace = 1;
    profile.port.Baud = 9600;
    auto driver = makeDriver();
    ASSERT_EQ(driver->ConnectTask(), 1);
    EXPECT_EQ(driver->SendSecretCommand("PIN 4711\r\n", 0, 1, 1, 1000), G2Base::kPass);
    // The driver is destroyed before the file is read, so it can add nothing more to the trace.
    driver.reset();
    std::ifstream in(folder / "TraceGNSS.txt", std::ios::binary);
    const std::string trace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    // Finding ID shows that ordinary commands stay readable and that the trace is not empty;
    // otherwise the missing 4711 would prove nothing.
    EXPECT_NE(trace.find("ID"), std::string::npos) << trace;
    EXPECT_NE(trace.find("***"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("4711"), std::string::npos) << trace;
}

// A profileBaud of 0 asks for a search that stays at the rate found, 1 for a search followed by a
// move to the preferred rate. The field switching tells whether the move is announced, which also
// happens when it is then refused. The list identifiedAt holds the rates in the order tried, with
// a repeat after a successful move.
struct SearchCase {
    const char* name;
    int profileBaud;
    int receiverAt;
    int preferred;
    bool acceptBaud;
    int storedBaud;
    bool switching;
    std::vector<int> identifiedAt;
};

class RateSearchTest : public ConnectTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(RateSearchTest, FindsTheReceiverAndStoresTheRateTheLinkRunsAt) {
    const SearchCase& c = GetParam();
    profile.port.Baud = c.profileBaud;
    config->CurrentModel().linkBaud = c.preferred;
    receiver.AnswerOnlyAt(c.receiverAt);
    auto driver = makeDriver();
    driver->acceptBaud = c.acceptBaud;
    EXPECT_EQ(driver->ConnectTask(), 1);
    EXPECT_EQ(identifiedAt(), c.identifiedAt);
    EXPECT_EQ(profile.port.Baud, c.storedBaud);
    EXPECT_EQ(driver->Link().GetAppliedBaud(), c.storedBaud) << "the profile keeps the rate the link runs at";
    // The literal rate fits because all the cases prefer 115200; a case with another preference
    // would need its own text.
    EXPECT_EQ(sawText(L"Switching connection to 115200 baud"), c.switching);
    EXPECT_EQ(driver->initializes, 1);
    EXPECT_EQ(driver->Link().GetInactivityNotices(), 1);
}

// In Switch the receiver answers at the third rate, 38400, and is identified again at 115200 after
// the move. In EqualRates the first try already is the preferred rate, so nothing moves. In
// Refused the move is announced but no second identification follows, and 38400 is stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, RateSearchTest,
    ::testing::Values(
        SearchCase{"Search", 0, 9600, 115200, true, 9600, false, {115200, 57600, 38400, 19200, 9600}},
        SearchCase{"Switch", 1, 38400, 115200, true, 115200, true, {115200, 57600, 38400, 115200}},
        SearchCase{"EqualRates", 1, 115200, 115200, true, 115200, false, {115200}},
        SearchCase{"Refused", 1, 38400, 115200, false, 38400, true, {115200, 57600, 38400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectTest, AFoundRateIsOpenedDirectlyNextTime) {
    profile.port.Baud = 0;
    receiver.AnswerOnlyAt(9600);
    // This driver is a temporary and gone at the end of the statement, so the next one learns the
    // rate from the profile.
    ASSERT_EQ(makeDriver()->ConnectTask(), 1);
    auto again = makeDriver();
    EXPECT_EQ(again->ConnectTask(), 1);
    // A single open means that no other rate was tried on the way to 9600.
    EXPECT_EQ(again->opens, 1);
}

TEST_F(ConnectTest, ASilentReceiverFailsWithItsOwnTextAndNoConfiguration) {
    receiver.SetCue(ReceiverStandIn::Cue::Silent);
    auto driver = makeDriver();
    EXPECT_EQ(driver->ConnectTask(), 0);
    EXPECT_EQ(driver->initializes, 0);
    EXPECT_EQ(services.Texts(services.failTexts), std::vector<CString>{G2Base::Text(35503)});
}

TEST_F(ConnectTest, OnlyARoverSwitchesTheCorrectionInputOff) {
    for (int type : {4, 16}) {
        instrument.instrumentType = type;
        auto driver = makeDriver();
        ASSERT_EQ(driver->ConnectTask(), 1);
        // A rover gets exactly one call, with -1; the other type gets none, though outputs are set
        // up once for both.
        EXPECT_EQ(driver->roverCorrections, type == 4 ? std::vector<int>{-1} : std::vector<int>{}) << type;
        EXPECT_EQ(driver->outputs, 1);
    }
}

TEST_F(ConnectTest, AnEchoSounderThatDoesNotStartIsOnlyInformation) {
    profile.depthSounder.autoConnect = 1;
    profile.depthSounder.port.Port = 9; // no such port
    auto driver = makeDriver();
    // The task still succeeds, and the message is found among the information texts instead of the
    // failures.
    EXPECT_EQ(driver->ConnectTask(), 1);
    EXPECT_EQ(services.Texts(services.infoTexts), std::vector<CString>{G2Base::Text(16815)});
    EXPECT_EQ(driver->Sounder().IsRunning(), 0);
}

TEST_F(ConnectTest, DemoReplaysTheRecordingWithoutAPortAndStillConfigures) {
    const auto folder = std::filesystem::temp_directory_path() / "pl-gnss-demo";
    std::filesystem::create_directories(folder);
    services.hostFolder = folder.string();
    profile.profileType = structProfileG2::kTypeDemo;
    {
        // The inner block destroys this driver before the recording is written, so the second
        // attempt starts afresh.
        auto driver = makeDriver();
        EXPECT_EQ(driver->ConnectTask(), 0) << "no recording";
        EXPECT_EQ(services.Texts(services.failTexts), std::vector<CString>{G2Base::Text(15152)});
        EXPECT_EQ(driver->initializes, 0);
    }
    // The stream is a temporary and closes at the end of the statement, so the sentence is in the
    // file before the next driver opens it.
    std::ofstream(folder / "DemoNMEA.txt")
        << "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
    auto driver = makeDriver();
    EXPECT_EQ(driver->ConnectTask(), 1);
    EXPECT_EQ(driver->opens, 0);
    EXPECT_EQ(driver->initializes, 1);
    EXPECT_EQ(receiver.CommandCount(), 0u) << "no port opened";
    driver.reset();
    std::filesystem::remove_all(folder);
}

} // namespace
