/*
 * Writes and receives through a CGPSSerial with tracing on, then reads the trace file back after
 * Close and checks its text, permissions, rotation and failure notices. The fixture's services
 * hold the trace switch, the clock behind the time fields and the counters of notices told to the
 * owner. The path is set before the link is opened, since the opening starts the trace. One test
 * needs no file: it calls the line formatter and the port description directly.
 */
#include "program/link/CLinkTrace.h"
#include "LinkTestSupport.h"
#include "platform/comm/PortMap.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the carriage returns that the checks look for. A file that is not there reads
// as an empty string, so a check that some text is absent proves little without another that finds
// some.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TraceFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder's name keeps test programs that run side by side out of
        // each other's files.
        dir = fs::temp_directory_path() / ("linktrace-" + std::to_string(getpid()));
        fs::create_directories(dir);
        path = dir / "TraceTS.txt";
        CPortMap::SetDevicePath(3, pty.SlavePath());
        services.trace = 1;
        link.SetTraceFile(CString::FromUtf8(path.string()));
    }
    void TearDown() override {
        // The link lets go of the trace file before its folder is removed.
        link.Close();
        CPortMap::ClearDevicePath(3);
        fs::remove_all(dir);
    }

    TestServices services;
    PtyPair pty;
    CGPSSerial link;
    fs::path dir, path;
};

TEST_F(TraceFile, HeaderAndLinesInTheirFormat) {
    Consumer consumer(link, services.clock);
    link.SetInactivityNotices(0);
    ASSERT_EQ(link.Open(3, 9600, 8, 1, 0, 0, 1, 0), 1);
    EXPECT_EQ(services.traceNotices.load(), 1);
    link.Write("A\r\n", 3);
    // The clock moves 150 s between the two writes, so the second line's time is 00150.00, while
    // its gap field stops at 100.00.
    services.clock.Advance(150000);
    link.WriteSecret("PIN1234", 0);
    pty.Send("OK\r");
    // The received message must have been framed before Close, or the RX line could be missing
    // from the file.
    ASSERT_TRUE(consumer.WaitFor(1));
    link.Close();

    const std::string text = readFile(path);
    std::istringstream lines(text);
    std::string header, tx, secret, rx;
    // getline takes off the line feed and leaves the carriage return, which is why the expected
    // lines end in \r.
    std::getline(lines, header);
    std::getline(lines, tx);
    std::getline(lines, secret);
    std::getline(lines, rx);
    // Digits stand open for the date, time and version, which change between runs; the port part
    // is fixed by the arguments of Open, with parity 0 shown as N.
    EXPECT_TRUE(std::regex_match(
        header, std::regex(R"(\*\* TRACE STARTED \d{4}-\d\d-\d\d \d\d:\d\d \*\* COM3-9600-8-N-1 )"
                           R"(\*\* Quovale v \d+\.\d+\.\d+\.\d+ \(\d{4}-\d\d-\d\d\) \*\* Model X \*\*\r)")))
        << header;
    EXPECT_EQ(tx, "TX:00000.00:00.00:A[0x0D][0x0A]\r");
    EXPECT_EQ(secret, "TX:00150.00:100.00:***\r")
        << "a gap of 100 s or more reads 100.00; secrets never show";
    EXPECT_EQ(rx.substr(0, 2), "RX");
    EXPECT_EQ(rx.substr(rx.size() - 4), ":OK\r");
    EXPECT_EQ(text.find("PIN1234"), std::string::npos);

    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask leaves the permission bits: read and write for the file's owner, nothing for
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(TraceFile, SecretsShowAsStarsOnSerialAndSocketLinks) {
    const std::string secret = "AT+CPIN=\"4711\"\r";
    LoopbackServer server;
    // Both kinds use the same link in turn, each with its own way to open it and to read what the
    // far end received.
    struct Case {
        const char* name;
        std::function<bool()> open;
        std::function<std::string()> peerGot;
    } cases[] = {
        {"serial", [&] { return link.Open(3, 9600, 8, 1, 0, 0, 0, 0) == 1; },
         [&] { return pty.Receive(secret.size()); }},
        {"socket",
         [&] { return link.ConnectSocket(server.Port(), L"127.0.0.1", 0) == 1 && server.Accept() >= 0; },
         [&] { return server.Receive(secret.size()); }},
    };
    for (const auto& c : cases) {
        // Each kind starts with no trace, so text left by the one before cannot satisfy the
        // checks.
        fs::remove(path);
        ASSERT_TRUE(c.open()) << c.name;
        // Length 0 sends the string up to its null: the peer gets all 15 bytes.
        EXPECT_EQ(link.WriteSecret(secret.c_str(), 0), 1) << c.name;
        EXPECT_EQ(c.peerGot(), secret) << c.name << ": the peer gets the secret itself";
        link.Write("AT\r", 0);
        link.Close();
        const std::string text = readFile(path);
        EXPECT_EQ(text.find("4711"), std::string::npos) << c.name;
        // Three stars stand for the whole secret, its carriage return included, so the line does
        // not tell its length.
        EXPECT_NE(text.find(":***\r\n"), std::string::npos) << c.name;
        EXPECT_NE(text.find(":AT[0x0D]\r\n"), std::string::npos)
            << c.name << ": other writes show as they are";
    }
}

TEST_F(TraceFile, SwitchingOffClosesAndOnAppendsANewHeader) {
    ASSERT_EQ(link.Open(3, 9600, 8, 1, 0, 0, 0, 0), 1);
    link.Write("1", 0);
    // The link stays open throughout: the switch is looked at when a write is traced, not just at
    // the opening.
    services.trace = 0;
    link.Write("2", 0);
    services.trace = 1;
    link.Write("3", 0);
    link.Close();
    const std::string text = readFile(path);
    EXPECT_EQ(text.find(":2\r\n"), std::string::npos);
    size_t headers = 0;
    for (size_t at = text.find("TRACE STARTED"); at != std::string::npos;
         at = text.find("TRACE STARTED", at + 1))
        ++headers;
    // One header comes from the opening and one from the first write after switching on again;
    // finding both shows that the file was appended to.
    EXPECT_EQ(headers, 2u);
}

TEST_F(TraceFile, DemoTypesGetNoHeaderAndAnEmptyPathNoFile) {
    services.instType = 3;
    ASSERT_EQ(link.Open(3, 9600, 8, 1, 0, 0, 0, 0), 1);
    link.Write("x", 0);
    link.Close();
    EXPECT_EQ(readFile(path).find("TRACE STARTED"), std::string::npos);
    EXPECT_NE(readFile(path).find("TX:"), std::string::npos);

    // The first half left a file here, which would fail the last check whatever the link did.
    fs::remove(path);
    link.SetTraceFile(L"");
    ASSERT_EQ(link.Open(3, 9600, 8, 1, 0, 0, 0, 0), 1);
    link.Write("x", 0);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(TraceFile, ModeSixteenWritesBareLineFeeds) {
    ASSERT_EQ(link.Open(3, 9600, 8, 1, 0, 0, 0, 0), 1);
    // The mode is changed after the opening and already applies to the next line written.
    link.SetMode(16, 0);
    link.Write("y", 0);
    link.Close();
    EXPECT_NE(readFile(path).find(":y\n"), std::string::npos);
    EXPECT_EQ(readFile(path).find(":y\r\n"), std::string::npos);
}

TEST_F(TraceFile, IsRotatedOnceAtItsSizeLimit) {
    // The limit is shared by all traces in the process, so it is put back for the tests that
    // follow.
    const long before = CLinkTrace::GetSizeLimit();
    CLinkTrace::SetSizeLimit(2000);
    ASSERT_EQ(link.Open(3, 9600, 8, 1, 0, 0, 0, 0), 1);
    const std::string chunk(100, 'z');
    // Each line takes 120 bytes (18 of prefix, 100 of data, CR LF), so 60 lines make 7200 against
    // a limit of 2000.
    for (int i = 0; i < 60; ++i)
        link.Write(chunk.data(), int(chunk.size()));
    link.Close();
    CLinkTrace::SetSizeLimit(before);
    EXPECT_LE(fs::file_size(path), 2000u);
    EXPECT_TRUE(fs::exists(dir / "TraceTS.txt.1"));
    EXPECT_NE(readFile(path).find("TRACE STARTED"), std::string::npos)
        << "a rotated file starts with the header";
}

// A trace on a full disk (/dev/full takes the open and refuses every write), or one whose file
// cannot be opened, is told once for each opening of the trace, not once a line.
TEST_F(TraceFile, AFailedWriteIsToldOnceForEachOpening) {
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {{"a full disk", "/dev/full"}, {"a folder in the file's place", dir.string()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.traceNotWritten = 0;
        link.SetTraceFile(CString::FromUtf8(c.path));
        for (int opening = 1; opening <= 2; ++opening) {
            ASSERT_EQ(link.Open(3, 9600, 8, 1, 0, 0, 0, 0), 1);
            for (int i = 0; i < 3; ++i)
                link.Write("AT\r", 0);
            link.Close();
            // Three writes fail in each opening but add one notice, so the count equals the number
            // of openings so far.
            EXPECT_EQ(services.traceNotWritten.load(), opening);
        }
    }
    // A trace that is written says nothing.
    services.traceNotWritten = 0;
    // The same link goes back to a good path, which shows that an earlier failure does not stick.
    link.SetTraceFile(CString::FromUtf8(path.string()));
    ASSERT_EQ(link.Open(3, 9600, 8, 1, 0, 0, 0, 0), 1);
    link.Write("AT\r", 0);
    link.Close();
    EXPECT_EQ(services.traceNotWritten.load(), 0);
    EXPECT_NE(readFile(path).find(":AT[0x0D]"), std::string::npos);
}

TEST(LinkTraceLine, ParityLettersAndReadableBytes) {
    const BYTE bytes[] = {'A', 0x0D, 0x0A, 0x7F, 0x20};
    // 1.234 is cut to two decimals, and 99.999 rounds up to 100.00, one character wider than the
    // usual 00.00. The space stays readable, while 0x7F is shown in brackets as the control bytes
    // are.
    EXPECT_EQ(CLinkTrace::FormatLine(bytes, 5, 9, 1.234, 99.999), "US:00001.23:100.00:A[0x0D][0x0A][0x7F] ");
    TestServices services;
    CGPSSerial link;
    struct Case {
        int parity;
        const char* text;
    } cases[] = {{0, "COM0-0-0-N-0"}, {1, "COM0-0-0-O-0"}, {2, "COM0-0-0-E-0"}, {3, "COM0-0-0-N-0"}};
    for (const auto& c : cases) {
        // The path cannot be opened; the description is still made from the arguments, which is
        // all this test needs.
        CPortMap::SetDevicePath(0, "/nonexistent");
        link.OpenComPort(0, 0, 0, 0, c.parity, 1, 0);
        EXPECT_EQ(link.PortDescription(), c.text);
    }
    CPortMap::ClearDevicePath(0);
}

} // namespace
