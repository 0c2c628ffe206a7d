// "SysTreeView32": a tree of items with texts, images and data; items expand and collapse by taps
// on their buttons, double taps and arrow keys. The parent may refuse a selection or an expansion
// (TVN_SELCHANGING, TVN_ITEMEXPANDING) and hears of each one done.
#include "platform/framework/CBrush.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/ScrolledRows.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextBuffer.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

namespace {

// Sizes of the 96-dpi base screen.
constexpr int kBaseRowHeight = 18;
// Width of one level of depth; the button of an item is drawn in the indent just left of its icon.
constexpr int kBaseIndent = 16;

// One item, whose address serves as its HTREEITEM. The parent's vector owns it through a
// unique_ptr, so inserting or sorting siblings moves only the pointers and handles stay valid.
// Top-level items have the tree's root_ as parent, and root_ itself has none, which is where the
// upward walks end.
struct Node {
    CString text;
    int image = -1;
    int selectedImage = -1;
    LPARAM data = 0;
    UINT state = 0;
    int childrenFlag = 0; // TVIF_CHILDREN: 1 shows a button before any child is inserted
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
};

// Null gives a null handle, so callers can pass an absent selection or sibling straight through.
HTREEITEM handleOf(const Node* n) {
    return reinterpret_cast<HTREEITEM>(const_cast<Node*>(n));
}

// Items live in a tree under the hidden root_, while all_ holds the address of each one so that
// handles from outside can be checked before use. The rows on screen are not stored: visible()
// lists them anew from the expansion bits whenever they are needed. The scroll place is kept as an
// item, top_, so it survives rows appearing above it. Code that alters items, expansion or size
// ends with changed(), which fits the bar to top_; code that moves the bar ends with scrolled(),
// which fits top_ to the bar.
class TreeViewControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLOREDIT);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case TVM_INSERTITEM:
            return LRESULT(insert(reinterpret_cast<const TVINSERTSTRUCT*>(lp)));
        case TVM_DELETEITEM:
            return deleteItem(reinterpret_cast<HTREEITEM>(lp));
        case TVM_EXPAND:
            return expand(node(reinterpret_cast<HTREEITEM>(lp)), UINT(wp), false);
        case TVM_GETCOUNT:
            return LRESULT(all_.size());
        case TVM_GETNEXTITEM:
            return LRESULT(next(UINT(wp), reinterpret_cast<HTREEITEM>(lp)));
        case TVM_SELECTITEM:
            if (wp != TVGN_CARET && wp != TVGN_FIRSTVISIBLE) return FALSE;
            // Does not touch the selection, and answers TRUE even for an unknown handle.
            if (wp == TVGN_FIRSTVISIBLE) return ensureVisible(node(reinterpret_cast<HTREEITEM>(lp))), TRUE;
            return select(reinterpret_cast<HTREEITEM>(lp), TVC_UNKNOWN);
        case TVM_GETITEM:
            return lp ? getItem(*reinterpret_cast<TVITEM*>(lp)) : FALSE;
        case TVM_SETITEM:
            return lp ? setItem(*reinterpret_cast<const TVITEM*>(lp)) : FALSE;
        case TVM_ENSUREVISIBLE:
            return ensureVisible(node(reinterpret_cast<HTREEITEM>(lp)));
        case TVM_SETIMAGELIST:
            return LRESULT(std::exchange(images_, reinterpret_cast<CImageList*>(lp)));
        case TVM_GETITEMRECT:
            return itemRect(wp != 0, reinterpret_cast<RECT*>(lp));
        case TVM_HITTEST: {
            if (!lp) return 0;
            auto* hit = reinterpret_cast<TVHITTESTINFO*>(lp);
            // Only y picks the item, so a point to the right of a label still hits its row; below
            // the last row the handle is null and the flag TVHT_NOWHERE.
            const Node* n = nodeAt(hit->pt.y);
            hit->hItem = handleOf(n);
            hit->flags = n ? hitFlags(n, hit->pt.x) : TVHT_NOWHERE;
            return LRESULT(hit->hItem);
        }
        case TVM_SORTCHILDREN:
            return sortChildren(reinterpret_cast<HTREEITEM>(lp), wp != 0);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            ::SetFocus(hwnd_);
            tap(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, msg == WM_LBUTTONDBLCLK);
            return 0;
        case WM_KEYDOWN:
            onKey(UINT(wp));
            return 0;
        case WM_SIZE:
            // The count of rows per page depends on the window's height, so the bar's extent has
            // to be set again.
            changed();
            return 0;
        case WM_VSCROLL:
            if (scroll_.Scroll(LOWORD(wp), SHORT(HIWORD(wp)))) scrolled();
            return 0;
        case WM_MOUSEWHEEL:
            if (scroll_.Wheel(SHORT(HIWORD(wp)))) scrolled();
            return 0;
        case WM_QUERYSTYLUSPAN:
            return TRUE;
        case WM_STYLUSPAN:
            if (scroll_.Pan(int(lp), rowHeight())) scrolled();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return focusChanged(msg);
        case WM_DESTROY:
            // Run while the members are still alive, so the parent gets TVN_DELETEITEM for the
            // remaining items and can release what their data refers to.
            deleteItem(TVI_ROOT);
            return 0;
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    // The node of a handle, or null for a handle this tree does not hold.
    Node* node(HTREEITEM h) const {
        // The pointer is only looked up, not followed, until it is found in all_. Special values
        // such as TVI_ROOT and TVI_LAST, and handles of deleted items, therefore come out as null.
        // root_ is not in the set either.
        auto* n = reinterpret_cast<Node*>(h);
        return all_.count(n) ? n : nullptr;
    }
    // Unlike node(), takes null and TVI_ROOT as the hidden root; any other handle has to be a live
    // item.
    Node* parentOf(HTREEITEM h) {
        if (h == TVI_ROOT || h == nullptr) return &root_;
        return node(h);
    }
    static bool expanded(const Node* n) { return (n->state & TVIS_EXPANDED) != 0; }
    // childrenFlag lets a parent show a button on an empty item and insert the children when
    // TVN_ITEMEXPANDING arrives.
    bool hasButton(const Node* n) const { return !n->children.empty() || n->childrenFlag == 1; }

    HTREEITEM insert(const TVINSERTSTRUCT* in) {
        if (!in) return nullptr;
        Node* parent = parentOf(in->hParent);
        if (!parent) return nullptr;
        auto n = std::make_unique<Node>();
        n->parent = parent;
        const TVITEM& item = in->item;
        if ((item.mask & TVIF_TEXT) && item.pszText) n->text = item.pszText;
        if (item.mask & TVIF_IMAGE) n->image = item.iImage;
        // Falls back to the normal image, which is why that one is read first.
        n->selectedImage = (item.mask & TVIF_SELECTEDIMAGE) ? item.iSelectedImage : n->image;
        if (item.mask & TVIF_PARAM) n->data = item.lParam;
        // The selected bit is masked out because only select() may set it; otherwise it could
        // disagree with selected_.
        if (item.mask & TVIF_STATE) n->state = item.state & item.stateMask & ~TVIS_SELECTED;
        if (item.mask & TVIF_CHILDREN) n->childrenFlag = item.cChildren;
        auto& kids = parent->children;
        // The end is the default: it serves TVI_LAST, and also a handle that is unknown or belongs
        // to another parent.
        auto at = kids.end();
        if (in->hInsertAfter == TVI_FIRST) {
            at = kids.begin();
        } else if (in->hInsertAfter == TVI_SORT) {
            // Expects siblings that are already in order. An equal text goes after the ones
            // present: "PEAR" added to "apple", "Pear" lands last.
            at = std::upper_bound(kids.begin(), kids.end(), n, [](const auto& a, const auto& b) {
                return a->text.CompareNoCase(b->text) < 0;
            });
        } else if (Node* after = node(in->hInsertAfter); after && after->parent == parent) {
            at = std::find_if(kids.begin(), kids.end(), [after](const auto& k) { return k.get() == after; }) +
                 1;
        }
        // Taken before the move, which leaves n empty.
        Node* raw = n.get();
        kids.insert(at, std::move(n));
        all_.insert(raw);
        changed();
        return handleOf(raw);
    }

    LRESULT deleteItem(HTREEITEM h) {
        // Null and TVI_ROOT empty the whole tree; root_ itself stays.
        Node* n = (h == TVI_ROOT || h == nullptr) ? &root_ : node(h);
        if (!n) return FALSE;
        // Loops on empty() because each removeNode takes its node out of this very vector.
        // Removing from the back spares shifting the siblings.
        while (!n->children.empty())
            removeNode(n->children.back().get());
        if (n != &root_) removeNode(n);
        changed();
        return TRUE;
    }
    // Removes a branch from the leaves up, so the parent hears of the children before the item
    // that holds them. It does not call changed(); deleteItem does so once at the end.
    void removeNode(Node* n) {
        while (!n->children.empty())
            removeNode(n->children.back().get());
        // Both pointers are dropped before the parent is told, so nothing it calls from its
        // handler can reach the dying node through them. With top_ gone, firstRow() gives 0 and
        // the view returns to the first row.
        if (selected_ == n) selected_ = nullptr;
        if (top_ == n) top_ = nullptr;
        NMTREEVIEW nm;
        nm.hdr.code = TVN_DELETEITEM;
        nm.itemOld.hItem = handleOf(n);
        nm.itemOld.lParam = n->data;
        if (::IsWindow(hwnd_)) notify(nm.hdr);
        // Done after the notice, so the handle can still be queried while the parent handles
        // TVN_DELETEITEM.
        all_.erase(n);
        auto& kids = n->parent->children;
        // Destroys the node, as the vector held its only owner; n must not be used after this.
        kids.erase(std::find_if(kids.begin(), kids.end(), [n](const auto& k) { return k.get() == n; }));
    }

    // Expands, collapses or toggles; by the user, the parent is asked and told.
    LRESULT expand(Node* n, UINT code, bool byUser) {
        if (!n) return FALSE;
        // Keeps the action (TVE_COLLAPSE 1, TVE_EXPAND 2, TVE_TOGGLE 3) and drops the flags above
        // it.
        code &= 3;
        bool open = code == TVE_EXPAND || (code == TVE_TOGGLE && !expanded(n));
        // Already in the wanted state: success, with no notices.
        if (open == expanded(n)) return TRUE;
        NMTREEVIEW nm;
        nm.action = open ? TVE_EXPAND : TVE_COLLAPSE;
        nm.itemNew.hItem = handleOf(n);
        nm.itemNew.state = n->state;
        nm.itemNew.lParam = n->data;
        nm.hdr.code = TVN_ITEMEXPANDING;
        // A nonzero answer refuses the change. The bit is still unchanged here, so a parent may
        // insert the children now and have them appear with the expansion.
        if (byUser && notify(nm.hdr)) return FALSE;
        if (open)
            n->state |= TVIS_EXPANDED;
        else
            n->state &= ~TVIS_EXPANDED;
        // A selection inside a collapsed branch moves up to the branch.
        if (!open && selected_ && isInside(selected_, n)) select(handleOf(n), TVC_UNKNOWN);
        changed();
        nm.itemNew.state = n->state;
        nm.hdr.code = TVN_ITEMEXPANDED;
        if (byUser) notify(nm.hdr);
        return TRUE;
    }
    // Walks up from the parent, so a node does not count as inside itself and collapsing a
    // selected branch leaves the selection alone.
    static bool isInside(const Node* n, const Node* branch) {
        for (const Node* p = n->parent; p; p = p->parent)
            if (p == branch) return true;
        return false;
    }

    // Null clears the selection. The parent is asked first and may refuse; after that selected_,
    // the state bits and the scroll place change together, and TVN_SELCHANGED goes out when all of
    // them agree. Choosing the current item again succeeds without notices.
    LRESULT select(HTREEITEM h, UINT action) {
        Node* n = h ? node(h) : nullptr;
        if (h && !n) return FALSE;
        if (n == selected_) return TRUE;
        NMTREEVIEW nm;
        nm.action = action;
        nm.itemOld.hItem = handleOf(selected_);
        nm.itemOld.lParam = selected_ ? selected_->data : 0;
        nm.itemNew.hItem = handleOf(n);
        nm.itemNew.lParam = n ? n->data : 0;
        nm.hdr.code = TVN_SELCHANGING;
        if (notify(nm.hdr)) return FALSE;
        // TVIS_SELECTED mirrors selected_, so the old node has to lose it before the pointer moves
        // on.
        if (selected_) selected_->state &= ~TVIS_SELECTED;
        selected_ = n;
        if (n) {
            n->state |= TVIS_SELECTED;
            // Opens the ancestors only and sends no expansion notices. The item's own bit is left
            // alone, so a branch that was just collapsed stays closed when expand() selects it.
            for (Node* p = n->parent; p && p != &root_; p = p->parent)
                p->state |= TVIS_EXPANDED;
            ensureVisible(n);
        }
        // Needed for a cleared selection, which skips ensureVisible() and would otherwise not be
        // redrawn.
        changed();
        nm.hdr.code = TVN_SELCHANGED;
        nm.itemNew.state = n ? n->state : 0;
        notify(nm.hdr);
        return TRUE;
    }

    LRESULT getItem(TVITEM& out) const {
        Node* n = node(out.hItem);
        if (!n) return FALSE;
        if (out.mask & TVIF_TEXT) CopyTextToBuffer(n->text, out.pszText, out.cchTextMax);
        if (out.mask & TVIF_IMAGE) out.iImage = n->image;
        if (out.mask & TVIF_SELECTEDIMAGE) out.iSelectedImage = n->selectedImage;
        if (out.mask & TVIF_PARAM) out.lParam = n->data;
        // A zero stateMask asks for all the bits.
        if (out.mask & TVIF_STATE) out.state = n->state & (out.stateMask ? out.stateMask : ~0u);
        // Reports 1 for a childrenFlag of 1 as well, even while no child has been inserted.
        if (out.mask & TVIF_CHILDREN) out.cChildren = hasButton(n) ? 1 : 0;
        return TRUE;
    }

    LRESULT setItem(const TVITEM& in) {
        Node* n = node(in.hItem);
        if (!n) return FALSE;
        // With TVIF_TEXT set, a null text empties the label.
        if (in.mask & TVIF_TEXT) n->text = in.pszText ? in.pszText : L"";
        if (in.mask & TVIF_IMAGE) n->image = in.iImage;
        if (in.mask & TVIF_SELECTEDIMAGE) n->selectedImage = in.iSelectedImage;
        if (in.mask & TVIF_PARAM) n->data = in.lParam;
        if (in.mask & TVIF_CHILDREN) n->childrenFlag = in.cChildren;
        if (in.mask & TVIF_STATE) {
            UINT mask = in.stateMask & ~TVIS_SELECTED;
            // Bits outside the mask keep their value: with TVIS_BOLD as mask and 0 as state, an
            // expanded bold item loses the bold and stays expanded. Setting TVIS_EXPANDED this way
            // opens the item without asking the parent, and changed() then recounts the rows.
            n->state = (n->state & ~mask) | (in.state & mask);
        }
        changed();
        return TRUE;
    }

    // The items shown, top to bottom: the children of expanded items only.
    std::vector<Node*> visible() const {
        std::vector<Node*> out;
        addVisible(root_, out);
        return out;
    }
    // Depth first, each parent ahead of its children, which is the order on screen. A closed item
    // hides its whole branch, though the items below keep their own expansion bits for when it
    // opens again.
    static void addVisible(const Node& n, std::vector<Node*>& out) {
        for (const auto& k : n.children) {
            out.push_back(k.get());
            if (expanded(k.get())) addVisible(*k, out);
        }
    }
    static int depth(const Node* n) {
        // Starts at -1 because the walk also counts root_: a top-level item comes to 0, its child
        // to 1.
        int d = -1;
        for (const Node* p = n->parent; p; p = p->parent)
            ++d;
        return d;
    }
    static int rowHeight() { return WindowSystem::ScaleToDpi(kBaseRowHeight); }
    static int indent() { return WindowSystem::ScaleToDpi(kBaseIndent); }
    int rootIndent() const { return (style() & TVS_LINESATROOT) ? indent() : 0; }
    // Row index of top_ in the given list. A top item that is null or hidden in a collapsed branch
    // counts as row 0.
    int firstRow(const std::vector<Node*>& shown) const {
        auto it = std::find(shown.begin(), shown.end(), top_);
        return it == shown.end() ? 0 : int(it - shown.begin());
    }
    // Whole rows only, and at least one so that a very low window still has a page: 100 pixels at
    // 18 a row make 5.
    int rowsPerPage() const { return std::max(1, int(WindowSystem::ClientRect(hwnd_).bottom) / rowHeight()); }

    Node* nodeAt(int y) const {
        auto shown = visible();
        // Negative y is caught first, since -5 / 18 rounds to 0 and would hit the top row. With
        // row 3 on top, y = 40 gives 3 + 40 / 18 = 5.
        int row = y < 0 ? -1 : firstRow(shown) + y / rowHeight();
        return row >= 0 && row < int(shown.size()) ? shown[size_t(row)] : nullptr;
    }

    LRESULT ensureVisible(Node* n) {
        if (!n) return FALSE;
        for (Node* p = n->parent; p && p != &root_; p = p->parent)
            p->state |= TVIS_EXPANDED;
        // Comes before the scrolling, because the bar must know of the rows just opened before it
        // can be sent to one of them.
        changed();
        auto shown = visible();
        scroll_.EnsureVisible(int(std::find(shown.begin(), shown.end(), n) - shown.begin()));
        // Makes top_ follow the bar; otherwise the next changed() would scroll back to the old top
        // item.
        scrolled();
        return TRUE;
    }
    // After any change of items, expansion or size: the rows and the bar follow, the top item
    // staying where it can, and all is redrawn.
    void changed() {
        auto shown = visible();
        scroll_.SetExtent(int(shown.size()), rowsPerPage());
        // Rows inserted or removed above top_ shift its index, and the bar is moved along: a top
        // item pushed from row 3 to row 4 stays at the top of the window.
        scroll_.ScrollTo(firstRow(shown));
        // Read back from the bar, which has the last word on the first row.
        top_ = shown.empty() ? nullptr : shown[size_t(scroll_.First())];
        invalidate();
    }
    // The bar moved the first row: the top item follows it.
    void scrolled() {
        auto shown = visible();
        // Capped at the last row, so a list shorter than the bar expects is not read past its end.
        top_ = shown.empty() ? nullptr : shown[size_t(std::min(scroll_.First(), int(shown.size()) - 1))];
        invalidate();
    }

    LRESULT itemRect(bool textOnly, RECT* r) const {
        if (!r) return FALSE;
        // By the message's convention the caller puts the handle at the start of the rectangle, so
        // it must be read before the result overwrites it.
        Node* n = node(*reinterpret_cast<HTREEITEM*>(r));
        if (!n) return FALSE;
        auto shown = visible();
        auto it = std::find(shown.begin(), shown.end(), n);
        if (it == shown.end()) return FALSE;
        // Negative for rows scrolled off the top: row 2 with row 4 on top gives -36 at 18 a row.
        // Items in a collapsed branch have no row and fail above.
        int y = (int(it - shown.begin()) - firstRow(shown)) * rowHeight();
        RECT c = WindowSystem::ClientRect(hwnd_);
        int x = textOnly ? textLeft(n) : 0;
        // The 4 extra pixels match the label that draw() fills.
        int right = textOnly ? x + textExtent(n->text).cx + 4 : int(c.right);
        *r = RECT{x, y, right, y + rowHeight()};
        return TRUE;
    }
    // Where on its row a point lies: the indent (with the button), the icon or the label.
    UINT hitFlags(const Node* n, int x) const {
        // Tested from right to left. With a 16-pixel indent, depth 1, no root indent and 16-pixel
        // icons, the icon starts at 16 and the text at 34: x = 40 is the label, 20 the icon, 5 the
        // button or the indent. Without images the text starts where the icon would, so the icon
        // flag does not occur.
        const int iconLeft = rootIndent() + depth(n) * indent();
        if (x >= textLeft(n)) return TVHT_ONITEMLABEL;
        if (x >= iconLeft) return TVHT_ONITEMICON;
        const bool button = (style() & TVS_HASBUTTONS) && hasButton(n) && x >= iconLeft - indent();
        return button ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    }
    int textLeft(const Node* n) const {
        int x = rootIndent() + depth(n) * indent();
        if (images_) x += images_->GetImageSize().cx + 2;
        return x;
    }

    LRESULT sortChildren(HTREEITEM h, bool recurse) {
        Node* n = parentOf(h);
        if (!n) return FALSE;
        sortNode(*n, recurse);
        changed();
        return TRUE;
    }
    static void sortNode(Node& n, bool recurse) {
        // Stable, so items whose texts differ only in case keep their order.
        std::stable_sort(n.children.begin(), n.children.end(),
                         [](const auto& a, const auto& b) { return a->text.CompareNoCase(b->text) < 0; });
        if (recurse)
            for (auto& k : n.children)
                sortNode(*k, true);
    }

    HTREEITEM next(UINT code, HTREEITEM h) const {
        Node* n = node(h);
        // Follows x->parent without a check, which holds because x comes from node() and so is not
        // root_.
        auto siblingAt = [](const Node* x, int delta) -> Node* {
            const auto& kids = x->parent->children;
            auto it = std::find_if(kids.begin(), kids.end(), [x](const auto& k) { return k.get() == x; });
            std::ptrdiff_t i = (it - kids.begin()) + delta;
            return i >= 0 && i < std::ptrdiff_t(kids.size()) ? kids[size_t(i)].get() : nullptr;
        };
        switch (code) {
        case TVGN_ROOT:
            return root_.children.empty() ? nullptr : handleOf(root_.children.front().get());
        case TVGN_CARET:
            return handleOf(selected_);
        case TVGN_FIRSTVISIBLE: {
            auto shown = visible();
            return shown.empty() ? nullptr : handleOf(shown[size_t(firstRow(shown))]);
        }
        case TVGN_CHILD: {
            const Node* p = (h == TVI_ROOT || h == nullptr) ? &root_ : n;
            return p && !p->children.empty() ? handleOf(p->children.front().get()) : nullptr;
        }
        case TVGN_NEXT:
            return n ? handleOf(siblingAt(n, 1)) : nullptr;
        case TVGN_PREVIOUS:
            return n ? handleOf(siblingAt(n, -1)) : nullptr;
        case TVGN_PARENT:
            // A top-level item answers null, so the address of root_ does not leave the class.
            return n && n->parent != &root_ ? handleOf(n->parent) : nullptr;
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
            auto shown = visible();
            auto it = std::find(shown.begin(), shown.end(), n);
            // Also ends the search for an unknown handle, since null is not in the list.
            if (it == shown.end()) return nullptr;
            if (code == TVGN_NEXTVISIBLE) return it + 1 == shown.end() ? nullptr : handleOf(*(it + 1));
            return it == shown.begin() ? nullptr : handleOf(*(it - 1));
        }
        default:
            return nullptr;
        }
    }

    void tap(POINT p, bool twice) {
        Node* n = nodeAt(p.y);
        NMHDR click{nullptr, 0, twice ? NM_DBLCLK : NM_CLICK};
        if (!n) {
            notify(click);
            return;
        }
        // Without TVS_LINESATROOT a top-level item has its button span at -16 to 0, outside the
        // window, so it cannot be tapped there; draw() leaves that button out too.
        int buttonLeft = rootIndent() + depth(n) * indent() - indent();
        bool onButton =
            (style() & TVS_HASBUTTONS) && hasButton(n) && p.x >= buttonLeft && p.x < buttonLeft + indent();
        if (onButton) {
            // Both presses of a double tap toggle here, and neither selects the item nor sends a
            // click notice.
            expand(n, TVE_TOGGLE, true);
            return;
        }
        select(handleOf(n), TVC_BYMOUSE);
        // Sent after the selection, so a handler that asks for the caret gets the tapped item.
        if (notify(click)) return; // the parent took the tap
        if (twice) expand(n, TVE_TOGGLE, true);
    }

    void onKey(UINT vk) {
        NMTVKEYDOWN k;
        k.hdr.code = TVN_KEYDOWN;
        k.wVKey = WORD(vk);
        notify(k.hdr);
        if (vk == VK_RETURN) {
            NMHDR h{nullptr, 0, NM_RETURN};
            notify(h);
            return;
        }
        // Listed after the notice, because the parent may have changed the tree while handling it.
        auto shown = visible();
        if (shown.empty()) return;
        // With nothing selected there is no row to move from, so the key only picks the first one.
        if (!selected_) {
            select(handleOf(shown.front()), TVC_BYKEYBOARD);
            return;
        }
        auto it = std::find(shown.begin(), shown.end(), selected_);
        // A selection hidden in a collapsed branch is not found and gives row = shown.size(). With
        // 5 rows that is 5 against a last of 4: Down does nothing and Up picks row 4.
        int row = int(it - shown.begin());
        int last = int(shown.size()) - 1;
        switch (vk) {
        case VK_DOWN:
            if (row < last) select(handleOf(shown[size_t(row + 1)]), TVC_BYKEYBOARD);
            break;
        case VK_UP:
            if (row > 0) select(handleOf(shown[size_t(row - 1)]), TVC_BYKEYBOARD);
            break;
        case VK_HOME:
            select(handleOf(shown.front()), TVC_BYKEYBOARD);
            break;
        case VK_END:
            select(handleOf(shown.back()), TVC_BYKEYBOARD);
            break;
        case VK_RIGHT:
            // Right opens a closed item first and steps to the first child on the next press. Left
            // mirrors it, closing first and then going to the parent.
            if (!expanded(selected_) && hasButton(selected_))
                expand(selected_, TVE_EXPAND, true);
            else if (!selected_->children.empty())
                select(handleOf(selected_->children.front().get()), TVC_BYKEYBOARD);
            break;
        case VK_LEFT:
            if (expanded(selected_))
                expand(selected_, TVE_COLLAPSE, true);
            else if (selected_->parent != &root_)
                select(handleOf(selected_->parent), TVC_BYKEYBOARD);
            break;
        default:
            break;
        }
    }

    void draw(CDC& dc, const CRect& client) override {
        if (background_)
            dc.FillRect(&client, CBrush::FromHandle(background_));
        else
            dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
        dc.SetBkMode(TRANSPARENT);
        auto shown = visible();
        int first = firstRow(shown);
        // One row more than a page, to paint the row cut off by the window's lower edge.
        int end = std::min(int(shown.size()), first + rowsPerPage() + 1);
        bool focused = ::GetFocus() == hwnd_;
        for (int row = first; row < end; ++row) {
            const Node* n = shown[size_t(row)];
            int y = (row - first) * rowHeight();
            int x = rootIndent() + depth(n) * indent();
            if ((style() & TVS_HASBUTTONS) && hasButton(n) && x >= indent())
                drawButton(dc, x - indent(), y, expanded(n));
            if (images_) {
                int image = n == selected_ ? n->selectedImage : n->image;
                SIZE s = images_->GetImageSize();
                if (image >= 0)
                    images_->Draw(&dc, image, POINT{x, y + (rowHeight() - s.cy) / 2}, ILD_TRANSPARENT);
                // Advances even when the item has no image, so labels of one depth line up and
                // match textLeft().
                x += s.cx + 2;
            }
            CRect label(x, y, x + textExtent(n->text).cx + 4, y + rowHeight());
            // Without focus the selection shows only under TVS_SHOWSELALWAYS, and then in the
            // button face colour.
            bool lit = n == selected_ && (focused || (style() & TVS_SHOWSELALWAYS));
            if (lit) dc.FillSolidRect(&label, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            dc.SetTextColor(GetSysColor(lit && focused ? COLOR_HIGHLIGHTTEXT
                                        : enabled()    ? COLOR_WINDOWTEXT
                                                       : COLOR_GRAYTEXT));
            label.left += 2;
            dc.DrawText(n->text, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }

    // The plus or minus box, 9 base pixels square, centred in the indent beside the row.
    static void drawButton(CDC& dc, int x, int y, bool open) {
        const int size = WindowSystem::ScaleToDpi(9) | 1; // odd, so the sign has a middle
        const int left = x + (indent() - size) / 2, top = y + (rowHeight() - size) / 2;
        CRect box(left, top, left + size, top + size);
        dc.FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
        dc.Draw3dRect(&box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
        // At 96 dpi size is 9, so the arm is 4 - 2 = 2 and the stroke 1: a sign 5 pixels long
        // centred in the box.
        const int arm = size / 2 - WindowSystem::ScaleToDpi(2), stroke = std::max(1, size / 9);
        const int cx = left + size / 2, cy = top + size / 2;
        dc.FillSolidRect(cx - arm, cy - stroke / 2, 2 * arm + 1, stroke, ink);
        // The upright stroke turns the minus of an open item into a plus.
        if (!open) dc.FillSolidRect(cx - stroke / 2, cy - arm, stroke, 2 * arm + 1, ink);
    }

    Node root_;
    std::unordered_set<Node*> all_;
    Node* selected_ = nullptr;
    Node* top_ = nullptr;
    // A tree keeps its own bar, shown while the rows outrun the window.
    ScrolledRows scroll_{hwnd_, SB_VERT, true};
    // Borrowed from whoever set it: the tree draws with it but does not delete it.
    CImageList* images_ = nullptr;
};

} // namespace

void RegisterTreeViewClass() {
    WNDCLASS wc;
    // Without this style the system sends no WM_LBUTTONDBLCLK, and double taps would not expand
    // items.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = StandardControl::Proc<TreeViewControl>;
    wc.lpszClassName = WC_TREEVIEW;
    WindowSystem::RegisterClass(wc);
}
