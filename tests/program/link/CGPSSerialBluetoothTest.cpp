// The built-in Bluetooth module against a simulator on a pty: the power library, dialling,
// inquiry and service replies, and the pick list.
#include "LinkTestSupport.h"

#include "platform/comm/PortMap.h"
#include "platform/framework/TestHarness.h"
#include "program/settings/CBTDevice.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/ui/CBTDeviceDlg.h"
#include "program/ui/CBTDeviceListDlg.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "tests/program/ui/DialogTestSupport.h"
#include "tests/support/RfkillTree.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Answers each command (up to its CR) with the scripted replies; commands it does not know get
// nothing, as a module that is silent.
class ModuleSimulator {
public:
    explicit ModuleSimulator(PtyPair& pty) : pty_(pty), thread_([this] { run(); }) {}
    ~ModuleSimulator() {
        stop_ = true;
        thread_.join();
    }
    void Answer(const std::string& command, const std::string& reply) {
        std::lock_guard lock(mutex_);
        replies_[command] = reply;
    }
    std::vector<std::string> Commands() {
        std::lock_guard lock(mutex_);
        return commands_;
    }

private:
    void run() {
        std::string pending;
        while (!stop_) {
            pending += pty_.Receive(1, 5);
            for (std::size_t cr; (cr = pending.find('\r')) != std::string::npos;) {
                const std::string command = pending.substr(0, cr);
                pending.erase(0, cr + 1);
                std::string reply;
                {
                    std::lock_guard lock(mutex_);
                    commands_.push_back(command);
                    if (auto it = replies_.find(command); it != replies_.end()) reply = it->second;
                }
                if (!reply.empty()) pty_.Send(reply);
            }
        }
    }
    PtyPair& pty_;
    std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    std::vector<std::string> commands_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A link clock that lets the simulator answer during each pause.
class ModuleClock : public TestClock {
public:
    void Pause(unsigned ms) override {
        TestClock::Pause(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
};

class ModuleServices : public TestServices {
public:
    CLinkClock& Clock() override { return moduleClock; }
    std::string GetProgramFolder() override { return folder; }
    CBTDeviceCollection* GetBTDeviceCollection() override { return &devices; }
    ModuleClock moduleClock;
    std::string folder = PL_FAKE_VARSEL "/full";
    CBTDeviceCollection devices{nullptr};
};

int fakeCounter(const char* name) {
    void* lib = dlopen(PL_FAKE_VARSEL "/full/libVarsel.so", RTLD_NOW);
    auto fn = reinterpret_cast<int (*)()>(dlsym(lib, name));
    const int value = fn ? fn() : -1;
    dlclose(lib);
    return value;
}

class BluetoothModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPortMap::SetDevicePath(1, pty.SlavePath());
        OpenResources();
    }
    void TearDown() override { CPortMap::ClearDevicePath(1); }
    TestHarness harness{240, 320};
    DialogTestApp app;
    RecordingServices dialogServices;
    ModuleServices services;
    PtyPair pty;
    ModuleSimulator module{pty};
};

TEST_F(BluetoothModuleTest, InquiryRepliesAreParsedByTheirRules) {
    struct Case {
        const char* name;
        std::string reply;
        int goOn;
        std::vector<std::string> addresses;
    } cases[] = {
        {"twelve characters then text", "0012F3A4B5C6 some device\r\n", 1, {"0012F3A4B5C6"}},
        {"eleven or thirteen characters", "0012F3A4B5C\r\n0012F3A4B5C6F\r\n", 1, {}},
        {"not hexadecimal", "0012F3A4B5CZ\r\n", 1, {}},
        {"duplicates in any case", "00aabbccddee\r\n00AABBCCDDEE x\r\n", 1, {"00aabbccddee"}},
        {"OK alone ends", "\r\n0012F3A4B5C6\r\nok\r\n00AABBCCDDEE\r\n", 0, {"0012F3A4B5C6"}},
        {"OK inside a line does not", "OK then\r\n", 1, {}},
        {"ERROR stops", "ERROR\r\n", 0, {}},
        {"empty goes on", "", 1, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        EXPECT_EQ(c.goOn, CGPSSerial::ParseInquiryReply(c.reply, found)) << c.name;
        EXPECT_EQ(c.addresses, found) << c.name;
    }
    CString name;
    EXPECT_EQ(1, CGPSSerial::ParseServiceReply("\r\nAT+BSRV\r\nGPS Rover\r\n1101,0,1\r\nOK\r\n", name));
    EXPECT_EQ(CString(L"GPS Rover"), name);
    EXPECT_EQ(0, CGPSSerial::ParseServiceReply("NO CARRIER\r\n", name));
}

TEST_F(BluetoothModuleTest, DialConnectsThroughThePoweredModule) {
    module.Answer("ATD 0012F3A4B5C6,1101", "\r\nCONNECT\r\n");
    CGPSSerial link;
    int port = 0, baud = 0;
    EXPECT_EQ(1, link.ConnectBluetoothDevice(port, baud, L"0x0012F3A4B5C6", L"1234", L"Rover"));
    EXPECT_EQ(1, port);
    EXPECT_EQ(19200, baud);
    const auto sent = module.Commands();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ("ATS318=1234", sent[0]);
    EXPECT_EQ("ATD 0012F3A4B5C6,1101", sent[1]);
    EXPECT_GE(fakeCounter("FakeVarselInitializeCalls"), 1);
    EXPECT_FALSE(link.Port().IsOpen());
}

TEST_F(BluetoothModuleTest, PowerCycleRunsThroughTheBuiltDeviceLibrary) {
    RfkillTree radios(TestOutputPath("link-rfkill"));
    radios.Add("bluetooth", true, false, "hci0");
    ASSERT_EQ(0, setenv("PL_RFKILL_ROOT", radios.Root().c_str(), 1));
    services.folder = PL_PROGRAM_FOLDER;
    CGPSSerial link;
    EXPECT_EQ(1, link.CycleModulePower(1));
    const auto events = radios.Events();
    ASSERT_EQ(1u, events.size()) << "the switch on, the last of the cycle";
    EXPECT_EQ(0, events[0].soft);
    EXPECT_EQ(0, link.IsModulePowered()) << "the switch still reads blocked";
    radios.Add("bluetooth", false, false, "hci1");
    EXPECT_EQ(1, link.IsModulePowered());
    unsetenv("PL_RFKILL_ROOT");
}

TEST_F(BluetoothModuleTest, ThePinGoesToTheModuleButNeverIntoTheTrace) {
    const auto trace =
        std::filesystem::temp_directory_path() / ("bt-trace-" + std::to_string(getpid()) + ".txt");
    module.Answer("ATD 0012F3A4B5C6,1101", "\r\nCONNECT\r\n");
    services.trace = 1;
    CGPSSerial link;
    link.SetTraceFile(CString::FromUtf8(trace.string()));
    int port = 0, baud = 0;
    ASSERT_EQ(1, link.ConnectBluetoothDevice(port, baud, L"0x0012F3A4B5C6", L"4711", L"Rover"));
    ASSERT_EQ(1, link.Open(port, baud, 8, 1, 0, 0, 0, 0));
    link.Write("$PING\r", 0);
    link.Close();
    EXPECT_EQ("ATS318=4711", module.Commands().at(0));
    std::ifstream in(trace, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(trace);
    EXPECT_NE(text.find("$PING"), std::string::npos) << "the link was traced";
    EXPECT_EQ(text.find("4711"), std::string::npos);
}

TEST_F(BluetoothModuleTest, DialFailures) {
    CGPSSerial link;
    module.Answer("ATD 0012F3A4B5C6,1101", "NO ANSWER\r\n");
    const auto before = services.moduleClock.Now();
    EXPECT_EQ(0, link.DialBluetoothDevice(L"0x0012F3A4B5C6", L""));
    // NO ANSWER ends the wait at once: far less than six silent reads of a second each.
    EXPECT_LT(services.moduleClock.Now() - before, 2000u + 2000 + 1000 + 2000 + 1000 + 1000 + 3000);

    const auto sentBefore = module.Commands().size();
    EXPECT_EQ(0, link.DialBluetoothDevice(L"0x0012F3A4B5C6", L"12\r\nATZ")); // refused PIN
    EXPECT_EQ(0, link.DialBluetoothDevice(L"0012F3A4B5C6", L"1"));           // not an address
    EXPECT_EQ(sentBefore, module.Commands().size());

    // A silent module: six empty reads end the wait.
    EXPECT_EQ(0, link.DialBluetoothDevice(L"0x00AABBCCDDEE", L"1"));
}

TEST_F(BluetoothModuleTest, MissingLibraryOrEntryPointDialsNothing) {
    for (const char* folder : {PL_FAKE_VARSEL "/none", PL_FAKE_VARSEL "/short", "relative"}) {
        services.folder = folder;
        std::vector<CString> titles;
        for (int k = 0; k < 2; ++k)
            ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
                titles.push_back(static_cast<CPrompt&>(d).GetTitle());
                d.EndDialog(1);
            });
        CGPSSerial link;
        EXPECT_EQ(0, link.DialBluetoothDevice(L"0x0012F3A4B5C6", L"1")) << folder;
        EXPECT_EQ(2u, titles.size()) << folder << ": power cycle and power test";
        EXPECT_TRUE(module.Commands().empty()) << folder;
    }
}

TEST_F(BluetoothModuleTest, PickListSearchesAgainAndMakesTheRecord) {
    module.Answer("AT+BINQ", "0012F3A4B5C6 a\r\n00AABBCCDDEE b\r\n0012f3a4b5c6\r\nOK\r\n");
    module.Answer("AT+BSRV 0012F3A4B5C6", "\r\nRover\r\n1101,0,1\r\nOK\r\n");
    module.Answer("AT+BSRV 00AABBCCDDEE", "\r\nBase\r\n1101,0,1\r\nOK\r\n");
    int searches = 0;
    std::vector<CString> captions;
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&](CDialog& d) {
        ++searches;
        d.EndDialog(1); // search again
    });
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&](CDialog& d) {
        ++searches;
        auto& menu = static_cast<CMenu1Dlg&>(d);
        for (int i = 0; i < menu.GetCount(); ++i)
            captions.push_back(menu.GetCaption(i));
        menu.Select(1);
    });
    CString presetUser, presetPin;
    ModalResponders::AnswerDialogOfClass<CBTDeviceDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        presetUser = TestHarness::Text(&d, CBTDeviceDlg::kUserName);
        presetPin = TestHarness::Text(&d, CBTDeviceDlg::kPin);
        d.SetDlgItemText(CBTDeviceDlg::kUserName, L"My base");
        d.SetDlgItemText(CBTDeviceDlg::kPin, L"0000");
        static_cast<CBTDeviceDlg&>(d).OnOK();
    });
    CGPSSerial link;
    std::unique_ptr<CBTDevice> device;
    ASSERT_EQ(1, link.ChooseBluetoothDevice(device, nullptr, nullptr));
    EXPECT_EQ(2, searches);
    ASSERT_EQ(2u, captions.size());
    EXPECT_EQ(CString(L"Base\n(00AABBCCDDEE)"), captions[1]);
    EXPECT_EQ(CString(L"Base"), presetUser);
    EXPECT_TRUE(presetPin.IsEmpty());
    ASSERT_TRUE(device);
    EXPECT_EQ(CString(L"My base"), device->GetUserName());
    EXPECT_EQ(CString(L"Base"), device->GetName());
    EXPECT_EQ(CString(L"0x00AABBCCDDEE"), device->GetAddress());
    EXPECT_EQ(CString(L"0000"), device->GetPIN());
}

} // namespace

namespace {

TEST_F(BluetoothModuleTest, ListSearchAddsTheNewDeviceAndSelectsIt) {
    module.Answer("AT+BINQ", "00AABBCCDDEE b\r\nOK\r\n");
    module.Answer("AT+BSRV 00AABBCCDDEE", "\r\nBase\r\n1101,0,1\r\nOK\r\n");
    auto* first = new CBTDevice;
    first->Set(L"Rover", L"Rover", L"0x0012F3A4B5C6", L"", L"");
    services.devices.Add(first);
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([](CDialog& d) { static_cast<CMenu1Dlg&>(d).Select(0); });
    ModalResponders::AnswerDialogOfClass<CBTDeviceDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, IDOK);
    });
    CGPSSerial link;
    CBTDeviceListDlg dialog;
    dialog.SetDevices(&services.devices, 0, &link);
    int rows = 0;
    ModalResponders::AnswerDialogOfClass<CBTDeviceListDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, CBTDeviceListDlg::kSearch);
        rows = static_cast<CBTDeviceListDlg&>(d).GetGrid().GetRowCount();
        TestHarness::Tap(&d, IDCANCEL);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    int selected = -1;
    dialog.GetSelectedIndex(selected);
    EXPECT_EQ(1, selected);
    EXPECT_EQ(3, rows);
    ASSERT_EQ(2, services.devices.GetCount());
    EXPECT_EQ(CString(L"Base"), services.devices.GetAt(1)->GetUserName());
}

} // namespace
