/*
 * Switches one dialog between a live bubble page and a settings tree, with m_nPage as the state
 * and Refresh as the step that puts it on screen. A timer feeds positions from the manager to the
 * bubble control. FillTree copies the current profile into tree rows, UpdateReadOnly locks rows
 * that depend on others, and StoreSettings copies the rows back. Leaving the settings page stores
 * first, then checks the field limit, saves the file and has the driver apply the settings. With
 * no calibration on offer, the settings page is the whole dialog.
 */
#include "program/gnss/screens/CGPSDlgLevel.h"

#include "platform/framework/WaitCursor.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/G2Services.h"
#include "program/gnss/screens/CGPSDlgLevelCalib.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>
#include <cwchar>

namespace {

enum Text : UINT {
    kTitle = 16831,
    kClose = 26296,
};

constexpr const wchar_t* kFieldMaxMessage =
    L"The \"Magnetic Field Max\" value must be equal or less then 70 mGauss.";
constexpr const wchar_t* kMonths[] = {L"January",   L"February", L"March",    L"April",
                                      L"May",       L"June",     L"July",     L"August",
                                      L"September", L"October",  L"November", L"December"};
constexpr int kTreeInset = 20;
constexpr DWORD kTreeOptions = 24;
constexpr unsigned kSettleMs = 1000;
constexpr int kCancelled = 2;

// Parses the leading number and ignores what follows: "12.5 deg" gives 12.5. With no number at the
// start, wcstod leaves end at start and the fallback is returned, so an emptied field keeps the
// old setting.
double number(const CString& text, double fallback) {
    const wchar_t* start = text.GetString();
    wchar_t* end = nullptr;
    const double value = std::wcstod(start, &end);
    return end == start ? fallback : value;
}

} // namespace

CGPSDlgLevel::CGPSDlgLevel(G2& manager, CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kTemplateWide : kTemplate, parent), manager_(manager),
      m_Tree(std::make_unique<COptionTree>()) {
    MapCommand(kSettings, [this] {
        m_nPage = kPageSettings;
        Refresh();
    });
    MapCommand(kCalibrateTilt, [this] { calibrate(CGPSDlgLevelCalib::kModeTilt); });
    MapCommand(kCalibrateCompass, [this] { calibrate(CGPSDlgLevelCalib::kModeCompass); });
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) -> LRESULT {
        if (wp == kTimer) OnTimerTick();
        OnTimer(UINT_PTR(wp));
        return 0;
    });
}

CGPSDlgLevel::~CGPSDlgLevel() {
    // The window goes while the tree object still exists; m_Tree frees the object only after this
    // body.
    if (m_Tree->GetSafeHwnd()) m_Tree->DestroyWindow();
}

G2Base* CGPSDlgLevel::driver() {
    return manager_.Driver();
}

// Asked both on opening and on leaving the settings page, and the answer decides whether there is
// a main page to return to. No driver counts as no calibration.
int CGPSDlgLevel::offersCalibration() {
    G2Base* d = driver();
    return d && (d->CanCalibrateLevel() == 1 || d->CanCalibrateCompass() == 1) ? 1 : 0;
}

int CGPSDlgLevel::RunWithMode(int modelCode) {
    m_nModel = modelCode;
    return int(DoModal());
}

BOOL CGPSDlgLevel::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"Electronic_Bubble.htm");
    SetButtonLayout(2);
    SetCancelButton(CLoadStr(kClose));
    CXGDialog::OnInitDialog();
    m_btnSettings.Initialize(this, kSettings, 0, CString(), 0, 32, 1);
    m_btnCalibrate.Initialize(this, kCalibrateTilt, 0, CString(), 0, 32, 1);
    m_btnCompass.Initialize(this, kCalibrateCompass, 0, CString(), 0, 32, 1);
    CRect place;
    // The template's control only marks the place: its screen rectangle is turned into client
    // coordinates, it is hidden, and the bubble is created there under the next id.
    if (CWnd* holder = GetDlgItem(int(kBubble))) {
        holder->GetWindowRect(&place);
        ScreenToClient(&place);
        holder->ShowWindow(SW_HIDE);
    }
    m_Level.Create(this, place, kBubble + 1);
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    if (!m_Tree->Create(WS_CHILD | WS_VISIBLE, client, this, kTreeOptions, kTree)) {
        EndDialog(kCancelled);
        return TRUE;
    }
    m_Tree->SetNotify(1, this);
    // Must come before Refresh, which reads m_nPage to pick the page.
    if (!offersCalibration()) m_nPage = kPageSettings;
    G2Base* d = driver();
    m_Level.m_bShowHeading = d ? d->HasTiltHardware() : 0;
    {
        CWaitCursor wait;
        Refresh();
        G2Services::Current().Pause(kSettleMs);
    }
    // Started only when the dialog opens on the main page, at five ticks a second. Moving on to
    // the settings page leaves it running, so the hidden bubble goes on receiving positions.
    if (m_nPage == kPageMain) SetTimer(kTimer, kTimerMs);
    SetLayoutPending();
    return TRUE;
}

void CGPSDlgLevel::OnLayout(const CRect& body) {
    // The tree starts under the calibration date when the receiver gives one.
    int top = body.top + 1;
    if (CWnd* date = GetDlgItem(int(kDate)); date && date->IsWindowVisible()) {
        CRect line;
        date->GetWindowRect(&line);
        ScreenToClient(&line);
        // With body.top 10 and a date line ending at 40, the tree starts at 42 instead of 11.
        top = std::max(top, int(line.bottom) + 2);
    }
    m_Tree->SetWindowPos(nullptr, body.left + 1, top, body.Width() - 2, body.bottom - 2 - top, SWP_NOZORDER);
}

void CGPSDlgLevel::OnTimerTick() {
    G2Data data;
    if (driver() && manager_.GetPosition(data) == 1) m_Level.SetData(data);
}

CString CGPSDlgLevel::CalibrationDateText(int year, int month, int day, int hour, int minute, int second) {
    // Keeps the index inside kMonths; the empty result makes Refresh hide the date line.
    if (month < 1 || month > 12) return CString();
    CString date = FormatText(L"%s %02d, %d", kMonths[month - 1], day, year);
    // Exactly 0:00:00 is taken as no time given, so only the day is shown; at 14:07:30 the text "
    // 14:07" follows it. Seconds count in the test but are not printed.
    if (hour != 0 || minute != 0 || second != 0) date += FormatText(L" %02d:%02d", hour, minute);
    return FormatText(L"Calibration date: %s", date.GetString());
}

// Called on opening, after a page change and after a calibration. It shows one page's controls and
// hides the other's, so a new control needs its visibility set here for both pages.
void CGPSDlgLevel::Refresh() {
    G2Base* d = driver();
    structProfileG2& profile = manager_.Profiles().CurrentProfile();
    const bool settings = m_nPage == kPageSettings;
    if (settings) {
        FillTree();
        m_Tree->ShowWindow(SW_SHOW);
    } else {
        m_Tree->ShowWindow(SW_HIDE);
        m_Level.m_bCheckLimit = profile.bubbleTiltReject;
        // Read from the profile again whenever the main page comes up, so a rejection angle just
        // changed in the tree reaches the bubble.
        m_Level.m_dLimit = m_Level.m_dRejectValue = profile.bubbleTiltRejectValue;
    }
    m_Level.ShowWindow(settings ? SW_HIDE : SW_SHOW);
    m_btnSettings.ShowWindow(settings ? SW_HIDE : SW_SHOW);
    m_btnCalibrate.ShowWindow(!settings && d && d->CanCalibrateLevel() == 1 ? SW_SHOW : SW_HIDE);
    m_btnCompass.ShowWindow(
        !settings && d && d->HasTiltHardware() == 1 && d->CanCalibrateCompass() == 1 ? SW_SHOW : SW_HIDE);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const CString date = d && d->GetCalibrationDate(year, month, day, hour, minute, second) == 1
                             ? CalibrationDateText(year, month, day, hour, minute, second)
                             : CString();
    SetDlgItemText(int(kDate), date);
    if (CWnd* line = GetDlgItem(int(kDate))) line->ShowWindow(date.IsEmpty() ? SW_HIDE : SW_SHOW);
    // The date line may have come or gone, and OnLayout places the tree by it.
    SetLayoutPending();
}

void CGPSDlgLevel::FillTree() {
    G2Base* d = driver();
    const structProfileG2& p = manager_.Profiles().CurrentProfile();
    m_Tree->ShowWindow(SW_HIDE);
    m_Tree->DeleteAllItems();
    // The old pointers go with the deleted rows. A row that is not offered stays null, and the
    // other methods take null as "no such row".
    items_ = Items();
    COptionTree& tree = *m_Tree;
    items_.root = tree.InsertItem(new COptionTreeItem, nullptr, L"Settings");
    // Nonzero only with a driver, so the uses of d behind it need no null test of their own.
    const int compensation = d && d->HasTiltHardware() == 1;
    items_.bubble = tree.Insert<COptionTreeItemCheckBox>(items_.root, CLoadStr(kTitle));
    int bubbleOn = p.bubbleEnable;
    // The receiver's own state replaces the profile's for this box; bubbleOn starts with the
    // profile value for receivers without an electronic bubble.
    if (d && d->HasElectronicBubble() == 1) d->GetElectronicBubble(bubbleOn);
    if (compensation && d->IsTiltCompensatedInReceiver() == 0)
        items_.compensated = tree.Insert<COptionTreeItemCheckBox>(items_.root, L"Tilt Compensated");
    items_.reject = tree.Insert<COptionTreeItemCheckBox>(items_.root, L"Tilt Rejection");
    items_.rejectValue = tree.Insert<COptionTreeItemEdit>(items_.root, L"Tilt Rejection (Deg)");
    if (compensation && d->ReceiverAppliesDeclination() == 0) {
        items_.declination = tree.Insert<COptionTreeItemComboBox>(items_.root, L"Magnetic Declination");
        items_.declinationValue =
            tree.Insert<COptionTreeItemEdit>(items_.root, L"Magnetic Declination (Deg)");
    }
    if (d && d->SupportsMagneticFieldLimit() == 1)
        items_.fieldMax = tree.Insert<COptionTreeItemEdit>(items_.root, L"Magnetic Field Max (mGauss)");
    for (COptionTreeItemCheckBox* check : {items_.bubble, items_.compensated, items_.reject})
        if (check) check->CreateCheckBoxItem(0, 1024);
    for (COptionTreeItemEdit* edit : {items_.rejectValue, items_.declinationValue, items_.fieldMax})
        if (edit) edit->CreateEditItem(0, 0, 0);
    items_.bubble->SetCheck(bubbleOn);
    if (items_.compensated) items_.compensated->SetCheck(p.bubbleTiltCompensated);
    items_.reject->SetCheck(p.bubbleTiltReject);
    // StoreSettings parses these texts back, so the decimals shown are the decimals kept: 1.256
    // appears as 1.26 and is stored as 1.26.
    items_.rejectValue->SetWindowText(CString(FormatText(L"%.2f", p.bubbleTiltRejectValue)));
    if (items_.declination) {
        items_.declination->CreateComboItem(0);
        // The item data equals the profile flag, 1 for computed and 0 for a typed value, so it is
        // selected and stored without conversion.
        items_.declination->AddItem(L"Computed", 1);
        items_.declination->AddItem(L"User Value", 0);
        items_.declination->SelectItemData(p.bubbleMagneticDeclinationComputed, 1);
        items_.declinationValue->SetWindowText(
            CString(FormatText(L"%.1f", p.bubbleMagneticDeclinationValue)));
    }
    if (items_.fieldMax)
        items_.fieldMax->SetWindowText(CString(FormatText(L"%.0f", p.bubbleMagneticFieldMax)));
    m_Tree->ExpandAllItems();
    UpdateReadOnly();
}

void CGPSDlgLevel::UpdateReadOnly() {
    if (!items_.bubble) return;
    // The bubble switch is the master: while it is off, each dependent row is locked whatever its
    // own state.
    const int off = items_.bubble->GetCheck() == 0;
    for (COptionTreeItem* item :
         {static_cast<COptionTreeItem*>(items_.compensated), static_cast<COptionTreeItem*>(items_.reject),
          static_cast<COptionTreeItem*>(items_.declination)})
        if (item) item->SetReadOnly(off);
    if (items_.rejectValue)
        items_.rejectValue->COptionTreeItem::SetReadOnly(off ||
                                                         (items_.reject && items_.reject->GetCheck() == 0));
    // The typed angle counts only with "User Value" (data 0); with "Computed" (data 1) selected
    // the row is locked even when the bubble is on.
    if (items_.declinationValue)
        items_.declinationValue->COptionTreeItem::SetReadOnly(
            off || (items_.declination && items_.declination->GetSelectedData() == 1));
    // A missing compensation row does not lock the field limit; an unchecked one does.
    if (items_.fieldMax)
        items_.fieldMax->COptionTreeItem::SetReadOnly(
            off || (items_.compensated && items_.compensated->GetCheck() == 0));
    m_Tree->UpdateItems(nullptr);
    m_Tree->SendUpdateMessage();
}

void CGPSDlgLevel::StoreSettings() {
    if (!items_.bubble) return;
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    G2Base* d = driver();
    p.bubbleEnable = items_.bubble->GetCheck();
    if (d && d->HasElectronicBubble() == 1) {
        CWaitCursor wait;
        // Sent at once, while the other settings wait for ApplyTiltSettings in OnCancel.
        d->SetElectronicBubble(p.bubbleEnable);
    }
    if (items_.compensated) p.bubbleTiltCompensated = items_.compensated->GetCheck();
    if (items_.reject) p.bubbleTiltReject = items_.reject->GetCheck();
    if (items_.rejectValue)
        p.bubbleTiltRejectValue = number(items_.rejectValue->GetEditText(), p.bubbleTiltRejectValue);
    if (items_.declinationValue)
        p.bubbleMagneticDeclinationValue =
            number(items_.declinationValue->GetEditText(), p.bubbleMagneticDeclinationValue);
    if (items_.fieldMax)
        p.bubbleMagneticFieldMax = number(items_.fieldMax->GetEditText(), p.bubbleMagneticFieldMax);
    if (items_.declination) p.bubbleMagneticDeclinationComputed = items_.declination->GetSelectedData();
}

BOOL CGPSDlgLevel::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (int(note->hdr.code) == COptionTree::kItemChanged) UpdateReadOnly();
    return TRUE;
}

void CGPSDlgLevel::calibrate(int mode) {
    CGPSDlgLevelCalib dialog(manager_, this);
    dialog.RunWithMode(mode);
    Refresh();
}

void CGPSDlgLevel::OnOK() {
    // Stores without closing: the base OnOK is not called, and the settings file is written only
    // in OnCancel.
    StoreSettings();
}

void CGPSDlgLevel::OnCancel() {
    if (m_nPage == kPageMain) {
        KillTimer(kTimer);
        CXGDialog::OnCancel();
        return;
    }
    StoreSettings();
    // Tests the profile, so StoreSettings must run first. 70 passes; 71 shows the message and
    // keeps the settings page open.
    if (items_.fieldMax && manager_.Profiles().CurrentProfile().bubbleMagneticFieldMax > kFieldMaxLimit) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(kFieldMaxMessage);
        return;
    }
    {
        CWaitCursor wait;
        CGnssServices::Current().SaveSettingsFile();
        if (G2Base* d = driver()) d->ApplyTiltSettings();
    }
    m_nPage = kPageMain;
    Refresh();
    // There is no calibration page to go back to, so the dialog closes here.
    if (!offersCalibration()) {
        KillTimer(kTimer);
        CXGDialog::OnCancel();
    }
}
