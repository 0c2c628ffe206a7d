// Replies of the Kelmir instruments 0x100001 and 0x80010001, whose requests are the letters "e"
// (angles) and "a" (angles and distance). A measurement is a run of keyword and value pairs
// without separators: horizontal "HH?", vertical "VV?", "VC?" or "VH?" with the value's form as
// last letter (D dotted sexagesimal DDD.MM.SS[s], C degrees, G gon, M mil), slope distance "SLM"
// (metres) or "SLF" (feet), and "BAT", "AIM". Tilts come as "X_leveling"/"Y_leveling" with an
// angle of degrees, the byte 0xDF, minutes, an apostrophe and seconds; the instrument's own
// errors as "Er:" and "Wa:" texts, and its firmware as a text beginning 'V'.
//
// ParseKelmirReply answers 1 when the reply answers the command being exchanged, else 0.
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/appbase/CLoadStr.h"

#include <array>

using namespace T2Text;

namespace {

constexpr UINT kTextFirmwarePrefix = 15564;
constexpr double kTiltState = 0.6;

constexpr std::string_view kHorizontal[] = {"HHD", "HHC", "HHG", "HHM"};
constexpr std::string_view kVertical[] = {"VVD", "VVC", "VVG", "VVM", "VCD", "VCC",
                                          "VCG", "VCM", "VHD", "VHC", "VHG", "VHM"};
constexpr std::string_view kDistance[] = {"SLM", "SLF"};
// Listed so that setOff separates these words from the value before them; ParseKelmirReply does
// not use their values.
constexpr std::string_view kOther[] = {"BAT", "AIM"};

struct ErrorText {
    std::string_view text;
    int error;
};
constexpr ErrorText kErrors[] = {{"Er:Unsuitable Condition", 1},
                                 {"Er:Target is too close", 2},
                                 {"Er:Mismatched Target", 3},
                                 {"Er:Too strong Sunlight", 4}};

// Counts the hits of all the keys anywhere in the text. The parser asks for exactly one, which
// turns away a truncated reply and two measurements run together.
template <std::size_t N> int occurrences(std::string_view text, const std::string_view (&keys)[N]) {
    int n = 0;
    for (std::string_view key : keys)
        for (std::size_t at = text.find(key); at != std::string_view::npos;
             at = text.find(key, at + key.size()))
            ++n;
    return n;
}

template <std::size_t N> bool among(std::string_view word, const std::string_view (&keys)[N]) {
    for (std::string_view key : keys)
        if (word == key) return true;
    return false;
}

// The keyword the text begins with, or none.
std::string_view keywordAt(std::string_view text) {
    for (std::string_view k : kHorizontal)
        if (StartsWith(text, k)) return k;
    for (std::string_view k : kVertical)
        if (StartsWith(text, k)) return k;
    for (std::string_view k : kDistance)
        if (StartsWith(text, k)) return k;
    for (std::string_view k : kOther)
        if (StartsWith(text, k)) return k;
    return {};
}

// Each keyword set off by commas, the first without a leading one.
std::string setOff(std::string_view text) {
    // For example "HHD123.45.30VVD090.12.05SLM12.345" becomes
    // "HHD,123.45.30,VVD,090.12.05,SLM,12.345": keys at words 0, 2 and 4, each value one word
    // behind. Stray text before the first keyword takes word 0, and the key test in
    // ParseKelmirReply then fails.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view found = keywordAt(text.substr(i));
        const bool matched = !found.empty();
        if (matched) {
            if (!out.empty()) out += ',';
            out.append(found);
            out += ',';
            i += found.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// "D M S" parts to degrees; a three-digit seconds part holds tenths.
bool dmsParts(std::string_view d, std::string_view m, std::string_view s, double& degrees) {
    std::string seconds(s);
    // "125" becomes "12.5". The digit test matters because a part such as "5.2" also has three
    // characters and must not get a second point.
    if (seconds.size() == 3 && seconds.find_first_not_of("0123456789") == std::string::npos)
        seconds.insert(seconds.begin() + 2, '.');
    double dv = 0;
    double mv = 0;
    double sv = 0;
    if (!ReadNumber(d, dv) || !ReadNumber(m, mv) || !ReadNumber(seconds, sv)) return false;
    degrees = Dms(dv, mv, sv);
    return true;
}

std::string withoutLineEnds(std::string_view message) {
    std::string out;
    for (char c : message)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

} // namespace

// The result is in degrees whatever the form letter. A short keyword, an unknown letter or an
// unreadable value gives 0, the same as a true zero angle.
double T2::ParseKelmirAngleText(std::string_view keyword, std::string_view value) {
    if (keyword.size() < 3) return 0;
    double degrees = 0;
    switch (keyword[2]) {
    case 'D': {
        const std::size_t first = value.find('.');
        const std::size_t second = first == std::string_view::npos ? first : value.find('.', first + 1);
        if (second == std::string_view::npos ||
            !dmsParts(value.substr(0, first), value.substr(first + 1, second - first - 1),
                      value.substr(second + 1), degrees))
            return 0;
        return degrees;
    }
    case 'C':
        return ReadNumber(value, degrees) ? degrees : 0;
    case 'G': {
        // The first point stays as the decimal point and later ones are erased, since the number
        // could not be read with two: "100.12.34" becomes 100.1234 gon, and times 0.9 that is
        // 90.11106 degrees.
        std::string text(value);
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos)
            for (std::size_t at = text.find('.', dot + 1); at != std::string::npos;
                 at = text.find('.', dot + 1))
                text.erase(at, 1);
        return ReadNumber(text, degrees) ? degrees * 0.9 : 0;
    }
    case 'M':
        // The factor puts 6400 mils on the full circle, so 1600 mils give 90 degrees.
        return ReadNumber(value, degrees) ? degrees * 0.05625 : 0;
    default:
        return 0;
    }
}

int T2::ParseKelmirReply(std::string_view message) {
    T2Values& v = m_values;
    v.m_replyError = 0;
    const std::string reply = withoutLineEnds(message);
    const std::string command = GetLastCommand();
    int result = 0;

    if (reply == "i") result = 1;
    if (reply == "j") result = 0;
    if (StartsWith(reply, "Wa:Out of tilt range")) {
        v.m_replyStatus = kStatusNotLevel;
        result = 1;
    }
    // An instrument error still answers the command, so result is 1 and the failure is carried by
    // m_replyStatus and m_replyError. The reply must equal the table text in full.
    for (const ErrorText& e : kErrors)
        if (reply == e.text) {
            v.m_replyError = e.error;
            v.m_replyStatus = kStatusNoDistance;
            result = 1;
        }

    // An empty last command admits both kinds of measurement. With "e" the distance is skipped,
    // and with "a" the angles alone are not an answer.
    if (command == "e" || command == "a" || command.empty()) {
        if (occurrences(reply, kHorizontal) == 1 && occurrences(reply, kVertical) == 1) {
            const std::string text = setOff(reply);
            const std::string hzKey = Word(text, 0);
            const std::string vzKey = Word(text, 2);
            std::string hzText;
            std::string vzText;
            // The horizontal pair must come first and the vertical pair second. In another order
            // angles is false and m_hz and m_vz keep their old values.
            const bool angles = among(hzKey, kHorizontal) && GetField(text, ',', 1, hzText) == 1 &&
                                among(vzKey, kVertical) && GetField(text, ',', 3, vzText) == 1;
            if (angles) {
                v.m_hz = ParseKelmirAngleText(hzKey, hzText);
                v.m_vz = ParseKelmirAngleText(vzKey, vzText);
            }
            // For "a" the angles are stored by now, but result waits for the distance. With an
            // empty command and a distance in the reply, the angles are published twice: here
            // without the distance and below with it.
            if (angles && command != "a") {
                v.m_replyStatus = 0;
                publishLive(v.m_hz, v.m_vz, nullptr, false);
                result = 1;
            }
            std::string distKey;
            std::string distText;
            // The distance is looked for directly behind the vertical value, at words 4 and 5. A
            // "BAT" or "AIM" pair in between would shift it and it would be ignored.
            if (angles && command != "e" && occurrences(reply, kDistance) == 1 &&
                GetField(text, ',', 4, distKey) == 1 && among(distKey, kDistance) &&
                GetField(text, ',', 5, distText) == 1) {
                v.m_slopeDist = ParseUnitLength(distKey, distText);
                v.m_replyStatus = 0;
                publishLive(v.m_hz, v.m_vz, &v.m_slopeDist, true);
                result = 1;
            }
        }
    }
    if (StartsWith(reply, "X_leveling") || StartsWith(reply, "Y_leveling")) {
        std::string angle;
        for (char c : std::string_view(reply).substr(reply.rfind('_') + 1))
            if (c != ' ') angle += c;
        const std::size_t degreeMark = angle.find('\xDF');
        const std::size_t minuteMark = angle.find('\'');
        const std::size_t secondMark = angle.find('"');
        double tilt = 0;
        // All three marks must be present and in this order, because the lengths of the minute and
        // second parts are differences of their positions. With a reversed pair the unsigned
        // subtraction would wrap to a huge length.
        if (degreeMark != std::string::npos && minuteMark != std::string::npos &&
            secondMark != std::string::npos && degreeMark < minuteMark && minuteMark < secondMark &&
            dmsParts(std::string_view(angle).substr(0, degreeMark),
                     std::string_view(angle).substr(degreeMark + 1, minuteMark - degreeMark - 1),
                     std::string_view(angle).substr(minuteMark + 1, secondMark - minuteMark - 1), tilt)) {
            (reply[0] == 'X' ? v.m_tiltX : v.m_tiltY) = tilt;
            // A tilt updates the state and its own axis but leaves result as it was, so it does
            // not count as the answer to the command.
            v.m_tiltState = kTiltState;
            v.m_replyStatus = 0;
        }
    }
    if (StartsWith(reply, "Out")) v.m_replyStatus = kStatusNotLevel;
    if (result != 1 && StartsWith(reply, "V")) {
        std::string text = reply;
        // The search resumes at the same position after each erase, so a run of three blanks also
        // shrinks to one.
        for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at))
            text.erase(at, 1);
        m_replyState.kelmirFirmware = Wide(text);
        v.m_instFirmware = CString(CLoadStr(kTextFirmwarePrefix)) + m_replyState.kelmirFirmware;
        result = 1;
    }
    return result;
}
