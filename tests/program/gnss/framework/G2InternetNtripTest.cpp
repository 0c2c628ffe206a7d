// The correction source against a caster stand-in on the loopback address: MD5 and Digest
// vectors, the chunk decoder, caster selection, the NTRIP client's replies and fail-over, the
// source table, the NTRIP server and the raw network client.
#include "G2BaseTestSupport.h"
#include "program/geodesy/CRTCMMessageSet.h"
#include "program/gnss/G2Services.h"
#include "program/gnss/framework/G2ChunkDecoder.h"
#include "program/gnss/framework/G2Internet.h"
#include "program/gnss/framework/MD5Context.h"
#include "program/gnssdata/G2DataPosition.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/program/geodesy/RtcmTestFrames.h"
#include "tests/support/FakeCaster.h"
#include "tests/support/FastClock.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/PtyPair.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

using namespace std::string_literals;

// Digests the text in pieces of at most piece bytes, the last one cut to what is left. An empty
// text goes from MD5Init straight to MD5Final without an update. piece must not be 0, or the loop
// would never move on through a text that is not empty.
std::string md5(const std::string& text, std::size_t piece) {
    MD5Context context;
    MD5Init(context);
    for (std::size_t at = 0; at < text.size(); at += piece)
        MD5Update(context, text.data() + at, std::min(piece, text.size() - at));
    std::uint8_t digest[16];
    MD5Final(digest, context);
    return G2Internet::HexDigest(digest);
}

TEST(G2InternetDigestTest, MD5MatchesTheRfcSuiteAndOpenSSLInAnyPieces) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"}};
    for (const auto& [text, digest] : suite)
        EXPECT_EQ(md5(text, 1000), digest) << text;
    // 1000 bytes stepping by 7 run through every byte value, zero among them, and fill fifteen
    // 64-byte MD5 blocks plus 40 bytes, so the padding starts inside a block that is partly
    // filled.
    std::string long_;
    for (int i = 0; i < 1000; ++i)
        long_ += char(i * 7 + 3);
    std::uint8_t reference[16];
    ASSERT_EQ(EVP_Digest(long_.data(), long_.size(), reference, nullptr, EVP_md5(), nullptr), 1);
    // The sizes sit around MD5's 64-byte block: 63 leaves a block one byte short, 64 fills it
    // exactly, 65 carries one byte over, 1 fills it byte by byte and 1000 brings several blocks in
    // one call.
    for (std::size_t piece : {1, 63, 64, 65, 1000})
        EXPECT_EQ(md5(long_, piece), G2Internet::HexDigest(reference)) << piece;
}

TEST(G2InternetDigestTest, Rfc2617ExampleAndTheVariants) {
    // With plain MD5 the HA1 covers user, realm and password only, so the nonce "n" given here may
    // differ from the one that goes into the response below.
    const std::string ha1 =
        G2Internet::DigestHA1("MD5", "Mufasa", "testrealm@host.com", "Circle Of Life", "n", "0a4f113b");
    EXPECT_EQ(G2Internet::DigestResponse(ha1, "dcd98b7102dd2f0e8b11d0f600bfb0c093", "00000001", "0a4f113b",
                                         "auth", "GET", "/dir/index.html", std::string(32, '\0')),
              "6629fae49393a05397450978507c4ef1");
    // md5-sess in any case digests again; MD5 and an empty text do not.
    EXPECT_NE(G2Internet::DigestHA1("MD5-Sess", "u", "r", "p", "n", "c"),
              G2Internet::DigestHA1("MD5", "u", "r", "p", "n", "c"));
    EXPECT_EQ(G2Internet::DigestHA1("", "u", "r", "p", "n", "c"),
              G2Internet::DigestHA1("MD5", "u", "r", "p", "n", "c"));
    // No qop: the short form; auth-int: the entity hash enters HA2.
    const std::string hash = "d41d8cd98f00b204e9800998ecf8427e";
    // The expected text is put together by hand as HA1, nonce and HA2. The count "1" and the
    // client nonce "c" are passed in but must not show up in the result when there is no qop.
    EXPECT_EQ(G2Internet::DigestResponse(ha1, "n", "1", "c", "", "GET", "/", hash),
              md5(ha1 + ":n:" + md5("GET:/", 64), 64));
    EXPECT_EQ(G2Internet::DigestResponse(ha1, "n", "1", "c", "auth-int", "GET", "/", hash),
              md5(ha1 + ":n:1:c:auth-int:" + md5("GET:/:" + hash, 64), 64));
}

TEST(G2ChunkDecoderTest, DecodesAStreamSplitAnywhere) {
    // RFC 7230's example body with an extension and a trailer.
    const std::string body =
        "4\r\nWiki\r\n5;x=y\r\npedia\r\nE\r\n in\r\n\r\nchunks.\r\n0\r\nExpires: never\r\n\r\n";
    // One byte at a time parts CR from LF and a size from its line end, so the decoder has to
    // carry its state from one Feed to the next. The size E is 14: " in" is 3, the two line ends
    // inside the data 4 and "chunks." 7. Those inner line ends are data and must come out
    // unchanged.
    for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(7), body.size()}) {
        G2ChunkDecoder decoder;
        std::string out;
        for (std::size_t at = 0; at < body.size(); at += piece)
            ASSERT_EQ(decoder.Feed(reinterpret_cast<const std::uint8_t*>(body.data() + at),
                                   std::min(piece, body.size() - at), out),
                      1);
        EXPECT_EQ(out, "Wikipedia in\r\n\r\nchunks.") << piece;
        EXPECT_TRUE(decoder.Finished());
    }
    // Three ways to fail: a size that is not hexadecimal, an X where the line end should follow
    // the two data bytes, and a size of 17 digits, one more than 64 bits can hold.
    const char* broken[] = {"zz\r\nab\r\n", "2\r\nabX\r\n", "12345678901234567\r\n"};
    for (const char* text : broken) {
        G2ChunkDecoder decoder;
        std::string out;
        EXPECT_EQ(decoder.Feed(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text), out), 0)
            << text;
    }
}

TEST(G2InternetUtilityTest, AddressesTokensAndBase64) {
    const std::pair<const char*, int> addresses[] = {{"10.1.2.3", 1},   {"10.1.2", 0}, {"10.1.2.256", 0},
                                                     {"10.1.2.3.4", 1}, {"caster", 0}, {"", 0}};
    for (const auto& [text, expected] : addresses)
        EXPECT_EQ(G2Internet::IsIPAddress(text), expected) << text;
    EXPECT_EQ(G2Internet::GetAddressByte("192.168.4.7", 0), 192);
    EXPECT_EQ(G2Internet::GetAddressByte("192.168.4.7", 3), 7);
    // A name has no address bytes, and the answer for it is 255 rather than a negative error
    // value.
    EXPECT_EQ(G2Internet::GetAddressByte("caster", 1), 255);
    // The preset "x" shows that a refused text empties the output. Five characters are not a
    // multiple of four, so the result is empty and not the "ABC" that the first four would give.
    std::string out = "x";
    G2Internet::Base64Decode("QUJDR", out);
    EXPECT_EQ(out, "");
    G2Internet::Base64Decode("QUJD", out);
    EXPECT_EQ(out, "ABC");
    G2Internet::Base64Decode("YWI=", out);
    EXPECT_EQ(out, "ab");
    std::string value;
    // The quoted value holds a list, and the first entry is what comes back: "auth,auth-int" gives
    // "auth". A parameter that is absent gives 0, as the nonce check below shows.
    EXPECT_EQ(
        G2Internet::GetChallengeParam("realm=\"Caster\", qop=\"auth,auth-int\", nonce=\"AbC\"", "qop", value),
        1);
    EXPECT_EQ(value, "auth");
    EXPECT_EQ(G2Internet::GetChallengeParam("realm=\"Caster\"", "nonce", value), 0);
}

// Casters 0 to 4 exist and just number 3 is enabled. A search from 4 wraps through 0, 1 and 2 to
// 3. The follow-up search takes the caster where the round began and the one just tried: with 2
// and 2 it finds 3, with 2 and 3 it looks at 4, 0 and 1 and stops before 2. A start of 5 lies
// outside the list and is not wrapped.
TEST(G2InternetUtilityTest, CasterSelectionWrapsAndEndsBeforeTheFirst) {
    G2Internet internet;
    for (int i = 0; i < 5; ++i)
        internet.AddCaster("10.0.0.1", 2101, "M", "u", "p", 1, 1.0, 1, 3, i == 3 ? 1 : 0);
    int index = -1;
    ASSERT_NE(internet.FindEnabledCaster(4, index), nullptr);
    EXPECT_EQ(index, 3);
    ASSERT_NE(internet.FindNextEnabledCaster(2, 2, index), nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(internet.FindNextEnabledCaster(2, 3, index), nullptr); // 4, 0, 1 only
    EXPECT_EQ(internet.FindEnabledCaster(5, index), nullptr);
}

// These fields are written into request lines as they are. A space in the mount point would split
// the request line, a line end in the user name would start a header line of its own, and a comma
// in the network client's name would add a field to the login sentence. Lengths are bounded too:
// 32 characters pass as a server password, 33 do not. A refused caster is not added to the list.
TEST(G2InternetUtilityTest, FieldsThatWouldReshapeARequestAreRefused) {
    G2Internet internet;
    CString why;
    EXPECT_EQ(internet.AddCaster("host", 1, "MOUNT POINT", "u", "p", 1, 1, 1, 3, 1, &why), 0);
    EXPECT_FALSE(why.IsEmpty());
    EXPECT_EQ(internet.AddCaster("host", 1, "M", "u\r\nX: y", "p", 1, 1, 1, 3, 1), 0);
    EXPECT_EQ(internet.AddCaster(std::string(200, 'h').c_str(), 1, "M", "u", "p", 1, 1, 1, 3, 1), 0);
    EXPECT_EQ(internet.GetCasterCount(), 0);
    EXPECT_EQ(internet.SetServer("host", 1, "M", std::string(33, 'p').c_str()), 0);
    EXPECT_EQ(internet.SetServer("host", 1, "M", std::string(32, 'p').c_str()), 1);
    EXPECT_EQ(internet.SetNetworkClient("host", 1, "joe,x", "pw", 1), 0);
}

TEST(G2InternetUtilityTest, BuiltRequests) {
    G2Internet internet;
    std::string out;
    ASSERT_EQ(internet.ClientRequest(1, "MNT", "user", "pw", out), 1);
    // The Basic value is the Base64 form of user and password joined by a colon. The text is
    // compared whole, so the order of the header lines and the closing empty line count as well.
    EXPECT_EQ(out, "GET /MNT HTTP/1.0\r\nUser-Agent: NTRIP Pellarin\r\nAuthorization: Basic dXNlcjpwdw==\r\n"
                   "Accept: */*\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(internet.ClientRequest(1, "MNT", nullptr, "pw", out), 0);
    const structProfileG2 defaults;
    internet.SetRelayCredentials(std::string(defaults.relayCredentials.View()),
                                 std::string(defaults.relaySourcePassword.View()));
    EXPECT_EQ(internet.BuildFixedSourceRequest("R"),
              "SOURCE 7kez2wub /R\r\nSource-Agent: NTRIP Pellarin\r\n\r\n");
    EXPECT_NE(internet.BuildFixedClientRequest("R").find("Basic WWVsZDpQb3JtaW5heA==\r\n\r\n"),
              std::string::npos);
    // The two settings go to different requests: the source request carries the second one, "s",
    // and nothing of "a:b".
    internet.SetRelayCredentials("a:b", "s");
    EXPECT_EQ(internet.BuildFixedSourceRequest("R"), "SOURCE s /R\r\nSource-Agent: NTRIP Pellarin\r\n\r\n");
    ASSERT_EQ(G2Internet::BuildLoginLine("Joe", "x2", out), 1);
    // The two checksum digits are taken from the output itself, four characters before its end, so
    // this check covers just the text around them. The digits are checked by the sum below.
    EXPECT_EQ(out, "$GPUID,Joe,x2*" + std::string(out.substr(out.size() - 4, 2)) + "\r\n");
    unsigned char x = 0;
    // The checksum is the exclusive or of the characters between $ and *, neither of them
    // included, written as two upper-case hexadecimal digits.
    for (char c : std::string("GPUID,Joe,x2"))
        x ^= static_cast<unsigned char>(c);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", x);
    EXPECT_EQ(out.substr(out.size() - 4, 2), hex);
}

// The GNSS manager's bar notices, from the worker thread.
class NoticeServices : public G2Services {
public:
    // Constructing the object makes it the installed G2Services and destroying it installs none,
    // so two of them must not be alive at the same time.
    NoticeServices() { G2Services::Install(this); }
    ~NoticeServices() override { G2Services::Install(nullptr); }
    void SetGnssStatus(const CString& title, const CString& message, int, int) override {
        std::lock_guard<std::mutex> held(lock);
        titles.push_back(title);
        notices.push_back(message);
    }
    // Hands out a copy made under the lock, so that a test can walk through it while the worker
    // adds another notice.
    std::vector<CString> Notices() {
        std::lock_guard<std::mutex> held(lock);
        return notices;
    }
    std::mutex lock;
    std::vector<CString> titles, notices;
};

// A driver that keeps the corrections it is handed.
class CorrectionDriver : public G2Base {
public:
    explicit CorrectionDriver(structProfileG2& profile) : G2Base(profile, profile.modelCode) {}
    // Shutdown has to run in this destructor. By the time the base destructor runs, lock, got and
    // the SendCorrections override are gone, and a worker still delivering would reach into them.
    ~CorrectionDriver() override { Shutdown(); }
    int SendCorrections(const std::uint8_t* bytes, int length) override {
        std::lock_guard<std::mutex> held(lock);
        // Appends by length, not up to a zero byte, because correction frames contain zeros.
        // Blocks run together, so tests compare the stream and not how it was cut up.
        got.append(reinterpret_cast<const char*>(bytes), std::size_t(length));
        return 1;
    }
    std::string Got() {
        std::lock_guard<std::mutex> held(lock);
        return got;
    }
    std::mutex lock;
    std::string got;
};

// Gives one sentence to gpsdecode through a temporary file and returns its debug log, standard
// error included. The process id in the file name keeps test processes running side by side apart.
// If the pipe cannot be opened the log is empty, so a caller should look for something that must
// be present as well as for errors.
std::string gpsdecode(const std::string& sentence) {
    const auto input =
        std::filesystem::temp_directory_path() / ("pl-gga-" + std::to_string(getpid()) + ".nmea");
    std::ofstream(input, std::ios::binary) << sentence << "\r\n";
    FILE* pipe = popen(("gpsdecode -D 5 < '" + input.string() + "' 2>&1").c_str(), "r");
    std::string log;
    char line[1024];
    while (pipe && fgets(line, sizeof line, pipe))
        log += line;
    if (pipe) pclose(pipe);
    std::filesystem::remove(input);
    return log;
}

// The chunked transfer coding of RFC 7230 section 4.1: chunks of up to piece bytes, each after
// its size in hexadecimal, then the last chunk and an empty trailer.
std::string chunked(const std::string& body, std::size_t piece) {
    std::string out;
    // substr shortens the last chunk to what is left, and its size line gives that shorter length.
    // 16 bytes cut by 7 become chunks of 7, 7 and 2. An empty body produces the last chunk alone,
    // and piece must not be 0.
    for (std::size_t at = 0; at < body.size(); at += piece) {
        const std::string data = body.substr(at, piece);
        // Room for the largest size: 16 hexadecimal digits, the line end and the terminating zero
        // make 19.
        char size[20];
        std::snprintf(size, sizeof size, "%zx\r\n", data.size());
        out += size + data + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Repeats the test every 10 ms and once more after the last sleep. Only the sleeps count towards
// ms, so a slow test makes the whole wait longer. The test may run hundreds of times and must bear
// repeating.
bool eventually(const std::function<bool()>& test, int ms = 3000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (test()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return test();
}

// The order of the members matters, since they are destroyed from the last to the first. The
// driver goes first, while the notices it reports to and the profile it was built on still exist,
// and the clocks outlive the services that may point to one of them.
class NtripClientTest : public ::testing::Test {
protected:
    // The peers are real sockets on threads of their own, so waits take real time unless a test
    // picks a faster clock or turns this off.
    void SetUp() override { services.realClock = true; }
    G2Internet& internet() { return driver.Internet(); }
    // Adds a caster with a single attempt and with 0 where the GGA tests pass 1. A failed
    // assertion in here leaves this helper only; the calling test goes on with its caster missing.
    void addCaster(int port, int authentication = 1, const char* user = "user", int enabled = 1) {
        ASSERT_EQ(
            internet().AddCaster("127.0.0.1", port, "MNT", user, "pw", 0, 1.0, authentication, 1, enabled),
            1);
    }
    CString text(unsigned id) { return G2Base::Text(id); }
    // The stream's 16 s silence time-out and the 3 s reconnect pause pass fifty times faster.
    void runFast() { services.otherClock = &fast; }
    // Looks through the whole list instead of at one position, because other notices may come
    // before the one asked for.
    bool noticed(unsigned id) {
        const auto got = notices.Notices();
        return std::find(got.begin(), got.end(), text(id)) != got.end();
    }

    FastClock fast, tenfold{10};
    RecordingDriverServices services;
    NoticeServices notices;
    structProfileG2 profile;
    CorrectionDriver driver{profile};
};

TEST(G2InternetReplyTest, TheReplyHeaderEndsWhereTheStreamBegins) {
    constexpr std::size_t more = std::string::npos;
    const std::pair<std::string, std::size_t> cases[] = {
        {"HTTP/1.1 200 OK\r\nServer: C\r\n\r\nxyz", 30},
        {"HTTP/1.1 200 OK\nServer: C\n\nxyz", 27},
        {"HTTP/1.1 200 OK\r\nServer: C\r\n", more},
        {"HTTP/1.1 200 OK\r\n\xD3\x00"s, 17}, // binary bytes end any header
        {"ICY 200 OK\r\n\xD3"s, 12},
        {"ICY 200 OK\r\n", more}, // header line or stream: not yet known
        {"icy 200 ok\r\nContent-Ty", more},
        {"ICY 200 OK\r\nServer: C\r\n\r\nxyz", 25},
        {"ICY 200 OK\r\nServer C\r\n", 12}, // no colon: stream
        {"ICY 200 OK\r\n" + std::string(45, 'A'), 12},
        {"ICY 200 OK\r\n\r\n", 14},
        {"ICY 200 OK", more}};
    for (const auto& [text, end] : cases)
        EXPECT_EQ(G2Internet::ReplyHeaderEnd(text), end) << text;
    // A reply that has stopped: letters after the status line are stream.
    EXPECT_EQ(G2Internet::ReplyHeaderEnd("ICY 200 OK\r\nA1A2", true), 12u);
    // Even when nothing more comes, a complete line with a colon counts as header, so the end
    // stays open until an empty line or stream bytes arrive.
    EXPECT_EQ(G2Internet::ReplyHeaderEnd("ICY 200 OK\r\nServer: C\r\n", true), more);
}

TEST_F(NtripClientTest, StreamBytesAfterTheHeaderAndLaterBlocksAreDelivered) {
    FakeCaster caster([](const std::string&, int) {
        // The s suffix keeps the zero byte, at which a plain literal would end. The closing true
        // holds the connection open after the last block, so no reconnect can add a second copy of
        // the stream.
        return FakeCaster::Answer{{"ICY 200 OK\r\n\xD3\x00\x01"s, "\x02\x03"}, true};
    });
    addCaster(caster.Port());
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    EXPECT_TRUE(eventually([&] { return driver.Got() == "\xD3\x00\x01\x02\x03"s; }));
    EXPECT_NE(caster.Requests().at(0).find("Authorization: Basic dXNlcjpwdw==\r\n"), std::string::npos);
    // Paused: received but not delivered.
    internet().SetStopFlag(1);
    EXPECT_EQ(internet().Disconnect(), 1);
    EXPECT_EQ(internet().IsConnected(), 0);
}

TEST_F(NtripClientTest, RepliesThatGrantNoStreamRecordTheirTextsAndDeliverNothing) {
    // Statuses with a text of their own come first. What has none, such as 403 or a greeting that
    // is no reply at all, falls back to 15614. So does a 200 whose header runs past 9000 bytes,
    // even though stream bytes follow it.
    const std::pair<std::string, unsigned> replies[] = {
        {"HTTP/1.0 401 Unauthorized\r\n\r\n", 15622},
        {"HTTP/1.0 404 Not Found\r\n\r\n", 15621},
        {"HTTP/1.1 409 Conflict\r\n\r\n", 15623},
        {"HTTP/1.1 500 Internal\r\n\r\n", 15624},
        {"HTTP/1.1 501 Not Implemented\r\n\r\n", 15625},
        {"HTTP/1.1 503 Unavailable\r\n\r\n", 15626},
        {"SOURCETABLE 200 OK\r\n\r\nSTR;X;\r\nENDSOURCETABLE\r\n", 15621},
        // The table as an NTRIP 2 caster sends it for a mount point it does not know.
        {"HTTP/1.1 200 OK\r\nContent-Type: gnss/sourcetable\r\n\r\nSTR;X;\r\nENDSOURCETABLE\r\n", 15621},
        {"Hello, this is no caster\r\n\r\n", 15614},
        {"HTTP/1.0 403 Forbidden\r\n\r\n", 15614},
        {"HTTP/1.1 200 OK\r\nX-Padding: " + std::string(9000, 'p') + "\r\n\r\n\xD3\x00\x01"s, 15614}};
    for (const auto& [reply, id] : replies) {
        // The texts pile up across connections, and the check below reads the first one, so the
        // list must be empty before each reply is tried.
        services.failTexts.clear();
        // The capture makes a copy under the same name, because a lambda cannot portably capture a
        // structured binding directly before C++20.
        FakeCaster caster([reply = reply](const std::string&, int) { return FakeCaster::Answer{{reply}}; });
        internet().RemoveAllCasters();
        addCaster(caster.Port());
        internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
        EXPECT_EQ(internet().Connect(G2Internet::kNTRIPClient), 0) << reply.substr(0, 40);
        const auto texts = services.Texts(services.failTexts);
        ASSERT_FALSE(texts.empty()) << reply.substr(0, 40);
        EXPECT_EQ(texts.front(), text(id)) << reply.substr(0, 40);
        EXPECT_EQ(driver.Got(), "") << reply.substr(0, 40);
    }
}

TEST_F(NtripClientTest, OnlyWhatFollowsTheReplyHeaderReachesTheReceiver) {
    // Each case gives the blocks as the caster sends them and the bytes that may reach the driver.
    // The cases vary where the header ends: in the same block as the stream, spread over blocks of
    // its own, or with no empty line at all.
    struct Case {
        std::vector<std::string> blocks;
        std::string stream;
    } cases[] = {
        {{"ICY 200 OK\r\nServer: Caster/2.0\r\nContent-Type: gnss/data\r\n\r\n\xD3\x00\x01"s},
         "\xD3\x00\x01"s},
        {{"ICY 200 OK\r\n", "Server: Caster/2.0\r\n\r\n", "\xD3\x00\x01"s}, "\xD3\x00\x01"s},
        {{"ICY 200 OK\r\n\r\n\xD3\x00\x01"s}, "\xD3\x00\x01"s},
        // RTCM 2 bytes are printable: letters after the status line are stream unless a colon
        // makes them a header line.
        {{"ICY 200 OK\r\nfY@Kz~"}, "fY@Kz~"},
        {{"HTTP/1.1 200 OK\r\nContent-Type: gnss/data\r\n\r\n\xD3\x00\x01"s, "\x02"}, "\xD3\x00\x01\x02"s}};
    // "fY@Kz~" has neither a colon nor a line end, so it can be taken for stream only once the
    // reply has stopped. The fast clock keeps such waits short.
    runFast();
    for (const Case& c : cases) {
        driver.got.clear();
        FakeCaster caster([&c](const std::string&, int) { return FakeCaster::Answer{c.blocks, true}; });
        internet().RemoveAllCasters();
        addCaster(caster.Port());
        internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
        ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1) << c.blocks[0];
        // The comparison is for the whole text, so a header byte that slipped through in front of
        // the stream would make it fail.
        EXPECT_TRUE(eventually([&] { return driver.Got() == c.stream; })) << c.blocks[0] << driver.Got();
        internet().Disconnect();
    }
}

// Reads from fd until the text holds marker, the peer closes or 5 s pass.
std::string readUntil(int fd, const std::string& marker) {
    std::string text;
    char buffer[1024];
    // Each round adds 20 even when data was ready at once, so the limit is 250 rounds, and 5 s is
    // the longest wait, not a fixed one. The text may run on past the marker, as a read takes
    // whatever has arrived.
    for (int waited = 0; text.find(marker) == std::string::npos && waited < 5000; waited += 20) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
    }
    return text;
}

TEST_F(NtripClientTest, ACasterThatStreamsOnlyAfterTheGgaGetsItSoon) {
    G2DataPosition& p = driver.WorkingData().position;
    p.geodetic.latitude = 48.5;
    p.geodetic.longitude = 11.25;
    p.solutionType = G2Solution::kFloat;
    // The fields have to be filled in before this call, since publishing is what makes the
    // position available for the GGA.
    driver.PublishPosition(1, 0);
    LoopbackServer server;
    std::atomic<bool> done{false};
    std::thread peer([&] {
        // Connect's own socket comes first and asks nothing.
        int fd = -1;
        // A socket that closes without a request makes readUntil return an empty text, and the
        // loop accepts the next one. The descriptor of the connection that sent the request stays
        // in fd for the GGA below.
        for (int tries = 0; tries < 3; ++tries) {
            fd = server.Accept();
            if (readUntil(fd, "\r\n\r\n").find("GET /MNT") == 0) break;
        }
        server.Send("ICY 200 OK\r\n");
        // The stream depends on the GGA: if the client waited for data before sending its
        // position, neither side would ever speak and Connect would fail.
        if (readUntil(fd, "\r\n").find("$GPGGA,") != std::string::npos) server.Send("\xD3\x00\x01"s);
        // The peer stays until the test has seen the bytes. done must therefore be set before the
        // join, or the join would wait forever.
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    ASSERT_EQ(internet().AddCaster("127.0.0.1", server.Port(), "MNT", "u", "p", 1, 1.0, 1, 1, 1), 1);
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    // Measured in real time, without the fast clock. The limit lies well below the 16 s silence
    // time-out, so a GGA sent only after that time-out would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(eventually([&] { return driver.Got() == "\xD3\x00\x01"s; }));
    done = true;
    peer.join();
    internet().Disconnect();
}

TEST_F(NtripClientTest, AReconnectDeliversTheStreamBytesThatCameWithTheHeader) {
    // Counted by requests: Connect's own socket reaches the caster first and asks nothing.
    int requests = 0;
    FakeCaster caster([&requests](const std::string&, int) {
        // Without the closing true the connection ends after "A2", which is what forces the
        // reconnect. In the second answer "B1" shares a block with the header, so it is lost if
        // the reconnect throws away what it read beyond the header.
        if (requests++ == 0) return FakeCaster::Answer{{"ICY 200 OK\r\nA1", "A2"}};
        return FakeCaster::Answer{{"HTTP/1.1 200 OK\r\n\r\nB1", "B2"}, true};
    });
    runFast();
    addCaster(caster.Port());
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    EXPECT_TRUE(eventually([&] { return driver.Got() == "A1A2B1B2"; })) << driver.Got();
    internet().Disconnect();
}

TEST_F(NtripClientTest, ACasterSilentAfterAReconnectIsReportedDownAndTheStreamResumes) {
    std::atomic<bool> speaks{false};
    int requests = 0;
    FakeCaster caster([&speaks, &requests](const std::string&, int) {
        if (requests++ == 0) return FakeCaster::Answer{{"ICY 200 OK\r\n\xD3\x01"s, "\xD3\x02"s}};
        // The login is granted and the connection held open, but no stream byte follows. An answer
        // is chosen when its request comes in, so setting speaks later does not wake this
        // connection: the client has to give it up and log in again to get the last frame.
        if (!speaks) return FakeCaster::Answer{{"ICY 200 OK\r\n"}, true};
        return FakeCaster::Answer{{"ICY 200 OK\r\n", "\xD3\x03"s}, true};
    });
    runFast();
    addCaster(caster.Port());
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    ASSERT_TRUE(eventually([&] { return noticed(15609); }, 5000));
    // Two requests show that the first stream had ended and the client had logged in again before
    // the notice came.
    EXPECT_GE(caster.Requests().size(), 2u); // silent after the reconnect, not before
    EXPECT_EQ(internet().IsConnected(), 0);
    speaks = true;
    EXPECT_TRUE(eventually([&] { return driver.Got() == "\xD3\x01\xD3\x02\xD3\x03"s; }, 5000))
        << driver.Got();
    EXPECT_EQ(internet().IsConnected(), 1);
    internet().Disconnect();
}

TEST_F(NtripClientTest, BrokenChunkSizesReconnectAtMostOnePauseApart) {
    FakeCaster caster([](const std::string&, int) {
        return FakeCaster::Answer{
            {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", "zz\r\n"}};
    });
    // Ten times faster only: the pause must stay long beside the caster's own answering time.
    FastClock& clock = tenfold;
    services.otherClock = &clock;
    addCaster(caster.Port());
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    const std::uint64_t start = clock.Now();
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // Counted before the clock is read: the n-th request comes n - 1 pauses after the start.
    const std::size_t requests = caster.Requests().size();
    const std::uint64_t spent = clock.Now() - start;
    internet().Disconnect();
    EXPECT_GE(requests, 2u);
    // The division rounds down. With a pause of 3000 ms, for example, 8000 ms on the fast clock
    // allow 1 + 2 = 3 requests. A client that reconnected at once after a broken size would go far
    // beyond that.
    EXPECT_LE(requests, 1 + spent / G2Internet::kAttemptPauseMs) << spent;
    // The chunk before each broken size is delivered.
    EXPECT_EQ(driver.Got().substr(0, 4), "abab");
}

TEST_F(NtripClientTest, DigestProbeThenAuthorizedChunkedStream) {
    // The first request carries no Digest header and gets the challenge, the second one gets the
    // stream. Its last chunk size arrives as "1" and then "0", which is 10 hexadecimal or 16
    // bytes. Read as two sizes it would give a chunk of one byte and then a wrong end.
    FakeCaster caster([](const std::string& request, int) {
        if (request.find("Authorization: Digest") == std::string::npos)
            return FakeCaster::Answer{
                {"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"Caster\", "
                 "qop=\"auth\", nonce=\"AbCd9\", opaque=\"Op\"\r\n\r\n"}};
        // Several chunks in one block, a size split over two blocks.
        return FakeCaster::Answer{
            {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n1",
             "0\r\n0123456789abcdef\r\n"},
            true};
    });
    addCaster(caster.Port(), 2);
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    EXPECT_TRUE(eventually([&] { return driver.Got() == "abcde0123456789abcdef"; })) << driver.Got();
    const auto requests = caster.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string& second = requests[1];
    // The challenge's case is kept; the response checks out with the client's own nonce.
    EXPECT_NE(second.find("realm=\"Caster\", nonce=\"AbCd9\", uri=\"/MNT\", qop=auth, nc=00000001"),
              std::string::npos);
    EXPECT_NE(second.find(", opaque=\"Op\"\r\n"), std::string::npos);
    // The client picks its own nonce, so the test cannot know it beforehand and reads it from the
    // request: the 8 characters after cnonce=" are fed back into the same calculation. The entity
    // hash may stay empty, as it does not enter the result with qop auth.
    const std::size_t at = second.find("cnonce=\"") + 8;
    const std::string cnonce = second.substr(at, 8);
    const std::string ha1 = G2Internet::DigestHA1("MD5", "user", "Caster", "pw", "AbCd9", cnonce.c_str());
    const std::string response =
        G2Internet::DigestResponse(ha1, "AbCd9", "00000001", cnonce.c_str(), "auth", "GET", "/MNT", "");
    EXPECT_NE(second.find("response=\"" + response + "\""), std::string::npos);
    internet().Disconnect();
}

// DigestResponse can build the short form without a qop, but the client does not use it for a
// challenge that offers none. It gives up after the probe, hence the single request.
TEST_F(NtripClientTest, DigestChallengeWithoutQopFails) {
    FakeCaster caster([](const std::string&, int) {
        return FakeCaster::Answer{
            {"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"C\", nonce=\"n\"\r\n\r\n"}};
    });
    addCaster(caster.Port(), 2);
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    EXPECT_EQ(internet().Connect(G2Internet::kNTRIPClient), 0);
    EXPECT_EQ(caster.Requests().size(), 1u);
}

TEST_F(NtripClientTest, ConnectRefusesWithoutCasterDeliveryOrKind) {
    EXPECT_EQ(internet().Connect(G2Internet::kNTRIPClient), 0);
    // The one caster in the list is disabled, which must count the same as having no caster. Each
    // later step supplies what was lacking before, so that the next refusal has a different cause:
    // first the delivery kind, then the unknown connection kind 3.
    addCaster(1, 1, "user", 0);
    EXPECT_EQ(internet().Connect(G2Internet::kNTRIPClient), 0);
    internet().RemoveAllCasters();
    FakeCaster caster([](const std::string&, int) { return FakeCaster::Answer{{"ICY 200 OK\r\n"}}; });
    addCaster(caster.Port());
    internet().SetDeliveryKind(G2Internet::kDeliverNone);
    EXPECT_EQ(internet().Connect(G2Internet::kNTRIPClient), 0);
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    EXPECT_EQ(internet().Connect(3), 0);
    EXPECT_EQ(internet().IsConnected(), 0);
}

TEST_F(NtripClientTest, FailsOverToTheNextEnabledCasterAndReportsIt) {
    FakeCaster refusing(
        [](const std::string&, int) { return FakeCaster::Answer{{"HTTP/1.0 401 Unauthorized\r\n\r\n"}}; });
    FakeCaster answering([](const std::string&, int connection) {
        // Just the first connection is granted. When its stream ends, the retry gets a 503, so the
        // client cannot win this caster back and has to report the loss.
        if (connection > 0) return FakeCaster::Answer{{"HTTP/1.0 503 Unavailable\r\n\r\n"}};
        return FakeCaster::Answer{{"ICY 200 OK\r\n", "\xD3\x01", "\xD3\x02"}};
    });
    runFast();
    addCaster(refusing.Port());
    addCaster(refusing.Port(), 1, "user", 0);
    addCaster(answering.Port());
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    EXPECT_EQ(internet().GetConnectedCaster(), 2);
    // C's stream ends; C refuses again and no caster follows C before A.
    ASSERT_TRUE(eventually([&] { return notices.Notices().size() >= 2; }));
    const auto got = notices.Notices();
    // Both casters have the same mount point and host, so this text cannot tell which entry was
    // reached. The index 2 from GetConnectedCaster does that.
    CString moved;
    moved.Format(text(15607).GetString(), L"MNT", L"127.0.0.1", L"MNT", L"127.0.0.1");
    EXPECT_EQ(got[0], moved);
    EXPECT_EQ(got[1], text(15609));
    // One request in all shows two things: the disabled second entry, which has the same port, was
    // skipped, and the first caster was not tried again after the third was lost.
    EXPECT_EQ(refusing.Requests().size(), 1u);
    internet().Disconnect();
}

TEST_F(NtripClientTest, SourceTableCases) {
    // Three STR records give two mount points, because the second "A" is dropped and the first
    // keeps its identifier "a". The CAS record is not counted.
    const std::string good =
        "SOURCETABLE 200 OK\r\n\r\nCAS;x\r\nSTR;A;a;RTCM 3;;2;GPS;N;DEU;1;2;0;0;g;none;B;N;1;m\r\n"
        "STR;A;dup\r\nSTR;B;b\r\nENDSOURCETABLE\r\n";
    const std::string chunkedHeader =
        "HTTP/1.1 200 OK\r\nContent-Type: gnss/sourcetable\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Only the body is chunked, so the text up to and including the first empty line is cut off
    // and the HTTP header takes its place.
    const std::string chunkedBody = chunked(good.substr(good.find("\r\n\r\n") + 4), 7);
    // A failed fetch leaves the table empty. In the case closed before the end mark the record for
    // "A" was complete, and still the count is 0.
    struct Case {
        std::vector<std::string> blocks;
        int result;
        int count;
    } cases[] = {
        {{good}, 1, 2},
        {{good.substr(0, 40), good.substr(40)}, 1, 2},     // a record split over blocks
        {{"SOURCETABLE 200 OK\r\n\r\nSTR;A;a\r\n"}, 0, 0}, // closed before the end
        {{"SOURCETABLE 200 OK\r\n\r\nSTR;;a\r\nSTR;B;b\r\nENDSOURCETABLE\r\n"}, 0, 0}, // no mount point
        // Chunks of 7 bytes split every record and the end mark; the blocks split sizes and data.
        {{chunkedHeader + chunkedBody.substr(0, 33), chunkedBody.substr(33)}, 1, 2},
        {{chunkedHeader + "zz\r\nSTR;A;a\r\nENDSOURCETABLE\r\n"}, 0, 0}, // a broken chunk size
    };
    for (const Case& c : cases) {
        FakeCaster caster([&c](const std::string&, int) { return FakeCaster::Answer{c.blocks}; });
        G2DataNTRIPSourcetable table;
        EXPECT_EQ(internet().GetSourcetable("127.0.0.1", caster.Port(), &table), c.result);
        EXPECT_EQ(table.GetCount(), c.count);
        if (c.count == 2) {
            EXPECT_EQ(table.GetMountpointAt(0)->identifier, CString(L"a"));
            // The full record for "A" has 0 in its NMEA field. The short record for "B" has no
            // such field and reads as 1.
            EXPECT_EQ(table.GetMountpointAt(0)->nmea, 0);
            EXPECT_EQ(table.GetMountpointAt(1)->nmea, 1); // fewer than 12 fields
        }
        EXPECT_EQ(caster.Requests().at(0), "GET / HTTP/1.0\r\nUser-Agent: NTRIP Pellarin\r\nAccept: */*\r\n"
                                           "Connection: close\r\n\r\n");
    }
    EXPECT_EQ(internet().GetSourcetable("127.0.0.1", 1, nullptr), 0);
}

TEST_F(NtripClientTest, GgaVrsCommandsAndTransformationMessages) {
    ASSERT_TRUE(outside::Program("gpsdecode"));
    rtcmtest::Datum datum;
    const auto frame = rtcmtest::frame(rtcmtest::datumBody(datum));
    FakeCaster caster([&frame](const std::string&, int) {
        // A frame every 20 ms: the commands go out with the loop's next pass.
        FakeCaster::Answer answer{{"ICY 200 OK\r\n"}, true};
        // The status line stays as the first block and 199 copies of the frame are added. At 20 ms
        // each they keep the client's loop turning for about 4 s.
        answer.blocks.resize(200, std::string(frame.begin(), frame.end()));
        return answer;
    });
    G2DataPosition& p = driver.WorkingData().position;
    p.geodetic.latitude = -49.5;
    p.geodetic.longitude = -123.25;
    p.geodetic.height = 12.345;
    p.solutionType = G2Solution::kFixed;
    // 12:00:30 GPS time is 12:00:12 UTC.
    p.SetDateTime(COleDateTime(2026, 12, 27, 12, 0, 30), G2DataPosition::kTimeGps);
    driver.WorkingData().satellites.satellitesUsed = 9;
    // Position, time and satellite count are all set by now; the GGA checked below is made from
    // what is published here.
    driver.PublishPosition(1, 0);
    ASSERT_EQ(internet().AddCaster("127.0.0.1", caster.Port(), "MNT", "u", "p", 1, 1.0, 1, 1, 1), 1);
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    EXPECT_TRUE(eventually([&] { return driver.RTCMMessages().Messages()->Held(CRTCMMessageSet::k1021); }));
    internet().RequestVRSMove();
    internet().SetVRSPosition(48.5, 11.25, 500.0);
    // Waiting for $GPVPT keeps Disconnect from cutting the commands off. What the caster received
    // is copied after that and no longer changes while it is searched.
    ASSERT_TRUE(eventually([&] { return caster.Received().find("$GPVPT") != std::string::npos; }, 8000));
    internet().Disconnect();
    const std::string received = caster.Received();
    // Searching backwards from position 0 tests for a beginning, so the GGA has to be the very
    // first thing sent. 49.5 degrees become 4930 (49 degrees, 30 minutes) and the sign turns into
    // S; 123.25 become 12315 and W. The 4 stands for a fixed solution and 09 is the satellite
    // count.
    EXPECT_EQ(received.rfind("$GPGGA,120012.00,4930.00000000,S,12315.00000000,W,4,09,", 0), 0u) << received;
    EXPECT_NE(received.find("$GPMOV\r\n"), std::string::npos);
    // Longitude takes three digits for the degrees, so 11.25 is written 01115, while 48.5 in
    // latitude is 4830.
    EXPECT_NE(received.find("$GPVPT,,4830.00000000,N,01115.00000000,E,,,,500.000,M,0.000,M,,\r\n"),
              std::string::npos);
    // A command sent makes a GGA go out in the same pass: two GGAs in all.
    std::size_t ggas = 0;
    for (std::size_t at = received.find("$GPGGA"); at != std::string::npos;
         at = received.find("$GPGGA", at + 1))
        ++ggas;
    EXPECT_GE(ggas, 2u);
    const std::string gga = received.substr(0, received.find("\r\n"));
    const std::string log = gpsdecode(gga);
    // This check alone would pass on an empty log. The next one requires gpsdecode to show the
    // sentence it read.
    EXPECT_EQ(log.find("bad checksum"), std::string::npos) << log;
    EXPECT_NE(log.find("<= GPS: " + gga), std::string::npos) << log;
}

TEST_F(NtripClientTest, NetworkClientLogsInTwiceAndEndsOnAnOrderlyClose) {
    LoopbackServer server;
    ASSERT_EQ(internet().SetNetworkClient("127.0.0.1", server.Port(), "Joe", "x2", 0), 1);
    internet().SetDeliveryKind(G2Internet::kDeliverCorrections);
    std::thread peer([&] {
        server.Accept();
        std::string login;
        G2Internet::BuildLoginLine("Joe", "x2", login);
        // Asks for two login lines at once and compares everything, so a sentence of another kind
        // between or before them would fail.
        EXPECT_EQ(server.Receive(2 * login.size()), login + login); // and no GGA: flag 0
        server.Send("\xD3\x05");
        // The pause lets the two bytes arrive ahead of the close, so that delivering them and
        // noticing the end are separate events for the client.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.ClosePeer();
    });
    ASSERT_EQ(internet().Connect(G2Internet::kNetworkClient), 1);
    peer.join();
    EXPECT_TRUE(eventually([&] { return driver.Got() == "\xD3\x05"; }));
    // The close ends the loop: its failure is signalled, the socket stays until Disconnect.
    EXPECT_EQ(internet().Disconnect(), 1);
}

TEST_F(NtripClientTest, ServerLoginRefusedAndAccepted) {
    // The answers are matched by case: "OK" is accepted and "ok" is not.
    const std::pair<const char*, int> replies[] = {
        {"ERROR - Bad Password\r\n", 0}, {"ok\r\n", 0}, {"ICY 200 OK\r\n", 1}, {"OK\r\n", 1}};
    PtyPair receiver;
    // Port 7 now leads to the pseudo terminal, and what the test writes to the other end arrives
    // as the receiver's output. The mapping does not belong to the fixture and would outlast this
    // test, so it is cleared at the end.
    CPortMap::SetDevicePath(7, receiver.SlavePath());
    for (const auto& [reply, accepted] : replies) {
        services.failTexts.clear();
        FakeCaster caster([reply = std::string(reply)](const std::string&, int) {
            return FakeCaster::Answer{{reply}, true};
        });
        internet().SetReceiverPort(7, 38400, 8, 1, 0);
        ASSERT_EQ(internet().SetServer("127.0.0.1", caster.Port(), "REF", "pw"), 1);
        internet().SetDeliveryKind(G2Internet::kDeliverPort);
        services.realClock = false; // the 20 s start wait of a refused login passes at once
        EXPECT_EQ(internet().Connect(G2Internet::kNTRIPServer), accepted) << reply;
        services.realClock = true;
        if (accepted == 1) {
            // Data goes the other way here: what the receiver puts out on the port has to reach
            // the caster.
            receiver.Send("\xD3\x00\x13receiver"s);
            EXPECT_TRUE(eventually([&] { return caster.Received().find("receiver") != std::string::npos; }));
        } else if (std::string(reply).find("Bad") != std::string::npos) {
            CString expected;
            // The message takes over what the caster wrote after "ERROR - ", including its line
            // end.
            expected.Format(text(15855).GetString(), L"Bad Password\r\n");
            ASSERT_FALSE(services.Texts(services.failTexts).empty());
            EXPECT_EQ(services.Texts(services.failTexts).front(), expected);
        }
        // A source logs in with password and mount point alone; there is no user name in the
        // request.
        EXPECT_EQ(caster.Requests().at(0), "SOURCE pw /REF\r\nSource-Agent: NTRIP Pellarin\r\n\r\n");
        internet().Disconnect();
    }
    CPortMap::ClearDevicePath(7);
}

TEST_F(NtripClientTest, SilentReceiverWarnsEveryTwentySeconds) {
    PtyPair receiver;
    CPortMap::SetDevicePath(7, receiver.SlavePath());
    FakeCaster caster([](const std::string&, int) { return FakeCaster::Answer{{"OK\r\n"}, true}; });
    internet().SetReceiverPort(7, 38400, 8, 1, 0);
    internet().SetServer("127.0.0.1", caster.Port(), "REF", "pw");
    internet().SetDeliveryKind(G2Internet::kDeliverPort);
    services.realClock = false;
    // Read before Connect, so the time up to the first warning is counted too. Three warnings 20 s
    // apart need at least 60000 ms on this clock, which pass without a real minute going by.
    const std::uint64_t start = services.clock.Now();
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPServer), 1);
    ASSERT_TRUE(eventually([&] { return notices.Notices().size() >= 3; }));
    EXPECT_EQ(notices.Notices().front(), CString(L"The instrument has stopped producing corrections."));
    EXPECT_GE(services.clock.Now() - start, 3u * 20000u);
    // The warnings are notices only: the link to the caster stays up while the receiver is silent.
    EXPECT_EQ(internet().IsConnected(), 1);
    internet().Disconnect();
    services.realClock = true;
    CPortMap::ClearDevicePath(7);
}

TEST_F(NtripClientTest, SerialSourceWritesEachBlockOnceAndFailsOnBluetooth) {
    PtyPair second;
    CPortMap::SetDevicePath(6, second.SlavePath());
    ASSERT_EQ(driver.SerialSource().Connect(6, 38400, 8, 1, 0, CString(), CString(), CString(), 4), 1);
    second.Send("\xD3\x00\x02RT"s);
    EXPECT_TRUE(eventually([&] { return driver.Got() == "\xD3\x00\x02RT"s; }));
    // A second write of the same block would come after the first match, so the test waits a
    // little and compares again.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(driver.Got(), "\xD3\x00\x02RT"s);
    driver.SerialSource().Disconnect();
    EXPECT_EQ(driver.SerialSource().IsRunning(), 0);
    // A Bluetooth port is refused by this source even with an address and a PIN given, and the
    // refusal must not leave it running.
    EXPECT_EQ(driver.SerialSource().Connect(G2Serial::kBluetoothPort, 0, 8, 1, 0,
                                            CString(L"00:11:22:33:44:55"), CString(L"0000"), CString(), 2),
              0);
    EXPECT_EQ(driver.SerialSource().IsRunning(), 0);
    CPortMap::ClearDevicePath(6);
}

} // namespace
