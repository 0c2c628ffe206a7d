/*
 * Manages a tree of option items, shown in a child list window with an optional info strip below
 * it. Items hang from the member root_ through child and sibling links, while a second chain, the
 * visible list, holds the items that focus moves, hit tests and column sizing work on. Changes to
 * the tree go through RefreshTree, which updates the scroll bar and invalidates the windows, and
 * events reach one chosen window as WM_NOTIFY. Items belong to the tree once inserted and are
 * deleted by it. All trees share two fonts, which live as long as any tree does.
 */
#include "program/ui/COptionTree.h"

#include "platform/framework/CPaintDC.h"
#include "platform/system/RegisteredMessage.h"
#include "program/ui/DialogScale.h"

namespace {

int g_instances = 0;
CFont* g_normal = nullptr;
CFont* g_bold = nullptr;

// Also runs when the system colours change, so a pointer taken earlier from GetNormalFont or
// GetBoldFont is dead afterwards; fetch the font anew for each use.
void createFonts() {
    delete g_normal;
    delete g_bold;
    g_normal = new CFont;
    g_normal->CreatePointFont(dlgscale::Y2(80), L"Tahoma");
    LOGFONT lf{};
    // The bold font starts from the normal one's LOGFONT, so the two differ in weight only.
    g_normal->GetLogFont(&lf);
    lf.lfWeight = 700;
    g_bold = new CFont;
    g_bold->CreateFontIndirect(&lf);
}

void deleteFonts() {
    delete g_normal;
    delete g_bold;
    g_normal = nullptr;
    g_bold = nullptr;
}

// Codes not listed here are dropped by SendNotify without reaching the window, so a new
// notification must be added to this switch as well.
bool passesFilter(int code) {
    switch (code) {
    case COptionTree::kInsertItem:
    case COptionTree::kDeleteItem:
    case COptionTree::kItemChanged:
    case COptionTree::kSelChange:
    case COptionTree::kItemExpanding:
    case COptionTree::kColumnClick:
    case COptionTree::kPropClick:
    case COptionTree::kItemClicked:
        return true;
    default:
        return false;
    }
}

} // namespace

int COptionTree::Sx(int n) {
    return dlgscale::X(n);
}

int COptionTree::Sy(int n) {
    return dlgscale::Y(n);
}

COptionTree::COptionTree() : column_(Sx(160)) {
    if (g_instances++ == 0) createFonts();
    info_.SetOptionsOwner(this);
    list_.SetOptionsOwner(this);
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM lp) {
        layoutChildren(LOWORD(lp), HIWORD(lp));
        if (list_.GetSafeHwnd()) list_.Invalidate();
        // A column the user has not moved follows the width.
        if ((autoSizePending_ || column_ == autoColumn_) && AutoSizeColumn()) autoSizePending_ = 0;
        return Default();
    });
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        onPaint();
        return LRESULT(0);
    });
    // Nothing is erased before painting, which avoids a flash of background between redraws.
    MapMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT(0); });
    auto redraw = [this](WPARAM, LPARAM) {
        Invalidate(FALSE);
        if (list_.GetSafeHwnd()) list_.Invalidate(FALSE);
        return Default();
    };
    MapMessage(WM_ENABLE, redraw);
    MapMessage(WM_SETFOCUS, redraw);
    MapMessage(WM_SYSCOLORCHANGE, [this, redraw](WPARAM wp, LPARAM lp) {
        createFonts();
        return redraw(wp, lp);
    });
    MapRegisteredMessage(L"OptionTreeUpdate", [this](WPARAM, LPARAM) { return onUpdateMessage(); });
}

COptionTree::~COptionTree() {
    for (COptionTreeItem* c = root_.child_; c;) {
        // The link is read before deleteItem frees c. root_ is a member, not a heap object, so
        // only its children are deleted.
        COptionTreeItem* next = c->sibling_;
        deleteItem(c);
        c = next;
    }
    root_.child_ = nullptr;
    if (--g_instances == 0) deleteFonts();
}

CFont* COptionTree::GetNormalFont() {
    return g_normal;
}

CFont* COptionTree::GetBoldFont() {
    return g_bold;
}

BOOL COptionTree::Create(DWORD style, const RECT& rect, CWnd* parent, DWORD options, UINT id) {
    // Set before the window exists, because creation already sends messages that lead to the
    // handlers above.
    options_ = options;
    id_ = id;
    root_.tree_ = this;
    root_.expanded_ = 1;
    const LPCTSTR treeClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    if (!CWnd::Create(treeClass, L"", style | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, parent, id))
        return FALSE;
    if (!info_.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 65535)) return FALSE;
    const LPCTSTR listClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    if (!list_.Create(listClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                      CRect(0, 0, 0, 0), this, COptionTreeList::kListId))
        return FALSE;
    // The info window is always created, and the option only shows or hides it.
    info_.ShowWindow((options_ & kShowInfoWindow) ? SW_SHOW : SW_HIDE);
    CRect client;
    GetClientRect(&client);
    layoutChildren(client.Width(), client.Height());
    ShowWindow(SW_SHOW);
    return TRUE;
}

void COptionTree::layoutChildren(int width, int height) {
    // Sizes that arrive during Create, before the list has a window, end here.
    if (width < 1 || height < 1 || !list_.GetSafeHwnd()) return;
    if (options_ & kShowInfoWindow) {
        // The strip takes the bottom Sy(50): if that is 50, a height of 300 leaves the list 250.
        info_.MoveWindow(0, height - Sy(50), width, Sy(50));
        list_.MoveWindow(0, 0, width, height - Sy(50));
    } else {
        list_.MoveWindow(0, 0, width, height);
    }
    Invalidate();
    UpdateWindow();
}

void COptionTree::SetNotify(int enable, CWnd* window) {
    if (enable == 1)
        options_ |= kNotify;
    else
        options_ &= ~kNotify;
    // Only the pointer is kept, so pass another window or null before this one is destroyed;
    // SendNotify reads it on each event.
    notifyWnd_ = window;
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    layoutChildren(client.Width(), client.Height());
}

// Items

COptionTreeItem* COptionTree::InsertItem(COptionTreeItem* item, COptionTreeItem* parent,
                                         const CString& label) {
    // The item must come from new, as deleteItem frees it with delete, and must not be in a tree
    // already, since its parent and sibling links are overwritten. A null parent means the top
    // level. Inserting before Create works: the notification and the refresh then do nothing.
    if (!item) return item;
    if (!parent) parent = &root_;
    item->id_ = ++nextId_;
    item->parent_ = parent;
    item->tree_ = this;
    item->label_ = label;
    item->sibling_ = nullptr;
    // slot walks the links themselves, so an empty parent and the end of a sibling chain are
    // handled alike and the item becomes the last child.
    COptionTreeItem** slot = &parent->child_;
    while (*slot)
        slot = &(*slot)->sibling_;
    *slot = item;
    SendNotify(kInsertItem, item);
    RefreshTree();
    return item;
}

void COptionTree::DeleteItem(COptionTreeItem* item) {
    if (!item) return;
    deleteItem(item);
    RefreshTree();
}

void COptionTree::deleteItem(COptionTreeItem* item) {
    // The visible list links items directly, so it is emptied before any of them is freed. The
    // notification follows while the item and its children are still intact.
    ClearVisibleList();
    SendNotify(kDeleteItem, item);
    for (COptionTreeItem* c = item->child_; c;) {
        COptionTreeItem* next = c->sibling_;
        deleteItem(c);
        if (GetSafeHwnd()) RefreshTree();
        c = next;
    }
    item->child_ = nullptr;
    // Unlinked from the parent before it is freed, so that no later walk meets it.
    if (COptionTreeItem* parent = item->parent_) {
        COptionTreeItem** slot = &parent->child_;
        while (*slot && *slot != item)
            slot = &(*slot)->sibling_;
        if (*slot) *slot = item->sibling_;
    }
    if (item == &root_) return;
    // Clears focused_ so that it does not point to freed memory.
    if (item == focused_) SetFocusedItem(nullptr);
    item->CleanDestroyWindow();
    delete item;
}

void COptionTree::DeleteAllItems() {
    // A null item announces that everything goes; deleteItem still notifies for each item after
    // that.
    SendNotify(kDeleteItem, nullptr);
    for (COptionTreeItem* c = root_.child_; c;) {
        COptionTreeItem* next = c->sibling_;
        deleteItem(c);
        c = next;
    }
    root_.child_ = nullptr;
    RefreshTree();
    // InsertItem increments first, so the next item gets id 2.
    nextId_ = 1;
}

void COptionTree::SetFocusedItem(COptionTreeItem* item) {
    // Scrolls the item into view but neither selects it nor sends kSelChange; FocusItem does those
    // two and does not scroll.
    focused_ = item;
    if (item) EnsureVisible(item);
    if (GetSafeHwnd()) {
        Invalidate(FALSE);
        list_.Invalidate(FALSE);
    }
}

void COptionTree::forEachBelow(COptionTreeItem* start, const std::function<void(COptionTreeItem*)>& f) {
    // Visits an item before its children. f must not delete or unlink the item, whose links are
    // read after the call.
    for (COptionTreeItem* c = start->child_; c; c = c->sibling_) {
        f(c);
        forEachBelow(c, f);
    }
}

int COptionTree::enumBelow(COptionTreeItem* item, EnumCallback callback, LPARAM param) {
    int result = 1;
    for (COptionTreeItem* c = item->child_; c; c = c->sibling_) {
        // An answer of 0 does not stop the walk; it only turns the final result to 0. In
        // EnumItems, though, a 0 for the start item ends the call before its children.
        if (!callback(this, c, param)) result = 0;
        if (!enumBelow(c, callback, param)) result = 0;
    }
    return result;
}

int COptionTree::EnumItems(COptionTreeItem* start, EnumCallback callback, LPARAM param) {
    if (!start || !callback) return 0;
    if (start != &root_ && !callback(this, start, param)) return 0;
    return enumBelow(start, callback, param);
}

void COptionTree::SelectItems(COptionTreeItem* start, int select) {
    if (!start) start = &root_;
    start->Select(select);
    forEachBelow(start, [select](COptionTreeItem* i) { i->Select(select); });
}

void COptionTree::ExpandAllItems() {
    forEachBelow(&root_, [](COptionTreeItem* i) { i->Expand(1); });
    RefreshTree();
}

void COptionTree::ExpandAndScrollTo(COptionTreeItem* item) {
    if (!item) return;
    item->Expand(1);
    forEachBelow(item, [](COptionTreeItem* i) { i->Expand(1); });
    RefreshTree();
    if (list_.GetSafeHwnd()) {
        list_.UpdateWindow();
        list_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, item->location_.y), 0);
    }
}

bool COptionTree::IsItemVisible(COptionTreeItem* item) const {
    // Visible means being in the visible list; the item may still be scrolled out of view.
    for (COptionTreeItem* v = visibleHead_; v; v = v->nextVisible_)
        if (v == item) return true;
    return false;
}

void COptionTree::EnsureVisible(COptionTreeItem* item) {
    if (!item || !list_.GetSafeHwnd()) return;
    if (!IsItemVisible(item)) {
        for (COptionTreeItem* p = item->parent_; p && p != &root_; p = p->parent_)
            p->Expand(1);
        RefreshTree();
        list_.UpdateWindow();
    }
    if (!IsItemVisible(item)) return;
    CRect client;
    list_.GetClientRect(&client);
    // Brought into the tree's own coordinates, in which location_ is measured; the bottom then
    // loses one row so that the item must fit whole.
    client.OffsetRect(0, origin_);
    const int height = item->GetRowHeight();
    client.bottom -= height;
    const int top = item->location_.y;
    if (top >= client.top && top < client.bottom) return;
    // Above the view the item goes to the top; below it, one row is left beneath. With a view of
    // 200, rows of 20 and an item at 300, y is 300 + 40 - 200 = 140, which puts the item at 160 to
    // 180.
    const int y = top < client.top ? top : top + 2 * height - (client.Height() + height);
    list_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, y), 0);
}

void COptionTree::UpdateItems(COptionTreeItem* start) {
    if (!start) start = &root_;
    start->OnRefresh();
    forEachBelow(start, [](COptionTreeItem* i) { i->OnRefresh(); });
    RefreshTree();
}

void COptionTree::MoveItems() {
    forEachBelow(&root_, [](COptionTreeItem* i) { i->OnMove(); });
}

void COptionTree::RefreshTree() {
    if (!list_.GetSafeHwnd()) return;
    list_.UpdateScrollBar();
    Invalidate(FALSE);
    list_.Invalidate(FALSE);
}

void COptionTree::SetColumn(int x) {
    CRect client;
    if (list_.GetSafeHwnd()) list_.GetClientRect(&client);
    if (client.IsRectEmpty()) {
        column_ = std::max(x, Sx(16));
    } else {
        // The left limit is applied last and wins in a narrow list. If Sx(16) is 16, a width of
        // 300 turns 400 into 284, and a width of 20 gives 16.
        column_ = std::max(Sx(16), std::min(x, client.Width() - Sx(16)));
    }
    if (GetSafeHwnd()) {
        Invalidate(FALSE);
        list_.Invalidate(FALSE);
    }
}

// The column where the widest label ends, its indent taken in, moved left as far as the widest
// value drawn needs but no further than the middle: a value is read whole, a long label may end in "...".
int COptionTree::AutoSizeColumn() {
    int widest = 0, value = 0;
    // A label starts at its item's indent: a nested one needs that much more.
    for (COptionTreeItem* v = visibleHead_; v; v = v->nextVisible_)
        if (v->type_ != COptionTreeItem::kPlain) {
            widest = std::max(widest, int(v->location_.x + v->labelExtent_.cx));
            value = std::max(value, v->valueNeed_);
        }
    if (widest < 1) return 0;
    int column = Sx(16) + 2 * Sx(5) + widest;
    CRect client;
    if (list_.GetSafeHwnd()) list_.GetClientRect(&client);
    // With scaling 1, a widest label of 120 asks for 146. In a list 240 wide with a value needing
    // 150, the limit is the larger of 120 and 90, so the column lands at 120.
    if (!client.IsRectEmpty() && value > 0)
        column = std::min(column, std::max(client.Width() / 2, int(client.right) - value));
    SetColumn(column);
    // Remembers the position after clamping; WM_SIZE compares it with column_ to see whether the
    // user has moved the column.
    autoColumn_ = column_;
    return 1;
}

COptionTreeItem* COptionTree::FindItemAtPoint(POINT p) {
    const int y = p.y + origin_;
    // The lower edge is excluded, so a point on the border of two rows belongs to the lower one.
    for (COptionTreeItem* v = visibleHead_; v; v = v->nextVisible_)
        if (v->location_.y <= y && y < v->location_.y + v->GetRowHeight()) return v;
    return nullptr;
}

int COptionTree::HitTest(POINT p) {
    COptionTreeItem* item = FindItemAtPoint(p);
    if (!item) return kHitClient;
    if (!item->IsRootChild()) {
        // The column is tested before the expand box and wins where they overlap. For a column at
        // 160 and Sx(5) of 5, x from 155 to 165 is the column and 166 onwards the attribute.
        if (std::abs(p.x - column_) <= Sx(5)) return kHitColumn;
        if (p.x > column_ + Sx(5)) return kHitAttribute;
    }
    if (item->expandBox_.PtInRect(CPoint(p.x, p.y + origin_))) return kHitExpand;
    return kHitLabel;
}

LRESULT COptionTree::SendNotify(int code, COptionTreeItem* item) {
    // A 0 from here cannot be told from a handler that answered 0.
    if (!GetSafeHwnd() || !(options_ & kNotify) || !notifyWnd_ || !::IsWindow(notifyWnd_->GetSafeHwnd()))
        return 0;
    if (!passesFilter(code)) return 0;
    NMOPTIONTREE record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = id_;
    record.hdr.code = UINT(code);
    record.opItem = item;
    // Sent, not posted: the record is on the stack and the receiver may use it only until it
    // returns.
    return notifyWnd_->SendMessage(WM_NOTIFY, WPARAM(id_), LPARAM(&record));
}

void COptionTree::SendUpdateMessage() {
    // Posted, so the work runs after the current handler has finished. The text must match the one
    // registered in the constructor.
    PostMessage(::RegisterWindowMessage(L"OptionTreeUpdate"), 0, 0);
}

LRESULT COptionTree::onUpdateMessage() {
    list_.Invalidate(FALSE);
    Invalidate();
    UpdateWindow();
    // The list is drawn first because AutoSizeColumn measures the items in the visible list; the
    // second Invalidate redraws them at the new column.
    list_.UpdateWindow();
    AutoSizeColumn();
    list_.Invalidate(FALSE);
    ShowWindow(SW_SHOW);
    return 0;
}

void COptionTree::onPaint() {
    // Needed even though nothing is drawn with it: it validates the window, and without that
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (list_.GetSafeHwnd()) {
        list_.Invalidate(FALSE);
        list_.UpdateWindow();
        // The mark is cleared only after a column was found, so an empty tree tries again at its
        // next paint.
        if (autoSizePending_ && AutoSizeColumn()) {
            autoSizePending_ = 0;
            list_.Invalidate(FALSE);
            list_.UpdateWindow();
        }
    }
    if (info_.GetSafeHwnd()) info_.Invalidate(FALSE);
}

// The visible list and focus moves

void COptionTree::ClearVisibleList() {
    for (COptionTreeItem* v = visibleHead_; v;) {
        COptionTreeItem* next = v->nextVisible_;
        v->nextVisible_ = nullptr;
        v = next;
    }
    visibleHead_ = visibleTail_ = nullptr;
}

void COptionTree::AddToVisibleList(COptionTreeItem* item) {
    // The item must not be in the list already: resetting its link would cut off those behind it,
    // and adding the tail again would link it to itself and make the walks endless.
    item->nextVisible_ = nullptr;
    if (visibleTail_)
        visibleTail_->nextVisible_ = item;
    else
        visibleHead_ = item;
    visibleTail_ = item;
}

COptionTreeItem* COptionTree::GetLastVisible() const {
    return visibleTail_;
}

void COptionTree::FocusItem(COptionTreeItem* item) {
    if (!item) return;
    const bool changed = item != focused_;
    focused_ = item;
    // Everything is deselected first, which leaves exactly one item selected. Focusing the same
    // item again repeats this but sends no kSelChange.
    SelectItems(nullptr, 0);
    item->Select(1);
    if (changed) SendNotify(kSelChange, item);
}

void COptionTree::FocusFirst() {
    FocusItem(visibleHead_);
}

void COptionTree::FocusLast() {
    FocusItem(visibleTail_);
}

void COptionTree::FocusPrevious() {
    if (!focused_) {
        FocusItem(visibleTail_);
        return;
    }
    // The list is linked forwards only, so the predecessor is searched from the head. On the first
    // item nothing is found and the focus stays.
    for (COptionTreeItem* v = visibleHead_; v; v = v->nextVisible_)
        if (v->nextVisible_ == focused_) {
            FocusItem(v);
            return;
        }
}

void COptionTree::FocusNext() {
    if (!focused_) {
        FocusItem(visibleHead_);
        return;
    }
    // Skips plain and read-only items; if no other follows, the focus stays where it is.
    for (COptionTreeItem* v = focused_->nextVisible_; v; v = v->nextVisible_)
        if (v->type_ != COptionTreeItem::kPlain && !v->readOnly_) {
            FocusItem(v);
            return;
        }
}

int COptionTree::CheckBoxSize() {
    return int(dlgscale::X(14.2));
}
