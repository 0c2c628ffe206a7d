// What the receiver's main processor sends: replies in "$$" frames, the board output it carries
// in "RG" pieces (GSOF packets, NovAtel-style binary logs, NMEA sentences), and the board's
// prompt outside any frame.
#include "program/gnss/drivers/G2CHC.h"

#include "program/gnss/drivers/G2DriverProfile.h"
#include "program/gnss/drivers/G2Gsof.h"
#include "program/gnss/drivers/G2NovatelLog.h"
#include "program/gnssdata/G2Codec.h"
#include "program/survey/CSurveyUtility.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace std::literals;

// Two '$', two letters, one byte this parser does not read, then the payload length at index 5;
// the payload begins at index 6.
constexpr std::size_t kFrameHead = 6;
// The identity comes as 55 + 55 + 18 = 128 bytes in three replies.
constexpr int kIdentityPart = 55, kIdentityLast = 18;
constexpr double kNoDop = 10000;
constexpr std::uint8_t kPrompt[] = {'\r', '\n', '<', 'O', 'K', '\r', '\n', '[', 'C', 'O', 'M'};

bool letters(const std::uint8_t* b, const char* l) {
    return b[2] == std::uint8_t(l[0]) && b[3] == std::uint8_t(l[1]);
}

CString ansi(const std::uint8_t* bytes, std::size_t length) {
    CString text;
    if (length > 0) CSurveyUtility::FromAnsiBytes(reinterpret_cast<const char*>(bytes), text, int(length));
    return text;
}

// Sets the verdict and returns 1, so a handler can finish in one return statement. A handler that
// returns 0 leaves the verdict as it was: the message decides nothing about the pending command.
int pass(int& verdict, int value = G2Base::kPass) {
    verdict = value;
    return 1;
}

} // namespace

// Commands carry their letters at the same place as replies, index 2 and 3. A pending command
// under four bytes matches nothing.
bool G2CHC::waitingFor(const char* l) const {
    const char* pending = PendingCommand();
    return PendingLength() >= 4 && pending[2] == l[0] && pending[3] == l[1];
}

// Sorts one message by its letters. Board output is taken at any time, but the other replies count
// only while a command with the matching letters is pending, so a late reply cannot confirm a
// different command.
int G2CHC::ParseData(const char* message, int length, int& verdict) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(message);
    if (!b || length < 5 || b[0] != '$' || b[1] != '$') return notFrame(b, length, verdict);
    // Five bytes pass the test above but do not yet hold the length byte at index 5.
    if (std::size_t(length) < kFrameHead) return 0;
    // The stated length is cut to what arrived: 55 stated in a 40-byte message gives n = 34.
    // Handlers that ask for an exact length then refuse the reply.
    const int n = std::min<int>(b[5], length - int(kFrameHead));
    const std::uint8_t* payload = b + kFrameHead;
    if (letters(b, "RG")) return boardOutput(payload, n, verdict);
    if (letters(b, "RH")) {
        boardTrailer(payload, n);
        return 0;
    }
    // For these letters the reply's arrival is the confirmation; its payload is not read.
    static constexpr const char* kConfirmed[] = {"RK", "RM", "RZ", "FY", "SG", "SJ", "ST", "SW", "VR"};
    for (const char* l : kConfirmed)
        if (letters(b, l)) return waitingFor(l) ? pass(verdict) : 0;
    if (letters(b, "SD")) return waitingFor("SD") ? batteryReply(payload, n, verdict) : 0;
    if (letters(b, "SI")) return waitingFor("SI") ? identityReply(payload, n, verdict) : 0;
    // The one pair whose letters differ: a "VS" command is answered by "VI".
    if (letters(b, "VI")) return waitingFor("VS") ? radioReply(payload, n, verdict) : 0;
    return 0;
}

int G2CHC::notFrame(const std::uint8_t* b, int length, int& verdict) {
    if (b && length > 10 && std::memcmp(b, kPrompt, sizeof kPrompt) == 0) return pass(verdict);
    return 0;
}

// Board output

int G2CHC::boardOutput(const std::uint8_t* payload, int n, int& verdict) {
    // boardTrailer collects in the same buffer under kind 2, so a change of kind drops the
    // unfinished bytes of the other.
    if (streamKind_ != 1) streamLength_ = 0;
    streamKind_ = 1;
    // An empty piece is the answer to an "RG" command. Pieces with data are stream content and
    // never give a verdict.
    if (n == 0) return waitingFor("RG") ? pass(verdict) : 0;
    // A piece that would overflow the buffer is dropped together with all that was held, since the
    // message could no longer be completed.
    if (streamLength_ + std::size_t(n) > kStreamSize) {
        ++droppedPieces_;
        streamLength_ = 0;
        return 0;
    }
    std::memcpy(streamBuffer_.data() + streamLength_, payload, std::size_t(n));
    streamLength_ += std::size_t(n);
    const std::uint8_t* s = streamBuffer_.data();
    const std::size_t held = streamLength_;
    bool complete = false;
    if (s[0] == G2Gsof::kStx && held >= 3 && s[2] == G2Gsof::kGeneralOutput) {
        // An ETX value can also occur inside the data, so the length byte has to fit too: with
        // s[3] = 40, an ETX as the 30th byte does not end the packet.
        complete = held >= 4 && s[held - 1] == G2Gsof::kEtx && s[3] < held;
    } else if (s[0] == G2NovatelLog::kSync1 && (held < 2 || s[1] == G2NovatelLog::kSync2) &&
               (held < 3 || s[2] == G2NovatelLog::kSync3)) {
        // The whole length is the header length at index 3, the 16-bit message length at index 8
        // and the CRC. Index 9 must have arrived before it can be worked out, hence the 10. A
        // header of 28 and a message of 72 complete at 100 + kCrcBytes.
        complete = held >= 10 && held == s[3] + G2Codec::GetUInt16(s, held, 8, 0) + G2NovatelLog::kCrcBytes;
        if (held >= 10 && held > s[3] + G2Codec::GetUInt16(s, held, 8, 0) + G2NovatelLog::kCrcBytes)
            streamLength_ = 0; // longer than its own header says: no log
    } else if (s[0] == '$' && (held < 2 || s[1] == 'G')) {
        // A sentence has no length of its own, so CR LF at the end of the held bytes completes it.
        complete = held >= 2 && s[held - 2] == '\r' && s[held - 1] == '\n';
    } else if (!(s[0] == G2Gsof::kStx && held < 3)) {
        // The held bytes start no known message and are dropped, so that the next piece can begin
        // one. One or two bytes after an STX are kept, because the type byte at index 2 is still
        // to come.
        streamLength_ = 0;
    }
    // Tested before completeness, so a piece that leaves its message unfinished also bumps while
    // the count stands at 10.
    if (messagesLeft_ == 10) bump(kBump);
    if (!complete) return 0;
    --messagesLeft_;
    boardMessage();
    // Cleared only after boardMessage, which reads the bytes and their length from these members.
    streamLength_ = 0;
    return 0;
}

// Collects "RH" pieces as boardOutput does "RG" pieces, but uses only their length: the content is
// counted as one message and not decoded.
void G2CHC::boardTrailer(const std::uint8_t* payload, int n) {
    if (streamKind_ != 2) streamLength_ = 0;
    streamKind_ = 2;
    if (streamLength_ + std::size_t(n) > kStreamSize) {
        ++droppedPieces_;
        streamLength_ = 0;
        return;
    }
    std::memcpy(streamBuffer_.data() + streamLength_, payload, std::size_t(n));
    streamLength_ += std::size_t(n);
    // The first byte fixes the whole length: 3 gives 8 * 3 + 10 = 34 bytes. The test for zero
    // comes first because streamBuffer_[0] is left over from earlier data when nothing is held.
    if (streamLength_ == 0 || streamLength_ != std::size_t(8 * streamBuffer_[0] + 10)) return;
    if (messagesLeft_ == 1) bump(kBump);
    --messagesLeft_;
    streamLength_ = 0;
}

// The first byte is enough to choose the decoder, because boardOutput completes only these three
// kinds. The sentence is passed on without its CR LF.
void G2CHC::boardMessage() {
    const std::uint8_t* s = streamBuffer_.data();
    if (s[0] == G2Gsof::kStx) return gsofPacket(s, streamLength_);
    if (s[0] == G2NovatelLog::kSync1) return novatelLog(s, streamLength_);
    nmeaSentence(s, streamLength_ - 2);
}

void G2CHC::gsofPacket(const std::uint8_t* p, std::size_t length) {
    if (G2Codec::VerifyChecksum(p, length) != 1 || length < 8) {
        ++droppedRecords_;
        return;
    }
    if (p[2] != G2Gsof::kGeneralOutput) return;
    // The length byte counts three page bytes (index 4 to 6) and the records after them; four
    // bytes before and two behind make up the 6. With m = 40 there are 37 bytes of records in a
    // packet of at least 46.
    const std::size_t m = p[3];
    if (m < 3 || m + 6 > length) {
        ++droppedRecords_;
        return;
    }
    const std::size_t data = m - 3;
    // When the pages no longer fit, the earlier ones are dropped and collecting starts again with
    // this page.
    if (gsofLength_ + data > kGsofSize) gsofLength_ = 0;
    std::memcpy(gsofBuffer_.data() + gsofLength_, p + 7, data);
    gsofLength_ += data;
    // Index 5 is the page number and index 6 the last page's number. Records can run across pages,
    // so decoding waits until the two are equal; a single page has 0 in both.
    if (p[5] != p[6]) return;
    const double antenna = G2DriverProfile::AntennaHeight(ProfileSet());
    droppedRecords_ += G2Gsof::Decode(gsofBuffer_.data(), gsofLength_, WorkingData(), antenna, [this] {
        PublishPosition(1, 0);
        ++publishedPositions_;
    });
    gsofLength_ = 0;
}

// Decodes one complete log into the working data. In the switch, break means the log was refused
// and leads to the count of dropped records at the end; applied logs and unknown ids return before
// it.
void G2CHC::novatelLog(const std::uint8_t* f, std::size_t length) {
    G2NovatelLog::Header h;
    if (G2NovatelLog::Inspect(f, length, kStreamSize, h) != G2NovatelLog::Scan::Frame) {
        ++droppedRecords_;
        return;
    }
    const std::uint8_t* m = f + h.headerLength;
    const std::size_t l = h.messageLength;
    G2Data& data = WorkingData();
    switch (h.id) {
    case G2NovatelLog::kBestPosition:
        if (G2NovatelLog::ApplyBestPosition(m, l, h.week, h.seconds,
                                            G2DriverProfile::AntennaHeight(ProfileSet()), data) != 1)
            break;
        PublishPosition(1, 0);
        ++publishedPositions_;
        return;
    case G2NovatelLog::kPseudorangeDop: {
        if (G2NovatelLog::ApplyDop(m, l, kNoDop, data.satellites) != 1) break;
        const std::uint32_t count = G2Codec::GetUInt32(m, l, 24, 0);
        // Emptied only after ApplyDop has accepted the log, so a refused one leaves the former
        // list in place.
        usedPrns_.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            bool read = false;
            const int prn = int(G2Codec::ReadUInt32(m, l, 28 + 4 * std::size_t(i), 0, &read));
            // The count comes from the message itself; reading stops where the message ends, even
            // if the count promises more.
            if (!read) break;
            // Moves the board's GLONASS numbers to the NMEA range, 38 to 65 and 61 to 88, so that
            // they match the satellites taken from the GSV sentences.
            addUsedPrn(prn >= 38 && prn <= 61 ? prn + 27 : prn);
        }
        return;
    }
    case G2NovatelLog::kReferenceStation:
        if (G2NovatelLog::ApplyReferenceStation(m, l, data.correction) != 1) break;
        return;
    case G2NovatelLog::kBaseline:
        if (G2NovatelLog::ApplyBaseline(m, l, data) != 1) break;
        return;
    default:
        return;
    }
    ++droppedRecords_;
}

void G2CHC::addUsedPrn(int prn) {
    if (int(usedPrns_.size()) >= kUsedPrns) {
        ++droppedPrns_;
        return;
    }
    usedPrns_.push_back(prn);
}

// Fields count from 1, the sentence name, so 4 to 15 are the twelve satellite slots of a GSA
// sentence. Slots that do not read as a number are skipped. GPGSA starts the list afresh, while
// GNGSA adds to it.
void G2CHC::setUsedPrns(const G2Fields& fields, bool append) {
    if (!append) usedPrns_.clear();
    for (int f = 4; f <= 15; ++f) {
        int prn = 0;
        if (fields.IntAt(f, prn) == 1) addUsedPrn(prn);
    }
}

void G2CHC::nmeaSentence(const std::uint8_t* text, std::size_t length) {
    // The checksum is not part of the last field.
    std::size_t end = length;
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] == '*') end = i;
    CSurveyUtility::FromAnsiBytes(reinterpret_cast<const char*>(text), sentence_, int(end));
    const std::wstring_view s = sentence_.view();
    const G2Fields fields(s);
    const std::wstring_view name = fields.At(1);
    G2Data& data = WorkingData();
    if (name == L"$GPGGA"sv) {
        if (fields.Count() != 16) return;
        double age = 0;
        // Field 14 of GGA is the age of the corrections; it is used only for the board family that
        // identityComplete numbers 1.
        if (boardFamily_ == 1 && fields.DoubleAt(14, age) == 1) data.correction.age = age;
        // No coordinates are taken from the sentence; it only triggers the publication of the
        // working data.
        PublishPosition(0, 0);
        return;
    }
    if (name == L"$GPGSA"sv || name == L"$GNGSA"sv) return setUsedPrns(fields, name == L"$GNGSA"sv);
    if (name != L"$GPGSV"sv && name != L"$GLGSV"sv) return;
    int count = 0, number = 0;
    if (fields.IntAt(2, count) != 1 || fields.IntAt(3, number) != 1) return;
    G2DataSatelliteList& list = data.satellites;
    // The first GPGSV empties the list for both systems and GLGSV adds to it, so the GPS sentences
    // have to come before the GLONASS ones.
    if (name == L"$GPGSV"sv && number == 1) list.RemoveSatellites(G2Constellation::kAll);
    // Up to four satellites per sentence, four fields each: k = 2 reads fields 13 to 16. A slot
    // without number, elevation or azimuth is skipped, but one without signal strength is kept.
    for (int k = 0; k < 4; ++k) {
        G2DataSatellite sat;
        if (fields.IntAt(5 + 4 * k, sat.prn) != 1 || fields.IntAt(6 + 4 * k, sat.elevation) != 1 ||
            fields.IntAt(7 + 4 * k, sat.azimuth) != 1)
            continue;
        int snr = 0;
        if (fields.IntAt(8 + 4 * k, snr) == 1) sat.snr[0] = snr;
        list.AddSatellite(sat, 0);
    }
    // The last GLONASS sentence closes the round, and only then is the list complete enough to
    // publish.
    if (name == L"$GLGSV"sv && number == count) publishSatellites();
}

void G2CHC::publishSatellites() {
    G2DataSatelliteList& list = WorkingData().satellites;
    // Old marks go first, so a satellite that has left the solution does not stay marked.
    // usedPrns_ holds bare numbers, hence the match with any constellation.
    list.ClearUsed(G2Constellation::kAll);
    for (int prn : usedPrns_)
        list.SetUsed(prn, 1, G2Constellation::kAny);
    list.ClassifyByNMEARange();
    list.Sort();
    PublishPosition(0, 0);
}

// Replies

int G2CHC::batteryReply(const std::uint8_t* payload, int n, int& verdict) {
    if (n != 5) return pass(verdict, kFail);
    // 66 stands for 0 % and 80 for 100 %, so 73 gives 50 %. The clamp shows 66 and below as 10 %.
    const double percent = std::clamp((payload[1] - 66) * 100.0 / 14.0, 10.0, 100.0);
    hardware.powerTexts[0].Format(L"%.0f%%", percent);
    return pass(verdict);
}

// Collects the three identity parts at offsets 0, 55 and 110. A part of the wrong length is
// ignored without advancing the count, and the pending command gets its verdict only with the
// third.
int G2CHC::identityReply(const std::uint8_t* payload, int n, int& verdict) {
    const int expected = identityParts_ == 2 ? kIdentityLast : kIdentityPart;
    if (identityParts_ > 2 || n != expected) return 0;
    std::memcpy(identityBuffer_.data() + identityParts_ * kIdentityPart, payload, std::size_t(n));
    if (++identityParts_ < 3) return 0;
    identityComplete();
    return pass(verdict);
}

void G2CHC::identityComplete() {
    const std::uint8_t* b = identityBuffer_.data();
    std::size_t end = 0;
    while (end < kIdentitySize && b[end] != 0)
        ++end;
    CString text = ansi(b, end);
    // G2Fields splits at commas, so the spaces of the first text are turned into commas. From "A
    // B", text 0 receives B and text 1 receives A.
    text.Replace(L" ", L",");
    const G2Fields fields(text.view());
    hardware.identityTexts[0] = CString(std::wstring(fields.At(2)).c_str());
    hardware.identityTexts[1] = CString(std::wstring(fields.At(1)).c_str());
    // The third text starts at the fixed offset 52 and ends at the next zero byte or at the end of
    // the buffer.
    std::size_t thirdEnd = 52;
    while (thirdEnd < kIdentitySize && b[thirdEnd] != 0)
        ++thirdEnd;
    hardware.identityTexts[2] = ansi(b + 52, thirdEnd - 52);
    CString radio;
    radioFamily_ = 0;
    switch (b[126]) {
    case 2: {
        radioFamily_ = 1;
        static constexpr const wchar_t* kNames[] = {L"Motorola Radio", L"CHC-FX909 (450-470MHz)",
                                                    L"CHC-FX589 (450-470MHz)", L"CHC-FX589 (410-430MHz)",
                                                    L"CHC-FX589 (430-450MHz)"};
        // Values 1 to 4 pick their own name; 0 and everything above 4 fall back to the first.
        radio = b[59] >= 1 && b[59] <= 4 ? kNames[b[59]] : kNames[0];
        break;
    }
    case 3:
        radio = L"Lifangsheng";
        break;
    case 4:
        radio = L"Huace TR";
        break;
    case 5:
        radioFamily_ = 2;
        radio = L"SATEL";
        break;
    default:
        break;
    }
    SetRadioModel(L"Model", radio);
    // The board byte and the family number are crossed: 1 becomes family 2, 2 becomes family 1,
    // and other values become 0.
    boardFamily_ = b[90] == 1 ? 2 : b[90] == 2 ? 1 : 0;
}

int G2CHC::radioReply(const std::uint8_t* payload, int n, int& verdict) {
    if (n <= 5) return 0;
    // Frame bytes: 7 the packet's command code, 13 its first value byte.
    const std::uint8_t* f = payload - kFrameHead;
    const int code = f[7];
    // The answer to another packet (one sent without waiting) confirms nothing.
    if (PendingLength() > 7 && std::uint8_t(PendingCommand()[7]) != code) return 0;
    // Frame index 13 is payload index 7, so it exists only from eight payload bytes on; shorter
    // replies count as value 0.
    const int value = n > 7 ? f[13] : 0;
    G2DataRadioConfig& radio = radioConfig;
    switch (code) {
    case 43:
    case 82:
    case 86:
    case 87:
    case 88:
    case 89:
    case 93:
    case 94:
    case 95:
    case 96:
    case 102:
    case 105:
    case 107:
    case 109:
    case 116: // the modem's start, counted by the link start like the packets around it
    case 117:
    case 120:
    case 130:
    case 132:
    case 134:
    case 136:
        return pass(verdict);
    case 99: {
        if (n != 13) return 0;
        static constexpr const wchar_t* kTexts[] = {
            L"Initializing GSM",           nullptr,
            L"Connecting to NTRIP caster", L"Initializing TCP connection",
            L"Connected to NTRIP caster",  L"Initializing PPP connection",
            L"Initializing SIM card",      L"Waiting for signal"};
        // Status 1 has no text and values of 8 or more lie outside the table; in both cases the
        // text shown before stays.
        if (value < int(std::size(kTexts)) && kTexts[value])
            G2DriverServices::Current().SetWaitStatusText(kTexts[value]);
        // The text is shown whatever the verdict. With status 4 expected, a reply of 2 shows
        // "Connecting to NTRIP caster" and fails the command.
        return pass(verdict, value == expectedModemStatus_ ? kPass : kFail);
    }
    case 110:
        if (n != 13) return 0;
        // The choices are rebuilt before the selection is made among them. They depend on
        // radioFamily_ from the identity reply; with family 0 the list stays empty.
        radio.RemoveAllProtocols();
        if (radioFamily_ == 1) {
            radio.AddProtocol(1, L"CHC");
            radio.AddProtocol(5, L"Transparent");
            radio.AddProtocol(6, L"TRIMTALK");
        } else if (radioFamily_ == 2) {
            radio.AddProtocol(5, L"Transparent");
            radio.AddProtocol(6, L"TRIMTALK");
            radio.AddProtocol(8, L"Satel 3AS");
            radio.AddProtocol(9, L"PCC 4FSK");
        }
        radio.SelectProtocol(value);
        // A 16-bit count of 12.5 kHz steps, low byte first: 192 and 143 make 36800, which is 460
        // MHz.
        radio.frequency = (f[15] * 256.0 + f[14]) * 12500.0;
        radio.frequencyValid = 1;
        return pass(verdict);
    case 118:
        if (n != 11) return 0;
        radio.RemoveAllPowers();
        radio.AddPower(2, L"100 mW");
        radio.AddPower(3, L"500 mW");
        radio.AddPower(4, L"1 W");
        radio.SelectPower(value);
        return pass(verdict);
    case 121:
        if (n != 11) return 0;
        radio.linkRates.RemoveAll();
        radio.AddLinkRate(1, L"4800");
        // The codes do not follow the speeds: 0 is 9600 and 1 is 4800.
        radio.AddLinkRate(0, L"9600");
        radio.AddLinkRate(2, L"19200");
        radio.SelectLinkRate(value);
        return pass(verdict);
    case 131:
        if (n != 11) return 0;
        radio.scratchValue = value;
        radioSettingPresent_ = 1;
        return pass(verdict);
    case 133:
        if (n != 42) return 0;
        radio.RemoveAllChannels();
        for (int i = 0; i < 16; ++i) {
            // Sixteen pairs from frame index 13 to 44, low byte first, in the same 12.5 kHz steps.
            // The exact length test above ensures that all of them are present. Channels are
            // stored from 0 but shown from 1.
            const double hz = (f[14 + 2 * i] * 256.0 + f[13 + 2 * i]) * 12500.0;
            CString text;
            text.Format(L"%d - %.4f MHz", i + 1, hz * 1e-6);
            radio.AddChannel(i, text, hz, 0);
        }
        return pass(verdict);
    case 135:
        if (n != 11) return 0;
        radio.SelectChannel(value);
        return pass(verdict);
    case 137:
        if (n != 11) return 0;
        radio.RemoveAllChannelSpacings();
        radio.AddChannelSpacing(0, L"12.5 kHz");
        radio.AddChannelSpacing(2, L"25 kHz");
        radio.SelectChannelSpacing(value);
        return pass(verdict);
    default:
        return 0;
    }
}
