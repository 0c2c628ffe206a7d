/*
 * Presents a backsight observation and returns the user's decision as the dialog result, with the
 * chosen circle mode and reciprocal flag left in m_record. buildSummary derives the texts and the
 * marks from m_record, once at the start and again after a change of the circle mode. When the
 * dialog serves multiple sets, the OK and Cancel buttons exchange their meaning. The captions in
 * OnInitDialog, the third button, OnOK and OnCancel all depend on forSets for this and must be
 * changed together.
 */
#include "program/totalstation/screens/COrientateResultDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>

namespace {

enum Text : UINT {
    kTextBack = 16462,
    kTextAskCancel = 23213,
    kTextTitle = 28719,
    kTextStore = 28720,
    kTextMeasureAgain = 28721,
    kTextCircleToAzimuth = 28722,
    kTextCircleToZero = 28723,
    kTextCircleLeft = 28724,
    kTextHorizontal = 28725,
    kTextZenith = 28726,
    kTextSlope = 28727,
    kTextHorizontalDistance = 28728,
    kTextInstrumentHeight = 28729,
    kTextTargetHeight = 28730,
};

constexpr const wchar_t* kHelpPage = L"Backsight_Summary.htm";
constexpr const wchar_t* kNotAvailable = L"N/A";
// Selectors for the driver's GetTolerance: the distance tolerance comes back in metres, the height
// tolerance is compared as an angle in seconds of arc.
constexpr int kToleranceDistance = 6;
constexpr int kToleranceHeightSeconds = 5;
// 180 times 3600 divided by pi, to turn the result of atan into seconds of arc.
constexpr double kSecondsPerRadian = 206264.80624709593;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

CString angle(double degrees, int direction = 0) {
    return utility().FormatUnitAng(degrees, direction, 0, 0, -1);
}

CString length(double value) {
    return utility().FormatUnitLen(value, 0, 0, 0, -1);
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

} // namespace

COrientateResultDlg::COrientateResultDlg(CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapControl(CBN_SELCHANGE, kCircle, [this] {
        const int at = m_circle.GetCurSel();
        // The mode travels as item data, so it does not depend on the order of the list. Without a
        // selection the index is negative and the record keeps its mode.
        if (at >= 0) m_record.m_circleMode = int(m_circle.GetItemData(at));
        buildSummary();
    });
    MapControl(BN_CLICKED, kReciprocal, [this] {
        UpdateData(TRUE);
        m_record.m_storeReciprocal = m_reciprocal;
    });
    // The third button goes back to the sets in sets mode and measures again otherwise; the fourth
    // gets a caption only in sets mode.
    MapCommand(kThirdButton, [this] { EndDialog(forSets() ? kBack : kMeasureAgain); });
    MapCommand(kFourthButton, [this] { EndDialog(kMeasureAgain); });
}

// Asked anew on every call and not stored, so the pending mode has to stay the same while the
// dialog is open, or the buttons would act against their captions.
bool COrientateResultDlg::forSets() const {
    return CMeasuringBarServices::Current().GetPendingMode() == 0;
}

void COrientateResultDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kSummary, m_summary);
    DDX_Text(dx, kCircleValue, m_circleText);
    DDX_Text(dx, kDistanceDiff, m_distanceDiffText);
    DDX_Text(dx, kElevationDiff, m_elevationDiffText);
    DDX_Text(dx, kKnownDistance, m_knownDistanceText);
    DDX_Text(dx, kElevation, m_elevationText);
    DDX_Check(dx, kReciprocal, m_reciprocal);
}

BOOL COrientateResultDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetHelpPage(kHelpPage);
    if (forSets()) {
        SetButtonLayout(6);
        SetOkButton(CMainFrameServices::Current().IsLandscape() ? m_standardCaptions[1] : CString(), 595,
                    3153);
        // The Cancel button carries the store caption and the OK icon here, and OnCancel answers
        // IDOK to match.
        SetCancelButton(text(kTextStore), CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
        SetThirdButton(text(kTextBack), 3790);
        SetFourthButton(text(kTextMeasureAgain));
    } else {
        SetButtonLayout(4);
        SetOkButton(text(kTextStore));
        SetThirdButton(text(kTextMeasureAgain));
    }
    CXGDialog::OnInitDialog();
    m_elevationLabel.SubclassDlgItem(kElevationDiff, this);
    m_distanceLabel.SubclassDlgItem(kDistanceDiff, this);
    m_circle.SubclassDlgItem(kCircle, this);
    const std::pair<UINT, int> choices[] = {{kTextCircleToAzimuth, structOrientate::kCircleToAzimuth},
                                            {kTextCircleToZero, structOrientate::kCircleToZero},
                                            {kTextCircleLeft, structOrientate::kCircleLeft}};
    for (const auto& [caption, value] : choices)
        m_circle.SetItemData(m_circle.AddString(text(caption).GetString()), DWORD_PTR(value));
    T2* t2 = CT2Services::Current().GetDriver();
    // Two of the choices need an instrument whose circle can be set. Without one the mode is
    // forced to the plain reading and the list locked, and this must come before buildSummary
    // selects the entry and shows its value.
    if (!t2 || t2->CanSetHorizontalAngle() != 1) {
        m_record.m_circleMode = structOrientate::kCircleLeft;
        m_circle.EnableWindow(FALSE);
    }
    buildSummary();
    return TRUE;
}

void COrientateResultDlg::buildSummary() {
    const COrientate& o = m_record.m_orientate;
    const Shot& shot = o.m_backsightShot;
    // An observation of angles only has an undefined slope distance; its summary lacks the
    // distance line and the distance comparison stays at N/A.
    const bool withDistance = defined(shot.slopeDist) != 0;
    m_summary = text(kTextHorizontal) + angle(shot.hzCircle) + text(kTextZenith) + angle(shot.zenith) + L"\n";
    if (withDistance)
        m_summary += text(kTextSlope) + length(shot.slopeDist) + text(kTextHorizontalDistance) +
                     length(hdist(&shot)) + L"\n";
    m_summary += text(kTextInstrumentHeight) + length(o.m_instrumentHeight) + text(kTextTargetHeight) +
                 length(shot.targetHgt);
    // Everything starts as not available and unmarked, and the blocks below fill in only what the
    // data allow, so a rebuild keeps nothing from the previous one.
    m_knownDistanceText = m_distanceDiffText = m_elevationText = m_elevationDiffText = kNotAvailable;
    m_distanceMarked = m_elevationMarked = false;
    T2* t2 = CT2Services::Current().GetDriver();
    // Both later blocks that use the points rely on this: elevations can be true only if neither
    // pointer is null.
    const bool points = o.m_station && o.m_backsight;
    const bool elevations =
        points && defined(o.m_station->getElevation()) && defined(o.m_backsight->getElevation());
    if (points && withDistance && defined(m_record.m_gridDistance)) {
        m_knownDistanceText = length(m_record.m_gridDistance);
        m_distanceDiffText = length(m_record.m_distanceDiff);
        // The size of the difference counts: short by as much is as wrong as long.
        const double tolerance =
            utility().ConvertLength(t2 ? t2->GetTolerance(kToleranceDistance) : 0.0, kMetres, kProjectUnit);
        // Reaching the tolerance is enough: with a limit of 0.010, differences of 0.010 and -0.012
        // are marked and 0.009 is not.
        m_distanceMarked = std::fabs(m_record.m_distanceDiff) >= tolerance;
    }
    if (elevations && defined(m_record.m_backsightElevation)) {
        m_elevationText = length(m_record.m_backsightElevation);
        m_elevationDiffText = length(m_record.m_elevationDiff);
    }
    // The height difference is judged as the angle it makes at the station, so the same error
    // weighs more on a short sight. A difference of 0.005 gives about 10 seconds over a distance
    // of 100, but about 52 seconds over 20.
    if (elevations && defined(m_record.m_elevationDiff)) {
        const double grid = o.m_station->Distance(o.m_backsight, 0);
        const double seconds = std::fabs(std::atan(m_record.m_elevationDiff / grid) * kSecondsPerRadian);
        m_elevationMarked = seconds >= (t2 ? t2->GetTolerance(kToleranceHeightSeconds) : 0.0);
    }
    for (auto [label, marked] :
         {std::pair{&m_distanceLabel, m_distanceMarked}, {&m_elevationLabel, m_elevationMarked}}) {
        // Set in both cases, so that bold and red are also taken back when a label is no longer
        // marked.
        label->SetBold(marked);
        label->SetTextColor(marked ? RGB(255, 0, 0) : RGB(0, 0, 0));
    }
    TraverseCtrl* controller = TraverseCtrl::Registered();
    const bool reciprocal =
        m_record.m_fromTraverse == 1 && controller && controller->GetTraverseReciprocate() == 1;
    if (CWnd* box = GetDlgItem(int(kReciprocal))) box->EnableWindow(reciprocal);
    // Only the displayed tick is cleared when the option is not available; the record keeps its
    // own flag.
    m_reciprocal = reciprocal ? m_record.m_storeReciprocal : 0;
    m_circle.SelectItemData(m_record.m_circleMode, 1);
    // The reading the circle will show at the backsight. With an azimuth of 90 and a measured
    // reading of 12.5, the three modes give 90, 12.5 and 0.
    const double circle = m_record.m_circleMode == structOrientate::kCircleToAzimuth ? o.m_backsightAzimuth
                          : m_record.m_circleMode == structOrientate::kCircleLeft    ? shot.hzCircle
                                                                                     : 0.0;
    m_circleText = angle(circle, 1);
    UpdateData(FALSE);
}

// In sets mode this button means cancel, so it asks first, and any answer but yes leaves the
// dialog open. Otherwise it stores at once.
void COrientateResultDlg::OnOK() {
    if (!forSets()) {
        EndDialog(IDOK);
        return;
    }
    CPrompt question(GetTitle(), this);
    if (question.AskYesNo(text(kTextAskCancel)) == 1) EndDialog(IDCANCEL);
}

void COrientateResultDlg::OnCancel() {
    EndDialog(forSets() ? IDOK : IDCANCEL);
}
