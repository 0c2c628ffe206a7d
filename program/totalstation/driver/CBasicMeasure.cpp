/*
 * Stands between a driver that delivers readings from its own threads and a screen that asks for
 * texts. SetMeasurement stores copies under lock_ and then posts a message; GetTexts takes the
 * same lock and formats whatever is stored at that moment, so readings in between may never be
 * shown. Show keeps the live update on while the screen runs. The two commands that change the
 * instrument check the connection first and run between ShowProgress and HideProgress.
 */
#include "program/totalstation/driver/CBasicMeasure.h"

#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Shot.h"

#include <cmath>

namespace {

constexpr UINT kTextPleaseWait = 27613;
constexpr UINT kTextSwitching = 15812;
constexpr UINT kTextNotConnected = 24888;
constexpr UINT kTextAngleNotSet = 16211;
constexpr std::uint32_t kAbsoluteDistanceModel = 0x100008;
constexpr int kAbsoluteDecimals = 4;

} // namespace

CBasicMeasure::CBasicMeasure(T2& driver)
    : driver_(driver), angles_(std::make_unique<Shot>()), measurement_(std::make_unique<Shot>()) {}

CBasicMeasure::~CBasicMeasure() = default;

void CBasicMeasure::SetMeasurement(const Shot& angles, const Shot& measurement, const CString& prefix) {
    {
        // Both records and the prefix change under one hold, so GetTexts cannot mix two readings.
        std::lock_guard hold(lock_);
        *angles_ = angles;
        *measurement_ = measurement;
        prefix_ = prefix;
    }
    // Posted after the lock is released and the new values are in place, so the receiver finds
    // them ready.
    CMainFrame::PostToFrame(L"T2_Measure");
}

int CBasicMeasure::GetTexts(CString* hzAngle, CString* vAngle, CString* hDistance, CString* vDistance,
                            CString* slopeDistance) {
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    std::lock_guard hold(lock_);
    if (!angles_ || !measurement_) return 0;
    if (hzAngle) *hzAngle = prefix_ + units.FormatUnitAng(angles_->hzCircle, 0, 0, 0, -1);
    if (vAngle) *vAngle = prefix_ + units.FormatUnitAng(angles_->zenith, 0, 0, 0, -1);
    const double slope = measurement_->slopeDist;
    // The angle texts are already written here, so a missing distance still counts as success.
    if (slope == UNDEFINED_VALUE) return 1;
    const double zenith = measurement_->zenith * angles::kRadiansPerDegree;
    // The zenith angle is counted from the vertical, hence sine for the horizontal part: a slope
    // of 10 at 60 degrees gives 8.66 horizontally and 5.00 vertically.
    const double values[3] = {slope * std::sin(zenith), slope * std::cos(zenith), slope};
    CString* outputs[3] = {hDistance, vDistance, slopeDistance};
    // This model's distances lose their sign and the prefix and get four decimals: -5 is formatted
    // as 5.
    const bool absolute = driver_.GetModelCode() == kAbsoluteDistanceModel;
    for (int i = 0; i < 3; ++i) {
        if (!outputs[i]) continue;
        *outputs[i] = absolute ? units.FormatUnitLen(std::fabs(values[i]), 0, 0, 0, kAbsoluteDecimals)
                               : prefix_ + units.FormatUnitLen(values[i], 0, 0, 0, -1);
    }
    return 1;
}

bool CBasicMeasure::connected() {
    return driver_.IsConnected() == 1;
}

void CBasicMeasure::Show() {
    if (CT2Services::Current().GetInstType() != T2::kInstTotalStation || !connected()) return;
    const int wasLive = driver_.SetLiveUpdate(1);
    CT2Services::Current().RunBasicMeasure(*this);
    driver_.SetLiveUpdate(wasLive);
}

int CBasicMeasure::HasLaserPointer() {
    return connected() ? driver_.HasLaserPointer() : 0;
}

int CBasicMeasure::GetLaserPointerState() {
    return connected() ? driver_.GetLaserPointerState() : 0;
}

int CBasicMeasure::CanSetHorizontalAngle() {
    return connected() ? driver_.CanSetHorizontalAngle() : 0;
}

void CBasicMeasure::ToggleLaserPointer() {
    if (!connected()) return;
    driver_.ShowProgress(0, 4, CString(CLoadStr(kTextPleaseWait)), CString(CLoadStr(kTextSwitching)));
    // A state other than 1 counts as off, so the toggle then switches on.
    driver_.SetLaserPointer(driver_.GetLaserPointerState() == 1 ? 0 : 1);
    driver_.HideProgress();
}

int CBasicMeasure::SetHorizontalAngle(double degrees, CString& error) {
    if (!connected()) {
        error = CLoadStr(kTextNotConnected);
        return 0;
    }
    CProgressWnd* progress =
        driver_.ShowProgress(0, 4, CString(CLoadStr(kTextPleaseWait)), CString(CLoadStr(kTextSwitching)));
    const int result = driver_.SetHorizontalAngle(degrees, progress);
    // The error text is written only on failure; after a success the caller's string is unchanged.
    if (result != 1) error = CLoadStr(kTextAngleNotSet);
    driver_.HideProgress();
    return result;
}
