/*
 * Paints the window of a check box row and flips its state on a tap. Each paint records the drawn
 * box as the tap area, widened when text is shown, and a button release is tested against that
 * area. Toggles and focus changes are passed on through virtual hooks, so a derived row can react
 * without handling the messages itself.
 */
#include "program/ui/COptionTreeCheckButton.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/SysColor.h"
#include "program/ui/COptionTree.h"

COptionTreeCheckButton::COptionTreeCheckButton() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        paintSelf();
        return LRESULT(0);
    });
    // paintSelf fills the whole client area, so erasing first would only add flicker.
    MapMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT(0); });
    MapMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM lp) {
        if (tapRect_.PtInRect(CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)))) {
            checked_ = checked_ ? 0 : 1;
            // The hook runs after the flip and finds the new state in checked_.
            OnToggled();
            Invalidate(FALSE);
        }
        return Default();
    });
    MapMessage(WM_SETFOCUS, [this](WPARAM wp, LPARAM) {
        OnFocusChange(true, reinterpret_cast<HWND>(wp));
        return Default();
    });
    MapMessage(WM_KILLFOCUS, [this](WPARAM wp, LPARAM) {
        OnFocusChange(false, reinterpret_cast<HWND>(wp));
        return Default();
    });
}

void COptionTreeCheckButton::paintSelf() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool enabled = !tree_ || tree_->IsWindowEnabled();
    dc.FillSolidRect(&client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    const int size = COptionTree::CheckBoxSize();
    CRect box(client.left + 1, client.top + COptionTree::Sx(5) - 1, 0, 0);
    box.right = box.left + size;
    box.bottom = box.top + size;
    dc.DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | (checked_ ? DFCS_CHECKED : 0));
    tapRect_ = box;
    if (options_ & kShowText) {
        CFont* old = dc.SelectObject(COptionTree::GetNormalFont());
        dc.SetBkMode(TRANSPARENT);
        CRect text(box.right + COptionTree::Sx(5), client.top, client.right, client.bottom);
        dc.DrawText(checked_ ? m_checkedText : m_uncheckedText, &text, DT_SINGLELINE | DT_VCENTER);
        dc.SelectObject(old);
        // With text shown the tap area reaches the right edge, but keeps the box's height.
        tapRect_.right = client.right;
    }
}
