// The instrument model table: 65 model records and 2 Disto records, compiled in. The rows are
// grouped into protocol families, which is also how the reply parsers are divided: a family gives
// the command texts, the EDM modes and the numeric fields of its rows, naming the rows that differ,
// and each row gives its code, name, serial defaults, framing, separator, terminators and time-out.
// Every field a family does not set is 0.
//
// Texts are sent exactly as written. A hexadecimal escape takes every hex digit that follows it,
// so a text goes on in a new literal where the next character is a hex digit ("\x03" "C067").
// EDM modes held with length 0 are not offered; the reply parsers switch them on when the
// instrument says it has them.
#include "program/totalstation/driver/T2ModelTable.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Every model's serial defaults: baud rate, data bits, parity (N, O, E) and stop bits.
struct Line {
    int baud;
    int dataBits;
    // Kept as a letter so that the constants below read like their names; row() turns it into the
    // number that the record stores.
    char parity;
    int stopBits;
};

// The name spells the four values in order: k1200_7E1 is 1200 baud, 7 data bits, even parity and 1
// stop bit. Nothing checks a name against its values, so a new constant must be written with both
// in step.
constexpr Line k1200_7E1{1200, 7, 'E', 1};
constexpr Line k1200_7O2{1200, 7, 'O', 2};
constexpr Line k1200_8N1{1200, 8, 'N', 1};
constexpr Line k2400_7E1{2400, 7, 'E', 1};
constexpr Line k4800_7E1{4800, 7, 'E', 1};
constexpr Line k4800_8N1{4800, 8, 'N', 1};
constexpr Line k9600_8N1{9600, 8, 'N', 1};
constexpr Line k19200_8N1{19200, 8, 'N', 1};
constexpr Line k38400_8N1{38400, 8, 'N', 1};
constexpr Line k115200_8N1{115200, 8, 'N', 1};

constexpr int kPrintable = 2; // framing: printable text ended by a terminator
constexpr int kAllBytes = 4;  // framing: every byte kept, ended by a terminator
constexpr char kNoSeparator = 0;
// The Ostrell texts end each command with this byte instead of CR LF, so their rows use it both as
// separator and as the only reply terminator.
constexpr char kEtx = '\x03';
constexpr int kNotOffered = 0; // an EDM mode kept in the record but not offered

constexpr int parityCode(char parity) {
    // 'O' gives 1 and 'E' gives 2; 'N' has no test of its own and shares the result 0 with any
    // other letter.
    return parity == 'O' ? 1 : parity == 'E' ? 2 : 0;
}

// What every row states: code, name, serial defaults, framing, separator, terminators, time-out.
template <std::size_t N>
constexpr T2ModelRecord row(std::uint32_t code, T2Name name, Line line, int framing, char separator,
                            const char (&terminators)[N], int timeoutSeconds) {
    // N is taken from the literal and counts its closing NUL: "\r\x06\x15" gives 4, "\r" gives 2
    // and "" gives 1. A set too long for the field stops the build here instead of being cut
    // short.
    static_assert(N <= kT2ReplyTerminatorSize, "a terminator set fits its field with its NUL");
    // The family functions take this record by value, overwrite the fields that concern them and
    // return it. They pick their variants by r.code, so the code has to be in place before a
    // family sees the record.
    T2ModelRecord r;
    r.code = code;
    r.name = name;
    r.baudRate = line.baud;
    r.dataBits = line.dataBits;
    r.parity = parityCode(line.parity);
    r.stopBits = line.stopBits;
    r.framingMode = framing;
    // The same for all models: row() sets it and no family changes it.
    r.readIntervalTimeout = -1;
    // Texts that hold several commands are divided at this character: '\n' where commands end in
    // CR LF, ETX on the Ostrell rows. Rows with kNoSeparator have no fixed text of more than one
    // command, so a second command added to such a text would also need a separator in the row.
    r.commandSeparator = separator;
    // The bound i + 1 < N leaves out the literal's NUL, so "\r\x06\x15" copies three characters.
    // The empty set of row 0x80080001 has N = 1 and copies nothing.
    for (std::size_t i = 0; i + 1 < N; ++i)
        r.replyTerminators[i] = terminators[i];
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

// Turns a short list into the fixed-size array of a record. A mode's place in the list becomes its
// index, and the family comments name modes by that index counted from 0, so inserting or
// reordering entries moves the modes that the reply parsers switch on.
constexpr std::array<T2EdmMode, kT2EdmModeCount> edm(std::initializer_list<T2EdmMode> modes) {
    // The braces value-initialise the whole array, so places after the last listed mode stay empty
    // instead of undefined.
    std::array<T2EdmMode, kT2EdmModeCount> out{};
    std::size_t i = 0;
    // There is no run-time bound check. The results end up in constexpr tables, so a list longer
    // than kT2EdmModeCount would write past the array during constant evaluation, which the
    // compiler rejects.
    for (const T2EdmMode& m : modes)
        out[i++] = m;
    return out;
}

// The framed commands of the "TC" set: SOH "CT" STX, the word, ETX, a check character, EOT, CR LF.
struct TcFrame {
    std::string_view word;
    // Written out by hand for each word and copied unchanged by tcFrames(). Nothing here derives
    // it, so a changed word needs its check character looked at too.
    char check;
};

// Joins the frames into one command, in list order and with nothing between them. A frame takes 9
// bytes besides its word: 4 before it, then ETX, the check character, EOT, CR and LF. "?BAT"
// therefore makes 13 bytes, and the list {kTcConditions, kTcAck} makes 13 + 10 = 23.
constexpr T2Command tcFrames(std::initializer_list<TcFrame> frames) {
    T2Command c;
    std::size_t n = 0;
    // Captures n by reference, so each piece lands directly after the one before it, across frames
    // as well. Running past the end of the text would fail the build, because the commands are
    // evaluated at compile time.
    auto put = [&](std::string_view s) {
        for (char ch : s)
            c.text[n++] = ch;
    };
    for (const TcFrame& f : frames) {
        put("\x01"
            "CT\x02");
        put(f.word);
        put({"\x03", 1});
        // The check character is a single char without a NUL behind it, so the view must be given
        // its length; built from the pointer alone it would read on into other memory.
        put({&f.check, 1});
        put("\x04\r\n");
    }
    // The length is counted from the bytes written and is what makes the command count as offered.
    // Where a mode must start out not offered, tc() sets it back to 0 afterwards.
    c.length = int(n);
    return c;
}

// The word is the single byte 0x06, framed like the others, which makes 10 bytes. Row 0x400002
// sends it as its first contact and after each "?" word; the other TC rows never send it.
constexpr TcFrame kTcAck{"\x06", 'B'};
constexpr TcFrame kTcBattery{"?BAT", 'R'};
constexpr TcFrame kTcSerial{"?SER", '%'};
constexpr TcFrame kTcConditions{"?CND", 'P'};
constexpr TcFrame kTcHorizontal{"?HAN", 'R'};
// The check character here is a real space and must not be dropped as if it were padding.
constexpr TcFrame kTcVertical{"?VAN", ' '};
constexpr TcFrame kTcDistance{"$DNX", 'J'};
constexpr TcFrame kTcMeasure{"$MSR", 'R'};
constexpr TcFrame kTcTrack{"$TRK", 'Q'};
constexpr TcFrame kTcDistanceOff{"$DOF", '9'};
// Used together with the "!TGTN" frame and ahead of it, both after connecting and at the start of
// the reflectorless modes.
constexpr TcFrame kTcReflectorlessR{"!TGTR", '^'};
constexpr TcFrame kTcReflectorlessN{"!TGTN", 'Z'};

// GeoCOM, motorised rows: 0x10001, 0x10020, 0x10080, 0x10100, 0x10400, 0x10000002, 0x10000008.
constexpr T2EdmMode kIrStandard{L"IR Standard", L"IR Std", "%R1Q,2020,2020:2\r\n"};
// The infrared and reflectorless modes use the same call, 2020, and differ in the number after the
// colon. That number is not the mode's index: this mode is second in the lists but sends 4, and
// the third sends 3.
constexpr T2EdmMode kIrStandardLong{L"IR Standard Long", L"IR StdL", "%R1Q,2020,2020:4\r\n"};
constexpr T2EdmMode kIrFast{L"IR Fast", L"IR Fast", "%R1Q,2020,2020:3\r\n"};
constexpr T2EdmMode kIrTape{L"IR Tape", L"IR Tape", "%R1Q,2020,2020:1\r\n"};
// Reflectorless modes leave the prism lock first, except on the rows that set the mode alone.
constexpr T2EdmMode kRlStandardUnlocked{L"RL Standard", L"RL Std",
                                        "%R1Q,18007,18007:0\r\n%R1Q,2020,2020:5\r\n", 1};
// The closing 1 marks a mode as reflectorless; modes that leave it out get 0. This variant goes to
// rows 0x10008 and 0x10400, which send no lock command with the mode.
constexpr T2EdmMode kRlStandard{L"RL Standard", L"RL Std", "%R1Q,2020,2020:5\r\n", 1};

// Infrared tracking, at index 4, is marked as run-time, so its command is not in this table. The
// two reflectorless modes at 5 and 6 carry two commands each, and the unlock has to stay first.
constexpr auto kGeoComRobotModes =
    edm({kIrStandard,
         kIrStandardLong,
         kIrFast,
         kIrTape,
         {L"IR Tracking", L"IR Trk", kT2RunTime},
         kRlStandardUnlocked,
         {L"RL Tracking", L"RL Trk", "%R1Q,18007,18007:0\r\n%R1Q,2020,2020:8\r\n", 1}});
// Same order as kGeoComRobotModes, so an index means the same kind of mode in both lists. The
// differences are that infrared tracking has a fixed text here and that the reflectorless modes do
// not touch the lock.
constexpr auto kGeoCom1100Modes = edm({kIrStandard,
                                       kIrStandardLong,
                                       kIrFast,
                                       kIrTape,
                                       {L"IR Tracking", L"IR Trk", "%R1Q,2020,2020:6\r\n"},
                                       kRlStandard,
                                       {L"RL Tracking", L"RL Trk", "%R1Q,2020,2020:8\r\n", 1}});

constexpr T2ModelRecord geoComRobot(T2ModelRecord r) {
    const std::uint32_t c = r.code;
    // Row 0x10000002 starts without a delay; the other motorised rows wait one second.
    r.initDelaySeconds = c == 0x10000002 ? 0 : 1;
    r.checkLevelBeforeMeasure = 1;
    r.measureAnglesTimeout = 6;
    r.measureAllTimeout = 10;
    r.searchTimeout = 180;
    // A set of bits: 352 is 256 + 64 + 32. The other families that set a mask use 32, 5152 (4096 +
    // 1024 + 32) or 10272 (8192 + 2048 + 32), so bit 32 is common to them all.
    r.searchModeMask = 352;
    r.lockTimeout = 5;
    r.turnToTimeout = 30;
    r.sendTargetOnEdmChange = c == 0x10400 ? 0 : 1;
    r.hasJoystickOption = 1;
    r.infoTimeout = 2;
    // Rows 0x10001 and 0x10000008 send four commands, 0x10100 only the first two, and the
    // remaining rows the first three. The chain is read top down, so a row that needs its own text
    // must be tested before the final default.
    r.cmdInit = T2CodeAmong(c, {0x10001, 0x10000008})
                    ? T2Command("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n%R1Q,2024,2024:0\r\n%R1Q,5004,5004:\r\n")
                : c == 0x10100 ? T2Command("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n")
                               : T2Command("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n%R1Q,2024,2024:0\r\n");
    // Row 0x10100 sends nothing here. Row 0x10000008 sends the three queries without the leading
    // 109 command that the other rows put in front of them.
    r.cmdAfterConnect =
        c == 0x10100 ? T2Command()
        : c == 0x10000008
            ? T2Command("%R1Q,5004,5004:\r\n%R1Q,5035,5035:\r\n%R1Q,5003,5003:\r\n")
            : T2Command("%R1Q,109,109:0\r\n%R1Q,5004,5004:\r\n%R1Q,5035,5035:\r\n%R1Q,5003,5003:\r\n");
    r.cmdTilt = "%R1Q,2003,2003:1\r\n";
    // An empty T2Command stands for a command the row does not have. Start and end are left out
    // together on 0x10000002, so that row never gets one half of the pair.
    r.cmdLevelStart = c == 0x10000002 ? T2Command() : T2Command("%R1Q,5043,5043:1\r\n");
    r.cmdLevelEnd = c == 0x10000002 ? T2Command() : T2Command("%R1Q,5043,5043:0\r\n");
    r.cmdMeasureAngles = "%R1Q,2107,2107:1\r\n";
    r.cmdStartDistance = "%R1Q,2008,2008:1,1\r\n";
    r.cmdMeasureAll = "%R1Q,2108,2108:30000,1\r\n";
    r.cmdLaserOff = "%R1Q,1004,1004:0\r\n";
    r.cmdLaserOn = "%R1Q,1004,1004:1\r\n";
    r.cmdGuideLightOff = "%R1Q,1059,1059:0\r\n";
    r.cmdGuideLightLow = "%R1Q,1059,1059:1\r\n";
    r.cmdGuideLightMedium = "%R1Q,1059,1059:2\r\n";
    r.cmdGuideLightHigh = "%R1Q,1059,1059:3\r\n";
    r.cmdSearch = kT2RunTime;
    r.cmdStop = c == 0x10100 ? T2Command() : T2Command("c\r\n");
    r.cmdLockOff = "%R1Q,18007,18007:0\r\n";
    // Three commands whose order matters: lock on, then call 9037 with zeros, then 9013.
    // cmdSearchWindow uses the same call 9037 with 0.07, so whichever of the two texts is sent
    // last decides those values.
    r.cmdLockOn = "%R1Q,18007,18007:1\r\n%R1Q,9037,9037:0.00,0.00,0\r\n%R1Q,9013,9013:\r\n";
    r.cmdLockStatus = "%R1Q,6021,6021:\r\n";
    r.cmdAtrOff = "%R1Q,18005,18005:0\r\n";
    r.cmdAtrOn = "%R1Q,18005,18005:1\r\n";
    r.cmdAtrQuery = "%R1Q,18006,18006:\r\n";
    r.cmdSearchWindow = "%R1Q,9037,9037:0.07,0.07,0\r\n";
    r.cmdTurnTo = kT2RunTime;
    r.cmdSetHz = kT2RunTime;
    r.cmdModeNormal = "%R1Q,2008,2008:0,1\r\n";
    // Row 0x10100 enters tracking with the same text as cmdStartDistance, while the other rows
    // have no fixed command for it. cmdModeNormal uses the same call 2008 with 0 as its first
    // argument.
    r.cmdModeTracking = c == 0x10100 ? T2Command("%R1Q,2008,2008:1,1\r\n") : T2Command();
    // While tracking, 0x10100 is polled with the call that cmdMeasureAll uses, with 5000 in place
    // of 30000. The other rows are polled with 2117, so the two kinds of row are answered by
    // different calls.
    r.cmdTrackPoll = c == 0x10100 ? T2Command("%R1Q,2108,2108:5000,1\r\n") : T2Command("%R1Q,2117,2117:\r\n");
    // On 0x10100 this is the same text as cmdTilt, so that row gets the same kind of reply to
    // both. The other rows use call 2108 with a first argument of 0.
    r.cmdAnglePoll = c == 0x10100 ? T2Command("%R1Q,2003,2003:1\r\n") : T2Command("%R1Q,2108,2108:0,1\r\n");
    r.cmdInfo =
        "%R1Q,5004,5004:\r\n%R1Q,5003,5003:\r\n%R1Q,110,110:\r\n%R1Q,5034,5034:\r\n%R1Q,5039,5039:\r\n";
    r.cmdCompensatorOff = "%R1Q,2006,2006:0\r\n";
    r.cmdCompensatorOn = "%R1Q,2006,2006:1\r\n";
    r.edmModes = c == 0x10400 ? kGeoCom1100Modes : kGeoComRobotModes;
    return r;
}

// GeoCOM, rows without motor: 0x10008, 0x10010, 0x10040, 0x10200, 0x10000001.
constexpr auto kGeoComModes = edm({kIrStandard, kIrStandardLong, kIrFast, kIrTape, kRlStandardUnlocked});
// Differs from kGeoComModes only at index 4, where the reflectorless mode is sent without the
// unlock command before it. Row 0x10008 uses it.
constexpr auto kGeoComIcb30Modes = edm({kIrStandard, kIrStandardLong, kIrFast, kIrTape, kRlStandard});

// Row 0x10000001 needs a list of its own because it labels the values of call 2020 differently: 4
// is a reflectorless mode here but an infrared one in the shared lists. The order differs as well,
// with the foil mode at index 2.
constexpr std::array<T2EdmMode, kT2EdmModeCount> kGeoComLendricModes = edm({
    {L"IR-Default", L"IR Def", "%R1Q,2020,2020:2\r\n"},
    {L"IR-Quick", L"IR Qck", "%R1Q,2020,2020:3\r\n"},
    {L"Foil", L"Foil", "%R1Q,2020,2020:1\r\n"},
    {L"RL-Default", L"RL Def", "%R1Q,2020,2020:5\r\n", 1},
    {L"RL-Long Range", L"RL Long", "%R1Q,2020,2020:4\r\n", 1},
});

constexpr T2ModelRecord geoCom(T2ModelRecord r) {
    const std::uint32_t c = r.code;
    r.initDelaySeconds = c == 0x10010 ? 1 : 0;
    r.checkLevelBeforeMeasure = c == 0x10200 ? 1 : 0;
    r.measureAnglesTimeout = 6;
    r.sendTargetOnEdmChange = 1;
    r.infoTimeout = 2;
    // Row 0x10200 leaves out the 2024 command, as 0x10100 does among the motorised rows.
    r.cmdInit = c == 0x10200 ? T2Command("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n")
                             : T2Command("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n%R1Q,2024,2024:0\r\n");
    // Four cases: 0x10008 sends three queries, 0x10010 puts 109 first and asks 5035 before 5004,
    // 0x10200 sends nothing, and the default serves 0x10040 and 0x10000001.
    r.cmdAfterConnect = c == 0x10008 ? T2Command("%R1Q,5004,5004:\r\n%R1Q,5035,5035:\r\n%R1Q,5003,5003:\r\n")
                        : c == 0x10010 ? T2Command("%R1Q,109,109:0\r\n%R1Q,5035,5035:\r\n%R1Q,5004,5004:\r\n")
                        : c == 0x10200 ? T2Command()
                                       : T2Command("%R1Q,109,109:0\r\n%R1Q,5004,5004:\r\n");
    r.cmdTilt = "%R1Q,2003,2003:1\r\n";
    // One flag for both level commands, so a row has either start and end or neither.
    const bool levelDisplay = T2CodeAmong(c, {0x10008, 0x10010});
    r.cmdLevelStart = levelDisplay ? T2Command("%R1Q,5043,5043:1\r\n") : T2Command();
    r.cmdLevelEnd = levelDisplay ? T2Command("%R1Q,5043,5043:0\r\n") : T2Command();
    r.cmdMeasureAngles = "%R1Q,2107,2107:1\r\n";
    r.cmdStartDistance = "%R1Q,2008,2008:1,1\r\n";
    // The same text goes into one of two fields: cmdMeasureAll on 0x10008, cmdMeasureDistance on
    // the other rows. The field left empty has time-out 0 and the filled one 10 seconds, so the
    // four assignments from here on must be changed together.
    r.cmdMeasureDistance = c == 0x10008 ? T2Command() : T2Command("%R1Q,2108,2108:30000,1\r\n");
    r.measureDistanceTimeout = c == 0x10008 ? 0 : 10;
    r.cmdMeasureAll = c == 0x10008 ? T2Command("%R1Q,2108,2108:30000,1\r\n") : T2Command();
    r.measureAllTimeout = c == 0x10008 ? 10 : 0;
    r.cmdLaserOff = "%R1Q,1004,1004:0\r\n";
    r.cmdLaserOn = "%R1Q,1004,1004:1\r\n";
    if (c != 0x10008) {
        r.cmdGuideLightOff = "%R1Q,1059,1059:0\r\n";
        r.cmdGuideLightLow = "%R1Q,1059,1059:1\r\n";
        r.cmdGuideLightMedium = "%R1Q,1059,1059:2\r\n";
        r.cmdGuideLightHigh = "%R1Q,1059,1059:3\r\n";
    }
    // Only 0x10200 fills this field, with the text it also uses for tilt and for the angle poll.
    // The other rows without motor have no lock to ask about.
    r.cmdLockStatus = c == 0x10200 ? T2Command("%R1Q,2003,2003:1\r\n") : T2Command();
    r.cmdSetHz = kT2RunTime;
    // Rows 0x10010, 0x10040 and 0x10000001 fall through to an empty command and so have no
    // separate angle poll.
    r.cmdAnglePoll = c == 0x10008   ? T2Command("%R1Q,2108,2108:0,1\r\n")
                     : c == 0x10200 ? T2Command("%R1Q,2003,2003:1\r\n")
                                    : T2Command();
    r.cmdInfo =
        "%R1Q,5004,5004:\r\n%R1Q,5003,5003:\r\n%R1Q,110,110:\r\n%R1Q,5034,5034:\r\n%R1Q,5039,5039:\r\n";
    r.cmdCompensatorOff = "%R1Q,2006,2006:0\r\n";
    r.cmdCompensatorOn = "%R1Q,2006,2006:1\r\n";
    r.edmModes = c == 0x10008 ? kGeoComIcb30Modes : c == 0x10000001 ? kGeoComLendricModes : kGeoComModes;
    return r;
}

// GSI online: 0x10002.
constexpr T2ModelRecord gsi(T2ModelRecord r) {
    // A count of attempts for the first contact, not a time.
    r.initTries = 10;
    r.measureAnglesTimeout = 2;
    r.measureDistanceTimeout = 10;
    r.searchTimeout = 30;
    r.searchModeMask = 32;
    r.turnToTimeout = 30;
    r.sendTargetOnEdmChange = 1;
    r.targetOption2 = 1;
    r.hasJoystickOption = 1;
    r.infoTimeout = 3;
    // No other family sets this field.
    r.targetDouble = 0.4;
    r.cmdInit = "a\r\n";
    r.cmdAfterConnect = "PASSWORD\r\nGSI/EXTEND\r\nCONF/151\r\nGET/I/WI13\r\nGET/I/WI61\r\n";
    r.cmdTilt = "GET/I/WI61\r\nGET/I/WI62\r\n";
    r.cmdLevelStart = "SET/102/1\r\n";
    r.cmdLevelEnd = "SET/102/0\r\n";
    // "SET/160/0" goes out before the readings, here and in cmdMeasureDistance. It is also the
    // text of the mode "Manual Setting", so taking a measurement sends that mode's command again.
    // The two GET commands ask for the two angles separately.
    r.cmdMeasureAngles = "SET/160/0\r\nGET/M/WI21\r\nGET/M/WI22\r\n";
    r.cmdMeasureDistance = "SET/160/0\r\nGET/M/WI31\r\n";
    r.cmdLaserOff = "SET/36/0\r\n";
    r.cmdLaserOn = "SET/36/1\r\n";
    r.cmdGuideLightOff = "SET/80/0\r\nSET/35/0\r\n";
    // Each level sets three values: 80 switches, while 81 and 35 carry the step. Low is 81/0 with
    // 35/1, medium 81/1 with 35/2 and high 81/2 with 35/3, so the two steps are always one apart.
    // Off clears 80 and 35 and leaves 81 as it was.
    r.cmdGuideLightLow = "SET/80/1\r\nSET/81/0\r\nSET/35/1\r\n";
    r.cmdGuideLightMedium = "SET/80/1\r\nSET/81/1\r\nSET/35/2\r\n";
    r.cmdGuideLightHigh = "SET/80/1\r\nSET/81/2\r\nSET/35/3\r\n";
    r.cmdSearch = kT2RunTime;
    r.cmdAtrOff = "SET/158/0\r\n";
    r.cmdAtrOn = "SET/158/1\r\n";
    r.cmdTurnTo = kT2RunTime;
    r.cmdSetHz = kT2RunTime;
    // The blank before CR LF is part of the text and must be kept.
    r.cmdSendTarget = "PUT/58...8+00000000 \r\n";
    r.cmdInfo = "CONF/90\r\nGET/I/WI13\r\nGET/I/WI12\r\n";
    r.edmModes = edm({
        {L"IR Standard", L"IR Std", "SET/161/0\r\n"},
        {L"IR Fast", L"IR Fast", "SET/161/1\r\n"},
        {L"RL Long", L"RL Long", "SET/161/6\r\n", 1},
        {L"RL Standard", L"RL Std", "SET/161/7\r\n", 1},
        {L"Manual Setting", L"Manual", "SET/160/0\r\n"},
    });
    return r;
}

// GSI-8: 0x10004.
constexpr T2ModelRecord gsi8(T2ModelRecord r) {
    r.measureAnglesTimeout = 6;
    r.measureDistanceTimeout = 10;
    r.sendTargetOnEdmChange = 1;
    // The first contact is the angle command itself, so a reply to it already proves that the
    // instrument answers measurements. Several other families do the same.
    r.cmdInit = "p\r\n";
    r.cmdMeasureAngles = "p\r\n";
    r.cmdMeasureDistance = "u\r\n";
    return r;
}

// Ostrell robotic: 0x20001, 0x20008. Modes 5 to 8 (reflectorless, then long range) wait for the
// instrument's acknowledgement of "ZBA1" and "ZBA2".
constexpr T2ModelRecord ostrellRobotic(T2ModelRecord r) {
    const bool first = r.code == 0x20001;
    // Row 0x20008 gets five send tries and a write delay of 0.2 seconds; 0x20001 leaves both at 0.
    // No other family sets either field.
    r.sendTries = first ? 0 : 5;
    r.writeDelaySeconds = first ? 0 : 0.2;
    r.measureAnglesTimeout = 4;
    r.measureDistanceTimeout = 10;
    r.repeatMeasureDistance = 1;
    r.searchTimeout = 90;
    r.repeatSearch = 1;
    r.searchModeMask = first ? 5152 : 32;
    r.turnToTimeout = 30;
    r.repeatTurnTo = 1;
    r.sendTargetOnEdmChange = 1;
    r.targetOption2 = 1;
    r.hasJoystickOption = 1;
    r.infoTimeout = 4;
    r.cmdInit = "C51071\x03";
    // The commands for the second port exist on 0x20001 only. They start with STX, unlike the
    // texts for the first port, and the four fields depend on the same flag, so the second port is
    // either fully described or not at all.
    r.cmdInitPort2 = first ? T2Command("\x02Y91\x03") : T2Command();
    // "ZBA1104" is sent here so that its acknowledgement can switch modes 5 and 6 on; 0x20001 also
    // sends "ZBA2107" for modes 7 and 8. "ZBA0105" comes last of the three. Removing a request
    // would leave its modes without the reply they wait for.
    r.cmdAfterConnect =
        first ? T2Command("ZB52031\x03ZD33600040\x03ZB21027\x03ZBA1104\x03ZBA2107\x03ZBA0105\x03"
                          "C56064\x03ZH00018\x03")
              : T2Command("ZB52031\x03ZD33600040\x03ZB21027\x03ZBA1104\x03ZBA0105\x03");
    r.cmdAfterConnectPort2 = first ? T2Command("\x02I0172\x03") : T2Command();
    r.cmdTilt = "C32066\x03";
    r.cmdMeasureAngles = "C32066\x03";
    r.cmdMeasureDistance = "C10066\x03";
    // The same text as mode 2, "IR Coarse 1mm", so this command is sent after a measurement
    // whichever mode was used for it.
    r.cmdAfterMeasure = "ZB21027\x03";
    r.cmdGuideLightOff = "ZD50027\x03";
    // The guide light has one brightness here, stored as the high level; the low and medium fields
    // stay empty.
    r.cmdGuideLightHigh = "ZD51026\x03";
    r.cmdSearch = kT2RunTime;
    // Row 0x20008 sends three commands where 0x20001 sends one: first the lock-off text "T30087",
    // then the shared "T1C" command, and last "ZB52031", which is also the first command after
    // connecting.
    r.cmdStop =
        first ? T2Command("T1C+000+000038\x03") : T2Command("T30087\x03T1C+000+000038\x03ZB52031\x03");
    r.cmdSearchPort2 = first ? T2Command("\x02Kt93\x03") : T2Command();
    r.cmdStopPort2 = first ? T2Command("\x02Kn87\x03") : T2Command();
    r.cmdLockOff = "T30087\x03";
    r.cmdLockStatus = "C12064\x03";
    r.cmdSearchWindow = first ? T2Command("T40080\x03") : T2Command();
    r.cmdTurnTo = kT2RunTime;
    r.cmdSetHz = kT2RunTime;
    r.cmdModeNormal = kT2RunTime;
    r.cmdModeTracking = kT2RunTime;
    r.cmdTrackPoll = kT2RunTime;
    r.cmdAnglePoll = first ? kT2RunTime : T2Command();
    r.cmdSendTarget = "ZP1+00016\x03";
    r.cmdInfo = "C51071\x03";
    r.edmModes = edm({
        {L"IR Fine 0.2mm", L"IR F0.2", "ZB23025\x03"},
        {L"IR Fine 1mm", L"IR F1", "ZB24030\x03"},
        {L"IR Coarse 1mm", L"IR C1", "ZB21027\x03"},
        {L"IR Coarse 10mm", L"IR C10", "ZB22024\x03"},
        {L"IR Tracking", L"IR Trk", kT2RunTime},
        {L"RL Fine", L"RL Fine", T2Command("ZBA1104\x03ZB24030\x03", kNotOffered), 1},
        {L"RL Coarse", L"RL Crs", T2Command("ZBA1104\x03ZB22024\x03", kNotOffered), 1},
        {L"RL Long Fine", L"RL LFine", T2Command("ZBA2107\x03ZB24030\x03", kNotOffered), 1},
        {L"RL Long Coarse", L"RL LCrs", T2Command("ZBA2107\x03ZB22024\x03", kNotOffered), 1},
    });
    return r;
}

// Ostrell: 0x20002, 0x20004, 0x4000002, 0x8000001. Modes 2 and 3 (reflectorless) wait for the
// acknowledgement of "ZB1041".
constexpr T2ModelRecord ostrell(T2ModelRecord r) {
    // Row 0x8000001 differs from its siblings in most fields: another first command, no
    // acknowledgement request for reflectorless modes, and a reading stored under cmdMeasureAll.
    const bool other = r.code == 0x8000001;
    r.measureAnglesTimeout = 4;
    r.distanceDelaySeconds = r.code == 0x20004 ? 1 : 0;
    r.sendTargetOnEdmChange = 1;
    r.cmdInit = other ? T2Command("Z10091\x03") : T2Command("<060\x03");
    // "ZB1041" goes first so that its acknowledgement can switch modes 2 and 3 on. "ZB0040", the
    // text that the Pradel rows use for their prism mode, follows directly. Row 0x8000001 skips
    // both and lists only its two infrared modes.
    r.cmdAfterConnect = other ? T2Command("Z34093\x03Z32091\x03")
                              : T2Command("ZB1041\x03ZB0040\x03Z34093\x03Z32091\x03ZA1042\x03TMP073\x03");
    // Two commands: the row's own first command, then "C067", which is also the whole text of its
    // distance or combined measurement.
    r.cmdMeasureAngles = other ? T2Command("Z10091\x03"
                                           "C067\x03")
                               : T2Command("<060\x03"
                                           "C067\x03");
    // "C067" is stored here with 10 seconds, or for 0x8000001 under cmdMeasureAll with the same
    // time-out. One of the two fields is always empty, so text and time-out have to move together.
    r.cmdMeasureDistance = other ? T2Command() : T2Command("C067\x03");
    r.measureDistanceTimeout = other ? 0 : 10;
    r.cmdAfterMeasure = other ? T2Command() : T2Command("Z12089\x03");
    r.cmdMeasureAll = other ? T2Command("C067\x03") : T2Command();
    r.measureAllTimeout = other ? 10 : 0;
    r.cmdGuideLightOff = "ZA0043\x03";
    r.cmdGuideLightHigh = "ZA1042\x03";
    r.cmdSetHz = kT2RunTime;
    r.edmModes = other ? edm({
                             {L"IR Fine", L"IR Fine", "Z34093\x03"},
                             {L"IR Coarse", L"IR Crs", "Z32091\x03"},
                         })
                       : edm({
                             {L"IR Fine", L"IR Fine", "(040\x03"},
                             {L"IR Coarse", L"IR Crs", "?063\x03"},
                             {L"RL Fine", L"RL Fine", T2Command("ZB1041\x03(040\x03", kNotOffered), 1},
                             {L"RL Coarse", L"RL Crs", T2Command("ZB1041\x03?063\x03", kNotOffered), 1},
                         });
    return r;
}

// The "Ea"/"Ee" set: 0x20010, 0x20020, 0x40004, 0x40010, 0x40020, 0x4000004, 0x40000001,
// 0x40000004, 0x80000001, 0x80020001. On the rows with two modes, modes 2 to 5 (reflectorless and
// sheet) wait for the instrument's answer to "C", which takes the target-type command "/C".
constexpr std::array<T2EdmMode, kT2EdmModeCount> kGrivaneModes = edm({
    {L"IR Fine", L"IR Fine", "/C0\r\nXa\r\n"},
    {L"IR Rapid", L"IR Rpd", "/C0\r\nXc\r\n"},
    {L"RL Fine", L"RL Fine", "/C2\r\nXa\r\n", 1},
    {L"RL Rapid", L"RL Rpd", "/C2\r\nXc\r\n", 1},
    {L"Sheet Fine", L"Sht Fine", "/C1\r\nXa\r\n"},
    {L"Sheet Rapid", L"Sht Rpd", "/C1\r\nXc\r\n"},
});

constexpr T2ModelRecord eaEe(T2ModelRecord r) {
    const std::uint32_t c = r.code;
    // Splits off two rows that have their own mode list, level commands and angle poll. With the
    // row singled out next, three of the ten codes differ; the other seven take the last branch of
    // the choices below.
    const bool grivane = T2CodeAmong(c, {0x40000001, 0x40000004});
    const bool tormel = c == 0x80000001;
    r.measureAnglesTimeout = 6;
    r.measureAllTimeout = 10;
    r.sendTargetOnEdmChange = tormel ? 0 : 1;
    r.targetOption1 = 1;
    r.targetOption2 = 1;
    r.infoTimeout = grivane ? 0 : 3;
    r.cmdInit = kT2NulByte;
    // The "C" query has to be sent before "/C 0", and modes 2 to 5 stay off until it is answered.
    // The rows that send only "B" need no query, because their modes are offered from the start
    // and carry the target command in their own texts.
    r.cmdAfterConnect = grivane || tormel ? T2Command("B\r\n") : T2Command("C\r\nB\r\n/C 0\r\n");
    r.cmdTilt = grivane || tormel ? T2Command("Ee\r\n") : T2Command();
    r.cmdLevelStart = grivane ? T2Command("*ST0\r\n") : T2Command();
    r.cmdLevelEnd = grivane ? T2Command("*ST1\r\n") : T2Command();
    r.cmdMeasureAngles = kT2NulByte;
    // A single control byte, 0x12, without CR LF.
    r.cmdAfterMeasure = "\x12";
    r.cmdMeasureAll = "Ea\r\n";
    r.cmdGuideLightOff = grivane || tormel ? T2Command() : T2Command("*GLOFF\r\n");
    r.cmdGuideLightHigh = grivane || tormel ? T2Command() : T2Command("*GLON\r\n");
    r.cmdSetHz = kT2RunTime;
    r.cmdAnglePoll = grivane ? kT2NulByte : T2Command();
    r.cmdInfo = c == 0x40010 ? T2Command("A\r\nEj\r\n") : grivane ? T2Command() : T2Command("A\r\n");
    // The target numbers are not the same in all lists. In the default list and kGrivaneModes, 1
    // is the sheet and 2 is reflectorless; on 0x80000001 it is 1 for non-prism and 2 for the
    // sheet. kGrivaneModes also writes "/C2" without the blank that the others have, so texts
    // cannot be copied between lists.
    r.edmModes = grivane  ? kGrivaneModes
                 : tormel ? edm({
                                {L"Prism Fine[s]", L"P Fine[s]", "/C 0\r\nXa\r\n"},
                                {L"Non-Prism Fine[s]", L"NP Fine[s]", "/C 1\r\nXa\r\n", 1},
                                {L"Sheet Fine[s]", L"Sht Fine[s]", "/C 2\r\nXa\r\n"},
                            })
                          : edm({
                                {L"IR Fine", L"IR Fine", "Xa\r\n"},
                                {L"IR Rapid", L"IR Rpd", "Xc\r\n"},
                                {L"RL Fine", L"RL Fine", T2Command("/C 2\r\nXa\r\n", kNotOffered), 1},
                                {L"RL Rapid", L"RL Rpd", T2Command("/C 2\r\nXc\r\n", kNotOffered), 1},
                                {L"Sheet Fine", L"Sht Fine", T2Command("/C 1\r\nXa\r\n", kNotOffered)},
                                {L"Sheet Rapid", L"Sht Rpd", T2Command("/C 1\r\nXc\r\n", kNotOffered)},
                            });
    return r;
}

// Marvet robotic: 0x40001, 0x40002.
constexpr T2ModelRecord marvetRobotic(T2ModelRecord r) {
    r.initTries = 4;
    r.measureAnglesTimeout = 6;
    r.measureAllTimeout = 10;
    r.searchTimeout = 60;
    r.searchModeMask = 10272;
    r.lockTimeout = 5;
    r.turnToTimeout = 30;
    r.sendTargetOnEdmChange = 1;
    r.targetOption2 = 1;
    r.hasJoystickOption = 1;
    r.infoTimeout = 3;
    // Also the text that opens most bracketed commands below, which then close with "*ST1". A text
    // that leaves out one half relies on another command to supply it.
    r.cmdInit = "*ST0\r\n";
    r.cmdAfterConnect = "B\r\n";
    r.cmdTilt = "Ee\r\n";
    r.cmdLevelStart = "*ST0\r\n";
    r.cmdLevelEnd = "*ST1\r\n";
    // The texts of cmdLevelStart, cmdTilt and cmdLevelEnd joined in that order, so an angle
    // reading stands alone, while a level check can repeat the bare "Ee" between its start and
    // end.
    r.cmdMeasureAngles = "*ST0\r\nEe\r\n*ST1\r\n";
    r.cmdAfterMeasure = "\x12";
    r.cmdMeasureAll = "Ea\r\n";
    r.cmdLaserOff = "*ST0\r\n*/PF 2,1\r\n*GLOFF\r\n*ST1\r\n";
    r.cmdLaserOn = "*ST0\r\n*/PF 2,1\r\n*GLON\r\n*ST1\r\n";
    r.cmdGuideLightOff = "*ST0\r\n*/PF 1,3\r\n*GLOFF\r\n*ST1\r\n";
    r.cmdGuideLightHigh = "*ST0\r\n*/PF 1,3\r\n*GLON\r\n*ST1\r\n";
    r.cmdSearch = kT2RunTime;
    r.cmdStop = "*R\r\n*ST1\r\n";
    r.cmdLockOff = "*ST0\r\n*TBSP\r\n*R\r\n*ST1\r\n";
    r.cmdLockOn = "*ST0\r\n*TBON\r\n*ST1\r\n";
    r.cmdLockStatus = kT2RunTime;
    r.cmdAtrOff = "*ST0\r\n*/PA 0,0,1.3000,1.3000\r\n*ST1\r\n";
    r.cmdAtrOn = "*ST0\r\n*/PA 1,0,1.3000,1.3000\r\n*ST1\r\n";
    r.cmdTurnTo = kT2RunTime;
    r.cmdSetHz = kT2RunTime;
    r.cmdModeNormal = "*ST0\r\nXa\r\n*ST1\r\n";
    // Tracking closes with "*ST3" where the other bracketed texts close with "*ST1".
    r.cmdModeTracking = "*ST0\r\nXd\r\n*ST3\r\n";
    r.cmdTrackPoll = kT2RunTime;
    r.cmdAnglePoll = kT2RunTime;
    // Only this family has separate target commands. It needs them because its mode texts do not
    // name the target: "IR Fine" and "RL Fine" both send just "Xa", and the difference lies in "/C
    // 0" or "/C 2".
    r.cmdTargetPrism = "*ST0\r\n/C 0\r\n*ST1\r\n";
    r.cmdTargetReflectorless = "*ST0\r\n/C 2\r\n*ST1\r\n";
    r.cmdInfo = "*ST0\r\nA\r\n*ST1\r\n";
    // No other family has a disconnect command. It repeats the first command, without the closing
    // "*ST1".
    r.cmdDisconnect = "*ST0\r\n";
    r.edmModes = edm({
        {L"IR Fine", L"IR Fine", "Xa\r\n"},
        {L"IR Rapid", L"IR Rpd", "Xc\r\n"},
        {L"IR Tracking", L"IR Trk", kT2RunTime},
        {L"RL Fine", L"RL Fine", "Xa\r\n", 1},
        {L"RL Rapid", L"RL Rpd", "Xc\r\n", 1},
    });
    return r;
}

// Three words per reply: 0x40008, 0x1000001, 0x80040001.
constexpr T2ModelRecord threeWord(T2ModelRecord r) {
    // Row 0x1000001 stores the byte 0x11 as its distance command; the other two rows store the
    // same byte as their combined measurement. The time-out of 10 seconds follows the field that
    // is filled.
    const bool rangefinder = r.code == 0x1000001;
    r.measureAnglesTimeout = 6;
    r.sendTargetOnEdmChange = 1;
    r.cmdInit = kT2NulByte;
    r.cmdMeasureAngles = kT2NulByte;
    r.cmdMeasureDistance = rangefinder ? T2Command("\x11") : T2Command();
    r.measureDistanceTimeout = rangefinder ? 10 : 0;
    r.cmdAfterMeasure = "\x12";
    r.cmdMeasureAll = rangefinder ? T2Command() : T2Command("\x11");
    r.measureAllTimeout = rangefinder ? 0 : 10;
    return r;
}

// Kelmir: 0x100001, 0x80010001.
constexpr T2ModelRecord kelmir(T2ModelRecord r) {
    r.measureAnglesTimeout = 4;
    r.measureAllTimeout = 10;
    r.sendTargetOnEdmChange = 1;
    // The commands are bare letters with no line end, which is why the rows name no separator.
    r.cmdInit = "e";
    r.cmdMeasureAngles = "e";
    r.cmdMeasureAll = "a";
    return r;
}

// The "/D" set: 0x100004, 0x100008, 0x4000001, 0x4000008, 0x4000020, 0x40000002, 0x40000008,
// 0x80010002, 0x80020002, 0x80040002. Loop modes stream their distances: length -1.
template <std::size_t N> constexpr T2Command loop(const char (&text)[N]) {
    // The text is stored, but its length field says run-time instead of giving a count. Code that
    // sends such a mode must find the end of the text itself and cannot treat the length as a
    // size.
    return T2Command(text, T2Command::kRunTime);
}

// Each mode aims at a prism ("/Do 0,0"), a reflector sheet ("/Do 0,2") or no prism ("/Do 0,1").
constexpr T2EdmMode kPrismFine{L"Prism - Fine", L"P Fine", "/Do 0,0\r\nXa\r\n"};
// The second command picks the kind of measurement: "Xa" fine, "Xb" average, "Xc" coarse, "Xd"
// loop fine and "Xe" loop coarse or track. The loop modes add "Ef" as a third command.
constexpr T2EdmMode kPrismAverage{L"Prism - Average", L"P Avg", "/Do 0,0\r\nXb\r\n"};
constexpr T2EdmMode kPrismCoarse{L"Prism - Coarse", L"P Crs", "/Do 0,0\r\nXc\r\n"};
constexpr T2EdmMode kPrismLoopFine{L"Prism - Loop Fine", L"P LFine", loop("/Do 0,0\r\nXd\r\nEf\r\n")};
constexpr T2EdmMode kPrismLoopCoarse{L"Prism - Loop Coarse", L"P LCrs", loop("/Do 0,0\r\nXe\r\nEf\r\n")};
// Sends exactly the text of kPrismLoopCoarse; only the names differ. The same holds for the
// reflector and no-prism pairs, so the text alone cannot tell which of the two was chosen.
constexpr T2EdmMode kPrismTrack{L"Prism - Track", L"P Track", loop("/Do 0,0\r\nXe\r\nEf\r\n")};
// The reflector sheet modes carry the closing 1 just as the no-prism modes do, whereas the sheet
// modes of the "Ea"/"Ee" rows leave it at 0.
constexpr T2EdmMode kSheetFine{L"Reflector - Fine", L"R Fine", "/Do 0,2\r\nXa\r\n", 1};
constexpr T2EdmMode kSheetAverage{L"Reflector - Average", L"R Avg", "/Do 0,2\r\nXb\r\n", 1};
constexpr T2EdmMode kSheetCoarse{L"Reflector - Coarse", L"R Crs", "/Do 0,2\r\nXc\r\n", 1};
constexpr T2EdmMode kSheetLoopFine{L"Reflector - Loop Fine", L"R LFine", loop("/Do 0,2\r\nXd\r\nEf\r\n"), 1};
constexpr T2EdmMode kSheetLoopCoarse{L"Reflector - Loop Coarse", L"R LCrs", loop("/Do 0,2\r\nXe\r\nEf\r\n"),
                                     1};
constexpr T2EdmMode kSheetTrack{L"Reflector - Track", L"R Track", loop("/Do 0,2\r\nXe\r\nEf\r\n"), 1};
constexpr T2EdmMode kNoPrismFine{L"No Prism - Fine", L"NP Fine", "/Do 0,1\r\nXa\r\n", 1};
constexpr T2EdmMode kNoPrismAverage{L"No Prism - Average", L"NP Avg", "/Do 0,1\r\nXb\r\n", 1};
constexpr T2EdmMode kNoPrismCoarse{L"No Prism - Coarse", L"NP Crs", "/Do 0,1\r\nXc\r\n", 1};
constexpr T2EdmMode kNoPrismLoopFine{L"No Prism - Loop Fine", L"NP LFine", loop("/Do 0,1\r\nXd\r\nEf\r\n"),
                                     1};
constexpr T2EdmMode kNoPrismLoopCoarse{L"No Prism - Loop Coarse", L"NP LCrs", loop("/Do 0,1\r\nXe\r\nEf\r\n"),
                                       1};
constexpr T2EdmMode kNoPrismTrack{L"No Prism - Track", L"NP Track", loop("/Do 0,1\r\nXe\r\nEf\r\n"), 1};

// Three groups of five: prism at 0 to 4, sheet at 5 to 9, no prism at 10 to 14. With 15 entries
// this is among the longest lists, so kT2EdmModeCount cannot be smaller than that.
constexpr auto kDpDmModes =
    edm({kPrismFine, kPrismAverage, kPrismCoarse, kPrismLoopFine, kPrismLoopCoarse, kSheetFine, kSheetAverage,
         kSheetCoarse, kSheetLoopFine, kSheetLoopCoarse, kNoPrismFine, kNoPrismAverage, kNoPrismCoarse,
         kNoPrismLoopFine, kNoPrismLoopCoarse});
// The same 15 places as kDpDmModes, with the track modes instead of loop coarse at 4, 9 and 14.
constexpr auto kDpDmTrackModes =
    edm({kPrismFine, kPrismAverage, kPrismCoarse, kPrismLoopFine, kPrismTrack, kSheetFine, kSheetAverage,
         kSheetCoarse, kSheetLoopFine, kSheetTrack, kNoPrismFine, kNoPrismAverage, kNoPrismCoarse,
         kNoPrismLoopFine, kNoPrismTrack});
constexpr auto kDpDmNineModes = edm({kPrismFine, kPrismAverage, kPrismCoarse, kSheetFine, kSheetAverage,
                                     kSheetCoarse, kNoPrismFine, kNoPrismAverage, kNoPrismCoarse});
// The sheet has no loop modes here, which gives 5 + 3 + 5 = 13 and moves the no-prism group up to
// index 8.
constexpr auto kDpDmThirteenModes =
    edm({kPrismFine, kPrismAverage, kPrismCoarse, kPrismLoopFine, kPrismLoopCoarse, kSheetFine, kSheetAverage,
         kSheetCoarse, kNoPrismFine, kNoPrismAverage, kNoPrismCoarse, kNoPrismLoopFine, kNoPrismLoopCoarse});
// The same nine modes as kDpDmNineModes with the last two groups exchanged: index 3 is "No Prism -
// Fine" here and "Reflector - Fine" there. A stored index therefore means something only together
// with the row.
constexpr auto kDpDmNoPrismFirstModes =
    edm({kPrismFine, kPrismAverage, kPrismCoarse, kNoPrismFine, kNoPrismAverage, kNoPrismCoarse, kSheetFine,
         kSheetAverage, kSheetCoarse});

constexpr T2ModelRecord dpDm(T2ModelRecord r) {
    const std::uint32_t c = r.code;
    // The rows that ask for angles with DC3 and measure in a loop with "Ef".
    const bool dc3 = T2CodeAmong(c, {0x100004, 0x100008, 0x80010002, 0x80040002});
    r.measureAnglesTimeout = 6;
    // The longer time-outs belong to the four rows that measure with "Ef": 60 seconds for
    // 0x80010002 and 30 for the other three. Rows measuring with "Ea" get 10, so a row added to
    // one list should be considered for the other.
    r.measureAllTimeout = c == 0x80010002 ? 60 : T2CodeAmong(c, {0x100004, 0x100008, 0x80040002}) ? 30 : 10;
    r.targetOption1 = 1;
    r.targetOption2 = 1;
    r.infoTimeout = 3;
    r.hasSettingsQuery = 1;
    // Row 0x100008 and row 0x80040002 open with the tilt command; the others, including the two
    // remaining "Ef" rows, open with the NUL byte.
    r.cmdInit = T2CodeAmong(c, {0x100008, 0x80040002}) ? T2Command("Ee\r\n") : kT2NulByte;
    r.cmdAfterConnect = T2CodeAmong(c, {0x4000020, 0x40000002, 0x40000008})
                            ? T2Command("Dq\r\n/Do 2,1\r\nA\r\n")
                            : T2Command("Dq\r\n/Do 2,1\r\n");
    r.cmdTilt = "Ee\r\n";
    r.cmdLevelStart = "/Dn 1,1\r\n";
    r.cmdLevelEnd = "/Dn 1,0\r\n";
    // Must agree with cmdAnglePoll, which makes the same choice, so that a row is asked for angles
    // in one way only.
    r.cmdMeasureAngles = dc3 ? T2Command("\x13") : kT2NulByte;
    r.cmdStartDistance = "Ee\r\n";
    r.cmdAfterMeasure = "\x12";
    r.cmdMeasureAll = dc3 ? T2Command("Ef\r\n") : T2Command("Ea\r\n");
    r.cmdLaserOff = "/Dn 4,1\r\n";
    r.cmdLaserOn = "/Dn 4,0\r\n";
    r.cmdGuideLightOff = T2CodeAmong(c, {0x4000001, 0x4000008, 0x40000002, 0x40000008, 0x80020002})
                             ? T2Command("/Dn 2,0\r\n")
                             : T2Command();
    // The brightness levels are left empty on the "Ef" rows.
    if (!dc3) {
        r.cmdGuideLightLow = "/Dn 2,1\r\n";
        r.cmdGuideLightMedium = "/Dn 2,2\r\n";
        r.cmdGuideLightHigh = "/Dn 2,3\r\n";
    }
    r.cmdSetHz = kT2RunTime;
    r.cmdAnglePoll = dc3 ? T2Command("\x13") : kT2NulByte;
    // sendTargetOnEdmChange stays 0 in this family, since each mode text already starts with its
    // own "/Do 0" target command.
    r.cmdSendTarget = "/Do 1,0\r\n";
    r.cmdInfo = "A\r\n/Dp 8\r\n/Dp 9\r\n";
    // Rows 0x100004, 0x80010002 and 0x80020002 take the default list at the end.
    r.edmModes = T2CodeAmong(c, {0x100008, 0x80040002})                ? kDpDmTrackModes
                 : c == 0x4000001                                      ? kDpDmNineModes
                 : c == 0x4000008                                      ? kDpDmThirteenModes
                 : T2CodeAmong(c, {0x4000020, 0x40000002, 0x40000008}) ? kDpDmNoPrismFirstModes
                                                                       : kDpDmModes;
    return r;
}

// The framed "TC" set: 0x400001, 0x400002, 0x80090001. Modes 2 and 3 (reflectorless) wait for
// the instrument to take the reflectorless targets.
constexpr T2ModelRecord tc(T2ModelRecord r) {
    // Row 0x400002 puts the acknowledge frame behind its queries and has no reflectorless modes
    // and no command to set the direction; the other two rows share the remaining branch.
    const bool second = r.code == 0x400002;
    r.measureAnglesTimeout = 6;
    r.measureDistanceTimeout = 10;
    r.sendTargetOnEdmChange = 1;
    r.infoTimeout = 2;
    r.cmdInit = second ? tcFrames({kTcAck}) : tcFrames({kTcBattery});
    // The two reflectorless target frames are sent here so that the instrument's acceptance can
    // switch modes 2 and 3 on.
    r.cmdAfterConnect = second ? tcFrames({kTcConditions, kTcAck})
                               : tcFrames({kTcConditions, kTcReflectorlessR, kTcReflectorlessN});
    r.cmdMeasureAngles = second ? tcFrames({kTcHorizontal, kTcAck, kTcVertical, kTcAck})
                                : tcFrames({kTcHorizontal, kTcVertical});
    // Both variants are run-time commands; the stored word "DISTANCE" is what distinguishes
    // 0x400002 from the plain marker.
    r.cmdMeasureDistance = second ? T2Command("DISTANCE", T2Command::kRunTime) : kT2RunTime;
    r.cmdAfterMeasure = tcFrames({kTcDistanceOff});
    r.cmdSetHz = second ? T2Command() : kT2RunTime;
    r.cmdInfo = second ? tcFrames({kTcBattery, kTcAck}) : tcFrames({kTcBattery, kTcSerial});
    r.edmModes[0] = {L"IR Fine", L"IR Fine", tcFrames({kTcDistance, kTcMeasure})};
    r.edmModes[1] = {L"IR Coarse", L"IR Crs", tcFrames({kTcDistance, kTcTrack})};
    if (!second) {
        r.edmModes[2] = {L"RL Fine", L"RL Fine",
                         tcFrames({kTcReflectorlessR, kTcReflectorlessN, kTcDistance, kTcMeasure}), 1};
        r.edmModes[3] = {L"RL Coarse", L"RL Crs",
                         tcFrames({kTcReflectorlessR, kTcReflectorlessN, kTcDistance, kTcTrack}), 1};
        // tcFrames() always sets a real length, here 14 + 14 + 13 + 13 = 54 bytes, so the mode has
        // to be withdrawn afterwards. Only the length is cleared; the text stays in the record for
        // when the mode is switched on.
        r.edmModes[2].command.length = kNotOffered;
        r.edmModes[3].command.length = kNotOffered;
    }
    return r;
}

// Elta: 0x800001.
constexpr T2ModelRecord elta(T2ModelRecord r) {
    r.measureAnglesTimeout = 20;
    r.measureAllTimeout = 10;
    r.sendTargetOnEdmChange = 1;
    r.targetOption2 = 1;
    r.cmdInit = "FMW\r\n";
    r.cmdMeasureAngles = "FMW\r\n";
    r.cmdMeasureAll = "FMS\r\n";
    r.cmdSetHz = kT2RunTime;
    // The runs of blanks belong to the text, so reformatting this literal would change what is
    // sent.
    r.cmdSendTarget = "!KA    |           0.035 m   \r\n";
    r.cmdInfo = "?K00a\r\n?K00A\r\n";
    return r;
}

// Laser rangefinders and the angle encoder: 0x1000002, 0x1000004, 0x1000008, 0x1000010.
constexpr T2ModelRecord rangefinder(T2ModelRecord r) {
    const std::uint32_t c = r.code;
    const bool encoder = c == 0x1000010;
    r.sendTargetOnEdmChange = 1;
    r.infoTimeout = c == 0x1000002 ? 0 : 3;
    r.cmdInit = c == 0x1000002 ? T2Command("$PLTIT,RQ,HV\r\n")
                : encoder      ? T2Command("#ID\r\n")
                               : T2Command("$PLTIT,RQ,ID\r\n");
    // Only the encoder has measuring and polling commands. The three laser rows keep these fields
    // empty, with time-outs of 0. The encoder uses one text for the angle and the combined
    // measurement.
    if (encoder) {
        r.cmdMeasureAngles = "$GO,1\r\n";
        r.measureAnglesTimeout = 10;
        r.cmdMeasureAll = "$GO,1\r\n";
        r.measureAllTimeout = 10;
        r.cmdAnglePoll = "#ANG\r\n";
    }
    r.cmdInfo = c == 0x1000002 ? T2Command()
                : encoder      ? T2Command("#ID\r\n $ID\r\n $SN\r\n")
                               : T2Command("$PLTIT,RQ,ID\r\n");
    return r;
}

// Pradel: 0x2000001, 0x10000010, 0x80000002, 0x80080001, 0x80080002, 0x80090002.
constexpr T2ModelRecord pradel(T2ModelRecord r) {
    const std::uint32_t c = r.code;
    r.measureAnglesTimeout = 4;
    r.measureAllTimeout = 10;
    r.sendTargetOnEdmChange = 1;
    // For this row the record holds time-outs, a run-time direction command and two modes that are
    // not offered. The test below excludes it from the fixed command texts.
    if (c == 0x80080001) {
        r.measureDistanceTimeout = 10;
        r.infoTimeout = 4;
    }
    if (c != 0x80080001) {
        // Three commands, each ended by ETX CR LF. The second alone is cmdMeasureAll and the third
        // alone is cmdAfterMeasure, so a change to one of them belongs in each place. The last is
        // split after "\x06" because the zero behind it would be read as part of the escape.
        r.cmdInit = "Z10091\x03\r\nC067\x03\r\n\x06"
                    "006\x03\r\n";
        r.cmdMeasureAngles = "Z10091\x03\r\nC067\x03\r\n\x06"
                             "006\x03\r\n";
        r.cmdStartDistance = "Z34093\x03\r\n";
        r.cmdAfterMeasure = "\x06"
                            "006\x03\r\n";
        r.cmdMeasureAll = "C067\x03\r\n";
    }
    if (c == 0x10000010) {
        r.cmdLaserOff = "ZA0045\x03\r\n";
        r.cmdLaserOn = "ZA0044\x03\r\n";
        r.edmModes = edm({
            {L"Prism", L"Prism", "ZB0040\x03\r\n"},
            {L"No-Prism", L"No-Prism", "ZB1041\x03\r\n", 1},
        });
    }
    // These are the mode texts of 0x10000010 with length 0, so this row starts with no mode on
    // offer.
    if (c == 0x80080001)
        r.edmModes = edm({
            {L"Prism", L"Prism", T2Command("ZB0040\x03\r\n", kNotOffered)},
            {L"No-Prism", L"No-Prism", T2Command("ZB1041\x03\r\n", kNotOffered), 1},
        });
    r.cmdSetHz = c == 0x80000002 ? T2Command() : kT2RunTime;
    return r;
}

// The "meas/", "get/" and "set/" text commands: 0x10000004.
constexpr T2ModelRecord measGetSet(T2ModelRecord r) {
    r.checkLevelBeforeMeasure = 1;
    r.measureAnglesTimeout = 6;
    r.measureDistanceTimeout = 20;
    r.measureAllTimeout = 10;
    r.sendTargetOnEdmChange = 1;
    r.infoTimeout = 2;
    r.hasSettingsQuery = 1;
    r.cmdInit = "get/SN\r\n";
    // The first command is also the text of mode 0, so the instrument starts out in the first mode
    // of the list.
    r.cmdAfterConnect = "set/edm_mode/0\r\nset/prism_type/0\r\nset/prism_cons/0\r\nset/hz_direction/0\r\n";
    r.cmdTilt = "meas/tilt_all\r\n";
    r.cmdLevelStart = "set/laser_plumb/1\r\n";
    r.cmdLevelEnd = "set/laser_plumb/0\r\n";
    r.cmdMeasureAngles = "meas/angle_gon\r\n";
    r.cmdMeasureAll = "meas/all\r\n";
    r.cmdLaserOff = "set/laser_pointer/0\r\n";
    r.cmdLaserOn = "set/laser_pointer/1\r\n";
    r.cmdSetHz = kT2RunTime;
    // The poll asks for degrees while cmdMeasureAngles asks for gon, so the two replies cannot be
    // read with the same unit.
    r.cmdAnglePoll = "meas/angle_degree\r\n";
    r.cmdInfo = "get/SN\r\nget/instrument_model\r\nget/battery_level\r\n";
    // The number in the text is the instrument's own and not the index: indices 0 to 3 send 0, 1,
    // 7 and 10.
    r.edmModes = edm({
        {L"IR Default", L"IR Def", "set/edm_mode/0\r\n"},
        {L"IR Quick", L"IR Qck", "set/edm_mode/1\r\n"},
        {L"RL Default", L"RL Def", "set/edm_mode/7\r\n", 1},
        {L"Foil", L"RL Std", "set/edm_mode/10\r\n"},
    });
    return r;
}

// The 2D Disto A6: 0x20000002.
constexpr T2ModelRecord distoA6(T2ModelRecord r) {
    r.initDelaySeconds = 2;
    r.initTries = 5;
    r.measureAnglesTimeout = 6;
    r.measureDistanceTimeout = 10;
    r.sendTargetOnEdmChange = 1;
    // The only command text this row has; its other command fields stay empty.
    r.cmdInit = "cfm\r\n";
    return r;
}

// The row that carries the no-model code and therefore is never selected.
constexpr T2ModelRecord disabled(T2ModelRecord r) {
    r.measureAnglesTimeout = 6;
    r.measureDistanceTimeout = 10;
    r.sendTargetOnEdmChange = 1;
    // The texts of cmdStartDistance and cmdMeasureDistance joined, so "Q" alone repeats just the
    // last step.
    r.cmdMeasureAngles = "S14\r\nB\r\nQ\r\n";
    r.cmdStartDistance = "S14\r\nB\r\n";
    r.cmdMeasureDistance = "Q\r\n";
    return r;
}

// The demo instrument's row: observations are typed in, every reply is ignored.
constexpr T2ModelRecord demo(T2ModelRecord r) {
    r.sendTargetOnEdmChange = 1;
    return r;
}

// The rows in table order.
constexpr std::array<T2ModelRecord, T2ModelTable::kModelCount> kModels = {
    demo(row(0x1, L"Manual", k1200_8N1, kPrintable, kNoSeparator, "\r", 1)),
    marvetRobotic(row(0x40001, L"Marvet Robotic (0x40001)", k9600_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    marvetRobotic(row(0x40002, L"Marvet Robotic (0x40002)", k9600_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    eaEe(row(0x40010, L"Ea/Ee (0x40010)", k9600_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    eaEe(row(0x40020, L"Ea/Ee (0x40020)", k9600_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    eaEe(row(0x40004, L"Ea/Ee (0x40004)", k9600_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    threeWord(row(0x40008, L"Three-Word (0x40008)", k1200_8N1, kPrintable, kNoSeparator, "\r", 1)),
    geoComRobot(row(0x10001, L"Robotic", k19200_8N1, kPrintable, '\n', "\r", 7)),
    geoCom(row(0x10010, L"FlexLine", k115200_8N1, kPrintable, '\n', "\r", 1)),
    geoComRobot(row(0x10080, L"Nova MS50/MS60", k19200_8N1, kPrintable, '\n', "\r", 7)),
    geoComRobot(row(0x10020, L"iCON Robot 50", k19200_8N1, kPrintable, '\n', "\r", 7)),
    geoComRobot(row(0x10100, L"iCON Robot 60", k19200_8N1, kPrintable, '\n', "\r", 7)),
    geoCom(row(0x10008, L"iCON iCB30", k115200_8N1, kPrintable, '\n', "\r", 1)),
    geoCom(row(0x10040, L"iCON Builder", k115200_8N1, kPrintable, '\n', "\r", 1)),
    geoCom(row(0x10200, L"iCON Builder 60", k115200_8N1, kPrintable, '\n', "\r", 1)),
    geoComRobot(row(0x10400, L"Leica 1100", k19200_8N1, kPrintable, '\n', "\r", 7)),
    gsi(row(0x10002, L"TPS Series (GSI)", k9600_8N1, kPrintable, '\n', "\r", 4)),
    gsi8(row(0x10004, L"Wild Series (GSI-8)", k2400_7E1, kPrintable, kNoSeparator, "\r", 1)),
    distoA6(row(0x20000002, L"2D Disto A6", k9600_8N1, kPrintable, kNoSeparator, "\r", 1)),
    dpDm(row(0x100004, L"Dp/Dm (0x100004)", k38400_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    dpDm(row(0x100008, L"Dp/Dm (0x100008)", k9600_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    kelmir(row(0x100001, L"Kelmir (0x100001)", k1200_8N1, kAllBytes, kNoSeparator, "\r", 1)),
    dpDm(row(0x80010002, L"Dp/Dm (0x80010002)", k38400_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    kelmir(row(0x80010001, L"Kelmir (0x80010001)", k1200_8N1, kAllBytes, kNoSeparator, "\r", 1)),
    ostrellRobotic(row(0x20001, L"Ostrell Robotic (0x20001)", k9600_8N1, kPrintable, kEtx, "\x03", 4)),
    ostrellRobotic(row(0x20008, L"Ostrell Robotic (0x20008)", k9600_8N1, kPrintable, kEtx, "\x03", 1)),
    eaEe(row(0x20010, L"Ea/Ee (0x20010)", k9600_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    eaEe(row(0x20020, L"Ea/Ee (0x20020)", k9600_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    ostrell(row(0x20002, L"Ostrell (0x20002)", k1200_7E1, kPrintable, kEtx, "\x03", 1)),
    ostrell(row(0x20004, L"Ostrell (0x20004)", k1200_7E1, kPrintable, kEtx, "\x03", 1)),
    pradel(row(0x2000001, L"Pradel (0x2000001)", k4800_7E1, kPrintable, '\n', "\n", 1)),
    pradel(row(0x80080001, L"Pradel (0x80080001)", k9600_8N1, kPrintable, kNoSeparator, "", 3)),
    pradel(row(0x80080002, L"Pradel (0x80080002)", k4800_7E1, kPrintable, '\n', "\n", 1)),
    eaEe(row(0x80000001, L"Ea/Ee (0x80000001)", k1200_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    pradel(row(0x80000002, L"Pradel (0x80000002)", k4800_7E1, kPrintable, '\n', "\n", 1)),
    tc(row(0x400001, L"TC (0x400001)", k4800_8N1, kPrintable, '\n', "\n", 2)),
    tc(row(0x400002, L"TC (0x400002)", k4800_8N1, kPrintable, '\n', "\n", 1)),
    elta(row(0x800001, L"Elta R Series", k1200_7O2, kPrintable, '\n', "\n", 4)),
    disabled(row(kT2NoModel, L"ELTA (Old Style)", k1200_7O2, kPrintable, '\n', "\n", 1)),
    threeWord(row(0x1000001, L"Three-Word (0x1000001)", k1200_8N1, kPrintable, kNoSeparator, "\r", 2)),
    rangefinder(row(0x1000002, L"Impulse (CR400)", k4800_8N1, kPrintable, kNoSeparator, "\r", 2)),
    rangefinder(row(0x1000004, L"TruPulse 360 Series", k4800_8N1, kPrintable, kNoSeparator, "\r", 2)),
    rangefinder(row(0x1000008, L"TruPulse 200X Series", k4800_8N1, kPrintable, kNoSeparator, "\r", 2)),
    rangefinder(row(0x1000010, L"MapStar TruAngle", k4800_8N1, kPrintable, '\n', "\r", 2)),
    dpDm(row(0x4000001, L"Dp/Dm (0x4000001)", k38400_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    ostrell(row(0x4000002, L"Ostrell (0x4000002)", k1200_7E1, kPrintable, kEtx, "\x03", 1)),
    eaEe(row(0x4000004, L"Ea/Ee (0x4000004)", k1200_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    dpDm(row(0x4000008, L"Dp/Dm (0x4000008)", k38400_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    dpDm(row(0x4000020, L"Dp/Dm (0x4000020)", k38400_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    ostrell(row(0x8000001, L"Ostrell (0x8000001)", k4800_8N1, kPrintable, kEtx, "\x03", 1)),
    pradel(row(0x10000010, L"Pradel (0x10000010)", k4800_7E1, kPrintable, '\n', "\n", 1)),
    geoCom(row(0x10000001, L"GeoCOM (0x10000001)", k115200_8N1, kPrintable, '\n', "\r", 1)),
    geoComRobot(row(0x10000008, L"GeoCOM Robotic (0x10000008)", k19200_8N1, kPrintable, '\n', "\r", 7)),
    geoComRobot(row(0x10000002, L"GeoCOM Robotic (0x10000002)", k19200_8N1, kPrintable, '\n', "\r", 7)),
    measGetSet(row(0x10000004, L"Text Commands (0x10000004)", k19200_8N1, kPrintable, '\n', "\r", 7)),
    dpDm(row(0x40000002, L"Dp/Dm (0x40000002)", k38400_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    dpDm(row(0x40000008, L"Dp/Dm (0x40000008)", k38400_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    eaEe(row(0x40000004, L"Ea/Ee (0x40000004)", k1200_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    eaEe(row(0x40000001, L"Ea/Ee (0x40000001)", k1200_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    eaEe(row(0x80020001, L"Ea/Ee (0x80020001)", k1200_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    dpDm(row(0x80020002, L"Dp/Dm (0x80020002)", k38400_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    threeWord(row(0x80040001, L"FTD 02", k9600_8N1, kPrintable, kNoSeparator, "\r", 1)),
    dpDm(row(0x80040002, L"FTS102", k9600_8N1, kAllBytes, '\n', "\r\x06\x15", 2)),
    tc(row(0x80090001, L"RUILD R2/RCS", k4800_8N1, kPrintable, '\n', "\n", 2)),
    pradel(row(0x80090002, L"RUILD RIS", k4800_7E1, kPrintable, '\n', "\n", 1)),
};

// A row left out of the list above would be an empty record without a name.
static_assert(std::all_of(kModels.begin(), kModels.end(),
                          [](const T2ModelRecord& r) { return !r.name.empty(); }),
              "the model table lists all its rows");

// These two have a record type of their own, with four flags in place of command texts, and are
// not part of kModels. The 2D Disto A6 is an ordinary model row instead. The check for empty names
// above does not extend to this list.
constexpr std::array<T2DistoRecord, T2ModelTable::kDistoCount> kDistos{{
    {0x20000004, L"3D Disto", {1, 1, 1, 0}},
    {0x20000008, L"S910", {0, 0, 0, 1}},
}};

} // namespace

// The span points at constants that live as long as the program, so callers may keep it and need
// not copy the rows. They come in the order of the list and are read-only; a caller that switches
// a mode on has to do so in its own copy.
std::span<const T2ModelRecord> T2ModelTable::Models() {
    return kModels;
}

// Refers to static constants in the same way as Models(), with one entry for each Disto.
std::span<const T2DistoRecord> T2ModelTable::Distos() {
    return kDistos;
}
