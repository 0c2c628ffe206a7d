/*
 * Runs a dialog with two views: a list of control point pairs with its buttons, and an option tree
 * that edits one pair. SetMode switches between them; entering the list refits and refills it. The
 * tree works on the copy pair_, which keepEditedPair or addPair hands to the collection, while
 * selected_ names the stored pair that Edit and Delete act on. A map pick closes the dialog for
 * its duration and OnPointPicked reopens it. pairsChanged_ and detailModified_ decide whether
 * cancelling asks first.
 */
#include "program/calibration/CControlMatchDlg.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/WaitCursor.h"
#include "platform/framework/WindowSystem.h"
#include "platform/system/RegisteredMessage.h"
#include "platform/system/Sync.h"
#include "platform/system/ThreadMessages.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransControl.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/calibration/CalibrationParameterRows.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>
#include <cwchar>

using dlgscale::X;
using dlgscale::Y;

namespace {

constexpr int kProjectUnit = 0, kMetres = 1;

// The open dialogs: the pick tool's callback finds its dialog only while it lives.
std::vector<CControlMatchDlg*>& liveDialogs() {
    static std::vector<CControlMatchDlg*> live;
    return live;
}

// Null without an application, and also when its utility is of another class; the callers then use
// their own fallbacks.
CSurveyUtility* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
}

} // namespace

// The event starts unsignalled and resets itself once a wait succeeds. OnLayout signals it for
// waitForFirstLayout.
CControlMatchDlg::CControlMatchDlg(UINT templateId, CWnd* parent)
    : CXGDialog(templateId, parent), pairs_(std::make_unique<CTransControl>()),
      similarity_(std::make_unique<CTransSimilarity>()), tree_(std::make_unique<COptionTree>()),
      laidOut_(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {
    liveDialogs().push_back(this);
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kEdit, [this] { OnEdit(); });
    MapNotify(NM_CLICK, kList, [this](NMHDR*, LRESULT*) { onListClick(false); });
    MapNotify(NM_DBLCLK, kList, [this](NMHDR*, LRESULT*) { onListClick(true); });
}

CControlMatchDlg::~CControlMatchDlg() {
    // Must happen before the object is gone, since the pick callback compares its pointer with
    // this list before using it.
    std::erase(liveDialogs(), this);
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
    CloseHandle(laidOut_);
}

CString CControlMatchDlg::formatLength(double metres) {
    CSurveyUtility* u = utility();
    return u ? u->FormatUnitLen(metres, 0, kMetres, kProjectUnit, -1)
             : calibration::ParameterRows::Format(metres, calibration::Form::Number, 1.0, 3);
}

// Refused text leaves the caller's value as it was. Without a utility the text is read as plain
// metres, and text that is no number gives 0.
void CControlMatchDlg::readLength(const CString& text, double* metres) {
    CSurveyUtility* u = utility();
    if (!u) {
        *metres = std::wcstod(text.GetString(), nullptr);
        return;
    }
    double read = 0.0;
    if (typed::Length(*u, text, &read, true, kProjectUnit, kMetres, 0) != typed::Taken::Refused)
        *metres = read;
}

std::array<int, 3> CControlMatchDlg::displayAxes() {
    std::array<int, 3> axes{0, 1, 2};
    CSurveyUtility* u = utility();
    if (!u) return axes;
    // Probe values 1, 2 and 3 mark the axes 0, 1 and 2, and reading them back by column reveals
    // the display order. If column 0 returns 2, it shows axis 1. A column that gives no value
    // keeps its own index.
    u->SetCoordValue(1.0, 2.0, 3.0);
    for (int column = 0; column < 3; ++column) {
        double v = 0.0;
        if (u->GetCoordValue(column, v)) axes[column] = int(v) - 1;
    }
    return axes;
}

CString CControlMatchDlg::coordLabel(int column, int labelSet) {
    CSurveyUtility* u = utility();
    // The fallback indexes the three letters directly, so column must be 0 to 2; column 1 gives E.
    return u ? u->GetCoordLabel(column, labelSet, 0, 0, 0) : CString(L"NEZ"[column]);
}

CString CControlMatchDlg::editText(COptionTreeItem* item) {
    return item ? static_cast<COptionTreeItemEdit*>(item)->GetEditText() : CString();
}

void CControlMatchDlg::setEditText(COptionTreeItem* item, const CString& text) {
    auto* edit = static_cast<COptionTreeItemEdit*>(item);
    // A null item stays null through the cast, so a missing item is skipped just like one without
    // a window.
    if (edit && edit->GetSafeHwnd()) edit->SetWindowText(text);
}

void CControlMatchDlg::addButton(UINT id, const wchar_t* caption) {
    auto button = std::make_unique<CBtn>();
    button->Initialize(this, id, 0, caption, 1, 32, 1);
    buttons_.push_back(std::move(button));
}

void CControlMatchDlg::startInit(UINT title, const wchar_t* helpPage) {
    SetTitle(CLoadStr(title));
    m_bodyAutoSize = 0;
    SetButtonLayout(3);
    SetHelpPage(helpPage);
    CXGDialog::OnInitDialog();
    addButton(kAdd, L"Add");
    addButton(kEdit, L"Edit");
    addButton(kDelete, L"Delete");
}

COptionTreeItemCheckBox* CControlMatchDlg::insertCheck(COptionTreeItem* parent, const CString& caption) {
    auto* box = static_cast<COptionTreeItemCheckBox*>(
        tree_->InsertItem(new COptionTreeItemCheckBox, parent, caption));
    box->CreateCheckBoxItem(0, 1024);
    return box;
}

COptionTreeItemEdit* CControlMatchDlg::insertField(COptionTreeItem* parent, const CString& caption,
                                                   DWORD style) {
    auto* field =
        static_cast<COptionTreeItemEdit*>(tree_->InsertItem(new COptionTreeItemEdit, parent, caption));
    field->CreateEditItem(style, 0, -1);
    return field;
}

// Returns false outside edit mode, which leaves a new pair for the caller to store through
// addPair.
bool CControlMatchDlg::keepEditedPair() {
    if (mode_ != kEditMode) return false;
    pairsChanged_ = 1;
    // Copied back before the switch to list mode, because that switch refits and refills the list.
    if (selected_) selected_->Copy(&pair_);
    SetMode(kListMode);
    return true;
}

void CControlMatchDlg::addPair(int flag) {
    pairsChanged_ = 1;
    pairs_->Add(&pair_, flag);
    SetMode(kListMode);
}

void CControlMatchDlg::SetMode(int mode) {
    // Stored first, because showView picks the visible controls from it.
    mode_ = mode;
    if (mode == kListMode) {
        refit();
        FillList();
    } else {
        // Every entry into the detail view starts unmodified, so OnCancel does not ask about
        // changes made to an earlier pair.
        detailModified_ = 0;
        showDetail();
    }
    showView();
}

BOOL CControlMatchDlg::finishInit(std::vector<CString> headers, const std::vector<CString>& trailing) {
    // A capital Greek delta before each coordinate label; without a utility the three headers are
    // delta N, delta E and delta Z, followed by the trailing ones.
    const wchar_t delta[] = {0x0394, 0};
    for (int column = 0; column < 3; ++column)
        headers.push_back(delta + coordLabel(column, 2));
    headers.insert(headers.end(), trailing.begin(), trailing.end());
    list_.Create(CRect(0, 0, 10, 10), this, kList);
    list_.SetColumnCount(int(headers.size()));
    list_.SetFixedColumnCount(0);
    list_.SetListMode(TRUE);
    list_.SetSingleRowSelection(TRUE);
    list_.SetEditable(FALSE);
    list_.SetHeaderSort(FALSE);
    // Row 0 holds the headers, so pairs start at row 1 and onListClick ignores row 0.
    list_.SetRowCount(1);
    list_.SetFixedRowCount(1);
    for (int column = 0; column < int(headers.size()); ++column)
        list_.SetItemText(0, column, headers[size_t(column)]);
    if (!calibration::CreateParameterTree(*tree_, this, kTree)) {
        // The detail view cannot exist without the tree, so set-up stops before BuildTree and
        // SetMode use it.
        EndDialog(2);
        return TRUE;
    }
    BuildTree();
    SetMode(kListMode);
    return TRUE;
}

void CControlMatchDlg::OnLayout(const CRect& body) {
    const int h = Y(30);
    // Three columns share the width. For a body 240 wide with X(1) equal to 1, w is 239 / 3 - 1 =
    // 78 and the columns start at 1, 80 and 159. The third is stretched to 239 instead of ending
    // at 237, which takes up the rounding.
    const int w = (body.right - body.left - 1) / 3 - 1;
    int top = body.top + Y(2);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const int column = int(i % 3);
        if (i > 0 && column == 0) top += h + Y(1);
        const int left = body.left + X(1) + column * (w + X(1));
        buttons_[i]->MoveWindow(CRect(left, top, column == 2 ? body.right - X(1) : left + w, top + h));
    }
    // After the loop, top is still the top of the last button row, so the list starts one button
    // height below it.
    list_.MoveWindow(CRect(body.left + X(1), top + h + Y(2), body.right - X(1), body.bottom - Y(1)));
    list_.AutoSizeColumns();
    list_.ExpandLastColumn();
    // The tree covers the same area as the buttons and the list; showView keeps only one of the
    // two views visible.
    tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                        SWP_NOZORDER);
    SetEvent(laidOut_);
}

// Keeps dispatching messages until OnLayout signals or kFirstLayoutWaitMs has passed. A plain
// blocking wait would hold up the very messages that lead to the layout.
void CControlMatchDlg::waitForFirstLayout() {
    CWaitCursor wait;
    const DWORD start = MessageClock::Now();
    while (WaitForSingleObject(laidOut_, 0) != WAIT_OBJECT_0 &&
           MessageClock::Now() - start < kFirstLayoutWaitMs) {
        MSG msg;
        bool pumped = false;
        while (WindowSystem::Peek(msg, true)) {
            pumped = true;
            WindowSystem::Translate(msg);
            WindowSystem::Dispatch(msg);
        }
        // Sleeps only when no message was pumped and the window system is idle, and for at most 10
        // ms, so that the time limit is checked again soon.
        if (!pumped && WindowSystem::IsIdle())
            MsgWaitForMultipleObjects(1, &laidOut_, FALSE, 10, QS_ALLINPUT);
    }
    // Clears a signal left by a further layout, so that a later wait does not end at once.
    ResetEvent(laidOut_);
}

void CControlMatchDlg::showView() {
    const bool list = mode_ == kListMode;
    // The window checks here and below let this run while some controls are not created yet.
    if (list_.GetSafeHwnd()) list_.ShowWindow(list ? SW_SHOW : SW_HIDE);
    for (auto& button : buttons_)
        if (button->GetSafeHwnd()) button->ShowWindow(list ? SW_SHOW : SW_HIDE);
    if (tree_->GetSafeHwnd()) tree_->ShowWindow(list ? SW_HIDE : SW_SHOW);
    SetLayoutPending();
    Invalidate();
    UpdateButtons();
}

void CControlMatchDlg::UpdateButtons() {
    for (auto& button : buttons_) {
        const UINT id = UINT(button->GetDlgCtrlID());
        // Only these two need a selected pair; the other buttons keep their state.
        if (id == kEdit || id == kDelete) button->EnableWindow(selected_ != nullptr);
    }
}

void CControlMatchDlg::onListClick(bool doubleTap) {
    const CCellID cell = list_.GetFocusCell();
    if (cell.row <= 0 || cell.row >= list_.GetRowCount()) return;
    // The pair's address travels as the item data of column 0, so FillList has to set it there for
    // every row. A row without it clears the selection.
    selected_ = reinterpret_cast<CCtrlPnt*>(list_.GetItemData(cell.row, 0));
    UpdateButtons();
    if (doubleTap) OnEdit();
}

void CControlMatchDlg::OnAdd() {
    pair_.Reset();
    SetMode(kAddMode);
}

void CControlMatchDlg::OnEdit() {
    if (!selected_) return;
    // Editing a copy leaves the stored pair untouched until keepEditedPair writes it back, so
    // cancelling needs no undo.
    pair_.Copy(selected_);
    SetMode(kEditMode);
}

void CControlMatchDlg::deleteSelected(const wchar_t* question) {
    if (!selected_ || ask(question) != 1) return;
    pairsChanged_ = 1;
    pairs_->Remove(selected_);
    // Dropped right after the removal, before refitting and refilling, so that neither meets a
    // pointer to a removed pair.
    selected_ = nullptr;
    refit();
    FillList();
    UpdateButtons();
}

int CControlMatchDlg::ask(const CString& question) {
    CPrompt box(GetTitle(), this);
    return box.AskYesNo(question) == 1 ? 1 : 0;
}

void CControlMatchDlg::postClose(const wchar_t* message) {
    // Posted rather than sent, so the current handler goes on without waiting for the main window.
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(::RegisterWindowMessage(message), 0, 0);
}

void CControlMatchDlg::startPick(int target, const CString& prompt) {
    // Remembered across the pick, because the callback brings only a code and a point;
    // OnPointPicked passes the target on.
    pickTarget_ = target;
    CloseModeless();
    CControlMatchDlg* self = this;
    const int started =
        CCalibrationServices::Current().SelectPointOnMap(prompt, [self](int code, CgPoint* point) {
            if (std::find(liveDialogs().begin(), liveDialogs().end(), self) != liveDialogs().end())
                self->OnPointPicked(code, point);
        });
    // Without a pick tool the dialog comes straight back.
    if (!started) ShowModeless(1);
}

void CControlMatchDlg::OnPointPicked(int code, CgPoint* point) {
    CCalibrationServices::Current().EndPointSelection();
    // Another code or a null point changes nothing in the pair; the tool is ended and the dialog
    // reopened all the same.
    if (code == kPointChosen && point) takePickedPoint(pickTarget_, *point);
    ShowModeless(1);
}

BOOL CControlMatchDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    // Notifications of other controls, the list's clicks among them, go to the base class. Those
    // of the tree end here with result 0, even when their code is neither of the two handled.
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (int(note->hdr.code) == COptionTree::kItemClicked) onTreeItemClicked(note->opItem);
    if (int(note->hdr.code) == COptionTree::kItemChanged) onTreeItemChanged(note->opItem);
    return TRUE;
}

// Steps back one view at a time: the detail view returns to the list, and only the list closes the
// dialog. Each view asks only if its own flag is 1, and answering no stays where it is.
void CControlMatchDlg::OnCancel() {
    if (mode_ == kListMode) {
        if (pairsChanged_ == 1 && ask(calibration::DiscardQuestion()) != 1) return;
        return closeFromList();
    }
    if (detailModified_ == 1 && ask(calibration::DiscardQuestion()) != 1) return;
    // Only the working copy is thrown away; pairs stored earlier and pairsChanged_ stay as they
    // are.
    pair_.Reset();
    SetMode(kListMode);
}
