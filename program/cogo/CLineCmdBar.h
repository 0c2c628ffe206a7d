#pragma once
// The line command bar (UI mode 6): a piece of linework picked in the map, one segment given by
// its start node, and fifteen commands on its figure: continue, end, close, reverse, delete the
// segment or the figure, choose another figure, straight or spline, convert a drawing line,
// offset, partition, draw, stake, report and close. The figures belong to the project's figure
// store; the bar keeps only the chosen node (owned by the store) and the figure's report.
#include "program/map/CMapBarBase.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/model/Object.h"

#include <array>

class FigInfo;
class SegmentPnt;

class CLineCmdBar : public CMapBarBase, public Object {
public:
    static constexpr UINT kTemplate = 2027;
    static constexpr int kUIMode = 6;
    enum Command : UINT {
        kContinue = 62,
        kEnd = 2397,
        kReverse = 56,
        kPartition = 1151,
        kDeleteSegment = 1627,
        kDeleteFigure = 1636,
        kClose = 2338,
        kChoose = 2986,
        kDraw = 50,
        kSpline = 2894,
        kConvert = 2837,
        kOffset = 1152,
        kStake = 1995,
        kReport = 2815,
        kCloseBar = 2691,
    };
    // Figure kinds and drawing entity kinds.
    static constexpr int kProjectFigure = 0, kDrawingFigure = 6, kOtherFigure = 7;
    static constexpr int kEntityCircle = 7;
    static constexpr int kButtonCount = 15;

    CLineCmdBar();
    ~CLineCmdBar() override;

    void toXml(FStream&) const override {}
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

    // A null node or one without a following node changes nothing.
    void SetFigureNode(SegmentPnt* node);
    void CreateButtons();
    void RedrawActiveFigure();
    void RunCommand(UINT command);

    // Whether the command may run for the node and report text.
    static bool IsEnabled(UINT command, const SegmentPnt* node, const CString& report);
    // The map prompt for a chosen node: its text number and arguments.
    struct Prompt {
        UINT text = 0;
        std::array<CString, 4> args;
        int count = 0;
    };
    static Prompt PromptFor(const SegmentPnt* node);
    static CString FormatPrompt(const Prompt& prompt);

    SegmentPnt* GetNode() const { return m_node; }
    // The figure is going away: the bar lets go of its node when the node lies on it.
    void ReleaseFigure(const FigInfo* figure);
    const CString& GetReport() const { return m_report; }

protected:
    void Layout(const CRect& client) override;
    bool CanLayout() const override { return m_created && m_active; }

private:
    void onContinue();
    void onEnd();
    void onReverse();
    void onPartition();
    void onDeleteSegment();
    void onDeleteFigure();
    void onClose();
    void onChoose();
    void onSpline();
    void onStake();
    void onCloseBar();
    void forgetNode();
    void restartBar();
    bool isActiveFigure() const;

    std::array<CBtn, kButtonCount> m_buttons;
    SegmentPnt* m_node = nullptr;
    CString m_report;
    int m_created = 0;
    int m_active = 0;
    CSize m_size{0, 0};
};
