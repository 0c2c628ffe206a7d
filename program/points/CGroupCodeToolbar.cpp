/*
 * Runs the group-code tool from a bar of buttons. StartTool fetches the engine and saves the
 * active figure, code text and line command, which EndTool puts back. The handlers change the
 * engine's current code and then call UpdateButtons, which rebuilds captions and checks from the
 * engine and passes the code's figure and line command on to the application. The static
 * SelectCodeAt and PointStored take the engine from the services, so they also work while no bar
 * is shown. The buttons get their places in paint once a layout has been requested.
 */
#include "program/points/CGroupCodeToolbar.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/SysColor.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeCollectDlg.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodePanel.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CheckButtonLook.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kEditorTip = 15958,
    kEndTip = 16412,
    kOffsetTip = 16413,
    kRefusedTitle = 16414,
    kLeftTip = 16421,
    kBoxTitle = 16433,
    kRightTip = 16446,
    kLinkQuestion = 16465,
    kSkipTip = 16825,
    kArcTip = 21253,
    kSmoothTip = 21254,
    kStraightTip = 21255,
};

// Unscaled: both users pass it through Y(). CalcFixedLayout and Layout must share it, or the rows
// no longer fit the bar's height.
constexpr int kRowHeight = 32;

CGroupCodeServices& services() {
    return CGroupCodeServices::Current();
}

// The result can be null; callers here test it before use.
CFigures* figures() {
    return CFigureServices::Current().GetFigures();
}

} // namespace

CGroupCodeToolbar::CGroupCodeToolbar() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        paint();
        return 0;
    });
    MapCommand(kEditor, [this] { onEditor(); });
    MapCommand(kSkip, [this] { onSkip(); });
    MapCommand(kStraight, [this] { onToggle([](CGroupCodeItem& item) { item.ToggleStraight(); }); });
    MapCommand(kArc, [this] { onToggle([](CGroupCodeItem& item) { item.ToggleArc(); }); });
    MapCommand(kSmooth, [this] { onToggle([](CGroupCodeItem& item) { item.ToggleSmooth(); }); });
    MapCommand(kOffset, [this] { onOffsets(); });
    // Only asks the main frame to close the tool; EndTool is not called from here.
    MapCommand(kEnd, [] { services().ActivateGroupCodeBar(0); });
    MapCommand(kScrollLeft, [this] { onScroll(-1); });
    MapCommand(kScrollRight, [this] { onScroll(1); });
    // first_ is read when the tap arrives, so a button stands for another code after scrolling:
    // with first_ at 2, the second button selects index 3.
    for (int k = 0; k < 9; ++k)
        MapCommand(kCodeButtons[k], [this, k] { SelectCodeAt(first_ + k, this); });
}

CGroupCodeToolbar::~CGroupCodeToolbar() = default;

CBtn& CGroupCodeToolbar::GetButton(UINT id) {
    for (int k = 0; k < 9; ++k)
        if (kCodeButtons[k] == id) return codes_[k];
    switch (id) {
    case kSkip:
        return skip_;
    case kStraight:
        return straight_;
    case kArc:
        return arc_;
    case kSmooth:
        return smooth_;
    case kOffset:
        return offset_;
    case kEnd:
        return end_;
    case kScrollLeft:
        return left_;
    case kScrollRight:
        return right_;
    default:
        return editor_; // and for an id not on the bar
    }
}

// Called once, from StartTool, under the created_ flag. The buttons begin with empty rectangles
// and stay without a place until Layout runs.
void CGroupCodeToolbar::createButtons() {
    struct Spec {
        CBtn* button;
        UINT id;
        UINT icon;
        UINT tip;
        int check;
        int iconSize;
    };
    const Spec specs[] = {
        {&editor_, kEditor, 589, kEditorTip, 0, 32},
        {&skip_, kSkip, 383, kSkipTip, 1, 32},
        {&straight_, kStraight, 392, kStraightTip, 1, 24},
        {&arc_, kArc, 389, kArcTip, 1, 24},
        {&smooth_, kSmooth, 387, kSmoothTip, 1, 24},
        {&offset_, kOffset, 0, kOffsetTip, 0, 0},
        {&end_, kEnd, 595, kEndTip, 0, 32},
        {&left_, kScrollLeft, 523, kLeftTip, 0, 16},
        {&right_, kScrollRight, 524, kRightTip, 0, 16},
    };
    for (const Spec& s : specs) {
        s.button->AddButton(this, s.id, 0, CRect(0, 0, 0, 0), s.icon, CLoadStr(s.tip), s.check, s.iconSize,
                            0);
        if (s.check) ShowCheckState(*s.button);
    }
    for (int k = 0; k < 9; ++k) {
        codes_[k].AddButton(this, kCodeButtons[k], 0, CRect(0, 0, 0, 0), 0, CString(), 1, 0, 0);
        ShowCheckState(codes_[k]);
    }
    SetEscapeCmd(int(kEnd));
    created_ = 1;
}

void CGroupCodeToolbar::StartTool() {
    // Must come first: the frame's layout can call CalcFixedLayout, which reads the current group
    // through engine_ to choose one row or two.
    engine_ = services().GetEngine();
    if (!created_) createButtons();
    // The bar's height follows the current group.
    if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
    // The state has to be saved before UpdateButtons below, which activates the current code's
    // figure and overwrites the line command. Number 0 is saved when no figure is active.
    const FigInfo* active = figures() ? figures()->GetActiveFigure() : nullptr;
    savedFigure_ = active ? active->figNum : 0;
    savedCode_ = services().GetTopoCode();
    savedLineCommand_ = services().GetLineCommand();
    SetLayoutNeeded(1);
    SetInitialized(1);
    Invalidate();
    UpdateWindow();
    ScrollToCurrent();
    UpdateButtons();
    RefreshPanel();
}

// Counterpart of StartTool and valid only after it: without a start the saved members still hold 0
// and an empty text, and those would be written to the application.
void CGroupCodeToolbar::EndTool() {
    if (CFigures* f = figures()) f->ActivateFigure(f->FindFigure(savedFigure_));
    services().SetLineCommand(savedLineCommand_);
    services().SetTopoCode(savedCode_);
    services().ResetMeasuringMode();
    services().SaveSettings();
}

void CGroupCodeToolbar::ScrollToCurrent() {
    first_ = 0;
    CGroupCodeGroup* group = engine_ ? engine_->GetCurrentGroup() : nullptr;
    const int i = group ? group->GetCurrentIndex() : -1;
    if (i < 0) return;
    const int n = group->GetCount();
    // Puts the current code in the middle of the three visible ones where it can. With 6 codes,
    // index 3 gives 2, so 2 to 4 show; index 5 gives 4, which equals n - 2 and becomes 3, so the
    // last three show. Index 0 and groups of fewer than three codes can give a negative start,
    // which ends as 0.
    int first = i - 1;
    if (first > n - 2) first = n - 2;
    if (first == n - 2) first = n - 3;
    first_ = first < 0 ? 0 : first;
}

// Brings the bar and the application in line with the engine, so it must follow any change of the
// current code, its line state or first_. All nine code buttons are filled, including those that
// Layout hides.
void CGroupCodeToolbar::UpdateButtons() {
    CGroupCodeItem* current = engine_ ? engine_->GetCurrentItem() : nullptr;
    const int multiCode = engine_ ? engine_->GetMultiCodeMode() : 0;
    for (int k = 0; k < 9; ++k) {
        CBtn& button = codes_[k];
        CGroupCodeItem* item = engine_ ? engine_->GetItem(first_ + k) : nullptr;
        if (!item) {
            button.SetShortcutIcon(0, 0, 0);
            button.SetWindowText(CString());
            button.SetCheck(0);
            continue;
        }
        // The corner icon goes by the last digit of the index, counted from 0: index 12 takes the
        // icon two after the first.
        button.SetShortcutIcon(kFirstCornerIcon + UINT((first_ + k) % 10), X(16), Y(16));
        CString line;
        item->GetLineText(line, multiCode);
        button.SetWindowText(item->GetCode() + L"\r\n" + line);
        // Compared by pointer, so two items with the same code text are not both checked.
        button.SetCheck(item == current ? 1 : 0);
    }
    // With no current code the figure list is handed null, while the line command keeps its last
    // value.
    if (CFigures* f = figures()) f->ActivateFigure(current ? f->FindFigure(current->GetFigure()) : nullptr);
    if (current) services().SetLineCommand(CGroupCodeItem::LineCommandFor(current->GetLineToggle()));
    // The checks come from the code's state, not from the tap, so a button that was tapped without
    // effect goes back to the true state.
    straight_.SetCheck(current && current->IsStraight());
    arc_.SetCheck(current && current->IsArc());
    smooth_.SetCheck(current && current->IsSmooth());
    skip_.SetCheck(current && current->IsSkipped());
    setOffsetCaption();
}

void CGroupCodeToolbar::setOffsetCaption() {
    const int kind = services().IsReceiverActive() ? COffsets::kGnss : COffsets::kTotalStation;
    // One dash for each value the kind can have: horizontal and vertical for GNSS, and forward,
    // right and up for the total station. It stays when there is no record to summarise.
    CString text = kind == COffsets::kGnss ? L"- -" : L"- - -";
    CGroupCodeItem* current = engine_ ? engine_->GetCurrentItem() : nullptr;
    const COffsets* running = services().GetRunningOffsets();
    if (engine_ && engine_->GetMultiCodeMode()) {
        if (current) current->GetOffsets().GetSummary(text, kind);
    } else if (running && running->HasOffsets(kind)) {
        running->GetSummary(text, kind);
    }
    offset_.SetWindowText(L"Offset\r\n" + text);
}

// Leaves the panel alone unless the current group shows its codes there.
void CGroupCodeToolbar::RefreshPanel() {
    CGroupCodeGroup* group = engine_ ? engine_->GetCurrentGroup() : nullptr;
    if (!group || !group->GetShowPanel()) return;
    if (CGroupCodePanel* panel = services().GetGroupCodePanel()) panel->Refresh();
}

void CGroupCodeToolbar::SelectCodeAt(int index, CWnd* parent) {
    CGroupCodeEngine* engine = services().GetEngine();
    if (!engine) return;
    CString error;
    // A refusal without an error text passes without a message. The refresh below runs either way,
    // so a button checked by a refused tap returns to the engine's state.
    if (!engine->SelectItem(index, error) && !error.IsEmpty())
        CPrompt(CLoadStr(kBoxTitle), parent).ShowMessage(error);
    if (CGroupCodeToolbar* bar = services().GetVisibleToolbar()) {
        bar->UpdateButtons();
        // The bar refreshes the panel itself; the branch below serves a panel shown without the
        // bar.
        bar->RefreshPanel();
    } else if (CGroupCodePanel* panel = services().GetGroupCodePanel()) {
        panel->Refresh();
    }
    services().RedrawMap();
}

void CGroupCodeToolbar::PointStored(int figureNumber) {
    CGroupCodeEngine* engine = services().GetEngine();
    if (!engine || !engine->IsActive()) return;
    // The figure is handed over first so that it is in place when OnPointStored runs.
    engine->SetPendingFigure(figureNumber);
    engine->OnPointStored();
    if (CGroupCodeToolbar* bar = services().GetVisibleToolbar()) {
        // Scrolling comes before the update because UpdateButtons fills the buttons from first_.
        bar->ScrollToCurrent();
        bar->UpdateButtons();
        bar->RefreshPanel();
    }
}

// A plain function pointer, so only lambdas without captures can be passed.
void CGroupCodeToolbar::onToggle(void (*toggle)(CGroupCodeItem&)) {
    // Without a current code the tap changes nothing; the buttons still show the true state.
    if (CGroupCodeItem* current = engine_ ? engine_->GetCurrentItem() : nullptr) toggle(*current);
    UpdateButtons();
    RefreshPanel();
}

void CGroupCodeToolbar::onSkip() {
    onToggle([](CGroupCodeItem& item) { item.ToggleSkip(); });
}

void CGroupCodeToolbar::onScroll(int step) {
    CGroupCodeGroup* group = engine_ ? engine_->GetCurrentGroup() : nullptr;
    if (!group) return;
    if (step < 0 && first_ > 0) --first_;
    // Stops with the last three codes in view: with 5 codes first_ gets no further than 2. With
    // three codes or fewer it cannot move right at all.
    if (step > 0 && first_ < group->GetCount() - kVisibleCodes) ++first_;
    UpdateButtons();
    RefreshPanel();
}

void CGroupCodeToolbar::onOffsets() {
    CGroupCodeServices& s = services();
    const int gnss = s.IsReceiverActive() ? 1 : 0;
    CGroupCodeItem* current = engine_ ? engine_->GetCurrentItem() : nullptr;
    // The current code's own record is edited only with an active receiver in multi-code mode;
    // otherwise it is the running offsets. With neither at hand no dialog opens.
    COffsets* offsets = gnss && engine_ && engine_->GetMultiCodeMode()
                            ? (current ? &current->GetOffsets() : nullptr)
                            : s.GetRunningOffsets();
    if (offsets && s.EditOffsets(*offsets, gnss) == 1) setOffsetCaption();
}

void CGroupCodeToolbar::onEditor() {
    if (!engine_) return;
    const CGroupCodeGroup* before = engine_->GetCurrentGroup();
    // Copied before the dialog opens, because the editor can change the group or its panel setting
    // and the old value is needed for the comparison below.
    const int panelBefore = before ? before->GetShowPanel() : 0;
    if (!CGroupCodeCollectDlg::EditEngine(*engine_, this)) return;
    ScrollToCurrent();
    UpdateButtons();
    services().SaveProjectIni();
    const int panelNow = IsOneRow();
    // The panel setting decides between one row and two, so a change needs a new bar height, a new
    // button layout and the panel shown or hidden. An unchanged setting skips all that.
    if (panelNow != panelBefore) {
        SetLayoutNeeded(1);
        if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
        Invalidate();
        services().ShowGroupCodePanel(panelNow);
    }
    RefreshPanel();
}

void CGroupCodeToolbar::LinkFigure(const SegmentPnt* vertex) {
    const FigInfo* figure = vertex ? vertex->owner : nullptr;
    CGroupCodeGroup* group = engine_ ? engine_->GetCurrentGroup() : nullptr;
    CGroupCodeItem* current = group ? group->GetCurrentItem() : nullptr;
    // No question is asked without a figure or a current code, when the code already continues
    // this figure, or when the figure's status is 1.
    if (!figure || !current || figure->figNum == current->GetFigure() || figure->status == 1) return;
    if (CPrompt(CLoadStr(kBoxTitle), this).AskYesNo(CLoadStr(kLinkQuestion)) != 1) return;
    CString error;
    // The group can still refuse the figure after the user's yes; the reason then comes back in
    // error and the buttons stay as they were.
    if (current->SetFigure(group, figure->figNum, &error)) {
        UpdateButtons();
        RefreshPanel();
        return;
    }
    CPrompt(CLoadStr(kRefusedTitle), this).ShowMessage(error);
}

int CGroupCodeToolbar::IsOneRow() const {
    const CGroupCodeGroup* group = engine_ ? engine_->GetCurrentGroup() : nullptr;
    return group && group->GetShowPanel() ? 1 : 0;
}

CSize CGroupCodeToolbar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    const CSize base = CXGToolbar::CalcFixedLayout(stretch, horizontal);
    return CSize(base.cx, Y(kRowHeight) * (IsOneRow() ? 1 : 2));
}

void CGroupCodeToolbar::Layout() {
    CRect client;
    GetClientRect(&client);
    const int h = Y(kRowHeight);
    const int gap = X(1);
    const bool twoRows = !IsOneRow();
    const bool multiCode = engine_ && engine_->GetMultiCodeMode();
    // The width is cut into seven units, and both modes fill seven: multi-code has seven buttons,
    // the other mode drops skip and doubles offset. With a width of 700 and a gap of 1, u is 99.
    const int u = client.Width() / 7 - gap;
    // Lower row.
    const int top = twoRows ? client.top + h + Y(2) : client.top + Y(1);
    const int height = client.Height() - h - (twoRows ? Y(3) : Y(2));
    const int lowerHeight = twoRows ? height : client.Height() - Y(2);
    int x = client.left + gap;
    // Places from left to right: each call moves x on by the width and a gap, so the order of the
    // calls is the order on the bar.
    auto place = [&](CBtn& button, int width) {
        button.MoveWindow(x, top, width, lowerHeight);
        button.ShowWindow(SW_SHOW);
        x += width + gap;
    };
    place(editor_, u);
    if (multiCode) place(skip_, u);
    // Needed for the single-code mode, where skip is not placed and would otherwise stay visible
    // from an earlier layout.
    skip_.ShowWindow(multiCode ? SW_SHOW : SW_HIDE);
    place(straight_, u);
    place(arc_, u);
    place(smooth_, u);
    place(offset_, multiCode ? u : 2 * u);
    // Takes what is left up to the right edge, which absorbs the remainder of the division by
    // seven.
    place(end_, client.right - gap - x);
    // Upper row.
    const int scroll = int(0.6 * u) - gap;
    // With a width of 700, a gap of 1 and u at 99, scroll is 58 and each code button (700 - 116) /
    // 3 - 1 = 193 wide.
    const int codeWidth = (client.Width() - 2 * scroll) / kVisibleCodes - gap;
    x = client.left + gap;
    const int upper = client.top + Y(1);
    const int show = twoRows ? SW_SHOW : SW_HIDE;
    left_.MoveWindow(x, upper, scroll, h);
    left_.ShowWindow(show);
    x += scroll + gap;
    for (int k = 0; k < 9; ++k) {
        // The shift binds before the mask, so 0x7 shows buttons 0 to 2. The number of set bits
        // must match kVisibleCodes, which codeWidth is based on.
        const bool visible = twoRows && (visibleMask_ >> k & 1);
        if (visible) {
            codes_[k].MoveWindow(x, upper, codeWidth, h);
            x += codeWidth + gap;
        }
        codes_[k].ShowWindow(visible ? SW_SHOW : SW_HIDE);
    }
    right_.MoveWindow(x, upper, client.right - gap - x, h);
    right_.ShowWindow(show);
}

void CGroupCodeToolbar::paint() {
    CPaintDC dc(this);
    // Layout waits until the buttons exist and StartTool has run; clearing the flag then keeps
    // later paints from moving the buttons again.
    if (GetLayoutNeeded() && GetInitialized() && created_) {
        Layout();
        SetLayoutNeeded(0);
    }
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
}
