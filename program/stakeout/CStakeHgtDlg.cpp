/*
 * Keeps the number m_dElevation and the text of the edit field in step, and passes the number to
 * elevation staking on OK. The number is the leading value: leaving the field parses the text into
 * it, a picked point overwrites it, and ShowElevation rewrites the text from it. OK and Cancel
 * both end in close(), which brings back the window the dialog was opened from.
 */
#include "program/stakeout/CStakeHgtDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/stakeout/CStakeStoreServices.h"
#include "program/stakeout/StkServices.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

constexpr UINT kTitle = 15075;
constexpr UINT kAltOkCaption = 26297;
constexpr UINT kPickIcon = 2919;
constexpr UINT kLengthMode = 280;
constexpr int kIconSize = 32;
constexpr UINT kLabel = 2959;

} // namespace

CStakeHgtDlg::CStakeHgtDlg() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kPickPoint, [this] { OnPickPoint(); });
    MapControl(EN_KILLFOCUS, kElevation, [this] { OnElevationKillFocus(); });
}

void CStakeHgtDlg::Show(CXGDialog* returnWnd) {
    ShowModeless(1);
    // Replaced at each opening, so passing null also forgets the window of an earlier one.
    m_pReturnWnd = returnWnd;
}

void CStakeHgtDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kElevation, m_edtElevation);
    DDX_Text(dx, kElevation, m_strElevation);
}

BOOL CStakeHgtDlg::OnInitDialog() {
    SetTitle(CString(CLoadStr(kTitle)));
    SetHelpPage(L"Stake_Elevation.htm");
    SetButtonLayout(3);
    SetOkButton(CString(CLoadStr(kAltOkCaption)));
    CXGDialog::OnInitDialog();
    // The field is set up after the base call, since an MFC dialog binds its controls in the data
    // exchange run there.
    m_edtElevation.Init(kLengthMode, this);
    m_edtElevation.SetElevationMode(1);
    m_btnPickPoint.Initialize(this, kPickPoint, kPickIcon, CString(), 0, kIconSize, 1);
    ShowElevation();
    return TRUE;
}

void CStakeHgtDlg::ShowElevation() {
    m_strElevation = CStakeBarServices::Current().FormatLength(m_dElevation, 0);
    // Without a window only the string is updated.
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CStakeHgtDlg::OnElevationKillFocus() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    m_dElevation = CStakeBarServices::Current().ParseLength(m_strElevation);
    // Formatting the parsed number again replaces whatever was typed with the standard form.
    ShowElevation();
}

void CStakeHgtDlg::OnPickPoint() {
    CgPoint* point = StkServices::Current().SelectPointFromTable();
    // No point chosen: the present elevation stays.
    if (!point) return;
    m_dElevation = point->getElevation();
    ShowElevation();
}

void CStakeHgtDlg::OnOK() {
    // Parses the field once more, in case it still has the focus and its text has not been taken
    // over.
    OnElevationKillFocus();
    CStakeStoreServices::Current().ActivateStakeElevation(m_dElevation);
    close();
}

void CStakeHgtDlg::OnCancel() {
    close();
}

void CStakeHgtDlg::close() {
    CloseModeless();
    if (m_pReturnWnd) m_pReturnWnd->ShowModeless(1);
}

void CStakeHgtDlg::OnLayout(const CRect& body) {
    // The square button is taller than the field, so the field is centred on it: unscaled, 40
    // against 24 moves it down by 8.
    const int gap = X(4), row = Y(24), button = Y(kIconSize + 8);
    const int fieldWidth = body.Width() - 3 * gap - button;
    if (CWnd* label = GetDlgItem(kLabel))
        label->MoveWindow(body.left + gap, body.top + Y(6), fieldWidth, Y(18));
    const int y = body.top + Y(26);
    if (m_edtElevation.GetSafeHwnd())
        m_edtElevation.MoveWindow(body.left + gap, y + (button - row) / 2, fieldWidth, row);
    if (m_btnPickPoint.GetSafeHwnd()) m_btnPickPoint.MoveWindow(body.right - gap - button, y, button, button);
}
