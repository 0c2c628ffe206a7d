/*
 * Shows how far a measured point lies from a known one and notes the comparison in the raw file
 * when the dialog is left. Run stores the pointers and opens the dialog; OnInitDialog takes the
 * measured point as given or has the driver reduce the shot, and then fills the texts. Both ways
 * out write their notes from those same texts. The objects handed to Run are read while the dialog
 * opens, so they must exist until then.
 */
#include "program/totalstation/screens/CDlgCheckShot.h"

#include "platform/framework/CDataExchange.h"
#include "program/measure/COrientate.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/ui/CMainFrameServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Shot.h"

#include <cmath>

namespace {

constexpr UINT kTextCheckShot = 21196;
constexpr UINT kTextStore = 21197;
constexpr UINT kTextDelta = 21202;
constexpr UINT kTextHA = 21206;
constexpr UINT kTextVA = 21207;
constexpr UINT kTextSD = 21208;
constexpr UINT kTextHR = 21209;
constexpr UINT kTextCheckShotNote = 21210;
constexpr UINT kTextCheckPoint = 21211;
constexpr UINT kTextDifference = 21212;
constexpr UINT kTextHorizontalDistance = 21215;
constexpr UINT kTextObservation = 21216;
constexpr UINT kTextMeasured = 21217;
constexpr UINT kTextClose = 26296;

constexpr const wchar_t* kHelpPage = L"check_shot.htm";

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

// Fills up with blanks on the right: a label of 5 characters padded to 13 gets 8. A label already
// as wide is returned whole, never cut.
CString padded(CString text, int width) {
    while (text.GetLength() < width)
        text += L' ';
    return text;
}

} // namespace

CDlgCheckShot::CDlgCheckShot(CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, parent) {}

// The known point is required; shot and measured point may each be null. If both are given, the
// measured point wins and the shot is neither reduced nor noted.
int CDlgCheckShot::Run(const Pnt& known, const Shot* shot, const Pnt* measured) {
    known_ = &known;
    shot_ = shot;
    measuredGiven_ = measured;
    return int(DoModal());
}

void CDlgCheckShot::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kId, id_);
    DDX_Text(dx, kDescription, description_);
    DDX_Text(dx, kDistance, distance_);
    for (int c = 0; c < 3; ++c) {
        DDX_Text(dx, kLabels[c], labels_[c]);
        DDX_Text(dx, kMeasured[c], measuredTexts_[c]);
        DDX_Text(dx, kDiffLabels[c], diffLabels_[c]);
        DDX_Text(dx, kDiffs[c], diffs_[c]);
    }
}

BOOL CDlgCheckShot::OnInitDialog() {
    SetTitle(CLoadStr(kTextCheckShot, L"Check shot"));
    SetButtonLayout(3);
    SetOkButton(CLoadStr(kTextStore, L"Store"));
    SetCancelButton(CLoadStr(kTextClose, L"Close"));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    CSurveyUtility& u = units();
    // Point and summary are cleared first, since the same object can be run again and would
    // otherwise carry over the last check.
    measured_.InitPnt();
    summary_.Empty();
    if (shot_ && !measuredGiven_) {
        COrientate setup;
        // The shot is reduced with the set-up in force at this moment, fetched into a local that
        // goes away afterwards.
        CT2Services::Current().GetSetupInForce(setup);
        if (T2* driver = CT2Services::Current().GetDriver())
            driver->ReduceObservation(*shot_, &measured_, 0, &setup);
        summary_ = CString(CLoadStr(kTextHA, L"HA ")) + u.FormatUnitAng(shot_->hzCircle, 0, 0, 0, -1) +
                   CLoadStr(kTextVA, L" VA ") + u.FormatUnitAng(shot_->zenith, 0, 0, 0, -1) +
                   CLoadStr(kTextSD, L" SD ") + u.FormatUnitLen(shot_->slopeDist, 0, 0, 0, -1) +
                   CLoadStr(kTextHR, L" HR ") + u.FormatUnitLen(shot_->targetHgt, 0, 0, 0, -1);
    } else if (measuredGiven_) {
        measured_ = *measuredGiven_;
    }
    const CString delta = CLoadStr(kTextDelta, L"d");
    for (int c = 0; c < 3; ++c) {
        labels_[c] = u.GetCoordLabel(c, 1, 1, -1, 0);
        // The difference labels are the coordinate labels with the delta text in front, so they
        // follow the label order the survey utility uses.
        diffLabels_[c] = delta + labels_[c];
    }
    id_ = known_ ? known_->GetIdTxt() : CString();
    description_ = known_ ? known_->GetDesc() : CString();
    const Pnt known = known_ ? *known_ : Pnt();
    // Known minus measured: what must be added to the measured point to reach the known one. North
    // 100.03 against 100.00 and east 50.04 against 50.00 show 0.03 and 0.04, and the distance
    // below 0.05.
    u.SetCoordValue(known.north - measured_.north, known.east - measured_.east, known.elev - measured_.elev);
    for (int c = 0; c < 3; ++c)
        diffs_[c] = u.GetCoordValue(c, 0, 0, -1);
    // Plan distance only: neither the elevation nor the scale factor counts.
    distance_ =
        u.FormatUnitLen(std::hypot(measured_.north - known.north, measured_.east - known.east), 0, 0, 0, -1);
    // The utility holds one set of coordinates at a time. The differences had to be read out
    // before this call replaces them with the measured point.
    u.SetCoordValue(&measured_);
    for (int c = 0; c < 3; ++c)
        measuredTexts_[c] = u.GetCoordValue(c, 0, 0, -1);
    UpdateData(FALSE);
    return TRUE;
}

void CDlgCheckShot::writeNotes() {
    CTDSRaw* raw = CT2Services::Current().GetRawFile();
    // Without a raw file the dialog still works as a display and closes normally.
    if (!raw) return;
    raw->WriteNote(CLoadStr(kTextCheckShotNote, L"Check shot"));
    raw->WriteNote(CString(CLoadStr(kTextCheckPoint, L"Check point: ")) + id_);
    const CString difference = CLoadStr(kTextDifference, L"Difference ");
    for (int c = 0; c < 3; ++c)
        raw->WriteNote(difference + padded(labels_[c], 13) + diffs_[c]);
    raw->WriteNote(CString(CLoadStr(kTextHorizontalDistance, L"Horizontal distance: ")) + distance_);
    // The same condition as in OnInitDialog: the summary is filled only when the shot was the
    // source, so a given point gets no observation line.
    if (shot_ && !measuredGiven_)
        raw->WriteNote(CString(CLoadStr(kTextObservation, L"Observation: ")) + summary_);
    // The measured coordinates close the block, with the labels that were on the screen and the
    // values as formatted there.
    const CString measured = CLoadStr(kTextMeasured, L"Measured ");
    for (int c = 0; c < 3; ++c)
        raw->WriteNote(measured + padded(labels_[c], 11) + measuredTexts_[c]);
}

void CDlgCheckShot::OnOK() {
    writeNotes();
    CXGDialog::OnOK();
}

void CDlgCheckShot::OnCancel() {
    // Closing leaves the same notes as Store, so a check that was looked at is recorded whichever
    // button ends it.
    writeNotes();
    CXGDialog::OnCancel();
}
