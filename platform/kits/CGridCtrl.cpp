/*
 * Runs a scrolling grid: it keeps rows of text compactly, turns window messages into focus,
 * selection, sorting, editing and scrolling, and paints the cells in sight. A text lives in one of
 * three places, borrowed views, the row's joined string or a cell object made on demand, and
 * textAt reads whichever holds it. Changes of structure end in Refresh, which recomputes the
 * scroll ranges and repaints; the setters of single items, widths and heights leave that to the
 * caller. An in-place editor ends through onEditorEnded, which stores the text, tells the parent
 * and moves the focus.
 */
#include "platform/kits/CGridCtrl.h"
#include "platform/kits/CTextWidthCache.h"

#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <utility>

namespace {

// One set of hooks serves the grids of the whole program. Being a local static, it is built on the
// first call, whatever the order in which other statics are initialised.
GridProgramHooks& hooks() {
    static GridProgramHooks h;
    return h;
}

constexpr int kMinRowHeight = 18;
constexpr int kMinColumnWidth = 40;
// Kept free on both sides of a cell's text, left of its image, and between the image and the text.
constexpr int kTextMargin = 3;
// How far an arrow of the bar across moves the columns (base pixels).
constexpr int kArrowStep = 16;

// CLR_DEFAULT is resolved at drawing time rather than stored, so a changed system colour shows at
// the next paint.
COLORREF orSystem(COLORREF colour, int systemColour) {
    return colour != CLR_DEFAULT ? colour : GetSysColor(systemColour);
}

} // namespace

void CGridCtrl::SetProgramHooks(GridProgramHooks h) {
    hooks() = std::move(h);
}

const GridProgramHooks& CGridCtrl::ProgramHooks() {
    return hooks();
}

void CGridCtrl::RegisterWindowClass() {
    if (WindowSystem::IsClassRegistered(kClassName)) return;
    WNDCLASS wc;
    // Without CS_DBLCLKS the window would get a second WM_LBUTTONDOWN instead of WM_LBUTTONDBLCLK,
    // and the double-click handler would not run.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = AfxWndProc;
    wc.lpszClassName = kClassName;
    WindowSystem::RegisterClass(wc);
}

// The order matters: the default height is set first because SetRowCount copies it into each new
// row, and the fixed counts come last because they are held against the sizes already set. The
// Refresh calls inside do nothing yet, as there is no window.
CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols) {
    RegisterWindowClass();
    defaultCell_.SetSize(CSize(defaultCell_.GetSize().cx,
                               std::max(defaultCell_.GetSize().cy, WindowSystem::ScaleToDpi(kMinRowHeight))));
    SetColumnCount(cols);
    SetRowCount(rows);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        paint();
        return 0;
    });
    MapMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM lp) {
        onLButtonDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, false);
        return 0;
    });
    MapMessage(WM_LBUTTONDBLCLK, [this](WPARAM, LPARAM lp) {
        onLButtonDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, true);
        return 0;
    });
    MapMessage(WM_KEYDOWN, [this](WPARAM wp, LPARAM) {
        onKeyDown(UINT(wp));
        return 0;
    });
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM) {
        Refresh();
        return 0;
    });
    // scroll_ and across_ are empty until setScrollExtents first runs, hence the tests here. A
    // vertical move must go through scrolled, since topRow_ repeats the scroller's position; a
    // move across needs only the repaint.
    MapMessage(WM_VSCROLL, [this](WPARAM wp, LPARAM) {
        if (scroll_ && scroll_->Scroll(LOWORD(wp), SHORT(HIWORD(wp)))) scrolled();
        return 0;
    });
    MapMessage(WM_MOUSEWHEEL, [this](WPARAM wp, LPARAM) {
        if (scroll_ && scroll_->Wheel(SHORT(HIWORD(wp)))) scrolled();
        return 0;
    });
    MapMessage(WM_HSCROLL, [this](WPARAM wp, LPARAM) {
        if (across_ && across_->Scroll(LOWORD(wp), SHORT(HIWORD(wp)))) Invalidate();
        return 0;
    });
    // A drag on the cells scrolls them both ways; a tap picks the cell as before.
    MapMessage(WM_QUERYSTYLUSPAN, [](WPARAM, LPARAM) { return LRESULT(TRUE); });
    // The movement across comes in wp and the one down in lp; the cast through intptr_t keeps a
    // negative movement negative. Both scrollers are asked before any repaint, so a slanting drag
    // moves both ways. The step down is a default row's height, held at 1 or more.
    MapMessage(WM_STYLUSPAN, [this](WPARAM wp, LPARAM lp) {
        const bool across = across_ && across_->Pan(int(std::intptr_t(wp)), 1);
        if (scroll_ && scroll_->Pan(int(lp), std::max(GetDefCellHeight(), 1))) scrolled();
        if (across) Invalidate();
        return 0;
    });
    MapMessage(WM_CHAR, [this](WPARAM wp, LPARAM) {
        onChar(UINT(wp));
        return 0;
    });
    // In a dialog this keeps the arrows, Enter and Tab coming to the grid instead of moving
    // between the dialog's controls.
    MapMessage(WM_GETDLGCODE,
               [](WPARAM, LPARAM) { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; });
    // The texts the cells show, each in its own box, for the layout check.
    MapMessage(WM_GETTEXTITEMS, [this](WPARAM, LPARAM lp) {
        // lp carries a pointer to the sender's vector, which is added to in place; the sender must
        // therefore be in the same process.
        if (!lp) return LRESULT(FALSE);
        shownTexts(*reinterpret_cast<std::vector<TextItem>*>(lp));
        return LRESULT(TRUE);
    });
    // An editor made by the createEditor hook must use IDC_INPLACE_CONTROL as its id and send
    // GVN_ENDLABELEDIT, or its end goes unnoticed here and editor_ stays set.
    MapNotify(GVN_ENDLABELEDIT, IDC_INPLACE_CONTROL, [this](NMHDR* h, LRESULT*) { onEditorEnded(h); });
    MapControl(CBN_SELENDOK, IDC_INPLACE_CONTROL, [this] { endListEdit(true); });
    MapControl(CBN_SELENDCANCEL, IDC_INPLACE_CONTROL, [this] { endListEdit(false); });
    // Focus going to the dropped list is no end of the edit.
    MapControl(CBN_KILLFOCUS, IDC_INPLACE_CONTROL, [this] {
        if (!::SendMessage(editor_, CB_GETDROPPEDSTATE, 0, 0)) endListEdit(false);
    });
}

CGridCtrl::~CGridCtrl() {
    // The editor ends while the grid is still whole: its end notification calls into the grid.
    if (::IsWindow(editor_)) ::DestroyWindow(editor_);
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
    return CreateEx(0, kClassName, L"", style | WS_CHILD, rect, parent, id);
}

// Structure ------------------------------------------------------------------------------------

void CGridCtrl::ownTexts(Row& row) {
    // Turns borrowed views into the row's own storage before a change. ends holds running totals:
    // "ab", "" and "cde" become the string "abcde" with ends 2, 2, 5. A row that already owns its
    // texts is left alone.
    if (!row.views) return;
    const std::span<const std::wstring_view> views(row.views, row.viewCount);
    row.views = nullptr;
    row.viewCount = 0;
    for (const std::wstring_view text : views) {
        row.texts.append(text);
        row.ends.push_back(std::uint32_t(row.texts.size()));
    }
}

// A row's columns past its texts read as empty and its cells are made on first use, so a row
// costs what was put in it.
void CGridCtrl::newRow(Row& row) {
    // Cuts a row to the column count. Ends 2, 2, 5 cut to two columns leave 2, 2 and a string of
    // two characters; the text cut off does not come back when columns are added again. Added
    // columns need no entry here.
    row.viewCount = std::min(row.viewCount, std::uint32_t(cols_));
    if (row.ends.size() > size_t(cols_)) {
        row.ends.resize(size_t(cols_));
        row.texts.resize(row.ends.empty() ? 0 : row.ends.back());
    }
    if (!row.cells.empty()) row.cells.resize(size_t(cols_));
}

void CGridCtrl::resizeRows() {
    for (Row& row : rows_)
        newRow(row);
}

// A text starts where the column before it ends: with ends 2, 2, 5, column 2 is the three
// characters from 2. The result points into the row's storage, so it must not be kept across a
// change to that row.
std::wstring_view CGridCtrl::rowText(const Row& row, size_t col) {
    if (row.views) return col < row.viewCount ? row.views[col] : std::wstring_view();
    if (col >= row.ends.size()) return {};
    const size_t start = col ? row.ends[col - 1] : 0;
    return std::wstring_view(row.texts).substr(start, row.ends[col] - start);
}

// Replaces one text inside the joined string and shifts the ends of this and the later columns by
// the difference in length.
void CGridCtrl::setRowText(Row& row, size_t col, std::wstring_view text) {
    ownTexts(row);
    if (col >= row.ends.size()) {
        // A column past the stored ones reads as empty already, so there is nothing to keep.
        if (text.empty()) return;
        // The skipped columns get the present length as their end and so read as empty. With "ab"
        // alone, setting column 2 to "xy" makes the ends 2, 2, 2 here, and 2, 2, 4 with "abxy"
        // below.
        row.ends.resize(col + 1, std::uint32_t(row.texts.size()));
    }
    const size_t start = col ? row.ends[col - 1] : 0;
    const size_t old = row.ends[col] - start;
    row.texts.replace(start, old, text);
    // Lengths past 32 bits cannot be kept; such a row's texts could not be shown anyway.
    for (size_t c = col; c < row.ends.size(); ++c)
        row.ends[c] = std::uint32_t(row.ends[c] - old + text.size());
}

BOOL CGridCtrl::SetRowCount(int rows) {
    if (rows < 0) return FALSE;
    // A table sized at once grows its rows at once; one grown row by row still doubles.
    if (size_t(rows) > rows_.capacity()) {
        // Both vectors get the same room: from a capacity of 8, asking for 9 rows reserves 16, and
        // asking for 100 reserves 100.
        rows_.reserve(std::max(size_t(rows), 2 * rows_.capacity()));
        heights_.reserve(rows_.capacity());
    }
    while (int(rows_.size()) < rows) {
        rows_.emplace_back();
        newRow(rows_.back());
        heights_.push_back(GetDefCellHeight());
    }
    rows_.resize(size_t(rows));
    heights_.resize(size_t(rows));
    // What refers to rows is drawn back inside the new size. Ten rows cut to four, with one fixed
    // and topRow_ at 7, give topRow_ 3. With no scrolled rows left, topRow_ rests at fixedRows_.
    fixedRows_ = std::min(fixedRows_, rows);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rows - 1));
    if (!validCell(focus_.row, 0)) focus_ = CCellID();
    if (selection_.GetMaxRow() >= rows) selection_ = CCellRange();
    // The marks are kept by row number, so a newly set row count drops them, even when the table
    // only grew.
    clearPickedRows();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int cols) {
    if (cols < 0) return FALSE;
    cols_ = cols;
    // Only added columns get this starting width; those already there keep theirs.
    widths_.resize(size_t(cols), std::max(defaultCell_.GetSize().cx * 2, kMinColumnWidth));
    fixedCols_ = std::min(fixedCols_, cols);
    resizeRows();
    if (focus_.col >= cols) focus_ = CCellID();
    if (selection_.GetMaxCol() >= cols) selection_ = CCellRange();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int rows) {
    if (rows < 0) return FALSE;
    // Asking for more fixed rows than there are grows the table, so fixedRows_ never exceeds the
    // row count; SortItems relies on this when it subtracts the two.
    if (rows > GetRowCount()) SetRowCount(rows);
    fixedRows_ = rows;
    topRow_ = std::max(topRow_, fixedRows_);
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int cols) {
    if (cols < 0) return FALSE;
    if (cols > cols_) SetColumnCount(cols);
    fixedCols_ = cols;
    Refresh();
    return TRUE;
}

// A position below 0 or past the end appends. Gives back the row's place, or -1 for a grid without
// columns, which has nowhere to put the heading.
int CGridCtrl::InsertRow(LPCTSTR heading, int before) {
    if (cols_ == 0) return -1;
    if (before < 0 || before > GetRowCount()) before = GetRowCount();
    rows_.insert(rows_.begin() + before, Row());
    heights_.insert(heights_.begin() + before, GetDefCellHeight());
    if (heading) SetItemText(before, 0, heading);
    // The focus stays with its own row: inserting before row 3 while the focus is on row 5 moves
    // it to 6.
    if (focus_.IsValid() && focus_.row >= before) ++focus_.row;
    Refresh();
    return before;
}

BOOL CGridCtrl::DeleteRow(int row) {
    if (row < 0 || row >= GetRowCount()) return FALSE;
    rows_.erase(rows_.begin() + row);
    heights_.erase(heights_.begin() + row);
    // This comes before the clamp of topRow_ below, which takes fixedRows_ as its lower limit.
    if (row < fixedRows_) --fixedRows_;
    if (focus_.row == row)
        focus_ = CCellID();
    else if (focus_.row > row)
        --focus_.row;
    selection_ = CCellRange();
    clearPickedRows();
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, GetRowCount() - 1));
    Refresh();
    return TRUE;
}

// The columns go too, so the column count has to be set again before rows can take texts. The rows
// are cleared before viewOwners_, so that no row is left pointing into memory whose owner has been
// let go.
BOOL CGridCtrl::DeleteAllItems() {
    rows_.clear();
    viewOwners_.clear();
    heights_.clear();
    widths_.clear();
    cols_ = fixedRows_ = fixedCols_ = 0;
    focus_ = CCellID();
    selection_ = CCellRange();
    clearPickedRows();
    topRow_ = 0;
    Refresh();
    return TRUE;
}

// Header rows, column count and widths stay, ready for the table to be filled again.
void CGridCtrl::DeleteNonFixedRows() {
    SetRowCount(fixedRows_);
}

// Cells ------------------------------------------------------------------------------------------

bool CGridCtrl::validCell(int row, int col) const {
    return row >= 0 && row < GetRowCount() && col >= 0 && col < cols_;
}

// The cell takes over the text the row kept for it.
CGridCell* CGridCtrl::GetCell(int row, int col) {
    // Makes the cell on first use, and the first cell of a row also costs a pointer for each
    // column. Cells are held by unique_ptr, so the pointer given out survives a sort or a growing
    // table; it ends when its row or column goes. Reading alone should use attributes or textAt,
    // which make nothing.
    if (!validCell(row, col)) return nullptr;
    Row& r = rows_[size_t(row)];
    if (r.cells.empty()) r.cells.resize(size_t(cols_));
    std::unique_ptr<CGridCell>& cell = r.cells[size_t(col)];
    if (!cell) {
        cell = std::make_unique<CGridCell>();
        const std::wstring_view text = rowText(r, size_t(col));
        if (!text.empty()) {
            // The text is copied into the cell first, because the view points into the very
            // storage that the next line empties. Afterwards the text is in one place only.
            cell->SetText(CString(text));
            setRowText(r, size_t(col), {});
        }
    }
    return cell.get();
}

// A cell asked for is a cell from then on, as in the kit's tables that make every cell.
const CGridCell* CGridCtrl::GetCell(int row, int col) const {
    return const_cast<CGridCtrl*>(this)->GetCell(row, col);
}

// Looks without making: null for a cell nobody has asked for yet. The row must exist.
const CGridCell* CGridCtrl::madeCell(size_t row, size_t col) const {
    const Row& r = rows_[row];
    return col < r.cells.size() ? r.cells[col].get() : nullptr;
}

// Cells not yet made share one blank, so this is right for colours, format, image and state but
// not for text: the blank's text is empty even when the row keeps one. Texts are read through
// textAt.
const CGridCell& CGridCtrl::cellAt(size_t row, size_t col) const {
    static const CGridCell blank;
    const CGridCell* cell = madeCell(row, col);
    return cell ? *cell : blank;
}

// The checked form of cellAt, for row and column numbers that come from callers; null outside the
// grid.
const CGridCell* CGridCtrl::attributes(int row, int col) const {
    return validCell(row, col) ? &cellAt(size_t(row), size_t(col)) : nullptr;
}

// A made cell took the row's text over, so it is asked first. The view lasts only until that text
// changes.
std::wstring_view CGridCtrl::textAt(size_t row, size_t col) const {
    const CGridCell* cell = madeCell(row, col);
    return cell ? cell->GetText().view() : rowText(rows_[row], col);
}

BOOL CGridCtrl::SetItemText(int row, int col, LPCTSTR text) {
    return SetItemText(row, col, std::wstring_view(text ? text : L""));
}

// Writes to the place that holds the text now, and makes no cell for it. Neither this nor the
// other item setters below repaint; call RedrawCell or Refresh after a batch.
BOOL CGridCtrl::SetItemText(int row, int col, std::wstring_view text) {
    if (!validCell(row, col)) return FALSE;
    if (CGridCell* cell = const_cast<CGridCell*>(madeCell(size_t(row), size_t(col))))
        cell->SetText(CString(text));
    else
        setRowText(rows_[size_t(row)], size_t(col), text);
    return TRUE;
}

// More texts than columns are refused as a whole. Fewer are accepted, and the remaining columns
// keep what they had.
BOOL CGridCtrl::SetRowTexts(int row, std::span<const std::wstring_view> texts) {
    if (row < 0 || row >= GetRowCount() || texts.size() > size_t(cols_)) return FALSE;
    Row& r = rows_[size_t(row)];
    if (r.ends.empty() && r.cells.empty() && !r.views) {
        // A new row's texts go in with one allocation each for the texts and their ends.
        size_t length = 0;
        for (const std::wstring_view text : texts)
            length += text.size();
        r.texts.reserve(length);
        r.ends.reserve(texts.size());
        for (const std::wstring_view text : texts) {
            r.texts.append(text);
            r.ends.push_back(std::uint32_t(r.texts.size()));
        }
        return TRUE;
    }
    for (size_t col = 0; col < texts.size(); ++col)
        SetItemText(row, int(col), texts[col]);
    return TRUE;
}

BOOL CGridCtrl::SetRowTextViews(int row, std::span<const std::wstring_view> texts,
                                const std::shared_ptr<const void>& owner) {
    if (row < 0 || row >= GetRowCount() || texts.size() > size_t(cols_)) return FALSE;
    Row& r = rows_[size_t(row)];
    // Only an untouched row can borrow; one that already holds texts, cells or views takes copies
    // instead.
    if (!r.ends.empty() || !r.cells.empty() || r.views) return SetRowTexts(row, texts);
    // Rows are mostly set one after another from one owner, kept once.
    if (viewOwners_.empty() || viewOwners_.back() != owner) viewOwners_.push_back(owner);
    // The row keeps the address of the array of views itself, not just of the characters. The
    // owner must therefore keep both alive and unmoved.
    r.views = texts.data();
    r.viewCount = std::uint32_t(texts.size());
    return TRUE;
}

// Header rows are never virtual; their texts come from the grid's own storage.
bool CGridCtrl::isVirtualRow(int row) const {
    return virtual_ && callback_ && row >= fixedRows_;
}

CString CGridCtrl::displayText(int row, int col) const {
    if (isVirtualRow(row)) {
        GV_DISPINFO info;
        info.hdr.hwndFrom = m_hWnd;
        info.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
        info.hdr.code = GVN_GETDISPINFO;
        info.item.row = row;
        info.item.col = col;
        // When the callback returns zero, the text stored in the grid is shown instead. The
        // callback may be asked about a row or column outside the grid, since the bounds are
        // tested only for the stored text.
        if (callback_(&info)) return info.item.strText;
    }
    return validCell(row, col) ? CString(textAt(size_t(row), size_t(col))) : CString();
}

// Gives the text as shown, so in a virtual grid it comes from the callback and not from the cell.
CString CGridCtrl::GetItemText(int row, int col) const {
    return displayText(row, col);
}

// Like the setters after it, goes through GetCell and thereby makes the cell; it gives FALSE
// outside the grid. The getters use attributes, so reading a large table creates no cells.
BOOL CGridCtrl::SetItemData(int row, int col, LPARAM data) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetData(data);
    return TRUE;
}

LPARAM CGridCtrl::GetItemData(int row, int col) const {
    const CGridCell* c = attributes(row, col);
    return c ? c->GetData() : 0;
}

BOOL CGridCtrl::SetItemImage(int row, int col, int image) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetImage(image);
    return TRUE;
}

int CGridCtrl::GetItemImage(int row, int col) const {
    const CGridCell* c = attributes(row, col);
    return c ? c->GetImage() : -1;
}

BOOL CGridCtrl::SetItemState(int row, int col, UINT state) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetState(state);
    return TRUE;
}

// The fixed, selected and focused bits are worked out from the grid at each call and added to the
// cell's own. Handing the result back to SetItemState would store them in the cell, where they
// would remain after the focus or selection had moved on.
UINT CGridCtrl::GetItemState(int row, int col) const {
    const CGridCell* c = attributes(row, col);
    if (!c) return 0;
    UINT state = c->GetState();
    if (row < fixedRows_ || col < fixedCols_) state |= GVIS_FIXED;
    if (IsCellSelected(row, col)) state |= GVIS_SELECTED;
    if (focus_ == CCellID(row, col)) state |= GVIS_FOCUSED;
    return state;
}

BOOL CGridCtrl::SetItemFormat(int row, int col, UINT format) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetFormat(format);
    return TRUE;
}

UINT CGridCtrl::GetItemFormat(int row, int col) const {
    const CGridCell* c = attributes(row, col);
    if (!c) return 0;
    // The drawing and the editor's alignment both take the format from here, so a cell left at
    // CLR_DEFAULT follows the default cell in both.
    return c->GetFormat() == CLR_DEFAULT ? defaultCell_.GetFormat() : c->GetFormat();
}

BOOL CGridCtrl::SetItemBkColour(int row, int col, COLORREF color) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetBackClr(color);
    return TRUE;
}

BOOL CGridCtrl::SetItemFgColour(int row, int col, COLORREF color) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetTextClr(color);
    return TRUE;
}

BOOL CGridCtrl::SetItemFont(int row, int col, const LOGFONT* font) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetFont(font);
    return TRUE;
}

// Every field of the item is written, so each must be filled in, not only those meant to change.
// The cell's font, options, check box and input-field modes stay as they are.
BOOL CGridCtrl::SetItem(const GV_ITEM* item) {
    CGridCell* c = item ? GetCell(item->row, item->col) : nullptr;
    if (!c) return FALSE;
    c->SetText(item->strText);
    c->SetImage(item->iImage);
    c->SetData(item->lParam);
    c->SetState(item->nState);
    c->SetFormat(item->nFormat);
    c->SetBackClr(item->crBkClr);
    c->SetTextClr(item->crFgClr);
    return TRUE;
}

BOOL CGridCtrl::SetCellReadOnly(int row, int col, BOOL readOnly, COLORREF background) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    // Only the read-only bit changes here; a mark such as GVIS_MODIFIED is kept. The background is
    // replaced in both directions, so pass CLR_DEFAULT to give the cell its usual colour back.
    c->SetState(readOnly ? (c->GetState() | GVIS_READONLY) : (c->GetState() & ~GVIS_READONLY));
    c->SetBackClr(background);
    return TRUE;
}

BOOL CGridCtrl::IsCellEditable(int row, int col) const {
    const CGridCell* c = attributes(row, col);
    return c && editable_ && !listMode_ && !c->IsReadOnly() && row >= fixedRows_ && col >= fixedCols_;
}

BOOL CGridCtrl::SetCellOptions(int row, int col, std::vector<CString> options) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetOptions(std::move(options));
    return TRUE;
}

BOOL CGridCtrl::SetCellCheck(int row, int col, BOOL checkBox, BOOL checked) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetCheckBox(checkBox != FALSE);
    c->SetCheck(checked != FALSE);
    return TRUE;
}

BOOL CGridCtrl::GetCellCheck(int row, int col) const {
    const CGridCell* c = attributes(row, col);
    return c && c->GetCheck() ? TRUE : FALSE;
}

BOOL CGridCtrl::SetItemEditEx(int row, int col, UINT modes, int show) {
    CGridCell* c = GetCell(row, col);
    if (!c) return FALSE;
    c->SetEditEx(modes, show);
    return TRUE;
}

// The bands are counted from the first scrolled row, and CLR_DEFAULT switches a band off.
void CGridCtrl::SetRowColors(COLORREF even, COLORREF odd) {
    rowEven_ = even;
    rowOdd_ = odd;
    Refresh();
}

// Sizes ------------------------------------------------------------------------------------------

BOOL CGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= cols_) return FALSE;
    // A width of 0 hides the column: it is neither painted nor widened by ExpandColumnsToFit.
    widths_[size_t(col)] = std::max(width, 0);
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int col) const {
    return col >= 0 && col < cols_ ? widths_[size_t(col)] : 0;
}

BOOL CGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= GetRowCount()) return FALSE;
    heights_[size_t(row)] = std::max(height, 0);
    return TRUE;
}

int CGridCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < GetRowCount() ? heights_[size_t(row)] : 0;
}

void CGridCtrl::SetDefCellHeight(int height) {
    // Rows already in the table keep their heights; only rows added later take the new one.
    defaultCell_.SetSize(CSize(defaultCell_.GetSize().cx, height));
}

void CGridCtrl::AutoSizeColumn(int col) {
    if (col < 0 || col >= cols_) return;
    autoSizeColumns(col, col + 1);
}

void CGridCtrl::AutoSizeColumns() {
    autoSizeColumns(0, cols_);
}

void CGridCtrl::autoSizeColumns(int first, int end) {
    CDC dc;
    // A memory context on the screen's format allows measuring before the grid has a window.
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    const LOGFONT& description = defaultCell_.GetActiveFont();
    font.CreateFontIndirect(&description);
    CFont* old = dc.SelectObject(&font);
    // A long table repeats its texts and number patterns: each is measured once.
    CTextWidthCache widths(dc, description);
    // Starting again from the minimum lets a column shrink as well as grow, and brings a hidden
    // column back.
    for (int c = first; c < end; ++c)
        widths_[size_t(c)] = kMinColumnWidth;
    // Row after row, each row's texts read where they lie together; each column is a lane of its
    // own, as its texts follow each other in pattern.
    for (int r = 0; r < GetRowCount(); ++r) {
        for (int c = first; c < end; ++c) {
            // A grid that is not virtual shows its cells' own texts, read without a copy.
            const size_t lane = size_t(c - first);
            const int text = isVirtualRow(r) ? widths.Width(displayText(r, c).view(), lane)
                                             : widths.Width(textAt(size_t(r), size_t(c)), lane);
            int& width = widths_[size_t(c)];
            // A text 50 wide needs 50 + 6 + 2 = 58; one 30 wide needs 38 and stays at the minimum
            // of 40.
            width = std::max(width, text + 2 * kTextMargin + 2);
        }
    }
    // The old font goes back before the local one is destroyed, as GDI does not delete a font that
    // is still selected.
    dc.SelectObject(old);
}

int CGridCtrl::totalWidth() const {
    int w = 0;
    for (int x : widths_)
        w += x;
    return w;
}

int CGridCtrl::fixedWidth() const {
    int w = 0;
    for (int c = 0; c < std::min(fixedCols_, cols_); ++c)
        w += widths_[size_t(c)];
    return w;
}

// Fixed columns stay put and the others move left by the scrolled distance. With widths 50, 60 and
// 70, one fixed column and a scroll of 20, column 2 starts at 110 - 20 = 90.
int CGridCtrl::columnLeft(int col) const {
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += widths_[size_t(c)];
    return col < fixedCols_ ? x : x - leftPixels();
}

void CGridCtrl::ExpandLastColumn() {
    if (cols_ == 0 || !::IsWindow(m_hWnd)) return;
    CRect client;
    GetClientRect(&client);
    // Only spare room is handed out; columns wider than the window together are left as they are.
    const int spare = client.Width() - totalWidth();
    if (spare > 0) widths_.back() += spare;
}

void CGridCtrl::ExpandColumnsToFit() {
    if (cols_ == 0 || !::IsWindow(m_hWnd)) return;
    CRect client;
    GetClientRect(&client);
    const int spare = client.Width() - totalWidth();
    if (spare <= 0) return;
    int shown = 0;
    for (int w : widths_)
        shown += w > 0 ? 1 : 0;
    if (shown == 0) return;
    int given = 0, seen = 0;
    for (int& w : widths_) {
        if (w == 0) continue; // hidden columns stay hidden
        ++seen;
        // The last shown column takes what the division leaves: 10 spare pixels over three columns
        // give 3, 3 and 4.
        const int add = seen == shown ? spare - given : spare / shown;
        w += add;
        given += add;
    }
}

void CGridCtrl::ExpandRowsToFit() {
    if (rows_.empty() || !::IsWindow(m_hWnd)) return;
    CRect client;
    GetClientRect(&client);
    int total = 0;
    for (int h : heights_)
        total += h;
    const int spare = client.Height() - total;
    if (spare <= 0) return;
    const int n = GetRowCount();
    // The remainder goes to the last row: 11 spare pixels over four rows give 2, 2, 2 and 5.
    for (int r = 0; r < n; ++r)
        heights_[size_t(r)] += spare / n + (r == n - 1 ? spare % n : 0);
}

CRect CGridCtrl::GetCellRect(int row, int col) const {
    if (!validCell(row, col)) return CRect(0, 0, 0, 0);
    const int x = columnLeft(col);
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r)
            y += heights_[size_t(r)];
    } else {
        for (int r = 0; r < fixedRows_; ++r)
            y += heights_[size_t(r)];
        // A row scrolled off the top gets a place far above the window, without adding up the
        // heights between.
        if (row < topRow_) return CRect(x, -1000, x + widths_[size_t(col)], -1000 + heights_[size_t(row)]);
        for (int r = topRow_; r < row; ++r)
            y += heights_[size_t(r)];
    }
    return CRect(x, y, x + widths_[size_t(col)], y + heights_[size_t(row)]);
}

CCellID CGridCtrl::GetCellFromPt(POINT p) const {
    // The fixed columns lie over the scrolled ones.
    int col = -1;
    for (int c = cols_ - 1; c >= 0; --c) {
        const int x = columnLeft(c);
        // A scrolled column counts only to the right of the fixed ones; further left it lies
        // hidden beneath them, and the fixed column drawn there must get the click.
        if (p.x >= x && p.x < x + widths_[size_t(c)] && (c < fixedCols_ || p.x >= fixedWidth())) col = c;
        if (col >= 0 && c < fixedCols_) break;
    }
    int row = -1;
    int y = 0;
    for (int r = 0; r < GetRowCount(); ++r) {
        // Rows scrolled away take up no height, so y runs straight from the last fixed row to
        // topRow_.
        if (r >= fixedRows_ && r < topRow_) continue;
        if (p.y >= y && p.y < y + heights_[size_t(r)]) row = r;
        y += heights_[size_t(r)];
    }
    return row >= 0 && col >= 0 ? CCellID(row, col) : CCellID();
}

// Without a window there is nothing to do, so a grid can be filled before it is created; the first
// WM_SIZE then sets the scroll ranges.
void CGridCtrl::Refresh() {
    if (!::IsWindow(m_hWnd)) return;
    setScrollExtents();
    Invalidate();
}

void CGridCtrl::setScrollExtents() {
    // The scrollers need the window handle and are therefore made here rather than in the
    // constructor.
    if (!scroll_) scroll_.emplace(m_hWnd, SB_VERT, true);
    if (!across_) across_.emplace(m_hWnd, SB_HORZ, true);
    CRect client;
    GetClientRect(&client);
    // The fixed columns do not scroll, so they are left out of both the view and the extent. The
    // view is held at 1 when they fill the window.
    const int across = std::max(client.Width() - fixedWidth(), 1);
    across_->SetExtent(totalWidth() - fixedWidth(), across, WindowSystem::ScaleToDpi(kArrowStep));
    scroll_->SetExtent(GetRowCount() - fixedRows_, pageRows());
    // topRow_ is handed to the scroller and then read back, so the two agree even where the
    // scroller settles on another position. The extent has to be set first.
    scroll_->ScrollTo(topRow_ - fixedRows_);
    topRow_ = fixedRows_ + scroll_->First();
}

// The scroller counts from the first scrolled row and topRow_ from the top of the table: with two
// fixed rows, position 5 means row 7.
void CGridCtrl::scrolled() {
    topRow_ = fixedRows_ + scroll_->First();
    Invalidate();
}

// Counts the whole rows that fit from topRow_ on, as heights may differ. A client 100 high with 20
// of fixed rows and rows of 30 gives 2. It is at least 1, even when a single row is taller than
// the space.
int CGridCtrl::pageRows() const {
    CRect client;
    GetClientRect(&client);
    int space = client.bottom;
    for (int r = 0; r < fixedRows_; ++r)
        space -= heights_[size_t(r)];
    int rows = 0;
    for (int r = topRow_; r < GetRowCount() && space >= heights_[size_t(r)]; ++r, ++rows)
        space -= heights_[size_t(r)];
    return std::max(rows, 1);
}

int CGridCtrl::visibleRowBottom() const {
    CRect client;
    GetClientRect(&client);
    return client.bottom;
}

// Selection, focus, scrolling ----------------------------------------------------------------

void CGridCtrl::SetFocusCell(int row, int col) {
    // A cell outside the grid clears the focus. Unlike moveFocus, this neither changes the
    // selection nor tells the parent.
    focus_ = validCell(row, col) ? CCellID(row, col) : CCellID();
    Refresh();
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL) {
    CCellRange r(minRow, minCol, maxRow, maxCol);
    // Testing the far corner is enough: in a valid range the near one is no greater and not
    // negative.
    selection_ = r.IsValid() && validCell(maxRow, maxCol) ? r : CCellRange();
    clearPickedRows();
    Refresh();
}

void CGridCtrl::clearPickedRows() {
    pickedRows_.clear();
    pickedCount_ = 0;
}

void CGridCtrl::SetRowSelected(int row, BOOL on) {
    // A picked row covers only its scrolled columns, so a grid with none has nothing to pick.
    if (!validCell(row, 0) || cols_ <= fixedCols_) return;
    if (pickedRows_.size() < rows_.size()) pickedRows_.resize(rows_.size(), 0);
    char& picked = pickedRows_[size_t(row)];
    // Leaving early when nothing changes keeps pickedCount_ equal to the number of marks set; the
    // other methods use a count of 0 as the sign that no row is picked.
    if (picked == (on ? 1 : 0)) return;
    picked = on ? 1 : 0;
    pickedCount_ += on ? 1 : -1;
}

bool CGridCtrl::isRowPicked(int row) const {
    return pickedCount_ > 0 && row >= 0 && size_t(row) < pickedRows_.size() && pickedRows_[size_t(row)];
}

BOOL CGridCtrl::IsCellSelected(int row, int col) const {
    // The range and the picked rows are two separate selections, and a cell belongs if either
    // holds it.
    return selection_.InRange(row, col) || (col >= fixedCols_ && col < cols_ && isRowPicked(row));
}

// With picked rows this is the smallest block around everything selected, and it can take in
// unselected rows: picking rows 2 and 7 gives 2 to 7. Ask IsCellSelected for each cell when the
// difference matters.
CCellRange CGridCtrl::GetSelectedCellRange() const {
    if (pickedCount_ == 0) return selection_;
    int first = -1, last = -1;
    for (size_t r = 0; r < pickedRows_.size(); ++r) {
        if (!pickedRows_[r]) continue;
        if (first < 0) first = int(r);
        last = int(r);
    }
    if (!selection_.IsValid()) return CCellRange(first, fixedCols_, last, cols_ - 1);
    return CCellRange(std::min(first, selection_.GetMinRow()), std::min(fixedCols_, selection_.GetMinCol()),
                      std::max(last, selection_.GetMaxRow()), std::max(cols_ - 1, selection_.GetMaxCol()));
}

// With picked rows the cells are tested one by one, so a cell in both the range and a picked row
// counts once.
int CGridCtrl::GetSelectedCount() const {
    if (pickedCount_ == 0) return selection_.Count();
    int count = 0;
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < cols_; ++c)
            count += IsCellSelected(r, c) ? 1 : 0;
    return count;
}

BOOL CGridCtrl::IsCellVisible(int row, int col) const {
    if (!validCell(row, col) || !::IsWindow(m_hWnd)) return FALSE;
    CRect r = GetCellRect(row, col);
    CRect client;
    GetClientRect(&client);
    return r.top >= 0 && r.bottom <= client.bottom && r.right <= client.right + r.Width();
}

void CGridCtrl::EnsureVisible(int row, int col) {
    // Fixed rows are always in place and need no scrolling.
    if (!validCell(row, col) || row < fixedRows_) return;
    if (across_ && col >= fixedCols_ && ::IsWindow(m_hWnd)) {
        // The column comes into view across, its left edge first when it is wider than the view.
        CRect client;
        GetClientRect(&client);
        // Adding the scrolled distance back gives the column's place among the scrolled columns,
        // whatever the present scroll. With a fixed width of 50 and a column drawn at 90 after a
        // scroll of 20, that is 90 + 20 - 50 = 60.
        const int left = columnLeft(col) + leftPixels() - fixedWidth();
        const int view = client.Width() - fixedWidth();
        // A column left of the view is brought to its left edge, one beyond the right edge just
        // far enough. In a view of 80, a column at 60 and 70 wide scrolls to min(60, 50) = 50; one
        // 100 wide scrolls to min(60, 80) = 60, its left edge.
        if (left < leftPixels())
            across_->ScrollTo(left);
        else if (left + widths_[size_t(col)] > leftPixels() + view)
            across_->ScrollTo(std::min(left, left + widths_[size_t(col)] - view));
    }
    // A row above the view becomes the top one; for a row below, the top moves down only as far as
    // needed, and a row already in sight moves nothing. Refresh then passes topRow_ on to the
    // scroller.
    if (row < topRow_)
        topRow_ = row;
    else if (::IsWindow(m_hWnd))
        topRow_ = std::max(topRow_, firstTopShowing(row));
    Refresh();
}

int CGridCtrl::firstTopShowing(int row) const {
    // Walks up from the row only as far as one screen reaches, whatever the jump.
    int space = visibleRowBottom();
    for (int r = 0; r < fixedRows_; ++r)
        space -= heights_[size_t(r)];
    space -= heights_[size_t(row)];
    int top = row;
    // With 100 pixels, 20 of them fixed, and rows of 25, row 10 leaves 55; rows 9 and 8 fit above
    // it, so the top is 8. A row taller than the space becomes the top itself.
    while (top > fixedRows_ && space >= heights_[size_t(top - 1)])
        space -= heights_[size_t(--top)];
    return top;
}

// Callers pass the neighbouring cell without checking it: the clamp keeps the focus at the edge,
// with no wrapping to the next row.
void CGridCtrl::moveFocus(int row, int col) {
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, GetRowCount() - 1));
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, cols_ - 1));
    // After the clamp this catches only a grid without scrolled cells.
    if (!validCell(row, col)) return;
    focus_ = CCellID(row, col);
    selectFor(row, col);
    EnsureVisible(row, col);
    // Sent last, so the parent's handler finds the focus, the selection and the scroll position
    // already changed. It is sent even when the clamp left the focus where it was.
    notifyParent(GVN_SELCHANGED, row, col);
}

// Replaces the whole selection, picked rows included. In list mode it spans the row from the first
// scrolled column on.
void CGridCtrl::selectFor(int row, int col) {
    if (!selectionEnabled_) return;
    if (listMode_)
        selection_ = CCellRange(row, fixedCols_, row, cols_ - 1);
    else
        selection_ = CCellRange(row, col, row, col);
    clearPickedRows();
    Refresh();
}

void CGridCtrl::notifyParent(UINT code, int row, int col) {
    CWnd* parent = GetParent();
    if (!parent) return;
    NM_GRIDVIEW nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = code;
    nm.iRow = row;
    nm.iColumn = col;
    // The parent's handler runs before this returns and may change the grid. nm lies on the stack,
    // so the handler must copy what it wants to keep.
    parent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, LPARAM(&nm));
}

// Sorting --------------------------------------------------------------------------------------

int CGridCtrl::CompareText(const CGridCell& a, const CGridCell& b) {
    return compareText(a.GetText().view(), b.GetText().view());
}

// As wcscmp over the texts' characters up to a first zero.
int CGridCtrl::compareText(std::wstring_view a, std::wstring_view b) {
    a = a.substr(0, a.find(L'\0'));
    b = b.substr(0, b.find(L'\0'));
    // Compares by character code and not by value, so "10" comes before "9"; CompareNumeric is
    // there for numbers.
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Reads the number at the start of each text: "12 kg" counts as 12, and a text without one counts
// as 0.
int CGridCtrl::CompareNumeric(const CGridCell& a, const CGridCell& b) {
    const double x = std::wcstod(a.GetText().GetString(), nullptr);
    const double y = std::wcstod(b.GetText().GetString(), nullptr);
    return x < y ? -1 : x > y ? 1 : 0;
}

int CGridCtrl::CompareData(const CGridCell& a, const CGridCell& b) {
    return a.GetData() < b.GetData() ? -1 : a.GetData() > b.GetData() ? 1 : 0;
}

BOOL CGridCtrl::SortItems(int col, BOOL ascending, CellCompare compare) {
    if (col < 0 || col >= cols_) return FALSE;
    // Row numbers are sorted first and the rows moved once at the end, because the comparisons
    // read rows_ by number throughout. Fixed rows take no part: four rows with one fixed start as
    // 1, 2, 3.
    std::vector<size_t> order(rows_.size() - size_t(fixedRows_));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i + size_t(fixedRows_);
    const auto sortBy = [&](auto differs) {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            // Descending order turns the test round instead of reversing the result, so with the
            // stable sort equal rows keep their order in both directions.
            const int c = differs(a, b);
            return ascending ? c < 0 : c > 0;
        });
    };
    if (compare) {
        // A compare of the caller's reads whole cells: the column's cells are made for it.
        for (size_t r : order)
            GetCell(int(r), col);
        sortBy([&](size_t a, size_t b) { return compare(cellAt(a, size_t(col)), cellAt(b, size_t(col))); });
    } else {
        sortBy(
            [&](size_t a, size_t b) { return compareText(textAt(a, size_t(col)), textAt(b, size_t(col))); });
    }
    std::vector<Row> sorted;
    std::vector<int> heights;
    // The fixed rows go over first and keep their places. Each height travels with its row.
    for (int r = 0; r < fixedRows_; ++r) {
        sorted.push_back(std::move(rows_[size_t(r)]));
        heights.push_back(heights_[size_t(r)]);
    }
    for (size_t i : order) {
        sorted.push_back(std::move(rows_[i]));
        heights.push_back(heights_[i]);
    }
    rows_ = std::move(sorted);
    heights_ = std::move(heights);
    // Remembered for the header click, which turns the direction round when the same column is
    // clicked again.
    sortColumn_ = col;
    sortAscending_ = ascending;
    Refresh();
    return TRUE;
}

// Editing --------------------------------------------------------------------------------------

BOOL CGridCtrl::EditCell(int row, int col, UINT firstChar) {
    if (!IsCellEditable(row, col)) return FALSE;
    if (IsEditing()) {
        // A second request types into the open editor.
        if (firstChar > 31 || firstChar == VK_BACK) ::SendMessage(editor_, WM_CHAR, firstChar, 0);
        return TRUE;
    }
    const CGridCell* cell = GetCell(row, col);
    // A cell with options is edited by the grid's own list and needs no createEditor hook.
    if (!cell->GetOptions().empty()) {
        EnsureVisible(row, col);
        focus_ = CCellID(row, col);
        editor_ = createListEditor(row, col, *cell);
        return editor_ != nullptr;
    }
    if (!hooks().createEditor) return FALSE;
    // Scrolling comes before the rectangle is taken, or the editor would open where the cell used
    // to be.
    EnsureVisible(row, col);
    GridEditRequest request;
    request.rect = GetCellRect(row, col);
    const UINT format = GetItemFormat(row, col);
    if (format & DT_RIGHT)
        request.style = ES_RIGHT;
    else if (format & DT_CENTER)
        request.style = ES_CENTER;
    if (cell->GetEditExShow() == 1 && cell->GetEditExMode() != 0) request.style |= ES_MULTILINE;
    request.row = row;
    request.col = col;
    request.text = cell->GetText();
    request.firstChar = firstChar;
    request.editExModes = cell->GetEditExMode();
    request.editExShow = cell->GetEditExShow();
    focus_ = CCellID(row, col);
    // The hook may decline with null; editor_ then stays null and the caller gets FALSE.
    editor_ = hooks().createEditor(*this, request);
    return editor_ != nullptr;
}

// The dropped list of a drop-down list cell, as tall as its texts within the grid.
HWND CGridCtrl::createListEditor(int row, int col, const CGridCell& cell) {
    CRect rect = GetCellRect(row, col);
    CRect client;
    GetClientRect(&client);
    const int itemHeight = std::max(rect.Height(), 1);
    // A drop-down's window height includes its list. A cell 20 high with five options wants 20 +
    // 100 + 2 = 122; at top 40 in a client 100 high it gets 60. It never gets less than the cell's
    // own height.
    const int wanted = rect.Height() + itemHeight * int(cell.GetOptions().size()) + 2;
    rect.bottom = rect.top + std::max(rect.Height(), std::min(wanted, client.Height() - rect.top));
    HWND combo = ::CreateWindowEx(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                  rect.left, rect.top, rect.Width(), rect.Height(), m_hWnd,
                                  HMENU(UINT_PTR(IDC_INPLACE_CONTROL)), nullptr);
    if (!combo) return nullptr;
    ::SendMessage(combo, WM_SETFONT, ::SendMessage(m_hWnd, WM_GETFONT, 0, 0), 0);
    for (const CString& text : cell.GetOptions())
        ::SendMessage(combo, CB_ADDSTRING, 0, LPARAM(text.GetString()));
    ::SendMessage(combo, CB_SELECTSTRING, WPARAM(-1), LPARAM(cell.GetText().GetString()));
    // Marks the open editor as a list; endListEdit does nothing without a valid listCell_.
    listCell_ = CCellID(row, col);
    ::SetFocus(combo);
    ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    return combo;
}

// A pick takes the chosen text; a cancel keeps the cell's own. The list goes once its own
// notification has returned.
void CGridCtrl::endListEdit(bool take) {
    if (!listCell_.IsValid() || !::IsWindow(editor_)) return;
    HWND combo = editor_;
    // Cleared before anything else: hiding the list can take its focus away and notify the grid
    // again, and that second call must find nothing to end.
    const CCellID cell = std::exchange(listCell_, CCellID());
    GV_DISPINFO info;
    info.hdr.hwndFrom = combo;
    info.hdr.idFrom = IDC_INPLACE_CONTROL;
    info.hdr.code = GVN_ENDLABELEDIT;
    info.item.row = cell.row;
    info.item.col = cell.col;
    // Starting from the shown text means that a cancel, or a list without a selection, reports the
    // text unchanged.
    info.item.strText = GetItemText(cell.row, cell.col);
    // Return and Escape stand for pick and cancel; neither moves the focus in onEditorEnded.
    info.item.lParam = take ? VK_RETURN : VK_ESCAPE;
    const int chosen = int(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (take && chosen >= 0) {
        const int length = int(::SendMessage(combo, CB_GETLBTEXTLEN, WPARAM(chosen), 0));
        // One character more for the closing zero. A failed length query gives -1 and is taken as
        // 0.
        std::wstring text(size_t(std::max(length, 0)) + 1, L'\0');
        ::SendMessage(combo, CB_GETLBTEXT, WPARAM(chosen), LPARAM(text.data()));
        info.item.strText = CString(text.c_str());
    }
    ::ShowWindow(combo, SW_HIDE);
    ::PostMessage(combo, WM_CLOSE, 0, 0);
    // WM_CLOSE was only posted, so the list still exists here, though hidden, while the end of the
    // edit is handled.
    onEditorEnded(&info.hdr);
    RedrawCell(cell.row, cell.col);
}

void CGridCtrl::onEditorEnded(NMHDR* header) {
    auto* info = reinterpret_cast<GV_DISPINFO*>(header);
    // Cleared first, so that code called from here on does not find the ended editor still noted
    // as open.
    editor_ = nullptr;
    lastEditKey_ = UINT(info->item.lParam);
    // The text is stored before the parent is told, so a parent reading the cell in its handler
    // gets the new one.
    OnEndEditCell(info->item.row, info->item.col, info->item.strText);
    // The parent hears of the end of the edit with the grid as the sender.
    if (CWnd* parent = GetParent()) {
        // Only the copy gets the grid as its sender; the editor's own record stays as it was sent.
        GV_DISPINFO forward = *info;
        forward.hdr.hwndFrom = m_hWnd;
        forward.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
        parent->SendMessage(WM_NOTIFY, forward.hdr.idFrom, LPARAM(&forward));
    }
    const int row = info->item.row, col = info->item.col;
    // The key that ended the edit decides where the focus goes. Page Up and Page Down move one row
    // here, not ten as in onKeyDown; Return and Escape stay on the cell.
    switch (lastEditKey_) {
    case VK_TAB:
        moveFocus(row, col + 1);
        break;
    case VK_DOWN:
    case VK_NEXT:
        moveFocus(row + 1, col);
        break;
    case VK_UP:
    case VK_PRIOR:
        moveFocus(row - 1, col);
        break;
    case VK_LEFT:
        moveFocus(row, col - 1);
        break;
    case VK_RIGHT:
        moveFocus(row, col + 1);
        break;
    default:
        break;
    }
    Refresh();
}

void CGridCtrl::OnEndEditCell(int row, int col, const CString& text) {
    CGridCell* cell = GetCell(row, col);
    // An unchanged text leaves the cell alone, so a cancelled edit does not mark it as modified.
    if (!cell || cell->GetText() == text) return;
    cell->SetText(text);
    cell->SetState(cell->GetState() | GVIS_MODIFIED);
}

void CGridCtrl::RedrawCell(int row, int col) {
    if (!::IsWindow(m_hWnd)) return;
    CRect r = GetCellRect(row, col);
    InvalidateRect(&r);
}

void CGridCtrl::RedrawRow(int row) {
    for (int c = 0; c < cols_; ++c)
        RedrawCell(row, c);
}

// Input ------------------------------------------------------------------------------------------

void CGridCtrl::onLButtonDown(POINT p, bool doubleClick) {
    // Taking the focus can end an open list edit through CBN_KILLFOCUS, so it happens before the
    // click is looked at.
    SetFocus();
    const CCellID cell = GetCellFromPt(p);
    if (!cell.IsValid()) return;
    if (cell.row < fixedRows_) {
        // The same header clicked again turns the order round, and another column starts
        // ascending. A double click does not sort, but may still select the column.
        if (headerSort_ && !doubleClick)
            SortItems(cell.col, cell.col == sortColumn_ ? !sortAscending_ : TRUE);
        else if (fixedRowSelection_ && selectionEnabled_)
            SetSelectedRange(fixedRows_, cell.col, GetRowCount() - 1, cell.col);
        notifyParent(doubleClick ? NM_DBLCLK : NM_CLICK, cell.row, cell.col);
        return;
    }
    if (cell.col < fixedCols_) {
        if (fixedColSelection_ && selectionEnabled_) SetSelectedRange(cell.row, 0, cell.row, cols_ - 1);
        // The focus goes to the row's first scrolled cell, as a fixed cell cannot be edited.
        focus_ = CCellID(cell.row, std::max(fixedCols_, cell.col));
        notifyParent(doubleClick ? NM_DBLCLK : NM_CLICK, cell.row, cell.col);
        return;
    }
    // Read before focus_ is overwritten: the first click on a cell focuses it, and only a click on
    // the cell already in focus edits it.
    const bool again = focus_ == cell;
    focus_ = cell;
    selectFor(cell.row, cell.col);
    // A check box changes on the first click, whatever the cell's read-only state, and returns
    // before the edit below.
    if (CGridCell* c = GetCell(cell.row, cell.col); c && c->IsCheckBox() && !doubleClick) {
        c->SetCheck(!c->GetCheck());
        c->SetState(c->GetState() | GVIS_MODIFIED);
        RedrawCell(cell.row, cell.col);
        notifyParent(NM_CLICK, cell.row, cell.col);
        return;
    }
    notifyParent(doubleClick ? NM_DBLCLK : NM_CLICK, cell.row, cell.col);
    // The parent hears of the click first and may alter the grid in its handler; EditCell
    // therefore checks the cell afresh.
    if (again && !doubleClick) EditCell(cell.row, cell.col, VK_LBUTTON);
}

void CGridCtrl::onKeyDown(UINT vk) {
    // Without a focus the first key only puts it on the first scrolled cell; the key's own action
    // is not carried out.
    if (!focus_.IsValid()) {
        if (GetRowCount() > fixedRows_ && cols_ > fixedCols_) moveFocus(fixedRows_, fixedCols_);
        return;
    }
    switch (vk) {
    case VK_DOWN:
        moveFocus(focus_.row + 1, focus_.col);
        break;
    case VK_UP:
        moveFocus(focus_.row - 1, focus_.col);
        break;
    case VK_LEFT:
        moveFocus(focus_.row, focus_.col - 1);
        break;
    case VK_RIGHT:
        moveFocus(focus_.row, focus_.col + 1);
        break;
    case VK_NEXT:
        moveFocus(focus_.row + 10, focus_.col);
        break;
    case VK_PRIOR:
        moveFocus(focus_.row - 10, focus_.col);
        break;
    case VK_HOME:
        moveFocus(fixedRows_, focus_.col);
        break;
    case VK_END:
        moveFocus(GetRowCount() - 1, focus_.col);
        break;
    case VK_F2:
        EditCell(focus_.row, focus_.col, VK_LBUTTON);
        break;
    case VK_RETURN:
        EditCell(focus_.row, focus_.col, VK_RETURN);
        break;
    default:
        break;
    }
}

void CGridCtrl::onChar(UINT c) {
    // Control characters do not start an edit. Return, for one, was already handled by onKeyDown,
    // and its WM_CHAR must not act a second time.
    if (!focus_.IsValid() || c < 32 || c == 127) return;
    EditCell(focus_.row, focus_.col, c);
}

// Drawing ----------------------------------------------------------------------------------------

COLORREF CGridCtrl::cellBackground(int row, int col, const CGridCell& cell) const {
    // The first match wins: fixed cell, selection, the cell's own colour, the row's band, the
    // default cell, the system's window colour.
    if (row < fixedRows_ || col < fixedCols_) return GetSysColor(COLOR_BTNFACE);
    // With trackFocus_ off the focused cell is not shown as selected. drawCell makes the same test
    // for the text colour, and the two must stay alike, or highlight text would land on an
    // ordinary background.
    if (IsCellSelected(row, col) && (trackFocus_ || focus_ != CCellID(row, col)))
        return orSystem(defaultCell_.GetSelBackClr(), COLOR_HIGHLIGHT);
    if (cell.GetBackClr() != CLR_DEFAULT) return cell.GetBackClr();
    // With one fixed row, row 1 is the first even one and row 2 the first odd.
    const COLORREF band = (row - fixedRows_) % 2 == 0 ? rowEven_ : rowOdd_;
    if (band != CLR_DEFAULT) return band;
    if (defaultCell_.GetBackClr() != CLR_DEFAULT) return defaultCell_.GetBackClr();
    return GetSysColor(COLOR_WINDOW);
}

void CGridCtrl::drawCell(CDC& dc, int row, int col, const CRect& rect) {
    const CGridCell& cell = cellAt(size_t(row), size_t(col));
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    dc.FillSolidRect(&rect, cellBackground(row, col, cell));
    if (fixed) {
        CRect edge = rect;
        dc.DrawEdge(&edge, BDR_RAISEDINNER, BF_RECT);
    } else if (gridLines_) {
        // The lines run along the cell's last pixels, inside its own rectangle, so a neighbour's
        // background does not cover them: a cell from 0 to 50 has its line at 49.
        CPoint corner(rect.right - 1, rect.bottom - 1);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, gridLineColor_);
        CPen* old = dc.SelectObject(&pen);
        // Bit 1 draws the line across the bottom, bit 2 the one down the right side.
        if (gridLines_ & 1) {
            dc.MoveTo(rect.left, corner.y);
            dc.LineTo(rect.right, corner.y);
        }
        if (gridLines_ & 2) {
            dc.MoveTo(corner.x, rect.top);
            dc.LineTo(corner.x, rect.bottom);
        }
        dc.SelectObject(old);
    }
    if (hasImage(cell)) {
        int cx = 0, cy = 0;
        imageList_->GetIconSize(&cx, &cy);
        imageList_->Draw(&dc, cell.GetImage(),
                         CPoint(rect.left + kTextMargin, rect.top + (rect.Height() - cy) / 2), ILD_NORMAL);
    }
    CRect text = textBox(cell, rect);
    const bool selected = !fixed && IsCellSelected(row, col) && (trackFocus_ || focus_ != CCellID(row, col));
    const COLORREF own = cell.GetTextClr() != CLR_DEFAULT ? cell.GetTextClr() : defaultCell_.GetTextClr();
    dc.SetTextColor(selected ? orSystem(defaultCell_.GetSelTextClr(), COLOR_HIGHLIGHTTEXT)
                             : orSystem(own, COLOR_WINDOWTEXT));
    dc.SetBkMode(TRANSPARENT);
    if (cell.IsCheckBox()) {
        drawCheckBox(dc, text, cell.GetCheck());
    } else {
        CFont font;
        font.CreateFontIndirect(cell.GetFont() ? cell.GetFont() : &defaultCell_.GetActiveFont());
        CFont* old = dc.SelectObject(&font);
        dc.DrawText(displayText(row, col), &text, GetItemFormat(row, col));
        dc.SelectObject(old);
    }
    if (frameFocus_ && !fixed && focus_ == CCellID(row, col)) {
        CRect f = rect;
        // One pixel in, so that the focus frame does not cover the grid lines.
        f.DeflateRect(1, 1);
        dc.DrawFocusRect(&f);
    }
}

// An image number outside the list counts as no image, so it neither draws nor takes room from the
// text.
bool CGridCtrl::hasImage(const CGridCell& cell) const {
    return imageList_ && cell.GetImage() >= 0 && cell.GetImage() < imageList_->GetImageCount();
}

// Drawing, widening and the layout check share this box, so they agree on the room a text has. A
// cell from 0 to 100 with an image 16 wide gives 3 + 16 + 3 = 22 to 97.
CRect CGridCtrl::textBox(const CGridCell& cell, const CRect& rect) const {
    CRect text = rect;
    text.DeflateRect(kTextMargin, 0);
    if (hasImage(cell)) {
        int cx = 0, cy = 0;
        imageList_->GetIconSize(&cx, &cy);
        text.left += cx + kTextMargin;
    }
    return text;
}

void CGridCtrl::forTextsInSight(
    const std::function<void(int, int, const CRect&, const CString&)>& take) const {
    CRect client;
    GetClientRect(&client);
    const int fixed = fixedWidth();
    const auto row = [&](int r) {
        for (int c = 0; c < cols_; ++c) {
            // Asked afresh for each cell, because take may widen a column and so move the ones
            // after it.
            const CRect rect = GetCellRect(r, c);
            if (rect.top >= client.bottom) return false;
            // A scrolled cell under the fixed columns, or beyond the edge, is out of sight.
            const bool under = c >= fixedCols_ && rect.left < fixed;
            if (under || rect.Width() <= 0 || rect.right <= 0 || rect.left >= client.right) continue;
            if (cellAt(size_t(r), size_t(c)).IsCheckBox()) continue;
            const CString text = displayText(r, c);
            if (!text.IsEmpty()) take(r, c, rect, text);
        }
        return true;
    };
    for (int r = 0; r < std::min(fixedRows_, GetRowCount()); ++r)
        row(r);
    // The walk ends at the first row that starts below the window, so its cost follows the rows
    // shown and not the length of the table.
    for (int r = std::max(topRow_, fixedRows_); r < GetRowCount(); ++r)
        if (!row(r)) break;
}

void CGridCtrl::shownTexts(std::vector<TextItem>& items) {
    // The items carry only font handles, so the fonts are kept here and the handles last until the
    // next call. A caller must be done with its items by then.
    shownFonts_.clear();
    forTextsInSight([&](int r, int c, const CRect& rect, const CString& text) {
        const CGridCell& cell = cellAt(size_t(r), size_t(c));
        TextItem item{text, {}};
        item.place.format = GetItemFormat(r, c);
        item.place.mode = item.place.format & DT_WORDBREAK ? TextPlace::Mode::Wrap : TextPlace::Mode::Line;
        item.place.box = textBox(cell, rect);
        auto font = std::make_unique<CFont>();
        font->CreateFontIndirect(cell.GetFont() ? cell.GetFont() : &defaultCell_.GetActiveFont());
        item.place.font = HFONT(font->GetSafeHandle());
        shownFonts_.push_back(std::move(font));
        items.push_back(item);
    });
}

// Columns only grow, and the answer says whether one did, so that paint resets the scroll extent
// only then.
bool CGridCtrl::widenToTextsInSight(CDC& dc) {
    CFont font;
    font.CreateFontIndirect(&defaultCell_.GetActiveFont());
    CFont* old = dc.SelectObject(&font);
    bool widened = false;
    forTextsInSight([&](int r, int c, const CRect& rect, const CString& text) {
        const CGridCell& cell = cellAt(size_t(r), size_t(c));
        CFont own;
        if (cell.GetFont()) {
            own.CreateFontIndirect(cell.GetFont());
            dc.SelectObject(&own);
        }
        // A text 90 wide in a box of 75 widens its column by 15.
        const int lacking = int(dc.GetTextExtent(text).cx) - textBox(cell, rect).Width();
        // The default font returns to the context before own is destroyed at the end of this call.
        if (cell.GetFont()) dc.SelectObject(&font);
        if (lacking <= 0) return;
        widths_[size_t(c)] += lacking;
        widened = true;
    });
    dc.SelectObject(old);
    return widened;
}

void CGridCtrl::drawCheckBox(CDC& dc, const CRect& text, bool checked) {
    // The box is 13, scaled by the hook if there is one, leaves 4 pixels of the height free and is
    // never under 5: a height of 20 without the hook gives 13, a height of 12 gives 8.
    const int side = std::max(std::min(text.Height() - 4, hooks().scaleY ? hooks().scaleY(13) : 13), 5);
    CRect box(text.left, text.top + (text.Height() - side) / 2, text.left + side, 0);
    box.bottom = box.top + side;
    dc.FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(box.left, box.top);
    dc.LineTo(box.right - 1, box.top);
    dc.LineTo(box.right - 1, box.bottom - 1);
    dc.LineTo(box.left, box.bottom - 1);
    dc.LineTo(box.left, box.top);
    if (checked) {
        // The tick: down to the lower third, then up to the far corner.
        const int x0 = box.left + side / 5, y0 = box.top + side / 2;
        // With a side of 13 the tick runs from 2 right and 6 down, to 5 right and 3 above the
        // bottom, to 2 short of the right edge and 2 down.
        const int x1 = box.left + side * 2 / 5, y1 = box.bottom - side / 4;
        const int x2 = box.right - side / 5, y2 = box.top + side / 5;
        // Thickness comes from repeating the tick one pixel lower: once for a side of 13, three
        // times for 26.
        for (int w = 0; w < std::max(side / 8, 1); ++w) {
            dc.MoveTo(x0, y0 + w);
            dc.LineTo(x1, y1 + w);
            dc.LineTo(x2, y2 + w);
        }
    }
    dc.SelectObject(old);
}

void CGridCtrl::paint() {
    // Constructing the paint context also marks the window as painted; without it WM_PAINT would
    // keep coming.
    CPaintDC dc(this);
    // Columns grow before the cells are drawn, the later ones moving right; the bar across follows.
    if (fitTexts_ && widenToTextsInSight(dc)) setScrollExtents();
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    // False once the row starts below the window: the rows after it are not looked at, so a
    // paint costs the rows shown, not the rows of the table.
    // The scrolled columns first, then the fixed ones over them.
    const auto paintRow = [&](int r) {
        for (int i = 0; i < cols_; ++i) {
            // With five columns, two of them fixed, the order is 2, 3, 4, 0, 1.
            const int c = (i + fixedCols_) % cols_;
            const CRect rect = GetCellRect(r, c);
            if (rect.top >= client.bottom) return false;
            if (rect.Width() > 0 && rect.Height() > 0 && rect.right > 0 && rect.left < client.right)
                drawCell(dc, r, c, rect);
        }
        return true;
    };
    for (int r = 0; r < std::min(fixedRows_, GetRowCount()); ++r)
        paintRow(r);
    for (int r = std::max(topRow_, fixedRows_); r < GetRowCount(); ++r)
        if (!paintRow(r)) break;
}

// Sets switches only and repaints nothing. listMode_ makes a selection cover the whole row and,
// like editable_, makes IsCellEditable refuse every cell; check boxes still answer a click.
void CGridCtrl::SetReadOnlyList() {
    editable_ = FALSE;
    listMode_ = TRUE;
    singleRow_ = TRUE;
    fixedRowSelection_ = FALSE;
    fixedColSelection_ = FALSE;
    headerSort_ = FALSE;
    trackFocus_ = FALSE;
    frameFocus_ = FALSE;
}
