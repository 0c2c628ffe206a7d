#pragma once
// The list window of the option tree: draws every row, handles stylus, keys and the vertical
// scroll bar. The rows' editing controls are its children.
#include "platform/framework/CWnd.h"

#include <vector>

class COptionTree;
class COptionTreeItem;
struct TextItem;

class COptionTreeList : public CWnd {
public:
    static constexpr UINT kListId = 30000;

    COptionTreeList();
    void SetOptionsOwner(COptionTree* tree) { tree_ = tree; }
    void UpdateScrollBar();
    void ClearFocusIfHidden();
    bool IsDragging() const { return dragging_; }
    int GetDragX() const { return dragX_; }

private:
    void onPaint();
    void textItems(std::vector<TextItem>& items) const;
    // The rows' heights as laid out, pixels.
    int totalHeight() const;
    void onLButtonDown(POINT p);
    void onMouseMove(POINT p);
    void onLButtonUp(POINT p);
    void onKeyDown(UINT key);
    void onVScroll(int code, int pos);
    // Scrolls the rows to the origin y (pixels), kept in range.
    void scrollTo(int y);
    void toggleExpand(COptionTreeItem* item);
    bool activatable(const COptionTreeItem* item) const;

    COptionTree* tree_ = nullptr;
    bool dragging_ = false;
    int dragX_ = -1;
};
