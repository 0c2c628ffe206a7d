/*
 * Paints the description pane: the focused item's label in bold and its description wrapped below.
 * The item is read from the tree at paint time, so the pane must be repainted to follow a change
 * of focus.
 */
#include "program/ui/COptionTreeInfo.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/SysColor.h"
#include "program/ui/COptionTree.h"

COptionTreeInfo::COptionTreeInfo() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        onPaint();
        return LRESULT(0);
    });
    MapMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT(0); });
}

void COptionTreeInfo::onPaint() {
    CPaintDC dc(this);
    // The paint DC already exists here, so the update region is validated even without a tree and
    // WM_PAINT does not keep coming back.
    if (!tree_) return;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CRect edge = client;
    dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
    client.DeflateRect(4, 4);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(tree_->IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    CString title;
    CString text;
    if (COptionTreeItem* item = tree_->GetFocusedItem()) {
        title = item->GetLabel();
        text = item->GetInfoText();
    } else if (tree_->GetOptions() & COptionTree::kDefInfoTextNoSel) {
        title = L"No Item Selected";
        text = L"Select an item to see its description.";
    }
    CFont* old = dc.SelectObject(COptionTree::GetBoldFont());
    CRect line = client;
    // DrawText returns the height of the title, and the body starts that far down.
    const int h = dc.DrawText(title, &line, DT_SINGLELINE);
    dc.SelectObject(COptionTree::GetNormalFont());
    CRect body = client;
    body.top += h;
    dc.DrawText(text, &body, DT_WORDBREAK);
    dc.SelectObject(old);
}
