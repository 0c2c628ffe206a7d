#pragma once
// The property-tree control of the settings and configuration screens: shaded category rows and
// value rows with a movable divider between label and value, an optional description pane, and
// WM_NOTIFY records to the owner dialog for taps, commits and other changes.
#include "platform/framework/CFont.h"
#include "platform/framework/CWnd.h"
#include "program/ui/COptionTreeInfo.h"
#include "program/ui/COptionTreeItem.h"
#include "program/ui/COptionTreeList.h"

#include <functional>

// The record of the tree's notifications.
struct NMOPTIONTREE {
    NMHDR hdr;
    COptionTreeItem* opItem;
};

class COptionTree : public CWnd {
public:
    static constexpr UINT kControlId = 2578;
    // Options.
    static constexpr DWORD kShowInfoWindow = 1;
    static constexpr DWORD kNotify = 2;
    static constexpr DWORD kDefInfoTextNoSel = 4;
    static constexpr DWORD kShadeExpandColumn = 8;
    static constexpr DWORD kShadeRootItems = 16;
    static constexpr DWORD kSelectedHighlight = 32;
    // Notification codes.
    static constexpr int kInsertItem = -1101;
    static constexpr int kDeleteItem = -1102;
    static constexpr int kItemChanged = -1105;
    static constexpr int kSelChange = -1107;
    static constexpr int kItemExpanding = -1108;
    static constexpr int kColumnClick = -1109;
    static constexpr int kPropClick = -1110;
    static constexpr int kItemClicked = -1111;
    // Hit codes.
    static constexpr int kHitLabel = 2024;
    static constexpr int kHitColumn = 2025;
    static constexpr int kHitExpand = 2026;
    static constexpr int kHitAttribute = 2027;
    static constexpr int kHitClient = 2028;

    using EnumCallback = int (*)(COptionTree*, COptionTreeItem*, LPARAM);

    COptionTree();
    ~COptionTree() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, DWORD options, UINT id);
    void SetNotify(int enable, CWnd* window);
    static CFont* GetNormalFont();
    static CFont* GetBoldFont();

    COptionTreeItem* InsertItem(COptionTreeItem* item, COptionTreeItem* parent, const CString& label);
    // A new item of that kind under the parent (null: the root); the tree owns it.
    template <class Item> Item* Insert(COptionTreeItem* parent, const CString& label) {
        return static_cast<Item*>(InsertItem(new Item, parent, label));
    }
    void DeleteItem(COptionTreeItem* item);
    void DeleteAllItems();
    COptionTreeItem* GetRootItem() { return &root_; }
    COptionTreeItem* GetFocusedItem() const { return focused_; }
    void SetFocusedItem(COptionTreeItem* item);
    int EnumItems(COptionTreeItem* start, EnumCallback callback, LPARAM param);
    void SelectItems(COptionTreeItem* start, int select);
    void ExpandAllItems();
    void ExpandAndScrollTo(COptionTreeItem* item);
    void EnsureVisible(COptionTreeItem* item);
    void UpdateItems(COptionTreeItem* start);
    void MoveItems();
    void RefreshTree();
    int GetColumn() const { return column_; }
    void SetColumn(int x);
    int AutoSizeColumn();
    int HitTest(POINT p);
    COptionTreeItem* FindItemAtPoint(POINT p);
    bool IsItemVisible(COptionTreeItem* item) const;
    LRESULT SendNotify(int code, COptionTreeItem* item);
    void SendUpdateMessage();

    void FocusFirst();
    void FocusLast();
    void FocusPrevious();
    void FocusNext();

    DWORD GetOptions() const { return options_; }
    int GetOrigin() const { return origin_; }
    void SetOrigin(int y) { origin_ = y; }
    COptionTreeItem* GetVisibleHead() const { return visibleHead_; }
    COptionTreeList& GetList() { return list_; }
    COptionTreeInfo& GetInfo() { return info_; }
    // Starts the visible list afresh before a paint, and appends a drawn item to it.
    void ClearVisibleList();
    void AddToVisibleList(COptionTreeItem* item);
    COptionTreeItem* GetLastVisible() const;
    // Deselects all items, selects item and notifies when the focus changed.
    void FocusItem(COptionTreeItem* item);

    static int Sx(int n);
    static int Sy(int n);
    // The side of a drawn check box: 14.2 base pixels, truncated.
    static int CheckBoxSize();

private:
    void layoutChildren(int width, int height);
    void deleteItem(COptionTreeItem* item);
    void forEachBelow(COptionTreeItem* start, const std::function<void(COptionTreeItem*)>& f);
    int enumBelow(COptionTreeItem* item, EnumCallback callback, LPARAM param);
    LRESULT onUpdateMessage();
    void onPaint();

    DWORD options_ = 0;
    COptionTreeInfo info_;
    COptionTreeItem root_;
    COptionTreeItem* visibleHead_ = nullptr;
    COptionTreeItem* visibleTail_ = nullptr;
    COptionTreeItem* focused_ = nullptr;
    int column_;
    int origin_ = 0;
    COptionTreeList list_;
    int nextId_ = 0;
    CWnd* notifyWnd_ = nullptr;
    UINT id_ = 0;
    int autoSizePending_ = 1;
    // Where AutoSizeColumn last put the column (-1: never).
    int autoColumn_ = -1;
};
