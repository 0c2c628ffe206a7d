/*
 * Compares a fresh sight to the backsight with the one held in the set-up, shows both with their
 * differences and records them as raw file notes. OnInitDialog works out all the texts once; the
 * notes reuse those strings. onReorient makes the check the set-up's backsight observation, writes
 * the set-up to the raw file and then the notes, while OnOK writes the notes if that has not
 * happened yet. The check is held by address, so the caller's shot must outlive the dialog.
 */
#include "program/totalstation/screens/CDlgCheckBs.h"

#include "platform/framework/CDataExchange.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrameServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/tscalc.h"

#include <cmath>

namespace {

constexpr UINT kTextCheckBacksight = 21154;
constexpr UINT kTextReOriented = 21155;
constexpr UINT kTextHA = 21156;
constexpr UINT kTextVA = 21157;
constexpr UINT kTextSD = 21158;
constexpr UINT kTextHR = 21159;
constexpr UINT kTextNotAvailable = 21160;
constexpr UINT kTextKeptNote = 21163;
constexpr UINT kTextReOrientedNote = 21164;
constexpr UINT kTextCheckBacksightNote = 21165;
constexpr UINT kTextObservation = 21166;
constexpr UINT kTextOrientation = 21167;

constexpr const wchar_t* kHelpPage = L"check_backsight.htm";
// This array and the enum below share one order: DoDataExchange ties control i to text i. A new
// entry needs the same place in both, and kTexts has to grow with them.
constexpr UINT kIds[10] = {CDlgCheckBs::kSetupHz, CDlgCheckBs::kCheckHz,   CDlgCheckBs::kDiffHz,
                           CDlgCheckBs::kSetupV,  CDlgCheckBs::kCheckV,    CDlgCheckBs::kDiffV,
                           CDlgCheckBs::kInverse, CDlgCheckBs::kCheckDist, CDlgCheckBs::kDiffDist,
                           CDlgCheckBs::kDiffElev};
enum {
    kSetupHzText,
    kCheckHzText,
    kDiffHzText,
    kSetupVText,
    kCheckVText,
    kDiffVText,
    kInverseText,
    kCheckDistText,
    kDiffDistText,
    kDiffElevText
};
// In decimal degrees, so 3.6 seconds of arc.
constexpr double kZenithTolerance = 0.001;

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

CString angle(double value) {
    return units().FormatUnitAng(value, 0, 0, 0, -1);
}

CString length(double value) {
    return units().FormatUnitLen(value, 0, 0, 0, -1);
}

CString noValue() {
    return CLoadStr(kTextNotAvailable, L"N/A");
}

} // namespace

CDlgCheckBs::CDlgCheckBs(TraverseCtrl& controller, const Shot& check)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, nullptr),
      controller_(controller), check_(&check) {
    MapControl(BN_CLICKED, kReorient, [this] { onReorient(); });
}

void CDlgCheckBs::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (int i = 0; i < kTexts; ++i)
        DDX_Text(dx, kIds[i], texts_[i]);
}

BOOL CDlgCheckBs::OnInitDialog() {
    SetTitle(CLoadStr(kTextCheckBacksight, L"Check backsight"));
    SetButtonLayout(1);
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    reorient_.Initialize(this, kReorient, 0, CString(), 0, 32, 1);
    const Shot& c = *check_;
    summary_ =
        CString(CLoadStr(kTextHA, L"HA ")) + angle(c.hzCircle) + CLoadStr(kTextVA, L" VA ") + angle(c.zenith);
    // A check with angles only has no slope distance, and its summary leaves that part out.
    if (defined(c.slopeDist)) summary_ += CString(CLoadStr(kTextSD, L" SD ")) + length(c.slopeDist);
    summary_ += CString(CLoadStr(kTextHR, L" HR ")) + length(c.targetHgt);
    COrientate& setup = controller_.GetSetup();
    // The differences are taken against the backsight as it stands at opening. After onReorient
    // the set-up holds the check itself, so texts worked out then would compare the check with
    // itself.
    const Shot s = setup.m_backsightShot;
    texts_[kSetupHzText] = L"Hz " + angle(s.hzCircle);
    texts_[kCheckHzText] = L"Hz " + angle(c.hzCircle);
    texts_[kDiffHzText] = L"Hz " + angle(difazm(s.hzCircle, c.hzCircle));
    texts_[kSetupVText] = L"V " + angle(s.zenith);
    texts_[kCheckVText] = L"V " + angle(c.zenith);
    texts_[kDiffVText] = L"V " + angle(difazm(s.zenith, c.zenith));
    const Pnt* station = setup.GetStationPnt();
    const Pnt stationPnt = station ? *station : Pnt();
    const Pnt* backsight = setup.GetBacksightPnt();
    // The 0 is never shown: without a backsight point, the inverse and the distance difference
    // both read as not available.
    const double inverse = backsight ? dist(&stationPnt, backsight, cogo_scaleFactor()) : 0;
    texts_[kInverseText] = backsight ? length(inverse) : noValue();
    const int hasDistance = defined(c.slopeDist);
    texts_[kCheckDistText] = hasDistance ? length(hdist(&c)) : noValue();
    // An elevation needs the distance and the zenith angle; the distance difference below needs
    // the distance and a backsight point.
    texts_[kDiffElevText] = hasDistance && defined(c.zenith) ? length(elevationDifference()) : noValue();
    // Inverse minus measured, so a check that comes out short is positive: 100.00 against 99.99
    // gives 0.01.
    texts_[kDiffDistText] = hasDistance && backsight ? length(inverse - hdist(&c)) : noValue();
    UpdateData(FALSE);
    return TRUE;
}

// The size from the reduced elevations, the sign from which sight is the steeper.
double CDlgCheckBs::elevationDifference() const {
    // Both sights are reduced with the same copy of the set-up, so the difference reflects the
    // observations alone and the controller's own set-up is not touched.
    COrientate setup = controller_.CopySetup();
    T2* driver = CT2Services::Current().GetDriver();
    Pnt checked, original;
    if (!driver || driver->ReduceObservation(*check_, &checked, 0, &setup) != 1 ||
        driver->ReduceObservation(setup.m_backsightShot, &original, 0, &setup) != 1)
        return 0;
    // Zenith angles count from straight up, so the larger one looks lower. Set-up 90.000 and check
    // 90.010 differ by more than 0.001: elevations of 50.00 and 49.98 then give -0.02. With a
    // check of 89.990, or one within the tolerance, the result is positive.
    if (check_->zenith - setup.m_backsightShot.zenith > kZenithTolerance)
        return -std::fabs(checked.elev - original.elev);
    return std::fabs(original.elev - checked.elev);
}

void CDlgCheckBs::onReorient() {
    // The change is made on a copy and handed over whole, so the controller does not see a new
    // shot with an old observed flag.
    COrientate setup = controller_.CopySetup();
    setup.m_backsightShot = *check_;
    setup.m_backsightObserved = 1;
    controller_.SetSetup(setup);
    // This writes the set-up in force, so it has to follow SetSetup; before it, the old
    // orientation would be recorded.
    if (CTDSRaw* raw = CT2Services::Current().GetRawFile()) raw->WriteCurrentSetup();
    reorient_.SetWindowText(CLoadStr(kTextReOriented, L"Re-oriented"));
    reorient_.EnableWindow(FALSE);
    // Set before writeNotes, whose orientation line reads it; the other way round the notes would
    // say "kept".
    reoriented_ = 1;
    writeNotes();
}

void CDlgCheckBs::writeNotes() {
    // After re-orienting, OK comes here a second time and adds nothing.
    if (notesWritten_) return;
    if (CTDSRaw* raw = CT2Services::Current().GetRawFile()) {
        raw->WriteNote(CLoadStr(kTextCheckBacksightNote, L"Check backsight"));
        raw->WriteNote(CString(CLoadStr(kTextObservation, L"Observation: ")) + summary_);
        raw->WriteNote(
            CString(CLoadStr(kTextOrientation, L"Orientation: ")) +
            (reoriented_ ? CLoadStr(kTextReOrientedNote, L"re-oriented") : CLoadStr(kTextKeptNote, L"kept")));
        // The three arrays run in parallel, label i introducing text shown[i]. The zenith and
        // elevation texts are on the screen but not among these notes.
        const UINT labels[6] = {21168, 21169, 21170, 21171, 21172, 21173};
        const wchar_t* fallbacks[6] = {L"Set-up ",           L"Check ",          L"Difference ",
                                       L"Inverse distance ", L"Check distance ", L"Distance difference "};
        const int shown[6] = {kSetupHzText, kCheckHzText,   kDiffHzText,
                              kInverseText, kCheckDistText, kDiffDistText};
        for (int i = 0; i < 6; ++i)
            raw->WriteNote(CString(CLoadStr(labels[i], fallbacks[i])) + texts_[shown[i]]);
    }
    notesWritten_ = 1;
}

void CDlgCheckBs::OnOK() {
    // Confirming without having re-orienting recorded the orientation as kept.
    writeNotes();
    CXGDialog::OnOK();
}
