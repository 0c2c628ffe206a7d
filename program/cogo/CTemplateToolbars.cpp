#include "program/cogo/CTemplateToolbars.h"

#include "platform/framework/CPaintDC.h"
#include "program/cogo/CTemplateServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>

using cogotools::Map;
using cogotools::PntOf;
using cogotools::Units;
using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kSavePrompt = 21045,
    kSaveTitle = 21046,
    kFirstSelection = 21047,
    kOpenTitle = 21051,
    kTargetPrompt = 21052,
    kBasePrompt = 21053,
    kNextCaption = 21054,
    kStoreCaption = 21055,
    kNotWritten = 21058,
};

constexpr const char* kSketch = "templatetoolbar";
constexpr const wchar_t* kFilter = L"Template File (*.tpl)|*.tpl||";
constexpr const wchar_t* kPattern = L"*.tpl";
constexpr UINT kBrowseOpen = 2;
constexpr UINT kBrowseSave = 20;
constexpr int kPickCode = 2382;
constexpr unsigned kPointPick = 2;
constexpr unsigned kFigurePick = 3;
constexpr unsigned kAreaEnd = 9;
constexpr int kPickOneByOne = 2;
constexpr int kPickSketchMarkers = 5;
constexpr UINT kPointModes = 312;
constexpr UINT kRotationModes = 258;
constexpr UINT kNextIcon = 559;
constexpr UINT kNextDisabledIcon = 3219;
constexpr UINT kCloseIcon = 593;
constexpr int kTargetColour = 1;
constexpr int kTargetMarkerSize = 4;
constexpr int kMaxWidth = 400;
constexpr int kRowHeight = 21;
constexpr int kLabelWidth = 60;
constexpr int kFieldGap = 15;

void prepareBrowser(CFileBrowse& browse, UINT title, UINT flags) {
    browse.SetTitle(CLoadStr(title));
    browse.SetFlags(flags);
    browse.SetFilter(kPattern, kFilter);
    browse.SetInitialDir(Map().GetProjectFolder());
}

} // namespace

// --- Save bar ----------------------------------------------------------------------------------

CTemplateSaveToolbar::CTemplateSaveToolbar() : Object(nullptr) {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        CPaintDC dc(this);
        if (setUp_ && GetLayoutNeeded()) layOut();
        return 0;
    });
    MapControl(CBN_SELCHANGE, kSelection, [this] { OnSelectionMode(); });
    MapCommand(kClear, [this] { OnClear(); });
    MapCommand(kSave, [this] { OnSave(); });
    MapCommand(kClose, [this] { OnClose(); });
}

CTemplateSaveToolbar::~CTemplateSaveToolbar() = default;

void CTemplateSaveToolbar::setUp() {
    buttons_[0].Initialize(this, kClear, 0, CString(), 0, 32, 1);
    buttons_[1].Initialize(this, kSave, kNextIcon, CString(), 0, 16, 1);
    buttons_[1].SetDisabledIcon(kNextDisabledIcon);
    buttons_[2].Initialize(this, kClose, kCloseIcon, CString(), 0, 16, 1);
    const int states[] = {kPointsAndFiguresInWindow, kPointsInWindow, kPointsAndFigures, kPoints};
    for (int i = 0; i < 4; ++i) {
        const auto index = SendDlgItemMessage(
            kSelection, CB_ADDSTRING, 0, LPARAM(CString(CLoadStr(kFirstSelection + UINT(i))).GetString()));
        SendDlgItemMessage(kSelection, CB_SETITEMDATA, WPARAM(index), LPARAM(states[i]));
    }
    SendDlgItemMessage(kSelection, CB_SETCURSEL, 0);
    setUp_ = 1;
    SetInitialized(1);
    SetLayoutNeeded(1);
}

void CTemplateSaveToolbar::Activate() {
    if (!setUp_) setUp();
    if (!template_) template_ = std::make_unique<CTemplateFile>(CTemplateFile::kRefersToProject);
    if (CWnd* list = GetDlgItem(kSelection)) list->SetFocus();
    OnSelectionMode();
    template_->Clear();
    Redraw(0);
}

void CTemplateSaveToolbar::OnSelectionMode() {
    const auto index = SendDlgItemMessage(kSelection, CB_GETCURSEL);
    if (index >= 0) state_ = int(SendDlgItemMessage(kSelection, CB_GETITEMDATA, WPARAM(index)));
    Map().SetPromptText(CLoadStr(kSavePrompt));
    Map().SetToolState(state_, this);
}

void CTemplateSaveToolbar::Redraw(int ending) {
    Map().ClearSketch(kSketch);
    if (!ending && template_ && Map().GetUIMode() == kUIMode) template_->Draw(Map().OpenSketch(kSketch));
    Map().UpdateDisplay();
    updateButtons();
}

void CTemplateSaveToolbar::InputCallback(int code, void* object, long, unsigned int kind) {
    if (code != kPickCode || !template_) return;
    const bool oneByOne = state_ == kPoints || state_ == kPointsAndFigures;
    if (kind == kPointPick && object) {
        template_->AddPoint(*static_cast<CgPoint*>(object));
        if (oneByOne) Redraw(0);
    } else if (kind == kFigurePick && object) {
        FigInfo* figure = static_cast<SegmentPnt*>(object)->owner;
        if (!figure) return;
        for (const SegmentPnt* v = figure->firstNode; v; v = v->next) {
            CgPoint* point = nullptr;
            if (Units().RecallPoint(v->pnt.idTxt, &point, 0) && point) template_->AddPoint(*point);
        }
        template_->AddFigure(figure);
        if (oneByOne) Redraw(0);
    } else if (kind == kAreaEnd && !oneByOne) {
        Redraw(0);
    }
    updateButtons();
}

void CTemplateSaveToolbar::OnClear() {
    if (template_) template_->Clear();
    Redraw(0);
}

void CTemplateSaveToolbar::restorePrompt() {
    Map().SetPromptText(CString());
    Map().ClearToolState();
}

void CTemplateSaveToolbar::OnSave() {
    if (!template_ || template_->IsEmpty()) return;
    CFileBrowse browse;
    prepareBrowser(browse, kSaveTitle, kBrowseSave);
    if (browse.DoModal() != IDOK) return;
    const CString path = browse.GetPathName();
    if (!template_->Write(path)) {
        CString text;
        text.Format(CLoadStr(kNotWritten).GetString(), path.GetString());
        CPrompt(CLoadStr(kSaveTitle), this).ShowMessage(text);
        return;
    }
    browse.ShowFileWrittenMessage();
    restorePrompt();
    Map().ClearMenuStack();
    Map().EndTool(CTemplateServices::Tool::TemplateSave);
}

void CTemplateSaveToolbar::OnClose() {
    restorePrompt();
    Map().EndTool(CTemplateServices::Tool::TemplateSave);
}

void CTemplateSaveToolbar::updateButtons() {
    const BOOL any = template_ && !template_->IsEmpty() ? TRUE : FALSE;
    for (UINT id : {kClear, kSave})
        if (CWnd* b = GetDlgItem(int(id))) b->EnableWindow(any);
}

// Two rows within 400 pixels: the label and the list, then the clear, save and close buttons.
void CTemplateSaveToolbar::layOut() {
    SetLayoutNeeded(0);
    CRect client;
    GetClientRect(&client);
    const int width = std::min(client.Width(), X(kMaxWidth));
    const int row = Y(kRowHeight);
    auto move = [this](UINT id, int x, int y, int w, int h) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(x, y, w, h);
    };
    move(kLabel, X(2), Y(3), X(kLabelWidth), row - Y(3));
    move(kSelection, X(kLabelWidth) + X(3), 1, width - X(kLabelWidth) - X(4), row * 6);
    const int third = (width - X(4)) / 3;
    const int top = row + Y(2);
    const int height = std::max(client.bottom - top - Y(1), row);
    move(kClear, X(1), top, third, height);
    move(kSave, X(2) + third, top, third, height);
    move(kClose, X(3) + 2 * third, top, width - X(4) - 2 * third, height);
}

// --- Open bar ----------------------------------------------------------------------------------

CTemplateOpenToolbar::CTemplateOpenToolbar() : Object(nullptr) {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        CPaintDC dc(this);
        if (setUp_ && GetLayoutNeeded()) layOut();
        return 0;
    });
    MapControl(EN_CHANGE, kPointField, [this] { OnPointChanged(0); });
    MapControl(EN_KILLFOCUS, kPointField, [this] { OnPointChanged(1); });
    MapControl(EN_CHANGE, kRotationField, [this] { OnRotationChanged(0); });
    MapControl(EN_KILLFOCUS, kRotationField, [this] { OnRotationChanged(1); });
    MapCommand(kNext, [this] { OnNext(); });
    MapCommand(kClose, [this] { OnClose(); });
}

CTemplateOpenToolbar::~CTemplateOpenToolbar() = default;

void CTemplateOpenToolbar::setUp() {
    buttons_[0].Initialize(this, kNext, kNextIcon, CString(), 0, 16, 1);
    buttons_[0].SetDisabledIcon(kNextDisabledIcon);
    buttons_[1].Initialize(this, kClose, kCloseIcon, CString(), 0, 16, 1);
    fields_[0].SubclassDlgItem(kPointField, this);
    fields_[0].Init(kPointModes, this);
    fields_[1].SubclassDlgItem(kRotationField, this);
    fields_[1].Init(kRotationModes, this);
    setUp_ = 1;
    SetInitialized(1);
    SetLayoutNeeded(1);
}

int CTemplateOpenToolbar::Activate() {
    if (!setUp_) setUp();
    if (!template_) template_ = std::make_unique<CTemplateFile>(CTemplateFile::kOwnsObjects);
    template_->Clear();
    CFileBrowse browse;
    prepareBrowser(browse, kOpenTitle, kBrowseOpen);
    if (browse.DoModal() != IDOK || !template_->Read(browse.GetPathName())) {
        OnClose();
        return 0;
    }
    target_ = nullptr;
    SetStep(kChooseTarget);
    return 1;
}

void CTemplateOpenToolbar::restorePrompt() {
    Map().SetPromptText(CString());
    Map().ClearToolState();
}

void CTemplateOpenToolbar::SetStep(int step) {
    step_ = step;
    if (step == kChooseTarget) {
        Map().SetPromptText(CLoadStr(kTargetPrompt));
        Map().SetToolState(kPickOneByOne, this);
    } else {
        restorePrompt();
        Map().SetPromptText(CLoadStr(kBasePrompt));
        Map().SetToolState(kPickSketchMarkers, this);
    }
    UpdateFields();
    CWnd* field = GetDlgItem(kPointField);
    if (!field) return;
    field->EnableWindow(step == kChooseTarget ? TRUE : FALSE);
    if (step == kChooseTarget) field->SetFocus();
}

void CTemplateOpenToolbar::setText(UINT id, const CString& text) {
    writing_ = 1;
    SetDlgItemText(int(id), text);
    writing_ = 0;
}

void CTemplateOpenToolbar::UpdateFields() {
    setText(kPointField, target_ ? target_->getName() : CString());
    setText(kRotationField, Units().FormatUnitAng(rotation_, 0, 0, 0, -1));
    Redraw(0);
}

void CTemplateOpenToolbar::place() {
    if (target_ && template_) template_->Place(PntOf(*target_), rotation_);
}

void CTemplateOpenToolbar::OnPointChanged(int leaving) {
    if (writing_ || (leaving && !setUp_) || step_ != kChooseTarget) return;
    CString text;
    GetDlgItemText(kPointField, text);
    CgPoint* found = nullptr;
    target_ = Units().RecallPoint(text, &found, 0) ? found : nullptr;
    place();
    Redraw(0);
}

// The rotation is typed in the project's angle unit and kept in decimal degrees.
void CTemplateOpenToolbar::OnRotationChanged(int leaving) {
    if (writing_ || (leaving && !setUp_)) return;
    CString text;
    GetDlgItemText(kRotationField, text);
    double value = 0.0;
    rotation_ = typed::Angle(Units(), text, &value, leaving != 0) == typed::Taken::Value ? value : 0.0;
    place();
    if (leaving)
        UpdateFields();
    else
        Redraw(0);
}

void CTemplateOpenToolbar::InputCallback(int code, void* object, long extra, unsigned int kind) {
    if (code != kPickCode || kind != kPointPick || !template_) return;
    if (step_ == kChooseTarget) {
        if (!object) return;
        target_ = static_cast<CgPoint*>(object);
        place();
        UpdateFields();
        return;
    }
    template_->SetBaseByMarker(plg::Key(extra));
    place();
    Redraw(0);
}

void CTemplateOpenToolbar::OnNext() {
    if (step_ == kChooseTarget) {
        if (target_) SetStep(kChooseBase);
        return;
    }
    if (target_ && template_) template_->Store(PntOf(*target_));
    OnClose();
}

void CTemplateOpenToolbar::OnClose() {
    restorePrompt();
    if (template_) template_->Clear();
    target_ = nullptr;
    Map().EndTool(CTemplateServices::Tool::TemplateOpen);
}

void CTemplateOpenToolbar::Redraw(int ending) {
    Map().ClearSketch(kSketch);
    if (!ending && template_ && target_ && Map().GetUIMode() == kUIMode) {
        const plg::Key sketch = Map().OpenSketch(kSketch);
        template_->Draw(sketch);
        Map().SetSelectable(sketch, 1, 0);
        Map().InsertMarker(sketch, PntOf(*target_), kTargetColour, kTargetMarkerSize);
    }
    Map().UpdateDisplay();
    updateNext();
}

void CTemplateOpenToolbar::updateNext() {
    CWnd* next = GetDlgItem(kNext);
    if (!next) return;
    const CString caption = CLoadStr(step_ == kChooseTarget ? kNextCaption : kStoreCaption);
    CString shown;
    next->GetWindowText(shown);
    if (shown != caption) next->SetWindowText(caption);
    next->EnableWindow(step_ == kChooseBase || target_ ? TRUE : FALSE);
}

// Two rows within 400 pixels: label, field and button each; labels 60 wide, 15 after each field.
void CTemplateOpenToolbar::layOut() {
    SetLayoutNeeded(0);
    CRect client;
    GetClientRect(&client);
    const int width = std::min(client.Width(), X(kMaxWidth));
    const int row = std::max((client.Height() - Y(3)) / 2, Y(kRowHeight) - 2);
    const int label = X(kLabelWidth);
    const int button = std::max(width / 3, X(60));
    const int field = width - label - button - X(kFieldGap) - X(3);
    auto move = [this](UINT id, int x, int y, int w, int h) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(x, y, w, h);
    };
    const UINT rows[2][3] = {{kPointLabel, kPointField, kNext}, {kRotationLabel, kRotationField, kClose}};
    for (int r = 0; r < 2; ++r) {
        const int y = Y(1) + r * (row + Y(1));
        move(rows[r][0], X(2), y + Y(3), label - X(2), row - Y(3));
        move(rows[r][1], label + X(1), y, field, row);
        move(rows[r][2], width - button - X(1), y, button, row);
    }
}
