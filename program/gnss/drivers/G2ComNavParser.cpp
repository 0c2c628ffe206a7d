// What ComNav receivers send: text lines (command replies, "#VERSIONA", the port and log lists,
// "$GPNTR", the internal radio's "$$S" replies) and NovAtel-style binary logs, cut from the byte
// stream with an offset cursor: each block is scanned once from where the last one stopped, and
// the unconsumed rest is moved to the buffer start once per block.
#include "program/gnss/drivers/G2ComNav.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/framework/G2Internet.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

using namespace std::literals;

constexpr int kLittle = 0;
// Compared for equality in pseudorangeDop, which works because a double holds 10000 exactly.
constexpr double kNoDop = 10000;
constexpr int kSensorStatus = 10;
constexpr int kTiltCompensation = 12;
constexpr int kSourcetable = 318;
constexpr std::size_t kSensorStatusLength = 24;
// The last field read is the double at offset 72, which ends at 80, so one length test covers
// every read of the message.
constexpr std::size_t kTiltLength = 80;
// These three are separate bits of sensorWarnings. sensorStatus and tiltCompensation each change
// only their own bits and leave the rest as they are.
constexpr int kWarningMagnetic = 4;
constexpr int kWarningCalibrate = 8;
constexpr int kWarningTiltInvalid = 16;

bool printable(std::uint8_t b) {
    return b >= 0x20 && b <= 0x7E;
}

// The bytes at which the cutting may do more than drop what it reads: a line's end, a log's first
// sync byte, and the first bytes of the lines that go on past a byte that is not printable.
constexpr std::array<bool, 256> kMarks = [] {
    // continuesLine lets only texts that begin with '#' or '$' go on. A further opening byte
    // accepted there has to be marked here too, or noiseLength could drop the start of such a
    // line.
    std::array<bool, 256> marks{};
    for (std::uint8_t b : {std::uint8_t('\r'), G2NovatelLog::kSync1, std::uint8_t('#'), std::uint8_t('$')})
        marks[b] = true;
    return marks;
}();

// From a stray byte: how many bytes are noise, dropped unread. Up to the next mark only runs of
// printable bytes that neither end a line nor go on past their end lie between stray bytes, so the
// cutting goes on at the run that holds the byte before the mark, or at the mark. Without a mark it
// goes on at the run that the block ends in, or at the block's last byte, which a stray byte
// waits on.
std::size_t noiseLength(const std::uint8_t* p, std::size_t available) {
    // Counting starts after p[0], the stray byte itself.
    std::size_t mark = 1;
    while (mark < available && !kMarks[p[mark]])
        ++mark;
    // For the bytes 01 'A' 02 'B' 'C' '$' the mark is at 5 and the walk back stops at 3, so 'B',
    // 'C' and '$' stay to be scanned as one run. The loop needs no lower bound, because p[0] is
    // not printable.
    std::size_t run = mark;
    while (printable(p[run - 1]))
        --run;
    // With a single byte available this gives 0, which the caller raises to 1.
    return run == available ? available - 1 : run;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of a shorter text, which then simply compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// The commands an "OK!" line confirms.
bool okConfirms(std::string_view c, bool corsSetup) {
    // The command must be in lower case already. The blank at the end of most entries keeps a
    // longer word from matching. "log versiona" is absent on purpose of its reply: only the
    // version line itself may confirm it.
    static constexpr std::string_view kPrefixes[] = {"unlogall "sv,
                                                     "undulation "sv,
                                                     "rtkdynamics "sv,
                                                     "rtksource "sv,
                                                     "rtkobsmode "sv,
                                                     "set static "sv,
                                                     "set anthigh "sv,
                                                     "set calibration "sv,
                                                     "set pvtfreq "sv,
                                                     "set rtkfreq "sv,
                                                     "fix "sv,
                                                     "dgpstxid "sv,
                                                     "com com"sv,
                                                     "interfacemode "sv,
                                                     "set datalink radio "sv,
                                                     "set datalink gprs "sv,
                                                     "set datalink gsm"sv,
                                                     "saveconfig"sv,
                                                     "log comconfiga"sv,
                                                     "log loglista"sv,
                                                     "tst connect "sv,
                                                     "tst setgprs "sv,
                                                     "tst setcorsmp "sv,
                                                     "tst setcors disconn"sv};
    // "tst setcors disconn" is in the table and passes at any time, while a plain "tst setcors"
    // depends on the flag in the last line.
    for (std::string_view prefix : kPrefixes)
        if (startsWith(c, prefix)) return true;
    // Covers the logs that StartBase orders, such as "log com2 rtcm1005b ontime 5".
    if (startsWith(c, "log ") && contains(c, " ontime")) return true;
    // These words are looked for anywhere in the command, so a command that has something in front
    // of them, as "unlockoutsystem" has, matches as well.
    if (contains(c, "ecutoff") || contains(c, "rtkelevmask")) return true;
    if (contains(c, "lockoutsystem ") || contains(c, "lockout ")) return true;
    return corsSetup && startsWith(c, "tst setcors ");
}

// Whether a line goes on past the byte after its printable text: the version reply's fill bytes
// and the radio's "$$SW" and "$$SR" replies hold bytes that are not printable.
bool continuesLine(std::string_view text, std::uint8_t next) {
    // Judged on the text gathered so far: a radio reply may go on only once its four opening
    // characters are there. scanLine tests for CR first, so a CR ends these lines too.
    const bool versionFill = !text.empty() && text[0] == '#' && (next == 0x00 || next == 0xFF);
    const bool radioReply = text.size() >= 4 && (startsWith(text, "$$SW") || startsWith(text, "$$SR"));
    return versionFill || radioReply;
}

int constellationOfPrn(int prn) {
    // The ranges leave gaps. A number such as 120 falls in one and gives kUnknown;
    // satellitesAndPower still lists that satellite.
    if (prn >= 1 && prn <= 32) return G2Constellation::kGps;
    if (prn >= 38 && prn <= 61) return G2Constellation::kGlonass;
    if (prn >= 71 && prn <= 106) return G2Constellation::kGalileo;
    if (prn >= 141 && prn <= 177) return G2Constellation::kBeiDou;
    return G2Constellation::kUnknown;
}

int rateCodeOfMs(int ms) {
    // Only exact intervals have a code: 1000 gives 16, while 750 gives 0, the same value as for no
    // output.
    static constexpr std::pair<int, int> kCodes[] = {{50, 1},      {100, 2},     {200, 4},     {500, 8},
                                                     {1000, 16},   {2000, 32},   {5000, 64},   {10000, 128},
                                                     {15000, 256}, {30000, 512}, {60000, 1024}};
    for (auto [interval, code] : kCodes)
        if (interval == ms) return code;
    return 0;
}

std::uint32_t baudCodeOf(long baud) {
    switch (baud) {
    case 4800:
        return 512;
    case 19200:
        return 8192;
    case 38400:
        return 0x4000;
    case 57600:
        return 0x40000;
    case 115200:
        return 0x20000;
    // 9600 has no case of its own and gets 2048, as does every rate not listed above.
    default:
        return 2048;
    }
}

CString powerText(int byte) {
    // The low six bits run from 0 to 63. 32 gives 3232 / 64 = 50, 63 gives 99, and 1 still gives
    // 1, so "Not Present" stands for zero bits alone.
    const int percent = (byte & 0x3F) * 101 / 64;
    if (percent == 0) return L"Not Present";
    // Written out rather than formatted: the log comes every few seconds with both powers.
    std::wstring text = L"%";
    // Digits go in from the right: "%" becomes "0%" and then "50%". A percent of 0 would leave a
    // bare "%", but it has returned above.
    for (int rest = percent; rest > 0; rest /= 10)
        text.insert(text.begin(), wchar_t(L'0' + rest % 10));
    return CString(std::move(text));
}

CString withoutQuotes(const CString& text) {
    std::wstring s(text.view());
    s.erase(std::remove(s.begin(), s.end(), L'"'), s.end());
    return CString(std::wstring_view(s));
}

std::wstring widen(std::string_view text) {
    // Each byte becomes one wide character. That holds for the lines scanLine delivers, which
    // contain only characters from 0x20 to 0x7E.
    return std::wstring(text.begin(), text.end());
}

std::uint64_t now() {
    return CLinkServices::Current().Clock().Now();
}

} // namespace

// Accumulation and framing

void G2ComNav::append(const std::uint8_t* bytes, std::size_t length) {
    // A block that fills the buffer by itself replaces everything held, and only its last 40000
    // bytes are kept.
    if (length >= kParseBufferSize) {
        std::memcpy(parseBuffer_.data(), bytes + (length - kParseBufferSize), kParseBufferSize);
        parseLength_ = kParseBufferSize;
        // lineScanned_ counts from the buffer start, so it loses its meaning whenever the start
        // changes here. With 0, scanLine also clears lineText_ and begins again.
        lineScanned_ = 0;
        return;
    }
    if (parseLength_ + length > kParseBufferSize) {
        // The oldest bytes make room: 39000 held and 2000 new drop 1000, which leaves the buffer
        // exactly full.
        const std::size_t drop = parseLength_ + length - kParseBufferSize;
        std::memmove(parseBuffer_.data(), parseBuffer_.data() + drop, parseLength_ - drop);
        parseLength_ -= drop;
        lineScanned_ = 0;
    }
    std::memcpy(parseBuffer_.data() + parseLength_, bytes, length);
    parseLength_ += length;
}

int G2ComNav::ParseData(const char* message, int length, int& verdict) {
    if (!message || length <= 0) return 0;
    append(reinterpret_cast<const std::uint8_t*>(message), std::size_t(length));
    int result = 0;
    std::size_t at = 0;
    bool more = false;
    // Each turn either moves the cursor or sets more, which leaves an unfinished line or log for
    // the next block. The results are joined with OR, so one confirming line among several is
    // enough.
    while (at < parseLength_ && !more) {
        const std::uint8_t* p = parseBuffer_.data() + at;
        const std::size_t available = parseLength_ - at;
        if (printable(*p)) {
            // The progress kept from the last block belongs to the text at the buffer start only;
            // a line further on begins afresh.
            if (at != 0) lineScanned_ = 0;
            const std::size_t used = scanLine(p, available, result, verdict);
            // scanLine returns 0 only when the line has not ended yet.
            more = used == 0;
            at += used;
            continue;
        }
        if (*p != G2NovatelLog::kSync1) {
            // Stray bytes and the noise after them go at once; a lone one waits for the next block.
            more = available == 1 && *p < G2NovatelLog::kSync1;
            // The lower limit of 1 serves a lone byte above kSync1, for which noiseLength gives 0;
            // without it the loop would stand still.
            at += more ? 0 : std::max<std::size_t>(1, noiseLength(p, available));
            continue;
        }
        // A sync byte at the very end of the block passes on to Inspect, as its second byte has
        // not arrived.
        if (available > 1 && p[1] != G2NovatelLog::kSync2) {
            at += 1; // not a sync: without the call
            continue;
        }
        G2NovatelLog::Header header;
        switch (G2NovatelLog::Inspect(p, available, kParseBufferSize, header)) {
        case G2NovatelLog::Scan::More:
            more = true;
            break;
        case G2NovatelLog::Scan::NotSync:
            at += 1;
            break;
        case G2NovatelLog::Scan::BadThird:
            // Both matched sync bytes go. The third is looked at afresh, since it may begin a line
            // or another log.
            at += 2;
            break;
        case G2NovatelLog::Scan::BadFrame:
            ++droppedLogs_;
            // Only the first byte goes, not the whole supposed frame, so a line or log that begins
            // inside it is still found.
            at += 1;
            break;
        case G2NovatelLog::Scan::Frame:
            // The message pointer leads into parseBuffer_ and holds only until the remaining bytes
            // are moved below.
            result |= HandleBinaryLog(header.id, header.week, header.seconds, p + header.headerLength,
                                      header.messageLength, verdict);
            at += header.FrameLength();
            break;
        }
    }
    if (at > 0) {
        // lineScanned_ was counted from the cursor, which becomes the buffer start here, so it
        // remains right for the next block.
        std::memmove(parseBuffer_.data(), parseBuffer_.data() + at, parseLength_ - at);
        parseLength_ -= at;
    }
    return result;
}

std::size_t G2ComNav::scanLine(const std::uint8_t* p, std::size_t available, int& result, int& verdict) {
    // Goes on where the last block ended. After "OK" the count is 2; when "!" and CR follow, only
    // these are read, and "OK!" is handled with 3 bytes consumed.
    std::size_t n = lineScanned_;
    if (n == 0) {
        lineText_.clear();
        // A run that ends at a byte which neither ends a line nor lets it go on is stray: it goes
        // without being copied. Noise is made of such runs, most a byte or two long.
        std::size_t end = 0;
        // ParseData calls this at a printable byte only, so end is at least 1 here and cannot be
        // mistaken for the 0 that asks for more.
        while (end < available && printable(p[end]))
            ++end;
        if (end < available && p[end] != '\r' &&
            !continuesLine(std::string_view(reinterpret_cast<const char*>(p), end), p[end]))
            return end;
    }
    for (; n < available; ++n) {
        // The run of printable bytes at once.
        std::size_t end = n;
        while (end < available && printable(p[end]))
            ++end;
        lineText_.append(reinterpret_cast<const char*>(p + n), end - n);
        n = end;
        if (n == available) break;
        const std::uint8_t b = p[n];
        if (b == '\r') {
            result |= HandleTextLine(lineText_, verdict);
            lineScanned_ = 0;
            // The CR is not counted as consumed. ParseData meets it next and drops it as a stray
            // byte together with the LF.
            return n;
        }
        // The unprintable byte is skipped and not added to lineText_, so character positions in
        // the text count printable characters only.
        if (continuesLine(lineText_, b)) continue;
        lineScanned_ = 0;
        return n;
    }
    // Everything so far is in lineText_, and the bytes stay in the buffer until the line's end
    // comes.
    lineScanned_ = available;
    return 0;
}

// Text lines

int G2ComNav::HandleTextLine(std::string_view line, int& verdict) {
    // Satellite sentences may arrive at any moment between replies, so they are taken out before
    // anything is compared with the waiting command.
    if (nmeaSatelliteLine(line)) return 0;
    // A lower-case copy, since the command may have been written in any case and the prefixes are
    // in lower case. Without a waiting command the text is empty and confirms nothing.
    std::string command(PendingCommand(), std::size_t(PendingLength()));
    std::transform(command.begin(), command.end(), command.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    bool confirmed = false;
    if (startsWith(line, "OK!"))
        confirmed = okConfirms(command, corsSetupActive_ == 1);
    else if (startsWith(line, "Modified Cpu Frequency"))
        confirmed = startsWith(command, "set cpufreq ");
    const std::wstring wide = widen(line);
    if (!confirmed && startsWith(command, "log versiona")) confirmed = versionLine(wide, verdict) == 1;
    if (!confirmed) {
        // The port and log lists only fill members while their command waits; they do not confirm
        // it. The "OK!" line does that through okConfirms.
        if (startsWith(command, "log comconfiga")) portConfigLine(wide);
        if (startsWith(command, "log loglista")) logListLine(wide);
        // Tried whatever command is waiting, because the baseline sentence is not the answer to
        // one.
        baselineLine(wide);
        // The two radio commands differ in their reply: reading needs a "$$SW" line whose digits
        // can be decoded, writing needs no more than the opening of "$$SR".
        if (startsWith(command, "$$0011")) confirmed = radioSettingsLine(wide, verdict) == 1;
        if (!confirmed && startsWith(command, "$$0000") && startsWith(line, "$$SR")) confirmed = true;
    }
    if (confirmed) verdict = kPass;
    return confirmed ? 1 : 0;
}

bool G2ComNav::nmeaSatelliteLine(std::string_view line) {
    // The two talker letters are not looked at, so "$GPGSV" and "$GLGSV" both pass. The length
    // test comes first and makes the positions up to 5 valid.
    if (line.size() < 7 || line[0] != '$' || line.substr(3, 2) != "GS"sv ||
        (line[5] != 'A' && line[5] != 'V'))
        return false;
    // A damaged sentence is reported as handled, so it is dropped here and not tried as a reply.
    if (G2Codec::VerifyChecksum(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()) != 1)
        return true;
    // The parser's verdict is no answer to a command.
    int ignored = kNoAnswer;
    if (nmeaSatellites_.ParseGSAGSV(widen(line), WorkingData().satellites, 0, ignored, nullptr,
                                    std::uint32_t(now())) == 1)
        PublishPosition(0, 0);
    return true;
}

int G2ComNav::versionLine(std::wstring_view line, int& verdict) {
    CString field;
    // Nothing has been changed up to here, so another line that comes while the version is awaited
    // leaves the identity as it was.
    if (G2Codec::CountFields(line) <= 1 || G2Codec::GetField(line, 1, field) != 1 || field != L"#VERSIONA")
        return 0;
    // Fields 14 to 17 fill the four texts. A missing field leaves the earlier text in place.
    for (int i = 0; i < 4; ++i)
        if (G2Codec::GetField(line, 14 + i, field) == 1) hardware.identityTexts[i] = withoutQuotes(field);
    if (G2Codec::GetField(line, 14, field) == 1) {
        std::string serial = withoutQuotes(field).utf8();
        // Leading zeros go: "00012300" becomes "12300". For a text of zeros only,
        // find_first_not_of gives npos, and the limit to the size then erases it all.
        serial.erase(0, std::min(serial.find_first_not_of('0'), serial.size()));
        serialNumber_ = serial;
        // The server edition's base ID is its own serial number, the same text that linkModem
        // sends as its mount point.
        if (editionNumber() == kEditionServer) Profile().netServerBaseID.Set(std::string_view(serialNumber_));
    }
    verdict = kPass;
    return 1;
}

void G2ComNav::portConfigLine(std::wstring_view line) {
    const std::size_t at = line.find(L"COM1,");
    if (at == std::wstring_view::npos) return;
    double baud = 0;
    // The rate is read from just after the five characters of "COM1,".
    G2Codec::ViewDouble(line.substr(at + 5), baud);
    // A rate no int holds is, like any other rate not in the table, given the default code.
    com1BaudCode_ = baudCodeOf(IntegerOf<int>(baud).value_or(0));
}

void G2ComNav::logListLine(std::wstring_view line) {
    if (line.substr(0, 5) != L"COM1,"sv) return;
    // The order is that of nmeaRateCodes_, so an entry's place here is its index there.
    static constexpr std::wstring_view kLogs[] = {L"GPZDA", L"GPGGA", L"GPGSA", L"GPGSV",
                                                  L"GPVTG", L"GPGLL", L"GPRMC", L"GPGST"};
    const G2Fields fields(line);
    double period = 0;
    for (std::size_t i = 0; i < std::size(kLogs); ++i) {
        if (fields.At(2) != kLogs[i] || G2Codec::ViewDouble(fields.At(5), period) != 1) continue;
        // A period beyond the range of int has no rate code, like any other period not in the table.
        const double ms = period * 1000.0 + 1e-6;
        // The small amount added above keeps a product just below a whole number, such as
        // 49.9999999, from ending as 49. A line with GPGGA in field 2 and 1.0 in field 5 gives
        // 1000 ms, so code 16 goes to index 1.
        const std::optional<int> whole = ms >= 0 ? IntegerOf<int>(ms) : std::nullopt;
        nmeaRateCodes_[i] = whole ? rateCodeOfMs(*whole) : 0;
    }
    // Only set here; SetRoverCorrections clears it before it asks for the list.
    if (fields.At(3) == L"BINARY"sv) binaryLogOnCom1_ = 1;
}

void G2ComNav::baselineLine(std::wstring_view line) {
    const G2Fields fields(line);
    if (fields.At(1) != L"$GPNTR"sv) return;
    double d[3] = {};
    G2DataCorrection& correction = WorkingData().correction;
    for (int i = 0; i < 3; ++i) {
        if (G2Codec::ViewDouble(fields.At(5 + i), d[i]) == 1 && std::isfinite(d[i])) continue;
        // One missing or non-finite component discards the whole baseline, so no mixture of new
        // and old values is left behind.
        correction.ClearBaseline();
        return;
    }
    correction.SetBaseline(d[0], d[1], d[2]);
}

int G2ComNav::radioSettingsLine(std::wstring_view line, int& verdict) {
    // The smallest length makes position 13, the last one read, valid.
    if (line.size() < 14 || line.substr(0, 4) != L"$$SW"sv) return 0;
    int frequency = 0;
    const std::wstring_view digits = line.substr(4, 7);
    const auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9' ? int(c - L'0') : -1; };
    // All checks stand before Clear(), so a damaged reply leaves the earlier radio settings
    // untouched.
    if (std::any_of(digits.begin(), digits.end(), [&](wchar_t c) { return digit(c) < 0; })) return 0;
    if (digit(line[12]) < 0 || digit(line[13]) < 0) return 0;
    // Seven digits are at most 9999999, which an int holds. 4605000 becomes a frequency of
    // 460500000.
    G2Codec::ViewInt(digits, frequency);
    radioConfig.Clear();
    radioConfig.frequency = frequency * 100.0;
    radioConfig.frequencyValid = 1;
    radioConfig.AddProtocol(2, L"TT450S");
    radioConfig.AddProtocol(3, L"Transparent");
    // A reference station profile is offered the first two protocols only.
    if (Profile().profileType != structProfileG2::kTypeReference) {
        radioConfig.AddProtocol(4, L"Pradel");
        radioConfig.AddProtocol(1, L"Mac");
    }
    // Position 11 is passed over; 12 holds the protocol and 13 the power. "21" there selects
    // TT450S and 1 W.
    radioConfig.SelectProtocol(digit(line[12]));
    radioConfig.AddPower(0, L"500 mW");
    radioConfig.AddPower(1, L"1 W");
    radioConfig.AddPower(2, L"2 W");
    radioConfig.SelectPower(digit(line[13]));
    verdict = kPass;
    return 1;
}

// Binary logs

int G2ComNav::HandleBinaryLog(int id, int week, double seconds, const std::uint8_t* m, std::size_t length,
                              int& verdict) {
    // Only the source table can answer a command. The other logs update the working data or the
    // read-back members and return 0, and unknown numbers are ignored.
    switch (id) {
    case G2NovatelLog::kBestPosition:
        bestPosition(week, seconds, m, length);
        return 0;
    case G2NovatelLog::kBestVelocity:
        bestVelocity(m, length);
        return 0;
    case G2NovatelLog::kPseudorangeDop:
        pseudorangeDop(m, length);
        return 0;
    case G2NovatelLog::kReferenceStation:
        referenceStation(m, length);
        return 0;
    case kSourcetable:
        return sourcetableLog(m, length, verdict);
    case G2NovatelLog::kSatellitesAndPower:
        satellitesAndPower(m, length);
        return 0;
    case kSensorStatus:
        sensorStatus(m, length);
        return 0;
    case kTiltCompensation:
        tiltCompensation(m, length);
        return 0;
    default:
        return 0;
    }
}

void G2ComNav::bestPosition(int week, double seconds, const std::uint8_t* m, std::size_t length) {
    G2Data& data = WorkingData();
    const int applied =
        G2NovatelLog::ApplyBestPosition(m, length, week, seconds, antennaHeight(), data, kAlsoSolvedStatus);
    // A log that cannot be applied is counted and nothing is published for it.
    if (applied != 1) return dropShort();
    G2DataPosition& position = data.position;
    // Cleared for each epoch, so a flag from an earlier position does not stay when the tilt step
    // below is skipped.
    position.tilt.compensationApplied = 0;
    const structProfileG2& p = Profile();
    // While the tilt offset is being measured the position is left uncorrected by the tilt values.
    if (IsTiltAvailable() == 1 && p.bubbleEnable == 1 && IsTiltOffsetMeasuring() != 1) {
        // This driver reports that the receiver applies the declination, so it is switched off
        // here and not added a second time.
        position.tilt.applyDeclination = ReceiverAppliesDeclination() == 1 ? 0 : 1;
        position.tilt.declinationFromModel = p.bubbleMagneticDeclinationComputed;
        position.tilt.userDeclination = p.bubbleMagneticDeclinationValue;
        // The first argument is 1 only when the receiver has the tilt hardware and the profile
        // asks for compensation.
        position.ApplyTiltCompensation(HasTiltHardware() == 1 && p.bubbleTiltCompensated == 1 ? 1 : 0, 0);
    }
    // Once per epoch: averaging and automatic recording count every publication.
    PublishPosition(1, 0);
    ++publishedPositions_;
}

void G2ComNav::bestVelocity(const std::uint8_t* m, std::size_t length) {
    double speed = 0, track = 0;
    if (G2NovatelLog::DecodeBestVelocity(m, length, speed, track) != 1) return dropShort();
    // Stored without publishing; the values go out with whatever publication comes next.
    WorkingData().position.speed = speed;
    WorkingData().position.course = track;
}

void G2ComNav::pseudorangeDop(const std::uint8_t* m, std::size_t length) {
    double pdop = 0, hdop = 0;
    if (G2NovatelLog::DecodePseudorangeDop(m, length, pdop, hdop) != 1) return dropShort();
    G2DataSatelliteList& list = WorkingData().satellites;
    // The receiver's mark for no value is turned into zeros in all three fields.
    if (pdop == kNoDop) {
        list.pdop = list.hdop = list.vdop = 0;
        return;
    }
    // The vertical part is derived from the other two: a PDOP of 2.5 and an HDOP of 1.5 give the
    // root of 6.25 - 2.25, which is 2.0.
    list.pdop = pdop;
    list.hdop = hdop;
    // An HDOP above the PDOP (a receiver's rounding) gives 0, not a NaN.
    list.vdop = std::sqrt(std::max(0.0, pdop * pdop - hdop * hdop));
}

void G2ComNav::referenceStation(const std::uint8_t* m, std::size_t length) {
    G2NovatelLog::ReferenceStation log;
    if (G2NovatelLog::DecodeReferenceStation(m, length, log) != 1) return dropShort();
    G2DataCorrection& correction = WorkingData().correction;
    // Without an engine the reference position keeps its earlier values, while the station number
    // and format are still updated.
    if (CGPSPosition* engine = G2FixServices::Current().GetEngine()) {
        G2DataPosGeod& r = correction.referencePosition;
        engine->XyzToGeodetic(log.x, log.y, log.z, &r.latitude, &r.longitude, &r.height);
    }
    correction.stationId = CString(log.id);
    static constexpr const wchar_t* kFormats[] = {L"", L"RTCM2", L"RTCA", L"CMR", L"RTCM3"};
    // The type is the index: 4 gives RTCM3, 0 an empty text, and 5 or more "Unknown".
    correction.format = log.type < std::size(kFormats) ? kFormats[log.type] : L"Unknown";
}

int G2ComNav::sourcetableLog(const std::uint8_t* m, std::size_t length, int& verdict) {
    const std::string_view text(reinterpret_cast<const char*>(m), length);
    std::size_t start = 0;
    // Each piece ends at a CR, and text after the last CR is not used. Lines that are not mount
    // point entries fail to parse and are passed over.
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', start)) {
        std::string piece(text.substr(start, cr - start));
        piece.erase(std::remove(piece.begin(), piece.end(), '\n'), piece.end());
        start = cr + 1;
        G2DataNTRIPMountpoint entry;
        if (G2Internet::ParseSourcetableEntry(CString(piece), entry) == 1) sourcetable.AddMountpoint(entry);
    }
    const std::string_view command(PendingCommand(), std::size_t(PendingLength()));
    // The entries above are added in any case; only a waiting "tst setcors" is confirmed by the
    // log. This is what ends the long wait in GetSourcetable.
    if (!startsWith(command, "tst setcors ")) return 0;
    verdict = kPass;
    return 1;
}

void G2ComNav::satellitesAndPower(const std::uint8_t* m, std::size_t length) {
    int count = 0, power = 0, flags = 0;
    if (G2NovatelLog::DecodeSatelliteHeader(m, length, count, power, flags) != 1) return dropShort();
    G2DataSatelliteList& list = WorkingData().satellites;
    // The list is built anew from each log, so satellites no longer reported disappear. It is
    // emptied only after the header has been decoded, so a short log leaves it alone.
    list.RemoveSatellites(G2Constellation::kAll);
    for (int i = 0; i < count; ++i) {
        const G2NovatelLog::SatelliteRecord r = G2NovatelLog::DecodeSatellite(m, length, flags, i);
        G2DataSatellite s;
        s.prn = r.prn;
        s.azimuth = r.azimuth;
        s.elevation = r.elevation;
        s.snr[0] = r.snr;
        // The log record is taken to mean use when it has a signal: an SNR of 0 counts as not
        // used.
        s.used = r.snr != 0 ? 1 : 0;
        s.constellation = constellationOfPrn(r.prn);
        list.AddSatellite(s, 0);
    }
    // The two high bits tell which power the low six belong to. 0xA0 writes "50%" to the second
    // text and leaves the first as it was.
    if (power & 0x80) hardware.powerTexts[1] = powerText(power);
    if (power & 0x40) hardware.powerTexts[0] = powerText(power);
}

void G2ComNav::sensorStatus(const std::uint8_t* m, std::size_t length) {
    if (length < kSensorStatusLength) return dropShort();
    // Read as signed bytes, so 0xFF arrives as -1 and not as 255.
    compassCalibrationStatus_ = std::int8_t(m[0]);
    levelCalibrationStatus_ = std::int8_t(m[1]);
    int& warnings = WorkingData().position.tilt.sensorWarnings;
    // Either byte being 1 raises the calibration warning; it is cleared when neither is.
    warnings = m[3] == 1 || m[2] == 1 ? warnings | kWarningCalibrate : warnings & ~kWarningCalibrate;
    // Each date is a two-byte year followed by one byte each for month and day, here from offset
    // 12 and below from offset 8.
    calibrationDate1_ = COleDateTime(G2Codec::GetUInt16(m, length, 12, kLittle), m[14], m[15], 0, 0, 0);
    calibrationDate2_ = COleDateTime(G2Codec::GetUInt16(m, length, 8, kLittle), m[10], m[11], 0, 0, 0);
}

void G2ComNav::tiltCompensation(const std::uint8_t* m, std::size_t length) {
    const std::uint64_t tick = now();
    // Messages arriving every 100 ms are handled at 0, 300 and 600 ms; those between are passed
    // over without counting as dropped. The flag lets the first message through even if the clock
    // has not yet reached 300.
    if (tiltTicked_ && tick - lastTiltMessageTick_ < kTiltThinningMs) return;
    tiltTicked_ = true;
    // Noted before the length test, so a short message also starts a new interval.
    lastTiltMessageTick_ = tick;
    if (length < kTiltLength) return dropShort();
    const structProfileG2& p = Profile();
    G2DataPosition& position = WorkingData().position;
    int& warnings = position.tilt.sensorWarnings;
    warnings = m[0] == 0 ? warnings | kWarningTiltInvalid : warnings & ~kWarningTiltInvalid;
    const double field = G2Codec::ReadDouble(m, length, 72, kLittle);
    // A strong field raises the warning only while the profile has tilt compensation on.
    const bool magnetic = field > p.bubbleMagneticFieldMax && p.bubbleTiltCompensated == 1;
    warnings = magnetic ? warnings | kWarningMagnetic : warnings & ~kWarningMagnetic;
    // The reject limit is not applied while the tilt offset is being measured.
    const int checkLimit = p.bubbleTiltReject == 1 && IsTiltOffsetMeasuring() != 1 ? 1 : 0;
    position.SetTiltAngles(p.bubbleEnable, G2Codec::ReadDouble(m, length, 64, kLittle),
                           G2Codec::ReadDouble(m, length, 56, kLittle), checkLimit, p.bubbleTiltRejectValue);
    double heading = G2Codec::ReadDouble(m, length, 48, kLittle) + 180.0;
    // Brings the turned heading into the range from 0 to below 360: 350 becomes 530 and then 170.
    // fmod keeps the sign, so -200 becomes -20 and the next line makes it 340.
    heading = std::fmod(heading, 360.0);
    if (heading < 0) heading += 360.0;
    position.SetCompassHeading(heading);
    PublishPosition(0, 1);
}
