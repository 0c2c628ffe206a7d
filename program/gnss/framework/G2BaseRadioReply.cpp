// The replies of external UHF radios reached through the receiver port, by the radio type of the
// running exchange and the last command sent: binary commands with a zero-sum check byte (types 2
// and 0x2000000), "SL" text commands (8, 0x4000000, and relayed by the receiver in "#PASS" log
// lines, 32), a frequency-hopping modem (256), "link"/"state" text commands (2048, 4096, 0x40000)
// and 0x55 0xAA binary frames (0x80000). Every byte read is checked against the message length.
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/G2Codec.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/IntegerOf.h"

#include <cmath>
#include <cstring>
#include <set>

namespace {

using Radio = G2DataRadioConfig;

// One entry of a selection list: id is the number the radio uses in its replies, or a value in mW
// or Hz, and the reply code later selects by it.
struct Choice {
    int id;
    const wchar_t* name;
};

bool contains(const CString& text, const wchar_t* part) {
    return text.Find(part) >= 0;
}

double number(const CString& text) {
    return CSurveyUtility::LeadingNumber(text);
}

// Gives 0 when the number has no int value, so a caller cannot tell such text from a real 0; where
// 0 is no valid answer, as for the channel count in slReply, the caller tests for n > 0.
int integer(const CString& text) {
    return IntegerOf<int>(number(text)).value_or(0);
}

// The number in the characters (at most count) just before the marker; false without the marker.
bool numberBefore(const CString& text, const wchar_t* marker, int count, double& value) {
    const int at = text.Find(marker);
    if (at < 0) return false;
    // Clamped so that a marker near the start does not give a negative position: in "1000 mW" the
    // marker is at 4, and with a count of 5 the start becomes 0 and the text read is "1000".
    const int start = std::max(0, at - count);
    value = number(text.Mid(start, at - start));
    return true;
}

// Appends without clearing, so a caller that needs a fresh list empties it first, as the "link
// prot" branches of linkReply2048 and linkReply4096 do.
template <class List> void addChoices(List& list, std::initializer_list<Choice> choices) {
    for (const Choice& c : choices)
        list.Add({0, c.id, c.name});
}

// The return value 1 means that the reply settled the pending command, and the verdict tells how.
// The parsers return 0 for anything else and then leave the verdict as it was.
int pass(int& verdict) {
    verdict = G2Base::kPass;
    return 1;
}

int fail(int& verdict) {
    verdict = G2Base::kFail;
    return 1;
}

// The third byte is the status: 01 83 00 passes and 01 83 05 fails. The caller must already have
// checked that three bytes are present.
int acknowledged(const std::uint8_t* b, int& verdict) {
    verdict = b[2] == 0 ? G2Base::kPass : G2Base::kFail;
    return 1;
}

// Binary radios: 0x01, reply byte, value.
int zeroSumReply(Radio& radio, const std::uint8_t* b, int m, int& verdict) {
    radio.caption = L"Pacific Crest";
    // This length test covers b[2], the only byte after the reply code that the cases below and
    // acknowledged() read.
    if (m < 3 || b[0] != 0x01) return 0;
    switch (b[1]) {
    case 0x84:
        // The reply carries just the current channel, so the list is filled with the numbers 0 to
        // 15, without frequencies, before one is selected.
        for (int id = 0; id < 16; ++id)
            radio.AddChannel(id, CString(std::to_wstring(id)), 0, 0);
        radio.SelectChannel(b[2]);
        return pass(verdict);
    case 0x88:
        addChoices(radio.protocols, {{0, L"Transparent (timeout)"},
                                     {1, L"Transparent (char)"},
                                     {2, L"Packet"},
                                     {3, L"Auto-repeater"},
                                     {4, L"Fast Asynchronous"},
                                     {5, L"TrimMark II/IIe"},
                                     {6, L"TrimTalk 450s"}});
        radio.SelectProtocol(b[2]);
        return pass(verdict);
    case 0x8C:
        // Any value above 1 is folded to 1, so the field holds 0 or 1.
        radio.scrambling = b[2] > 1 ? 1 : b[2];
        radio.scramblingValid = 1;
        return pass(verdict);
    case 0xAA:
        radio.squelch = b[2];
        radio.squelchValid = 1;
        return pass(verdict);
    case 0xD9:
        // Only the value 1 counts as on here; a 2 gives 0, unlike the scrambling value above.
        radio.repeater = b[2] == 1 ? 1 : 0;
        radio.repeaterValid = 1;
        return pass(verdict);
    case 0x83:
    case 0x87:
    case 0x8B:
    case 0x9D:
    case 0x9E:
    case 0xA9:
    case 0xD8:
        return acknowledged(b, verdict);
    default:
        return 0;
    }
}

// Codes outside the table, such as 12 and 13, give "Unknown", and the model query still passes.
const wchar_t* extendedModelName(int code) {
    switch (code) {
    case 7:
        return L"ADL Foundation";
    case 8:
        return L"ADL SLR3";
    case 9:
        return L"ADL Vantage";
    case 10:
        return L"ADL Sentry";
    case 11:
        return L"ADL Vantage Pro";
    case 14:
        return L"ADL RXO";
    default:
        return L"Unknown";
    }
}

// Takes the sent command as well as the reply, because the channel frequency reply (0xB8) does not
// say which channel it belongs to; that number is read from the third byte of the command.
int extendedZeroSumReply(G2Base& driver, Radio& radio, const std::uint8_t* b, int m,
                         const std::uint8_t* command, int& verdict) {
    radio.caption = L"Pacific Crest";
    if (m < 3 || b[0] != 0x01) return 0;
    switch (b[1]) {
    case 0xB4:
        driver.SetRadioModel(L"Model", extendedModelName(b[2]));
        return pass(verdict);
    case 0xB3: {
        // Three 16-bit numbers at offsets 2, 4 and 6 need eight bytes; a shorter frame is left
        // unrecognised. The values 1, 5 and 12 give "1.05.12".
        if (m < 8) return 0;
        CString version;
        version.Format(L"%d.%02d.%d", int(G2Codec::GetInt16(b, size_t(m), 2, 1)),
                       int(G2Codec::GetInt16(b, size_t(m), 4, 1)),
                       int(G2Codec::GetInt16(b, size_t(m), 6, 1)));
        driver.SetRadioFirmware(L"Version", version);
        return pass(verdict);
    }
    case 0xB8:
        // A status byte of 0 and the four frequency bytes at offset 3 need seven bytes. With
        // another status or a shorter frame no channel is added, yet the command still passes.
        if (b[2] == 0 && m >= 7) {
            const double hz = double(std::int32_t(G2Codec::GetUInt32(b, size_t(m), 3, 1)));
            CString text;
            // The frequency arrives in Hz: channel 5 at 438125000 is shown as "5 - 438.1250 MHz".
            text.Format(L"%d - %.4f MHz", int(command[2]), hz / 1e6);
            radio.AddChannel(command[2], text, hz, 0);
        }
        return pass(verdict);
    case 0x84:
        // Only selects; for this radio type the channel entries come one at a time from the 0xB8
        // replies.
        radio.SelectChannel(b[2]);
        return pass(verdict);
    case 0xB6:
        // Cleared first so that a repeated query does not append the two spacings again.
        radio.RemoveAllChannelSpacings();
        radio.AddChannelSpacing(1, L"12.5 kHz");
        radio.AddChannelSpacing(0, L"25 kHz");
        radio.SelectChannelSpacing(b[2]);
        return pass(verdict);
    case 0x88:
        addChoices(radio.protocols, {{0, L"Transparent (timeout)"},
                                     {1, L"Transparent (char)"},
                                     {2, L"Packet Switched"},
                                     {5, L"TrimMark II/IIe"},
                                     {6, L"TrimTalk 450s"},
                                     {7, L"Satel"},
                                     {8, L"TT450S (HW)"},
                                     {9, L"TrimMark 3"},
                                     {10, L"Transparent FST"}});
        radio.SelectProtocol(b[2]);
        return pass(verdict);
    case 0x8C:
    case 0xAA:
    case 0xD9:
        // These three replies have the same layout for both binary radio types, so the common
        // function fills in the fields.
        return zeroSumReply(radio, b, m, verdict);
    case 0x86:
        // Listed by rising rate, not by id: id 5 is 8000 and stands between id 2 (4800) and id 3
        // (9600).
        addChoices(radio.linkRates, {{2, L"4800"}, {5, L"8000"}, {3, L"9600"}, {6, L"16000"}, {4, L"19200"}});
        radio.SelectLinkRate(b[2]);
        return pass(verdict);
    case 0x83:
    case 0x85:
    case 0x87:
    case 0x8B:
    case 0x9D:
    case 0x9E:
    case 0xA9:
    case 0xD8:
    case 0xF0:
        return acknowledged(b, verdict);
    default:
        return 0;
    }
}

// "SL@E?": the protocols whose numbers the reply lists, one per comma-separated field.
void addListedProtocols(Radio& radio, const CString& reply) {
    // The numbers are collected first and then matched in the order of the table, so the order and
    // any repeats in the reply do not matter. A reply "1,0,9" adds Satel, then Pacific Crest 4FSK;
    // 9 is not in the table and is dropped.
    std::set<int> listed;
    const int count = G2Codec::CountFields(reply.view());
    for (int n = 1; n <= count; ++n) {
        CString field;
        if (G2Codec::GetField(reply.view(), n, field) != 1) continue;
        field.Trim();
        // SpanIncluding gives the leading run of digits, so equality means that the whole field is
        // digits and "3a" is not taken as 3. An empty field would equal its own empty span, hence
        // the separate test.
        if (!field.IsEmpty() && field.SpanIncluding(L"0123456789") == field) listed.insert(integer(field));
    }
    static constexpr Choice kProtocols[] = {{0, L"Satel"},
                                            {1, L"Pacific Crest 4FSK"},
                                            {2, L"Pacific Crest GMSK"},
                                            {5, L"Pacific Crest FST"},
                                            {3, L"Trimtalk GMSK (Pacific Crest)"},
                                            {4, L"Trimtalk GMSK (Trimble)"},
                                            {20, L"8FSK FEC OFF"},
                                            {21, L"8FSK FEC ON"},
                                            {22, L"16FSK FEC ON"}};
    for (const Choice& c : kProtocols)
        if (listed.count(c.id)) radio.AddProtocol(c.id, c.name);
}

// The ids are in mW, to match the number slReply reads before " mW". The list depends on
// radio.modelValue, so the model has to be known before the power reply arrives; any other model
// gets the full list.
void addSlPowers(Radio& radio) {
    if (radio.modelValue == L"EASy-35W") {
        addChoices(radio.powers, {{10000, L"10 W"}, {20000, L"20 W"}, {25000, L"25 W"}, {35000, L"35 W"}});
        return;
    }
    if (radio.modelValue == L"M3-TR3") {
        addChoices(radio.powers, {{100, L"100 mW"}, {200, L"200 mW"}, {500, L"500 mW"}, {1000, L"1000 mW"}});
        return;
    }
    addChoices(radio.powers, {{10, L"10 mW"},
                              {20, L"20 mW"},
                              {50, L"50 mW"},
                              {100, L"100 mW"},
                              {200, L"200 mW"},
                              {500, L"500 mW"},
                              {1000, L"1 W"},
                              {10000, L"10 W"},
                              {20000, L"20 W"},
                              {25000, L"25 W"},
                              {35000, L"35 W"}});
}

// The answers do not name their query, so each branch looks at the command that was sent. The
// reply is taken by value because some branches edit it.
int slReply(G2Base& driver, Radio& radio, CString reply, const CString& command, int& verdict) {
    radio.caption = L"SATEL";
    // Tested before the command, so a setting command that is answered with "OK" or "ERROR" needs
    // no branch of its own.
    if (contains(reply, L"OK")) return pass(verdict);
    if (contains(reply, L"ERROR")) return fail(verdict);
    if (contains(command, L"SL%D?") || contains(command, L"SL%V?")) {
        // The line ending is removed because the rest is stored as it stands as the model or
        // firmware text.
        reply.Remove(L'\r');
        reply.Remove(L'\n');
        if (contains(command, L"SL%D?"))
            driver.SetRadioModel(L"Model", reply);
        else
            driver.SetRadioFirmware(L"Firmware", reply);
        return pass(verdict);
    }
    // The number of channels is kept in scratchValue; zero, or text without a number, stores 0 and
    // fails the command.
    if (contains(command, L"SL$C?")) {
        const int n = integer(reply);
        radio.scratchValue = n > 0 ? n : 0;
        return n > 0 ? pass(verdict) : fail(verdict);
    }
    if (contains(command, L"SL$L?")) {
        // With the labels and units gone the fields are plain numbers: "CH 05,TX 438.12500 MHz"
        // becomes "05,438.12500", which gives the text "05 - 438.12500 MHz" and 438125000 Hz.
        for (const wchar_t* unit : {L"TX ", L"RX ", L"CH ", L" MHz", L" kHz", L" mW"})
            reply.Replace(unit, L"");
        int channel = 0;
        double mhz = 0;
        if (G2Codec::GetFieldInt(reply.view(), 1, channel) != 1 ||
            G2Codec::GetFieldDouble(reply.view(), 2, mhz) != 1)
            return fail(verdict);
        CString text;
        text.Format(L"%02d - %.5f MHz", channel, mhz);
        radio.AddChannel(channel, text, mhz * 1e6, 0);
        return pass(verdict);
    }
    if (contains(command, L"SL$F?")) {
        radio.SelectChannel(integer(reply));
        return pass(verdict);
    }
    double value = 0;
    // Nine characters hold three digits, the point and five decimals: "438.12500 MHz" gives
    // 438.125 and is stored as 438125000 Hz. Without the marker no later branch matches this
    // command, and the result is 0.
    if (contains(command, L"SL&F?") && numberBefore(reply, L" MHz", 9, value)) {
        radio.frequency = value * 1e6;
        radio.frequencyValid = 1;
        return pass(verdict);
    }
    if (contains(command, L"SL&W?") && contains(reply, L" kHz")) {
        if (radio.modelValue == L"M3-TR3")
            addChoices(radio.spacings, {{12500, L"12.5 kHz"}, {25000, L"25 kHz"}});
        else
            addChoices(radio.spacings, {{12500, L"12.5 kHz"}, {20000, L"20 kHz"}, {25000, L"25 kHz"}});
        // The reply is in kHz and the ids are in Hz, so "12.5 kHz" selects 12500.
        radio.SelectChannelSpacing(IntegerOf<int>(number(reply) * 1000).value_or(0));
        return pass(verdict);
    }
    if (contains(command, L"SL%F?")) {
        radio.fec = integer(reply);
        radio.fecValid = 1;
        return pass(verdict);
    }
    if (contains(command, L"SL@E?")) {
        addListedProtocols(radio, reply);
        return pass(verdict);
    }
    if (contains(command, L"SL@S?")) {
        radio.SelectProtocol(integer(reply));
        return pass(verdict);
    }
    // Five characters are enough for the largest power in the list, 35000 mW.
    if (contains(command, L"SL@P?") && numberBefore(reply, L" mW", 5, value)) {
        addSlPowers(radio);
        radio.SelectPower(IntegerOf<int>(value).value_or(0));
        return pass(verdict);
    }
    return 0;
}

// The radio's answer inside the receiver's "#PASS...;...,<data>*<check>" log line, escapes removed.
bool relayedData(const CString& line, CString& data) {
    if (!contains(line, L"#PASS") || line.Find(L';') < 0) return false;
    // The header before the semicolon may hold commas too, so it is cut off before the first comma
    // is looked for.
    const CString rest = line.Mid(line.Find(L';') + 1);
    const int comma = rest.Find(L',');
    // Searched from the end, because the radio's own data may contain an asterisk.
    const int star = rest.ReverseFind(L'*');
    if (comma < 0 || star < 0 || star <= comma) return false;
    data = rest.Mid(comma + 1, star - comma - 1);
    // An escape is a backslash, an x and two digits, four characters in all. The search starts
    // afresh after each deletion and ends because the text gets shorter.
    for (int at = data.Find(L"\\x"); at >= 0; at = data.Find(L"\\x"))
        data.Delete(at, 4);
    data.Replace(L"\\\\", L"");
    return true;
}

// One answer may be spread over two log lines, so pendingText carries the piece left over from the
// previous call. The values go to the radio settings instead of the radio configuration that
// slReply fills.
int relayedSlReply(Radio& radio, structRadioSettings& settings, CString& pendingText, const CString& reply,
                   const CString& command, int& verdict) {
    radio.caption = L"SATEL";
    CString data;
    // A line that is not a relayed answer leaves the kept piece untouched, so it may come between
    // two halves.
    if (!relayedData(reply, data)) return 0;
    // With "438.1" kept from the last line and "2500 MHz" arriving now, the joined text is
    // "438.12500 MHz" and numberBefore finds the full number.
    const CString joined = pendingText + data;
    double value = 0;
    int result = 0;
    if (contains(joined, L"OK"))
        result = pass(verdict);
    else if (contains(joined, L"ERROR"))
        result = fail(verdict);
    else if (contains(command, L"SL&F?") && numberBefore(joined, L" MHz", 9, value)) {
        settings.frequency = value * 1e6;
        result = pass(verdict);
    } else if (contains(command, L"SL@P?") && numberBefore(joined, L" mW", 5, value)) {
        settings.power = IntegerOf<int>(value).value_or(0);
        result = pass(verdict);
    }
    // A settled command clears the kept piece so that it cannot leak into the next answer.
    // Otherwise the newest piece alone is kept, not the joined text, so an answer is put together
    // from at most two lines.
    pendingText = result ? CString() : data;
    return result;
}

// "@00" done (not for the temperature query, whose answer is a value), "@01" to "@05" refused.
int linkCode(const CString& reply, const CString& command, int& verdict) {
    if (contains(reply, L"@00") && !contains(command, L"state temp")) return pass(verdict);
    for (const wchar_t* code : {L"@01", L"@02", L"@03", L"@04", L"@05"})
        if (contains(reply, code)) return fail(verdict);
    return 0;
}

// The value answers every "link" radio gives alike; 0 when the command is none of them.
int linkValue(G2Base& driver, Radio& radio, const CString& reply, const CString& command, int& verdict) {
    if (contains(command, L"info sw")) {
        driver.SetRadioModel(L"Firmware", reply);
        return pass(verdict);
    }
    if (contains(command, L"link scram")) {
        radio.scrambling = integer(reply);
        radio.scramblingValid = 1;
        return pass(verdict);
    }
    if (contains(command, L"link fec")) {
        radio.fec = integer(reply);
        radio.fecValid = 1;
        return pass(verdict);
    }
    // The power goes only to scratchValue here; linkReply40000 handles this command itself before
    // it calls this function.
    if (contains(command, L"link pwrw")) {
        radio.scratchValue = integer(reply);
        return pass(verdict);
    }
    if (contains(command, L"link chan")) {
        radio.SelectChannel(integer(reply));
        return pass(verdict);
    }
    return 0;
}

int linkReply2048(G2Base& driver, Radio& radio, CString reply, const CString& command, int& verdict) {
    // The codes must be tested first: a setting command such as "link chan 3" also contains "link
    // chan", and its "@00" would otherwise be read as a channel number.
    if (linkCode(reply, command, verdict) || linkValue(driver, radio, reply, command, verdict)) return 1;
    if (contains(command, L"link prot")) {
        radio.RemoveAllProtocols();
        addChoices(radio.protocols, {{1, L"Simplex Rx"},
                                     {2, L"Simplex Tx"},
                                     {7, L"Trimble Rx"},
                                     {8, L"Trimble Tx"},
                                     {14, L"Satel Rx"},
                                     {15, L"Satel Tx"},
                                     {12, L"Pacific Crest Rx"},
                                     {13, L"Pacific Crest Tx"}});
        radio.SelectProtocol(integer(reply));
        return pass(verdict);
    }
    // Passes on any reply that is not a refusal code, without reading the value.
    if (contains(command, L"link mod") || contains(command, L"state chan")) return pass(verdict);
    if (contains(command, L"link space")) {
        radio.RemoveAllChannelSpacings();
        addChoices(radio.spacings,
                   {{6250, L"6.25 kHz"}, {12500, L"12.5 kHz"}, {20000, L"20 kHz"}, {25000, L"25 kHz"}});
        // Indexed by the radio's code, while the list ids are in Hz: code 1 selects 12500 and code
        // 3 selects 20000.
        static constexpr int kSpacingByCode[] = {25000, 12500, 6250, 20000};
        const int code = integer(reply);
        // A code outside the table leaves the selection as it is, and the command still passes.
        if (code >= 0 && code < 4) radio.SelectChannelSpacing(kSpacingByCode[code]);
        return pass(verdict);
    }
    if (contains(command, L"state freq")) {
        radio.frequency = number(reply) * 1e6;
        radio.frequencyValid = 1;
        return pass(verdict);
    }
    if (contains(command, L"map")) {
        // Spaces become commas so that the field functions can split the line: "C3 F438125000 x y"
        // turns into four fields, the first two being "C3" and "F438125000".
        reply.Replace(L' ', L',');
        CString channel, frequency;
        if (G2Codec::CountFields(reply.view()) == 4 && G2Codec::GetField(reply.view(), 1, channel) == 1 &&
            G2Codec::GetField(reply.view(), 2, frequency) == 1 && channel[0] == L'C' &&
            frequency[0] == L'F') {
            // The letters are removed so that integer() and number() start at a digit. The
            // frequency is then used without a factor, unlike the MHz value of "state freq".
            for (CString* field : {&channel, &frequency}) {
                field->Remove(L'C');
                field->Remove(L'F');
            }
            radio.AddChannel(integer(channel), channel, number(frequency), 0);
        }
        return 0; // the "@00" line that ends the list gives the pass
    }
    // The temperature itself is not kept; a reply with the unit letter shows that the radio
    // answers.
    if (contains(command, L"state temp") && contains(reply, L"C")) return pass(verdict);
    return 0;
}

// Follows the same order as linkReply2048, but with a shorter protocol list, and the channel map
// gives numbers instead of frequencies.
int linkReply4096(G2Base& driver, Radio& radio, const CString& reply, const CString& command, int& verdict) {
    if (linkCode(reply, command, verdict) || linkValue(driver, radio, reply, command, verdict)) return 1;
    if (contains(command, L"link prot")) {
        radio.RemoveAllProtocols();
        addChoices(radio.protocols, {{1, L"Simplex Rx"},
                                     {2, L"Simplex Tx"},
                                     {7, L"Trimble Rx"},
                                     {8, L"Trimble Tx"},
                                     {12, L"Pacific Crest Rx"},
                                     {13, L"Pacific Crest Tx"}});
        radio.SelectProtocol(integer(reply));
        return pass(verdict);
    }
    if (contains(command, L"link map")) {
        CString first;
        if (G2Codec::CountFields(reply.view()) == 3 && G2Codec::GetField(reply.view(), 1, first) == 1) {
            const int n = integer(first);
            CString text;
            // The label is the count before the entry is added, so the first channel is called
            // "0".
            text.Format(L"%d", radio.GetChannelCount());
            // The frequency follows from the channel number, in steps of 6250 Hz from 410 MHz:
            // channel 1 is 410 MHz and channel 4501 is 438.125 MHz.
            radio.AddChannel(n, text, 410000000.0 + (n - 1) * 6250.0, 0);
        }
        // A map line never settles the command, so further lines can follow until linkCode finds a
        // result code.
        return 0;
    }
    if (contains(command, L"state temp") && contains(reply, L"C")) return pass(verdict);
    return 0;
}

// Differs from the other two link parsers in calling linkValue last, because "link pwrw" has to
// fill and select the power list here.
int linkReply40000(G2Base& driver, Radio& radio, CString reply, const CString& command, int& verdict) {
    if (linkCode(reply, command, verdict)) return 1;
    if (contains(command, L"ati")) {
        const wchar_t* kVersion = L"Software = Version: ";
        if (contains(reply, kVersion)) {
            reply.Replace(kVersion, L"");
            driver.SetRadioModel(L"Firmware", reply);
        }
        // The version text alone does not end the command; a later result code does.
        return 0;
    }
    if (contains(command, L"link pwrw")) {
        addChoices(
            radio.powers,
            {{10, L"10 mW"}, {100, L"100 mW"}, {200, L"200 mW"}, {500, L"500 mW"}, {1000, L"1000 mW"}});
        const int power = integer(reply);
        // Readings from 401 to 599 are taken as the 500 mW step, so 430 selects 500. Other values
        // must match a list id exactly, as 600 stays 600.
        radio.SelectPower(power >= 401 && power <= 599 ? 500 : power);
        return pass(verdict);
    }
    if (contains(command, L"link map")) {
        int hz = 0, state = 0;
        if (G2Codec::CountFields(reply.view()) == 3 && G2Codec::GetFieldInt(reply.view(), 1, hz) == 1) {
            G2Codec::GetFieldInt(reply.view(), 2, state);
            // Only entries whose second field is 0 become channels.
            if (state == 0) {
                CString text;
                text.Format(L"%02d - %.4f MHz", radio.GetChannelCount() + 1, hz / 1e6);
                // The frequency in Hz serves as the channel id too, because the "link freq" reply
                // below selects by frequency. The first entry, 438125000, reads "01 - 438.1250
                // MHz".
                radio.AddChannel(hz, text, hz, 0);
            }
        }
        return 0;
    }
    if (contains(command, L"link freq")) {
        radio.SelectChannel(integer(reply));
        return pass(verdict);
    }
    if (contains(command, L"link space")) {
        // The ids here are the radio's codes and not Hz, and code 2 means 20 kHz, where
        // linkReply2048 reads it as 6.25 kHz.
        addChoices(radio.spacings, {{1, L"12.5 kHz"}, {2, L"20 kHz"}, {0, L"25 kHz"}});
        radio.SelectChannelSpacing(integer(reply));
        return pass(verdict);
    }
    if (contains(command, L"link prot")) {
        // The numbers differ from those of linkReply2048: 15 is Satel Rx here but Satel Tx there,
        // so the two lists cannot be shared.
        addChoices(radio.protocols, {{7, L"Trimble Rx"},
                                     {8, L"Trimble Tx"},
                                     {12, L"Pacific Crest Rx"},
                                     {13, L"Pacific Crest Tx"},
                                     {15, L"Satel Rx"},
                                     {16, L"Satel Tx"},
                                     {18, L"Satel FCS Rx"},
                                     {19, L"Satel FCS Tx"}});
        radio.SelectProtocol(integer(reply));
        return pass(verdict);
    }
    if (contains(command, L"link mod")) {
        addChoices(radio.modulations, {{5, L"GMSK"}, {6, L"4LFSK"}});
        radio.modulations.Select(integer(reply));
        return pass(verdict);
    }
    // Leaves the firmware, scrambling, error correction and channel queries to the common
    // function.
    return linkValue(driver, radio, reply, command, verdict);
}

// Each reply is accepted only for the command it belongs to: the channel query must match as a
// whole, the setting command by its first four bytes.
int channelFrameReply(Radio& radio, const std::uint8_t* b, int m, const char* command, int& verdict) {
    static const std::uint8_t kQueryReply[] = {0x55, 0xAB, 0x03, 0x24};
    static const std::uint8_t kSetReply[] = {0x55, 0xAB, 0x02, 0x20, 0x00, 0x22};
    // The closing 0 makes this a string, so strcmp accepts only exactly these four bytes. The cast
    // is needed because 0xAA does not fit a signed char inside braces.
    static const char kQuery[] = {0x55, char(0xAA), 0x03, 0x24, 0};
    static const std::uint8_t kSet[] = {0x55, 0xAA, 0x06, 0x07};
    radio.caption = L"Pradel";
    if (std::strcmp(command, kQuery) == 0 && m >= 5 && std::memcmp(b, kQueryReply, 4) == 0 && b[4] >= 1 &&
        b[4] <= 8) {
        // The fifth byte is the current channel, already checked to be 1 to 8: 55 AB 03 24 05
        // selects channel 5.
        const int channel = b[4];
        // Must come before the channels are added, or it would discard them.
        radio.Clear();
        for (int id = 1; id <= 8; ++id)
            radio.AddChannel(id, CString(std::to_wstring(id)), 0, 0);
        radio.SelectChannel(channel);
        return pass(verdict);
    }
    // The acknowledgement's length byte says 2, so the link's framing ends it before its last byte.
    if (std::memcmp(command, kSet, 4) == 0 && m >= 5 && std::memcmp(b, kSetReply, 5) == 0 &&
        (m == 5 || b[5] == kSetReply[5]))
        return pass(verdict);
    return 0;
}

} // namespace

// Hands the reply to the parser for the current radio type. A return of 0 means that the message
// did not settle the command, and the verdict is then not set, so the caller must look at it only
// after a 1.
int G2Base::ParseRadioReply(const char* message, int length, int& verdict) {
    if (!message || length <= 0) return 0;
    // The binary parsers work on the raw bytes, unsigned so that codes from 0x80 up compare
    // correctly; the text parsers get the converted strings.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message);
    const CString reply = CSurveyUtility::FromAnsi(message, length);
    const CString command = CSurveyUtility::FromAnsi(pending_, 0);
    switch (currentRadioType_) {
    case 2:
        return zeroSumReply(radioConfig, bytes, length, verdict);
    case 0x2000000:
        return extendedZeroSumReply(*this, radioConfig, bytes, length,
                                    reinterpret_cast<const std::uint8_t*>(pending_), verdict);
    case 8:
    case 0x4000000:
        return slReply(*this, radioConfig, reply, command, verdict);
    case 32:
        return relayedSlReply(radioConfig, radioSettings, radioPendingText_, reply, command, verdict);
    case 256:
        // "OK" must stand at the very start; anything else is left unrecognised, so this type
        // never gives a failing verdict.
        return reply.Find(L"OK") == 0 ? pass(verdict) : 0;
    case 2048:
        return linkReply2048(*this, radioConfig, reply, command, verdict);
    case 4096:
        return linkReply4096(*this, radioConfig, reply, command, verdict);
    case 0x40000:
        return linkReply40000(*this, radioConfig, reply, command, verdict);
    case 0x80000:
        return channelFrameReply(radioConfig, bytes, length, pending_, verdict);
    default:
        return 0;
    }
}
