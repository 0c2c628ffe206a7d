// Replies of the instruments that measure on their own trigger: the laser rangefinders' "$PLTIT,HV"
// sentences (horizontal distance and unit, azimuth and unit, inclination and unit, slope distance
// and unit; a '*' before the check digits becomes a comma, so those digits are a last word that is
// not checked), the angle encoder's "#ANG", "#OK", "#ID" answers and its laser's "$ID" and "$SN",
// the three blank-separated numbers of the key-press readers (distance in thousandths, zenith and
// horizontal angles as DDD.MMSS times 10000), and the 2D Disto's online words: "31" a distance,
// "50" a direction key, its data in characters 7 to 14. A reading goes to the laser listener as
// "T2_Message", wParam 0 a distance, 1 a direction.
#include "program/totalstation/driver/T2.h"

#include "platform/framework/WindowApi.h"
#include "platform/system/RegisteredMessage.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2MutexHold.h"
#include "program/totalstation/driver/T2ReplyText.h"

#include <optional>

using namespace T2Text;

namespace {

// Registering the same text gives the same message number throughout the session, so a listener
// finds it by registering "T2_Message" itself.
const UINT kT2Message = RegisterWindowMessage(L"T2_Message");

constexpr int kDistanceReading = 0;
constexpr int kDirectionReading = 1;
constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;
constexpr int kFeet = 2;
constexpr std::string_view kPlitit = "$PLTIT,HV,";
constexpr std::string_view kDistoConfirm = "cfm\r\n";

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

// The first line with every '*' as ','.
std::string commaWords(std::string_view message) {
    // In "$PLTIT,HV,12.50,M,45.00,D,3.20,D,12.52,M*hh" words 2 and 3 are the horizontal distance,
    // 4 and 5 the azimuth, 6 and 7 the inclination, 8 and 9 the slope distance. Without the
    // replacement word 9 would be "M*hh" and match no unit letter.
    std::string words(FirstLine(message));
    for (char& c : words)
        if (c == '*') c = ',';
    return words;
}

// Metres of a length with its unit letter: 'F' feet, 'Y' yards, 'M' metres; none for another.
std::optional<double> laserMetres(double value, std::string_view unit) {
    if (unit == "F") return utility().ConvertLength(value, kFeet, kMetres);
    if (unit == "Y") return utility().ConvertLength(value * 3.0, kFeet, kMetres);
    if (unit == "M") return value;
    return std::nullopt;
}

// The value of word index with the unit letter in the word after it.
std::optional<double> laserLength(std::string_view words, int index) {
    double value = 0;
    if (!WordNumber(words, index, value)) return std::nullopt;
    return laserMetres(value, Word(words, index + 1));
}

std::optional<double> degreesWord(std::string_view words, int index) {
    double value = 0;
    if (!WordNumber(words, index, value) || Word(words, index + 1) != "D") return std::nullopt;
    return value;
}

// Compares at most length characters of the slot's text; npos takes all of it. An empty slot must
// be refused here, because an empty text begins every command and each sentence would then pass as
// the answer to it.
bool commandStartsWith(const std::string& command, const T2Command& slot, std::size_t length) {
    const std::string_view text = slot.Text().substr(0, length);
    return !text.empty() && StartsWith(command, text);
}

// The 2D Disto's direction keys: data value, azimuth in degrees, index.
struct DirectionKey {
    long long code;
    double azimuth;
    int index;
};
// The azimuth is 45 degrees times the index less one. The codes follow no such order, so they have
// to be looked up.
constexpr DirectionKey kDirectionKeys[] = {{2, 0, 1},   {8, 45, 2},   {6, 90, 3},  {15, 135, 4},
                                           {1, 180, 5}, {10, 225, 6}, {3, 270, 7}, {4, 315, 8}};

// Metres of the Disto's distance word by its unit digit; none for an unknown digit.
std::optional<double> distoMetres(char unit, std::string_view data) {
    long long all = 0;
    // All the data is checked for digits first, which is why part can ignore the result of
    // ReadDigits. The offsets in part count on the eight characters that ParseDistoA6Reply cuts
    // out.
    if (!ReadDigits(data, all)) return std::nullopt;
    auto part = [&](std::size_t from, std::size_t count) {
        long long v = 0;
        ReadDigits(data.substr(from, count), v);
        return double(v);
    };
    auto feet = [](double value) { return utility().ConvertLength(value, kFeet, kMetres); };
    switch (unit) {
    case '0':
    case '4':
        return double(all) / 1000.0;
    case '5':
        return double(all) / 100.0;
    case '6':
        return double(all) / 10000.0;
    case '8':
        return double(all) / 100000.0;
    case '1':
        return feet(double(all) / 100.0);
    case '2':
        // The value is in tenths of an inch: 1234 is 123.4 inches, and 1234 / 120 is 10.28 feet.
        return feet(double(all) / 120.0);
    case '7':
        return feet(double(all) / 10000.0);
    case '3':
        // Six digits of inches, then two of thirty-seconds: "00012316" is 123 16/32 inches, or
        // 10.29 feet.
        return feet((part(0, 6) + part(6, 2) / 32.0) / 12.0);
    case '9':
        // Four digits of feet, two of inches, two of thirty-seconds: "00100316" is 10 feet 3 16/32
        // inches, again 10.29 feet.
        return feet(part(0, 4) + (part(4, 2) + part(6, 2) / 32.0) / 12.0);
    default:
        return std::nullopt;
    }
}

} // namespace

CString T2::GetLaserId() const {
    std::lock_guard guard(m_laserIdLock);
    return m_laserId;
}

void T2::setLaserId(const CString& id) {
    std::lock_guard guard(m_laserIdLock);
    m_laserId = id;
}

void T2::postLaserReading(int kind) {
    // The handle is loaded once, so the test and the post use the same window. PostMessage does
    // not wait and the message names just the kind of reading, so callers must store the value
    // before they call this.
    if (HWND listener = m_laserListener) ::PostMessage(listener, kT2Message, WPARAM(kind), 0);
}

T2LevelData T2::GetLevelData() const {
    T2LevelData data;
    data.status = m_values.m_replyStatus;
    data.tiltLength = m_values.m_tiltX;
    data.tiltCross = m_values.m_tiltY;
    data.tiltState = m_values.m_tiltState;
    return data;
}

int T2::ParseImpulseReply(std::string_view message) {
    const std::string words = commaWords(message);
    const std::string command = GetLastCommand();
    // While the last command is still the init command, the sentence counts as its answer: it sets
    // the id, and its distance is not stored.
    if (StartsWith(words, kPlitit) && commandStartsWith(command, m_model.cmdInit, 12)) {
        setLaserId(L"Impulse");
        return 1;
    }
    if (!StartsWith(words, kPlitit)) return 0;
    double value = 0;
    if (!WordNumber(words, 2, value)) return 0;
    const double metres = Word(words, 3) == "F" ? utility().ConvertLength(value, kFeet, kMetres) : value;
    m_laserDist = utility().ConvertLength(metres, kMetres, kProjectUnit);
    postLaserReading(kDistanceReading);
    // The sentence came on the instrument's trigger.
    return 0;
}

int T2::ParseTruPulseReply(std::string_view message) {
    const std::string words = commaWords(message);
    const std::string command = GetLastCommand();
    if (StartsWith(words, "$ID") && commandStartsWith(command, m_model.cmdInit, std::string::npos)) {
        setLaserId(Wide(Word(words, 2)));
        return 1;
    }
    if (!StartsWith(words, kPlitit)) return 0;
    int result = 0;
    // The direction is stored and posted before the distance is looked at, so the listener gets it
    // even when an unreadable distance then makes the method return 0. "$PLTIT,HV,,,45.00,D" has
    // an empty distance word and returns 1 on its azimuth.
    if (const auto azimuth = degreesWord(words, 4)) {
        m_laserAzimuth = *azimuth;
        postLaserReading(kDirectionReading);
        result = 1;
    }
    if (const auto metres = laserLength(words, 2)) {
        m_laserDist = utility().ConvertLength(*metres, kMetres, kProjectUnit);
        postLaserReading(kDistanceReading);
        return 1;
    }
    // A sentence with a distance word that could not be read did not give its reading.
    return Word(words, 2).empty() ? result : 0;
}

int T2::plititReading(std::string_view words, bool encoder) {
    int result = 0;
    const auto azimuth = degreesWord(words, 4);
    const auto inclination = degreesWord(words, 6);
    if (azimuth) {
        m_laserAzimuth = *azimuth;
        m_values.m_hz = *azimuth;
        setLiveAngle(&m_values.m_trackHz, *azimuth);
        postLaserReading(kDirectionReading);
        result = 1;
    }
    if (inclination) {
        // The inclination counts from the horizontal and m_vz from the zenith: 3.2 degrees becomes
        // 86.8.
        m_values.m_vz = 90.0 - *inclination;
        setLiveAngle(&m_values.m_trackVz, m_values.m_vz);
        result = 1;
    }
    if (const auto metres = laserLength(words, 2)) {
        m_laserDist = utility().ConvertLength(*metres, kMetres, kProjectUnit);
        postLaserReading(kDistanceReading);
        result = 1;
    }
    // The slope distance is wanted from the encoder's laser alone. If its words are missing, the
    // result so far stands; if they are there but unreadable, the answer is 0 although the values
    // above are already stored.
    if (!encoder || Word(words, 8).empty() || Word(words, 9).empty()) return result;
    const auto slope = laserLength(words, 8);
    if (!slope) return 0;
    m_values.m_slopeDist = *slope;
    // The distance and its new flag change under one hold, so a reader holding the same mutex sees
    // them together. If the mutex is not obtained, the live values stay as they were while
    // m_slopeDist, in metres, is already set.
    T2MutexHold hold(m_trackMutex);
    if (hold.Held()) {
        m_values.m_trackDist = *slope;
        m_values.m_trackNew = 1;
    }
    return 1;
}

void T2::setLiveAngle(double* live, double degrees) {
    T2MutexHold hold(m_trackMutex);
    if (hold.Held()) *live = degrees;
}

int T2::ParseTruAngleReply(std::string_view message) {
    m_values.m_replyStatus = 0;
    const std::string words = commaWords(message);
    const std::string command = GetLastCommand();
    int result = 0;
    if (StartsWith(words, "#ID,") && commandStartsWith(command, m_model.cmdInit, std::string::npos)) {
        setLaserId(Wide(Word(words, 1)));
        result = 1;
    }
    if (StartsWith(words, "#ID")) {
        m_values.m_instText6 = L"TruAngle Firmwave: " + Wide(Word(words, 2));
        m_values.m_instText8 = L"TruAngle FW Date: " + Wide(Word(words, 3));
        result = 1;
    }
    if (StartsWith(words, "$ID")) {
        m_values.m_instModel = L"Laser Model: " + Wide(Word(words, 1));
        m_values.m_instFirmware = L"Laser Firmware: " + Wide(Word(words, 2));
        m_values.m_instText7 = L"Laser FM Date: " + Wide(Word(words, 3));
        result = 1;
    }
    if (StartsWith(words, "$SN")) {
        m_values.m_instSerial = L"Laser SN: " + Wide(Word(words, 1));
        result = 1;
    }
    // This answer is taken to mean direction zero. The laser azimuth, m_hz and the live angle are
    // reset together so that they agree.
    if (StartsWith(words, "#OK")) {
        m_laserAzimuth = 0.0;
        m_values.m_hz = 0.0;
        setLiveAngle(&m_values.m_trackHz, 0.0);
        result = 1;
    }
    double angle = 0;
    if (StartsWith(words, "#ANG") && WordNumber(words, 1, angle)) {
        m_laserAzimuth = angle;
        m_values.m_hz = angle;
        setLiveAngle(&m_values.m_trackHz, angle);
        result = 1;
    }
    if (StartsWith(words, kPlitit)) return plititReading(words, true) == 1 ? 1 : result;
    return result;
}

// For "12345 901530 1234500" the distance is 12.345, the zenith angle 90.1530, meaning 90 degrees
// 15 minutes 30 seconds, and the horizontal angle 123 degrees 45 minutes. The flag tells whether
// the distance still has to be converted from the project's unit.
int T2::threeWordReading(std::string_view message, bool fromProjectUnitLength) {
    // The wake byte NUL counts as no command.
    const std::string command = GetLastCommand();
    // A line that arrives while another command is the last one is refused, so it cannot pass for
    // that command's answer.
    if (!command.empty() && command[0] != kDc1 && command[0] != '\0') return 0;
    const std::string words = BlanksToCommas(FirstLine(message));
    std::vector<double> numbers;
    for (std::string_view rest = words; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // Repeated blanks leave empty words, which are skipped. One unreadable word rejects the
        // whole line, even behind the third number, while surplus numbers are ignored. Nothing is
        // stored until the loop has finished.
        if (word.empty()) continue;
        double value = 0;
        if (!ReadNumber(word, value)) return 0;
        numbers.push_back(value);
    }
    if (numbers.size() < 3) return 0;
    double distance = numbers[0] * 0.001;
    if (fromProjectUnitLength) distance = fromProjectUnit(distance);
    T2Values& v = m_values;
    v.m_slopeDist = distance;
    v.m_vz = PackedDms(numbers[1] * 0.0001);
    v.m_hz = PackedDms(numbers[2] * 0.0001);
    v.m_replyStatus = 0;
    publishLive(v.m_hz, v.m_vz, &distance, false);
    return 1;
}

int T2::ParseThreeWordReply(std::string_view message) {
    return threeWordReading(message, true);
}

int T2::ParseGeoFennelReply(std::string_view message) {
    return threeWordReading(message, false);
}

int T2::ParseDistoA6Reply(std::string_view message) {
    const std::string_view reply = FirstLine(message);
    int result = 0;
    if (StartsWith(reply, "?")) {
        setLaserId(L"Disto");
        result = 1;
    }
    // The cut below needs positions 7 to 14, hence 15 characters, and position 5 holds the unit
    // digit. In "31..00+00012345" the unit is 0 and the data gives 12.345 metres.
    if (reply.size() < 15) return result;
    const std::string_view data = reply.substr(7, 8);
    if (StartsWith(reply, "31")) {
        const auto metres = distoMetres(reply[5], data);
        if (!metres) return result;
        m_laserDist = utility().ConvertLength(*metres, kMetres, kProjectUnit);
        // Without a listener the distance is stored, but nothing is confirmed to the instrument.
        // With one, the confirmation is written before the message is posted.
        if (m_laserListener.load()) {
            writeToPort(0, kDistoConfirm);
            postLaserReading(kDistanceReading);
        }
        // For a distance word result is still 0, so the reading does not count as the answer to a
        // command.
        return result;
    }
    long long code = 0;
    if (!StartsWith(reply, "50") || !ReadDigits(data, code)) return result;
    for (const DirectionKey& key : kDirectionKeys) {
        // A code outside the table leaves azimuth and index unchanged and is not confirmed.
        if (key.code != code) continue;
        m_laserAzimuth = key.azimuth;
        m_laserDirIndex = key.index;
        if (m_laserListener.load()) {
            writeToPort(0, kDistoConfirm);
            postLaserReading(kDirectionReading);
        }
    }
    return result;
}
