#pragma once
// The record of one instrument model as the total-station driver keeps it: the serial settings a
// new profile starts from, the link framing, the reply terminators, time-outs and tries, one
// command slot per instrument function and 15 EDM modes. Whether a model can do something is
// whether its slot is filled. The driver works on a copy that reply parsers and command builders
// may rewrite; selecting the model again restores the table's values.
//
// A command slot is bytes and a length, and the length says what the slot means:
//   0   the model lacks the function; a text left in the slot is never sent;
//   -1  the function exists, but its text is built at run time, or the instrument sends the
//       value by itself and the driver only waits for it;
//   n   the slot's first n bytes are sent, so length 1 with an empty text sends one NUL byte.
// A text may hold several commands, each ended by the record's command separator.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// The code that means "no model" wherever a model code is kept.
inline constexpr std::uint32_t kT2NoModel = 0x88880000;
// The demo instrument's one model ("Manual"), of the demo make 0.
inline constexpr std::uint32_t kT2DemoModel = 0x1;

// Whether the model code is one of the listed ones.
constexpr bool T2CodeAmong(std::uint32_t code, std::initializer_list<std::uint32_t> codes) {
    for (std::uint32_t c : codes)
        if (c == code) return true;
    return false;
}

// The motorised GeoCOM rows, which lock on, turn and search with the same requests.
constexpr bool T2IsGeoComRobot(std::uint32_t code) {
    return T2CodeAmong(code, {0x10001, 0x10020, 0x10080, 0x10100, 0x10400, 0x10000002, 0x10000008});
}

// The "/D" rows whose loop EDM modes stream their live values, which go stale when the stream stops.
constexpr bool T2StreamsLiveValues(std::uint32_t code) {
    return T2CodeAmong(code, {0x100004, 0x100008, 0x4000008, 0x4000020, 0x80010002, 0x80020002, 0x80040002});
}

struct T2Command {
    static constexpr int kTextSize = 152;
    static constexpr int kRunTime = -1;

    std::array<char, kTextSize> text{};
    std::int32_t length = 0;

    constexpr T2Command() = default;
    // A text sent as written: its length is its byte count.
    template <std::size_t N> constexpr T2Command(const char (&s)[N]) : T2Command(s, int(N - 1)) {}
    // A text with a length of its own: -1, or 0 for a text that is kept but not offered.
    template <std::size_t N> constexpr T2Command(const char (&s)[N], int len) {
        static_assert(N <= kTextSize, "a command text fits its slot with its NUL");
        for (std::size_t i = 0; i + 1 < N; ++i)
            text[i] = s[i];
        length = len;
    }

    // The text up to its NUL.
    constexpr std::string_view Text() const {
        std::size_t n = 0;
        while (n < text.size() && text[n] != '\0')
            ++n;
        return {text.data(), n};
    }
    // The slot's bytes as the exchange sees them: the whole buffer, NULs after the text included.
    std::string_view Bytes() const { return {text.data(), text.size()}; }
    constexpr bool IsPresent() const { return length != 0; }
    // Text and length from a text built at run time; false, with the slot unchanged, when the
    // text does not fit with its NUL.
    bool Set(std::string_view s);
    void Clear() { *this = T2Command(); }
};

// The function exists, but its text is built at run time or the instrument streams the value.
inline constexpr T2Command kT2RunTime{"", T2Command::kRunTime};
// One NUL byte is sent.
inline constexpr T2Command kT2NulByte{"", 1};

// A model's or an EDM mode's name, held in the record rather than pointed to: the compiled-in
// table then holds no pointers, so the loader maps it as it is instead of writing into every one
// of its pages at start.
class T2Name {
public:
    static constexpr std::size_t kCapacity = 31; // characters

    constexpr T2Name() = default;
    // A literal that does not fit does not compile.
    template <std::size_t N> constexpr T2Name(const wchar_t (&s)[N]) : T2Name(std::wstring_view(s, N - 1)) {
        static_assert(N - 1 <= kCapacity, "a name fits its record");
    }
    // Cut at kCapacity characters.
    constexpr T2Name(std::wstring_view text) : size_(std::uint8_t(std::min(text.size(), kCapacity))) {
        std::copy_n(text.begin(), size_, text_.begin());
    }

    constexpr operator std::wstring_view() const { return {text_.data(), size_}; }
    constexpr bool empty() const { return size_ == 0; }
    friend constexpr bool operator==(const T2Name& a, std::wstring_view b) {
        return std::wstring_view(a) == b;
    }

private:
    std::array<wchar_t, kCapacity> text_{};
    std::uint8_t size_ = 0;
};

struct T2EdmMode {
    T2Name name;      // the long name
    T2Name shortName; // the name on the measuring bar
    // Length 0: the mode is not offered; -1: the tracking mode, reached by the tracking measure
    // mode rather than a command of its own.
    T2Command command;
    std::int32_t isReflectorless = 0;
};

inline constexpr int kT2EdmModeCount = 15;
inline constexpr int kT2ReplyTerminatorSize = 7;

// The fields in the order of the model record; times in seconds unless named otherwise.
struct T2ModelRecord {
    std::uint32_t code = kT2NoModel;
    std::int32_t baudRate = 0;
    std::int32_t dataBits = 0;
    std::int32_t stopBits = 0;
    std::int32_t parity = 0; // 0 none, 1 odd, 2 even
    T2Name name;
    std::int32_t isRangefinder = 0;
    std::int32_t framingMode = 0; // 2 printable text, 4 every byte; both ended by a terminator
    std::int32_t readIntervalTimeout = 0;
    double writeDelaySeconds = 0;
    char commandSeparator = 0;                                   // 0: texts are never split
    std::array<char, kT2ReplyTerminatorSize> replyTerminators{}; // NUL-terminated set
    std::int32_t timeoutSeconds = 0;
    std::int32_t sendTries = 0; // 0 counts as 1
    char pauseChar = 0;         // a command beginning with it is a pause of pauseMs instead
    std::int32_t pauseMs = 0;
    T2Command cmdInit;
    std::int32_t initDelaySeconds = 0;
    std::int32_t initTries = 0;
    std::int32_t initWakeSeconds = 0;
    T2Command cmdInitPort2;
    std::int32_t initPort2DelaySeconds = 0;
    std::int32_t initPort2Tries = 0;
    std::int32_t initPort2WakeSeconds = 0;
    T2Command cmdAfterConnect;
    T2Command cmdAfterConnectPort2;
    T2Command cmdLevelCheck;
    std::int32_t levelCheckTimeout = 0;
    T2Command cmdTilt;
    T2Command cmdLevelStart;
    T2Command cmdLevelEnd;
    std::int32_t checkLevelBeforeMeasure = 0;
    T2Command cmdMeasureAngles;
    std::int32_t measureAnglesTimeout = 0;
    T2Command cmdStartDistance;
    T2Command cmdMeasureDistance;
    std::int32_t measureDistanceTimeout = 0;
    std::int32_t repeatMeasureDistance = 0;
    double distanceDelaySeconds = 0;
    T2Command cmdAfterMeasure;
    T2Command cmdMeasureAll;
    std::int32_t measureAllTimeout = 0;
    T2Command cmdLaserOff;
    T2Command cmdLaserOn;
    T2Command cmdGuideLightOff;
    T2Command cmdGuideLightLow;
    T2Command cmdGuideLightMedium;
    T2Command cmdGuideLightHigh;
    T2Command cmdSearchBuilt;
    T2Command cmdSearch;
    std::int32_t searchTimeout = 0;
    std::int32_t repeatSearch = 0;
    T2Command cmdStop;
    T2Command cmdSearchPort2;
    T2Command cmdStopPort2;
    std::int32_t searchModeMask = 0;
    T2Command cmdLockOff;
    T2Command cmdLockOn;
    std::int32_t lockTimeout = 0;
    T2Command cmdLockStatus;
    T2Command cmdAtrOff;
    T2Command cmdAtrOn;
    T2Command cmdAtrQuery;
    T2Command cmdSearchWindow;
    T2Command cmdTurnTo;
    std::int32_t turnToTimeout = 0;
    std::int32_t repeatTurnTo = 0;
    T2Command cmdSetHz;
    T2Command cmdModeNormal;
    T2Command cmdModeTracking;
    T2Command cmdTrackPoll;
    T2Command cmdAnglePoll;
    std::int32_t sendTargetOnEdmChange = 0;
    std::array<T2EdmMode, kT2EdmModeCount> edmModes{};
    T2Command cmdTargetPrism;
    T2Command cmdTargetReflectorless;
    T2Command cmdSendTarget;
    double targetDouble = 0;
    std::int32_t targetOption1 = 0;
    std::int32_t targetOption2 = 0;
    std::int32_t hasJoystickOption = 0;
    T2Command cmdInfo;
    std::int32_t infoTimeout = 0;
    std::int32_t hasSettingsQuery = 0;
    T2Command cmdDisconnect;
    T2Command cmdDisconnectPort2;
    T2Command cmdCompensatorOff;
    T2Command cmdCompensatorOn;
    // Written by the reply parsers and the radio link preparation: status polling (off in every
    // row) and the command that clears the instrument's link (empty in every row).
    std::int32_t hasStatusPolling = 0;
    T2Command cmdClear;

    // The EDM mode of an index, or null outside the record: the model lacks it.
    const T2EdmMode* EdmMode(int index) const {
        return index >= 0 && index < kT2EdmModeCount ? &edmModes[std::size_t(index)] : nullptr;
    }
    T2EdmMode* EdmMode(int index) {
        return index >= 0 && index < kT2EdmModeCount ? &edmModes[std::size_t(index)] : nullptr;
    }
    std::string_view ReplyTerminators() const {
        const std::string_view all(replyTerminators.data(), replyTerminators.size());
        return all.substr(0, all.find('\0'));
    }
};

// The record of a laser distance meter driven as the Disto instrument type.
struct T2DistoRecord {
    std::uint32_t code = kT2NoModel;
    std::wstring_view name;
    std::array<std::int32_t, 4> options{};
};
