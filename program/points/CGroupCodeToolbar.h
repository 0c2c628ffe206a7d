#pragma once
// The group-code tool bar: while it runs, the codes of the current group stand on its upper row
// (or in the code panel over the map for a group that asks for it) and every stored point takes
// the current code. Its lower row opens the editor, switches the current code's line and skip
// state, edits the offsets and ends the tool. Whenever its buttons are brought up to date the
// line command and the current figure follow the current code.
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CXGToolbar.h"

class CGroupCodeEngine;
class SegmentPnt;

class CGroupCodeToolbar : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 3586;
    static constexpr UINT kEditor = 1151;
    static constexpr UINT kSkip = 3590;
    static constexpr UINT kStraight = 1157;
    static constexpr UINT kArc = 1158;
    static constexpr UINT kSmooth = 1159;
    static constexpr UINT kOffset = 3589;
    static constexpr UINT kEnd = 2691;
    static constexpr UINT kScrollLeft = 3593;
    static constexpr UINT kScrollRight = 3597;
    static constexpr UINT kCodeButtons[9] = {3594, 3595, 3596, 3805, 3806, 3807, 3808, 3809, 3811};
    static constexpr int kVisibleCodes = 3;
    static constexpr UINT kFirstCornerIcon = 2560;

    CGroupCodeToolbar();
    ~CGroupCodeToolbar() override;

    void StartTool();
    void EndTool();
    void ScrollToCurrent();
    void UpdateButtons();
    void RefreshPanel();
    // Offers to continue the figure of the vertex picked in the map with the current code.
    void LinkFigure(const SegmentPnt* vertex);
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // Places the buttons for the current group's rows (done on paint when a layout is needed).
    void Layout();

    int GetFirstVisible() const { return first_; }
    CBtn& GetButton(UINT id);
    // 1 while the current group shows its codes in the panel: the bar has one row.
    int IsOneRow() const;

    // A tap on a code button of the bar or the panel: the code at the index becomes current or,
    // when it is current, offers the figure list; then the bar, the panel and the map follow.
    static void SelectCodeAt(int index, CWnd* parent);
    // The storing tools after a point was stored while the tool runs, with the figure the point
    // joined (0 for none).
    static void PointStored(int figureNumber);

private:
    void createButtons();
    void onToggle(void (*toggle)(class CGroupCodeItem&));
    void onSkip();
    void onOffsets();
    void onEditor();
    void onScroll(int step);
    void setOffsetCaption();
    void paint();

    CGroupCodeEngine* engine_ = nullptr;
    CBtn editor_, skip_, straight_, arc_, smooth_, offset_, end_, left_, right_;
    CBtn codes_[9];
    int visibleMask_ = 0x7;
    int first_ = 0;
    int created_ = 0;
    int savedFigure_ = 0; // by number: the figure may be deleted while the tool runs
    CString savedCode_;
    int savedLineCommand_ = 0;
};
