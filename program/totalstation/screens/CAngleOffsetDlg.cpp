/*
 * Derives a shot to a place without a prism from two sights, one for its angles only and one to
 * the prism with a distance. The choose method picks the slot for the next sight and hands over
 * through OnOK; a later Prepare with the shot fills that slot, so the choice has to come first.
 * The refresh method shows both sights with a preview, and onStore sends the result to the
 * controller. Both rest on Combine, and mode_ decides whether it computes a horizontal offset or a
 * remote height.
 */
#include "program/totalstation/screens/CAngleOffsetDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CSetupScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kTextAngleOffset = 20287;
constexpr UINT kTextRemoteHeight = 20288;
constexpr UINT kTextTarget = 20289;
constexpr UINT kTextPoint = 20290;
constexpr UINT kTextPrism = 20291;
constexpr UINT kTextStore = 20292;
constexpr UINT kTextTargetColumn = 20298;
constexpr UINT kTextPointColumn = 20299;
constexpr UINT kTextPrismColumn = 20300;

// Below this sine the sight to the point counts as vertical. That is within about 6e-8 degrees of
// the vertical, so the limit guards the division and little more.
constexpr double kNoSine = 1e-9;
constexpr UINT kTextIncomplete = 20301;

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

void setPrompt(UINT id, const wchar_t* fallback) {
    CSetupScreensServices::Current().SetMapPrompt(CLoadStr(id, fallback));
}

// The loaded text is itself the format, so the string resource must hold exactly one %s, like the
// fallbacks.
CString formatted(UINT id, const wchar_t* fallback, const CString& value) {
    CString text;
    text.Format(CString(CLoadStr(id, fallback)).GetString(), value.GetString());
    return text;
}

} // namespace

CAngleOffsetDlg::CAngleOffsetDlg(TraverseCtrl& controller)
    : CXGDialog(kTemplate, nullptr), controller_(controller) {
    MapControl(BN_CLICKED, kMeasure1, [this] { choose(0); });
    MapControl(BN_CLICKED, kMeasure2, [this] { choose(1); });
    MapControl(BN_CLICKED, kStore, [this] { onStore(); });
    // The dialog starts with two blank sights in the angle offset mode.
    Prepare(nullptr, kAngleOffset, 1);
}

// A reset blanks the angles and distances of both sights but keeps their target heights, and it
// returns before the shot is looked at. Without a reset, a null shot changes the mode only.
void CAngleOffsetDlg::Prepare(const Shot* shot, int mode, int reset) {
    mode_ = mode;
    if (reset) {
        for (Shot& s : shots_)
            s.InitShot(UNDEFINED_VALUE, UNDEFINED_VALUE, UNDEFINED_VALUE, s.targetHgt);
        resultText_.Empty();
        return;
    }
    if (!shot) return;
    // The slot is the one last picked in choose: 0 for the angles-only sight, 1 for the prism.
    shots_[current_] = *shot;
    T2* driver = CT2Services::Current().GetDriver();
    const double metres = driver ? driver->GetTargetHeight(T2::kInstrumentHeightKind) : 0;
    // The height is kept per sight, because it may have been changed between the two measurements.
    heights_[current_] = units().ConvertLength(metres, 1, 0);
}

// Only the angles are asked for, since the first sight is taken without a distance.
int CAngleOffsetDlg::isComplete(int index) const {
    return defined(shots_[index].hzCircle) && defined(shots_[index].zenith) ? 1 : 0;
}

// One formula for the preview and the store, the one the OF records carry.
int CAngleOffsetDlg::Combine(Shot& out, CString* reason) const {
    if (!isComplete(0) || !isComplete(1)) return 0;
    // From here on the output holds the prism shot, even if 0 is returned further down, so callers
    // must go by the return value.
    out = shots_[1];
    if (mode_ == kAngleOffset) {
        // The result lies in the target's direction, on the line that crosses the prism sight at a
        // right angle at the prism. With the prism at circle 10 and distance 20, and the target at
        // circle 70, it is 20 / cos 60 = 40. Zenith and target height stay those of the prism.
        out.hzCircle = shots_[0].hzCircle;
        const double c = std::cos(std::fabs(difazm(shots_[0].hzCircle, shots_[1].hzCircle)) *
                                  angles::kCogoRadiansPerDegree);
        if (c != 0) out.slopeDist = shots_[1].slopeDist / c;
        return 1;
    }
    const double sine1 = std::sin(shots_[0].zenith * angles::kCogoRadiansPerDegree);
    if (std::fabs(sine1) < kNoSine) {
        if (reason) *reason = L"The sight to the point is vertical; measure it again away from the zenith.";
        return 0;
    }
    out.zenith = shots_[0].zenith;
    // The point is taken to be plumb above or below the prism, so both sights share one horizontal
    // distance. Slope 50 at zenith 90 is 50 horizontally; with the point at zenith 60 its slope
    // distance is 50 / 0.866 = 57.74.
    out.slopeDist = shots_[1].slopeDist / sine1 * std::sin(shots_[1].zenith * angles::kCogoRadiansPerDegree);
    // The sight goes to the point itself, so the prism's height must not be carried over.
    out.targetHgt = 0;
    return 1;
}

void CAngleOffsetDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kResultLine, resultText_);
}

BOOL CAngleOffsetDlg::OnInitDialog() {
    const bool remote = mode_ == kRemoteHeight;
    SetTitle(remote ? CLoadStr(kTextRemoteHeight, L"Remote height")
                    : CLoadStr(kTextAngleOffset, L"Angle offset"));
    SetHelpPage(remote ? L"Measurement_Mode_Remote_Height.htm" : L"Measurement_Mode_Angle_Offset.htm");
    SetButtonLayout(2);
    CQVBaseApp* app = CQVBaseApp::Current();
    // A missing application object is treated like a display that is not landscape.
    if (!(app && app->IsLandscape())) SetCancelButton(m_standardCaptions[1], 0, 0);
    CXGDialog::OnInitDialog();
    store_.Initialize(this, kStore, 0, CString(), 0, 32, 1);
    measure2_.Initialize(this, kMeasure2, 0, CString(), 0, 32, 1);
    measure1_.Initialize(this, kMeasure1, 0, CString(), 0, 32, 1);
    // The rectangle is a placeholder; OnLayout gives the grid its real place.
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    grid_.SetRowCount(6);
    grid_.SetColumnCount(3);
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(1);
    grid_.SetListMode(FALSE);
    // The order here must match the cells that refresh writes into rows 1 to 5, as the captions
    // and values are tied by row number alone.
    const UINT rows[5] = {20293, 20294, 20295, 20296, 20297};
    const wchar_t* rowTexts[5] = {L"HA", L"VA", L"SD", L"HR", L"HI"};
    for (int r = 0; r < 5; ++r)
        grid_.SetItemText(r + 1, 0, CLoadStr(rows[r], rowTexts[r]));
    grid_.SetItemText(0, 1,
                      remote ? CLoadStr(kTextPointColumn, L"Point") : CLoadStr(kTextTargetColumn, L"Target"));
    grid_.SetItemText(0, 2, CLoadStr(kTextPrismColumn, L"Prism"));
    refresh();
    CSetupScreensServices::Current().SetMapPrompt(CString());
    SetLayoutPending();
    return TRUE;
}

void CAngleOffsetDlg::OnLayout(const CRect& body) {
    const int buttonHeight = GetButtonHeight();
    int rowsHeight = 4;
    // The row count must follow SetRowCount in OnInitDialog, or the grid is cut off or leaves a
    // gap.
    for (int r = 0; r < 6; ++r)
        rowsHeight += grid_.GetRowHeight(r);
    grid_.MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, rowsHeight);
    const int first = dlgscale::X(40);
    grid_.SetColumnWidth(0, first);
    const int rest = body.Width() - 2 - first;
    grid_.SetColumnWidth(1, rest / 2);
    // The last column takes the odd pixel: a rest of 155 is split into 77 and 78.
    grid_.SetColumnWidth(2, rest - rest / 2);
    const int lineTop = body.top + 1 + rowsHeight + dlgscale::Y(10);
    // The result line fills what is left between grid and buttons; its height stops at 0 when the
    // body is too short for both.
    if (CWnd* line = GetDlgItem(kResultLine))
        line->MoveWindow(body.left + dlgscale::X(10), lineTop, body.Width() - 2 * dlgscale::X(10),
                         std::max(0, int(body.bottom - buttonHeight - 4 - lineTop)));
    // The three buttons share the body's last row; the footer keeps its Cancel.
    const int third = body.Width() / 3;
    int x = body.left;
    for (CBtn* button : {&measure1_, &measure2_, &store_}) {
        button->MoveWindow(x, body.bottom - buttonHeight, third - 1, buttonHeight);
        x += third;
    }
}

void CAngleOffsetDlg::refresh() {
    CSurveyUtility& u = units();
    for (int m = 0; m < 2; ++m) {
        // The cells are emptied first, so a sight that has been reset does not leave its old
        // values on show.
        for (int r = 1; r <= 5; ++r)
            grid_.SetItemText(r, m + 1, L"");
        if (!isComplete(m)) continue;
        const Shot& s = shots_[m];
        grid_.SetItemText(1, m + 1, u.FormatUnitAng(s.hzCircle, 0, 0, 0, -1));
        grid_.SetItemText(2, m + 1, u.FormatUnitAng(s.zenith, 0, 0, 0, -1));
        // The first sight counts for its angles only, so its distance and target height are shown
        // as dashes.
        grid_.SetItemText(3, m + 1, m == 1 ? u.FormatUnitLen(s.slopeDist, 0, 0, 0, -1) : CString(L"--"));
        grid_.SetItemText(4, m + 1, m == 1 ? u.FormatUnitLen(s.targetHgt, 0, 0, 0, -1) : CString(L"--"));
        grid_.SetItemText(5, m + 1, u.FormatUnitLen(heights_[m], 0, 0, 0, -1));
    }
    const int complete = isComplete(0) && isComplete(1);
    store_.EnableWindow(complete);
    Shot combined;
    CString reason;
    if (!complete) {
        resultText_ = CLoadStr(kTextIncomplete, L"Measure both sights");
    } else if (!Combine(combined, &reason)) {
        resultText_ = reason;
        // Two complete sights have already enabled the button, so it must be turned off again when
        // they cannot be combined.
        store_.EnableWindow(FALSE);
    } else {
        COrientate setup = controller_.CopySetup();
        T2* driver = CT2Services::Current().GetDriver();
        Pnt wanted, prism;
        // Both shots are reduced with the same copy of the set-up, so the difference between the
        // two points comes from the sights alone.
        if (driver && driver->ReduceObservation(combined, &wanted, 0, &setup) == 1 &&
            driver->ReduceObservation(shots_[1], &prism, 0, &setup) == 1) {
            resultText_ =
                mode_ == kAngleOffset
                    ? formatted(20306, L"Offset distance %s",
                                u.FormatUnitLen(dist(&wanted, &prism, cogo_scaleFactor()), 0, 0, 0, -1))
                    : formatted(20307, L"Height above the prism %s",
                                u.FormatUnitLen(wanted.elev - prism.elev, 0, 0, 0, -1));
        }
    }
    if (GetSafeHwnd()) {
        measure1_.SetWindowText(mode_ == kAngleOffset ? CLoadStr(kTextTarget, L"Target")
                                                      : CLoadStr(kTextPoint, L"Point"));
        measure2_.SetWindowText(CLoadStr(kTextPrism, L"Prism"));
        store_.SetWindowText(CLoadStr(kTextStore, L"Store"));
        // This carries resultText_ to the result line through DoDataExchange, so it has to follow
        // the assignments above.
        UpdateData(FALSE);
        // The grid's cells change without a paint of their own.
        grid_.Invalidate();
    }
}

// The argument is the index into shots_ and is remembered for the next Prepare. The dialog bar is
// told whether a distance is wanted, if there is a bar.
void CAngleOffsetDlg::choose(int measurement) {
    current_ = measurement;
    if (CT2DialogBar* bar = CT2DialogBar::Instance())
        bar->SetAngleOffsetChoice(measurement == 0 ? CT2DialogBar::kAnglesOnly
                                                   : CT2DialogBar::kAnglesAndDistance);
    if (measurement == 1)
        setPrompt(20305, L"Measure the prism");
    else if (mode_ == kAngleOffset)
        setPrompt(20303, L"Sight the target, angles only");
    else
        setPrompt(20304, L"Sight the point, angles only");
    // The slot, the bar's choice and the prompt are all set by now, ready for the measurement that
    // follows.
    OnOK();
}

void CAngleOffsetDlg::onStore() {
    Shot combined;
    CString reason;
    // Incomplete sights end here silently, as they give no reason; a vertical sight to the point
    // gives one, and it is shown.
    if (!Combine(combined, &reason)) {
        if (!reason.IsEmpty()) CPrompt(GetTitle(), this, 4).ShowMessage(reason);
        return;
    }
    TscStat& state = controller_.GetState();
    // The combined shot no longer holds both original readings, so the prism shot and the angle
    // taken from the first sight are put into the controller's state ahead of the store.
    state.offsetShot = shots_[1];
    if (mode_ == kAngleOffset)
        state.rightAngleOffset = shots_[0].hzCircle;
    else
        state.vertAngleOffset = shots_[0].zenith;
    const int kind =
        mode_ == kAngleOffset ? TraverseCtrl::kKindRightAngleOffset : TraverseCtrl::kKindVerticalAngleOffset;
    // If the store fails, both sights stay in place and can be stored again without measuring
    // anew. After a success they are blanked and the mode is kept for the next pair.
    if (controller_.StoreObservation(combined, kind, CString()) != 1) return;
    Prepare(nullptr, mode_, 1);
    refresh();
}
