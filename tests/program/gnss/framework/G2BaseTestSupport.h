#pragma once
// A driver on the base for tests, the services it tells, on a clock that tests move, and a
// receiver stand-in on a pty pair at port 7.
#include "platform/comm/PortMap.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkServices.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"
#include "tests/support/ReceiverStandIn.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

class RecordingDriverServices : public CLinkServices, public G2DriverServices {
public:
    // Both interfaces are reached through one installed pointer each, so only one such object can
    // serve at a time. The destructor takes the pointers back in reverse order.
    RecordingDriverServices() {
        CLinkServices::Install(this);
        G2DriverServices::Install(this);
    }
    ~RecordingDriverServices() override {
        G2DriverServices::Install(nullptr);
        CLinkServices::Install(nullptr);
    }
    // A clock of the test's own goes before realClock, and without either the movable test clock
    // applies.
    CLinkClock& Clock() override {
        if (otherClock) return *otherClock;
        return realClock ? CLinkClock::System() : clock;
    }
    int GetTraceSetting() override { return trace; }

    void OnPositionUpdate(G2Data& data, int newPosition, int notify) override {
        std::lock_guard<std::mutex> lock(lock_);
        updates.push_back({newPosition, notify});
    }
    void PostBarUpdate() override { ++barPosts; }
    // Device paths ("\\DemoNMEA.txt") under the test's folder.
    std::string ToHostPath(const CString& path) override {
        // With the default folder, "\DemoNMEA.txt" becomes "/nonexistent/DemoNMEA.txt", so a test
        // that needs a file must set hostFolder first.
        std::string host = path.utf8();
        std::replace(host.begin(), host.end(), '\\', '/');
        return hostFolder + host;
    }
    int GetReuseSwitch() override { return reuse; }
    void WriteRawNote(const CString& text) override { record(notes, text); }
    void SetWaitStatusText(const CString& text) override { record(statusTexts, text); }
    void SetWaitFailText(const CString& text) override { record(failTexts, text); }
    void SetWaitInfoText(const CString& text) override { record(infoTexts, text); }
    void ShowWaitScreen(const CString& title, const CString& message, int cancel) override {
        std::lock_guard<std::mutex> lock(lock_);
        cancelButton = cancel;
        shown = true;
        waitTitle = title;
        waitMessage = message;
    }
    void CloseWaitScreen(const CString& error) override { record(closes, error); }

    // The list comes in as a reference to a member and is copied only under the lock, so a test
    // compares a fixed copy while other threads go on recording.
    std::vector<CString> Texts(const std::vector<CString>& list) {
        std::lock_guard<std::mutex> lock(lock_);
        return list;
    }

    TestClock clock;
    std::string hostFolder = "/nonexistent";
    // For a test that needs one wait to outlast another.
    bool realClock = false;
    // A clock of the test's own in place of both.
    CLinkClock* otherClock = nullptr;
    std::atomic<int> barPosts{0};
    int reuse = 0;
    int trace = 0; // 1 traces the receiver link into its trace file
    // Stays -1 until a wait screen is shown, which keeps "no screen" apart from "screen without a
    // button".
    int cancelButton = -1;
    bool shown = false;
    CString waitTitle, waitMessage;
    std::vector<std::pair<int, int>> updates;
    std::vector<CString> notes, statusTexts, failTexts, infoTexts, closes;

private:
    void record(std::vector<CString>& list, const CString& text) {
        std::lock_guard<std::mutex> lock(lock_);
        list.push_back(text);
    }
    std::mutex lock_;
};

// Identifies with "ID", switches rates with "BAUD <rate>"; takes "OK" as a pass, "ERR" as a
// rejection and counts the other lines it parses.
class TestDriver : public G2Base {
public:
    static constexpr int kPort = 7;

    explicit TestDriver(structProfileG2& profile) : G2Base(profile, profile.modelCode) {}
    // The threads call the overrides below, so they must end while this class still exists; by the
    // base destructor the overrides and the members they use are gone.
    ~TestDriver() override { Shutdown(); }

    int Open() override {
        ++opens;
        // A length of 0 lets SendCommand take it from the text. One attempt with a reply time of
        // one second must bring "OK", or Open answers 0.
        return SendCommand("ID\r\n", 0, 1, 1, 1000) == kPass;
    }
    int Initialize() override {
        ++initializes;
        return initializeResult;
    }
    int SetBaudRate(int baud) override {
        const std::string command = "BAUD " + std::to_string(baud) + "\r\n";
        // With acceptBaud off the answer is 0 and nothing is sent, because the right side is not
        // evaluated.
        return acceptBaud && SendCommand(command.c_str(), 0, 1, 1, 1000) == kPass;
    }
    int SetRoverCorrections(int format) override {
        roverCorrections.push_back(format);
        return 1;
    }
    int StartOutput() override { return ++outputs, 1; }
    int StopDataLink() override { return ++dataLinkStops, 1; }
    int GetLogFile(CString& name, int& flag) override {
        ++logFileQueries;
        name = logFile;
        return 1;
    }
    int StopLogging() override { return 0; }
    int ParseData(const char* message, int length, int& verdict) override {
        // Counts each message handed in, "OK" and "ERR" included, before it is judged.
        ++parsed;
        // The exchange takes the request back as it reads it, so only one message blocks and later
        // ones are parsed as usual.
        if (blockParser.exchange(false)) {
            parserBlocked = true;
            SendCommand("HOLD\r\n", 0, 3600, 1, 1000); // a reply that never comes
        }
        // The comparison needs the whole message without its line break. For other texts the
        // verdict stays as the caller set it.
        if (std::strcmp(message, "OK") == 0) verdict = kPass;
        if (std::strcmp(message, "ERR") == 0) verdict = kFail;
        return 1;
    }
    int ParseRadioReply(const char* message, int length, int& verdict) override {
        ++radioParsed;
        verdict = kPass;
        return 1;
    }

    // Atomic because the monitor thread raises the counts in the parsers while the test thread
    // polls them.
    std::atomic<int> opens{0}, initializes{0}, parsed{0}, radioParsed{0}, outputs{0}, dataLinkStops{0};
    std::atomic<int> logFileQueries{0};
    std::atomic<bool> blockParser{false}, parserBlocked{false};
    int initializeResult = 1;
    bool acceptBaud = true;
    CString logFile;
    std::vector<int> roverCorrections;
};

// The services, a stand-in at port 7 and a profile for it.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPortMap::SetDevicePath(TestDriver::kPort, receiver.SlavePath());
        profile.port.Port = TestDriver::kPort;
        profile.port.Baud = 9600;
    }
    void TearDown() override { CPortMap::ClearDevicePath(TestDriver::kPort); }

    RecordingDriverServices services;
    ReceiverStandIn receiver;
    structProfileG2 profile;
};
