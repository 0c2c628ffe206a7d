/*
 * Runs a docked map tool with which the user gathers project points for staking. Start readies the
 * controls, empties the selection, greys the map and sets the frame's tool state; picks then
 * arrive through InputCallback, which adds them to the selection and has Redraw rebuild the
 * markers. Done hands a copy of the list to the callback, Cancel leaves without calling it, and
 * both put back the colour mode that Start saved. Picks count only after Start, because it creates
 * the selection.
 */
#include "program/stakeout/CSTKSelectedAreaToolbar.h"

#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CViewControlDlg.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>

namespace {

enum Text : UINT {
    kWindowText = 21048,
    kTapText = 21050,
    kClearTip = 41304,
    kDoneTip = 41305,
    kCancelTip = 41306
};

constexpr UINT kDoneIcon = 559;
constexpr UINT kDoneDisabledIcon = 3219;
constexpr UINT kCancelIcon = 593;
constexpr int kSmallIcon = 16;
constexpr int kLargeIcon = 32;
constexpr int kDoneSound = 6;
constexpr int kMaxWidth = 400;
constexpr int kInset = 4;
constexpr int kCaptionWidth = 87;
constexpr int kCaptionHeight = 18;
constexpr int kRowHeight = 21;
constexpr const wchar_t* kPrompt = L"Select Stakeout Points";

CQVBaseApp* app() {
    return CQVBaseApp::Current();
}

NDCView* mapView() {
    return app() ? app()->GetNDCView() : nullptr;
}

void setPrompt(const wchar_t* text) {
    if (NDCView* view = mapView()) view->SetPromptText(text, 0);
}

} // namespace

CSTKSelectedAreaToolbar::CSTKSelectedAreaToolbar() : Object(nullptr) {
    mapMessages();
}

CSTKSelectedAreaToolbar::~CSTKSelectedAreaToolbar() = default;

void CSTKSelectedAreaToolbar::mapMessages() {
    MapCommand(kClear, [this] { clear(); });
    MapCommand(kDone, [this] { done(); });
    MapCommand(kCancel, [this] { cancel(); });
    MapControl(CBN_SELCHANGE, kPickMode, [this] { startPicking(); });
    // Clear and Done follow the selection on screen, but clear() and done() test it again
    // themselves, so a command that arrives with nothing picked does nothing.
    MapUpdateCommandUI(kClear, [this](CCmdUI* ui) { ui->Enable(hasSelection() ? TRUE : FALSE); });
    MapUpdateCommandUI(kDone, [this](CCmdUI* ui) { ui->Enable(hasSelection() ? TRUE : FALSE); });
    MapUpdateCommandUI(kCancel, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

void CSTKSelectedAreaToolbar::setUpControls() {
    clearButton_.Initialize(this, kClear, 0, CString(CLoadStr(kClearTip)), 0, kLargeIcon, 1);
    doneButton_.Initialize(this, kDone, kDoneIcon, CString(CLoadStr(kDoneTip)), 0, kSmallIcon, 1);
    doneButton_.SetDisabledIcon(kDoneDisabledIcon);
    cancelButton_.Initialize(this, kCancel, kCancelIcon, CString(CLoadStr(kCancelTip)), 0, kSmallIcon, 1);
    pickMode_.SubclassDlgItem(kPickMode, this);
    pickMode_.ResetContent();
    // The tool state travels as the entry's item data, so startPicking does not depend on the
    // order of the entries.
    pickMode_.SetItemData(pickMode_.AddString(CString(CLoadStr(kWindowText))), kWindowPick);
    pickMode_.SetItemData(pickMode_.AddString(CString(CLoadStr(kTapText))), kTapPick);
    pickMode_.SetCurSel(0);
    if (app() && app()->IsHD()) {
        for (UINT id : {kCaption, kPickMode, kClear, kDone, kCancel})
            if (CWnd* control = GetDlgItem(int(id))) control->SetFont(&m_font);
    }
    SetEscapeCmd(kCancel);
    // Start tests this flag, so the controls are initialized and subclassed once and not again at
    // the next start.
    SetInitialized(1);
}

void CSTKSelectedAreaToolbar::Start(Callback callback) {
    callback_ = callback;
    resultList_ = nullptr;
    if (GetInitialized() != 1) setUpControls();
    // Built with 0, the set borrows the project's points: emptying it drops pointers and deletes
    // nothing.
    if (!selection_) selection_ = std::make_unique<CSTKSelectedArea>(0);
    pickMode_.SetFocus();
    startPicking();
    selection_->RemoveAll();
    Redraw(0);
    if (CViewControlDlg* bar = CViewControlDlg::OfFrame()) {
        // The current mode has to be read before grey replaces it, since done and cancel restore
        // it from here.
        savedColorMode_ = bar->GetColorMode();
        bar->SetColorMode(CViewControlDlg::kColourGrey);
    }
    SetLayoutNeeded(1);
    Invalidate();
    UpdateWindow();
}

void CSTKSelectedAreaToolbar::startPicking() {
    const int selected = pickMode_.GetSafeHwnd() ? pickMode_.GetCurSel() : -1;
    // With no entry selected, or no combo window yet, the window pick is used.
    toolState_ = selected >= 0 ? int(pickMode_.GetItemData(selected)) : kWindowPick;
    setPrompt(kPrompt);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetToolState(toolState_, this);
}

void CSTKSelectedAreaToolbar::InputCallback(int code, void* data, long, unsigned int kind) {
    if (code != kPicked || !selection_) return;
    if (kind == kPointPicked) {
        // The point serves as both object and marker position. A point picked twice is ignored by
        // Add, and a null one is skipped.
        if (auto* object = static_cast<Object*>(data)) selection_->Add(object, object, 0);
        // A window pick marks its points together when it ends.
        if (toolState_ == kTapPick || toolState_ == kOnePick) Redraw(0);
        return;
    }
    if (kind == kPickEnded) Redraw(0);
}

void CSTKSelectedAreaToolbar::Redraw(int clearOnly) {
    NDCView* view = mapView();
    NDCModel* model = view ? view->GetNDCModel() : nullptr;
    if (!model) return;
    // The old markers go first, so that repeated drawing does not pile them up and removed picks
    // vanish from the map.
    model->ClearSketch(kSketch);
    CMainFrame* frame = CMainFrame::Instance();
    // The sketch is opened only when markers are wanted, which needs the frame to be in this
    // tool's UI mode; otherwise it stays cleared.
    if (clearOnly == 0 && selection_ && frame && frame->GetUIMode() == kUiMode)
        selection_->DrawMarkers(*model, model->OpenSketch(kSketch));
    view->UpdateDisplay(0);
}

void CSTKSelectedAreaToolbar::clear() {
    if (!hasSelection()) return;
    selection_->RemoveAll();
    Redraw(0);
}

void CSTKSelectedAreaToolbar::done() {
    if (!hasSelection()) return;
    std::vector<Object*> picked;
    // The callback gets a copied list, and the selection itself stays filled until Clear or the
    // next Start.
    selection_->GetObjects(&picked);
    resultList_ = &picked;
    if (CViewControlDlg* bar = CViewControlDlg::OfFrame()) bar->SetColorMode(savedColorMode_);
    Redraw(0);
    setPrompt(L"");
    if (app()) app()->playSound(kDoneSound);
    // With a callback set, leaving the tool is up to the callback; without one the tool is
    // switched off here.
    if (callback_)
        callback_(kPicked, picked);
    else if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectedAreaTool(0, nullptr);
    resultList_ = nullptr;
}

void CSTKSelectedAreaToolbar::cancel() {
    // The map leaves the picking colours here too, or it would stay grey after the tool.
    if (CViewControlDlg* bar = CViewControlDlg::OfFrame()) bar->SetColorMode(savedColorMode_);
    setPrompt(L"");
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return;
    frame->ClearToolState();
    frame->ActivateSelectedAreaTool(0, nullptr);
}

void CSTKSelectedAreaToolbar::Layout(const CRect& client) {
    const int width = std::min(int(client.Width()), Scaled(kMaxWidth));
    const int inset = Scaled(kInset), row = Scaled(kRowHeight);
    MoveControl(kCaption, inset, inset, Scaled(kCaptionWidth), Scaled(kCaptionHeight));
    const int comboX = inset + Scaled(kCaptionWidth);
    // At scale 1 and a client 500 wide, width is 400, the combo starts at 91 and is 300 - 90 = 210
    // wide, and Done and Cancel start at 301 and are 98 wide.
    const int comboWidth = width * 3 / 4 - Scaled(90);
    MoveControl(kPickMode, comboX, 0, comboWidth, row);
    MoveControl(kClear, comboX, row, comboWidth, client.bottom - row);
    const int doneX = comboX + comboWidth;
    MoveControl(kDone, doneX, 0, width - 1 - doneX, row);
    MoveControl(kCancel, doneX, row, width - 1 - doneX, client.bottom - row);
}
