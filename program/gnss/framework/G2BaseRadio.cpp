// External UHF radios reached through the receiver port, by the profile's radio type: query their
// settings into the radio configuration record and configure them from it, and radios relayed by
// the receiver's own pass-through command or its internal radio (caret frames 66 to 68). Command
// sets: the zero-sum binary commands (types 2, 0x2000000), "SL" text commands (8, 0x4000000,
// relayed 32), "link"/"state" text commands (2048, 4096, 0x40000), 0x55 0xAA frames (0x80000) and
// the frequency-hopping modem's "%%set" lines (256). Replies: G2BaseRadioReply.cpp.
#include "program/gnss/framework/G2BasePassThrough.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/link/CLinkClock.h"
#include "shared-library/computation/IntegerOf.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRawFramingMode = 1;
constexpr int kRawReadDelayMs = 500;
constexpr int kChannelFrameFramingMode = 2048;
constexpr int kEscapeAttempts = 8;
constexpr unsigned kLinkStepMs = 200;
constexpr int kSaveSeconds = 10;
// Given as the reply time to the "datamode" sends, whose result none of the callers looks at.
constexpr int kNoWait = 0;
const wchar_t* const kBadFrequency =
    L"An invalid frequency has been entered. Consult the radio specifications for a valid frequency range.";
const wchar_t* const kBadPower =
    L"An invalid power value has been selected. Consult the radio specifications for a valid power value.";

// A zero-sum command: 0x01, the command byte, its values (low bytes) and the check byte.
std::vector<std::uint8_t> zeroSum(std::initializer_list<int> body) {
    // The check byte brings the sum of all bytes to 0 modulo 256. For {0x01, 0x08} the sum is 0x09
    // and the check byte 0xF7. Values wider than a byte go out as their low byte, and the sum
    // counts that same low byte.
    std::vector<std::uint8_t> bytes;
    std::uint8_t sum = 0;
    for (int b : body) {
        bytes.push_back(std::uint8_t(b));
        sum = std::uint8_t(sum + std::uint8_t(b));
    }
    bytes.push_back(std::uint8_t(0x100 - sum));
    return bytes;
}

// Formats one command line. The result is cut at 299 characters, and a literal percent sign must
// be doubled here ("SL%%F=%d" gives "SL%F=1"), while commands sent as plain strings carry it
// single.
template <class... A> std::string text(const char* format, A... args) {
    char buffer[300];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

void failText(const wchar_t* message) {
    G2DriverServices::Current().SetWaitFailText(message);
}

// The power list of a radio's range.
void rebuildPowers(G2DataRadioConfig& radio, int minimum, int maximum) {
    // The old entries go first, so a second call replaces the list instead of adding to it. No
    // entry is selected here; linkRadioPowers does that afterwards.
    radio.RemoveAllPowers();
    auto add = [&](std::initializer_list<std::pair<int, const wchar_t*>> list) {
        for (const auto& [mw, name] : list)
            radio.AddPower(mw, name);
    };
    // Both low minimums share one list, which starts at 100 mW. A maximum of 2000 only adds one
    // more entry to it.
    const bool low = minimum == 30 || minimum == 100;
    if (low && (maximum == 1000 || maximum == 2000)) {
        add({{100, L"100 mW"}, {250, L"250 mW"}, {500, L"500 mW"}, {1000, L"1000 mW"}});
        if (maximum == 2000) radio.AddPower(2000, L"2000 mW");
    } else if (minimum == 320 && maximum == 35000) {
        add({{500, L"500 mW"},
             {1000, L"1 W"},
             {5000, L"5 W"},
             {10000, L"10 W"},
             {15000, L"15 W"},
             {20000, L"20 W"},
             {35000, L"35 W"}});
    } else if (minimum == 10 && maximum == 1000) {
        add({{10, L"10 mW"},
             {20, L"20 mW"},
             {50, L"50 mW"},
             {100, L"100 mW"},
             {200, L"200 mW"},
             {500, L"500 mW"},
             {1000, L"1000 mW"}});
    } else if (minimum == 1000 && maximum == 10000) {
        add({{1000, L"1 W"}, {2000, L"2 W"}, {5000, L"5 W"}, {10000, L"10 W"}});
    } else {
        // A range without a list of its own gets five even steps, the last one set to the maximum
        // itself. For 320 to 2000 the step is 1680 / 5 = 336, so the entries are 320, 656, 992,
        // 1328 and 2000 mW.
        const unsigned step = (unsigned(maximum) - unsigned(minimum)) / 5;
        for (int i = 0; i < 5; ++i) {
            const int mw = i == 4 ? maximum : int(unsigned(minimum) + unsigned(i) * step);
            CString name;
            name.Format(L"%d mW", mw);
            radio.AddPower(mw, name);
        }
    }
}

} // namespace

void G2Base::RebuildRadioPowers(int minimum, int maximum) {
    rebuildPowers(radioConfig, minimum, maximum);
}

// The values do not come back through the calls below: the parser writes each reply into
// radioConfig, and the sends only report whether a command passed. On false the record may
// therefore still hold the part that was answered.
bool G2Base::QueryExternalRadio(int radioType) {
    // Emptied before the parser may write it.
    radioConfig.Clear();
    PassThrough exchange(*this, 1, radioType);
    return radioQuery(exchange, radioType) == 1;
}

// Takes its values from radioConfig as it stands, so the record has to be filled before the call.
// It is not cleared here.
bool G2Base::ConfigureExternalRadio(int radioType) {
    PassThrough exchange(*this, 1, radioType);
    return radioConfigure(exchange, radioType) == 1;
}

// Gives 1 only for kPass; every other outcome counts as 0. The int lets callers gather results
// with "ok &=", which keeps sending after a failure and still remembers it.
int G2Base::radioSend(const std::string& command, int replySeconds) {
    return SendCommand(command.data(), int(command.size()), replySeconds, 1, 1000) == kPass;
}

// The length is passed along because binary commands contain zero bytes, such as the third byte of
// 0x01 0x1D 0x00 0xE2.
int G2Base::radioSend(const std::vector<std::uint8_t>& command, int replySeconds) {
    return SendCommand(reinterpret_cast<const char*>(command.data()), int(command.size()), replySeconds, 1,
                       1000) == kPass;
}

// Brings the radio from passing data to taking commands. A result of 1 means an answered escape
// only for the "link" radios; the types 2, 0x2000000 and 0x4000000 report 1 without judging a
// reply, so there the first query shows whether the radio listens.
int G2Base::radioEscape(int radioType) {
    switch (radioType) {
    case 2:
    case 0x2000000:
        pauseUnlessCancelled(2000);
        radioSend(std::string("+++"), 2);
        return 1;
    case 2048:
        // Silence ahead of the escape characters, so that they are not taken as part of a data
        // stream.
        pauseUnlessCancelled(2000);
        for (int attempt = 1; attempt <= kEscapeAttempts; ++attempt) {
            // After four unanswered tries the radio may be in command mode already, where "+++" is
            // no escape. "datamode" takes it back to a known state before the last four tries.
            if (attempt == 5) {
                radioSend(std::string("\r\ndatamode\r\n"), kNoWait);
                pauseUnlessCancelled(1000);
            }
            if (radioSend(std::string("+++"), 1)) return 1;
        }
        return 0;
    case 4096:
    case 0x40000:
        for (int attempt = 1; attempt <= kEscapeAttempts; ++attempt) {
            if (radioSend(std::string("++++"), 1)) return 1;
            // The same reset as for type 2048, but after each failed try instead of once half way.
            radioSend(std::string("\r\ndatamode\r\n"), 1);
        }
        return 0;
    case 0x4000000:
        // Two rounds of three single plus signs, 100 ms apart with a second of silence after the
        // third. They are written one by one because the spacing belongs to the sequence; the
        // whole takes about 2.4 s.
        for (unsigned pause : {100u, 100u, 1000u, 100u, 100u, 1000u}) {
            WriteData("+", 1);
            pauseUnlessCancelled(pause);
        }
        return 1;
    default:
        return 0;
    }
}

// Counterpart of the 0x4000000 escape: a second of silence, then three spaced minus signs. Callers
// run it after their last command whatever the results were, or the radio would stay in command
// mode.
void G2Base::radioLeave() {
    pauseUnlessCancelled(1000);
    for (unsigned pause : {100u, 100u, 1000u}) {
        WriteData("-", 1);
        pauseUnlessCancelled(pause);
    }
}

// A probe that set the radio's power puts the power it had back on every way out, cancel included.
class G2Base::PowerRestore {
public:
    // The command is held by value, since callers build it as a temporary before the first probe.
    PowerRestore(G2Base& driver, std::string command) : driver_(driver), command_(std::move(command)) {}
    ~PowerRestore() {
        // Goes past the cancel flag, because a cancelled probe is just the case in which the radio
        // may be left on a foreign power. Nothing is sent if no probe was started.
        if (armed_) driver_.sendDespiteCancel(command_.c_str());
    }
    PowerRestore(const PowerRestore&) = delete;
    PowerRestore& operator=(const PowerRestore&) = delete;
    void Arm() { armed_ = true; }

private:
    G2Base& driver_;
    std::string command_;
    bool armed_ = false;
};

// Finds the power range by trying values on the radio itself, then rebuilds the list and selects
// the entry nearest to the power in use before. If the first query fails, it returns 0 with the
// list untouched and nothing to restore.
int G2Base::linkRadioPowers(int radioType) {
    if (!radioSend(std::string("link pwrw\r\n"))) return 0;
    // Copied at once: later power replies are read from the same scratch field.
    const int reported = radioConfig.scratchValue;
    PowerRestore restore(*this, text("link pwrw %d\r\n", reported));
    auto probe = [&](int mw) {
        // Armed before the send, not after a pass: a probe whose reply got lost may still have
        // changed the power.
        restore.Arm();
        return radioSend(text("link pwrw %d\r\n", mw));
    };
    // These stand for type 2048 when no probe of a series passes.
    int minimum = 30, maximum = 1000;
    if (radioType == 2048) {
        // Upwards for the minimum and downwards for the maximum, so the first accepted value is
        // the limit. A radio that refuses 30 and takes 100, then refuses all down to 2000 and
        // takes 1000, gives 100 to 1000.
        for (int mw : {30, 100, 320, 2000})
            if (probe(mw)) {
                minimum = mw;
                break;
            }
        for (int mw : {35000, 15000, 2000, 1000})
            if (probe(mw)) {
                maximum = mw;
                break;
            }
    } else {
        // An accepted value is read back, because the radio may settle on another one: 35000
        // accepted but reported as 2000 makes the maximum 2000. If the probe is refused or the
        // read-back fails, the requested value stands.
        auto limit = [&](int mw) {
            pauseUnlessCancelled(kLinkStepMs);
            if (!probe(mw)) return mw;
            pauseUnlessCancelled(kLinkStepMs);
            return radioSend(std::string("link pwrw\r\n")) ? radioConfig.scratchValue : mw;
        };
        minimum = limit(30);
        maximum = limit(35000);
        // Keeps the step time before the restoring command, which goes out when this function
        // returns.
        pauseUnlessCancelled(kLinkStepMs);
    }
    rebuildPowers(radioConfig, minimum, maximum);
    radioConfig.SelectNearestPower(reported);
    return 1;
}

// Runs the query sequence of one radio type. Which failures count differs by type: some replies
// are required, others only fill in optional values.
int G2Base::radioQuery(PassThrough& exchange, int radioType) {
    switch (radioType) {
    case 2:
    case 0x2000000: {
        const bool extended = radioType == 0x2000000;
        radioConfig.caption = L"Pacific Crest";
        exchange.Frame(kRawFramingMode, kRawReadDelayMs);
        radioEscape(radioType);
        // The first query decides whether the radio answers at all; without a reply the long
        // series below is skipped.
        int ok = radioSend(zeroSum({0x01, 0x08}));
        if (ok) {
            for (int query : {0x34, 0x33})
                if (extended) ok &= radioSend(zeroSum({0x01, query}));
            // Emptied before the 32 numbered queries, so that entries from earlier do not mix with
            // the channels now reported.
            radioConfig.RemoveAllChannels();
            for (int n = 1; extended && n <= 32; ++n)
                ok &= radioSend(zeroSum({0x01, 0x38, n}));
            ok &= radioSend(zeroSum({0x01, 0x04}));
            if (extended) ok &= radioSend(zeroSum({0x01, 0x36}));
            for (int query : {0x0C, 0x2A, 0x59})
                ok &= radioSend(zeroSum({0x01, query}));
            if (extended) ok &= radioSend(zeroSum({0x01, 0x06}));
        }
        // Sent even if the queries failed, since the escape above has already been tried. The
        // bytes carry their own check: 0x01 + 0x1D + 0x00 + 0xE2 = 0x100.
        ok &= radioSend(std::vector<std::uint8_t>{0x01, 0x1D, 0x00, 0xE2});
        return ok;
    }
    case 8: {
        exchange.Frame(kRawFramingMode, kRawReadDelayMs);
        int ok = 1;
        for (const char* query :
             {"SL%D?\r\n", "SL%V?\r\n", "SL&F?\r\n", "SL@P?\r\n", "SL&W?\r\n", "SL@S?\r\n"}) {
            const int passed = radioSend(std::string(query));
            // Only the "SL&F?" and "SL@P?" queries decide the result; a radio that does not know
            // one of the others still passes.
            if (!std::strcmp(query, "SL&F?\r\n") || !std::strcmp(query, "SL@P?\r\n")) ok &= passed;
        }
        return ok;
    }
    case 0x4000000: {
        exchange.Frame(kRawFramingMode, kRawReadDelayMs);
        radioEscape(radioType);
        radioSend(std::string("SL%D?\r\n"));
        radioSend(std::string("SL%V?\r\n"));
        int frequencyOk = 1;
        if (radioSend(std::string("SL$C?\r\n"))) {
            // The reply to "SL$C?" leaves the channel count in the scratch field. It is copied
            // before the next replies and capped at kRadioScanChannels, so a wrong count cannot
            // stretch the loop.
            const int count = std::min(radioConfig.scratchValue, kRadioScanChannels);
            for (int n = 0; n < count && !IsCancelled(); ++n)
                radioSend(text("SL$L?%02d\r\n", n));
            radioSend(std::string("SL$F?\r\n"));
        } else {
            // A radio without a channel list must at least report its single frequency; with a
            // list, this check does not apply.
            frequencyOk = radioSend(std::string("SL&F?\r\n"));
        }
        if (radioSend(std::string("SL@E?\r\n"))) radioSend(std::string("SL@S?\r\n"));
        const int powerOk = radioSend(std::string("SL@P?\r\n"));
        radioSend(std::string("SL&W?\r\n"));
        radioSend(std::string("SL%F?\r\n"));
        radioLeave();
        return frequencyOk && powerOk;
    }
    case 2048:
    case 4096:
    case 0x40000: {
        radioConfig.caption = L"Digital UHF";
        const int result = linkRadioQuery(radioType);
        if (radioType == 4096) pauseUnlessCancelled(kLinkStepMs);
        // Sent after a failed query too, and without touching the result, so the radio goes back
        // to passing data in either case.
        radioSend(std::string("datamode\r\n"), kNoWait);
        return result;
    }
    case 0x80000: {
        exchange.Frame(kChannelFrameFramingMode, 0);
        pauseUnlessCancelled(8000);
        // The last byte is the sum of those after 0x55 0xAA: 0x03 + 0x24 = 0x27.
        return radioSend(std::vector<std::uint8_t>{0x55, 0xAA, 0x03, 0x24, 0x00, 0x00, 0x27});
    }
    default:
        return 0;
    }
}

// Type 0x40000 needs all nine replies to pass, type 4096 succeeds once the escape was answered,
// and type 2048 needs at least one channel in the list at the end.
int G2Base::linkRadioQuery(int radioType) {
    const int escaped = radioEscape(radioType);
    if (radioType == 0x40000) {
        // For this type sent even when the escape went unanswered; the other two types send it
        // only after a successful one.
        radioSend(std::string("state temp\r\n"), 1);
        if (!escaped) return 0;
        int ok = 1;
        for (const char* query :
             {"ati\r\n", "link pwrw\r\n", "link map\r\n", "link freq\r\n", "link space\r\n", "link prot\r\n",
              "link mod\r\n", "link scram\r\n", "link fec\r\n"})
            ok &= radioSend(std::string(query));
        return ok;
    }
    if (!escaped) return 0;
    radioSend(std::string("state temp\r\n"), 1);
    radioSend(std::string("info sw\r\n"));
    if (radioType == 4096) {
        // Type 4096 gets a pause between commands throughout; the other types are sent to without
        // one.
        pauseUnlessCancelled(kLinkStepMs);
        linkRadioPowers(radioType);
        radioConfig.RemoveAllChannels();
        pauseUnlessCancelled(kLinkStepMs);
        if (radioSend(std::string("link map\r\n"))) {
            pauseUnlessCancelled(kLinkStepMs);
            radioSend(std::string("link chan\r\n"));
        }
        pauseUnlessCancelled(kLinkStepMs);
        radioSend(std::string("link prot\r\n"));
        pauseUnlessCancelled(kLinkStepMs);
        radioSend(std::string("link scram\r\n"));
        return 1;
    }
    linkRadioPowers(radioType);
    if (radioSend(std::string("map\r\n"))) {
        radioSend(std::string("link chan\r\n"));
        radioSend(std::string("state freq\r\n"));
    } else {
        // A radio that does not answer "map" has its channels found by switching through them.
        scanChannels();
    }
    for (const char* query :
         {"link prot\r\n", "link mod\r\n", "link scram\r\n", "link space\r\n", "link fec\r\n"})
        radioSend(std::string(query));
    return radioConfig.GetChannelCount() > 0;
}

// Builds the channel list by selecting channels 1, 2, 3 and so on and reading the frequency of
// each. With 1 and 2 accepted and 3 refused, the list has two entries; if 1 has the frequency
// found at the start, it is selected and the radio is switched back to it.
void G2Base::scanChannels() {
    radioSend(std::string("state freq\r\n"));
    // Saved before the loop, because every "state freq" reply overwrites the record's frequency.
    const double current = radioConfig.frequency; // Hz
    int remembered = 0;
    for (int n = 1; n <= kRadioScanChannels; ++n) {
        if (!radioSend(text("link chan %d\r\n", n))) break; // refused, unanswered or cancelled
        if (!radioSend(std::string("state freq\r\n"))) continue;
        CString name;
        name.Format(L"%d", n);
        radioConfig.AddChannel(n, name, radioConfig.frequency, 0);
        // Exact comparison, as both values come from replies to the same command. If several
        // channels share the frequency, the last one is kept.
        if (radioConfig.frequency != current) continue;
        radioConfig.SelectChannel(n);
        remembered = n;
    }
    if (remembered > 0) radioSend(text("link chan %d\r\n", remembered));
}

int G2Base::radioConfigure(PassThrough& exchange, int radioType) {
    G2DataRadioConfig& r = radioConfig;
    switch (radioType) {
    case 2:
    case 0x2000000: {
        const bool extended = radioType == 0x2000000;
        exchange.Frame(kRawFramingMode, kRawReadDelayMs);
        radioEscape(radioType);
        int ok = radioSend(zeroSum({0x01, 0x07, r.GetSelectedProtocol()}));
        // Type 2 is escaped a second time after the protocol command, with two seconds of silence
        // before it. That reply is not counted.
        if (!extended) {
            pauseUnlessCancelled(2000);
            radioSend(std::string("+++"), 2);
        }
        ok &= radioSend(zeroSum({0x01, 0x03, r.GetSelectedChannel()}));
        if (extended) ok &= radioSend(zeroSum({0x01, 0x70, 0x04, r.GetSelectedChannelSpacing()}));
        ok &= radioSend(zeroSum({0x01, 0x0B, r.scrambling}));
        ok &= radioSend(zeroSum({0x01, 0x29, r.squelch}));
        ok &= radioSend(zeroSum({0x01, 0x58, r.repeater}));
        if (extended) ok &= radioSend(zeroSum({0x01, 0x05, r.GetSelectedLinkRate()}));
        // This and the next command follow even if a setting above failed; the failure stays in
        // ok.
        ok &= radioSend(zeroSum({0x01, 0x1E}));
        ok &= radioSend(std::vector<std::uint8_t>{0x01, 0x1D, 0x00, 0xE2});
        return ok;
    }
    case 8:
        exchange.Frame(kRawFramingMode, kRawReadDelayMs);
        return slConfigure();
    case 0x4000000: {
        exchange.Frame(kRawFramingMode, kRawReadDelayMs);
        radioEscape(radioType);
        // The function has several early returns, so leaving command mode is done here, after any
        // of them.
        const int ok = slConfigureChannels();
        radioLeave();
        return ok;
    }
    case 2048:
    case 4096:
    case 0x40000:
        return linkRadioConfigure(radioType);
    case 0x80000: {
        exchange.Frame(kChannelFrameFramingMode, 0);
        pauseUnlessCancelled(8000);
        const int n = r.GetSelectedChannel();
        // Without a channel from 1 to 8 there is nothing to set: no frame goes out and the call
        // counts as passed.
        if (n < 1 || n > 8) return 1;
        // The check byte is again the sum after 0x55 0xAA, 0x06 + 0x07 + n. Channel 3 gives 0x10.
        return radioSend(std::vector<std::uint8_t>{0x55, 0xAA, 0x06, 0x07, std::uint8_t(n), 0, 0, 0, 0,
                                                   std::uint8_t(0x0D + n)});
    }
    default:
        return 0;
    }
}

int G2Base::slConfigure() {
    G2DataRadioConfig& r = radioConfig;
    // The record holds Hz and the command takes MHz: 438125000 becomes "SL&F=438.12500". A refusal
    // ends the sequence here, before "SL**>" is sent, and leaves a text for the user.
    if (!radioSend(text("SL&F=%.5lf\r\n", r.frequency * 0.000001))) {
        failText(kBadFrequency);
        return 0;
    }
    // An empty list means the radio offered no choice, so its power is left alone. Spacing and
    // protocol below follow the same rule.
    if (r.GetPowerCount() > 0 && !radioSend(text("SL@P=%d\r\n", r.GetSelectedPower()))) {
        failText(kBadPower);
        return 0;
    }
    int ok = 1;
    // The spacing is held in Hz and sent in tens of Hz: 12500 becomes "SL&W=1250".
    if (r.GetChannelSpacingCount() > 0)
        ok &= radioSend(text("SL&W=%d\r\n", r.GetSelectedChannelSpacing() / 10));
    if (r.GetProtocolCount() > 0) ok &= radioSend(text("SL@S=%d\r\n", r.GetSelectedProtocol()));
    ok &= radioSend(std::string("SL**>\r\n"));
    return ok;
}

int G2Base::slConfigureChannels() {
    G2DataRadioConfig& r = radioConfig;
    const int channel = r.GetSelectedChannel();
    if (r.GetChannelCount() == 0) {
        if (!radioSend(text("SL&F=%.5lf\r\n", r.frequency * 0.000001))) {
            failText(kBadFrequency);
            return 0;
        }
    } else {
        // Defines the selected channel before the commands that refer to it. Channel 3 at
        // 438125000 Hz with 12500 Hz spacing gives "SL$L=I03,N3,F438.125000,W12.50,P0". Its own
        // reply is not judged; the next three are.
        radioSend(text("SL$L=I%02d,N%d,F%.6f,W%.2f,P0\r\n", channel, channel,
                       r.GetSelectedChannelFrequency() * 1e-6, r.GetSelectedChannelSpacing() * 0.001));
        int ok = radioSend(text("SL$D=%d\r\n", channel));
        ok &= radioSend(text("SL$F=%d\r\n", channel));
        ok &= radioSend(std::string("SL$M=1\r\n"));
        if (!ok) return 0;
    }
    if (r.GetPowerCount() > 0 && !radioSend(text("SL@P=%d\r\n", r.GetSelectedPower()))) {
        failText(kBadPower);
        return 0;
    }
    int ok = 1;
    if (r.GetProtocolCount() > 0) ok &= radioSend(text("SL@S=%d\r\n", r.GetSelectedProtocol()));
    if (r.GetChannelSpacingCount() > 0)
        ok &= radioSend(text("SL&W=%d\r\n", r.GetSelectedChannelSpacing() / 10));
    // Sent only if the record's value is marked valid, so an unread setting does not overwrite the
    // radio's.
    if (r.fecValid) ok &= radioSend(text("SL%%F=%d\r\n", r.fec));
    ok &= radioSend(std::string("SL**>\r\n"));
    return ok;
}

int G2Base::linkRadioConfigure(int radioType) {
    G2DataRadioConfig& r = radioConfig;
    const int escaped = radioEscape(radioType);
    if (radioType == 0x40000) radioSend(std::string("state temp\r\n"), 1);
    if (!escaped) return 0;
    if (radioType != 0x40000) radioSend(std::string("state temp\r\n"), 1);
    // Only type 4096 needs time between commands; for the others the pause in send is zero.
    const unsigned step = radioType == 4096 ? kLinkStepMs : 0;
    auto send = [&](const std::string& command, int seconds = -1) {
        pauseUnlessCancelled(step);
        return radioSend(command, seconds);
    };
    int ok = 1;
    if (radioType == 0x40000) {
        ok &= send(text("link pwrw %d\r\n", r.GetSelectedPower()));
        ok &= send(text("link freq %d\r\n", r.GetSelectedChannel()));
        ok &= send(text("link prot %d\r\n", r.GetSelectedProtocol()));
        ok &= send(text("link space %d\r\n", r.GetSelectedChannelSpacing()));
        ok &= send(text("link mod %d\r\n", r.modulations.GetSelected()));
        ok &= send(text("link scram %d\r\n", r.scrambling));
        ok &= send(text("link fec %d\r\n", r.fec));
    } else {
        ok &= send(text("link chan %d\r\n", r.GetSelectedChannel()));
        ok &= send(text("link prot %d\r\n", r.GetSelectedProtocol()));
        ok &= send(text("link scram %d\r\n", r.scrambling));
        if (radioType == 2048) {
            ok &= send(text("link fec %d\r\n", r.fec));
            ok &= linkSpacing();
        }
        // Zero or less means that no power was selected, and the radio keeps its own.
        if (r.GetSelectedPower() > 0) ok &= send(text("link pwrw %d\r\n", r.GetSelectedPower()));
    }
    // Given ten seconds for its reply, and sent even when a setting above was refused, so the
    // accepted ones are saved while the call reports failure.
    ok &= send(std::string("save\r\n"), kSaveSeconds);
    send(std::string("datamode\r\n"), kNoWait);
    return ok;
}

int G2Base::linkSpacing() {
    // The radio's codes of its spacings; with none of them selected nothing needs changing.
    switch (radioConfig.GetSelectedChannelSpacing()) {
    case 6250:
        return radioSend(std::string("link space 2\r\n"));
    case 12500:
        return radioSend(std::string("link space 1\r\n"));
    case 20000:
        return radioSend(std::string("link space 3\r\n"));
    case 25000:
        return radioSend(std::string("link space 0\r\n"));
    default:
        return 1;
    }
}

namespace {

// Copies the bits instead of casting the pointer, which the aliasing rules forbid. 438.125 gives
// 0x43DB1000.
std::uint32_t floatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatOf(const std::uint8_t* bytes) {
    // Most significant byte first, whatever the byte order of the machine: 0x43 0xDB 0x10 0x00
    // gives 438.125. Each byte is widened to unsigned before the shift, because a promoted int
    // could overflow at 24 bits.
    const std::uint32_t bits = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                               std::uint32_t(bytes[2]) << 8 | bytes[3];
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

// The shared record is reset, filled by the parser or from the caret reply, and copied out only
// after the exchange has closed. The caller's copy is written on failure too, so the result must
// be checked before its values are used. A type not handled here returns false.
bool G2Base::QueryRadioViaReceiver(int radioType, const char* prefix, structRadioSettings* settings) {
    structRadioSettings& s = radioSettings;
    s.type = radioType;
    s.frequency = 0.0;
    s.channelCount = s.channel = s.powerMin = s.powerMax = s.protocol = s.afterPower = 0;
    for (int i : {0, 5, 6, 7})
        s.codes[i] = 0;
    radioConfig.Clear();
    radioPendingText_.Empty();
    bool result = false;
    {
        // The parser writes the records from here on.
        PassThrough exchange(*this, 1, radioType);
        if (radioType == 32) result = relayedRadioQuery(prefix ? prefix : "");
        if (radioType == 0x10000 || radioType == 0x20000) result = internalRadioQuery();
    }
    if (settings) CopyRadioParameters(*settings, radioSettings);
    return result;
}

bool G2Base::relayedRadioQuery(const std::string& prefix) {
    // The receiver takes the radio's command in quotes after the prefix, so "SL@P?" becomes
    // prefix"SL@P?" and a line end.
    auto send = [&](const char* command) { return radioSend(prefix + "\"" + command + "\"\r\n"); };
    const int frequencyOk = send("SL&F?");
    // The power query stands first in the condition so that it is sent even when the frequency
    // query failed.
    if (!(send("SL@P?") && frequencyOk)) return false;
    const int reported = radioSettings.power; // mW
    PowerRestore restore(*this, prefix + text("\"SL@P=%d\"\r\n", reported));
    // Armed ahead of both probes, so the reported power is sent back on return whichever of them
    // passed.
    restore.Arm();
    // Each limit is tried once and falls back to 1000 mW: 10 accepted and 10000 refused gives 10
    // to 1000.
    radioSettings.powerMin = send("SL@P=10") ? 10 : 1000;
    radioSettings.powerMax = send("SL@P=10000") ? 10000 : 1000;
    // The probes may have changed the record's power, so the value read before them is put back.
    radioSettings.power = reported;
    return true;
}

bool G2Base::internalRadioQuery() {
    std::uint8_t reply[kCommandSize];
    int length = 0;
    // At least five bytes, because reply[4] is read next; it tells which layout follows.
    if (SendCaretFrame(66, nullptr, 0, -1, reply, &length) != 1 || length < 5) return false;
    structRadioSettings& s = radioSettings;
    const int kind = reply[4];
    if ((kind == 0 || kind == 2 || kind == 7) && length == 8) {
        s.protocol = reply[5];
        s.channel = reply[6];
        // The reply carries only the current channel, so the sixteen choices are named by their
        // numbers, 0 to 15.
        for (int n = 0; n < 16; ++n)
            s.channels[size_t(n)].text.Format(L"%d", n);
        s.channelCount = 16;
        return true;
    }
    if (kind == 32 && length == 11) {
        // Eleven bytes cover the four of the float at 6 to 9. It is in MHz, the record in Hz:
        // 438.125 becomes 438125000.
        s.protocol = reply[5];
        s.frequency = double(floatOf(reply + 6)) * 1000000.0;
        return true;
    }
    return false;
}

bool G2Base::ConfigureRadioViaReceiver(int radioType, const char* prefix, int hopping, double value,
                                       int unused, int power, structRadioSettings* settings) {
    // Copied in before the exchange starts, as from then on the parser may write the shared
    // record.
    if (settings) CopyRadioParameters(radioSettings, *settings);
    bool result = false;
    {
        PassThrough exchange(*this, 1, radioType);
        radioSettings.type = radioType;
        const std::string head = prefix ? prefix : "";
        const structRadioSettings& s = radioSettings;
        switch (radioType) {
        case 32: {
            // For this type the value is a frequency in Hz; for type 256 the same parameter is a
            // base number.
            int ok = radioSend(head + text("\"SL&F=%.5lf\"\r\n", value * 0.000001));
            ok &= radioSend(head + text("\"SL@P=%d\"\r\n", power));
            ok &= radioSend(head + "\"SL**>\"\r\n");
            result = ok == 1;
            break;
        }
        case 256: {
            // A value without an integer form becomes 0 and fails the range check below, before
            // anything is sent.
            const int base = IntegerOf<int>(value).value_or(0);
            if (base < 1 || base > 5) break;
            pauseUnlessCancelled(500);
            int ok = radioSend(std::string("+++"), 2);
            // Four percent signs in the format leave the two that the modem's command starts with.
            ok &= radioSend(text("%%%%set,modem/fh/type,%d\r\n", hopping == 1 ? 1 : 2), 1);
            ok &= radioSend(text("%%%%set,modem/fh/base,%d\r\n", base), 1);
            ok &= radioSend(std::string("ato\r\n"), 1);
            result = ok == 1;
            break;
        }
        case 0x10000: {
            // The channel comes from the caller's settings, so without them there is none to send.
            // The range matches the sixteen channels named by internalRadioQuery.
            if (!settings || s.channel < 0 || s.channel > 15) break;
            const std::uint8_t channel = std::uint8_t(s.channel);
            result = SendCaretFrame(67, &channel, 1) == 1;
            break;
        }
        case 0x20000: {
            if (!settings || s.frequency == 0) break;
            // The reverse of internalRadioQuery: Hz to MHz, then the float's bytes, highest first.
            // Single precision steps by about 31 Hz between 256 and 512 MHz, so the frequency sent
            // may differ slightly from the one given.
            const std::uint32_t bits = floatBits(float(s.frequency / 1000000.0));
            const std::uint8_t payload[] = {std::uint8_t(0xD0 + s.protocol), std::uint8_t(bits >> 24),
                                            std::uint8_t(bits >> 16), std::uint8_t(bits >> 8),
                                            std::uint8_t(bits)};
            result = SendCaretFrame(68, payload, 5) == 1;
            break;
        }
        default:
            break;
        }
    }
    // Hands back the record after the exchange, including whatever the replies changed in it, on
    // failure as well.
    if (settings) CopyRadioParameters(*settings, radioSettings);
    return result;
}
