// Replies of the instruments that speak the GeoCOM ASCII protocol, after the maker's published
// GeoCOM reference manuals (TPS1100 version 1.05, TPS1200/TS30/TM30 version 1.50): a reply
// "%R1P,<communication code>,<transaction id>:<return code>[,<value>...]" answers the request
// with the same transaction id; angles are radians and lengths metres. The driver's requests give
// every RPC its own number as transaction id, so the id names the RPC a reply answers.
//
// ParseGeoComReply answers 1 when the reply answers the command being exchanged and 0 otherwise;
// the reply's own verdict goes to the reply status (0 good) and the instrument's return code.
#include "program/totalstation/driver/T2.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/link/CLinkClock.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/driver/T2MutexHold.h"
#include "shared-library/appbase/CLoadStr.h"

#include <charconv>
#include <cmath>

namespace {

// Checks that a GeoCOM reply belongs to the last command, translates its return code into the
// driver's status and stores the values it carries. ParseGeoComReply does the matching and sets
// status and error, then geoComAction picks the handling by transaction id. Measured values go to
// m_values, with a live copy written under m_trackMutex. Replies about the instrument's name and
// equipment change the command slots of m_model instead, and so decide what can be sent later.
constexpr double kZeroAccuracy = 1e-12;

constexpr UINT kTextModel = 35517;
constexpr UINT kTextSerial = 35518;
constexpr UINT kTextFirmware = 35523;
constexpr UINT kTextSoftware = 35524;
constexpr UINT kTextBatteryPercent = 35525;
constexpr UINT kTextBatteryVolts = 35526;

// Return codes the driver tells apart.
constexpr int kRcAbort = 27;
constexpr int kRcNotAvailable = 32;
constexpr int kRcNoFullCorrection = 1283;
constexpr int kRcAccuracyGuarantee = 1284;
constexpr int kRcAngleOk = 1285;
constexpr int kRcNoTarget = 8710;
constexpr int kRcMultipleTargets = 8713;
constexpr int kRcSearchNotFound = 8723;

// Device configuration bits of the instrument type (5035).
constexpr int kHasAtr = 0x800;
constexpr int kHasReflectorless = 0x400;
constexpr int kHasGuideLight = 0x10;
constexpr int kHasLaserPointer = 0x200;
constexpr int kWindowSearch = 32;

std::string_view withoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The whole text must be the number: "12x" and an empty text fail. After a failure out may already
// hold the leading digits, so use it only on true.
bool readInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && next == end && !text.empty();
}

// The transaction id and, when asked, the return code of word 2 ("id:code").
bool splitTransaction(std::string_view text, int& id, int* code) {
    std::string word;
    // Words count from 0, so "%R1P,0,2107:0,1.5" has "2107:0" as word 2 and its first value as
    // word 3. For a request the part after the colon is a parameter and may be empty, as in
    // "5004:", which is why callers pass no code pointer then.
    if (T2::GetField(text, ',', 2, word) != 1) return false;
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos || !readInt(std::string_view(word).substr(0, colon), id)) return false;
    return !code || readInt(withoutLineEnd(std::string_view(word).substr(colon + 1)), *code);
}

// A return code without a row gets status 2 from statusOf, so a row is needed only where a failure
// must be told apart.
struct StatusOfCode {
    int code;
    int status;
};
constexpr StatusOfCode kStatusOfCode[] = {
    {0, 0},
    {kRcAbort, 0x40000},
    {kRcNotAvailable, 2},
    {kRcNoFullCorrection, 256},
    {kRcAccuracyGuarantee, 4096},
    {kRcAngleOk, 64},
    {1292, 64},
    {kRcNoTarget, 512},
    {kRcMultipleTargets, 512},
    {kRcSearchNotFound, 0x20000},
};

int statusOf(int code) {
    for (const StatusOfCode& row : kStatusOfCode)
        if (row.code == code) return row.status;
    return 2;
}

// Warnings that count as success for the transactions that expect them.
bool isSuccessWarning(int transaction, int code) {
    return (code == kRcNoFullCorrection && transaction == 2107) ||
           (code == kRcAccuracyGuarantee && (transaction == 2117 || transaction == 2108));
}

// Once ok is false it stays false through later calls, so a caller can read several angles and
// test ok once before storing any of them.
double angleWord(std::string_view reply, int index, bool& ok) {
    double radians = 0;
    ok = ok && T2::GetFieldNumber(reply, ',', index, radians) == 1;
    // A number that fits a double may still overflow in degrees.
    const double degrees = radians * angles::kSurveyDegreesPerRadian;
    ok = ok && std::isfinite(degrees);
    return degrees;
}

void setCommand(T2Command& slot, std::string_view text) {
    slot.Set(text);
}

} // namespace

int T2::ParseGeoComReply(std::string_view message) {
    // The number readers reject a carriage return or line feed, so without this cut the last word
    // of a reply could not be read.
    const std::string_view reply = withoutLineEnd(message);
    const std::string command = GetLastCommand();
    if (!command.empty() && command[0] == 'c' && !reply.empty() && reply[0] == '?') return 1;

    int transaction = 0;
    int code = 0;
    int sent = 0;
    // A late reply to an earlier request stops here with nothing stored: 2108 arriving while 2107
    // is awaited answers 0.
    if (!splitTransaction(reply, transaction, &code) || !splitTransaction(command, sent, nullptr) ||
        sent != transaction)
        return 0;

    int status = statusOf(code);
    // The code is cleared along with the status because the handlers test it. With 1284 left in
    // place, geoComMeasurement would drop the distance of a 2108 reply.
    if (isSuccessWarning(transaction, code)) status = code = 0;
    if (code == kRcNotAvailable) m_pollUntil = std::uint32_t(Clock().Now());
    // Both are stored before the dispatch because some cases of geoComAction replace the status
    // with a narrower one. They stay set even when the handler answers 0 for unreadable values.
    m_values.m_replyStatus = status;
    m_values.m_replyError = code;
    return geoComAction(reply, transaction, code);
}

// Word counts include the three leading words, so 6 means three values. A reply that is too short
// leaves the stored value as it was and still counts as an answer in most cases; an unlisted
// transaction is simply accepted.
int T2::geoComAction(std::string_view reply, int transaction, int code) {
    switch (transaction) {
    case 2003:
        return geoComAnglesAndTilt(reply);
    case 2107:
        return geoComAngles(reply);
    case 2108:
        return geoComMeasurement(reply, code);
    case 2113:
        return code == 0 ? 1 : 0;
    case 110:
        if (CountFields(reply, ',') == 6) geoComTwoNumbers(reply, kTextFirmware, m_values.m_instFirmware);
        return 1;
    case 5003:
        geoComInfoInt(reply, 4, kTextSerial, m_values.m_instSerial);
        return 1;
    case 5004:
        geoComInstrumentName(reply);
        return 1;
    case 5009: {
        double volts = 0;
        if (CountFields(reply, ',') == 6 && GetFieldNumber(reply, ',', 3, volts) == 1)
            m_values.m_instBattery.Format(CLoadStr(kTextBatteryVolts).GetString(), volts);
        return 1;
    }
    case 5034:
        if (CountFields(reply, ',') == 6) {
            int a = 0;
            int b = 0;
            // The second number counts hundredths: 5 and 62 give 5.62, and 5 and 6 give 5.06.
            if (geoComTwoNumbers(reply, kTextSoftware, m_values.m_instSoftware, &a, &b))
                m_firmwareNumber = a + b * 0.01;
        }
        return 1;
    case 5035:
        return geoComDeviceConfiguration(reply);
    case 5039:
        geoComInfoInt(reply, 6, kTextBatteryPercent, m_values.m_instBattery);
        return 1;
    case 5041: {
        int intensity = 0;
        if (CountFields(reply, ',') == 4 && GetFieldInt(reply, ',', 3, intensity) == 1)
            m_plummetIntensity = intensity;
        return 1;
    }
    case 5139: {
        int value = 0;
        // The answer is rewritten by each such reply, so a failure or an unreadable value reads as
        // 0 and not as the answer to an earlier question.
        m_featureAnswer = code == 0 && GetFieldInt(reply, ',', 3, value) == 1 && value == 1 ? 1 : 0;
        return 1;
    }
    case 6021:
        return code == 0 ? geoComLockState(reply) : 1;
    // Here the return code itself is the answer; no value is read.
    case 9008:
        m_featureAnswer = code == 0 ? 1 : 0;
        return 1;
    case 9013:
        // Overrides the status from the table: 8723 becomes 2 instead of 0x20000, and any other
        // failure becomes 512, even an abort.
        if (code != 0) m_values.m_replyStatus = code == kRcSearchNotFound ? 2 : 512;
        return 1;
    case 9111:
        if (code != 0) m_values.m_replyStatus = 512;
        return 1;
    case 17008:
    case 17030:
    case 17032:
        // An abort keeps its own status 0x40000. Other failures are also put in m_measureError,
        // where ShowFailure finds them and gives the target text; the instrument's code is cleared
        // with it.
        if (code != 0 && code != kRcAbort) {
            m_values.m_replyStatus = m_measureError = kTargetRefused;
            m_measureErrorCode = 0;
        }
        return 1;
    case 17018: {
        int mode = 0;
        if (code == 0 && GetFieldInt(reply, ',', 3, mode) == 1) m_lastMeasureMode = mode;
        return 1;
    }
    case 2117:
        // Updates the live values alone and leaves m_hz, m_vz and m_slopeDist untouched. The three
        // are stored together or not at all, and a sample is dropped when the mutex is not
        // obtained.
        if (code == 0) {
            T2MutexHold hold(m_trackMutex);
            if (hold.Held()) {
                bool ok = true;
                const double hz = angleWord(reply, 3, ok);
                const double vz = angleWord(reply, 4, ok);
                double dist = 0;
                if (ok && GetFieldNumber(reply, ',', 5, dist) == 1) {
                    m_values.m_trackHz = hz;
                    m_values.m_trackVz = vz;
                    m_values.m_trackDist = dist;
                }
            }
        }
        return 1;
    default:
        return 1;
    }
}

// Copies the three values under one hold, so a reader that takes the same mutex does not see a
// mixed set. After a reply with angles alone, the distance published is whatever m_slopeDist
// already held.
void T2::geoComPublish() {
    T2MutexHold hold(m_trackMutex);
    if (!hold.Held()) return;
    m_values.m_trackHz = m_values.m_hz;
    m_values.m_trackVz = m_values.m_vz;
    m_values.m_trackDist = m_values.m_slopeDist;
}

int T2::geoComAngles(std::string_view reply) {
    bool ok = true;
    const double hz = angleWord(reply, 3, ok);
    const double vz = angleWord(reply, 4, ok);
    if (!ok) return 0;
    m_values.m_hz = hz;
    m_values.m_vz = vz;
    geoComPublish();
    return 1;
}

int T2::geoComAnglesAndTilt(std::string_view reply) {
    bool ok = true;
    const double hz = angleWord(reply, 3, ok);
    const double vz = angleWord(reply, 4, ok);
    double accuracy = 0;
    ok = ok && GetFieldNumber(reply, ',', 9, accuracy) == 1;
    const double cross = angleWord(reply, 7, ok);
    const double length = angleWord(reply, 8, ok);
    if (!ok) return 0;
    m_values.m_hz = hz;
    m_values.m_vz = vz;
    // An accuracy of practically zero is taken to mean that no tilt was measured. The tilts then
    // become undefined, so that zeros are not mistaken for a level instrument.
    const bool noIncline = std::fabs(accuracy) < kZeroAccuracy;
    m_values.m_tiltY = noIncline ? UNDEFINED_VALUE : cross;
    m_values.m_tiltX = noIncline ? UNDEFINED_VALUE : length;
    geoComPublish();
    return 1;
}

// The two mutexes are held one after the other, not together: the inner block releases the first
// before the second is requested. Keep it so, or the order of locking becomes a concern for other
// users of both.
int T2::geoComMeasurement(std::string_view reply, int code) {
    {
        T2MutexHold hold(m_distoPulseMutex);
        if (hold.Held()) {
            bool ok = true;
            const double hz = angleWord(reply, 3, ok);
            const double vz = angleWord(reply, 4, ok);
            double dist = UNDEFINED_VALUE;
            // With any other code the angles are still stored but the distance becomes undefined,
            // so an old distance cannot be paired with new angles. Code 1285, for example, leaves
            // status 64 and angles without a distance.
            if (code == 0) ok = ok && GetFieldNumber(reply, ',', 5, dist) == 1;
            if (!ok) return 0;
            m_values.m_hz = hz;
            m_values.m_vz = vz;
            m_values.m_slopeDist = dist;
        }
    }
    T2MutexHold hold(m_trackMutex);
    if (hold.Held()) {
        m_values.m_trackHz = m_values.m_hz;
        m_values.m_trackVz = m_values.m_vz;
        m_values.m_trackDist = m_values.m_slopeDist;
        m_values.m_trackNew = 1;
    }
    return 1;
}

void T2::geoComInfoInt(std::string_view reply, int words, UINT text, CString& out) {
    int value = 0;
    if (CountFields(reply, ',') == words && GetFieldInt(reply, ',', 3, value) == 1)
        out.Format(CLoadStr(text).GetString(), value);
}

// Both numbers are read before anything is written, so on false the text and the optional outputs
// keep their values.
bool T2::geoComTwoNumbers(std::string_view reply, UINT text, CString& out, int* first, int* second) {
    int a = 0;
    int b = 0;
    if (GetFieldInt(reply, ',', 3, a) != 1 || GetFieldInt(reply, ',', 4, b) != 1) return false;
    out.Format(CLoadStr(text).GetString(), a, b);
    if (first) *first = a;
    if (second) *second = b;
    return true;
}

int T2::geoComLockState(std::string_view reply) {
    int state = 0;
    if (GetFieldInt(reply, ',', 3, state) != 1) return 0;
    if (state == 0) m_tracking = 0;
    if (state == 1) {
        // The earlier state is tested before SetTrackingFlag is called, so the guide light flag is
        // cleared on entering lock and not again by each repeated reply of state 1.
        if (m_tracking != 1) m_guideLightOn = 0;
        SetTrackingFlag(1);
        m_atrOn = 0;
    }
    if (state == 2) m_tracking = 2;
    return 1;
}

void T2::geoComInstrumentName(std::string_view reply) {
    std::string bytes;
    if (GetField(reply, ',', 3, bytes) != 1) return;
    CString name = CSurveyUtility::FromAnsi(bytes.c_str(), int(bytes.size()));
    // The enclosing quotes must go before backslashes are turned into quotes, which here serve as
    // the inch mark. In the opposite order the inch marks would be removed too.
    name.Remove(L'"');
    name.Replace(L"\\", L"\"");
    // Built before the name is put in capitals, so the displayed model keeps its spelling while
    // the searches below ignore case.
    m_values.m_instModel = CString(CLoadStr(kTextModel)) + name;
    name.MakeUpper();
    if (name.Find(L"1100") >= 0 || name.Find(L"1500") >= 0 || name.Find(L"1700") >= 0 ||
        name.Find(L"1800") >= 0)
        geoComOlderGeneration();
    // Replies to this poll carry id 2107 and go to geoComAngles, which leaves the tilts unchanged.
    if (name.Find(L"TS07") >= 0 || name.Find(L"TS10") >= 0)
        setCommand(m_model.cmdAnglePoll, "%R1Q,2107,2107:1\r\n");
}

// Each request repeats its RPC number as transaction id. Keep the two equal when editing a text,
// since the id is matched against the reply and selects the case in geoComAction.
void T2::geoComOlderGeneration() {
    T2ModelRecord& r = m_model;
    setCommand(r.cmdGuideLightOff, "%R1Q,1031,1031:0\r\n");
    setCommand(r.cmdGuideLightLow, "%R1Q,1031,1031:1\r\n%R1Q,1032,1032:0\r\n");
    setCommand(r.cmdGuideLightMedium, "%R1Q,1031,1031:1\r\n%R1Q,1032,1032:1\r\n");
    setCommand(r.cmdGuideLightHigh, "%R1Q,1031,1031:1\r\n%R1Q,1032,1032:2\r\n");
    // The battery is asked for with 5009, which reports volts; 5039 would fill the same
    // m_instBattery with a percentage.
    setCommand(r.cmdInfo, "%R1Q,5004,5004:\r\n%R1Q,5003,5003:\r\n%R1Q,110,110:\r\n%R1Q,5034,5034:\r\n"
                          "%R1Q,5009,5009:\r\n");
    setCommand(r.cmdLockOff, "%R1Q,9020,9020:0\r\n");
    setCommand(r.cmdLockOn, "%R1Q,9020,9020:1\r\n%R1Q,9013,9013:\r\n");
    setCommand(r.cmdAtrOff, "%R1Q,9018,9018:0\r\n");
    setCommand(r.cmdAtrOn, "%R1Q,9018,9018:1\r\n");
    setCommand(r.cmdAtrQuery, "%R1Q,9019,9019:\r\n");
    setCommand(r.cmdSendTarget, "%R1Q,2024,2024:0\r\n");
    const char* const modes[] = {"%R1Q,2020,2020:0\r\n", "%R1Q,2020,2020:1\r\n", "%R1Q,2020,2020:2\r\n"};
    for (int i = 0; i < 3; ++i) {
        T2Command& slot = r.edmModes[std::size_t(i)].command;
        // The slot's length is put back after Set, so changing the text does not change how the
        // slot was configured.
        const int kept = slot.length;
        slot.Set(modes[i]);
        slot.length = kept;
    }
    T2EdmMode& tracking = r.edmModes[3];
    tracking.name = L"IR Tracking";
    tracking.shortName = L"IR Trk";
    tracking.command = kT2RunTime;
    for (std::size_t i = 4; i <= 6; ++i)
        r.edmModes[i].command.length = 0;
}

// A missing bit takes features away, but a set bit restores nothing. For type 0x810 the search and
// guide light commands stay, while EDM modes 5 and 6 and the laser commands are withdrawn.
int T2::geoComDeviceConfiguration(std::string_view reply) {
    int type = 0;
    if (GetFieldInt(reply, ',', 4, type) != 1) return 0;
    T2ModelRecord& r = m_model;
    if ((type & kHasAtr) == 0) {
        // The permitted modes and the current setting are changed together, so the chosen search
        // mode stays within the mask. Reading the settings first preserves the other search
        // values.
        r.searchModeMask = kWindowSearch;
        T2SearchSettings search;
        GetSearchSettings(&search);
        search.mode = kWindowSearch;
        SetSearchSettings(search);
    }
    // Model 0x10080 keeps both modes whatever this bit says.
    if ((type & kHasReflectorless) == 0 && r.code != 0x10080) {
        r.edmModes[5].command.length = 0;
        r.edmModes[6].command.length = 0;
    }
    if ((type & kHasGuideLight) == 0)
        for (T2Command* slot :
             {&r.cmdGuideLightOff, &r.cmdGuideLightLow, &r.cmdGuideLightMedium, &r.cmdGuideLightHigh})
            slot->length = 0;
    if ((type & kHasLaserPointer) == 0) {
        r.cmdLaserOff.length = 0;
        r.cmdLaserOn.length = 0;
    }
    return 1;
}
