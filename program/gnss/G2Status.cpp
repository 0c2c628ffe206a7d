// The GNSS status texts of the measuring bar, the solution names and classes of screens and the
// raw data file, and GPS week and seconds of week.
#include "program/gnss/G2.h"

#include "program/geodesy/CGPSPosition.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the receiver's current position into short screen texts and into yes or no answers about
// measuring, and converts dates to GPS week and seconds. The text methods check connected_ and
// driver_, fill a local G2Data through GetPosition, and fall back to a neutral text when any of
// that fails. Solution types are looked up among the model row's own labels first and in a general
// switch second. The DOP item on show and the sensor message's state and time last between calls,
// so asking for a text can change what the next call shows.
constexpr UINT kTextNoPositionShort = 26449;
constexpr UINT kTextNoPosition = 26447;
constexpr UINT kTextAutonomousShort = 26450;
constexpr UINT kTextAutonomousPosition = 26444;
constexpr UINT kTextBaseRunning = 16552;
constexpr UINT kTextBaseStopped = 26473;
constexpr UINT kTextGNSSCorrections = 15606;
constexpr UINT kTextReceiverHasNoPosition = 15620;
constexpr UINT kTextNoReceiver = 26448;
constexpr UINT kTextOldCorrections = 26451;
constexpr UINT kTextSBAS = 26452;
constexpr UINT kTextDGPS = 26457;
constexpr UINT kTextRTKFloat = 26458;
constexpr UINT kTextRTKFixed = 26459;
constexpr UINT kTextDOP = 26474;

constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr unsigned kSensorMessageMs = 2000;
constexpr double kMaxShownAge = 99.0;
constexpr std::uint32_t kQuendryModels[] = {0x20000001, 0x20000002};

CString text(unsigned id) {
    return G2Base::Text(id);
}

// The receiver-family types in the order of the model row's nine labels.
constexpr unsigned kFamilyTypes[9] = {256, 512, 1024, 4096, 8192, 16384, 65536, 131072, 262144};

// Returns the type's place in kFamilyTypes, or -1 for a general type. Callers use the place twice:
// familyGroup picks the group from it and place % 3 picks the slot, so the order of the array must
// not change.
int familyIndex(unsigned type) {
    const auto* it = std::find(std::begin(kFamilyTypes), std::end(kFamilyTypes), type);
    return it == std::end(kFamilyTypes) ? -1 : int(it - std::begin(kFamilyTypes));
}

// Type 16384 has place 5, so it reads solutionB, slot 2; on the GS18 row that is "xRTK" with
// quality 3. The index must not be -1, because the slot worked out from it would lie outside the
// arrays.
const structSolutionGroupG2& familyGroup(const structModelG2& model, int index) {
    return index < 3 ? model.solutionA : index < 6 ? model.solutionB : model.solutionC;
}

// One decimal below 10 and none from 10 up: 2.34 gives "2.3" and 12.4 gives "12". The choice is
// made before rounding, so 9.96 still prints as "10.0".
CString formatDop(const wchar_t* name, double value) {
    CString result;
    result.Format(value < 10 ? L"%s\n%.1f" : L"%s\n%.0f", name, value);
    return result;
}

// The coarser of the two values decides for both, so the pair is shown alike: 0.4 m and 12 m both
// get one decimal. Below 1 m the project's own precision applies, or 3 decimals without an
// application object.
int precisionDecimals(double h, double v) {
    if (h >= 100 || v >= 100) return 0;
    if (h >= 10 || v >= 10) return 1;
    if (h >= 1 || v >= 1) return 2;
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->UtilBase() ? app->UtilBase()->GetPrecLen(1) : 3;
}

// Falls back to plain metres when there is no unit formatter or when it returns an empty text, so
// the caller gets a number either way.
CString formatLength(double metres, int decimals) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* units = app ? app->UtilBase() : nullptr;
    CString result = units ? units->FormatUnitLen(metres, 0, kMetres, kProjectUnit, decimals) : CString();
    if (result.IsEmpty()) result.Format(L"%.*f", decimals, metres);
    return result;
}

} // namespace

// Form 0 asks for the short wording, which exists only for no position and for autonomous; the
// other types read the same in both forms.
CString G2::GetSolutionText(unsigned type, int form) const {
    const int family = familyIndex(type);
    if (family >= 0)
        return CString(
            std::wstring(familyGroup(profiles_.CurrentModel(), family).texts[std::size_t(family % 3)]));
    switch (type) {
    case G2Solution::kNone:
        return text(form == 0 ? kTextNoPositionShort : kTextNoPosition);
    case G2Solution::kManual:
        return L"Manual";
    case G2Solution::kAutonomous:
        return text(form == 0 ? kTextAutonomousShort : kTextAutonomousPosition);
    case G2Solution::kOldCorrections:
        return text(kTextOldCorrections);
    case G2Solution::kCodeDifferential:
        return text(kTextDGPS);
    case G2Solution::kSbas:
        return text(kTextSBAS);
    case G2Solution::kFloat:
        return text(kTextRTKFloat);
    case G2Solution::kFixed:
        return text(kTextRTKFixed);
    default:
        return text(kTextNoReceiver);
    }
}

// The model rows' quality numbers share this scale: 3 float, 4 fixed, 6 code differential. A new
// class must therefore fit both the switch and the rows. The numbers are labels and not a ranking,
// as autonomous is 2 while SBAS is 7.
int G2::GetSolutionClass(unsigned type) const {
    const int family = familyIndex(type);
    if (family >= 0) return familyGroup(profiles_.CurrentModel(), family).quality[std::size_t(family % 3)];
    switch (type) {
    case G2Solution::kAutonomous:
    case G2Solution::kOldCorrections:
        return 2;
    case G2Solution::kCodeDifferential:
        return 6;
    case G2Solution::kSbas:
        return 7;
    case G2Solution::kFloat:
        return 3;
    case G2Solution::kFixed:
        return 4;
    default:
        return 0;
    }
}

CString G2::GetMeasureButtonText() {
    G2Data data;
    if (connected_ != 1 || !driver_ || GetPosition(data) != 1) return CString();
    const structProfileG2& profile = profiles_.CurrentProfile();
    // Stays 1 while the link is not active, so the solution type of the position just read is not
    // used for the text.
    int type = 1;
    if (driver_->IsLinkActive() == 1) {
        // The age check comes before solutionType is read, so that any change it makes to data
        // reaches the text. Without a selected tolerance there is no age limit to check against.
        if (const structToleranceG2* tolerance = profile.SelectedTolerance()) {
            const int skip = profile.modelCode == kQuendryModels[0] ? 1 : 0;
            data.CheckCorrectionAge(tolerance->solution, tolerance->correctionAge, skip, skip);
        }
        type = data.position.solutionType;
        // A reference station shows whether its data link runs instead of its solution. Returning
        // here also leaves out the correction age and the sensor message.
        if (type >= G2Solution::kAutonomous && profile.profileType == kReference)
            return text(driver_->IsDataLinkStarted() ? kTextBaseRunning : kTextBaseStopped);
    }
    CString result = GetSolutionText(unsigned(type), 0);
    // A negative age is not shown, and the shown age stops at the limit: 250 seconds reads "99.0
    // sec".
    if (settings_.showCorrectionAge == 1 && data.correction.age >= 0) {
        CString age;
        age.Format(L"\r\n%.1f sec", std::min(data.correction.age, kMaxShownAge));
        result += age;
    }
    // While sensor errors last, the error text and the normal text take turns, the error replacing
    // the age line too. The swap comes after the text is chosen, so it shows from the next call
    // on. There is no timer: with the last change at 10000, a call at 12000 changes nothing and
    // one at 12001 swaps.
    if (data.position.HasSensorErrors()) {
        if (sensorMessage_ == 1) result = data.position.GetSensorErrorText(1);
        const std::uint64_t now = G2Services::Current().TickCount();
        if (now - sensorMessageChanged_ > kSensorMessageMs) {
            sensorMessage_ = 1 - sensorMessage_;
            sensorMessageChanged_ = now;
        }
    }
    return result;
}

// Returns 1 when the item has a value to show. On 0 it leaves result untouched, and GetDOPText
// relies on that to keep its default caption.
int G2::dopItemText(int item, const G2Data& data, CString& result) const {
    const G2DataSatelliteList& s = data.satellites;
    switch (item) {
    case 0:
        if (s.pdop > 0) result = formatDop(L"PDOP", s.pdop);
        return s.pdop > 0;
    case 1:
        if (s.hdop > 0) result = formatDop(L"HDOP", s.hdop);
        return s.hdop > 0;
    case 2:
        if (s.vdop > 0) result = formatDop(L"VDOP", s.vdop);
        return s.vdop > 0;
    case 3:
        if (s.satellitesTracked != 0) result.Format(L"FOM\n%d", s.satellitesTracked);
        return s.satellitesTracked != 0;
    default: {
        const G2DataPosGeod& g = data.position.geodetic;
        if (g.sdNorth == 0 || g.sdEast == 0 || g.sdVertical == 0 || s.pdop <= 0) return 0;
        const double h = CGPSPosition::HorizontalPrecision(g.sdNorth, g.sdEast), v = g.sdVertical;
        const int decimals = precisionDecimals(h, v);
        result.Format(L"%s\n%s", formatLength(h, decimals).GetString(),
                      formatLength(v, decimals).GetString());
        return 1;
    }
    }
}

// Starts at the item last shown and steps round the ring until one has a value. dopItem_ moves
// along with the search, so the next call begins at the item found. After a full circle it is back
// where it began and the default caption stands. dopItem_ must lie inside the ring, or the loop
// would never meet its start again.
CString G2::GetDOPText() {
    CString result = text(kTextDOP);
    G2Data data;
    if (connected_ != 1 || !driver_ || GetPosition(data) != 1) return result;
    if (data.position.solutionType == G2Solution::kNone) return result;
    const int start = dopItem_;
    for (int item = start;;) {
        if (dopItemText(item, data, result)) return result;
        item = item >= kDopPrecisions ? kDopPdop : item + 1;
        dopItem_ = item;
        if (item == start) return result;
    }
}

void G2::NextDOPItem() {
    dopItem_ = dopItem_ >= kDopPrecisions ? kDopPdop : dopItem_ + 1;
}

CString G2::GetSatelliteCountText() {
    G2Data data;
    CString result = L"0";
    if (connected_ == 1 && driver_ && GetPosition(data) == 1)
        result.Format(L"%d", data.satellites.satellitesUsed);
    return result;
}

// Answers 0 only when a position was read and is below autonomous. Without a connection or a
// position it answers 1, so a 1 does not prove that there is a position.
int G2::CanMeasure() {
    G2Data data;
    if (connected_ == 1 && driver_ && GetPosition(data) == 1 &&
        data.position.solutionType < G2Solution::kAutonomous)
        return 0;
    return 1;
}

// Passes on 1 and not the flag itself, because RequirePosition checks only when given exactly 1; a
// flag of 2 would otherwise skip the check.
int G2::CheckPositionForGGA(int sendGGA) {
    // Any flag but 0 asks for the position.
    return sendGGA == 0 ? 1 : RequirePosition(1);
}

// Shows the message itself before returning 0, so a caller only has to stop.
int G2::RequirePosition(int check) {
    if (check != 1) return 1;
    G2Data data;
    if (driver_ && GetPosition(data) == 1 && data.position.solutionType != 1 &&
        data.position.solutionType != G2Solution::kNone)
        return 1;
    G2Services::Current().ShowMessage(text(kTextGNSSCorrections), text(kTextReceiverHasNoPosition));
    return 0;
}

namespace {

// Counts from the start of GPS week 0. The date is taken as it stands, with no time zone or leap
// seconds applied.
double daysSinceGpsEpoch(const COleDateTime& date) {
    return (date - COleDateTime(1980, 1, 6, 0, 0, 0)).GetTotalDays();
}

} // namespace

int G2::GetGpsWeek(const COleDateTime& date) {
    const double span = daysSinceGpsEpoch(date);
    const double halfSecond = 0.5 / 86400.0;
    // The difference of two dates is a floating-point number, and midnight may come out a hair
    // under a whole day. Half a second is added so that 13 January 1980, at 6.9999999999 days,
    // becomes day 7 and week 1 instead of day 6 and week 0.
    const double days = std::trunc(span + (span < 0 ? -halfSecond : halfSecond));
    return ClampedIntegerOf<int>(std::floor(days / 7));
}

// Uses GetGpsWeek so that week and seconds belong together, and rounds to whole seconds: 13
// January 1980 00:00:10 is week 1, second 10.
double G2::GetGpsSecondsOfWeek(const COleDateTime& date) {
    return std::round((daysSinceGpsEpoch(date) - 7.0 * GetGpsWeek(date)) * 86400.0);
}

// Packs the time as hhmmss: 14:05:09 becomes 140509. A time that is not valid gives -10101.
double G2::TimeCode(const COleDateTime& time) {
    // Each part reads -1 from a time that is not valid.
    return time.GetHour() * 10000.0 + time.GetMinute() * 100.0 + time.GetSecond();
}
