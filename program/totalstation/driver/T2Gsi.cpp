// Replies of the instruments driven through the GSI Online protocol, after the maker's published
// GSI Online command description and GSI data format: a request ("GET/M/WI21", "SET/160/0",
// "CONF/90", "PUT/58...", "POSIT/A...") is answered by one GSI word, by '?' for "done", or by an
// error "@Wnnn"/"@Ennn"; the older GSI-8 instruments answer the one-letter requests "p", "u" and
// "B" with a block of blank-separated GSI-8 words.
//
// A GSI word is the word index (2 digits), 4 information characters whose last is the unit code,
// the sign and 8 data digits; a word that begins with '*' has 16 data digits.
//
// ParseGsiReply and ParseGsi8Reply answer 1 when the reply answers the command being exchanged,
// else 0; m_replyStatus (0 good) and m_replyError (the instrument's error number) hold its verdict.
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/driver/T2MutexHold.h"
#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

using namespace T2Text;

namespace {

constexpr UINT kTextModel = 35517;
constexpr UINT kTextSerial = 35518;
constexpr UINT kTextBatteryLevel = 35527;
constexpr UINT kTextFirmwareNumber = 35528;

constexpr int kErrorUnknownCommand = 127;
// One configuration 90 step is 1/9 of the battery.
constexpr double kBatteryPercentPerStep = 11.11111111111111;

struct ErrorStatus {
    int error;
    int status;
};
constexpr ErrorStatus kErrorStatus[] = {{100, 8192}, {139, 64}, {158, 4096}, {182, 0x4000}};

// The fields of one GSI word; empty views when the word is too short for its form.
struct GsiWord {
    std::string_view index;
    char unit = 0;
    char sign = 0;
    std::string_view data;
};

bool splitWord(std::string_view word, GsiWord& out) {
    const bool wide = !word.empty() && word[0] == '*';
    const std::size_t base = wide ? 1 : 0;
    const std::size_t digits = wide ? 16 : 8;
    if (word.size() < base + 7 + digits) return false;
    out.index = word.substr(base, 2);
    out.unit = word[base + 5];
    out.sign = word[base + 6];
    out.data = word.substr(base + 7, digits);
    return true;
}

// Decimal degrees of the data by the unit code; gon only in the GSI-8 words.
bool gsiAngle(const GsiWord& word, bool gonAllowed, double& degrees) {
    long long value = 0;
    if (!ReadDigits(word.data, value)) return false;
    if (word.unit == '2' && gonAllowed) {
        degrees = double(value) * 0.9e-5;
        return true;
    }
    if (word.unit == '3') {
        degrees = double(value) * 1e-5;
        return true;
    }
    if (word.unit != '4') return false;
    const long long packed = value % 100000000;
    degrees = Dms(double(packed / 100000), double(packed / 1000 % 100), double(packed % 1000) * 0.1);
    return true;
}

bool gsiDistance(const GsiWord& word, double& metres) {
    struct UnitFactor {
        char unit;
        double factor;
    };
    static constexpr UnitFactor kFactors[] = {
        {'0', 0.001}, {'1', 0.0003048}, {'6', 0.0001}, {'7', 0.00003048}, {'8', 0.00001}};
    long long value = 0;
    if (!ReadDigits(word.data, value)) return false;
    for (const UnitFactor& f : kFactors)
        if (f.unit == word.unit) {
            metres = double(value) * f.factor;
            return true;
        }
    return false;
}

// The number after the text's first '/' (after its first '/' word's "I" for the requests).
bool numberAfterSlash(std::string_view text, int& out) {
    const std::size_t slash = FindByte(text, '/');
    return slash != std::string_view::npos && ReadInt(text.substr(slash + 1), out);
}

// The word index a "GET" request asks for: the number after the "I" of its third word
// ("GET/M/WI21" asks for 21).
bool askedIndex(std::string_view command, int& asked) {
    std::size_t third = 0;
    for (int word = 0; word < 2; ++word) {
        const std::size_t slash = FindByte(command, '/', third);
        if (slash == std::string_view::npos) return false;
        third = slash + 1;
    }
    const std::string_view text = command.substr(third, FindByte(command, '/', third) - third);
    const std::size_t letter = FindByte(text, 'I');
    return letter != std::string_view::npos && ReadInt(text.substr(letter + 1), asked);
}

void markRefused(T2Command& slot) {
    if (slot.text[0] != '\0') slot.text[0] = ' ';
}

bool markedRefused(const T2Command& slot) {
    return slot.text[0] == ' ';
}

void removeCommands(std::initializer_list<T2Command*> slots) {
    for (T2Command* slot : slots)
        slot->length = 0;
}

bool answersDone(std::string_view command, std::string_view reply) {
    return !reply.empty() && reply[0] == '?' &&
           (command == "a" || command == "c" || command == "PASSWORD" || command == "GSI/EXTEND");
}

} // namespace

int T2::ParseGsiReply(std::string_view message) {
    m_values.m_replyError = 0;
    const std::string sent = CutLastCommand();
    const std::string_view command = sent;
    const std::string_view reply = TrimLineEnds(message);

    if (!reply.empty() && reply[0] == '@') {
        int error = 0;
        if (reply.size() > 2) ReadInt(reply.substr(2), error);
        m_values.m_replyError = error;
        if (error == kErrorUnknownCommand) return gsiRefused(command);
        m_values.m_replyStatus = kStatusFailed;
        for (const ErrorStatus& row : kErrorStatus)
            if (row.error == error) m_values.m_replyStatus = row.status;
        return 1;
    }

    const std::string_view verb = command.substr(0, FindByte(command, '/'));
    const bool done = !reply.empty() && reply[0] == '?';
    if (verb == "CONF") {
        int asked = 0;
        int answered = 0;
        const std::size_t slash = reply.find('/');
        if (numberAfterSlash(command, asked) && slash != std::string_view::npos &&
            ReadInt(reply.substr(0, slash), answered) && asked == answered) {
            double value = 0;
            const bool read = ReadNumber(reply.substr(slash + 1), value);
            if (read && asked == 90)
                m_values.m_instBattery.Format(CLoadStr(kTextBatteryLevel).GetString(),
                                              value * kBatteryPercentPerStep);
            if (read && asked == 182)
                m_values.m_instFirmware.Format(CLoadStr(kTextFirmwareNumber).GetString(), value * 0.01);
            return 1;
        }
    } else if (verb == "GET") {
        const int answer = gsiGet(reply, command);
        if (answer >= 0) return answer;
    } else if (verb == "SET" && done) {
        if (command == "SET/160/0") m_replyState.gsiMeasureSetupRefused = 0;
        return 1;
    } else if (verb == "POSIT" && done) {
        m_values.m_replyStatus = 0;
        return 1;
    } else if (verb == "PUT" && done) {
        return 1;
    }
    return answersDone(command, reply) ? 1 : 0;
}

// The instrument does not know the command: the model loses what it cannot do.
int T2::gsiRefused(std::string_view command) {
    T2ModelRecord& r = m_model;
    if (command == "PASSWORD") markRefused(r.cmdAfterConnect);
    if ((command == "GSI/EXTEND" && markedRefused(r.cmdAfterConnect)) || command == "CONF/151") {
        removeCommands({&r.cmdTurnTo, &r.cmdAtrOff, &r.cmdAtrOn, &r.cmdSearch});
        r.hasStatusPolling = 0;
    }
    if (command == "SET/80/0") markRefused(r.cmdGuideLightOff);
    if (command == "SET/35/0" && markedRefused(r.cmdGuideLightOff))
        removeCommands(
            {&r.cmdGuideLightOff, &r.cmdGuideLightLow, &r.cmdGuideLightMedium, &r.cmdGuideLightHigh});
    if (command == "SET/36/0") removeCommands({&r.cmdLaserOff, &r.cmdLaserOn});
    if (command == "SET/158/0") removeCommands({&r.cmdAtrOff, &r.cmdAtrOn});
    if (command == "GET/I/WI13")
        for (int i = 0; i <= 4; ++i)
            r.edmModes[std::size_t(i)].command.length = 0;
    if (command == "GET/M/WI61") r.cmdTilt.length = 0;
    if (StartsWith(command, "POSIT/S/")) m_values.m_replyStatus = kStatusSearchFailed;
    if (command == "SET/160/0") m_replyState.gsiMeasureSetupRefused = 1;
    return 1;
}

// The answer to a "GET" request: 1 or 0, or -1 when the word is not the one asked for.
int T2::gsiGet(std::string_view reply, std::string_view command) {
    int asked = 0;
    GsiWord word;
    int index = 0;
    if (!askedIndex(command, asked) || !splitWord(reply, word) || !ReadInt(word.index, index) ||
        index != asked)
        return -1;

    const int measured = m_replyState.gsiMeasureSetupRefused ? kStatusFailed : 0;
    switch (index) {
    case 12: {
        long long serial = 0;
        if (ReadDigits(word.data, serial) && serial <= INT32_MAX)
            m_values.m_instSerial.Format(CLoadStr(kTextSerial).GetString(), int(serial));
        return 1;
    }
    case 13: {
        const std::string_view type =
            word.data.substr(std::min(word.data.find_first_not_of('0'), word.data.size()));
        m_values.m_instModel = CString(CLoadStr(kTextModel)) + Wide(type);
        const CString tail = m_values.m_instModel.Mid(7);
        T2ModelRecord& r = m_model;
        if (tail.Find(L'R') < 0) removeCommands({&r.edmModes[2].command, &r.edmModes[3].command});
        if (tail.Find(L'u') < 0 && tail.Find(L'p') < 0) {
            removeCommands({&r.cmdAtrOff, &r.cmdAtrOn, &r.cmdSearch});
            r.hasStatusPolling = 0;
        }
        return 1;
    }
    case 21:
        return gsiAngle(word, false, m_values.m_hz) ? 1 : 0;
    case 22: {
        if (!gsiAngle(word, false, m_values.m_vz)) return 0;
        if (m_values.m_hz != UNDEFINED_VALUE) {
            m_values.m_replyStatus = measured;
            publishLive(m_values.m_hz, m_values.m_vz, nullptr, false);
        }
        return 1;
    }
    case 31: {
        if (!gsiDistance(word, m_values.m_slopeDist)) return 0;
        m_values.m_replyStatus = measured;
        T2MutexHold hold(m_trackMutex);
        if (hold.Held()) m_values.m_trackDist = m_values.m_slopeDist;
        return 1;
    }
    case 61:
    case 62: {
        if (word.unit != '4') return 0;
        double tilt = 0;
        if (!gsiAngle(word, false, tilt)) return 0;
        (index == 61 ? m_values.m_tiltX : m_values.m_tiltY) = word.sign == '-' ? -tilt : tilt;
        m_values.m_replyStatus = 0;
        return 1;
    }
    default:
        return 1;
    }
}

int T2::ParseGsi8Reply(std::string_view message) {
    const std::string command = GetLastCommand();
    const std::string_view reply = TrimLineEnds(message);
    if (!reply.empty() && reply[0] == '?') return 0;
    if (reply == "@E158") {
        m_values.m_replyStatus = 4096;
        return 1;
    }
    if (reply == "@E127" && command == "u\r\n") {
        // Later distances are measured with "B".
        T2Command& slot = m_model.cmdMeasureDistance;
        std::string text(slot.Text());
        const int length = slot.length;
        if (ReplaceInCommand(text, "u\r\n", "B\r\n") > 0 && slot.Set(text)) slot.length = length;
        return 1;
    }
    double hz = UNDEFINED_VALUE;
    double vz = UNDEFINED_VALUE;
    double dist = UNDEFINED_VALUE;
    std::size_t start = 0;
    while (start < reply.size()) {
        const std::size_t end = std::min(reply.find(' ', start), reply.size());
        const std::string_view text = reply.substr(start, end - start);
        start = end + 1;
        GsiWord word;
        int index = 0;
        if (text.size() < 15 || !splitWord(text.substr(0, 15), word) || !ReadInt(word.index, index)) continue;
        double value = 0;
        if ((index == 21 || index == 22) && gsiAngle(word, true, value)) (index == 21 ? hz : vz) = value;
        if (index == 31 && !gsiDistance(word, dist)) return 0;
    }
    if (hz == UNDEFINED_VALUE || vz == UNDEFINED_VALUE) return 0;
    if (command == "p\r\n") {
        m_values.m_hz = hz;
        m_values.m_vz = vz;
        m_values.m_replyStatus = 0;
        return 1;
    }
    if (command != "u\r\n" && command != "B\r\n") return 0;
    m_values.m_slopeDist = dist;
    m_values.m_hz = hz;
    m_values.m_vz = vz;
    m_values.m_replyStatus = 0;
    publishLive(hz, vz, &dist, false);
    return 1;
}
