/*
 * Turns three distances, three sign flags and a viewpoint into signed offsets. The fields hold
 * magnitudes: onKillFocus parses the text of the field being left into its number, and refresh
 * writes numbers, sign captions and viewpoint back to the screen. OnOK applies the signs, converts
 * to the instrument's view and stores the viewpoint; GetOffsets hands out the result.
 */
#include "program/totalstation/screens/CDistOffsetDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

namespace {

constexpr UINT kTextRightLeft = 20964;
constexpr UINT kTextForwardBack = 20965;
constexpr UINT kTextUpDown = 20966;

constexpr UINT kTextTitle = 20962, kTextOk = 20963;
constexpr const wchar_t* kHelpPage = L"measurement_mode_distance_offset.htm";

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

CString caption(int positive, UINT on, const wchar_t* onText, UINT off, const wchar_t* offText) {
    return positive ? CString(CLoadStr(on, onText)) : CString(CLoadStr(off, offText));
}

} // namespace

CDistOffsetDlg::CDistOffsetDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    // The id is captured by value, because the handler runs long after the loop variable has gone.
    for (UINT id : {kHzDist, kLeftRight, kElevation})
        MapControl(EN_KILLFOCUS, id, [this, id] { onKillFocus(id); });
    MapControl(BN_CLICKED, kSignLeftRight, [this] { toggle(leftRightPositive_); });
    MapControl(BN_CLICKED, kSignHzDist, [this] { toggle(hzDistPositive_); });
    MapControl(BN_CLICKED, kSignElevation, [this] { toggle(elevationPositive_); });
    // Changing the viewpoint leaves magnitudes and sign flags as they are; it takes effect in
    // OnOK.
    MapControl(BN_CLICKED, kFromInstrument, [this] {
        direction_ = 1;
        refresh();
    });
    MapControl(BN_CLICKED, kFromPrism, [this] {
        direction_ = 0;
        refresh();
    });
}

void CDistOffsetDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kHzDist, hzDistText_);
    DDX_Text(dx, kLeftRight, leftRightText_);
    DDX_Text(dx, kElevation, elevationText_);
}

BOOL CDistOffsetDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle, L"Distance offset"));
    SetOkButton(CLoadStr(kTextOk, L"Store"));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    leftRightSign_.Initialize(this, kSignLeftRight, 0, CLoadStr(kTextRightLeft, L"Right or left"), 0, 32, 1);
    hzDistSign_.Initialize(this, kSignHzDist, 0, CLoadStr(kTextForwardBack, L"Forward or back"), 0, 32, 1);
    elevationSign_.Initialize(this, kSignElevation, 0, CLoadStr(kTextUpDown, L"Up or down"), 0, 32, 1);
    T2* driver = CT2Services::Current().GetDriver();
    // Without a driver the view is from the instrument. The magnitudes start at 0 at each opening,
    // while the sign flags are left alone.
    direction_ = driver ? driver->GetUserAtInstrument() : 1;
    hzDist_ = elevation_ = leftRight_ = 0;
    elevationField_.SubclassDlgItem(kElevation, this);
    leftRightField_.SubclassDlgItem(kLeftRight, this);
    hzDistField_.SubclassDlgItem(kHzDist, this);
    for (CEditEx* field : {&elevationField_, &leftRightField_, &hzDistField_})
        field->Init(CEditEx::kKeypad, this);
    refresh();
    hzDistField_.SetFocus();
    hzDistField_.SetSel(0, -1);
    hzDistField_.SendMessage(EM_SCROLLCARET);
    // FALSE tells the framework that the focus is already placed; with TRUE it would move it to
    // the first control in the tab order.
    return FALSE;
}

// The texts have to be formatted before UpdateData(FALSE), which copies them into the fields.
// CheckRadioButton clears the whole id range it is given, so the two viewpoint ids must stay next
// to each other.
void CDistOffsetDlg::refresh() {
    hzDistText_ = units().FormatUnitLen(hzDist_, 0, 0, 0, -1);
    leftRightText_ = units().FormatUnitLen(leftRight_, 0, 0, 0, -1);
    elevationText_ = units().FormatUnitLen(elevation_, 0, 0, 0, -1);
    CheckRadioButton(int(kFromInstrument), int(kFromPrism), int(direction_ ? kFromInstrument : kFromPrism));
    leftRightSign_.SetWindowText(caption(leftRightPositive_, 20967, L"Right", 20968, L"Left"));
    hzDistSign_.SetWindowText(caption(hzDistPositive_, 20969, L"Forward", 20970, L"Back"));
    elevationSign_.SetWindowText(caption(elevationPositive_, 20971, L"Up", 20972, L"Down"));
    UpdateData(FALSE);
}

void CDistOffsetDlg::toggle(int& flag) {
    flag = !flag;
    refresh();
}

// The sign comes from the sign buttons alone. A text left as shown keeps its value, which its
// rounded text would lose.
void CDistOffsetDlg::onKillFocus(UINT id) {
    // If the exchange fails, numbers and screen stay as they were.
    if (!UpdateData(TRUE)) return;
    CSurveyUtility& u = units();
    // With three decimals, 1.23456 is shown as 1.235: leaving that text alone skips the parse and
    // 1.23456 survives. A typed -2.5 becomes 2.5, and Back or Left is still chosen with the
    // button.
    auto take = [&u](const CString& text, double& value) {
        if (text != u.FormatUnitLen(value, 0, 0, 0, -1))
            value = std::fabs(u.ParseUnitLen(text, 0, 0, 0, nullptr, 0, 1));
    };
    if (id == kHzDist) take(hzDistText_, hzDist_);
    if (id == kLeftRight) take(leftRightText_, leftRight_);
    if (id == kElevation) take(elevationText_, elevation_);
    refresh();
}

void CDistOffsetDlg::GetOffsets(double& forward, double& right, double& up) const {
    forward = forward_;
    right = right_;
    up = up_;
}

void CDistOffsetDlg::OnOK() {
    // A field typed into and confirmed at once has not lost the focus yet.
    for (UINT id : {kHzDist, kLeftRight, kElevation})
        onKillFocus(id);
    // A magnitude of 2.5 with the caption Back gives -2.5 here.
    forward_ = hzDistPositive_ ? hzDist_ : -hzDist_;
    right_ = leftRightPositive_ ? leftRight_ : -leftRight_;
    up_ = elevationPositive_ ? elevation_ : -elevation_;
    // Seen from the prism, forward and right point the opposite way, but up stays up: 2.5 forward,
    // 1 right and 0.3 up become -2.5, -1 and 0.3.
    if (!direction_) {
        forward_ = -forward_;
        right_ = -right_;
    }
    // The driver gets the viewpoint before the settings are saved, so that the save can include
    // it.
    if (T2* driver = CT2Services::Current().GetDriver()) driver->SetUserAtInstrument(direction_);
    CT2Services::Current().SaveSettings();
    CXGDialog::OnOK();
}
