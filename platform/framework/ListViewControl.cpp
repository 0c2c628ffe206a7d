// "SysListView32": items with sub-item texts, images, data and selection state, shown as a report
// with columns or as a grid of icons. Taps and keys select; the parent hears of each state change
// (LVN_ITEMCHANGED), of taps (NM_CLICK, NM_DBLCLK), keys (LVN_KEYDOWN) and header taps.
#include "platform/framework/CImageList.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/ScrolledRows.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextBuffer.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kHeaderHeight = 18;
// Least height of a row before DPI scaling; changed() also uses it as the step of the sideways
// scroll.
constexpr int kRowHeight = 16;

struct Column {
    CString text;
    // Screen pixels as the caller gives them; not scaled to the DPI.
    int width = 60;
    int format = LVCFMT_LEFT;
};

// texts[i] is the text of sub-item i. It starts with one entry and is never shrunk, which lets
// insertItem() write texts[0] without a check; sub-items not yet set are simply absent and read as
// empty through textOf().
struct Item {
    std::vector<CString> texts{CString()};
    int image = -1;
    UINT state = 0;
    LPARAM data = 0;
};

// Rows, grid and header share one geometry: perRow() turns item numbers into rows, itemRect()
// gives an item's place and itemAt() turns a point back into an item. scroll_ counts rows and
// across_ pixels, so item numbers have to be divided by perRow() before they reach scroll_. State
// changes after insertion go through changeState(), the one place that sends LVN_ITEMCHANGED;
// changes of items or columns end in changed().
class ListViewControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORLISTBOX);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_GETTEXTITEMS:
            return lp ? textItems(*reinterpret_cast<std::vector<TextItem>*>(lp)) : FALSE;
        case LVM_INSERTCOLUMN:
            return insertColumn(int(std::intptr_t(wp)), reinterpret_cast<const LVCOLUMN*>(lp));
        case LVM_DELETECOLUMN:
            if (wp >= columns_.size()) return FALSE;
            columns_.erase(columns_.begin() + std::ptrdiff_t(wp));
            changed();
            return TRUE;
        case LVM_GETCOLUMN:
            return getColumn(wp, reinterpret_cast<LVCOLUMN*>(lp));
        case LVM_GETCOLUMNWIDTH:
            return wp < columns_.size() ? columns_[wp].width : 0;
        case LVM_SETCOLUMNWIDTH:
            if (wp >= columns_.size()) return FALSE;
            columns_[wp].width = std::max(0, int(SHORT(LOWORD(DWORD_PTR(lp)))));
            changed();
            return TRUE;
        case LVM_INSERTITEM:
            return insertItem(reinterpret_cast<const LVITEM*>(lp));
        case LVM_SETITEM:
            return lp ? setItem(*reinterpret_cast<const LVITEM*>(lp)) : FALSE;
        case LVM_GETITEM:
            return lp ? getItem(*reinterpret_cast<LVITEM*>(lp)) : FALSE;
        case LVM_SETITEMTEXT: {
            if (!lp) return FALSE;
            // Works on a copy, as the index and mask are replaced and the caller's record is
            // const. The mask confines setItem() to the text.
            LVITEM item = *reinterpret_cast<const LVITEM*>(lp);
            item.iItem = int(std::intptr_t(wp));
            item.mask = LVIF_TEXT;
            return setItem(item);
        }
        case LVM_GETITEMTEXT: {
            if (wp >= items_.size() || !lp) return 0;
            auto* item = reinterpret_cast<LVITEM*>(lp);
            CString t = textOf(items_[wp], item->iSubItem);
            CopyTextToBuffer(t, item->pszText, item->cchTextMax);
            // Characters copied without the null: a text of 10 in a buffer of 8 gives 7, and a
            // size of 0 gives 0.
            return std::min(t.GetLength(), std::max(item->cchTextMax - 1, 0));
        }
        case LVM_DELETEITEM:
            return deleteItem(wp);
        case LVM_DELETEALLITEMS:
            return deleteAll();
        case LVM_GETITEMCOUNT:
            return LRESULT(items_.size());
        case LVM_SETITEMSTATE:
            return lp ? setState(int(std::intptr_t(wp)), reinterpret_cast<const LVITEM*>(lp)->state,
                                 reinterpret_cast<const LVITEM*>(lp)->stateMask)
                      : FALSE;
        case LVM_GETITEMSTATE:
            return wp < items_.size() ? LRESULT(items_[wp].state & UINT(lp)) : 0;
        case LVM_GETNEXTITEM:
            return nextItem(int(std::intptr_t(wp)), UINT(lp));
        case LVM_GETSELECTEDCOUNT:
            return LRESULT(std::count_if(items_.begin(), items_.end(),
                                         [](const Item& i) { return (i.state & LVIS_SELECTED) != 0; }));
        case LVM_GETSELECTIONMARK:
            return mark_;
        case LVM_SETSELECTIONMARK:
            return std::exchange(mark_, int(lp));
        case LVM_SETIMAGELIST:
            // Any kind other than LVSIL_NORMAL lands in small_. The previous list is handed back
            // and neither is deleted here, so the caller keeps ownership and has to keep the set
            // list alive.
            return LRESULT(std::exchange(wp == WPARAM(LVSIL_NORMAL) ? normal_ : small_,
                                         reinterpret_cast<CImageList*>(lp)));
        case LVM_GETIMAGELIST:
            return LRESULT(wp == WPARAM(LVSIL_NORMAL) ? normal_ : small_);
        case LVM_SETICONSPACING: {
            LRESULT old = MAKELPARAM(spacing_.cx, spacing_.cy);
            int cx = SHORT(LOWORD(DWORD_PTR(lp)));
            int cy = SHORT(HIWORD(DWORD_PTR(lp)));
            spacing_ = SIZE{cx > 0 ? cx : 64, cy > 0 ? cy : 64};
            changed();
            return old;
        }
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            DWORD old = extended_;
            // A mask of 0 stands for all bits. Otherwise bits outside it survive: 0x20 with mask 1
            // and value 1 becomes 0x21.
            DWORD mask = wp ? DWORD(wp) : ~DWORD(0);
            extended_ = (extended_ & ~mask) | (DWORD(lp) & mask);
            changed();
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return extended_;
        case LVM_ENSUREVISIBLE:
            if (wp >= items_.size()) return FALSE;
            ensureVisible(int(wp));
            return TRUE;
        case LVM_GETITEMRECT:
            if (wp >= items_.size() || !lp) return FALSE;
            *reinterpret_cast<RECT*>(lp) = itemRect(int(wp));
            return TRUE;
        case LVM_HITTEST: {
            if (!lp) return -1;
            auto* hit = reinterpret_cast<LVHITTESTINFO*>(lp);
            hit->iItem = itemAt(hit->pt);
            hit->flags = hit->iItem >= 0 ? 0x0E : 0x01; // on the item, or nowhere
            return hit->iItem;
        }
        case LVM_SORTITEMS:
            return sortItems(LPARAM(wp), reinterpret_cast<PFNLVCOMPARE>(lp));
        case LVM_GETTOPINDEX:
            // scroll_ counts rows: row 2 with 4 icons a row is item 8.
            return scroll_.First() * perRow();
        case LVM_GETCOUNTPERPAGE:
            return rowsPerPage() * perRow();
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            ::SetFocus(hwnd_);
            tap(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, msg == WM_LBUTTONDBLCLK);
            return 0;
        case WM_KEYDOWN:
            onKey(UINT(wp));
            return 0;
        case WM_SIZE:
            changed();
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEWHEEL:
        case WM_STYLUSPAN: {
            // A drag moves both ways; the others one bar's.
            bool down = false, across = false;
            scroll_.Take(msg, wp, lp, rowHeight(), down);
            across_.Take(msg, wp, lp, 1, across);
            if (down || across) invalidate();
            return 0;
        }
        case WM_QUERYSTYLUSPAN:
            return TRUE;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return focusChanged(msg);
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    DWORD view() const { return style() & LVS_TYPEMASK; }
    bool iconView() const { return view() == LVS_ICON; }
    bool hasHeader() const { return view() == LVS_REPORT && !(style() & LVS_NOCOLUMNHEADER); }
    int headerHeight() const { return hasHeader() ? WindowSystem::ScaleToDpi(kHeaderHeight) : 0; }
    // A small image needs its height plus 2, as it is drawn 1 pixel below the row's top: 24-pixel
    // images make 26-pixel rows where the scaled minimum is 16.
    int rowHeight() const {
        int image = small_ ? int(small_->GetImageSize().cy) + 2 : 0;
        return iconView() ? spacing_.cy : std::max(WindowSystem::ScaleToDpi(kRowHeight), image);
    }
    // A 200-pixel window with 64-pixel cells holds 3. The inner guard keeps the divisor from being
    // 0; the outer one gives at least one icon a row, as other methods divide by this result.
    int perRow() const {
        if (!iconView()) return 1;
        return std::max(1, int(WindowSystem::ClientRect(hwnd_).right) / std::max(1, int(spacing_.cx)));
    }
    int rowsPerPage() const {
        // The header takes its height off the rows' share; at least one row is counted even when
        // none fits.
        int h = int(WindowSystem::ClientRect(hwnd_).bottom) - headerHeight();
        return std::max(1, h / rowHeight());
    }

    // Client pixels, negative above the first row in sight. Icon example, unscrolled, 3 a row and
    // 64-pixel cells: item 7 is in row 2, column 1, so at x 64, y 128. Report rows shift left by
    // the sideways scroll and are at least as wide as the window when the columns are narrower.
    RECT itemRect(int i) const {
        int row = i / perRow() - scroll_.First();
        int y = headerHeight() + row * rowHeight();
        if (iconView()) {
            int x = (i % perRow()) * spacing_.cx;
            return RECT{x, y, x + spacing_.cx, y + spacing_.cy};
        }
        RECT c = WindowSystem::ClientRect(hwnd_);
        if (view() != LVS_REPORT) return RECT{0, y, c.right, y + rowHeight()};
        const int left = -across_.First();
        return RECT{left, y, left + std::max(totalWidth(), int(c.right)), y + rowHeight()};
    }
    int totalWidth() const {
        int w = 0;
        for (const Column& c : columns_)
            w += c.width;
        return w;
    }
    // Undoes itemRect(). A point right of the last icon column gives -1; without that test it
    // would be counted as the start of the next row. Outside the icon view x is ignored and the
    // whole line hits.
    int itemAt(POINT p) const {
        if (p.y < headerHeight()) return -1;
        int row = (p.y - headerHeight()) / rowHeight() + scroll_.First();
        int col = iconView() ? p.x / std::max(1, int(spacing_.cx)) : 0;
        if (col >= perRow()) return -1;
        int i = row * perRow() + col;
        return i >= 0 && i < int(items_.size()) ? i : -1;
    }
    void ensureVisible(int i) {
        changed();
        scroll_.EnsureVisible(i / perRow());
    }
    // Rounds up: 10 items at 3 a row need (10 + 2) / 3 = 4 rows.
    int rowCount() const { return (int(items_.size()) + perRow() - 1) / perRow(); }
    // After any change of items, columns or size: the rows and the bar follow, and all is redrawn.
    void changed() {
        scroll_.SetExtent(rowCount(), rowsPerPage());
        // Report columns wider than the window scroll across, by pixels.
        const int width = int(WindowSystem::ClientRect(hwnd_).right);
        // Outside the report view the width is given as 0, which leaves nothing to scroll
        // sideways.
        across_.SetExtent(view() == LVS_REPORT ? totalWidth() : 0, width,
                          WindowSystem::ScaleToDpi(kRowHeight));
        invalidate();
    }

    static CString textOf(const Item& item, int sub) {
        return sub >= 0 && size_t(sub) < item.texts.size() ? item.texts[size_t(sub)] : CString();
    }

    LRESULT insertColumn(int at, const LVCOLUMN* c) {
        if (!c) return -1;
        Column col;
        if ((c->mask & LVCF_TEXT) && c->pszText) col.text = c->pszText;
        if (c->mask & LVCF_WIDTH) col.width = c->cx;
        if (c->mask & LVCF_FMT) col.format = c->fmt;
        at = std::clamp(at, 0, int(columns_.size()));
        columns_.insert(columns_.begin() + at, col);
        changed();
        return at;
    }
    LRESULT getColumn(WPARAM index, LVCOLUMN* c) const {
        if (index >= columns_.size() || !c) return FALSE;
        const Column& col = columns_[index];
        if (c->mask & LVCF_TEXT) CopyTextToBuffer(col.text, c->pszText, c->cchTextMax);
        if (c->mask & LVCF_WIDTH) c->cx = col.width;
        if (c->mask & LVCF_FMT) c->fmt = col.format;
        return TRUE;
    }

    // Adds a whole item, so a sub-item number other than 0 is refused. The initial state is stored
    // directly and sends no LVN_ITEMCHANGED.
    LRESULT insertItem(const LVITEM* in) {
        if (!in || in->iSubItem != 0) return -1;
        Item item;
        if ((in->mask & LVIF_TEXT) && in->pszText) item.texts[0] = in->pszText;
        if (in->mask & LVIF_IMAGE) item.image = in->iImage;
        if (in->mask & LVIF_PARAM) item.data = in->lParam;
        if (in->mask & LVIF_STATE) item.state = in->state & in->stateMask;
        int at = std::clamp(in->iItem, 0, int(items_.size()));
        items_.insert(items_.begin() + at, item);
        // The mark follows its item: mark 4 becomes 5 when something goes in at 2. A mark of -1 is
        // below any position and stays.
        if (mark_ >= at) ++mark_;
        changed();
        return at;
    }

    LRESULT setItem(const LVITEM& in) {
        if (in.iItem < 0 || size_t(in.iItem) >= items_.size() || in.iSubItem < 0) return FALSE;
        Item& item = items_[size_t(in.iItem)];
        if (in.mask & LVIF_TEXT) {
            // Setting sub-item 3 on an item with one text grows it to 4, with empty texts between.
            if (item.texts.size() <= size_t(in.iSubItem)) item.texts.resize(size_t(in.iSubItem) + 1);
            item.texts[size_t(in.iSubItem)] = in.pszText ? in.pszText : L"";
        }
        // Image and data belong to the item as a whole, so they are ignored for a sub-item.
        if (in.iSubItem == 0) {
            if (in.mask & LVIF_IMAGE) item.image = in.iImage;
            if (in.mask & LVIF_PARAM) item.data = in.lParam;
        }
        changed();
        // Last, because it notifies the parent: a handler then reads the new text and data, and
        // the item reference, which a handler's insert or delete could make dangle, is not used
        // again here.
        if ((in.mask & LVIF_STATE) && in.iSubItem == 0) setState(in.iItem, in.state, in.stateMask);
        return TRUE;
    }

    LRESULT getItem(LVITEM& out) const {
        if (out.iItem < 0 || size_t(out.iItem) >= items_.size()) return FALSE;
        const Item& item = items_[size_t(out.iItem)];
        if (out.mask & LVIF_TEXT) CopyTextToBuffer(textOf(item, out.iSubItem), out.pszText, out.cchTextMax);
        if (out.mask & LVIF_IMAGE) out.iImage = item.image;
        if (out.mask & LVIF_PARAM) out.lParam = item.data;
        if (out.mask & LVIF_STATE) out.state = item.state & out.stateMask;
        return TRUE;
    }

    LRESULT deleteItem(WPARAM index) {
        if (index >= items_.size()) return FALSE;
        // The parent is told before the item goes, with its data in lParam, so it can free what
        // the data refers to.
        NMLISTVIEW n;
        n.hdr.code = LVN_DELETEITEM;
        n.iItem = int(index);
        n.lParam = items_[index].data;
        notify(n.hdr);
        items_.erase(items_.begin() + std::ptrdiff_t(index));
        // Afterwards the mark is dropped with its item or moved down: mark 4 becomes 3 when item 2
        // goes.
        if (mark_ == int(index))
            mark_ = -1;
        else if (mark_ > int(index))
            --mark_;
        changed();
        return TRUE;
    }

    LRESULT deleteAll() {
        NMLISTVIEW n;
        n.hdr.code = LVN_DELETEALLITEMS;
        // A nonzero answer asks for no LVN_DELETEITEM per item.
        bool each = !notify(n.hdr);
        while (each && !items_.empty())
            deleteItem(items_.size() - 1);
        // The loop works from the end so that no remaining item has to move. When the parent
        // declined the single notices, the items are still here and go now.
        items_.clear();
        mark_ = -1;
        scroll_.ScrollTo(0);
        changed();
        return TRUE;
    }

    // Sets state bits on one item (or every item for -1) and tells the parent of each change.
    LRESULT setState(int index, UINT state, UINT mask) {
        if (index == -1) {
            for (size_t i = 0; i < items_.size(); ++i)
                changeState(int(i), state, mask);
            return TRUE;
        }
        if (index < 0 || size_t(index) >= items_.size()) return FALSE;
        changeState(index, state, mask);
        return TRUE;
    }
    // Replaces the bits in mask and leaves the others: state 3 with mask 2 and value 0 becomes 1.
    // No change means no notification. Giving an item the focus first takes it from the holder
    // through a nested call, which sets no focus bit and so goes no deeper; the parent hears of
    // the loss before the gain.
    void changeState(int index, UINT state, UINT mask) {
        Item& item = items_[size_t(index)];
        UINT old = item.state;
        UINT next = (old & ~mask) | (state & mask);
        if (next == old) return;
        // One focused item at a time.
        if ((next & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
            for (size_t i = 0; i < items_.size(); ++i)
                if (int(i) != index && (items_[i].state & LVIS_FOCUSED)) changeState(int(i), 0, LVIS_FOCUSED);
        // Stored before the notification, so a handler that asks for the state gets the new one.
        item.state = next;
        changed();
        NMLISTVIEW n;
        n.hdr.code = LVN_ITEMCHANGED;
        n.iItem = index;
        n.uNewState = next;
        n.uOldState = old;
        n.uChanged = LVIF_STATE;
        n.lParam = item.data;
        notify(n.hdr);
    }

    // Searches after start, so -1 covers the whole list. When both flags are given the item must
    // meet both; with neither, the next index matches. Other flags are ignored.
    LRESULT nextItem(int start, UINT flags) const {
        UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED);
        for (int i = std::max(start + 1, 0); i < int(items_.size()); ++i)
            if ((items_[size_t(i)].state & want) == want) return i;
        return -1;
    }

    // The callback receives the items' data, not their indexes, and has to order them consistently
    // for std::stable_sort. Equal items keep their order, and state and image travel with the
    // item.
    LRESULT sortItems(LPARAM sortData, PFNLVCOMPARE compare) {
        if (!compare) return FALSE;
        std::stable_sort(items_.begin(), items_.end(),
                         [&](const Item& a, const Item& b) { return compare(a.data, b.data, sortData) < 0; });
        changed();
        return TRUE;
    }

    // The shared path for taps and keys. The other items are deselected first unless the tap adds,
    // and under LVS_SINGLESEL in any case. An index of -1 ends there.
    void select(int index, bool additive) {
        if (!additive || (style() & LVS_SINGLESEL))
            for (size_t i = 0; i < items_.size(); ++i)
                if (int(i) != index) changeState(int(i), 0, LVIS_SELECTED);
        if (index < 0) return;
        // Adding toggles: the XOR flips the bit and the AND keeps that bit alone, so a selected
        // item yields 0 and is turned off. It gets the focus either way.
        UINT selected =
            additive ? (items_[size_t(index)].state ^ LVIS_SELECTED) & LVIS_SELECTED : LVIS_SELECTED;
        changeState(index, selected | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        mark_ = index;
        ensureVisible(index);
    }

    void tap(POINT p, bool twice) {
        if (hasHeader() && p.y < headerHeight()) {
            // Walks the right edges: with widths 60 and 80 and no scroll, a tap at 100 passes 60
            // and stops at 140, so column 1. Header taps leave the selection alone, and one right
            // of the last column is not reported.
            int x = -across_.First();
            for (size_t c = 0; c < columns_.size(); ++c) {
                x += columns_[c].width;
                if (p.x >= x) continue;
                NMLISTVIEW n;
                n.hdr.code = LVN_COLUMNCLICK;
                n.iSubItem = int(c);
                notify(n.hdr);
                return;
            }
            return;
        }
        int i = itemAt(p);
        // Without Ctrl, a tap on blank space clears the selection, unless LVS_SHOWSELALWAYS is
        // set.
        if (i >= 0 || !(style() & LVS_SHOWSELALWAYS)) select(i, ::GetKeyState(VK_CONTROL) < 0);
        NMITEMACTIVATE n;
        n.hdr.code = twice ? NM_DBLCLK : NM_CLICK;
        n.iItem = i;
        n.ptAction = p;
        notify(n.hdr);
        if (twice && i >= 0) {
            NMITEMACTIVATE a = n;
            a.hdr.code = LVN_ITEMACTIVATE;
            notify(a.hdr);
        }
    }

    void onKey(UINT vk) {
        NMLVKEYDOWN k;
        k.hdr.code = LVN_KEYDOWN;
        k.wVKey = WORD(vk);
        // The parent hears of the key before anything else, even in an empty list or for a key the
        // list does not use.
        notify(k.hdr);
        if (vk == VK_RETURN) {
            NMHDR h{nullptr, 0, NM_RETURN};
            notify(h);
            return;
        }
        if (items_.empty()) return;
        // Looked up after the notice, in case the handler moved the focus or changed the items.
        int focus = int(nextItem(-1, LVNI_FOCUSED));
        int last = int(items_.size()) - 1;
        int step = iconView() ? perRow() : 1;
        int to = focus;
        switch (vk) {
        case VK_DOWN:
            // 10 icons at 4 a row: from 7, 7 + 4 = 11 is cut to the last, 9.
            to = focus < 0 ? 0 : std::min(focus + step, last);
            break;
        case VK_UP:
            // In the top row of icons Up stays put rather than jumping to item 0.
            to = focus < 0 ? 0 : (focus - step >= 0 ? focus - step : focus);
            break;
        case VK_RIGHT:
            if (iconView()) to = std::min(focus + 1, last);
            break;
        case VK_LEFT:
            if (iconView()) to = std::max(focus - 1, 0);
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = last;
            break;
        case VK_NEXT:
            to = std::min(std::max(focus, 0) + rowsPerPage() * step, last);
            break;
        case VK_PRIOR:
            to = std::max(focus - rowsPerPage() * step, 0);
            break;
        default:
            return;
        }
        // Reaching no new item does nothing; otherwise the move replaces the selection.
        if (to != focus && to >= 0) select(to, false);
    }

    // The items shown: from the first row in sight to one past the last.
    std::pair<int, int> shownItems() const {
        // The extra row is the one cut off at the bottom: from row 2 with 5 whole rows of 3, items
        // 6 up to but not including 24.
        const int first = scroll_.First() * perRow();
        return {first, std::min(int(items_.size()), (scroll_.First() + rowsPerPage() + 1) * perRow())};
    }

    void draw(CDC& dc, const CRect& client) override {
        dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
        dc.SetBkMode(TRANSPARENT);
        if (hasHeader()) drawHeader(dc, client);
        const auto [first, end] = shownItems();
        for (int i = first; i < end; ++i) {
            if (iconView())
                drawIcon(dc, i);
            else
                drawRow(dc, i);
        }
    }

    // The texts as drawn, each shortened by an ellipsis when it does not fit its box, for the
    // layout check.
    LRESULT textItems(std::vector<TextItem>& out) const {
        // The boxes and formats come from the functions that painting uses, so the two stay in
        // step. Empty texts are left out.
        auto add = [&](const CString& text, const CRect& box, UINT format) {
            if (text.IsEmpty()) return;
            TextItem item{text, {}};
            item.place.mode = (format & DT_WORDBREAK) ? TextPlace::Mode::Wrap : TextPlace::Mode::Line;
            item.place.box = box;
            item.place.format = format;
            out.push_back(item);
        };
        if (hasHeader())
            for (size_t c = 0; c < columns_.size(); ++c)
                add(columns_[c].text, headerTextBox(c), headerFormat(c));
        const auto [first, end] = shownItems();
        for (int i = first; i < end; ++i) {
            const Item& item = items_[size_t(i)];
            if (iconView()) {
                add(textOf(item, 0), iconLabelBox(i), kIconLabelFormat);
                continue;
            }
            for (size_t c = 0; c < cellCount(); ++c)
                add(textOf(item, int(c)), cellTextBox(i, c), cellFormat(c));
        }
        return TRUE;
    }

    static constexpr UINT kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    static constexpr UINT kIconLabelFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS;

    // Begins at the summed widths of the columns before it, less the sideways scroll, so the
    // header moves with the cells below it.
    CRect headerCell(size_t column) const {
        int x = -across_.First();
        for (size_t c = 0; c < column; ++c)
            x += columns_[c].width;
        return CRect(x, 0, x + columns_[column].width, headerHeight());
    }
    CRect headerTextBox(size_t column) const {
        CRect box = headerCell(column);
        box.DeflateRect(3, 0);
        return box;
    }
    UINT headerFormat(size_t column) const { return kLineFormat | align(columns_[column].format); }

    void drawHeader(CDC& dc, const CRect& client) {
        CRect h(0, 0, client.right, headerHeight());
        dc.FillSolidRect(&h, GetSysColor(COLOR_BTNFACE));
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        for (size_t c = 0; c < columns_.size(); ++c) {
            CRect cell = headerCell(c);
            dc.Draw3dRect(&cell, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
            CRect text = headerTextBox(c);
            dc.DrawText(columns_[c].text, &text, headerFormat(c));
        }
    }

    static UINT align(int format) {
        if (format & LVCFMT_CENTER) return DT_CENTER;
        if (format & LVCFMT_RIGHT) return DT_RIGHT;
        return DT_LEFT;
    }

    // Hides the highlight of an unfocused list that lacks the style; the selection itself stays.
    bool showSelected() const { return ::GetFocus() == hwnd_ || (style() & LVS_SHOWSELALWAYS); }

    // At least 1, so a report without columns still shows the items' main text.
    size_t cellCount() const { return view() == LVS_REPORT ? std::max<size_t>(columns_.size(), 1) : 1; }

    // A row's cell of a column, the whole row's width outside the report view.
    CRect rowCell(int i, size_t column) const {
        const CRect r(itemRect(i));
        if (view() != LVS_REPORT || columns_.empty()) return r;
        int x = r.left;
        for (size_t c = 0; c < column; ++c)
            x += columns_[c].width;
        const int width = column < columns_.size() ? columns_[column].width : r.Width();
        return CRect(x, r.top, x + width, r.bottom);
    }
    // Where the cell's text is drawn: inside its margins, right of the row's small icon.
    CRect cellTextBox(int i, size_t column) const {
        CRect box = rowCell(i, column);
        box.DeflateRect(2, 0);
        // Leaves room for the picture drawRow() puts at the cell's left + 2: with a 16-pixel image
        // the text begins at 2 + 16 + 2 = 20.
        if (column == 0 && small_ && items_[size_t(i)].image >= 0) box.left += small_->GetImageSize().cx + 2;
        return box;
    }
    // cellCount() can be 1 with no columns at all, hence the bounds check.
    UINT cellFormat(size_t column) const {
        return kLineFormat | (column < columns_.size() ? align(columns_[column].format) : DT_LEFT);
    }

    void drawRow(CDC& dc, int i) {
        const Item& item = items_[size_t(i)];
        bool selected = (item.state & LVIS_SELECTED) && showSelected();
        // In a report the highlight covers the first cell alone unless LVS_EX_FULLROWSELECT is
        // set; in the other views the row is one cell.
        bool full = (extended_ & LVS_EX_FULLROWSELECT) || view() != LVS_REPORT;
        for (size_t c = 0; c < cellCount(); ++c) {
            const CRect cell = rowCell(i, c);
            bool lit = selected && (full || c == 0);
            if (lit) dc.FillSolidRect(&cell, GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(lit         ? COLOR_HIGHLIGHTTEXT
                                        : enabled() ? COLOR_WINDOWTEXT
                                                    : COLOR_GRAYTEXT));
            if (c == 0 && small_ && item.image >= 0)
                small_->Draw(&dc, item.image, POINT{cell.left + 2, cell.top + 1}, ILD_TRANSPARENT);
            CRect text = cellTextBox(i, c);
            dc.DrawText(textOf(item, int(c)), &text, cellFormat(c));
            // Drawn after the text, so the line lies on top of the cell's last pixel row.
            if (extended_ & LVS_EX_GRIDLINES) {
                CRect line(cell.left, cell.bottom - 1, cell.right, cell.bottom);
                dc.FillSolidRect(&line, GetSysColor(COLOR_BTNFACE));
            }
        }
    }

    int iconImageHeight(int i) const {
        return normal_ && items_[size_t(i)].image >= 0 ? int(normal_->GetImageSize().cy) : 0;
    }
    // The 4 pixels are 2 above the picture and 2 below it: a 32-pixel image puts the label's top
    // at 36.
    CRect iconLabelBox(int i) const {
        const CRect r(itemRect(i));
        return CRect(r.left + 1, r.top + iconImageHeight(i) + 4, r.right - 1, r.bottom);
    }

    void drawIcon(CDC& dc, int i) {
        const Item& item = items_[size_t(i)];
        CRect r(itemRect(i));
        if (iconImageHeight(i) > 0) {
            SIZE s = normal_->GetImageSize();
            normal_->Draw(&dc, item.image, POINT{r.left + (r.Width() - s.cx) / 2, r.top + 2},
                          ILD_TRANSPARENT);
        }
        CRect label = iconLabelBox(i);
        bool selected = (item.state & LVIS_SELECTED) && showSelected();
        if (selected) dc.FillSolidRect(&label, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        dc.DrawText(textOf(item, 0), &label, kIconLabelFormat);
    }

    std::vector<Column> columns_;
    std::vector<Item> items_;
    // Both image lists come from LVM_SETIMAGELIST and are not owned; null until then, which the
    // drawing code checks.
    CImageList* normal_ = nullptr;
    CImageList* small_ = nullptr;
    SIZE spacing_{64, 64};
    DWORD extended_ = 0;
    // Item last picked by tap or key, or set by message; -1 for none. Insertions and deletions
    // shift it.
    int mark_ = -1;
    // A list view keeps its own bars, shown while the rows or columns outrun the window.
    ScrolledRows scroll_{hwnd_, SB_VERT, true};
    ScrolledRows across_{hwnd_, SB_HORZ, true};
};

} // namespace

void RegisterListViewClass() {
    WNDCLASS wc;
    // Needed for WM_LBUTTONDBLCLK, on which NM_DBLCLK and LVN_ITEMACTIVATE depend.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = StandardControl::Proc<ListViewControl>;
    wc.lpszClassName = WC_LISTVIEW;
    WindowSystem::RegisterClass(wc);
}
