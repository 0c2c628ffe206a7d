/*
 * Drives a command bar for one piece of linework: the chosen start node, m_node, decides which
 * buttons are enabled, which prompt the map shows and what the commands act on. SetFigureNode
 * takes a node in, builds the buttons on first use, redraws the figure and fetches its report. A
 * command goes through RunCommand, which asks IsEnabled and then works through the figure store
 * and the cogo services. The store owns the nodes, so handlers that delete linework also drop
 * m_node, and ReleaseFigure does the same on request.
 */
#include "program/cogo/CLineCmdBar.h"

#include "platform/framework/CWinApp.h"
#include "program/cogo/CCogoServices.h"
#include "program/points/CFigures.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>

namespace {

struct ButtonSetup {
    UINT id;
    UINT icon;
    UINT caption; // 0: none
    UINT disabledIcon;
};

// Entry i belongs to m_buttons[i], so the table must hold kButtonCount entries. A disabledIcon of
// 0 means that none is set.
constexpr std::array<ButtonSetup, CLineCmdBar::kButtonCount> kButtons{{
    {CLineCmdBar::kContinue, 635, 22752, 3114},
    {CLineCmdBar::kEnd, 519, 22755, 3113},
    {CLineCmdBar::kReverse, 636, 22753, 3112},
    {CLineCmdBar::kPartition, 2980, 22751, 3111},
    {CLineCmdBar::kDeleteSegment, 639, 22756, 3110},
    {CLineCmdBar::kDeleteFigure, 659, 22757, 3109},
    {CLineCmdBar::kClose, 642, 22754, 3108},
    {CLineCmdBar::kChoose, 394, 22759, 3107},
    {CLineCmdBar::kDraw, 641, 22764, 3106},
    {CLineCmdBar::kSpline, 2659, 22761, 3105},
    {CLineCmdBar::kConvert, 605, 22750, 3115},
    {CLineCmdBar::kOffset, 649, 22760, 3104},
    {CLineCmdBar::kStake, 637, 22762, 3103},
    {CLineCmdBar::kReport, 2741, 0, 3102},
    {CLineCmdBar::kCloseBar, 595, 22749, 0},
}};

constexpr std::array<UINT, 7> kTopRow{
    CLineCmdBar::kContinue,      CLineCmdBar::kEnd,          CLineCmdBar::kReverse, CLineCmdBar::kPartition,
    CLineCmdBar::kDeleteSegment, CLineCmdBar::kDeleteFigure, CLineCmdBar::kClose};
constexpr std::array<UINT, 7> kBottomRow{CLineCmdBar::kChoose,  CLineCmdBar::kDraw,  CLineCmdBar::kSpline,
                                         CLineCmdBar::kOffset,  CLineCmdBar::kStake, CLineCmdBar::kReport,
                                         CLineCmdBar::kCloseBar};

enum Text : UINT {
    kEndTitle = 27552,
    kEndQuestion = 27553,
    kDeleteSegmentTitle = 22775,
    kDeleteSegmentText = 22776,
    kSplineTitle = 22778,
    kSplineQuestion = 22779,
    kCloseTitle = 22780,
    kCloseQuestion = 22781,
    kReportTitle = 15037,
};

constexpr int kMaxWidth = 400;
constexpr int kNoLine = 0;
constexpr int kOpen = 1, kEnded = 0;

CCogoServices& services() {
    return CCogoServices::Current();
}

CFigures* figures() {
    return services().GetFigures();
}

FigInfo* figureOf(const SegmentPnt* node) {
    return node ? node->owner : nullptr;
}

// The -1 for a missing node or figure matches none of the kinds 0, 6 and 7, so callers can compare
// without a null check.
int figureKind(const SegmentPnt* node) {
    const FigInfo* figure = figureOf(node);
    return figure ? figure->figType : -1;
}

bool isFigureCommand(const SegmentPnt* node) {
    return node && figureOf(node) && figureKind(node) == CLineCmdBar::kProjectFigure;
}

CString pointId(const SegmentPnt* node) {
    return node ? node->pnt.GetIdTxt() : CString();
}

} // namespace

CLineCmdBar::CLineCmdBar() : Object(nullptr) {
    for (const ButtonSetup& b : kButtons) {
        const UINT id = b.id;
        MapCommand(id, [this, id] { RunCommand(id); });
        MapUpdateCommandUI(
            id, [this, id](CCmdUI* ui) { ui->Enable(IsEnabled(id, m_node, m_report) ? TRUE : FALSE); });
    }
}

CLineCmdBar::~CLineCmdBar() = default;

// The answer depends on the arguments alone. RunCommand relies on it as the null check for its
// handlers: apart from kCloseBar, no command passes with a null node.
bool CLineCmdBar::IsEnabled(UINT command, const SegmentPnt* node, const CString& report) {
    switch (command) {
    case kPartition: {
        // A segment's type is read from its end node, hence node->next. Smooth and point-on-arc
        // segments are refused for partition.
        const int segment = node && node->next ? node->next->nodeType : -1;
        return node && node->next && segment != SegmentPnt::kSmooth && segment != SegmentPnt::kPointOnArc &&
               figureKind(node) == kProjectFigure;
    }
    case kConvert:
        return node && figureKind(node) == kDrawingFigure;
    case kOffset:
    case kStake:
        return node && node->segKind != kEntityCircle;
    case kReport:
        return node && !report.IsEmpty();
    case kCloseBar:
        return true;
    default:
        return isFigureCommand(node);
    }
}

// Picks the text by figure kind, then by the type of the segment that ends at next. The text stays
// 0, which FormatPrompt turns into an empty prompt, when the node has no figure or nothing follows
// it.
CLineCmdBar::Prompt CLineCmdBar::PromptFor(const SegmentPnt* node) {
    Prompt p;
    const FigInfo* figure = figureOf(node);
    const SegmentPnt* next = node ? node->next : nullptr;
    if (!figure || !next) return p;
    if (figure->figType == kDrawingFigure) {
        switch (next->segKind) {
        case 2:
            p.text = 22765;
            break;
        case 1:
            p.text = 22766;
            break;
        case kEntityCircle:
            p.text = 16254;
            break;
        default:
            p.text = 22767;
            break;
        }
        p.args[0] = figure->desc;
        p.count = 1;
        return p;
    }
    if (figure->figType == kOtherFigure) {
        p.text = 22768;
        return p;
    }
    const SegmentPnt* after = next->next;
    p.args = {figure->GetDisplayName(), pointId(node), pointId(next), pointId(after)};
    const short segment = next->nodeType;
    if (segment == SegmentPnt::kPointOnArc)
        p.text = after ? 22770 : 22771;
    else if (segment == SegmentPnt::kArcCentreShort || segment == SegmentPnt::kArcCentreLong)
        p.text = after ? 22772 : 22782;
    else
        p.text = 22773;
    // The two texts for an arc with a point after it count four arguments. A kPointOnArc segment
    // with a following node gives 22770 and count 4; as the last segment it gives 22771 and count
    // 3.
    p.count = (p.text == 22770 || p.text == 22772) ? 4 : 3;
    return p;
}

// Passes the four strings whatever count says; a format with fewer placeholders ignores the rest.
CString CLineCmdBar::FormatPrompt(const Prompt& p) {
    if (!p.text) return CString();
    const CString format = CLoadStr(p.text);
    CString text;
    text.Format(format.GetString(), p.args[0].GetString(), p.args[1].GetString(), p.args[2].GetString(),
                p.args[3].GetString());
    return text;
}

void CLineCmdBar::CreateButtons() {
    if (m_created) return;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonSetup& b = kButtons[i];
        CBtn& button = m_buttons[i];
        button.Initialize(this, b.id, b.icon, CString(), 0, 16, 1);
        if (b.disabledIcon) button.SetDisabledIcon(b.disabledIcon);
        button.SetAlign(1);
        button.SetWindowText(b.caption ? CString(CLoadStr(b.caption)) : CString());
    }
    SetEscapeCmd(52);
    m_created = 1;
    SetInitialized(1);
}

// The order matters: m_node is set before RedrawActiveFigure, which draws from it, and the buttons
// exist before m_active lets CanLayout agree to a layout. The report is replaced with each node;
// without a store it becomes empty, which disables kReport.
void CLineCmdBar::SetFigureNode(SegmentPnt* node) {
    if (!node || !node->next) return;
    m_node = node;
    services().SetPrompt(FormatPrompt(PromptFor(node)));
    CreateButtons();
    RedrawActiveFigure();
    m_active = 1;
    SetLayoutNeeded(1);
    CString report;
    if (CFigures* store = figures()) report = store->BuildFigureReport(node);
    m_report = report;
    Invalidate();
}

// Without a chosen node the store's own active figure is drawn from its first node, provided it
// has one.
void CLineCmdBar::RedrawActiveFigure() {
    CFigures* store = figures();
    if (store) {
        store->DrawActiveFigure(nullptr);
        if (m_node)
            store->DrawActiveFigure(m_node);
        else if (FigInfo* active = store->GetActiveFigure(); active && active->firstNode)
            store->DrawActiveFigure(active->firstNode);
    }
    services().UpdateDisplay();
}

// Takes the width from the main window's client area the first time that window exists and keeps
// it in m_size, so a later resize does not change it. The height comes from the base class on each
// call. Until a width is known the base size is returned and the next call tries again.
CSize CLineCmdBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    const CSize base = CMapBarBase::CalcFixedLayout(stretch, horizontal);
    if (m_size.cx == 0) {
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) {
            CRect client;
            main->GetClientRect(&client);
            m_size = CSize(client.Width(), m_sizeDefault.cy);
        }
    }
    return m_size.cx ? CSize(m_size.cx, base.cy) : base;
}

// The test on the node's figure keeps a missing node and a missing active figure from counting as
// equal.
bool CLineCmdBar::isActiveFigure() const {
    CFigures* store = figures();
    return store && figureOf(m_node) && store->GetActiveFigure() == figureOf(m_node);
}

// Must run while the node still exists, because it reads m_node->owner to see whether the node
// lies on this figure.
void CLineCmdBar::ReleaseFigure(const FigInfo* figure) {
    if (figure && m_node && m_node->owner == figure) forgetNode();
}

// The report describes the node's figure, so both go together. With m_node null, IsEnabled refuses
// everything but kCloseBar.
void CLineCmdBar::forgetNode() {
    m_node = nullptr;
    m_report.Empty();
}

void CLineCmdBar::restartBar() {
    services().ActivateTool(CCogoServices::Tool::LineCommand, 1, nullptr);
}

void CLineCmdBar::RunCommand(UINT command) {
    // RunCommand is public and can be called without a button, so the rule is applied here too;
    // onReverse, for one, reads the figure without a null check of its own.
    if (!IsEnabled(command, m_node, m_report)) return;
    FigInfo* figure = figureOf(m_node);
    switch (command) {
    case kContinue:
        onContinue();
        break;
    case kEnd:
        onEnd();
        break;
    case kReverse:
        onReverse();
        break;
    case kPartition:
        onPartition();
        break;
    case kDeleteSegment:
        onDeleteSegment();
        break;
    case kDeleteFigure:
        onDeleteFigure();
        break;
    case kClose:
        onClose();
        break;
    case kChoose:
        onChoose();
        break;
    case kDraw:
        services().ActivateTool(CCogoServices::Tool::Draw, 1, figure);
        break;
    case kSpline:
        onSpline();
        break;
    case kConvert:
        services().ConvertDrawingFigure(figure);
        break;
    case kOffset:
        services().ActivateTool(CCogoServices::Tool::Offset, 1, figure);
        break;
    case kStake:
        onStake();
        break;
    case kReport:
        services().ShowReport(CString(CLoadStr(kReportTitle)), m_report);
        break;
    case kCloseBar:
        onCloseBar();
        break;
    default:
        break;
    }
}

void CLineCmdBar::onContinue() {
    FigInfo* figure = figureOf(m_node);
    if (CFigures* store = figures()) store->SaveFigure(figure, kOpen);
    services().ContinueFigure(figure);
    services().UpdateDisplay();
}

// The bar is restarted after either answer. The active check comes before SaveFigure, so it does
// not depend on what saving does to the store's active figure.
void CLineCmdBar::onEnd() {
    FigInfo* figure = figureOf(m_node);
    CPrompt box(CString(CLoadStr(kEndTitle)), this);
    if (box.AskYesNo(CString(CLoadStr(kEndQuestion))) == 1) {
        const bool active = isActiveFigure();
        if (CFigures* store = figures()) store->SaveFigure(figure, kEnded);
        if (active) services().SetLineCommand(kNoLine);
    }
    restartBar();
}

void CLineCmdBar::onReverse() {
    FigInfo* figure = figureOf(m_node);
    CFigures* store = figures();
    if (!store || figure->closed) return;
    // The chosen segment is followed through the reversal, so that the bar's commands still act
    // on it and not on the node that became the figure's end.
    SegmentPnt* same = store->ReverseFigure(figure, m_node);
    if (same && same->next) m_node = same;
    RedrawActiveFigure();
}

void CLineCmdBar::onPartition() {
    // Kept in a local, so the partition tool gets the node whatever switching the line command off
    // does to m_node.
    SegmentPnt* node = m_node;
    if (CFigures* store = figures()) store->DrawActiveFigure(nullptr);
    services().UpdateDisplay();
    services().ActivateTool(CCogoServices::Tool::LineCommand, 0, nullptr);
    services().ActivateTool(CCogoServices::Tool::LinePartition, 1, node);
}

void CLineCmdBar::onDeleteSegment() {
    CPrompt box(CString(CLoadStr(kDeleteSegmentTitle)), this);
    if (box.ShowText(CString(CLoadStr(kDeleteSegmentText))) == 0) return;
    SegmentPnt* node = m_node;
    // Let go before the delete, so the bar holds no pointer to a node the store is about to
    // remove; the local copy serves that one call.
    forgetNode();
    CFigures* store = figures();
    if (store) store->DeleteSegment(node);
    if (store) store->DrawActiveFigure(nullptr);
    services().UpdateDisplay();
}

void CLineCmdBar::onDeleteFigure() {
    CFigures* store = figures();
    // A result other than 1 leaves the node chosen. After a delete m_node must not be read again,
    // and forgetNode just overwrites it.
    if (!store || store->DeleteFigureAsk(figureOf(m_node)) != 1) return;
    forgetNode();
    store->DrawActiveFigure(nullptr);
    services().UpdateDisplay();
}

// Answer 1 closes the figure and saves it as ended, the third button closes it but saves it as
// open, and another answer leaves the figure alone and restarts the bar.
void CLineCmdBar::onClose() {
    FigInfo* figure = figureOf(m_node);
    CFigures* store = figures();
    CPrompt box(CString(CLoadStr(kCloseTitle)), this);
    box.SetOkButton(L"Yes");
    box.SetThirdButton(L"No");
    const int answer = box.ShowTextAllButtons(CString(CLoadStr(kCloseQuestion)));
    if (answer == 1 && store) {
        const bool active = isActiveFigure();
        store->CloseFigure(figure);
        store->SaveFigure(figure, kEnded);
        if (active) services().SetLineCommand(kNoLine);
    } else if (answer == CPrompt::kThirdResult && store) {
        store->CloseFigure(figure);
        store->SaveFigure(figure, kOpen);
    } else if (answer != 1 && answer != CPrompt::kThirdResult) {
        restartBar();
    }
    services().UpdateDisplay();
}

void CLineCmdBar::onChoose() {
    CFigures* store = figures();
    SegmentPnt* chosen = nullptr;
    // SetFigureNode ignores a null node or one without a follower, so such a choice leaves the
    // former segment in place.
    if (store && store->SelectFigureDlg(&chosen, 0, nullptr) == 1) SetFigureNode(chosen);
    RedrawActiveFigure();
}

void CLineCmdBar::onSpline() {
    FigInfo* figure = figureOf(m_node);
    CFigures* store = figures();
    CPrompt box(CString(CLoadStr(kSplineTitle)), this);
    if (!store || box.AskYesNo(CString(CLoadStr(kSplineQuestion))) != 1) return;
    if (CFigures::HasSplineSegment(figure))
        store->MakeFigureStraight(figure);
    else
        store->MakeFigureSmooth(figure);
    RedrawActiveFigure();
}

void CLineCmdBar::onStake() {
    if (CFigures* store = figures()) store->DrawActiveFigure(nullptr);
    services().UpdateDisplay();
    services().StakeFigure(figureOf(m_node), m_node);
}

// DrawActiveFigure(nullptr) is skipped when the chosen figure is the store's active one, so
// closing the bar does not disturb the drawing of a line still in work.
void CLineCmdBar::onCloseBar() {
    const bool active = isActiveFigure();
    if (!active) {
        if (CFigures* store = figures()) store->DrawActiveFigure(nullptr);
        services().UpdateDisplay();
    }
    forgetNode();
    services().ActivateTool(CCogoServices::Tool::LineCommand, 0, nullptr);
}

// Two rows of seven slots within 400 pixels; the convert button takes the straight-or-spline
// slot for a drawing figure.
void CLineCmdBar::Layout(const CRect& client) {
    const int w = std::min(int(client.Width()), Scaled(kMaxWidth));
    // Width of a slot without its gap. With w = 397 and a gap of 1, slot is 397 / 7 - 1 = 55 and
    // six buttons with gaps take 336; the last starts at 337 and gets 397 - 1 - 337 = 59, so the
    // remainder of the division ends up in it.
    const int slot = w / 7 - Scaled(1);
    const int rowHeight = int(client.Height()) / 2;
    const int gap = Scaled(1);
    auto row = [&](const auto& ids, int top) {
        int x = 0;
        for (size_t i = 0; i < ids.size(); ++i) {
            x += gap;
            const int width = i + 1 == ids.size() ? w - gap - x : slot;
            MoveControl(ids[i], x, top, width, rowHeight - gap);
            // Both buttons get the same rectangle, so just one of them may be visible; the
            // ShowControl calls below see to that.
            if (ids[i] == kSpline) MoveControl(kConvert, x, top, width, rowHeight - gap);
            x += slot;
        }
    };
    row(kTopRow, 0);
    row(kBottomRow, rowHeight);
    const bool drawing = figureKind(m_node) == kDrawingFigure;
    ShowControl(kConvert, drawing);
    ShowControl(kSpline, !drawing);
}
