#include "program/map/CSelectPointToolbar.h"

#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CMapBarServices.h"
#include "program/map/CViewControlDlg.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr UINT kTipAccept = 23797;
constexpr UINT kTipList = 23802;
constexpr UINT kTipNewPoint = 23804;
constexpr UINT kTipCancel = 23799;
constexpr UINT kIconAccept = 594;
constexpr UINT kIconAcceptDisabled = 628;
constexpr UINT kIconList = 394;
constexpr UINT kIconNewPoint = 3055;
constexpr UINT kIconCancel = 595;
constexpr int kIconSize = 32;
constexpr int kAcceptSound = 6;
constexpr int kEnteredPointFlags = 4;
constexpr int kMarkerColour = 1;
constexpr int kContrastColour = 2;
constexpr int kMarkerSize = 4;
constexpr int kMaxWidth = 400;
constexpr int kButtonHeight = 32;

CQVBaseApp* app() {
    return CQVBaseApp::Current();
}

NDCView* mapView() {
    return app() ? app()->GetNDCView() : nullptr;
}

NDCModel* mapModel() {
    NDCView* view = mapView();
    return view ? view->GetNDCModel() : nullptr;
}

CSurveyUtility& utility() {
    return CMapBarServices::Current().Utility();
}

int templateWidth(CWnd* bar, UINT id) {
    CWnd* control = bar->GetDlgItem(int(id));
    if (!control) return 0;
    CRect r;
    control->GetWindowRect(&r);
    return r.Width();
}

int templateHeight(CWnd* bar, UINT id) {
    CWnd* control = bar->GetDlgItem(int(id));
    if (!control) return 0;
    CRect r;
    control->GetWindowRect(&r);
    return r.Height();
}

} // namespace

CSelectPointToolbar::CSelectPointToolbar() {
    mapMessages();
}

CSelectPointToolbar::~CSelectPointToolbar() = default;

void CSelectPointToolbar::mapMessages() {
    MapCommand(kAccept, [this] { accept(); });
    MapCommand(kCancel, [this] { cancel(); });
    MapCommand(kList, [this] { pointList(); });
    MapCommand(kNewPoint, [this] { newPoint(); });
    MapCommand(kAtOnce, [this] { atOnce_ = int(SendDlgItemMessage(kAtOnce, BM_GETCHECK)) == BST_CHECKED; });
    MapControl(EN_CHANGE, kField, [this] { resolveField(); });
    MapControl(EN_KILLFOCUS, kField, [this] { resolveField(); });
    MapUpdateCommandUI(kAccept, [this](CCmdUI* ui) { enableKeepingFocus(ui, selected_ != nullptr); });
    for (UINT id : {kCancel, kList, kNewPoint})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { enableKeepingFocus(ui, true); });
    MapUpdateCommandUI(kAtOnce, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

void CSelectPointToolbar::enableKeepingFocus(CCmdUI* ui, bool on) {
    const bool inField = field_.GetSafeHwnd() && ::GetFocus() == field_.GetSafeHwnd();
    ui->Enable(on ? TRUE : FALSE);
    if (inField && ::GetFocus() != field_.GetSafeHwnd()) field_.SetFocus();
}

CString CSelectPointToolbar::fieldText() const {
    CString text;
    if (field_.GetSafeHwnd()) field_.GetWindowTextW(text);
    return text;
}

CString CSelectPointToolbar::GetResultText() const {
    return selected_ ? selected_->getName() : initial_;
}

void CSelectPointToolbar::setUpControls() {
    const int landscape = app() && app()->IsLandscape() ? 1 : 0;
    const struct {
        UINT id, icon, tip;
    } specs[] = {{kAccept, kIconAccept, kTipAccept},
                 {kList, kIconList, kTipList},
                 {kNewPoint, kIconNewPoint, kTipNewPoint},
                 {kCancel, kIconCancel, kTipCancel}};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        CBtn& b = buttons_[i];
        b.Initialize(this, specs[i].id, landscape ? specs[i].icon : 0, CLoadStr(specs[i].tip), 0, kIconSize,
                     1);
        b.EnableLargeFont(TRUE);
    }
    if (landscape) buttons_[0].SetDisabledIcon(kIconAcceptDisabled);
    SetFocusCmd(&buttons_[0], kAccept);
    SetEscapeCmd(kCancel);
    field_.SubclassDlgItem(kField, this);
    field_.Init(CEditEx::kKeypad, this);
    setUp_ = true;
}

void CSelectPointToolbar::Start(const CString& prompt, const CString& initial, Callback callback,
                                int askToStore, int listFilter) {
    if (NDCView* view = mapView()) view->SetPromptText(prompt, 0);
    askToStore_ = askToStore;
    prompt_ = prompt;
    initial_ = initial;
    callback_ = callback;
    listFilter_ = listFilter;
    selected_ = nullptr;
    adopted_.reset();
    if (!setUp_) setUpControls();
    field_.SetWindowText(initial);
    SetInitialized(1);
    SetLayoutNeeded(1);
    if (CViewControlDlg* bar = CViewControlDlg::OfFrame()) {
        savedColourMode_ = bar->GetColorMode();
        bar->SetColorMode(CViewControlDlg::kColourNormal);
    }
    resolveField();
    field_.SetFocus();
    Invalidate();
    UpdateWindow();
}

void CSelectPointToolbar::resolveField() {
    if (!setUp_) return;
    CSurveyUtility& u = utility();
    const UINT labels[] = {kLabel0, kLabel1, kLabel2};
    const UINT values[] = {kValue0, kValue1, kValue2};
    for (int c = 0; c < 3; ++c)
        SetDlgItemText(int(labels[c]), u.GetCoordLabel(c, 0, 0, 0, 0));
    CgPoint* point = selected_;
    if (!u.RecallPoint(fieldText(), &point, 0)) {
        for (UINT id : values)
            SetDlgItemText(int(id), L"");
        SetDlgItemText(kCode, L"");
        return;
    }
    selected_ = point;
    markPoint(point);
    u.SetCoordValue(point->getNorthing(), point->getEasting(), point->getElevation());
    for (int c = 0; c < 3; ++c)
        SetDlgItemText(int(values[c]), u.GetCoordValue(c, 0, 0, -1));
    SetDlgItemText(kCode, point->getCode());
}

void CSelectPointToolbar::markPoint(CgPoint* point) {
    NDCModel* model = mapModel();
    if (!model) return;
    model->ClearSketch(kSketch);
    const NDCModel::Key layer = model->OpenSketch(kSketch);
    model->InsertPointMarker(layer, point, kMarkerColour, NDCModel::kRingMarker, kMarkerSize, kMarkerSize - 1,
                             kContrastColour);
    if (NDCView* view = mapView()) view->UpdateDisplay(0);
}

void CSelectPointToolbar::endSketch() {
    if (CViewControlDlg* bar = CViewControlDlg::OfFrame()) bar->SetColorMode(savedColourMode_);
    if (NDCModel* model = mapModel()) model->ClearSketch(kSketch);
    if (NDCView* view = mapView()) {
        view->UpdateDisplay(0);
        view->SetPromptText(L"", 0);
    }
}

void CSelectPointToolbar::finish(int code, CgPoint* point) {
    if (callback_) {
        callback_(code, point);
        return;
    }
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 1, nullptr, 0);
}

void CSelectPointToolbar::accept() {
    if (!selected_) return;
    endSketch();
    if (app()) app()->playSound(kAcceptSound);
    finish(kChosen, selected_);
}

void CSelectPointToolbar::cancel() {
    selected_ = nullptr;
    endSketch();
    finish(kCancelled, nullptr);
}

void CSelectPointToolbar::takePoint(CgPoint* point) {
    field_.SetWindowText(point ? point->getName() : CString());
    resolveField();
    if (point && selected_ && atOnce_) accept();
}

void CSelectPointToolbar::pointList() {
    if (CgPoint* point = CMapBarServices::Current().BrowsePoint(listFilter_)) takePoint(point);
}

void CSelectPointToolbar::newPoint() {
    Pnt empty;
    empty.InitPnt();
    if (CgPoint* stored = CMapBarServices::Current().StoreEnteredPoint(empty, prompt_)) takePoint(stored);
}

void CSelectPointToolbar::InputCallback(int code, void* data, long, unsigned int) {
    if (code != kChosen) return;
    mapPick(static_cast<CgPoint*>(data));
}

void CSelectPointToolbar::mapPick(CgPoint* picked) {
    selected_ = adopt(picked);
    field_.SetWindowText(selected_ ? selected_->getName() : CString());
    resolveField();
    if (selected_ && atOnce_) accept();
}

CgPoint* CSelectPointToolbar::adopt(CgPoint* picked) {
    if (!picked) return nullptr;
    CMapBarServices& services = CMapBarServices::Current();
    UINT question = 0;
    if (picked->getType() == kCgPoint && !services.IsProjectPoint(picked)) question = kAskStoreLayerPoint;
    if (picked->getType() == kDXFObject) question = kAskStoreDrawingPoint;
    if (question == 0) return picked;
    if (askToStore_ != 1) {
        if (picked->getType() != kDXFObject) return picked;
        // The drawing's temporary point lives only as long as its pick: the bar keeps its own copy.
        adopted_ = std::make_shared<CgPoint>(*picked);
        return adopted_.get();
    }
    CPrompt prompt(prompt_);
    if (prompt.AskYesNo(CLoadStr(question)) != 1) return nullptr;
    Pnt seed;
    picked->getPnt(seed);
    return services.StoreEnteredPoint(seed, prompt_);
}

void CSelectPointToolbar::Layout(const CRect& client) {
    const int width = std::min(int(client.Width()), Scaled(kMaxWidth));
    const int buttonHeight = Scaled(kButtonHeight);
    const int buttonWidth = width / 4 - 1;
    const UINT order[] = {kAccept, kList, kNewPoint, kCancel};
    const int top = client.bottom - 1 - buttonHeight;
    for (int i = 0; i < 4; ++i) {
        const int x = i * (buttonWidth + 1);
        const int w = i == 3 ? width - 1 - x : buttonWidth;
        MoveControl(order[i], x, top, w, buttonHeight);
    }
    const int captionWidth = templateWidth(this, kFieldCaption);
    const int captionHeight = templateHeight(this, kFieldCaption);
    const int fieldWidth = templateWidth(this, kField);
    MoveControl(kFieldCaption, Scaled(2), Scaled(2), captionWidth, captionHeight);
    MoveControl(kField, captionWidth + Scaled(4), Scaled(2), fieldWidth, templateHeight(this, kField));
    const int labelX = Scaled(6) + captionWidth + fieldWidth;
    const int labelWidth = templateWidth(this, kLabel0);
    const int valueX = labelX + labelWidth + Scaled(2);
    const int valueWidth = templateWidth(this, kValue0);
    const UINT labels[] = {kLabel0, kLabel1, kLabel2, kCodeCaption};
    const UINT values[] = {kValue0, kValue1, kValue2, kCode};
    for (int i = 0; i < 4; ++i) {
        const int y = 1 + i * (captionHeight + 1);
        MoveControl(labels[i], labelX, y, labelWidth, captionHeight);
        MoveControl(values[i], valueX, y, valueWidth, captionHeight);
    }
    CRect box;
    if (CWnd* check = GetDlgItem(kAtOnce)) {
        check->GetWindowRect(&box);
        MoveControl(kAtOnce, Scaled(5), Scaled(30), box.Width(), box.Height());
    }
}
