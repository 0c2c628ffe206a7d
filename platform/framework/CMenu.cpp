/*
 * Keeps a menu as a flat vector of items and shows it as a modal popup window. TrackPopupMenu
 * measures the items, places the window on the screen and runs it; a tap ends the dialog with the
 * command id as its result, which is then returned or posted to the owner. Placing and measuring
 * use base pixels, while painting and hit testing use screen pixels, so values are converted
 * between the two.
 */
#include "platform/framework/CMenu.h"
#include "platform/framework/TextPlace.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/SysColor.h"

#include <algorithm>

BOOL CMenu::CreatePopupMenu() {
    created_ = true;
    items_.clear();
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    created_ = false;
    items_.clear();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
    // The largest UINT lies past every index, so InsertMenu clamps it to the end.
    return InsertMenu(UINT(-1), flags | MF_BYPOSITION, id, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
    if (!created_) return FALSE;
    // MF_BYPOSITION says how to address an item and is not part of its state, so it is not stored.
    MenuItem item{flags & ~MF_BYPOSITION, UINT(id), text ? text : L""};
    size_t at = std::min<size_t>(position, items_.size());
    items_.insert(items_.begin() + std::ptrdiff_t(at), item);
    return TRUE;
}

// By position separators count as items; by command they are passed over, since their id, 0 by
// default, names no command. The first match wins. The pointer goes stale once items_ is changed.
MenuItem* CMenu::find(UINT item, UINT flags) {
    if (flags & MF_BYPOSITION) return item < items_.size() ? &items_[item] : nullptr;
    for (auto& i : items_)
        if (i.id == item && !(i.flags & MF_SEPARATOR)) return &i;
    return nullptr;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    MenuItem* i = find(position, flags);
    if (!i) return FALSE;
    items_.erase(items_.begin() + (i - items_.data()));
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) {
    // The one argument carries both the lookup mode, MF_BYPOSITION, and the new state.
    MenuItem* i = find(item, check);
    if (!i) return UINT(-1);
    UINT old = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
    MenuItem* i = find(item, enable);
    if (!i) return UINT(-1);
    UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is 0, so passing it clears both bits; other flags such as MF_CHECKED are kept.
    // The previous bits are returned, and UINT(-1) when nothing was found.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::GetMenuItemID(int position) const {
    if (position < 0 || size_t(position) >= items_.size()) return UINT(-1);
    return (items_[size_t(position)].flags & MF_SEPARATOR) ? 0 : items_[size_t(position)].id;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    // The cast is needed because find gives a writable pointer; the item is only read here.
    MenuItem* i = const_cast<CMenu*>(this)->find(item, flags);
    text = i ? i->text : CString();
    return text.GetLength();
}

namespace {

// Pixels of this screen in base pixels, the units of a dialog template.
int toBase(int pixels) {
    // If 96 base pixels scale to 144 on the screen, 300 screen pixels become 300 * 96 / 144 = 200.
    // Multiplying first keeps the precision.
    return pixels * 96 / WindowSystem::ScaleToDpi(96);
}

} // namespace

// x and y are screen pixels, as the callers take them from window rectangles.
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*) {
    if (!created_ || items_.empty()) return 0;
    CSize size = PopupMenuWindow::MeasureItems(items_);
    x = toBase(x);
    y = toBase(y);
    if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    else if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    else if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    SIZE screen = WindowSystem::ScreenSize();
    // Moves the menu back onto the screen. The inner max keeps the upper bound from falling below
    // 0, which std::clamp does not allow, so a menu larger than the screen starts at 0.
    x = std::clamp<int>(x, 0, std::max<int>(toBase(screen.cx) - size.cx, 0));
    y = std::clamp<int>(y, 0, std::max<int>(toBase(screen.cy) - size.cy, 0));
    DialogTemplate t;
    t.x = x;
    t.y = y;
    t.width = size.cx;
    t.height = size.cy;
    t.style = WS_POPUP | WS_VISIBLE | WS_BORDER;
    // The window works on its own copy of the items, so changes to this menu while it is shown do
    // not reach it.
    PopupMenuWindow window(items_);
    window.InitModalIndirect(t, owner);
    INT_PTR picked = window.DoModal();
    UINT command = picked > 0 && picked != IDCANCEL + 0x10000 ? UINT(picked) : 0;
    if (picked == -1) command = 0;
    if (flags & TPM_RETURNCMD) return BOOL(command);
    // The command is posted, not sent, so the owner handles it from its message queue and not
    // inside this call.
    if (command && owner) owner->PostMessage(WM_COMMAND, command, 0);
    return command != 0;
}

// Width is estimated at 7 base pixels a character plus 30, and is at least 80. Two items and a
// separator, the longest text having 10 characters, give 100 wide and 2 + 30 + 30 + 6 = 68 high.
CSize PopupMenuWindow::MeasureItems(const std::vector<MenuItem>& items) {
    int h = 2;
    int w = 80;
    for (const auto& i : items) {
        h += (i.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
        w = std::max(w, 30 + i.text.GetLength() * 7);
    }
    return CSize(std::min<int>(w, toBase(WindowSystem::ScreenSize().cx)), h);
}

// Painting, tapping and ItemRect all add up this same scaled height, so the rows they compute
// agree to the pixel.
int PopupMenuWindow::rowHeight(const MenuItem& item) {
    return WindowSystem::ScaleToDpi((item.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight);
}

PopupMenuWindow::PopupMenuWindow(const std::vector<MenuItem>& items) : items_(items) {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        onPaint();
        return 0;
    });
    MapMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM lp) {
        onTap(CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
        return 0;
    });
    MapMessage(WM_GETCONTENTAREA, [this](WPARAM, LPARAM lp) {
        // The whole client area is reported as content; without a rectangle to fill, the answer is
        // 0.
        if (lp) GetClientRect(reinterpret_cast<RECT*>(lp));
        return lp != 0;
    });
    // Cancelling a menu picks nothing.
    MapCommand(IDCANCEL, [this] { EndDialog(0); });
    // IDOK does nothing here. As a dialog result it would be positive, and TrackPopupMenu would
    // take it for a picked command.
    MapCommand(IDOK, [] {});
}

// The menu holds the stylus, so a tap beside it (on a window its modal loop disables) closes it.
BOOL PopupMenuWindow::OnInitDialog() {
    BOOL focus = CDialog::OnInitDialog();
    SetCapture();
    return focus;
}

CRect PopupMenuWindow::ItemRect(UINT id) const {
    CRect client(WindowSystem::ClientRect(m_hWnd));
    POINT o = WindowSystem::ClientOrigin(m_hWnd);
    int y = 0;
    for (const auto& i : items_) {
        const int h = rowHeight(i);
        // Separators are skipped but their height still counts. The client origin turns the row
        // into screen coordinates, and an unknown id gives an empty rectangle.
        if (!(i.flags & MF_SEPARATOR) && i.id == id)
            return CRect(o.x, o.y + y, o.x + client.Width(), o.y + y + h);
        y += h;
    }
    return CRect();
}

bool PopupMenuWindow::Pick(UINT id) {
    for (const auto& i : items_)
        if (!(i.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) && i.id == id) {
            // The id becomes DoModal's result, so an item with id 0 would look like a cancelled
            // menu.
            EndDialog(int(id));
            return true;
        }
    return false;
}

void PopupMenuWindow::onTap(CPoint p) {
    CRect client(WindowSystem::ClientRect(m_hWnd));
    // With the stylus captured, taps outside the window arrive here too, in client coordinates
    // that may be negative.
    if (!client.PtInRect(p)) {
        EndDialog(0);
        return;
    }
    int y = 0;
    for (const auto& i : items_) {
        const int h = rowHeight(i);
        if (p.y >= y && p.y < y + h) {
            // A tap on a separator or a disabled item leaves the menu open. With unscaled rows of
            // 30, 6 and 30, y = 33 hits the separator and y = 40 the third row.
            if (!(i.flags & MF_SEPARATOR)) Pick(i.id);
            return;
        }
        y += h;
    }
}

void PopupMenuWindow::onPaint() {
    CPaintDC dc(this);
    CRect client(WindowSystem::ClientRect(m_hWnd));
    dc.FillSolidRect(&client, GetSysColor(COLOR_MENU));
    dc.SetBkMode(TRANSPARENT);
    const auto px = [](int base) { return WindowSystem::ScaleToDpi(base); };
    int y = 0;
    for (const auto& i : items_) {
        const int h = rowHeight(i);
        if (i.flags & MF_SEPARATOR) {
            // The line is at least one pixel thick, even where scaling would round it to 0.
            dc.FillSolidRect(px(4), y + h / 2, client.Width() - px(8), std::max(px(1), 1),
                             GetSysColor(COLOR_BTNSHADOW));
            y += h;
            continue;
        }
        // Text starts at 20 base pixels in every row, checked or not, which leaves the column from
        // 4 to 16 for the mark.
        CRect row(px(20), y, client.right - px(4), y + h);
        dc.SetTextColor(GetSysColor((i.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        if (i.flags & MF_CHECKED) {
            // The mark is a 12 by 12 square centred in the row: unscaled, a 30 high row puts it
            // from y + 9 to y + 21.
            CRect mark(px(4), y + (h - px(12)) / 2, px(16), y + (h + px(12)) / 2);
            dc.DrawFrameControl(&mark, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT);
        }
        dc.DrawText(i.text, &row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        y += h;
    }
}
