/*
 * Shows and edits the groups of the engine given to SetEngine, which under EditEngine is a private
 * copy. The mapped controls all go through command(): the combo box's choice becomes the current
 * group, the action changes the engine, and Refresh rebuilds the controls from it. The zigzag
 * button's icon is the one piece of state kept in a control, as it remembers the last direction.
 * The store-all switch goes to the engine in use and the defaults go to the services, so these
 * change at once and do not wait for OK.
 */
#include "program/points/CGroupCodeCollectDlg.h"

#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeGroupDlg.h"
#include "program/points/CGroupCodeItemDlg.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CheckButtonLook.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitle = 16398,
    kNewGroupTip = 16425,
    kNewGroupCaption = 16426,
    kDeleteGroupTip = 16427,
    kDeleteGroupCaption = 16428,
    kNewCodeTip = 16429,
    kNewCodeCaption = 16430,
    kDeleteGroupQuestion = 16432,
    kBoxTitle = 16433,
    kSaveDefaultsCaption = 16447,
    kZigZagForwardTip = 16448,
    kCyclicForwardTip = 16449,
    kCyclicBackwardTip = 16450,
    kHoldTip = 16451,
    kZigZagBackwardTip = 16466,
    kSaveDefaultsTip = 16479,
    kAlsoFromDefaults = 16480,
    kSavedAsDefaults = 16481,
    kDeleteCodeQuestion = 16483,
};

enum Icon : UINT {
    kHoldIcon = 383,
    kZigZagForwardIcon = 384,
    kCyclicBackwardIcon = 388,
    kCyclicForwardIcon = 390,
    kZigZagBackwardIcon = 391,
};

// Positions in the grid's image list, the same list that ToggleImage gives positions for.
enum Image { kDeleteImage = 15, kUpImage = 9, kDownImage = 8 };

// An icon of 0 goes with the text buttons and a caption of 0 leaves the button's text alone; check
// marks the buttons that keep a checked state.
struct ButtonSpec {
    UINT id;
    UINT icon;
    UINT tip;
    UINT caption;
    int check;
};

// In the order of the dialog's buttons_.
const ButtonSpec kButtons[] = {
    {CGroupCodeCollectDlg::kNewGroup, 0, kNewGroupTip, kNewGroupCaption, 0},
    {CGroupCodeCollectDlg::kDeleteGroup, 0, kDeleteGroupTip, kDeleteGroupCaption, 0},
    {CGroupCodeCollectDlg::kNewCode, 0, kNewCodeTip, kNewCodeCaption, 0},
    {CGroupCodeCollectDlg::kSaveDefaults, 0, kSaveDefaultsTip, kSaveDefaultsCaption, 0},
    {CGroupCodeCollectDlg::kZigZag, kZigZagForwardIcon, kZigZagForwardTip, 0, 1},
    {CGroupCodeCollectDlg::kCyclicForward, kCyclicForwardIcon, kCyclicForwardTip, 0, 1},
    {CGroupCodeCollectDlg::kCyclicBackward, kCyclicBackwardIcon, kCyclicBackwardTip, 0, 1},
    {CGroupCodeCollectDlg::kHold, kHoldIcon, kHoldTip, 0, 1},
};
// Positions in kButtons and buttons_. The four pattern buttons must stay together from here on, in
// the order zigzag, cyclic forward, cyclic backward, hold, because showPatternButtons and Refresh
// address them as this position plus 0 to 3.
constexpr int kZigZagButton = 4;
constexpr int kFirstPatternButton = 4;

// A free function, since its result is needed for the base class before the dialog's own members
// exist. Without an application object the upright template is used.
UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() == 1 ? CGroupCodeCollectDlg::kTemplateLandscape
                                          : CGroupCodeCollectDlg::kTemplate;
}

CString formatted(UINT id, const CString& text) {
    CString message;
    message.Format(CLoadStr(id), text.GetString());
    return message;
}

} // namespace

CGroupCodeCollectDlg::CGroupCodeCollectDlg(CWnd* parent) : CXGDialog(templateFor(), parent) {
    // A new choice in the combo box needs no action of its own: command() already makes the chosen
    // group current and redraws the rest.
    MapControl(CBN_SELCHANGE, kGroupCombo, [this] { command([] {}); });
    MapCommand(kNewGroup, [this] { command([this] { onNewGroup(); }); });
    MapCommand(kDeleteGroup, [this] { command([this] { onDeleteGroup(); }); });
    MapCommand(kNewCode, [this] { command([this] { onNewCode(); }); });
    MapCommand(kSaveDefaults, [this] { command([this] { onSaveDefaults(); }); });
    MapCommand(kZigZag, [this] { command([this] { onZigZag(); }); });
    MapCommand(kCyclicForward, [this] { command([this] { onPattern(CGroupCodeGroup::kCyclicForward); }); });
    MapCommand(kCyclicBackward, [this] { command([this] { onPattern(CGroupCodeGroup::kCyclicBackward); }); });
    MapCommand(kHold, [this] { command([this] { onPattern(CGroupCodeGroup::kHold); }); });
    MapCommand(kShowPanel, [this] { command([this] { onShowPanel(); }); });
    MapCommand(kStoreAll, [this] { command([this] { onStoreAll(); }); });
    MapNotify(NM_CLICK, kGrid,
              [this](NMHDR* header, LRESULT*) { command([this, header] { onGridTap(header); }); });
    // The second of two quick taps arrives as a double click; handling it the same way lets rapid
    // taps on an arrow or toggle each count.
    MapNotify(NM_DBLCLK, kGrid,
              [this](NMHDR* header, LRESULT*) { command([this, header] { onGridTap(header); }); });
}

CGroupCodeCollectDlg::~CGroupCodeCollectDlg() = default;

// The engine is borrowed and must outlive the dialog. It has to be set before the dialog opens, as
// Refresh and command() do nothing without one.
void CGroupCodeCollectDlg::SetEngine(CGroupCodeEngine* engine) {
    engine_ = engine;
}

// Cancel simply drops the copy. After OK the assignment replaces the group objects, so group
// pointers taken from the engine before the call must not be used afterwards.
int CGroupCodeCollectDlg::EditEngine(CGroupCodeEngine& engine, CWnd* parent) {
    CGroupCodeEngine copy(engine);
    CGroupCodeCollectDlg dialog(parent);
    dialog.SetEngine(&copy);
    if (dialog.DoModal() != IDOK) return 0;
    engine = copy;
    return 1;
}

CGroupCodeGroup* CGroupCodeCollectDlg::currentGroup() const {
    return engine_ ? engine_->GetCurrentGroup() : nullptr;
}

int CGroupCodeCollectDlg::ToggleImage(int toggle) {
    switch (toggle) {
    case CGroupCodeItem::kStraight:
        return 17;
    case CGroupCodeItem::kArc:
        return 22;
    case CGroupCodeItem::kSmooth:
        return 18;
    default:
        return 24;
    }
}

BOOL CGroupCodeCollectDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"group_codes_editor.htm");
    SetButtonLayout(3);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    groups_.SubclassDlgItem(kGroupCombo, this);
    showPanel_.SubclassDlgItem(kShowPanel, this);
    storeAll_.SubclassDlgItem(kStoreAll, this);
    // The cell width follows the dialog scale, and a width above 16 pixels switches to the other
    // bitmap.
    const int size = X(16);
    images_.Create(size > 16 ? 3173 : 430, size, 0, RGB(255, 255, 255));
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    grid_.SetImageList(&images_);
    grid_.SetColumnCount(kColumnCount);
    grid_.SetFixedRowCount(0);
    grid_.SetFixedColumnCount(kCodeColumn);
    grid_.SetReadOnlyList();
    for (int i = 0; i < 8; ++i) {
        const ButtonSpec& spec = kButtons[i];
        buttons_[i].Initialize(this, spec.id, spec.icon, CLoadStr(spec.tip), spec.check, 24, 1);
        if (spec.caption) buttons_[i].SetWindowText(CLoadStr(spec.caption));
        if (spec.check) ShowCheckState(buttons_[i]);
    }
    Refresh();
    // The focus is set by hand, and FALSE keeps the dialog manager from moving it to the first
    // control.
    GetDlgItem(kNewCode)->SetFocus();
    return FALSE;
}

void CGroupCodeCollectDlg::OnLayout(const CRect& body) {
    CRect r;
    showPanel_.GetWindowRect(&r);
    ScreenToClient(&r);
    // The grid takes the space from just under the panel switch to the bottom of the body, so it
    // follows wherever the template puts that switch.
    grid_.MoveWindow(CRect(body.left + X(2), r.bottom + Y(4), body.right - X(2), body.bottom - Y(2)));
    const int widths[] = {20, 20, 20, 20, 75};
    for (int c = 0; c < kColumnCount; ++c)
        grid_.SetColumnWidth(c, X(widths[c]));
    grid_.ExpandLastColumn();
}

// Checks the button of the group's pattern; both zigzag directions share one button and differ by
// its icon. For another pattern, or without a group, the icon is left as it is, because onZigZag
// reads the direction from it when zigzag is chosen again.
void CGroupCodeCollectDlg::showPatternButtons(CGroupCodeGroup* group) {
    const int pattern = group ? group->GetPattern() : -1;
    const int checked[] = {pattern == CGroupCodeGroup::kZigZagForward ||
                               pattern == CGroupCodeGroup::kZigZagBackward,
                           pattern == CGroupCodeGroup::kCyclicForward,
                           pattern == CGroupCodeGroup::kCyclicBackward, pattern == CGroupCodeGroup::kHold};
    for (int i = 0; i < 4; ++i)
        buttons_[kFirstPatternButton + i].SetCheck(group && checked[i] ? 1 : 0);
    CBtn& zigZag = buttons_[kZigZagButton];
    if (pattern == CGroupCodeGroup::kZigZagForward && zigZag.GetIcon() != int(kZigZagForwardIcon)) {
        zigZag.SetIcon(kZigZagForwardIcon, 24);
        zigZag.SetTooltipText(CLoadStr(kZigZagForwardTip));
    } else if (pattern == CGroupCodeGroup::kZigZagBackward && zigZag.GetIcon() != int(kZigZagBackwardIcon)) {
        zigZag.SetIcon(kZigZagBackwardIcon, 24);
        zigZag.SetTooltipText(CLoadStr(kZigZagBackwardTip));
    }
}

void CGroupCodeCollectDlg::fillGrid(CGroupCodeGroup* group) {
    // The old selection is dropped before the row count changes, since it may name rows that the
    // new group does not have.
    grid_.SetSelectedRange(-1, -1, -1, -1);
    grid_.SetRowCount(group ? group->GetCount() : 0);
    for (int r = 0; group && r < group->GetCount(); ++r) {
        const CGroupCodeItem* item = group->GetAt(r);
        grid_.SetItemImage(r, kDeleteColumn, kDeleteImage);
        grid_.SetItemImage(r, kUpColumn, kUpImage);
        grid_.SetItemImage(r, kDownColumn, kDownImage);
        grid_.SetItemImage(r, kToggleColumn, ToggleImage(item->GetLineToggle()));
        grid_.SetItemText(r, kCodeColumn, item->GetCode());
    }
    const int current = group ? group->GetCurrentIndex() : -1;
    if (current >= 0) {
        // The highlight starts after the delete column, leaving that cell out of the marked row.
        grid_.SetSelectedRange(current, kUpColumn, current, kColumnCount - 1);
        grid_.EnsureVisible(current, kCodeColumn);
    }
    grid_.Invalidate();
}

// Rebuilds every control from the engine, so an action only has to change the data. The group's
// own settings come from the edited engine, while store-all and the multi-code mode come from the
// engine in use.
void CGroupCodeCollectDlg::Refresh() {
    if (!engine_) return;
    CGroupCodeCollect& groups = engine_->GetGroups();
    // Each entry carries its group's index as item data, set at the position AddString returns.
    // ApplyGroupChoice reads that index back, so the order of entries in the box need not match
    // the order of the groups.
    groups_.ResetContent();
    for (int i = 0; i < groups.GetCount(); ++i)
        groups_.SetItemData(groups_.AddString(groups.GetAt(i)->GetName()), DWORD_PTR(i));
    CGroupCodeGroup* group = groups.GetCurrentGroup();
    if (group) groups_.SelectItemData(groups.GetCurrentIndex(), 1);
    showPatternButtons(group);
    fillGrid(group);
    showPanel_.SetCheck(group && group->GetShowPanel() ? BST_CHECKED : BST_UNCHECKED);
    CGroupCodeEngine* inUse = CGroupCodeServices::Current().GetEngine();
    storeAll_.SetCheck(inUse && inUse->GetStoreAll() ? BST_CHECKED : BST_UNCHECKED);
    // In multi-code mode the engine does not step through the group after a point, so the pattern
    // buttons and their label give way to the store-all switch.
    const int multiCode = inUse ? inUse->GetMultiCodeMode() : 0;
    storeAll_.ShowWindow(multiCode ? SW_SHOW : SW_HIDE);
    GetDlgItem(kPatternLabel)->ShowWindow(multiCode ? SW_HIDE : SW_SHOW);
    for (int i = 0; i < 4; ++i)
        buttons_[kFirstPatternButton + i].ShowWindow(multiCode ? SW_HIDE : SW_SHOW);
}

// An empty selection still counts as success and leaves the current group unchanged; 0 comes back
// only without an engine or a window.
int CGroupCodeCollectDlg::ApplyGroupChoice() {
    if (!engine_ || !GetSafeHwnd()) return 0;
    const int selected = groups_.GetCurSel();
    if (selected != CB_ERR) engine_->GetGroups().SetCurrentIndex(int(groups_.GetItemData(selected)));
    return 1;
}

// Actions may use engine_ without a test, because ApplyGroupChoice has refused a null one. The
// window is tested again afterwards, as an action can run a modal dialog and the window may be
// gone by then.
void CGroupCodeCollectDlg::command(const std::function<void()>& action) {
    if (!ApplyGroupChoice()) return;
    action();
    if (GetSafeHwnd()) Refresh();
}

void CGroupCodeCollectDlg::onNewGroup() {
    CGroupCodeGroupDlg dialog(this);
    if (dialog.SetCollection(&engine_->GetGroups())) dialog.DoModal();
}

void CGroupCodeCollectDlg::onDeleteGroup() {
    CGroupCodeCollect& groups = engine_->GetGroups();
    CGroupCodeGroup* group = groups.GetCurrentGroup();
    if (!group) return;
    CPrompt box(CLoadStr(kBoxTitle), this);
    if (box.AskOkCancel(formatted(kDeleteGroupQuestion, group->GetName()), 0, CLoadStr(kAlsoFromDefaults)) !=
        1)
        return;
    // The defaults are searched by name, because their groups are separate objects with their own
    // indexes. This comes before the removal below, which destroys the group that supplies the
    // name.
    CGroupCodeServices& services = CGroupCodeServices::Current();
    CGroupCodeEngine* defaults = services.GetDefaults();
    if (box.m_checkState == 1 && defaults && defaults->GetGroups().RemoveByName(group->GetName()))
        services.SaveSettings();
    groups.RemoveAt(groups.GetCurrentIndex());
}

void CGroupCodeCollectDlg::onNewCode() {
    CGroupCodeItemDlg dialog(this);
    if (dialog.SetGroup(currentGroup())) dialog.DoModal();
}

void CGroupCodeCollectDlg::onSaveDefaults() {
    CGroupCodeServices& services = CGroupCodeServices::Current();
    CGroupCodeEngine* defaults = services.GetDefaults();
    if (!defaults) return;
    // The defaults take the groups as the editor shows them; they stay inactive.
    const int active = defaults->IsActive();
    *defaults = *engine_;
    // The assignment has also copied the active flag and the pending figure. The defaults get
    // their own flag back and no figure is left waiting in them.
    defaults->SetActive(active);
    defaults->SetPendingFigure(0);
    services.SaveSettings();
    CPrompt(CLoadStr(kBoxTitle), this).ShowMessage(CLoadStr(kSavedAsDefaults));
}

// Choosing zigzag from another pattern takes the direction the icon shows; tapping it while it is
// already the pattern reverses the direction. For example, with zigzag forward the button is
// checked, the tap unchecks it, the pattern becomes zigzag backward, and Refresh checks the button
// again with the other icon.
void CGroupCodeCollectDlg::onZigZag() {
    CGroupCodeGroup* group = currentGroup();
    if (!group) return;
    const CBtn& zigZag = buttons_[kZigZagButton];
    // The button's own tap has already turned its check over.
    if (zigZag.GetCheck())
        group->SetPattern(zigZag.GetIcon() == int(kZigZagForwardIcon) ? CGroupCodeGroup::kZigZagForward
                                                                      : CGroupCodeGroup::kZigZagBackward);
    else
        group->SetPattern(group->GetPattern() == CGroupCodeGroup::kZigZagForward
                              ? CGroupCodeGroup::kZigZagBackward
                              : CGroupCodeGroup::kZigZagForward);
}

// Tapping the button of the pattern already set changes nothing: the tap unchecks it, the same
// pattern is stored, and Refresh checks it again.
void CGroupCodeCollectDlg::onPattern(int pattern) {
    if (CGroupCodeGroup* group = currentGroup()) group->SetPattern(pattern);
}

void CGroupCodeCollectDlg::onShowPanel() {
    if (CGroupCodeGroup* group = currentGroup())
        group->SetShowPanel(showPanel_.GetCheck() == BST_CHECKED ? 1 : 0);
}

void CGroupCodeCollectDlg::onStoreAll() {
    // The switch is written to the engine in use, not to the edited copy, so Cancel does not take
    // it back.
    CGroupCodeEngine* inUse = CGroupCodeServices::Current().GetEngine();
    if (currentGroup() && inUse) inUse->SetStoreAll(storeAll_.GetCheck() == BST_CHECKED ? 1 : 0);
}

void CGroupCodeCollectDlg::onGridTap(const NMHDR* header) {
    const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
    CGroupCodeGroup* group = currentGroup();
    CGroupCodeItem* item = group ? group->GetAt(view->iRow) : nullptr;
    if (!item) return;
    // The tapped row becomes current first, because the two moves act on the group's current item
    // and not on a row number.
    group->SetCurrentIndex(view->iRow);
    switch (view->iColumn) {
    case kDeleteColumn:
        if (CPrompt(CLoadStr(kBoxTitle), this).AskOkCancel(formatted(kDeleteCodeQuestion, item->GetCode())) ==
            1)
            group->RemoveAt(view->iRow);
        break;
    case kUpColumn:
        group->MoveCurrentUp();
        break;
    case kDownColumn:
        group->MoveCurrentDown();
        break;
    case kToggleColumn:
        item->CycleLineToggle();
        break;
    default:
        break;
    }
}

void CGroupCodeCollectDlg::OnOK() {
    // The current group is part of the result, so the combo box is read once more before the
    // dialog closes.
    ApplyGroupChoice();
    CXGDialog::OnOK();
}
