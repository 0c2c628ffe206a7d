#include "shared-library/appbase/CEditEx.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/VirtualKeys.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CMenuOD.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"
#include "shared-library/appbase/SoftInputPanel.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr UINT kMenuDelayMs = 250;
constexpr int kMenuItemHeight = 30;

CQVBaseApp* app() {
    return CQVBaseApp::Current();
}

CQVBaseMainFrame* frame() {
    CQVBaseApp* a = app();
    return a ? a->GetMainFrame() : nullptr;
}

UINT extendedEditSetting() {
    CQVBaseApp* a = app();
    return a ? a->GetExtendedEditEnable() : 0;
}

bool isSingleDirectMode(UINT modes) {
    switch (modes) {
    case 0:
    case CEditEx::kCalculator:
    case CEditEx::kInverse2:
    case CEditEx::kInverse4:
    case CEditEx::kDefaultText:
    case CEditEx::kDisto:
    case CEditEx::kKeypad:
    case CEditEx::kKeypadLeftHalf:
    case CEditEx::kInverse1024:
    case CEditEx::kInverse2048:
        return true;
    default:
        return false;
    }
}

bool isInverseMode(UINT mode) {
    return mode == CEditEx::kInverse2 || mode == CEditEx::kInverse4 || mode == CEditEx::kInverse1024 ||
           mode == CEditEx::kInverse2048;
}

// The wait before the menu; on the test clock it moves the clock instead of sleeping.
void waitBeforeMenu() {
    if (MessageClock::IsManual()) {
        MessageClock::Advance(kMenuDelayMs);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kMenuDelayMs));
}

// The command buttons a dialog keeps for itself; the keypad's focus walk passes them by.
bool isReservedControl(CWnd* control) {
    const int id = control->GetDlgCtrlID();
    return id == IDOK || id == IDCANCEL;
}

} // namespace

CEditEx::CEditEx() {
    MapMessage(WM_LBUTTONDOWN, [this](WPARAM wp, LPARAM lp) { return OnLButtonDown(wp, lp, 2); });
    MapMessage(WM_LBUTTONDBLCLK, [this](WPARAM wp, LPARAM lp) { return OnLButtonDown(wp, lp, 3); });
    MapMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) {
        ClearClickMsg();
        return Default();
    });
    MapMessage(WM_KILLFOCUS, [this](WPARAM, LPARAM) { return OnKillFocus(); });
    MapRegisteredMessage(L"T2_Message", [this](WPARAM wp, LPARAM lp) { return OnDistoPost(wp, lp); });
    MapControlReflectEx(EN_CHANGE, [this] { return OnChange() == 1; });
    MapControlReflectEx(EN_UPDATE, [this] {
        if (editCount_ < 2) ++editCount_;
        return false;
    });
}

CEditEx::~CEditEx() = default;

BOOL CEditEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, L"Edit", L"", style | WS_CHILD, rect, parent, id);
}

void CEditEx::Init(UINT modes, CWnd* parent) {
    if (!parent) parent = GetParent();
    modes_ = modes;
    parent_ = parent;
    if (CQVBaseMainFrame* f = frame()) {
        savedUIMode_ = f->GetUIMode();
        savedWorkerBar_ = f->GetWorkerToolbar();
    }
    const UINT platform = app() ? app()->GetPlatformType() : 0;
    const UINT extended = extendedEditSetting();
    if (platform == 5 || platform == 6)
        marker_ = L" ";
    else if (extended == 2)
        marker_ = CLoadStr(21850);
    else if (extended == 3)
        marker_ = CLoadStr(21851);
    else
        marker_ = L" ";
    if ((modes & (kMeasure | kSelectPoint | kBrowsePoint | kStorePoint)) && ::IsWindow(m_hWnd)) {
        CString text;
        GetWindowTextW(text);
        if (text.IsEmpty()) SetWindowText(marker_);
        SetSel(0, -1);
    }
    if (modes & kKeypadLeftHalf) modes_ = kKeypad;
}

void CEditEx::GetWindowTextW(CString& text) const {
    GetWindowText(text);
    // Only a text that is the marker as a whole is the marker: typed blanks stay.
    if (!marker_.IsEmpty() && text == marker_) text.Empty();
}

void CEditEx::ClearClickMsg() {
    if (marker_.IsEmpty() || !::IsWindow(m_hWnd)) return;
    CString text;
    GetWindowText(text);
    if (text == marker_) SetWindowText(L"");
}

LRESULT CEditEx::OnLButtonDown(WPARAM, LPARAM lp, UINT extendedSetting) {
    ClearClickMsg();
    CRect client;
    GetClientRect(&client);
    const int area = GET_X_LPARAM(lp) > client.Width() / 2 ? 2 : 1;
    LRESULT r = Default();
    if (extendedEditSetting() == extendedSetting) Click(area);
    return r;
}

LRESULT CEditEx::OnKillFocus() {
    ClearClickMsg();
    if (focusLossHandling_ != 1) return 0;
    if (readingPending_) {
        // A field that no longer waits must not stay the distance meter's listener.
        readingPending_ = 0;
        if (app()) app()->CEditEx_SetDistoPost(nullptr);
        SetWindowText(L"");
    }
    return Default();
}

UINT CEditEx::modeToRun(UINT modes) {
    if (isSingleDirectMode(modes)) return modes;
    waitBeforeMenu();
    return Menu();
}

void CEditEx::Click(int area) {
    actionRunning_ = 1;
    readingReceived_ = 0;
    CString text;
    GetWindowTextW(text);
    if ((modes_ & kDisto) && (!app() || app()->CEditEx_IsValidDisto() == 0)) modes_ &= ~kDisto;
    const UINT mode = modeToRun(modes_);
    point_ = nullptr;
    modeInUse_ = mode;
    runMode(mode, area, text);
    actionRunning_ = 0;
}

void CEditEx::runMode(UINT mode, int area, const CString& text) {
    CQVBaseApp* a = app();
    CQVBaseMainFrame* f = frame();
    if (mode == 0) {
        if (!readingPending_) return;
        readingPending_ = 0;
        if (a) a->CEditEx_SetDistoPost(nullptr);
        SetWindowText(L"");
        return;
    }
    if (mode == kCalculator) {
        SIP_Close();
        CString result = a ? a->Calculator(CString(text), 1) : CString();
        focusParentThenField();
        if (result.IsEmpty()) return;
        SetWindowText(result);
        advanceIfAsked();
        return;
    }
    if (isInverseMode(mode)) {
        SIP_Close();
        hideParentBar();
        if (f) f->ActivateInverseTool(1, nullptr, this, mode);
        return;
    }
    if (mode == kSelectPoint) {
        SIP_Close();
        hideParentBar();
        CString seed = seedPoint_.IsEmpty() ? text : seedPoint_;
        CLoadStr title(21841);
        if (f) f->ActivateSelectPointTool(1, title, seed, nullptr, pointDatabaseOnly_, this, 0);
        SetFocus();
        advanceIfAsked();
        return;
    }
    if (mode == kBrowsePoint) {
        SIP_Close();
        CgPoint* p = f ? f->DBFBrowseSelect(0) : nullptr;
        if (!p) return;
        CString value = p->getName();
        if (elevationMode_ == 1) value.Format(L"%f", p->getElevation());
        setTextFocusAndAdvance(value);
        return;
    }
    if (mode == kStorePoint || mode == kMeasure) {
        SIP_Close();
        CString result;
        const int answer = !a                    ? 0
                           : mode == kStorePoint ? a->CEditEx_PopupEditPntsDlg(&result)
                                                 : a->CEditEx_PopupMeasureDlg(&result);
        if (answer == 1) setTextFocusAndAdvance(result);
        return;
    }
    if (mode == kDefaultText) {
        SIP_Close();
        focusParentThenField();
        SetWindowText(defaultText_);
        return;
    }
    if (mode == kDisto) {
        CString device;
        if (a) a->CEditEx_GetDistoDeviceStr(&device);
        SetWindowText(device);
        SetSel(0, -1);
        if (a) a->CEditEx_SetDistoPost(this);
        readingPending_ = 1;
        return;
    }
    const bool keypadType = a && a->GetSIPType() == 1;
    if (mode == kKeypad && keypadType) {
        keypad(true);
        return;
    }
    if (mode == kKeypadLeftHalf && keypadType && area == 1) {
        keypad(false);
        return;
    }
    if (mode == kKeypad || mode == kKeypadLeftHalf) SIP_Open();
}

void CEditEx::keypad(bool skipReserved) {
    const int numeric = (GetStyle() & ES_NUMBER) ? 1 : 0;
    app()->KeyPad(this, numeric, password_, GetLimitText());
    SetFocus();
    if (advanceFocus_ && parent_) focusNextTabStop(skipReserved);
}

void CEditEx::setTextFocusAndAdvance(const CString& text) {
    SetWindowText(text);
    SetFocus();
    advanceIfAsked();
}

void CEditEx::focusParentThenField() {
    if (parent_) parent_->SetFocus();
    SetFocus();
}

void CEditEx::advanceIfAsked() {
    if (advanceFocus_ && parent_) focusNextTabStop(false);
}

void CEditEx::focusNextTabStop(bool skipReserved) {
    if (!parent_ || !::IsWindow(parent_->GetSafeHwnd())) return;
    CWnd* next = parent_->GetNextDlgTabItem(this);
    while (skipReserved && next && next != this && isReservedControl(next))
        next = parent_->GetNextDlgTabItem(next);
    if (next && next != this) next->SetFocus();
}

bool CEditEx::savedBarIsParent() const {
    return savedWorkerBar_ == static_cast<const void*>(parent_);
}

void CEditEx::hideParentBar() {
    if (!savedBarIsParent() && app()) app()->CEditEx_HideDialogBar(parent_);
}

UINT CEditEx::Menu() {
    CMenuOD menu;
    if (!menu.CreatePopupMenu()) return 0;
    if (app()) app()->CEditEx_CreateMenu(modes_, &menu);
    menu.SetupOwnerDraw();
    const int height = std::max(menu.GetMenuItemCount(), 0) * kMenuItemHeight;
    CRect field;
    GetWindowRect(&field);
    CRect main(0, 0, 0, 0);
    CWnd* mainWnd = frame() ? static_cast<CWnd*>(frame()) : AfxGetMainWnd();
    if (mainWnd && ::IsWindow(mainWnd->GetSafeHwnd())) mainWnd->GetWindowRect(&main);
    const UINT flags = TPM_LEFTALIGN | TPM_RETURNCMD;
    UINT chosen = 0;
    if (field.top - main.top >= height)
        chosen = UINT(menu.TrackPopupMenu(flags | TPM_BOTTOMALIGN, field.left, field.top, this));
    else
        chosen = UINT(menu.TrackPopupMenu(flags | TPM_TOPALIGN, field.left, field.bottom, this));
    menu.DestroyMenu();
    return chosen;
}

void CEditEx::ModeReturn(CString text, double value) {
    value_ = value;
    editCount_ = 0;
    if (!savedBarIsParent() && app()) app()->CEditEx_OpenDialogBar(parent_);
    if (CQVBaseMainFrame* f = frame()) {
        f->SetUIMode(savedUIMode_);
        f->SetCmdMenu(1);
    }
    focusParentThenField();
    SetWindowText(text);
    const UINT m = modeInUse_;
    if (isInverseMode(m) || m == kSelectPoint) advanceIfAsked();
}

LRESULT CEditEx::OnDistoPost(WPARAM wp, LPARAM) {
    if (wp != 0) return 0;
    readingPending_ = 0;
    CString distance;
    if (CQVBaseApp* a = app()) {
        a->CEditEx_SetDistoPost(nullptr);
        a->CEditEx_GetDistoDist(&distance);
    }
    SetFocus();
    SetWindowText(distance);
    if (parent_) focusNextTabStop(false);
    readingReceived_ = 1;
    return 0;
}

void CEditEx::SetPassword(int on) {
    password_ = on;
    SendMessage(EM_SETPASSWORDCHAR, on == 1 ? WPARAM(L'*') : 0);
}

int CEditEx::SetReadOnly(int on) {
    if (on == 1) {
        ModifyStyle(WS_TABSTOP, 0);
        return int(SendMessage(EM_SETREADONLY, TRUE));
    }
    ModifyStyle(0, WS_TABSTOP);
    return int(SendMessage(EM_SETREADONLY, FALSE));
}

int CEditEx::replaceFont(void (*change)(LOGFONT&, const void*), const void* arg) {
    CFont* current = GetFont();
    LOGFONT lf;
    if (!current || !current->GetLogFont(&lf)) return 0;
    change(lf, arg);
    font_.reset();
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(&lf)) return 0;
    font_ = std::move(font);
    SetFont(font_.get(), TRUE);
    return 1;
}

int CEditEx::SetFontName(CString face) {
    return replaceFont(
        [](LOGFONT& lf, const void* a) {
            const CString& f = *static_cast<const CString*>(a);
            std::wcsncpy(lf.lfFaceName, f.GetString(), LF_FACESIZE - 1);
            lf.lfFaceName[LF_FACESIZE - 1] = 0;
        },
        &face);
}

int CEditEx::SetFontSize(int size) {
    return replaceFont(
        [](LOGFONT& lf, const void* a) { lf.lfHeight = -std::abs(*static_cast<const int*>(a)); }, &size);
}

int CEditEx::SetFontBold(int bold) {
    return replaceFont(
        [](LOGFONT& lf, const void* a) { lf.lfWeight = *static_cast<const int*>(a) ? FW_BOLD : FW_NORMAL; },
        &bold);
}

int CEditEx::GetFontSize() const {
    CFont* current = GetFont();
    LOGFONT lf;
    if (!current || !current->GetLogFont(&lf)) return 0;
    return std::abs(int(lf.lfHeight));
}
