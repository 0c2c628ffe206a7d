#pragma once
// A row of the option tree: its links, label, colours and flags, the drawing of the row and the
// protocol by which a row is activated for editing and commits its edit. Plain items are the
// category rows; the value rows derive from it.
#include "platform/framework/CRect.h"
#include "platform/framework/CSize.h"
#include "platform/framework/CString.h"

class CDC;
class COptionTree;

class COptionTreeItem {
public:
    // Item types.
    static constexpr int kPlain = 0;
    static constexpr int kStatic = 1;
    static constexpr int kCheckBox = 2;
    static constexpr int kComboBox = 4;
    static constexpr int kEdit = 6;

    COptionTreeItem();
    virtual ~COptionTreeItem() = default;
    COptionTreeItem(const COptionTreeItem&) = delete;
    COptionTreeItem& operator=(const COptionTreeItem&) = delete;

    virtual void DrawAttribute(CDC* dc, const CRect& value) {}
    virtual void OnActivate() {}
    virtual void OnMove() {}
    virtual void OnRefresh() {}
    virtual void OnCommit() {}
    virtual void CleanDestroyWindow() {}
    virtual void OnDeSelect() {}
    virtual void OnSelect() {}
    virtual void OnExpand(int expand) {}

    CString GetLabel() const { return label_; }
    void SetLabelText(const CString& label) { label_ = label; }
    CString GetInfoText() const { return info_; }
    void SetInfoText(const CString& text) { info_ = text; }
    int GetItemId() const { return id_; }
    void SetItemHeight(int height) { height_ = height; }
    int GetItemHeight() const { return height_; }
    // The row's height as the last paint laid it out: the item's, grown where the label or the
    // value stands on two lines.
    int GetRowHeight() const { return height_ + wrapExtra_; }
    void SetReadOnly(int on) { readOnly_ = on; }
    int IsReadOnly() const { return readOnly_; }
    // A hidden item takes no row and is not drawn.
    void SetHidden(int on) { hidden_ = on; }
    int IsHidden() const { return hidden_; }
    // Neither the item nor any item above it is hidden; false for none.
    static bool IsShown(const COptionTreeItem* item);
    int IsExpanded() const { return expanded_; }
    int IsActivated() const { return activated_; }
    int IsSelected() const { return selected_; }
    int IsCommitted() const { return committed_; }
    void SetBackColor(COLORREF c) { valueBack_ = c; }
    COLORREF GetBackColor() const { return valueBack_; }
    COLORREF GetTextColor() const { return valueText_; }
    int GetItemType() const { return type_; }
    bool IsRootChild() const;

    void Activate();
    void CommitChanges();
    void Select(int select);
    void Expand(int expand);
    int GetTotalHeight() const;
    int DrawItem(CDC* dc, const CRect& client, int x, int y);

    COptionTreeItem* GetParent() const { return parent_; }
    COptionTreeItem* GetSibling() const { return sibling_; }
    COptionTreeItem* GetChild() const { return child_; }
    COptionTreeItem* GetNextVisible() const { return nextVisible_; }
    COptionTree* GetOptionsOwner() const { return tree_; }
    // As drawn in the last paint.
    CPoint GetLocation() const { return location_; }
    const CRect& GetAttributeRect() const { return valueRect_; }
    const CRect& GetLabelRect() const { return labelRect_; }
    const CRect& GetExpandBox() const { return expandBox_; }
    CSize GetLabelExtent() const { return labelExtent_; }
    // The value's text as the last paint drew it on one line, and the box it was drawn in (client
    // pixels); empty when the value was not drawn so (an edit, a check box, a focused item).
    const CString& GetDrawnValue() const { return drawnValue_; }
    const CRect& GetDrawnValueBox() const { return drawnValueBox_; }
    // The box the last paint drew the label in (client pixels; empty when it drew none), and whether
    // it drew the label shortened to fit.
    const CRect& GetLabelBox() const { return labelBox_; }
    bool IsLabelShortened() const { return labelShortened_; }
    bool IsLabelWrapped() const { return labelWrapped_; }
    // The last paint drew the value on two lines, in its drawn value box.
    bool IsValueWrapped() const { return valueWrapped_; }

    // The label cut to fit width with margin, ending "..." when cut (never under one character).
    static CString ShortenLabel(CDC* dc, const CString& text, int width, int margin);

protected:
    void setType(int type) { type_ = type; }
    void clearCommitted() { committed_ = 0; }
    COLORREF valueTextColour() const;
    // Kept as drawn in dc's font, for the layout check and the column's width.
    void setDrawnValue(CDC* dc, const CString& text, const CRect& box);
    // Before the row is drawn: whether the value's text, too wide for width (the value box's,
    // pixels), will stand on two lines, and by how much it grows the row then (extra, pixels).
    virtual bool layoutValue(CDC* dc, int width, int* extra) { return false; }
    // Whether text, wider than width less margin in dc's font, breaks at blanks onto two lines with
    // every word fitting; extra is then the row's growth for the second line (pixels).
    bool wrapsOnTwoLines(CDC* dc, const CString& text, int width, int margin, int* extra) const;
    // The value's box over the row's whole height, as the last paint laid it out.
    const CRect& valueRow() const { return valueRow_; }

private:
    friend class COptionTree;
    friend class COptionTreeList;
    void drawExpandBox(CDC* dc, int left, int top, bool filled) const;
    void drawLabel(CDC* dc, const CRect& area, bool category);
    void layoutLabel(CDC* dc, int width);
    void drawWrappedLabel(CDC* dc, const CRect& text);

    CString label_;
    CString info_;
    CString drawnValue_;
    CRect drawnValueBox_;
    // The width the value needs beside the column: its text's and what the row draws around it.
    int valueNeed_ = 0;
    int id_ = 0;
    COptionTreeItem* parent_ = nullptr;
    COptionTreeItem* sibling_ = nullptr;
    COptionTreeItem* child_ = nullptr;
    COptionTreeItem* nextVisible_ = nullptr;
    CRect expandBox_;
    COptionTree* tree_ = nullptr;
    CPoint location_;
    CRect valueRect_;
    int committed_ = 0;
    int height_;
    CRect labelRect_;
    CRect labelBox_;
    bool labelShortened_ = false;
    bool labelWrapped_ = false;
    bool valueWrapped_ = false;
    CRect valueRow_;
    int wrapExtra_ = 0;
    int selected_ = 0;
    int expanded_ = 0;
    int activated_ = 0;
    int readOnly_ = 0;
    int hidden_ = 0;
    int type_ = kPlain;
    COLORREF valueBack_;
    COLORREF valueText_;
    COLORREF categoryBack_;
    COLORREF labelText_;
    COLORREF labelBack_;
    CSize labelExtent_;
};
