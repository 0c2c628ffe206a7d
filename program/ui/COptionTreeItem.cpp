/*
 * Lays out and draws the rows of the option tree and runs their activate and commit steps.
 * DrawItem works down from an item through its expanded children: it settles the row's height
 * first, since wrapped text can grow it, then draws the label, the value and the lines between
 * rows. The rectangles and flags it stores describe the last paint, and heights and hit areas read
 * later depend on them. Activate opens an edit and CommitChanges closes it at most once.
 */
#include "program/ui/COptionTreeItem.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/SysColor.h"
#include "program/ui/COptionTree.h"

#include <algorithm>

COptionTreeItem::COptionTreeItem()
    : height_(COptionTree::Sy(21)), valueBack_(GetSysColor(COLOR_WINDOW)),
      valueText_(GetSysColor(COLOR_BTNTEXT)), categoryBack_(GetSysColor(COLOR_BTNFACE)),
      labelText_(GetSysColor(COLOR_BTNTEXT)), labelBack_(GetSysColor(COLOR_WINDOW)) {}

bool COptionTreeItem::IsRootChild() const {
    return tree_ && parent_ == tree_->GetRootItem();
}

// A tree that has no window yet does not count as disabled.
COLORREF COptionTreeItem::valueTextColour() const {
    const bool disabled = tree_ && tree_->GetSafeHwnd() && !tree_->IsWindowEnabled();
    return readOnly_ || disabled ? GetSysColor(COLOR_GRAYTEXT) : valueText_;
}

void COptionTreeItem::Activate() {
    activated_ = 1;
    // Cleared so that the next CommitChanges goes through again.
    committed_ = 0;
    OnActivate();
}

void COptionTreeItem::CommitChanges() {
    activated_ = 0;
    if (committed_) return;
    // Set before OnCommit, because hiding an editor there can cause a focus loss that calls
    // CommitChanges again; the nested call then returns at the test above.
    committed_ = 1;
    if (!tree_) return;
    OnCommit();
    tree_->SendNotify(COptionTree::kItemChanged, this);
    tree_->UpdateItems(this);
}

void COptionTreeItem::Select(int select) {
    selected_ = select;
    if (select)
        OnSelect();
    else
        OnDeSelect();
}

void COptionTreeItem::Expand(int expand) {
    if (!tree_) return;
    // Only this item's flag changes here; the items that EnumItems visits just get OnExpand with
    // the new state.
    expanded_ = expand;
    tree_->EnumItems(
        this,
        [](COptionTree*, COptionTreeItem* item, LPARAM on) {
            item->OnExpand(int(on));
            return 1;
        },
        LPARAM(expand));
}

// Uses the row heights of the last paint. An expanded item of 21 pixels with three such leaf
// children, one of them hidden, gives 63.
int COptionTreeItem::GetTotalHeight() const {
    if (hidden_) return 0;
    int total = GetRowHeight();
    if (!expanded_) return total;
    for (const COptionTreeItem* c = child_; c; c = c->sibling_)
        total += c->GetTotalHeight();
    return total;
}

// The margin the label keeps from its area's right edge.
constexpr int kLabelMargin = 1;

bool COptionTreeItem::wrapsOnTwoLines(CDC* dc, const CString& text, int width, int margin, int* extra) const {
    const CSize line = dc->GetTextExtent(text);
    // Text that fits on one line also gives false, as does text without a blank to break at.
    if (line.cx + margin <= width || text.Find(L' ') < 0) return false;
    int start = 0;
    // The last word has no blank after it, so Find gives -1, Mid takes the rest and the loop ends.
    // "Max speed limit" is measured from 0, 4 and 10.
    for (int blank = 0; blank >= 0; start = blank + 1) {
        blank = text.Find(L' ', start);
        const CString word = text.Mid(start, blank < 0 ? text.GetLength() - start : blank - start);
        if (dc->GetTextExtent(word).cx + margin > width) return false;
    }
    CRect block(0, 0, width - margin, 0);
    dc->DrawText(text, &block, DT_WORDBREAK | DT_CALCRECT);
    // The growth is the height of the second line, less any height the item has beyond the
    // standard row. With Sy(21) = 21, a line of 13 and a block of 26, an item of height 21 grows
    // by 13, while one of height 40 gets -6, raised to 0.
    if (block.Height() > 2 * line.cy) return false;
    *extra = std::max(0, block.Height() - line.cy + COptionTree::Sy(21) - height_);
    return true;
}

// A label too wide for its area stands on two lines broken at a blank, when every word fits the
// width, and the row grows by what the second line needs; one that does not break so is shortened.
void COptionTreeItem::layoutLabel(CDC* dc, int width) {
    // Reset first, since wrapsOnTwoLines leaves the extra untouched when it returns false and the
    // growth of an earlier paint would remain.
    labelWrapped_ = false;
    wrapExtra_ = 0;
    if (label_.IsEmpty()) return;
    CFont* old = dc->SelectObject(COptionTree::GetNormalFont());
    labelWrapped_ = wrapsOnTwoLines(dc, label_, width, kLabelMargin, &wrapExtra_);
    dc->SelectObject(old);
}

void COptionTreeItem::drawWrappedLabel(CDC* dc, const CRect& text) {
    // Measured from top 0, then shifted to the middle: a block of 26 in an area of 34 moves down
    // by 4.
    CRect block(text.left, 0, text.right - kLabelMargin, 0);
    dc->DrawText(label_, &block, DT_WORDBREAK | DT_CALCRECT);
    block.OffsetRect(0, text.top + (text.Height() - block.Height()) / 2);
    dc->DrawText(label_, &block, DT_WORDBREAK);
    labelRect_ = block;
}

CString COptionTreeItem::ShortenLabel(CDC* dc, const CString& text, int width, int margin) {
    if (text.IsEmpty() || dc->GetTextExtent(text).cx + margin <= width) return text;
    const int dots = dc->GetTextExtent(CString(L"...")).cx;
    // The full text is known not to fit, so the search starts one character shorter. At 6 pixels a
    // character, dots of 9, margin 1 and width 50, it stops at n = 6 (46 pixels). One character is
    // kept even if it is too wide.
    int n = text.GetLength() - 1;
    while (n > 1 && dc->GetTextExtent(text.Left(n)).cx + dots + margin > width)
        --n;
    return text.Left(std::max(n, 1)) + L"...";
}

void COptionTreeItem::setDrawnValue(CDC* dc, const CString& text, const CRect& box) {
    // A value on two lines needs the one line's width all the same, to be read on one.
    drawnValue_ = text;
    drawnValueBox_ = box;
    // Adds to the text's width whatever part of the value area lies outside the box. Text of 80 in
    // a box of 100 within an area of 120 needs 105 when Sx(5) is 5.
    valueNeed_ = int(dc->GetTextExtent(text).cx) + valueRect_.Width() - box.Width() + COptionTree::Sx(5);
}

void COptionTreeItem::drawExpandBox(CDC* dc, int left, int top, bool filled) const {
    const int s = COptionTree::Sx(9);
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* old = dc->SelectObject(&shadow);
    if (filled) dc->FillSolidRect(left, top, s, s, GetSysColor(COLOR_WINDOW));
    const POINT frame[] = {{left, top}, {left + s, top}, {left + s, top + s}, {left, top + s}, {left, top}};
    dc->Polyline(frame, 5);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    dc->SelectObject(&black);
    dc->MoveTo(left + 2, top + s / 2);
    dc->LineTo(left + s - 2, top + s / 2);
    // The upright stroke turns the minus of an expanded item into a plus.
    if (!expanded_) {
        dc->MoveTo(left + s / 2, top + 2);
        dc->LineTo(left + s / 2, top + s - 2);
    }
    // Puts back the pen from before both selections, as the two local pens are destroyed on return
    // and must not be selected then.
    dc->SelectObject(old);
}

void COptionTreeItem::drawLabel(CDC* dc, const CRect& area, bool category) {
    // Emptied before the early return, so a blank label leaves no box from an earlier paint.
    labelBox_.SetRectEmpty();
    if (CString(label_).Trim().IsEmpty()) return;
    CFont* old = dc->SelectObject(category ? COptionTree::GetBoldFont() : COptionTree::GetNormalFont());
    const bool enabled = tree_->IsWindowEnabled();
    dc->SetTextColor(enabled ? labelText_ : GetSysColor(COLOR_GRAYTEXT));
    dc->SetBkMode(TRANSPARENT);
    if ((tree_->GetOptions() & COptionTree::kSelectedHighlight) && selected_) {
        dc->FillSolidRect(CRect(COptionTree::Sx(16), area.top, area.right + COptionTree::Sx(5), area.bottom),
                          GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    labelExtent_ = dc->GetTextExtent(label_);
    CRect text = area;
    text.left += COptionTree::Sx(5);
    labelBox_ = text;
    labelShortened_ = false;
    if (labelWrapped_) {
        drawWrappedLabel(dc, text);
        dc->SelectObject(old);
        return;
    }
    const CString shown = ShortenLabel(dc, label_, area.Width() - COptionTree::Sx(5), kLabelMargin);
    dc->DrawText(shown, &text, DT_SINGLELINE | DT_VCENTER);
    labelShortened_ = shown != label_;
    const CSize drawn = dc->GetTextExtent(shown);
    // Repeats the vertical centring of DT_VCENTER to record where the text stands: 13 pixels of
    // text in a height of 21 start 4 below the top.
    labelRect_ = CRect(text.left, text.top + (text.Height() - drawn.cy) / 2, text.left + drawn.cx,
                       text.top + (text.Height() - drawn.cy) / 2 + drawn.cy);
    dc->SelectObject(old);
}

// Returns the height used by the row and its expanded children, 0 when hidden, so the next sibling
// closes up. y counts from the top of the tree's content; subtracting the scroll origin gives r in
// client pixels.
int COptionTreeItem::DrawItem(CDC* dc, const CRect& client, int x, int y) {
    if (!tree_ || hidden_) return 0;
    tree_->AddToVisibleList(this);
    location_ = CPoint(x, y);
    const int origin = tree_->GetOrigin();
    const int d = tree_->GetColumn();
    const int sx16 = COptionTree::Sx(16);
    const bool category = IsRootChild();
    const bool enabled = tree_->IsWindowEnabled();
    if (category) {
        labelWrapped_ = false;
        valueWrapped_ = false;
        wrapExtra_ = 0;
    } else {
        // These widths must match the label and value areas drawn below, or text could be wrapped
        // for a width it does not get.
        layoutLabel(dc, d - sx16 - x - COptionTree::Sx(5));
        int valueExtra = 0;
        valueWrapped_ = layoutValue(dc, client.right - d - COptionTree::Sx(5), &valueExtra);
        // Label and value share the row, so the larger growth counts, not the sum.
        wrapExtra_ = std::max(wrapExtra_, valueExtra);
    }
    // Read only after the layout above, because it includes wrapExtra_.
    const int h = GetRowHeight();
    const int r = y - origin;
    // The value keeps one row's height, in the middle of a row grown for its label; a value on two
    // lines is drawn over the row's height.
    const int valueTop = r + wrapExtra_ / 2;
    // With r = 100, height 21 and growth 13, the value box runs from 106 to 126 and the full row
    // box from 100 to 133.
    valueRect_ = CRect(d + COptionTree::Sx(5), valueTop, client.right, valueTop + height_ - 1);
    valueRow_ = CRect(valueRect_.left, r, valueRect_.right, r + h - 1);
    const CRect valueBack(d, r, client.right - 2, r + h - 1);
    const CRect labelArea = category ? CRect(sx16 + x, r, client.right, r + h) : CRect(sx16 + x, r, d, r + h);

    if (category) {
        const bool plain = enabled && !(tree_->GetOptions() & COptionTree::kShadeRootItems);
        dc->FillSolidRect(sx16 + client.left, r, client.Width() + 1, h,
                          plain ? GetSysColor(COLOR_WINDOW) : categoryBack_);
    } else {
        dc->FillSolidRect(&valueBack, readOnly_ ? GetSysColor(COLOR_BTNFACE) : valueBack_);
    }
    if (child_) {
        const int s = COptionTree::Sx(9);
        // Kept in content coordinates, unlike the value rectangles; the origin is taken off only
        // for drawing.
        expandBox_ = CRect(sx16 / 2 - s / 2, y + COptionTree::Sx(5), 0, 0);
        expandBox_.right = expandBox_.left + s - 1;
        expandBox_.bottom = expandBox_.top + s - 1;
        drawExpandBox(dc, expandBox_.left, expandBox_.top - origin, !category);
    } else {
        expandBox_ = CRect();
    }
    // Clipping can only be narrowed, so the state is saved and restored to keep this row's clip
    // from cutting off later drawing. The clip also stops the label and its highlight at the
    // divider.
    dc->SaveDC();
    if (!category) {
        dc->IntersectClipRect(&labelArea);
        dc->FillSolidRect(&labelArea, labelBack_);
    }
    drawLabel(dc, labelArea, category);
    dc->RestoreDC(-1);

    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    if (category) {
        dc->FillSolidRect(sx16, r + h - 1, client.right - sx16, 1, shadow);
        dc->FillSolidRect(sx16, r - 1, client.right - sx16, 1, shadow);
    } else {
        dc->FillSolidRect(sx16, r + h - 1, client.right - sx16, 1, shadow);
    }
    dc->FillSolidRect(sx16, client.top, 1, client.Height(), shadow);
    if (!category) {
        dc->FillSolidRect(d, r, 1, h, shadow);
        dc->SaveDC();
        dc->IntersectClipRect(valueWrapped_ ? &valueRow_ : &valueRect_);
        // Cleared first, so a value that does not call setDrawnValue in this paint leaves no stale
        // text or width.
        drawnValue_.Empty();
        valueNeed_ = 0;
        DrawAttribute(dc, valueRect_);
        dc->RestoreDC(-1);
    }
    int drawn = h;
    if (child_ && expanded_) {
        // Children of a category keep its indent; deeper levels move right by one step. Each child
        // starts below what is drawn so far: after a row of 21 and a child of 34, the next is at y
        // + 55.
        const int childX = category ? x : x + sx16;
        for (COptionTreeItem* c = child_; c; c = c->sibling_)
            drawn += c->DrawItem(dc, client, childX, y + drawn);
    }
    return drawn;
}

// Only hidden flags count here; an item under a collapsed parent still passes.
bool COptionTreeItem::IsShown(const COptionTreeItem* item) {
    for (const COptionTreeItem* at = item; at; at = at->GetParent())
        if (at->IsHidden()) return false;
    return item != nullptr;
}
