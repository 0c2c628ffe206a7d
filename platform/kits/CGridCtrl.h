#pragma once
// The grid control kit: a table of cells with fixed header rows and columns, selection, sorting,
// images, virtual rows and in-place editing; its window class is "MFCGridCtrl". The program's
// changes: cells are edited through the program's input field (the editor comes from the
// program's hooks, with the cell's input-field modes), and the default cell takes its sizes
// through the program's scaler and its font by the large-font setting.
#include "platform/framework/CImageList.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/ScrolledRows.h"
#include "platform/kits/CCellRange.h"
#include "platform/kits/CGridDefaultCell.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CGridCtrl;
class CFont;
struct TextItem;

// Notifications of the grid to its parent (WM_NOTIFY).
inline constexpr UINT GVN_BEGINLABELEDIT = UINT(-175);
inline constexpr UINT GVN_ENDLABELEDIT = UINT(-176);
inline constexpr UINT GVN_SELCHANGED = UINT(-102);
inline constexpr UINT GVN_GETDISPINFO = UINT(-150);
// The control id of the in-place editor.
inline constexpr UINT IDC_INPLACE_CONTROL = 8;

struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
};

struct GV_ITEM {
    UINT mask = 0;
    int row = -1;
    int col = -1;
    UINT nState = 0;
    DWORD nFormat = 0;
    int iImage = -1;
    COLORREF crBkClr = CLR_DEFAULT;
    COLORREF crFgClr = CLR_DEFAULT;
    LPARAM lParam = 0;
    int nMargin = 0;
    CString strText;
};

struct GV_DISPINFO {
    NMHDR hdr;
    GV_ITEM item;
};

// What the grid asks of its editor's maker.
struct GridEditRequest {
    CRect rect;
    DWORD style = 0;
    UINT id = IDC_INPLACE_CONTROL;
    int row = 0;
    int col = 0;
    CString text;
    UINT firstChar = 0;
    UINT editExModes = 0;
    int editExShow = 0;
};

struct GridProgramHooks {
    std::function<int(int)> scaleX;
    std::function<int(int)> scaleY;
    std::function<bool()> fontLarge;
    // Makes and shows the in-place editor as a child of the grid; the window, or null.
    std::function<HWND(CGridCtrl&, const GridEditRequest&)> createEditor;
};

class CGridCtrl : public CWnd {
public:
    static constexpr const wchar_t* kClassName = L"MFCGridCtrl";
    using CellCompare = std::function<int(const CGridCell&, const CGridCell&)>;
    // Fills a virtual grid's cell; true when it did.
    using DisplayCallback = std::function<bool(GV_DISPINFO*)>;

    CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
    ~CGridCtrl() override;

    static void SetProgramHooks(GridProgramHooks hooks);
    static const GridProgramHooks& ProgramHooks();
    static void RegisterWindowClass();

    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_TABSTOP | WS_VISIBLE);

    // Structure.
    BOOL SetRowCount(int rows);
    BOOL SetColumnCount(int cols);
    BOOL SetFixedRowCount(int rows);
    BOOL SetFixedColumnCount(int cols);
    int GetRowCount() const { return int(rows_.size()); }
    int GetColumnCount() const { return cols_; }
    int GetFixedRowCount() const { return fixedRows_; }
    int GetFixedColumnCount() const { return fixedCols_; }
    // Inserts before the row (-1: at the end); the new row's index, or -1.
    int InsertRow(LPCTSTR heading, int before = -1);
    BOOL DeleteRow(int row);
    BOOL DeleteAllItems();
    void DeleteNonFixedRows();

    // Cells.
    CGridCell* GetCell(int row, int col);
    const CGridCell* GetCell(int row, int col) const;
    CGridDefaultCell& GetDefaultCell() { return defaultCell_; }
    BOOL SetItemText(int row, int col, LPCTSTR text);
    BOOL SetItemText(int row, int col, std::wstring_view text);
    // The texts of a row's first columns at once (a table read from a file); the columns past
    // them keep theirs. FALSE for a row out of range or more texts than columns.
    BOOL SetRowTexts(int row, std::span<const std::wstring_view> texts);
    // The same for a long read-only table, without copying: a row without texts yet is shown from
    // the views themselves, which must stay where they are, with what they show, while owner
    // lives; the grid keeps owner until it is emptied. A row with texts takes copies.
    BOOL SetRowTextViews(int row, std::span<const std::wstring_view> texts,
                         const std::shared_ptr<const void>& owner);
    CString GetItemText(int row, int col) const;
    BOOL SetItemData(int row, int col, LPARAM data);
    LPARAM GetItemData(int row, int col) const;
    BOOL SetItemImage(int row, int col, int image);
    int GetItemImage(int row, int col) const;
    BOOL SetItemState(int row, int col, UINT state);
    UINT GetItemState(int row, int col) const;
    BOOL SetItemFormat(int row, int col, UINT format);
    UINT GetItemFormat(int row, int col) const;
    BOOL SetItemBkColour(int row, int col, COLORREF color = CLR_DEFAULT);
    BOOL SetItemFgColour(int row, int col, COLORREF color = CLR_DEFAULT);
    BOOL SetItemFont(int row, int col, const LOGFONT* font);
    BOOL SetItem(const GV_ITEM* item);
    BOOL SetCellReadOnly(int row, int col, BOOL readOnly, COLORREF background = CLR_DEFAULT);
    BOOL IsCellEditable(int row, int col) const;
    // The input-field modes of a cell's in-place editor.
    BOOL SetItemEditEx(int row, int col, UINT modes, int show);
    // A drop-down list cell: editing it picks one of the texts from a dropped list.
    BOOL SetCellOptions(int row, int col, std::vector<CString> options);
    // A check-box cell, ticked or not.
    BOOL SetCellCheck(int row, int col, BOOL checkBox, BOOL checked);
    BOOL GetCellCheck(int row, int col) const;
    // Alternating background of the non-fixed rows.
    void SetRowColors(COLORREF even, COLORREF odd);
    void SetImageList(CImageList* list) { imageList_ = list; }
    CImageList* GetImageList() const { return imageList_; }
    void SetVirtualMode(BOOL on) { virtual_ = on; }
    BOOL GetVirtualMode() const { return virtual_; }
    void SetCallbackFunc(DisplayCallback callback) { callback_ = std::move(callback); }

    // Sizes.
    BOOL SetColumnWidth(int col, int width);
    int GetColumnWidth(int col) const;
    BOOL SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;
    void SetDefCellHeight(int height);
    int GetDefCellHeight() const { return defaultCell_.GetSize().cy; }
    void AutoSizeColumn(int col);
    void AutoSizeColumns();
    void ExpandLastColumn();
    void ExpandColumnsToFit();
    void ExpandRowsToFit();
    CRect GetCellRect(int row, int col) const;
    // The cell under a client point, or an invalid id.
    CCellID GetCellFromPt(POINT p) const;

    // Behaviour.
    void SetEditable(BOOL on) { editable_ = on; }
    BOOL IsEditable() const { return editable_; }
    void SetListMode(BOOL on) { listMode_ = on; }
    BOOL GetListMode() const { return listMode_; }
    void SetSingleRowSelection(BOOL on) { singleRow_ = on; }
    void SetSingleColSelection(BOOL on) { singleCol_ = on; }
    void EnableSelection(BOOL on) { selectionEnabled_ = on; }
    void SetFixedRowSelection(BOOL on) { fixedRowSelection_ = on; }
    void SetFixedColumnSelection(BOOL on) { fixedColSelection_ = on; }
    void SetHeaderSort(BOOL on) { headerSort_ = on; }
    BOOL GetHeaderSort() const { return headerSort_; }
    void SetTrackFocusCell(BOOL on) { trackFocus_ = on; }
    void SetFrameFocusCell(BOOL on) { frameFocus_ = on; }
    void SetRowResize(BOOL on) { rowResize_ = on; }
    // A list the user reads and picks one row of: not editable, whole rows picked one at a time,
    // the fixed cells not picked, no focus cell tracked or framed, no sorting by the headers.
    void SetReadOnlyList();
    void SetColumnResize(BOOL on) { colResize_ = on; }
    // The columns widen to the texts of the cells as they come into sight (a virtual grid's are
    // known only then) and never narrow while the grid lives.
    void SetColumnsFitTexts(BOOL on) { fitTexts_ = on; }
    void SetGridLines(int lines) { gridLines_ = lines; }
    void SetGridLineColor(COLORREF color) { gridLineColor_ = color; }

    // Selection, focus and scrolling.
    CCellID GetFocusCell() const { return focus_; }
    void SetFocusCell(int row, int col);
    // The range that holds every selected cell, picked rows included.
    CCellRange GetSelectedCellRange() const;
    // A new range drops the rows picked one by one.
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint = FALSE);
    int GetSelectedCount() const;
    BOOL IsCellSelected(int row, int col) const;
    // Selects or deselects a row's cells right of the fixed columns on their own, beside the
    // range (a search selects rows that need not be next to each other).
    void SetRowSelected(int row, BOOL on);
    BOOL IsCellVisible(int row, int col) const;
    void EnsureVisible(int row, int col);
    int GetTopRow() const { return topRow_; }

    // Sorting of the non-fixed rows by one column; the fixed rows stay.
    BOOL SortItems(int col, BOOL ascending, CellCompare compare = {});
    BOOL SortTextItems(int col, BOOL ascending) { return SortItems(col, ascending); }
    static int CompareText(const CGridCell& a, const CGridCell& b);
    static int CompareNumeric(const CGridCell& a, const CGridCell& b);
    static int CompareData(const CGridCell& a, const CGridCell& b);
    int GetSortColumn() const { return sortColumn_; }
    BOOL GetSortAscending() const { return sortAscending_; }
    // For rows put in already in the column's order: recorded as SortItems records its sort.
    void SetSortColumn(int col) { sortColumn_ = col; }
    void SetSortAscending(BOOL ascending) { sortAscending_ = ascending; }

    // In-place editing.
    // Starts editing a cell (firstChar 1 for a click, 13 Enter, or the typed character).
    BOOL EditCell(int row, int col, UINT firstChar);
    BOOL IsEditing() const { return ::IsWindow(editor_); }
    HWND GetEditor() const { return editor_; }
    // The key that ended the last edit.
    UINT GetLastEditKey() const { return lastEditKey_; }

    // Redraws the grid after a change; the top row and the scroll bar follow the rows.
    void Refresh();
    void RedrawCell(int row, int col);
    void RedrawRow(int row);

protected:
    virtual void OnEndEditCell(int row, int col, const CString& text);
    void paint();

private:
    // A row keeps the texts of its cells one after another in one string; a cell of its own is
    // made only for a cell that is asked for as a cell (edited, given an image, a colour, data),
    // and from then on holds the cell's text. A long read-only table costs its texts, not a cell
    // object per field.
    struct Row {
        std::wstring texts;
        // Where each column's text ends in texts; the columns after the last are empty.
        std::vector<std::uint32_t> ends;
        // A row shown from texts it does not hold (SetRowTextViews) has their views instead,
        // until one of its texts changes.
        const std::wstring_view* views = nullptr;
        std::uint32_t viewCount = 0;
        // Empty until a cell of the row is made, then one place per column.
        std::vector<std::unique_ptr<CGridCell>> cells;
    };
    // The row's texts in its own strings, to be changed.
    static void ownTexts(Row& row);
    void resizeRows();
    void newRow(Row& row);
    // The cell at a valid place, a blank one where none was made yet.
    const CGridCell& cellAt(size_t row, size_t col) const;
    const CGridCell* madeCell(size_t row, size_t col) const;
    // Everything of a cell but its text, without making it; null at an invalid place.
    const CGridCell* attributes(int row, int col) const;
    // The text at a valid place, of the cell where one was made.
    std::wstring_view textAt(size_t row, size_t col) const;
    static std::wstring_view rowText(const Row& row, size_t col);
    static int compareText(std::wstring_view a, std::wstring_view b);
    static void setRowText(Row& row, size_t col, std::wstring_view text);
    bool validCell(int row, int col) const;
    int totalWidth() const;
    int fixedWidth() const;
    int leftPixels() const { return across_ ? across_->First() : 0; }
    // The left edge of the column in client pixels, the scrolled part taken off.
    int columnLeft(int col) const;
    int visibleRowBottom() const;
    // How many scrolling rows fit below the fixed ones from the top row.
    int pageRows() const;
    // The highest top row that still shows the whole row (the row itself when it is taller than
    // the space).
    int firstTopShowing(int row) const;
    void scrolled();
    void clearPickedRows();
    bool isRowPicked(int row) const;
    void drawCell(CDC& dc, int row, int col, const CRect& rect);
    bool hasImage(const CGridCell& cell) const;
    // Where a cell's text is drawn in its rectangle: within its margins, right of its picture.
    CRect textBox(const CGridCell& cell, const CRect& rect) const;
    // Each cell in sight that shows a text (not under the fixed columns): row, column, the cell's
    // rectangle in client pixels and its text.
    void forTextsInSight(const std::function<void(int, int, const CRect&, const CString&)>& take) const;
    // The texts of the cells in sight in their boxes (client pixels) and fonts, which stay until
    // the next call.
    void shownTexts(std::vector<TextItem>& items);
    // Widens the columns whose texts in sight are wider than their boxes; true when one grew.
    bool widenToTextsInSight(CDC& dc);
    // The bars' ranges from the columns' widths and the rows.
    void setScrollExtents();
    COLORREF cellBackground(int row, int col, const CGridCell& cell) const;
    void onLButtonDown(POINT p, bool doubleClick);
    void onKeyDown(UINT vk);
    void onChar(UINT c);
    void moveFocus(int row, int col);
    void selectFor(int row, int col);
    void notifyParent(UINT code, int row, int col);
    void onEditorEnded(NMHDR* header);
    HWND createListEditor(int row, int col, const CGridCell& cell);
    void endListEdit(bool take);
    void drawCheckBox(CDC& dc, const CRect& text, bool checked);
    // The row's texts come from the display callback.
    bool isVirtualRow(int row) const;
    CString displayText(int row, int col) const;
    // Columns first up to end as wide as their widest text.
    void autoSizeColumns(int first, int end);

    std::vector<Row> rows_;
    // What keeps the texts of rows shown from views, until the grid is emptied.
    std::vector<std::shared_ptr<const void>> viewOwners_;
    std::vector<int> widths_;
    std::vector<int> heights_;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    CGridDefaultCell defaultCell_;
    CImageList* imageList_ = nullptr;
    BOOL virtual_ = FALSE;
    DisplayCallback callback_;
    BOOL editable_ = TRUE;
    BOOL listMode_ = FALSE;
    BOOL singleRow_ = FALSE;
    BOOL singleCol_ = FALSE;
    BOOL selectionEnabled_ = TRUE;
    BOOL fixedRowSelection_ = FALSE;
    BOOL fixedColSelection_ = FALSE;
    BOOL headerSort_ = FALSE;
    BOOL trackFocus_ = TRUE;
    BOOL frameFocus_ = TRUE;
    BOOL rowResize_ = TRUE;
    BOOL colResize_ = TRUE;
    BOOL fitTexts_ = FALSE;
    int gridLines_ = 3;
    COLORREF gridLineColor_ = RGB(192, 192, 192);
    COLORREF rowEven_ = CLR_DEFAULT;
    COLORREF rowOdd_ = CLR_DEFAULT;
    CCellID focus_;
    CCellRange selection_;
    // Rows picked one by one, by row number; their count.
    std::vector<char> pickedRows_;
    int pickedCount_ = 0;
    int topRow_ = 0;
    // The rows below the fixed ones scroll; made with the window.
    std::optional<ScrolledRows> scroll_;
    // The columns after the fixed ones scroll across, by pixels.
    std::optional<ScrolledRows> across_;
    int sortColumn_ = -1;
    BOOL sortAscending_ = TRUE;
    CCellID listCell_; // the drop-down list cell being edited
    HWND editor_ = nullptr;
    UINT lastEditKey_ = 0;
    std::vector<std::unique_ptr<CFont>> shownFonts_;
};
