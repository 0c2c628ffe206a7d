/*
 * Links a level dialog to the driver's tilt readings and takes that link down again. Each reading
 * message refreshes the bubble logic, the two texts and the picture area, while OK, Cancel and
 * window destruction all pass through endReadings. A derived dialog starts the readings: it must
 * save the measure mode and set readingsStarted_, or the restore here is skipped.
 */
#include "program/totalstation/screens/CT2LevelBaseDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WaitCursor.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"

CT2LevelBaseDlg::CT2LevelBaseDlg(UINT templateId, T2* driver, CWnd* parent)
    : CXGDialog(templateId, parent), driver_(driver) {
    if (driver_) logic_ = std::make_unique<CLevelBubbleLogic>(*driver_);
    MapRegisteredMessage(L"T2_Message", [this](WPARAM, LPARAM) { return OnT2Message(); });
    // However the dialog closes (a key map's Cancel, its owner going away), it stops listening.
    MapMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        endReadings();
        return Default();
    });
    // The tick goes to the profile at once, so Cancel doesn't take it back.
    MapControl(BN_CLICKED, kCheckLevel, [this] {
        SaveControls();
        LoadControls();
    });
}

CT2LevelBaseDlg::~CT2LevelBaseDlg() = default;

void CT2LevelBaseDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kYReading, yText_);
    DDX_Text(dx, kXReading, xText_);
}

int CT2LevelBaseDlg::SaveControls() {
    if (!UpdateData(TRUE)) return 0;
    CProfileT2* profile = driver_ ? driver_->GetTSProfile() : nullptr;
    if (profile && checkLevelBox_.m_hWnd)
        profile->SetCheckLevel(checkLevelBox_.GetCheck() == BST_CHECKED ? 1 : 0);
    return 1;
}

void CT2LevelBaseDlg::LoadControls() {
    CProfileT2* profile = driver_ ? driver_->GetTSProfile() : nullptr;
    if (profile && checkLevelBox_.m_hWnd)
        checkLevelBox_.SetCheck(profile->GetCheckLevel() == 1 ? BST_CHECKED : BST_UNCHECKED);
    UpdateData(FALSE);
}

LRESULT CT2LevelBaseDlg::OnT2Message() {
    // A reading that arrives while the window is disabled, or without a driver, is ignored.
    if (!m_hWnd || !IsWindowEnabled() || !logic_) return 0;
    logic_->Update();
    logic_->GetTexts(&yText_, &xText_);
    LoadControls();
    InvalidateRect(&bubbleRect_, FALSE);
    return 0;
}

int CT2LevelBaseDlg::endReadings() {
    if (!driver_) return 0;
    // Another window may have become the listener since, and must keep its place.
    if (driver_->GetListenerWnd() == m_hWnd) driver_->SetListenerWnd(nullptr);
    if (!readingsStarted_) return 0;
    // Cleared first, so the WM_DESTROY that follows OK or Cancel doesn't restore the mode a second
    // time.
    readingsStarted_ = false;
    CWaitCursor wait;
    driver_->SetLevelMode(T2::kLevelEnd);
    driver_->SetMeasureMode(savedMeasureMode_, nullptr);
    return 1;
}

void CT2LevelBaseDlg::Apply() {
    SaveControls();
    // The readings have to end before the check is sent, as endReadings itself sets the level
    // mode.
    endReadings();
    if (driver_ && levelCheck_ == 1) {
        CWaitCursor wait;
        driver_->SetLevelMode(T2::kLevelCheck);
    }
}

void CT2LevelBaseDlg::OnOK() {
    Apply();
    CT2Services::Current().SaveSettings();
    CXGDialog::OnOK();
}

void CT2LevelBaseDlg::OnCancel() {
    endReadings();
    CXGDialog::OnCancel();
}
