/*
 * Turns a snapshot of the driver's two inclines, in degrees, into bubble pixels, texts and a level
 * verdict. Update copies the snapshot and the other methods work on that copy, while the
 * compensator state, the model and the profile are asked of the driver at each call. CheckLevel
 * runs the whole chain by itself. A screen that calls the other methods has to call Update first,
 * because until then the data counts as not valid.
 */
#include "program/totalstation/screens/CLevelBubbleLogic.h"

#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const wchar_t* kInvalid = L"Invalid Level Data";
constexpr const wchar_t* kCompensatorOff = L"Compensator Off";
constexpr int kDefaultSecDiv = 30;

// The models whose cross incline has the other sign.
bool crossMirrored(std::uint32_t code) {
    return code == 0x100008 || code == 0x40000002 || code == 0x4000008;
}

int scaledX(int pixels) {
    const CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->GetHiDpi() ? app->GetHiDpi()->ScaleX(pixels) : pixels;
}

int rounded(double value) {
    return ClampedIntegerOf<int>(CSurveyUtility::RoundToDecimals(value, 0));
}

} // namespace

CLevelBubbleLogic::CLevelBubbleLogic(T2& driver)
    : driver_(driver), circleSize_(scaledX(45)), tubeStep_(scaledX(5)) {}

void CLevelBubbleLogic::SetParameters(double maxRadius, double range, int circleSize, int tubeStep,
                                      int textFormat) {
    maxRadius_ = maxRadius;
    range_ = range;
    circleSize_ = circleSize;
    tubeStep_ = tubeStep;
    textFormat_ = textFormat;
}

void CLevelBubbleLogic::Update() {
    data_ = driver_.GetLevelData();
    present_ = 1;
}

int CLevelBubbleLogic::IsCompensatorOn() const {
    if (present_ == 0) return 0;
    return driver_.HasCompensatorSwitch() ? driver_.GetCompensatorState() : 1;
}

int CLevelBubbleLogic::IsValid() const {
    if (present_ == 0) return 0;
    // Undefined inclines are invalid only while the compensator is on. With it off the result is
    // 1, so that GetTexts goes on to name the compensator instead of bad data.
    return !data_.IsDefined() && IsCompensatorOn() ? 0 : 1;
}

int CLevelBubbleLogic::CanCompute() const {
    return IsValid() && IsCompensatorOn() && data_.status != kAccuracyWarning ? 1 : 0;
}

int CLevelBubbleLogic::levelSecDiv() const {
    CProfileT2* profile = driver_.GetTSProfile();
    const int secDiv = profile ? profile->GetLevelSecDiv() : kDefaultSecDiv;
    // Zero or less falls back to 30 like a missing profile, which keeps the divisor in
    // ComputeBubble above zero.
    return secDiv > 0 ? secDiv : kDefaultSecDiv;
}

int CLevelBubbleLogic::ComputeBubble(int* circleX, int* circleY, int* tubeCross, int* tubeLength) const {
    if (!data_.IsDefined()) return 0;
    double length = data_.tiltLength;
    double cross = data_.tiltCross;
    if (invert_ == 1) {
        length = -length;
        cross = -cross;
    }
    double x = crossMirrored(driver_.GetModel().code) ? cross : -cross;
    // The circle is limited by radius, not by axis: a large tilt keeps its direction and sits on
    // the rim. With maxRadius_ 0.15, circleSize_ 45, length 0.3 and cross 0, r is 0.15 and circleY
    // 45. Taken before the clamps below, which would bend the direction.
    const double r = std::min(std::sqrt(length * length + x * x), maxRadius_);
    const double theta = std::atan2(length, x);
    const double secDiv = levelSecDiv();
    // Limit and division both scale with secDiv, so a tube stops at 120 times range_ divisions
    // whatever the profile holds: 8 by default, or 40 pixels at a step of 5.
    const double lim = secDiv * (1.0 / 30.0) * range_;
    x = std::clamp(x, -lim, lim);
    length = std::clamp(length, -lim, lim);
    const double division = secDiv / 3600.0;
    *circleX = rounded(circleSize_ / maxRadius_ * std::cos(theta) * r);
    *circleY = rounded(circleSize_ / maxRadius_ * std::sin(theta) * r);
    *tubeCross = rounded(tubeStep_ * x / division);
    *tubeLength = rounded(tubeStep_ * length / division);
    return 1;
}

int CLevelBubbleLogic::CheckTolerance(double tolerance) {
    if (!data_.IsDefined()) return 0;
    // Minutes to degrees: a tolerance of 3 becomes 0.05.
    const double t = tolerance / 60.0;
    crossOut_ = data_.tiltCross < -t || data_.tiltCross > t ? 1 : 0;
    lengthOut_ = data_.tiltLength < -t || data_.tiltLength > t ? 1 : 0;
    return crossOut_ == 0 && lengthOut_ == 0 ? 1 : 0;
}

CString CLevelBubbleLogic::FormatIncline(double degrees) const {
    const int decimals = textFormat_ == 1 ? 1 : 3;
    const int width = decimals + 3;
    double sign = 1;
    double whole = 0;
    double minutes = 0;
    double seconds = 0;
    CSurveyUtility::SplitDms(degrees, decimals, &sign, &whole, &minutes, &seconds);
    // To the nearest half second: 12.3 gives floor(25.1) * 0.5 = 12.5, and 12.2 gives floor(24.9)
    // * 0.5 = 12.0.
    if (textFormat_ == 1) seconds = std::floor((seconds + 0.25) * 2.0) * 0.5;
    CString text;
    text.Format(L"%.0f\u00b0%02.0f'%0*.*f\"", whole, minutes, width, decimals, seconds);
    return sign == -1 ? L"-" + text : text;
}

int CLevelBubbleLogic::GetTexts(CString* crossText, CString* lengthText) const {
    if (!IsValid()) {
        *crossText = *lengthText = kInvalid;
    } else if (!IsCompensatorOn()) {
        *crossText = *lengthText = kCompensatorOff;
    } else if (data_.status == kAccuracyWarning) {
        *crossText = *lengthText = CString(CLoadStr(kTextNotLevel));
    } else {
        *crossText = FormatIncline(data_.tiltCross);
        *lengthText = FormatIncline(data_.tiltLength);
    }
    return 1;
}

int CLevelBubbleLogic::CheckLevel(CString* error) {
    if (!driver_.HasElectronicLevel()) return 1;
    Update();
    // With the compensator off there is nothing to test against, and measuring may go on.
    if (!IsCompensatorOn()) return 1;
    if (CanCompute()) {
        int cx = 0, cy = 0, tc = 0, tl = 0;
        // Without a profile there is no tolerance to compare with, and the check ends with the
        // not-level text.
        CProfileT2* profile = driver_.GetTSProfile();
        if (ComputeBubble(&cx, &cy, &tc, &tl) == 1 && profile &&
            CheckTolerance(profile->GetLevelTolerance()) != 0)
            return 1;
    }
    if (error) *error = IsValid() ? CString(CLoadStr(kTextNotLevel)) : CString(kInvalid);
    return 0;
}
