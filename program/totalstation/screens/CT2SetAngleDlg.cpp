/*
 * Turns typed angles and button presses into driver movements. When a field loses focus its text
 * is parsed into degrees, and both fields are then rewritten from the stored degrees, so the
 * buttons work from those numbers and not from the text. A press runs through onButton, which
 * opens the driver's progress window, lets turn choose the driver call, closes the window and
 * reports a failure. The driver is fetched once, when the dialog opens, and that pointer serves
 * until it closes.
 */
#include "program/totalstation/screens/CT2SetAngleDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/T2PageItems.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Shot.h"

namespace {

constexpr UINT kTextTitle = 25649;
constexpr UINT kTextErrorTitle = 16126;
constexpr const wchar_t* kHelp = L"set_angle.htm";
constexpr int kAlternativeSecond = 2;
constexpr int kFooterCloseOnly = 2;
constexpr int kFineMode = 1;

struct ButtonText {
    UINT id;
    UINT tooltip; // 0 none
    UINT caption; // 0 the template's
    UINT progress;
};
constexpr ButtonText kButtons[] = {{973, 25651, 0, 15792},
                                   {974, 25652, 0, 15793},
                                   {976, 0, 25653, 15795},
                                   {978, 0, 25654, 15794},
                                   {980, 0, 0, 15796}};

// The exact comparison works because kUndefined is assigned as a constant and not calculated.
double orDefault(double angle, double fallback) {
    return angle == CT2SetAngleDlg::kUndefined ? fallback : angle;
}

} // namespace

CT2SetAngleDlg::CT2SetAngleDlg() : CXGDialog(kTemplate, nullptr) {
    MapControl(EN_KILLFOCUS, kHorzField, [this] { OnKillFocusHorizontal(); });
    MapControl(EN_KILLFOCUS, kZenithField, [this] { OnKillFocusZenith(); });
    // The handler keeps its own copy of the id, so one function can serve all five buttons.
    for (const ButtonText& b : kButtons)
        MapCommand(b.id, [this, id = b.id] { onButton(id); });
}

void CT2SetAngleDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kHorzField, horzField_);
    DDX_Control(dx, kZenithField, zenithField_);
    DDX_Text(dx, kHorzField, horzText_);
    DDX_Text(dx, kZenithField, zenithText_);
}

BOOL CT2SetAngleDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterCloseOnly);
    SetCancelButton(m_standardCaptions[kAlternativeSecond]);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    driver_ = CT2Services::Current().GetDriver();
    // Buttons and texts are paired by index, so kButtons needs an entry for every element of
    // buttons_.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonText& b = kButtons[i];
        buttons_[i].Initialize(this, b.id, 0, b.tooltip ? CString(CLoadStr(b.tooltip)) : CString(), 0, 32, 1);
        if (b.caption) buttons_[i].SetWindowText(CLoadStr(b.caption));
    }
    horzField_.Init(CEditEx::kKeypad, nullptr);
    zenithField_.Init(CEditEx::kKeypad, nullptr);
    // The order matters: the null test has to come before the two driver calls.
    const bool usable = driver_ && driver_->IsConnected() == 1 && driver_->CanTurnTo() == 1;
    if (!usable)
        T2PageItems::Enable(
            *this, {kTurnTo, kTurnBy, kClockwise, kCounterClockwise, kFace, kHorzField, kZenithField}, false);
    UpdateAngleTexts();
    return TRUE;
}

// UpdateData fetches both texts, but only the field being left is parsed. The other one is
// rewritten from its last stored angle.
void CT2SetAngleDlg::readEntry(bool horizontal) {
    UpdateData(TRUE);
    const CString& typed = horizontal ? horzText_ : zenithText_;
    double& angle = horizontal ? horz_ : zenith_;
    if (typed.IsEmpty())
        angle = kUndefined;
    else
        angle = CT2Services::Current().GetSurveyUtility().ParseUnitAng(typed, 0, 0, 1, nullptr, 1, 1, 1);
    UpdateAngleTexts();
}

void CT2SetAngleDlg::UpdateAngleTexts() {
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    horzText_ = horz_ == kUndefined ? CString() : units.FormatUnitAng(horz_, 0, 0, 0, -1);
    zenithText_ = zenith_ == kUndefined ? CString() : units.FormatUnitAng(zenith_, 0, 0, 0, -1);
    UpdateData(FALSE);
}

int CT2SetAngleDlg::turn(UINT id, CProgressWnd* progress) {
    T2& t2 = *driver_;
    int status = 0;
    switch (id) {
    case kTurnTo:
        // An empty zenith field means the horizontal here: with 45 typed and no zenith, the
        // instrument turns to 45 and 90. For kTurnBy an empty field means 0, so that axis keeps
        // its direction.
        return t2.TurnToAngles(orDefault(horz_, 0.0), orDefault(zenith_, 90.0), kFineMode, progress, &status);
    case kTurnBy:
        return t2.TurnByOffset(orDefault(horz_, 0.0), orDefault(zenith_, 0.0), progress);
    case kClockwise:
        return t2.TurnByOffset(90.0, 0.0, progress);
    case kCounterClockwise:
        return t2.TurnByOffset(-90.0, 0.0, progress);
    default: {
        Shot now;
        // No reading: nothing is asked, and there is nothing to report.
        if (t2.Measure(&now, T2::kAnglesForTurning, progress, nullptr, 0) != 1) return 1;
        // The other face looks at the same point with the circle half a turn on and the zenith
        // angle mirrored: 30 and 80 become 210 and 280.
        return t2.TurnToAngles(now.hzCircle + 180.0, 360.0 - now.zenith, kFineMode, progress, &status);
    }
    }
}

void CT2SetAngleDlg::onButton(UINT id) {
    // turn dereferences the driver without a test, so a missing one has to be stopped here.
    if (!driver_) return;
    UINT progressText = 0;
    for (const ButtonText& b : kButtons)
        if (b.id == id) progressText = b.progress;
    CProgressWnd* progress = driver_->ShowProgress(0, 4, CString(CLoadStr(progressText)), CString());
    // Paints the button now, because control returns to the message loop only after the turn.
    if (id == kTurnTo || id == kTurnBy)
        if (CWnd* button = GetDlgItem(int(id))) button->UpdateWindow();
    const int turned = turn(id, progress);
    driver_->HideProgress();
    // Reported after the progress window is closed, so that the two do not overlap.
    if (turned != 1) driver_->ShowFailure(0, CString(CLoadStr(kTextErrorTitle)));
}
