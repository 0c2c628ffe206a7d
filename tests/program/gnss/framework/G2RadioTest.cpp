// External radios through the receiver port: the reply parser by radio type as one table, the
// query and configure sequences against one stand-in per command family, the power probes that
// must leave a radio at its own power, and a cancelled channel scan.
#include "G2BaseTestSupport.h"
#include "tests/support/BoardStandIn.h"
#include "tests/support/RadioStandIns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace std::string_literals;

// Gives the tests a concrete driver, built with the model code of the profile it is handed. In
// this code a profile is declared before its driver, so it is destroyed after it.
class RadioDriver : public G2Base {
public:
    explicit RadioDriver(structProfileG2& profile) : G2Base(profile, profile.modelCode) {}
    // Shutdown runs in the derived destructor, before any part of G2Base is torn down.
    ~RadioDriver() override { Shutdown(); }
};

// Keeps the stored order and any duplicates, so a comparison with a literal list checks order and
// count as well as the values.
std::vector<int> ids(const std::vector<G2DataRadioChoiceConfig>& entries) {
    std::vector<int> out;
    for (const auto& e : entries)
        out.push_back(e.id);
    return out;
}

// One row of the reply table. The type and the command are installed in a new driver, the replies
// are parsed in order, and then the return value, the verdict and optionally the stored
// configuration are compared.
struct ReplyCase {
    const char* name;
    int type;
    // Kept as a std::string because frames can hold zero bytes; literals containing one need the s
    // suffix or they would end there. Binary commands end in a check byte: after the leading 01
    // the bytes sum to 0xFF (0C + F3), and after 55 AA the last byte is the sum of those before it
    // (03 + 24 = 27).
    std::string command;
    std::vector<std::string> replies; // the last one's result is checked
    // Return value of the parser. In this table 0 goes with kNoAnswer, and 1 with either kPass or
    // kFail: a refusal is still an answer, so result alone doesn't tell success.
    int result;
    int verdict;
    // May be null where the return value and the verdict are all there is to check.
    std::function<void(G2Base&)> check;
};

TEST(RadioReplyTest, RepliesByRadioType) {
    // Header of a line relayed from the radio. What follows the semicolon is a length, a comma and
    // the radio's own text, as in "5,450.1".
    const std::string pass32 = "#PASSCOM2A,COM2,0,72.5,FINESTEERING;";
    const ReplyCase cases[] = {
        {"scrambling above 1 is 1",
         2,
         "\x01\x0C\xF3",
         {"\x01\x8C\x05"},
         1,
         G2Base::kPass,
         [](G2Base& d) {
             // The data byte is 5, but any scrambling above 1 is stored as 1. The valid flag is
             // checked apart, since it tells a value that was read from a default.
             EXPECT_EQ(d.radioConfig.scrambling, 1);
             EXPECT_EQ(d.radioConfig.scramblingValid, 1);
         }},
        {"refused setting", 2, "\x01\x03\x07\xF5", {"\x01\x83\x01"}, 1, G2Base::kFail, nullptr},
        {"short binary reply", 2, "\x01\x0C\xF3", {"\x01\x8C"}, 0, G2Base::kNoAnswer, nullptr},
        {"version",
         0x2000000,
         "\x01\x33\xCC",
         {"\x01\xB3\x00\x02\x00\x07\x00\x0B"s},
         1,
         G2Base::kPass,
         [](G2Base& d) {
             EXPECT_EQ(d.radioConfig.firmwareLabel, CString(L"Version"));
             // The data bytes 00 02 00 07 00 0B give 2, 7 and 11; the middle number is padded to
             // two digits, hence "2.07.11".
             EXPECT_EQ(d.radioConfig.firmwareValue, CString(L"2.07.11"));
         }},
        {"channel frequency",
         0x2000000,
         "\x01\x38\x05\xC2",
         {"\x01\xB8\x00\x1A\xD2\xFD\x48"s},
         1,
         G2Base::kPass,
         [](G2Base& d) {
             ASSERT_EQ(d.radioConfig.GetChannelCount(), 1);
             // The reply holds no channel number. The 5 comes from the pending command 01 38 05
             // C2, so a reply parsed against the wrong command would be filed under the wrong
             // channel.
             EXPECT_EQ(d.radioConfig.GetChannel(0)->id, 5);
             // The last four data bytes are big-endian hertz: 1A D2 FD 48 is 450035016.
             EXPECT_DOUBLE_EQ(d.radioConfig.GetChannel(0)->frequency, 450035016.0);
             // The label is in MHz with four decimals, so the final 16 Hz show only in the
             // frequency field.
             EXPECT_EQ(d.radioConfig.GetChannel(0)->text, CString(L"5 - 450.0350 MHz"));
         }},
        {"SL OK stores nothing",
         8,
         "SL@S?\r\n",
         {"OK"},
         1,
         G2Base::kPass,
         [](G2Base& d) { EXPECT_EQ(d.radioConfig.GetProtocolCount(), 0); }},
        {"SL frequency without MHz",
         8,
         "SL&F?\r\n",
         {"438.12500"},
         0,
         G2Base::kNoAnswer,
         [](G2Base& d) { EXPECT_EQ(d.radioConfig.frequencyValid, 0); }},
        {"SL frequency",
         0x4000000,
         "SL&F?\r\n",
         {"438.12500 MHz"},
         1,
         G2Base::kPass,
         [](G2Base& d) { EXPECT_DOUBLE_EQ(d.radioConfig.frequency, 438125000.0); }},
        {"SL protocols split into fields",
         8,
         "SL@E?\r\n",
         {"20,21,22"},
         1,
         G2Base::kPass,
         [](G2Base& d) {
             // One reply line yields three entries, in the order the radio listed them.
             EXPECT_EQ(ids(d.radioConfig.protocols.entries()), (std::vector<int>{20, 21, 22}));
         }},
        {"SL power",
         8,
         "SL@P?\r\n",
         {"  500 mW"},
         1,
         G2Base::kPass,
         [](G2Base& d) { EXPECT_EQ(d.radioConfig.GetSelectedPower(), 500); }},
        {"link space code",
         2048,
         "link space\r\n",
         {"2"},
         1,
         G2Base::kPass,
         [](G2Base& d) { EXPECT_EQ(d.radioConfig.GetSelectedChannelSpacing(), 6250); }},
        {"link refused", 2048, "link chan 9\r\n", {"@02"}, 1, G2Base::kFail, nullptr},
        {"map lines, then done",
         2048,
         "map\r\n",
         {"C1 F450000000 0 0", "C2 F450012500 0 0", "@00"},
         1,
         G2Base::kPass,
         [](G2Base& d) {
             // Each map line adds its channel as it arrives; the closing "@00" adds none and is
             // what turns the result into 1 with kPass.
             ASSERT_EQ(d.radioConfig.GetChannelCount(), 2);
             EXPECT_DOUBLE_EQ(d.radioConfig.GetChannel(1)->frequency, 450012500.0);
         }},
        {"link map lines",
         4096,
         "link map\r\n",
         {"1,x,y", "3,x,y"},
         0,
         G2Base::kNoAnswer,
         [](G2Base& d) {
             ASSERT_EQ(d.radioConfig.GetChannelCount(), 2);
             // The label is the line's position counted from 0, not the channel number in the
             // first field.
             EXPECT_EQ(d.radioConfig.GetChannel(0)->text, CString(L"0"));
             EXPECT_DOUBLE_EQ(d.radioConfig.GetChannel(0)->frequency, 410000000.0);
             EXPECT_EQ(d.radioConfig.GetChannel(1)->id, 3);
             EXPECT_EQ(d.radioConfig.GetChannel(1)->text, CString(L"1"));
             // The frequency follows the position too: the second line is 410000000 + 1 * 12500 =
             // 410012500, although its channel number is 3. No line here marks the end of the
             // list, so the result stays 0.
             EXPECT_DOUBLE_EQ(d.radioConfig.GetChannel(1)->frequency, 410012500.0);
         }},
        {"power 450 is the 500 mW entry",
         0x40000,
         "link pwrw\r\n",
         {"450"},
         1,
         G2Base::kPass,
         [](G2Base& d) { EXPECT_EQ(d.radioConfig.GetSelectedPower(), 500); }},
        {"relayed frequency in two lines",
         32,
         "send com2 \"SL&F?\"\r\n",
         {pass32 + "5,450.1*1a2b", pass32 + "8,2500 MHz\\x0d*1a2b"},
         1,
         G2Base::kPass,
         [](G2Base& d) {
             // Neither relayed line holds the whole value: "450.1" and "2500 MHz" have to be
             // joined to "450.12500 MHz" before it can be read. The trailing \\x0d is four plain
             // characters in the relayed text, not a carriage return. The value is checked in
             // radioSettings here, where the directly connected types use radioConfig.
             EXPECT_DOUBLE_EQ(d.radioSettings.frequency, 450125000.0);
             EXPECT_EQ(d.radioConfig.caption, CString(L"SATEL"));
         }},
        {"relayed line without data",
         32,
         "send com2 \"SL@P?\"\r\n",
         {"#PASSCOM2A;nothing"},
         0,
         G2Base::kNoAnswer,
         nullptr},
        {"hopping modem OK", 256, "%%set,modem/fh/base,3\r\n", {"OK"}, 1, G2Base::kPass, nullptr},
        {"hopping modem OK not first",
         256,
         "%%set,modem/fh/base,3\r\n",
         {" OK"},
         0,
         G2Base::kNoAnswer,
         nullptr},
        {"channel frame query",
         0x80000,
         "\x55\xAA\x03\x24\x00\x00\x27"s,
         {"\x55\xAB\x03\x24\x06\x00"s},
         1,
         G2Base::kPass,
         [](G2Base& d) {
             // The reply names only the current channel, 6; the eight entries are filled in by the
             // driver.
             EXPECT_EQ(d.radioConfig.GetChannelCount(), 8);
             EXPECT_EQ(d.radioConfig.GetSelectedChannel(), 6);
         }},
        {"channel frame set acknowledged as framed",
         0x80000,
         "\x55\xAA\x06\x07\x03\x00\x00\x00\x00\x10"s,
         {"\x55\xAB\x02\x20\x00"s},
         1,
         G2Base::kPass,
         nullptr},
        {"unknown type", 64, "x", {"OK"}, 0, G2Base::kNoAnswer, nullptr},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile and driver for each row, so that checks for an empty list or a cleared
        // valid flag can't be upset by an earlier row.
        structProfileG2 profile;
        RadioDriver driver(profile);
        G2BaseTestAccess::SetRadioType(driver, c.type);
        // Type and pending command must both be in place before parsing, because the same bytes
        // mean different things under another type or command. The length is passed explicitly for
        // the sake of zero bytes.
        G2BaseTestAccess::SetPending(driver, c.command.data(), int(c.command.size()));
        int result = 0, verdict = G2Base::kNoAnswer;
        for (const std::string& reply : c.replies) {
            // Reset before each reply, so a verdict left by an earlier line can't pass for that of
            // the last one. The driver itself is kept, which lets multi-line answers build up.
            verdict = G2Base::kNoAnswer;
            result = driver.ParseRadioReply(reply.data(), int(reply.size()), verdict);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(verdict, c.verdict);
        // Calling an empty std::function would throw, so rows without a check are skipped.
        if (c.check) c.check(driver);
    }
}

// The three calls use one driver, so they also show that a rebuild replaces the earlier list
// instead of adding to it.
TEST(RadioReplyTest, PowerListsFromARange) {
    structProfileG2 profile;
    RadioDriver driver(profile);
    driver.RebuildRadioPowers(30, 2000);
    ASSERT_EQ(driver.radioConfig.GetPowerCount(), 5);
    EXPECT_EQ(driver.radioConfig.powers.GetAt(4)->name, CString(L"2000 mW"));
    driver.RebuildRadioPowers(100, 15000);
    // This range is divided evenly: (15000 - 100) / 5 = 2980, giving 100, 3080, 6060 and 9040. The
    // fifth entry is the maximum itself, not the next step, 12020.
    EXPECT_EQ(ids(driver.radioConfig.powers.entries()), (std::vector<int>{100, 3080, 6060, 9040, 15000}));
    EXPECT_EQ(driver.radioConfig.powers.GetAt(1)->name, CString(L"3080 mW"));
    driver.RebuildRadioPowers(320, 35000);
    // This range isn't divided evenly: a fifth of it would put the second entry at 320 + 6936 =
    // 7256 mW, while the expected one is 1 W.
    EXPECT_EQ(driver.radioConfig.powers.GetAt(1)->name, CString(L"1 W"));
}

// The sequences against the stand-ins, on port 7.
class RadioCommandTest : public ::testing::Test {
protected:
    void TearDown() override { CPortMap::ClearDevicePath(kPort); }
    void Connect(PtyPeer& peer) {
        CPortMap::SetDevicePath(kPort, peer.SlavePath());
        ASSERT_EQ(driver.Link().Open(kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
        // Mode 2, the "\n" terminator and notices on are the state ExpectLinkPutBack looks for
        // later. Change them in both places together.
        driver.Link().SetMode(2, 0);
        driver.Link().SetTerminator("\n");
        driver.Link().SetInactivityNotices(1);
    }
    // Radio exchanges may change the link's mode, terminator and notices while they run. This
    // checks that the values set by Connect are back and that the parser is in mode 0, whether the
    // exchange succeeded, failed or was cancelled.
    void ExpectLinkPutBack() {
        char terminator[8] = {};
        driver.Link().GetTerminator(terminator);
        EXPECT_STREQ(terminator, "\n");
        EXPECT_EQ(driver.Link().GetMode(), 2);
        EXPECT_EQ(driver.Link().GetInactivityNotices(), 1);
        EXPECT_EQ(driver.GetParserMode(), 0);
    }
    // Until the peer has read what the driver wrote last without awaiting a reply.
    static void Settle(PtyPeer& peer) {
        size_t count = peer.RequestCount();
        // Returns after 60 ms without a new request. Each new request starts another wait, and
        // there is no upper limit, so the peer must fall quiet at some point.
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            if (peer.RequestCount() == count) return;
            count = peer.RequestCount();
        }
    }
    // Compares whole requests, without line ends: "SL@P=5" would not match "SL@P=500". Neither the
    // order nor the number of occurrences is looked at.
    static bool Has(const std::vector<std::string>& requests, const std::string& request) {
        return std::find(requests.begin(), requests.end(), request) != requests.end();
    }

    static constexpr int kPort = 7;
    // Declaration order matters: members are built from the top and destroyed from the bottom, so
    // the driver exists only while the services and the profile do.
    RecordingDriverServices services;
    structProfileG2 profile;
    RadioDriver driver{profile};
};

struct CommandCase {
    const char* name;
    std::function<std::unique_ptr<PtyPeer>()> peer;
    std::function<void(G2Base&)> prepare;
    std::function<bool(G2Base&)> run;
    bool result;
    // Requests are looked up by exact text. An entry in notSent proves a step was skipped, such as
    // a closing command after a refused setting.
    std::vector<std::string> sent, notSent;
    std::function<void(G2Base&, PtyPeer&)> check;
};

// Rows share the fixture's one driver, so the loop below has to clear its configuration between
// them.
TEST_F(RadioCommandTest, QueriesAndSettingsByFamily) {
    auto zeroSum = [](bool extended, bool silent) {
        // The inner lambda captures by value because it runs in the loop below, long after the
        // parameters of the outer one are gone.
        return [=] {
            auto radio = std::make_unique<ZeroSumRadio>(extended);
            radio->silent = silent;
            return std::unique_ptr<PtyPeer>(std::move(radio));
        };
    };
    auto link = [](int type, bool map) {
        return [=] {
            auto radio = std::make_unique<LinkRadio>(type);
            // With a map the driver can read the channel list in one go; without it, it has to try
            // the channels one by one.
            radio->hasMap = map;
            return std::unique_ptr<PtyPeer>(std::move(radio));
        };
    };
    auto sl = [] { return std::unique_ptr<PtyPeer>(std::make_unique<SlRadio>()); };
    // Prepares a selected channel and a selected spacing. The label "x" is arbitrary, since the
    // row checks the code sent: 12500 Hz goes out as "link space 1".
    auto spacing = [](int hz) {
        return [=](G2Base& d) {
            d.radioConfig.AddChannel(3, L"3", 0, 0);
            d.radioConfig.SelectChannel(3);
            d.radioConfig.AddChannelSpacing(hz, L"x");
            d.radioConfig.SelectChannelSpacing(hz);
        };
    };
    // Closing commands differ by outcome. An unanswered zero-sum radio must still get 01 1D 00 E2,
    // while an SL radio that refuses 900.00000 must not get "SL**>". Hopping modem bases 0 and 6
    // are turned down before anything reaches the port, so those rows expect a request count of 0.
    const CommandCase cases[] = {
        {"unanswered zero-sum radio still closes",
         zeroSum(false, true),
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(2); },
         false,
         {"\x01\x08\xF7", "\x01\x1D\x00\xE2"s},
         {"\x01\x04\xFB"},
         [](G2Base& d, PtyPeer&) { EXPECT_EQ(d.radioConfig.GetChannelCount(), 0); }},
        {"zero-sum query",
         zeroSum(false, false),
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(2); },
         true,
         {"\x01\x59\xA6"},
         {},
         [](G2Base& d, PtyPeer&) {
             EXPECT_EQ(d.radioConfig.GetSelectedChannel(), 3);
             EXPECT_EQ(d.radioConfig.GetSelectedProtocol(), 2);
             EXPECT_EQ(d.radioConfig.caption, CString(L"Pacific Crest"));
         }},
        {"extended zero-sum query",
         zeroSum(true, false),
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(0x2000000); },
         true,
         {"\x01\x38\x20\xA7", "\x01\x06\xF9"},
         {},
         [](G2Base& d, PtyPeer&) {
             // Channels are asked for by number up to 32, which is the 0x20 in the frame 01 38 20
             // A7.
             EXPECT_EQ(d.radioConfig.GetChannelCount(), 32);
             EXPECT_EQ(d.radioConfig.modelValue, CString(L"ADL Vantage"));
             EXPECT_EQ(d.radioConfig.GetSelectedLinkRate(), 3);
         }},
        {"extended zero-sum settings",
         zeroSum(true, false),
         [](G2Base& d) {
             // The selected entry supplies the number in the setting frame: channel 9 gives 01 03
             // 09 F3, where 03 + 09 + F3 = FF.
             d.radioConfig.AddChannel(9, L"9", 0, 0);
             d.radioConfig.SelectChannel(9);
         },
         [](G2Base& d) { return d.ConfigureExternalRadio(0x2000000); },
         true,
         {"\x01\x03\x09\xF3", "\x01\x1E\xE1"},
         {},
         [](G2Base&, PtyPeer& p) { EXPECT_EQ(static_cast<ZeroSumRadio&>(p).channel, 9); }},
        {"SL query",
         sl,
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(8); },
         true,
         {"SL&W?"},
         {},
         [](G2Base& d, PtyPeer&) {
             EXPECT_DOUBLE_EQ(d.radioConfig.frequency, 438125000.0);
             EXPECT_EQ(d.radioConfig.GetSelectedPower(), 500);
             EXPECT_EQ(d.radioConfig.GetSelectedChannelSpacing(), 12500);
         }},
        {"SL settings without powers",
         sl,
         [](G2Base& d) { d.radioConfig.frequency = 438.2e6; },
         [](G2Base& d) { return d.ConfigureExternalRadio(8); },
         true,
         {"SL&F=438.20000", "SL**>"},
         {"SL@P=0"},
         nullptr},
        {"SL settings at a frequency the radio refuses",
         sl,
         [](G2Base& d) { d.radioConfig.frequency = 900e6; },
         [](G2Base& d) { return d.ConfigureExternalRadio(8); },
         false,
         {"SL&F=900.00000"},
         {"SL**>"},
         nullptr},
        {"SL channel radio query",
         sl,
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(0x4000000); },
         true,
         {"SL$L?02", "-"},
         {"SL$L?03"},
         [](G2Base& d, PtyPeer&) {
             // The last entry asked for is "SL$L?02" and "SL$L?03" must not follow, which fits
             // three channels counted from 00.
             ASSERT_EQ(d.radioConfig.GetChannelCount(), 3);
             EXPECT_EQ(d.radioConfig.GetSelectedChannel(), 1);
         }},
        {"SL channel radio settings",
         sl,
         [](G2Base& d) {
             // The units change on the way out: 438.025e6 Hz becomes F438.025000 in MHz, and 12500
             // Hz becomes W12.50 in kHz inside the channel entry but 1250, in steps of 10 Hz, in
             // "SL&W=1250".
             d.radioConfig.AddChannel(2, L"02", 438.025e6, 0);
             d.radioConfig.SelectChannel(2);
             d.radioConfig.AddChannelSpacing(12500, L"12.5 kHz");
             d.radioConfig.SelectChannelSpacing(12500);
             d.radioConfig.AddPower(500, L"500 mW");
             d.radioConfig.SelectPower(500);
         },
         [](G2Base& d) { return d.ConfigureExternalRadio(0x4000000); },
         true,
         {"SL$L=I02,N2,F438.025000,W12.50,P0", "SL$D=2", "SL@P=500", "SL&W=1250", "SL**>", "-"},
         {},
         nullptr},
        {"SL channel radio refusing the power",
         sl,
         [](G2Base& d) {
             // No channel is selected, so the frequency goes out by itself as "SL&F=438.20000".
             // The refused 5000 mW then makes the call fail: "SL**>" is held back, yet "-" is
             // still sent.
             d.radioConfig.frequency = 438.2e6;
             d.radioConfig.AddPower(5000, L"5 W");
             d.radioConfig.SelectPower(5000);
         },
         [](G2Base& d) { return d.ConfigureExternalRadio(0x4000000); },
         false,
         {"SL&F=438.20000", "SL@P=5000", "-"},
         {"SL**>"},
         nullptr},
        {"link radio with a map",
         link(2048, true),
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(2048); },
         true,
         {"map", "link chan", "datamode"},
         {"link chan 1"},
         [](G2Base& d, PtyPeer&) {
             // All four channels come from the map, so the row also demands that no "link chan 1"
             // was sent: a scan would switch the radio's channel for nothing.
             EXPECT_EQ(d.radioConfig.GetChannelCount(), 4);
             EXPECT_EQ(d.radioConfig.GetSelectedChannel(), 2);
             EXPECT_EQ(d.radioConfig.GetSelectedChannelSpacing(), 6250);
         }},
        {"link radio scan",
         link(2048, false),
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(2048); },
         true,
         {"link chan 4", "link chan 5", "link chan 2"},
         {"link chan 6"},
         [](G2Base& d, PtyPeer&) {
             EXPECT_EQ(d.radioConfig.GetChannelCount(), 4);
             // The scan switches the radio from channel to channel and stops at the first refusal,
             // 5, so four channels are kept. "link chan 2" then returns the radio to the channel
             // it was on.
             EXPECT_EQ(d.radioConfig.GetSelectedChannel(), 2);
             EXPECT_EQ(ids(d.radioConfig.powers.entries()), (std::vector<int>{100, 250, 500, 1000, 2000}));
             EXPECT_EQ(d.radioConfig.GetSelectedPower(), 1000);
         }},
        {"link radio spacing 12500",
         link(2048, true),
         spacing(12500),
         [](G2Base& d) { return d.ConfigureExternalRadio(2048); },
         true,
         {"link space 1", "save"},
         {"link pwrw 0"},
         nullptr},
        {"zero-sum settings",
         zeroSum(false, false),
         [](G2Base& d) {
             // Channel 7 becomes 01 03 07 F5 and protocol 2 becomes 01 07 02 F6; each sums to FF
             // after the 01.
             d.radioConfig.AddChannel(7, L"7", 0, 0);
             d.radioConfig.SelectChannel(7);
             d.radioConfig.AddProtocol(2, L"Packet");
             d.radioConfig.SelectProtocol(2);
         },
         [](G2Base& d) { return d.ConfigureExternalRadio(2); },
         true,
         {"\x01\x07\x02\xF6", "\x01\x03\x07\xF5", "\x01\x1E\xE1", "\x01\x1D\x00\xE2"s},
         {},
         nullptr},
        {"link radio 4096 settings",
         link(4096, true),
         [](G2Base& d) {
             // The id and the label differ on purpose: the command must carry the id, "link chan
             // 3", and not the label 1.
             d.radioConfig.AddChannel(3, L"1", 0, 0);
             d.radioConfig.SelectChannel(3);
         },
         [](G2Base& d) { return d.ConfigureExternalRadio(4096); },
         true,
         {"link chan 3", "save", "datamode"},
         {"link pwrw 0"},
         nullptr},
        {"link radio 0x40000 settings",
         link(0x40000, true),
         [](G2Base& d) {
             // For this type the channel id is the frequency in hertz, so the selected id and the
             // "link freq 450000000" command carry the same number.
             d.radioConfig.AddChannel(450000000, L"01", 450e6, 0);
             d.radioConfig.SelectChannel(450000000);
             d.radioConfig.AddPower(500, L"500 mW");
             d.radioConfig.SelectPower(500);
         },
         [](G2Base& d) { return d.ConfigureExternalRadio(0x40000); },
         true,
         {"state temp", "link pwrw 500", "link freq 450000000", "link fec 0", "save"},
         {},
         nullptr},
        {"link radio 4096 query",
         link(4096, true),
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(4096); },
         true,
         {"link map", "link pwrw 30", "link pwrw 35000"},
         {},
         [](G2Base& d, PtyPeer&) { EXPECT_EQ(d.radioConfig.GetChannelCount(), 2); }},
        {"link radio 0x40000 query",
         link(0x40000, true),
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(0x40000); },
         true,
         {"ati", "link fec"},
         {},
         [](G2Base& d, PtyPeer&) {
             EXPECT_EQ(d.radioConfig.modelValue, CString(L"4.2.0"));
             EXPECT_EQ(d.radioConfig.GetChannelCount(), 2);
             EXPECT_EQ(d.radioConfig.GetSelectedChannel(), 450000000);
             // The spacing entry holds 1 for this type, which is not a width in hertz like the
             // 6250 of type 2048.
             EXPECT_EQ(d.radioConfig.GetSelectedChannelSpacing(), 1);
         }},
        {"channel frame radio set",
         [] { return std::unique_ptr<PtyPeer>(std::make_unique<ChannelFrameRadio>()); },
         [](G2Base& d) {
             // Channel 3 is the fifth byte of the frame, and the last byte is the sum 06 + 07 + 03
             // = 10 hex.
             d.radioConfig.AddChannel(3, L"3", 0, 0);
             d.radioConfig.SelectChannel(3);
         },
         [](G2Base& d) { return d.ConfigureExternalRadio(0x80000); },
         true,
         {"\x55\xAA\x06\x07\x03\x00\x00\x00\x00\x10"s},
         {},
         [](G2Base&, PtyPeer& p) { EXPECT_EQ(static_cast<ChannelFrameRadio&>(p).channel, 3); }},
        {"channel frame radio query",
         [] { return std::unique_ptr<PtyPeer>(std::make_unique<ChannelFrameRadio>()); },
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(0x80000); },
         true,
         {},
         {},
         [](G2Base& d, PtyPeer&) { EXPECT_EQ(d.radioConfig.GetSelectedChannel(), 4); }},
        {"hopping modem base 3",
         [] { return std::unique_ptr<PtyPeer>(std::make_unique<HoppingModem>()); },
         nullptr,
         [](G2Base& d) { return d.ConfigureRadioViaReceiver(256, "", 1, 3, 0, 0, nullptr); },
         true,
         {"%%set,modem/fh/type,1", "%%set,modem/fh/base,3", "ato"},
         {},
         nullptr},
        {"hopping modem base 0",
         [] { return std::unique_ptr<PtyPeer>(std::make_unique<HoppingModem>()); },
         nullptr,
         [](G2Base& d) { return d.ConfigureRadioViaReceiver(256, "", 1, 0, 0, 0, nullptr); },
         false,
         {},
         {"ato"},
         [](G2Base&, PtyPeer& p) { EXPECT_EQ(p.RequestCount(), 0u); }},
        {"hopping modem base 6",
         [] { return std::unique_ptr<PtyPeer>(std::make_unique<HoppingModem>()); },
         nullptr,
         [](G2Base& d) { return d.ConfigureRadioViaReceiver(256, "", 2, 6, 0, 0, nullptr); },
         false,
         {},
         {"ato"},
         [](G2Base&, PtyPeer& p) { EXPECT_EQ(p.RequestCount(), 0u); }},
        {"unknown type sends nothing",
         sl,
         nullptr,
         [](G2Base& d) { return d.QueryExternalRadio(64); },
         false,
         {},
         {},
         [](G2Base&, PtyPeer& p) { EXPECT_EQ(p.RequestCount(), 0u); }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        driver.Link().Close();
        auto peer = c.peer();
        Connect(*peer);
        // Must come before prepare, which adds its own entries, and drops what the previous row
        // left behind.
        driver.radioConfig.Clear();
        if (c.prepare) c.prepare(driver);
        EXPECT_EQ(c.run(driver), c.result);
        ExpectLinkPutBack();
        // Some last commands are sent without awaiting a reply. Reading the request list at once
        // could miss them, or let a notSent entry pass merely because it had not arrived yet.
        Settle(*peer);
        const auto requests = peer->Requests();
        for (const std::string& r : c.sent)
            EXPECT_TRUE(Has(requests, r)) << "not sent: " << r;
        for (const std::string& r : c.notSent)
            EXPECT_FALSE(Has(requests, r)) << "sent: " << r;
        if (c.check) c.check(driver, *peer);
    }
}

// The internal radio is reached through numbered caret frames: 66 answers queries and 68 answers
// settings. One record serves the whole test, so later steps start from what earlier ones stored.
TEST_F(RadioCommandTest, InternalRadioByCaretFrames) {
    BoardStandIn board;
    Connect(board);
    // After the kind byte 07 come the protocol, 3, and the channel, 5. The sixteen channels aren't
    // in the frame; the driver fills them in with labels from 0 to 15.
    board.SetCaretReply(66, {BoardStandIn::CaretFrame(66, "\x07\x03\x05")});
    structRadioSettings mine;
    EXPECT_TRUE(driver.QueryRadioViaReceiver(0x10000, "", &mine));
    EXPECT_EQ(mine.protocol, 3);
    EXPECT_EQ(mine.channel, 5);
    EXPECT_EQ(mine.channelCount, 16);
    EXPECT_EQ(mine.channels[15].text, CString(L"15"));

    // This answer ends before its four frequency bytes are complete, so the query must fail rather
    // than read a partial value.
    board.SetCaretReply(66, {BoardStandIn::CaretFrame(66, "\x20\x01\x43\xE1\x00")});
    EXPECT_FALSE(driver.QueryRadioViaReceiver(0x10000, "", &mine)) << "a kind-32 answer of 8 bytes";
    // 43 E1 10 00 is a big-endian single-precision float: 256 + 194.125 = 450.125, in MHz, which
    // the record holds as 450.125e6 Hz.
    board.SetCaretReply(66, {BoardStandIn::CaretFrame(66, "\x20\x01\x43\xE1\x10\x00"s)});
    EXPECT_TRUE(driver.QueryRadioViaReceiver(0x20000, "", &mine));
    EXPECT_DOUBLE_EQ(mine.frequency, 450.125e6);

    // Counting requests on both sides of the call shows that frequency 0 is rejected before
    // anything is sent, not after a refusal by the board.
    const size_t before = board.RequestCount();
    mine.frequency = 0;
    EXPECT_FALSE(driver.ConfigureRadioViaReceiver(0x20000, "", 0, 0, 0, 0, &mine));
    EXPECT_EQ(board.RequestCount(), before) << "nothing sent at frequency 0";
    mine.frequency = 450.125e6;
    mine.protocol = 1;
    board.SetCaretReply(68, {BoardStandIn::CaretFrame(68, "\x01\x01")});
    EXPECT_TRUE(driver.ConfigureRadioViaReceiver(0x20000, "", 0, 0, 0, 0, &mine));
    // The setting ends in the same four float bytes the query delivered, so 450.125 MHz survives
    // the way in and out unchanged.
    EXPECT_EQ(board.Requests().back(), BoardStandIn::CaretFrame(68, "\xD1\x43\xE1\x10\x00"s));
    ExpectLinkPutBack();
}

TEST_F(RadioCommandTest, PowerProbesLeaveEachRadioAtItsOwnPower) {
    {
        SlRadio radio(true);
        radio.lowestPower = 500; // refuses 10 mW, takes 10 W
        radio.highestPower = 10000;
        Connect(radio);
        structRadioSettings mine;
        EXPECT_TRUE(driver.QueryRadioViaReceiver(32, "send com2 ", &mine));
        EXPECT_EQ(mine.powerMin, 1000);
        EXPECT_EQ(mine.powerMax, 10000);
        EXPECT_EQ(mine.power, 500);
        EXPECT_DOUBLE_EQ(mine.frequency, 438125000.0);
        // The accepted 10 W probe moved the radio to 10000, so 500 here means the driver set it
        // back.
        EXPECT_EQ(radio.power, 500);
        EXPECT_EQ(driver.radioConfig.caption, CString(L"SATEL"));
        driver.Link().Close();
    }
    {
        SlRadio radio(true);
        radio.silentPower = true;
        Connect(radio);
        structRadioSettings mine;
        // A marker value: if the failed query left the caller's record alone, 77 would still be
        // there.
        mine.powerMin = 77;
        EXPECT_FALSE(driver.QueryRadioViaReceiver(32, "send com2 ", &mine));
        EXPECT_EQ(mine.powerMin, 0) << "the caller still gets the driver's record";
        EXPECT_EQ(radio.RequestCount(), 2u) << "no probe without a reported power";
        driver.Link().Close();
    }
    for (int type : {2048, 4096}) {
        SCOPED_TRACE(type);
        LinkRadio radio(type);
        radio.power = 500;
        // Both limits are values the driver probes, 30 and 35000, so both probes are accepted and
        // the radio would stay at a foreign power if nothing restored it.
        radio.lowestPower = 30;
        radio.highestPower = 35000;
        Connect(radio);
        driver.radioConfig.Clear();
        EXPECT_TRUE(driver.QueryExternalRadio(type));
        EXPECT_EQ(radio.power, 500);
        Settle(radio);
        // "datamode" has to come last: the power must be restored before the radio leaves command
        // mode.
        EXPECT_EQ(radio.Requests().back(), "datamode");
        driver.Link().Close();
    }
}

// Polls every 2 ms in the calling thread. The condition is evaluated once more at the end, so one
// that comes true right at the deadline still counts; it must therefore bear being called again
// after it was true.
bool waitFor(const std::function<bool()>& what, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!what() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return what();
}

// Cancels at the worst moment: the minimum probe has already changed the radio's power and the
// maximum probe is waiting for its answer.
TEST_F(RadioCommandTest, ACancelDuringAPowerProbePutsThePowerBack) {
    // Both tests that cancel from a second thread use the real clock, so that the driver's waits
    // take real time. It has to be set before the query thread starts.
    services.realClock = true;
    LinkRadio radio(2048);
    radio.power = 500;
    radio.lowestPower = 30;
    radio.highestPower = 2000;
    radio.HoldOn("link pwrw 35000");
    Connect(radio);
    std::thread query([&] { driver.QueryExternalRadio(2048); });
    ASSERT_TRUE(waitFor(
        [&] { return !radio.Requests().empty() && radio.Requests().back() == "link pwrw 35000"; }, 20000));
    // Shows that there is something to undo; without it the final check for 500 could pass on a
    // radio that was never changed.
    EXPECT_EQ(radio.power, 30) << "the minimum probe set it";
    driver.SetCancel(1);
    // The query must have returned before the power and the link settings are judged, because
    // restoring them is part of the same call.
    query.join();
    EXPECT_EQ(radio.power, 500);
    driver.SetCancel(0);
    ExpectLinkPutBack();
}

TEST_F(RadioCommandTest, ACancelledScanOfTheLargestFamilyEndsWithinOneReplyTimeOut) {
    services.realClock = true;
    LinkRadio radio(2048);
    // Without a map the driver scans channel by channel, and a radio with as many channels as the
    // driver's scan constant makes that scan as long as possible.
    radio.hasMap = false;
    radio.channels = G2Base::kRadioScanChannels;
    radio.power = 500;
    radio.lowestPower = 30;
    radio.highestPower = 35000;
    Connect(radio);
    // Set once the query has returned. It allows a wait with a time limit, which join doesn't
    // offer, and is atomic because two threads use it.
    std::atomic<bool> done{false};
    std::thread query([&] {
        driver.QueryExternalRadio(2048);
        done = true;
    });
    // More than 60 requests show the exchange well under way, while staying far below the 400 that
    // the check further down allows.
    ASSERT_TRUE(waitFor([&] { return radio.RequestCount() > 60; }, 20000));
    // Taken before the cancel is set, so the measured time covers the whole reaction, including a
    // reply wait already running and the restoring of the power.
    const auto cancelled = std::chrono::steady_clock::now();
    driver.SetCancel(1);
    EXPECT_TRUE(waitFor([&] { return done.load(); }, 6000));
    query.join();
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(5));
    EXPECT_LT(radio.RequestCount(), 400u) << "the scan stopped";
    EXPECT_EQ(radio.power, 500);
    driver.SetCancel(0);
    ExpectLinkPutBack();
}

} // namespace
