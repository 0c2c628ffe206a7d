#include "platform/kits/CCeButtonST.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/Icon.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/WindowSystem.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/Sound.h"

#include <algorithm>

namespace {

ButtonProgramHooks& hooks() {
    static ButtonProgramHooks h;
    return h;
}

HICON loadIcon(UINT id, int cx, int cy) {
    return id ? LoadIconById(id, cx, cy) : nullptr;
}

// The submenu mark: a small triangle pointing right at the right edge, level with the caption
// (sizes of the 96-dpi base screen).
constexpr int kMarkWidth = 4;
constexpr int kMarkMargin = 4;

void release(HICON& icon) {
    if (icon) DestroyIcon(icon);
    icon = nullptr;
}

} // namespace

void CCeButtonST::SetProgramHooks(ButtonProgramHooks h) {
    hooks() = std::move(h);
}

CCeButtonST::CCeButtonST() {
    SetDefaultColors(FALSE);
    // A click stops the hold watch first; in check-box mode it also toggles the check.
    MapControlReflectEx(BN_CLICKED, [this] {
        if (hooks().pressCancelled) hooks().pressCancelled();
        if (menuParent_) {
            showMenu();
            return true;
        }
        if (checkBox_) SetCheck(check_ ? 0 : 1);
        OnPressed();
        return false;
    });
}

CCeButtonST::~CCeButtonST() {
    release(icon_);
    release(disabledIcon_);
    release(shortcut_);
}

BOOL CCeButtonST::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, L"Button", caption, style | WS_CHILD, rect, parent, id);
}

void CCeButtonST::repaintIf(BOOL repaint) {
    if (repaint && ::IsWindow(m_hWnd)) Invalidate();
}

void CCeButtonST::SetColor(int slot, COLORREF color, BOOL repaint) {
    if (slot < 0 || slot >= BTNST_MAX_COLORS) return;
    colors_[slot] = color;
    repaintIf(repaint);
}

COLORREF CCeButtonST::GetColor(int slot) const {
    return slot >= 0 && slot < BTNST_MAX_COLORS ? colors_[slot] : CLR_INVALID;
}

void CCeButtonST::SetDefaultColors(BOOL repaint) {
    colors_[BTNST_COLOR_BK_IN] = GetSysColor(COLOR_BTNFACE);
    colors_[BTNST_COLOR_FG_IN] = GetSysColor(COLOR_BTNTEXT);
    colors_[BTNST_COLOR_BK_OUT] = GetSysColor(COLOR_BTNFACE);
    colors_[BTNST_COLOR_FG_OUT] = GetSysColor(COLOR_BTNTEXT);
    colors_[BTNST_COLOR_BK_FOCUS] = GetSysColor(COLOR_BTNFACE);
    colors_[BTNST_COLOR_FG_FOCUS] = GetSysColor(COLOR_BTNTEXT);
    repaintIf(repaint);
}

void CCeButtonST::SetFlat(BOOL flat, BOOL repaint) {
    flat_ = flat;
    repaintIf(repaint);
}

void CCeButtonST::DrawBorder(BOOL draw, BOOL repaint) {
    border_ = draw;
    repaintIf(repaint);
}

void CCeButtonST::SetAlign(int align, BOOL repaint) {
    if (align < ST_ALIGN_HORIZ || align > ST_ALIGN_OVERLAP) return;
    align_ = align;
    repaintIf(repaint);
}

BOOL CCeButtonST::SetIcon(UINT id, int cx, int cy) {
    release(icon_);
    if (id == 0) {
        iconId_ = 0;
        iconSize_ = SIZE{0, 0};
        repaintIf(TRUE);
        return FALSE;
    }
    iconId_ = id;
    iconSize_ = SIZE{cx, cy};
    icon_ = loadIcon(id, cx, cy);
    repaintIf(TRUE);
    return TRUE;
}

BOOL CCeButtonST::SetDisabledIcon(UINT id) {
    release(disabledIcon_);
    disabledId_ = id;
    disabledIcon_ = loadIcon(id, iconSize_.cx, iconSize_.cy);
    return disabledIcon_ != nullptr;
}

BOOL CCeButtonST::SetShortcutIcon(UINT id, int cx, int cy) {
    release(shortcut_);
    shortcutId_ = id;
    shortcutSize_ = SIZE{cx, cy};
    shortcut_ = loadIcon(id, cx, cy);
    return shortcut_ != nullptr;
}

void CCeButtonST::SetCheck(int check, BOOL repaint) {
    const int checked = check ? 1 : 0;
    if (checked == check_) return;
    check_ = checked;
    repaintIf(repaint);
}

void CCeButtonST::SetOwnFont(CFont* font, BOOL redraw) {
    ownFont_ = font;
    if (::IsWindow(m_hWnd)) SetFont(font, redraw);
}

BOOL CCeButtonST::SetMenu(const CMenu* menu, CWnd* parent) {
    menu_.DestroyMenu();
    menuParent_ = nullptr;
    if (!menu || !parent || !parent->GetSafeHwnd() || menu->GetMenuItemCount() <= 0) return menu == nullptr;
    menu_.CreatePopupMenu();
    for (const MenuItem& item : menu->Items())
        menu_.AppendMenu(item.flags, item.id, item.text);
    menuParent_ = parent->GetSafeHwnd();
    return TRUE;
}

void CCeButtonST::EnableSubMenuIcon(BOOL on) {
    subMenuIcon_ = on ? TRUE : FALSE;
    repaintIf(TRUE);
}

void CCeButtonST::showMenu() {
    CRect r;
    GetWindowRect(&r);
    const CSize size = PopupMenuWindow::MeasureItems(menu_.Items());
    const bool below = r.bottom + size.cy <= WindowSystem::ScreenSize().cy;
    const HWND parent = menuParent_;
    const UINT flags = TPM_LEFTALIGN | TPM_RETURNCMD | (below ? TPM_TOPALIGN : TPM_BOTTOMALIGN);
    const UINT command = UINT(menu_.TrackPopupMenu(flags, r.left, below ? r.bottom : r.top, this));
    if (command && ::IsWindow(parent)) ::PostMessage(parent, WM_COMMAND, command, 0);
}

void CCeButtonST::playClick() const {
    if (!soundId_ || !ResourceLibrary::Instance().Sound(soundId_)) return; // a missing sound is skipped
    pl::sys::SoundEvent e;
    e.kind = pl::sys::SoundEvent::Kind::Resource;
    e.type = soundId_;
    pl::sys::EmitSound(e);
}

LRESULT CCeButtonST::onButtonDown(WPARAM wp, LPARAM lp) {
    SendMessage(BM_SETSTATE, TRUE);
    if (hooks().pressStarted) hooks().pressStarted(*this, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    playClick();
    return DefWindowProc(WM_LBUTTONDOWN, wp, lp);
}

LRESULT CCeButtonST::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return press_ ? onButtonDown(wp, lp) : 0;
    case WM_LBUTTONUP:
        if (!press_) return 0;
        if (hooks().pressCancelled) hooks().pressCancelled();
        break;
    case WM_NOTIFY: {
        auto* record = reinterpret_cast<const TapHoldRecord*>(lp);
        if (record && record->header.code == kTapHoldNotify && hooks().holdCompleted)
            hooks().holdCompleted(*this, record->point);
        break;
    }
    case BM_GETCHECK:
        return check_;
    case BM_SETCHECK:
        SetCheck(int(wp));
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

CFont* CCeButtonST::drawingFont() const {
    if (ownFont_) return ownFont_;
    if (hooks().buttonFont)
        if (CFont* f = hooks().buttonFont(largeFont_ != FALSE)) return f;
    return GetFont();
}

void CCeButtonST::paint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool enabled = IsWindowEnabled();
    const bool pushed = (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
    const bool in = pushed || (checkBox_ && check_);
    const bool focus = ::GetFocus() == m_hWnd;
    const int bk = in ? BTNST_COLOR_BK_IN : focus ? BTNST_COLOR_BK_FOCUS : BTNST_COLOR_BK_OUT;
    dc.FillSolidRect(&client, colors_[bk]);
    if (border_) {
        CRect edge = client;
        if (flat_)
            dc.Draw3dRect(&edge, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        else
            dc.DrawEdge(&edge, in ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    HICON icon = !enabled && disabledIcon_ ? disabledIcon_ : icon_;
    CString caption;
    GetWindowText(caption);
    CRect textArea = client;
    textArea.DeflateRect(2, 2);
    if (icon) {
        const int w = iconSize_.cx, h = iconSize_.cy;
        int x = client.left + (client.Width() - w) / 2;
        int y = client.top + (client.Height() - h) / 2;
        if (!caption.IsEmpty()) {
            if (align_ == ST_ALIGN_HORIZ) {
                x = client.left + 4;
                textArea.left = x + w + 2;
            } else if (align_ == ST_ALIGN_HORIZ_RIGHT) {
                x = client.right - 4 - w;
                textArea.right = x - 2;
            } else if (align_ == ST_ALIGN_VERT) {
                CSize extent = dc.GetTextExtent(caption);
                y = client.top + (client.Height() - h - extent.cy) / 2;
                textArea.top = y + h;
            }
        }
        if (in) ++x, ++y;
        dc.DrawIconEx(x, y, icon, w, h);
    }
    if (shortcut_) dc.DrawIconEx(client.right - shortcutSize_.cx - 1, client.top + 1, shortcut_, 0, 0);
    const int fg = in ? BTNST_COLOR_FG_IN : focus ? BTNST_COLOR_FG_FOCUS : BTNST_COLOR_FG_OUT;
    const COLORREF ink = enabled ? colors_[fg] : GetSysColor(COLOR_GRAYTEXT);
    CFont* font = drawingFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const bool captionOnTop = align_ == ST_ALIGN_VERT && icon;
    if (subMenuIcon_) {
        const int middle = captionOnTop && !caption.IsEmpty()
                               ? textArea.top + dc.GetTextExtent(caption).cy / 2
                               : (textArea.top + textArea.bottom) / 2;
        drawSubMenuMark(dc, client.right, middle, ink);
        textArea.right -= WindowSystem::ScaleToDpi(kMarkWidth + kMarkMargin);
    }
    if (caption.IsEmpty()) {
        if (old) dc.SelectObject(old);
        return;
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ink);
    UINT format = DT_CENTER | DT_NOPREFIX;
    const bool tooWide = caption.Find(L' ') >= 0 && dc.GetTextExtent(caption).cx > textArea.Width();
    if (tooWide) format |= DT_WORDBREAK;
    if (caption.Find(L'\n') >= 0 || tooWide) {
        // A caption of several lines, or one too wide for the button that breaks at its blanks,
        // stands as a block in the middle (under the icon when on top).
        CRect block = textArea;
        dc.DrawText(caption, &block, format | DT_CALCRECT);
        if (!captionOnTop) textArea.top += std::max(0, (textArea.Height() - block.Height()) / 2);
    } else {
        format |= captionOnTop ? DT_TOP | DT_SINGLELINE : DT_VCENTER | DT_SINGLELINE;
    }
    dc.DrawText(caption, &textArea, format);
    if (old) dc.SelectObject(old);
}

void CCeButtonST::drawSubMenuMark(CDC& dc, int right, int middle, COLORREF colour) {
    const int width = WindowSystem::ScaleToDpi(kMarkWidth);
    const int left = right - WindowSystem::ScaleToDpi(kMarkMargin) - width;
    for (int i = 0; i < width; ++i) {
        const int half = width - 1 - i;
        dc.FillSolidRect(left + i, middle - half, 1, 2 * half + 1, colour);
    }
}
