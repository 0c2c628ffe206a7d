#include "program/ui/COptionTreeList.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/VirtualKeys.h"
#include "program/ui/COptionTree.h"

COptionTreeList::COptionTreeList() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        onPaint();
        return LRESULT(0);
    });
    MapMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT(0); });
    MapMessage(WM_GETTEXTITEMS, [this](WPARAM, LPARAM lp) {
        if (!lp || !tree_) return LRESULT(FALSE);
        textItems(*reinterpret_cast<std::vector<TextItem>*>(lp));
        return LRESULT(TRUE);
    });
    auto down = [this](WPARAM, LPARAM lp) {
        onLButtonDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return Default();
    };
    MapMessage(WM_LBUTTONDOWN, down);
    // The class takes double clicks, so a quick second tap arrives as one and must act like the first.
    MapMessage(WM_LBUTTONDBLCLK, down);
    MapMessage(WM_MOUSEMOVE, [this](WPARAM, LPARAM lp) {
        onMouseMove(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return Default();
    });
    MapMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM lp) {
        onLButtonUp(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return Default();
    });
    MapMessage(WM_KEYDOWN, [this](WPARAM wp, LPARAM) {
        onKeyDown(UINT(wp));
        return LRESULT(0);
    });
    MapMessage(WM_GETDLGCODE,
               [](WPARAM, LPARAM) { return LRESULT(DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS); });
    MapMessage(WM_VSCROLL, [this](WPARAM wp, LPARAM) {
        onVScroll(LOWORD(wp), short(HIWORD(wp)));
        return LRESULT(0);
    });
    // A drag on the rows scrolls them; one on the column divider moves the divider.
    MapMessage(WM_QUERYSTYLUSPAN, [this](WPARAM, LPARAM lp) {
        CPoint p(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        ScreenToClient(&p);
        return LRESULT(tree_ && tree_->HitTest(p) != COptionTree::kHitColumn);
    });
    MapMessage(WM_STYLUSPAN, [this](WPARAM, LPARAM lp) {
        if (tree_) scrollTo(tree_->GetOrigin() - int(lp));
        return LRESULT(0);
    });
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM) {
        if (tree_) {
            UpdateScrollBar();
            tree_->MoveItems();
            Invalidate(FALSE);
        }
        return Default();
    });
    MapMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) {
        Invalidate(FALSE);
        return Default();
    });
}

namespace {

TextItem lineItem(const CString& text, const CRect& box, CFont* font) {
    TextItem item{text, {}};
    item.place.mode = TextPlace::Mode::Line;
    item.place.box = box;
    item.place.format = DT_SINGLELINE | DT_VCENTER;
    item.place.font = HFONT(font->GetSafeHandle());
    return item;
}

// Text drawn broken at blanks within its box.
void wrapPlace(TextPlace& place) {
    place.mode = TextPlace::Mode::Wrap;
    place.format = DT_WORDBREAK;
}

} // namespace

// The labels and the values the last paint drew, for the layout check.
void COptionTreeList::textItems(std::vector<TextItem>& items) const {
    for (const COptionTreeItem* item = tree_->GetVisibleHead(); item; item = item->GetNextVisible()) {
        if (!item->GetLabelBox().IsRectEmpty()) {
            CFont* font = item->IsRootChild() ? COptionTree::GetBoldFont() : COptionTree::GetNormalFont();
            items.push_back(lineItem(item->GetLabel(), item->GetLabelBox(), font));
            items.back().place.shortened = item->IsLabelShortened();
            if (item->IsLabelWrapped()) wrapPlace(items.back().place);
        }
        if (!item->GetDrawnValue().IsEmpty()) {
            items.push_back(
                lineItem(item->GetDrawnValue(), item->GetDrawnValueBox(), COptionTree::GetNormalFont()));
            if (item->IsValueWrapped()) wrapPlace(items.back().place);
        }
    }
}

int COptionTreeList::totalHeight() const {
    int total = 0;
    for (COptionTreeItem* c = tree_->GetRootItem()->GetChild(); c; c = c->GetSibling())
        total += c->GetTotalHeight();
    return total;
}

void COptionTreeList::UpdateScrollBar() {
    if (!tree_ || !GetSafeHwnd()) return;
    const int total = totalHeight();
    CRect client;
    GetClientRect(&client);
    const int page = client.Height() + 1;
    if (total < page) tree_->SetOrigin(0);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = total;
    info.nPage = UINT(page);
    SetScrollInfo(SB_VERT, &info, TRUE);
    tree_->SetColumn(tree_->GetColumn());
}

void COptionTreeList::onVScroll(int code, int pos) {
    if (!tree_) return;
    CRect client;
    GetClientRect(&client);
    const int page = client.Height() + 1;
    int y = tree_->GetOrigin();
    switch (code) {
    case SB_LINEUP:
        y -= COptionTree::Sy(21);
        break;
    case SB_LINEDOWN:
        y += COptionTree::Sy(21);
        break;
    case SB_PAGEUP:
        y -= page;
        break;
    case SB_PAGEDOWN:
        y += page;
        break;
    case SB_THUMBPOSITION:
        y = pos;
        break;
    default:
        return; // thumb tracking: the list moves when the thumb is released
    }
    scrollTo(y);
}

void COptionTreeList::scrollTo(int y) {
    CRect client;
    GetClientRect(&client);
    const int page = client.Height() + 1;
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(SB_VERT, &minimum, &maximum);
    y = std::max(std::min(y, maximum - page), minimum);
    if (y == tree_->GetOrigin()) return;
    tree_->SetOrigin(y);
    SetScrollPos(SB_VERT, y, TRUE);
    Invalidate(FALSE);
    // The row being edited keeps its control over it: the rows' places come from the paint.
    UpdateWindow();
    tree_->MoveItems();
}

void COptionTreeList::ClearFocusIfHidden() {
    COptionTreeItem* focused = tree_->GetFocusedItem();
    if (!focused || tree_->IsItemVisible(focused)) return;
    focused->Select(0);
    tree_->SetFocusedItem(nullptr);
    tree_->SendNotify(COptionTree::kSelChange, nullptr);
    Invalidate(FALSE);
}

void COptionTreeList::onPaint() {
    CPaintDC dc(this);
    if (!tree_) return;
    tree_->ClearVisibleList();
    CRect client;
    GetClientRect(&client);
    const bool enabled = tree_->IsWindowEnabled();
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CRect inner = client;
    inner.DeflateRect(2, 2);
    dc.FillSolidRect(&inner, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    const bool shade = (tree_->GetOptions() & COptionTree::kShadeExpandColumn) || !enabled;
    dc.FillSolidRect(0, 0, COptionTree::Sx(16), client.Height(),
                     GetSysColor(shade ? COLOR_BTNFACE : COLOR_WINDOW));
    dc.SaveDC();
    dc.IntersectClipRect(&client);
    const int laidOut = totalHeight();
    int y = 0;
    for (COptionTreeItem* c = tree_->GetRootItem()->GetChild(); c; c = c->GetSibling()) {
        c->labelRect_ = CRect();
        y += c->DrawItem(&dc, client, 0, y);
    }
    dc.RestoreDC(-1);
    // A label that broke onto two lines, or came back onto one, moved the rows below it.
    if (y != laidOut) {
        UpdateScrollBar();
        tree_->MoveItems();
    }
    dc.FillSolidRect(COptionTree::Sx(16), 0, 1, client.Height(), GetSysColor(COLOR_BTNSHADOW));
    CRect edge = client;
    dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
    if (dragging_) {
        const CRect line(dragX_ - COptionTree::Sx(5) / 2, 0, dragX_ - COptionTree::Sx(5) / 2 + 4,
                         client.Height());
        dc.InvertRect(&line);
    }
}

void COptionTreeList::toggleExpand(COptionTreeItem* item) {
    item->Expand(item->IsExpanded() ? 0 : 1);
    UpdateScrollBar();
    Invalidate(FALSE);
    UpdateWindow();
    ClearFocusIfHidden();
}

void COptionTreeList::onLButtonDown(POINT p) {
    if (!tree_ || !tree_->IsWindowEnabled()) return;
    SetFocus();
    COptionTreeItem* item = tree_->FindItemAtPoint(p);
    const int hit = tree_->HitTest(p);
    if (hit == COptionTree::kHitLabel || hit == COptionTree::kHitExpand) {
        if (item && item->GetChild() && !tree_->SendNotify(COptionTree::kItemExpanding, item)) {
            toggleExpand(item);
            tree_->AutoSizeColumn();
        }
        return;
    }
    if (hit == COptionTree::kHitColumn) {
        if (tree_->SendNotify(COptionTree::kColumnClick, nullptr)) return;
        dragging_ = true;
        SetCapture();
        dragX_ = tree_->GetColumn();
        return;
    }
    tree_->SelectItems(nullptr, 0);
    if (!item) {
        tree_->SetFocusedItem(nullptr);
        tree_->SendNotify(COptionTree::kSelChange, nullptr);
        Invalidate(FALSE);
        return;
    }
    item->Select(1);
    tree_->SendNotify(COptionTree::kItemClicked, item);
    if (item != tree_->GetFocusedItem()) tree_->SendNotify(COptionTree::kSelChange, item);
    tree_->SetFocusedItem(item);
    if (hit == COptionTree::kHitAttribute && !item->IsRootChild() &&
        !tree_->SendNotify(COptionTree::kPropClick, item) && !item->IsReadOnly())
        item->Activate();
    Invalidate(FALSE);
}

void COptionTreeList::onMouseMove(POINT p) {
    if (!dragging_) return;
    dragX_ = p.x;
    Invalidate(FALSE);
}

void COptionTreeList::onLButtonUp(POINT p) {
    if (!dragging_ || !tree_ || !tree_->IsWindowEnabled()) return;
    dragging_ = false;
    ::ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    const int x = std::max(COptionTree::Sx(16) + COptionTree::Sx(25),
                           std::min(int(p.x), client.right - COptionTree::Sx(25)));
    tree_->SetColumn(x);
    tree_->MoveItems();
    Invalidate(FALSE);
}

bool COptionTreeList::activatable(const COptionTreeItem* item) const {
    return item && !item->IsRootChild() && !item->IsReadOnly();
}

void COptionTreeList::onKeyDown(UINT key) {
    if (!tree_ || !tree_->IsWindowEnabled()) return;
    COptionTreeItem* focused = tree_->GetFocusedItem();
    const bool wasActivated = focused && focused->IsActivated();
    auto moved = [&](bool up) {
        COptionTreeItem* before = tree_->GetFocusedItem();
        if (up)
            tree_->FocusPrevious();
        else
            tree_->FocusNext();
        COptionTreeItem* now = tree_->GetFocusedItem();
        if (!now || now == before) return;
        if (wasActivated) now->Activate();
        Invalidate(FALSE);
    };
    switch (key) {
    case VK_TAB:
        if (focused && !focused->IsRootChild()) {
            if (::GetKeyState(VK_SHIFT) < 0)
                tree_->FocusPrevious();
            else
                tree_->FocusNext();
        }
        if (activatable(tree_->GetFocusedItem())) tree_->GetFocusedItem()->Activate();
        Invalidate(FALSE);
        break;
    case VK_RETURN:
        if (activatable(focused)) focused->Activate();
        break;
    case VK_HOME:
    case VK_END:
        if (!tree_->GetVisibleHead()) break;
        if (key == VK_HOME)
            tree_->FocusFirst();
        else
            tree_->FocusLast();
        Invalidate(FALSE);
        break;
    case VK_LEFT:
    case VK_RIGHT: {
        if (!focused) break;
        const bool left = key == VK_LEFT;
        const bool vetoed = tree_->SendNotify(COptionTree::kItemExpanding, focused) != 0;
        if (!vetoed && focused->GetChild() && (left ? focused->IsExpanded() : !focused->IsExpanded())) {
            toggleExpand(focused);
            break;
        }
        moved(left);
        break;
    }
    case VK_UP:
    case VK_DOWN:
        moved(key == VK_UP);
        break;
    default:
        Default();
        break;
    }
}
