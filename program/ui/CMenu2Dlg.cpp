#include "program/ui/CMenu2Dlg.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/VirtualKeys.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr int kIconSize = 32;

int rowsFor(int count, int columns) {
    return (count + columns - 1) / columns;
}

} // namespace

CMenu2Dlg::CMenu2Dlg(CMenu1Dlg* owner) : owner_(owner) {
    CQVBaseApp* app = CQVBaseApp::Current();
    const bool landscape = app && app->IsLandscape();
    buttonHeight_ = dlgscale::Y(landscape ? 35 : 40);
    if (app && app->GetFontLarge()) buttonHeight_ += dlgscale::Y(10);
    lastThumbTrack_ = MessageClock::Now();
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        onPaint();
        return 0;
    });
    // The owner's layout sizes the panel; the buttons follow at the next paint.
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM) {
        layoutPending_ = 1;
        Invalidate();
        return 0;
    });
    MapMessage(WM_VSCROLL, [this](WPARAM wp, LPARAM lp) {
        onVScroll(LOWORD(wp), short(HIWORD(wp)), HWND(lp));
        return 0;
    });
    if (Create(kTemplate, owner)) scrollBar_.SubclassDlgItem(kScrollBarId, this);
}

CMenu2Dlg::~CMenu2Dlg() {
    for (auto& button : buttons_)
        if (button && button->GetSafeHwnd()) button->DestroyWindow();
}

int CMenu2Dlg::entryCount() const {
    return owner_ ? owner_->GetCount() : 0;
}

int CMenu2Dlg::availableHeight() const {
    CRect client;
    GetClientRect(&client);
    return client.Height();
}

bool CMenu2Dlg::FitsOneColumn() const {
    return entryCount() * (buttonHeight_ + 1) + 1 <= availableHeight();
}

int CMenu2Dlg::MapIndex(int position) const {
    const int n = entryCount();
    if (owner_ && owner_->m_columnOrder == 1 && !FitsOneColumn()) {
        if (position % 2 == 0) return position / 2;
        return position / 2 + (n + 1) / 2;
    }
    return position;
}

UINT CMenu2Dlg::GetShortcutIcon(int position) const {
    const int entry = MapIndex(position);
    if (entry < 0 || entry >= kShortcutCount) return 0;
    return kFirstShortcutIcon + UINT(entry);
}

CBtn* CMenu2Dlg::GetButton(int position) const {
    if (position < 0 || position >= kMaxButtons) return nullptr;
    return buttons_[size_t(position)].get();
}

void CMenu2Dlg::onPaint() {
    CPaintDC dc(this);
    if (!buttonsCreated_) createButtons();
    if (layoutPending_) {
        layoutButtons();
        layoutPending_ = 0;
    }
}

void CMenu2Dlg::createButtons() {
    buttonsCreated_ = 1;
    const int n = std::min(entryCount(), kMaxButtons);
    for (int i = 0; i < n; ++i) {
        const int entry = MapIndex(i);
        auto button = std::make_unique<CBtn>();
        const UINT shortcut = owner_->m_shortcuts == 1 ? GetShortcutIcon(i) : 0;
        button->AddButton(this, kFirstButtonId + UINT(i), shortcut, CRect(0, 0, 0, 0),
                          UINT(owner_->GetIcon(entry)), CString(), 0, kIconSize, 1);
        button->EnableLargeFont(TRUE);
        button->SetWindowText(owner_->GetCaption(entry));
        if (owner_->GetSubmenuFlag(entry)) button->EnableSubMenuIcon(TRUE);
        button->EnableWindow(owner_->GetEnabled(entry) ? TRUE : FALSE);
        buttons_[size_t(i)] = std::move(button);
    }
}

void CMenu2Dlg::layoutRows(int left, int right, int top, int columnWidth) {
    const int n = std::min(entryCount(), kMaxButtons);
    const int step = buttonHeight_ + 1;
    for (int p = 0; p < n; ++p) {
        const int y = top + (p / 2) * step;
        if (p % 2 == 0)
            buttons_[size_t(p)]->MoveWindow(left + 1, y, columnWidth, buttonHeight_);
        else
            buttons_[size_t(p)]->MoveWindow(left + columnWidth + 2, y, right - (left + columnWidth + 2) - 1,
                                            buttonHeight_);
    }
}

void CMenu2Dlg::layoutButtons() {
    CRect client;
    GetClientRect(&client);
    const int l = client.left, t = client.top, r = client.right, b = client.bottom;
    const int w = r - l, h = b - t;
    const int n = std::min(entryCount(), kMaxButtons);
    const int step = buttonHeight_ + 1;
    if (n * step + 1 <= h) {
        arrangement_ = Arrangement::OneColumn;
        scrollBar_.ShowWindow(SW_HIDE);
        const int bw = int(w * 0.75);
        const int x = l + (w - bw) / 2;
        const int y = t + (h - n * step + 1) / 2;
        for (int i = 0; i < n; ++i)
            buttons_[size_t(i)]->MoveWindow(x, y + i * step, bw, buttonHeight_);
        return;
    }
    const int rows = rowsFor(n, 2);
    if (rows * step + 1 <= h) {
        arrangement_ = Arrangement::TwoColumns;
        scrollBar_.ShowWindow(SW_HIDE);
        layoutRows(l, r, t + (h - rows * step + 1) / 2, int(w * 0.5 - 1.0));
        return;
    }
    arrangement_ = Arrangement::Scrolling;
    CRect bar;
    scrollBar_.GetWindowRect(&bar);
    const int sw = bar.Width();
    scrollBar_.MoveWindow(r - sw - 1, t, sw, h - 1);
    scrollBar_.ShowWindow(SW_SHOW);
    const int contentRight = r - sw - 1;
    scrollRect_ = CRect(l, t, contentRight, b);
    clipRect_ = scrollRect_;
    layoutRows(l, contentRight, t + 1, int((contentRight - l) * 0.5 - 1.0));
    const int end = t + 1 + (rows - 1) * step + buttonHeight_ + 1;
    clipRect_.top = -end;
    clipRect_.bottom = end;
    lastScrollPos_ = 0;
    SCROLLINFO info;
    info.fMask = SIF_POS | SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = end - t - 1;
    info.nPage = UINT(h);
    info.nPos = 0;
    scrollBar_.SetScrollInfo(&info);
}

void CMenu2Dlg::onVScroll(UINT code, int pos, HWND bar) {
    if (bar != scrollBar_.GetSafeHwnd()) return;
    SCROLLINFO info;
    scrollBar_.GetScrollInfo(&info);
    int target = info.nPos;
    const int step = buttonHeight_ + 1;
    switch (code) {
    case SB_LINEUP:
        target -= step;
        break;
    case SB_LINEDOWN:
        target += step;
        break;
    case SB_PAGEUP:
        target -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        target += int(info.nPage);
        break;
    case SB_THUMBPOSITION:
        target = pos;
        break;
    case SB_THUMBTRACK: {
        const DWORD now = MessageClock::Now();
        if (now - lastThumbTrack_ <= kThumbTrackInterval) break;
        lastThumbTrack_ = now;
        target = pos;
        break;
    }
    default:
        break;
    }
    scrollBar_.SetScrollPos(target);
    const int actual = scrollBar_.GetScrollPos();
    if (actual == lastScrollPos_) return;
    const int delta = lastScrollPos_ - actual;
    for (auto& button : buttons_) {
        if (!button) continue;
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        button->MoveWindow(r.left, r.top + delta, r.Width(), r.Height(), FALSE);
    }
    InvalidateRect(&scrollRect_, TRUE);
    lastScrollPos_ = actual;
}

bool CMenu2Dlg::OnShortcutKey(UINT key) {
    if (!owner_ || owner_->m_shortcuts != 1) return false;
    int entry = -1;
    if (key >= '1' && key <= '9') entry = int(key - '1');
    if (key >= 'A' && key <= 'C') entry = 9 + int(key - 'A');
    if (entry < 0) return false;
    owner_->Select(entry);
    return true;
}

void CMenu2Dlg::focusPosition(int position) {
    if (CWnd* button = GetDlgItem(int(kFirstButtonId) + position)) button->SetFocus();
}

bool CMenu2Dlg::onNavigationKey(UINT key) {
    const int n = std::min(entryCount(), kMaxButtons);
    const int cur = ::GetDlgCtrlID(::GetFocus()) - int(kFirstButtonId);
    const bool onButton = cur >= 0 && cur < n;
    const int cols = FitsOneColumn() ? 1 : 2;
    const int rows = rowsFor(n, cols);
    const int row = onButton ? cur / cols : 0;
    switch (key) {
    case VK_DOWN:
        if (!onButton) return true;
        if (cur + cols < n) {
            focusPosition(cur + cols);
        } else {
            // A footer without button 1 (Cancel alone) takes the focus on button 2.
            CWnd* ok = owner_->GetDlgItem(IDOK);
            CWnd* target = ok && ok->IsWindowVisible() ? ok : owner_->GetDlgItem(IDCANCEL);
            if (target) target->SetFocus();
        }
        return true;
    case VK_UP: {
        if (!onButton) return true;
        int target = (cur + (rows - 1) * cols) % (rows * cols);
        if (target >= n) target -= cols;
        focusPosition(target);
        return true;
    }
    case VK_RIGHT:
        if (!onButton) return true;
        focusPosition(cur + 1 >= n ? row * cols : row * cols + (cur + 1) % cols);
        return true;
    case VK_LEFT: {
        if (!onButton) return true;
        int target = cur == 0 ? cols - 1 : row * cols + (cur - 1) % cols;
        if (target >= n) target = n - 1;
        focusPosition(target);
        return true;
    }
    case VK_RETURN:
        if (onButton) owner_->Select(MapIndex(cur));
        return true;
    case VK_ESCAPE:
        owner_->OnCancel();
        return true;
    case VK_F1:
        owner_->OnOK();
        return true;
    default:
        return false;
    }
}

BOOL CMenu2Dlg::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN && msg->message != WM_HOTKEY) return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
    const UINT key = UINT(msg->wParam);
    if (OnShortcutKey(key)) return TRUE;
    return onNavigationKey(key) ? TRUE : FALSE;
}

BOOL CMenu2Dlg::OnCommand(WPARAM wp, LPARAM lp) {
    const UINT id = LOWORD(wp);
    const int position = int(id) - int(kFirstButtonId);
    if (HIWORD(wp) == BN_CLICKED && position >= 0 && position < std::min(entryCount(), kMaxButtons)) {
        owner_->Select(MapIndex(position));
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}
