/*
 * Shows an instrument's angles and distances in a modal dialog and turns the dialog's buttons into
 * calls on the CBasicMeasure it was given. Two refreshes feed the screen: UpdateValues, which the
 * observer calls on a notification, writes the five value texts; UpdateControls, run when a
 * button's work is done, renews the target icon, the laser caption and the angle entry. Both end
 * in UpdateData(FALSE), so a flag keeps the first away from an angle being typed. The button
 * handlers share one busy flag and read the fields before they act. The observer is attached in
 * OnInitDialog and removed in the destructor.
 */
#include "program/totalstation/screens/CBasicMeasureDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CFont.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/system/Threads.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/CBasicMeasure.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CBasicMeasureObserver.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CSubject.h"

namespace {

constexpr UINT kTextOk = 2629;
constexpr UINT kTextSetAngle = 16210;
constexpr UINT kTextLaserOn = 25680;
constexpr UINT kTextLaserOff = 25682;
constexpr const wchar_t* kTitle = L"Basic Measure";
constexpr const wchar_t* kPlateAngleError = L"Plate Angle Error";
constexpr const wchar_t* kHelpPage = L"Basic_Measure.htm";
constexpr int kIconLaser = 453;
constexpr int kIconSize = 32;
constexpr int kValueFontTenths = 110;
constexpr int kPlainMeasureMode = 0;
constexpr unsigned kAfterManagerMs = 100;
constexpr int kFooterLayout = 4;

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

// A handler runs once at a time: a second tap while it waits is ignored.
class Busy {
public:
    // The flag is read before the body sets it: a guard that finds 0 has entered, one that finds 1
    // has met a handler still at work.
    explicit Busy(int& flag) : flag_(flag), entered_(flag == 0) { flag_ = 1; }
    ~Busy() {
        // Clearing is left to the guard that entered. If a refused one cleared the flag too, a
        // third tap would get in while the first handler is still running.
        if (entered_) flag_ = 0;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool Entered() const { return entered_; }

private:
    int& flag_;
    bool entered_;
};

} // namespace

// The screen is a local, so its destructor detaches the observer as soon as DoModal has returned.
void CBasicMeasureDlg::Run(CBasicMeasure& owner) {
    CBasicMeasureDlg screen(owner, nullptr);
    screen.DoModal();
}

// The orientation is read once, here: the template does not follow a later turn of the screen.
CBasicMeasureDlg::CBasicMeasureDlg(CBasicMeasure& owner, CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kLandscapeTemplate : kTemplate, parent),
      owner_(owner), observer_(std::make_unique<CBasicMeasureObserver>()),
      setAngleButton_(std::make_unique<CBtn>()), laserButton_(std::make_unique<CBtn>()),
      angleField_(std::make_unique<CEditEx>()), valueFont_(std::make_unique<CFont>()) {
    MapCommand(kSetAngle, [this] { onSetAngle(); });
    MapCommand(kLaser, [this] { onLaser(); });
    MapCommand(kTargetManager, [this] { onTargetManager(); });
}

// Members are destroyed after this body, so the observer leaves the frame's list while it still
// exists; otherwise the list would keep a pointer to freed memory.
CBasicMeasureDlg::~CBasicMeasureDlg() {
    if (CMainFrame* frame = CMainFrame::Instance())
        if (CSubject* observers = frame->GetObservers()) observers->Remove(observer_.get());
}

void CBasicMeasureDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    // At 0 the entry is passed over in both directions: neither the typed text is read nor the
    // field written.
    if (exchangeAngle_ == 1) DDX_Text(dx, kAngleEntry, angleText_);
}

BOOL CBasicMeasureDlg::OnInitDialog() {
    SetTitle(kTitle);
    SetButtonLayout(kFooterLayout);
    SetOkButton(CString(CLoadStr(kTextOk)), CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
    SetThirdButton(L"Target Manager", 3346, 3362);
    SetCancelButton(L"Measure", 665, 3100);
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    setAngleButton_->Initialize(this, kSetAngle, 0, CString(CLoadStr(kTextSetAngle)), 0, kIconSize, 1);
    setAngleButton_->SetWindowText(CString(CLoadStr(kTextSetAngle)));
    laserButton_->Initialize(this, kLaser, kIconLaser, CString(CLoadStr(kTextLaserOff)), 0, kIconSize, 1);
    laserButton_->SetWindowText(CString(CLoadStr(kTextLaserOff)));
    angleField_->SubclassDlgItem(kAngleEntry, this);
    angleField_->Init(CEditEx::kKeypad, this);
    // An instrument that takes no plate angle gets the button, the entry and its label greyed
    // together; the rest of the screen works as usual.
    if (owner_.CanSetHorizontalAngle() != 1) {
        for (UINT id : {kSetAngle, kAngleEntry, kAngleLabel})
            if (CWnd* control = GetDlgItem(int(id))) control->EnableWindow(FALSE);
    }
    if (CWnd* measure = GetDlgItem(IDCANCEL)) measure->SetFocus();
    // Point sizes follow the screen's dots per inch already.
    valueFont_->CreatePointFont(kValueFontTenths, L"Tahoma");
    for (UINT id : {kHzAngle, kVAngle, kHDistance, kVDistance, kSlopeDistance})
        if (CWnd* value = GetDlgItem(int(id))) value->SetFont(valueFont_.get());
    // The screen is set before the observer is attached, because a notification that finds no
    // screen is dropped.
    observer_->SetScreen(this);
    if (CMainFrame* frame = CMainFrame::Instance())
        if (CSubject* observers = frame->GetObservers()) observers->Attach(observer_.get());
    UpdateControls();
    UpdateValues();
    return TRUE;
}

// The target kind is 0 for a backsight and 1 for anything else, and picks the icon that replaces
// the one set at opening. The angle entry is rewritten from angle_, the last angle the driver
// accepted (0 at first), not from what stands in the field.
void CBasicMeasureDlg::UpdateControls() {
    if (CTargetCollection* targets = CT2Services::Current().GetTargetCollection()) {
        const int kind = owner_.GetDriver().GetMeasureTargetKind() == T2::kBacksight ? 0 : 1;
        const int icon = targets->GetCurrentIcon(kind);
        SetThirdButton(L"Target Manager", CTargetCollection::GetIconBitmap(icon, 0),
                       CTargetCollection::GetIconBitmap(icon, 1));
    }
    const bool laser = owner_.HasLaserPointer() == 1;
    laserButton_->EnableWindow(laser ? TRUE : FALSE);
    if (laser)
        laserButton_->SetWindowText(
            CString(CLoadStr(owner_.GetLaserPointerState() == 1 ? kTextLaserOn : kTextLaserOff)));
    angleText_ = units().FormatUnitAng(angle_, 0, 0, 0, -1);
    UpdateData(FALSE);
}

// The order of the ids must match the order in which GetTexts fills the strings, since text i goes
// to control i.
void CBasicMeasureDlg::UpdateValues() {
    CString texts[5];
    owner_.GetTexts(&texts[0], &texts[1], &texts[2], &texts[3], &texts[4]);
    const UINT ids[5] = {kHzAngle, kVAngle, kHDistance, kVDistance, kSlopeDistance};
    for (int i = 0; i < 5; ++i)
        SetDlgItemText(int(ids[i]), texts[i].GetString());
    // With the flag at 0 the exchange leaves the entry alone: a user who has typed 12 of 123.45
    // keeps the 12. It must go back to 1, or the next UpdateData(TRUE) would not bring the typed
    // angle into angleText_.
    exchangeAngle_ = 0;
    UpdateData(FALSE);
    exchangeAngle_ = 1;
}

void CBasicMeasureDlg::onSetAngle() {
    Busy busy(busy_);
    if (!busy.Entered() || !UpdateData(TRUE)) return;
    CString error;
    double degrees = 0;
    // The parser and the driver write to the same error string, so the prompt shows the reason of
    // whichever refused. A text that does not parse never reaches the instrument.
    const bool parsed = units().TryParseUnitAng(angleText_, 0, 0, 0, &error, 0, 0, 0, &degrees);
    if (parsed && owner_.SetHorizontalAngle(degrees, error) == 1) {
        // The angle is kept only once the driver has returned 1; UpdateControls then shows it in
        // the standard format.
        angle_ = degrees;
        UpdateControls();
        return;
    }
    CPrompt box{CString(kPlateAngleError)};
    box.ShowMessage(error);
    // After a refusal the text stays in the field, fully selected, so that typing replaces it.
    angleField_->SetFocus();
    angleField_->SetSel(0, -1);
    angleField_->SendMessage(EM_SCROLLCARET);
}

void CBasicMeasureDlg::onLaser() {
    Busy busy(busy_);
    if (!busy.Entered() || !UpdateData(TRUE)) return;
    owner_.ToggleLaserPointer();
    UpdateControls();
}

void CBasicMeasureDlg::onMeasure() {
    Busy busy(busy_);
    if (!busy.Entered() || !UpdateData(TRUE)) return;
    CMeasuringBarServices& bar = CMeasuringBarServices::Current();
    // The measurement runs in mode 0 whatever the bar is set to, and the bar's own mode is put
    // back afterwards: a bar at 2 goes from 2 to 0 and back to 2. Without the last step the user's
    // choice would be lost.
    const int mode = bar.GetMeasureMode();
    bar.SetMode(kPlainMeasureMode);
    bar.Measure();
    bar.SetMode(mode);
    UpdateControls();
}

void CBasicMeasureDlg::onTargetManager() {
    Busy busy(busy_);
    if (!busy.Entered() || !UpdateData(TRUE)) return;
    // The current target may be another one afterwards, so UpdateControls fetches its icon again.
    // The busy flag is held through the pause as well.
    CT2Services::Current().RunTargetManager(this);
    Sleep(kAfterManagerMs);
    UpdateControls();
}

void CBasicMeasureDlg::OnCancel() {
    // The base's OnCancel is left out on purpose of the button's role: it would end the dialog.
    onMeasure();
}

// Return is swallowed so that it cannot press a default button. Escape would otherwise arrive as
// IDCANCEL, which here starts a measurement, so it goes to the main frame instead.
BOOL CBasicMeasureDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_HOTKEY) {
        if (msg->wParam == VK_RETURN) return TRUE;
        if (msg->wParam == VK_ESCAPE) {
            if (CMainFrame* frame = CMainFrame::Instance()) frame->OnEscapeKey();
            return TRUE;
        }
    }
    return CXGDialog::PreTranslateMessage(msg);
}
