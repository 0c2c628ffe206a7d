#include "program/points/CTopoToolbar1.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WindowApi.h"
#include "platform/framework/WindowMessages.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/points/CFigures.h"
#include "program/points/CTopoToolbar2.h"
#include "program/points/CTopoToolbarServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>
#include <cmath>

using dlgscale::X;
using dlgscale::Y;

namespace {

constexpr UINT kInputModeStore = 256;
constexpr int kBarFontTenths = 80;
// The action button is wider than the line buttons above it: its caption is the longest of the
// row and stands whole at the smallest legible size.
constexpr int kActionWidth = 38;

CTopoToolbarServices& services() {
    return CTopoToolbarServices::Current();
}

bool isLineCommand(int command) {
    return command == CTopoToolbar1::kStraight || command == CTopoToolbar1::kSmooth ||
           command == CTopoToolbar1::kArc;
}

// The code the bar holds for "no code".
bool isNoCode(const CString& code) {
    return code.IsEmpty() || code == L" " || code == CLoadStr(CTopoToolbar1::kTextNoCode);
}

} // namespace

CTopoToolbar1::CTopoToolbar1() : figureText_(CLoadStr(kTextNoFigure)) {
    mapMessages();
}

CTopoToolbar1::~CTopoToolbar1() = default;

void CTopoToolbar1::mapMessages() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        if (GetInitialized() == 1 && GetLayoutNeeded() == 1) layout();
        return Default();
    });
    MapCommand(kMenu, [] { services().OpenProgramMenu(); });
    MapCommand(kLineStraight, [this] { toggleLine(kStraight); });
    MapCommand(kLineSmooth, [this] { toggleLine(kSmooth); });
    MapCommand(kLineArc, [this] { toggleLine(kArc); });
    MapCommand(kCode, [this] { onCodeButton(); });
    MapCommand(kFigure, [this] { onFigureButton(); });
    MapCommand(kAction, [] { services().RunKeyMapAction(kKeyMapAction); });
    MapCommand(kPage, [] {
        CMainFrame* frame = CMainFrame::Instance();
        if (!frame) return;
        frame->SetMiniToolbarMode(1);
        if (auto* second = dynamic_cast<CTopoToolbar2*>(frame->GetBar(MainFrameBar::Topo2))) second->Init();
    });
    MapCommand(kPointId, [this] { RefreshPointId(); });
    MapControl(EN_KILLFOCUS, kPointId, [this] { onPointIdKillFocus(); });
}

CBtn& CTopoToolbar1::GetButton(UINT id) {
    switch (id) {
    case kMenu:
        return menu_;
    case kLineArc:
        return lineArc_;
    case kLineStraight:
        return lineStraight_;
    case kLineSmooth:
        return lineSmooth_;
    case kFigure:
        return figure_;
    case kCode:
        return codeButton_;
    case kPage:
        return page_;
    default:
        return action_;
    }
}

void CTopoToolbar1::ApplyScaling() {
    // A high-resolution display gives the bar its own font for the large captions and the id.
    const CHiDpi* scaler = dlgscale::Scaler();
    if (scaler && scaler->IsHD() && !m_font.GetSafeHandle())
        m_font.CreatePointFont(dlgscale::Y2(kBarFontTenths), L"Tahoma");
}

void CTopoToolbar1::setUpControls() {
    struct Button {
        CBtn& button;
        UINT id;
        UINT icon;
        UINT caption;
        int size;
        bool check;
        bool vertical;
    };
    const Button buttons[] = {
        {menu_, kMenu, 598, 24404, 44, false, true},
        {lineArc_, kLineArc, 389, 24397, 24, true, true},
        {lineStraight_, kLineStraight, 392, 24395, 24, true, true},
        {lineSmooth_, kLineSmooth, 387, 24396, 24, true, true},
        {figure_, kFigure, 0, 24398, 32, false, false},
        {codeButton_, kCode, 0, 24399, 32, false, false},
        {page_, kPage, 723, 24402, 12, false, false},
        {action_, kAction, 2800, 24400, 24, false, true},
    };
    for (const Button& b : buttons) {
        const CString caption = CLoadStr(b.caption);
        b.button.Initialize(this, b.id, b.icon, caption, b.check ? 1 : 0, b.size, 1);
        b.button.SetWindowText(caption);
        if (b.vertical) b.button.SetAlign(CCeButtonST::ST_ALIGN_VERT);
    }
    pointIdField_.SubclassDlgItem(kPointId, this);
    pointIdField_.Init(kInputModeStore, this);
    label_.SubclassDlgItem(kLabel, this);
    for (CBtn* large : {&figure_, &codeButton_}) {
        large->EnableLargeFont(TRUE);
        if (m_font.GetSafeHandle()) large->SetOwnFont(&m_font);
    }
    if (m_font.GetSafeHandle()) {
        pointIdField_.SetFont(&m_font);
        label_.SetFont(&m_font);
    }
}

void CTopoToolbar1::Init() {
    if (!pointIdField_.GetSafeHwnd()) setUpControls();
    SetTab(0);
    pointId_ = services().GetNextPointId();
    SetInitialized(1);
    writeControls();
    checkLineButtons();
}

void CTopoToolbar1::DoDataExchange(CDataExchange* dx) {
    if (!dx->m_bSaveAndValidate) {
        codeButton_.SetWindowText(isNoCode(code_) ? CLoadStr(kTextNoCode) : code_);
        figure_.SetWindowText(figureText_);
    }
    if (pointIdField_.GetSafeHwnd()) DDX_Text(dx, int(kPointId), pointId_);
}

void CTopoToolbar1::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    // The bar's buttons are always enabled but for the arc, which needs a vertex it can follow.
    if (!lineArc_.GetSafeHwnd()) return;
    checkLineButtons();
}

void CTopoToolbar1::checkLineButtons() {
    if (!lineArc_.GetSafeHwnd()) return;
    const int command = services().GetLineCommand();
    lineStraight_.SetCheck(command == kStraight ? 1 : 0);
    lineSmooth_.SetCheck(command == kSmooth ? 1 : 0);
    lineArc_.SetCheck(command == kArc ? 1 : 0);
    const BOOL arc = arcAllowed() ? TRUE : FALSE;
    if (lineArc_.IsWindowEnabled() != arc) lineArc_.EnableWindow(arc);
}

bool CTopoToolbar1::arcAllowed() const {
    CFigures* figures = services().GetFigures();
    FigInfo* active = figures ? figures->GetActiveFigure() : nullptr;
    SegmentPnt* last = active ? figures->GetLastSegment(active) : nullptr;
    if (!last) return true;
    return last->nodeType != 1 && last->nodeType != 2 && last->nodeType != 3;
}

void CTopoToolbar1::GetStoreCode(CString& code) const {
    code = isNoCode(code_) ? CString() : code_;
}

void CTopoToolbar1::SetCode(const CString* code) {
    code_ = code ? *code : CString();
    writeControls();
    RefreshPointId();
}

FeatureControl* CTopoToolbar1::GetFeatureControl() const {
    CString code;
    GetStoreCode(code);
    CEdFcfDocBase* library = services().GetFeatureLibrary();
    return code.IsEmpty() || !library ? nullptr : library->FindFeat(code);
}

bool CTopoToolbar1::IsLineCode() const {
    const FeatureControl* feature = GetFeatureControl();
    return feature && feature->BuildsLinework();
}

void CTopoToolbar1::SetPointId(const CString& id, int send) {
    pointId_ = id;
    if (send && GetSafeHwnd())
        SendMessage(WM_COMMAND, kPointId, 0);
    else
        RefreshPointId();
}

void CTopoToolbar1::RefreshPointId() {
    if (services().IsPointStoreOpen()) pointId_ = services().GetNextPointId();
    UpdateFigureState();
}

bool CTopoToolbar1::IsPointIdFocused() const {
    return pointIdField_.GetSafeHwnd() && ::GetFocus() == pointIdField_.GetSafeHwnd();
}

void CTopoToolbar1::onPointIdKillFocus() {
    UpdateData(TRUE);
    services().SetNextPointId(pointId_);
    pointId_ = services().GetNextPointId();
    writeControls();
}

void CTopoToolbar1::SetCurrentFigure(SegmentPnt* vertex) {
    currentVertex_ = vertex;
    if (CFigures* figures = services().GetFigures()) figures->DrawActiveFigure(vertex);
}

void CTopoToolbar1::SelectFigure(FigInfo* figure) {
    CFigures* figures = services().GetFigures();
    if (figure && figures) {
        figureText_ = CFigures::GetFigureLabel(figure);
        figures->SetActiveFigure(figure->figNum);
    }
    FollowActiveFigure();
    writeControls();
}

SegmentPnt* CTopoToolbar1::SelectFigureOfVertex(SegmentPnt* vertex) {
    FigInfo* figure = vertex ? vertex->owner : nullptr;
    SelectFigure(figure);
    if (figure) {
        code_ = figure->feature ? figure->feature->code : CString();
        figureText_ = CFigures::GetFigureLabel(figure);
        writeControls();
    }
    return currentVertex_;
}

void CTopoToolbar1::FollowActiveFigure() {
    CFigures* figures = services().GetFigures();
    FigInfo* active = figures ? figures->GetActiveFigure() : nullptr;
    if (active) {
        code_ = active->feature ? active->feature->code : CString();
        currentVertex_ = figures->GetLastSegment(active);
    } else {
        code_.Empty();
        currentVertex_ = nullptr;
    }
    if (figures) figures->DrawActiveFigure(currentVertex_);
    UpdateLineCommand();
}

void CTopoToolbar1::UpdateFigureState() {
    CTopoToolbarServices& s = services();
    CFigures* figures = s.GetFigures();
    FigInfo* active = figures ? figures->GetActiveFigure() : nullptr;
    if (!isLineCommand(s.GetLineCommand()) && active) s.SetLineCommand(kStraight);
    if (!isLineCommand(s.GetLineCommand())) {
        currentVertex_ = nullptr;
        if (figures) figures->DrawActiveFigure(nullptr);
        figureText_ = CLoadStr(kTextNoFigure);
        if (figures) figures->SetActiveFigure(0);
    } else {
        figureText_ = active ? CFigures::GetFigureLabel(active) : CLoadStr(kTextNewFigure);
    }
    checkLineButtons();
    writeControls();
}

void CTopoToolbar1::UpdateLineCommand() {
    CTopoToolbarServices& s = services();
    CFigures* figures = s.GetFigures();
    const bool active = figures && figures->GetActiveFigure();
    if (!active && IsLineCode()) {
        const FeatureControl* feature = GetFeatureControl();
        s.SetLineCommand(feature->smoothStart == 1 ? kSmooth : kStraight);
    } else if (!active) {
        s.SetLineCommand(0);
    } else if (!isLineCommand(s.GetLineCommand())) {
        s.SetLineCommand(kStraight);
    }
    UpdateFigureState();
}

void CTopoToolbar1::toggleLine(int command) {
    CNDCUpdateLock hold;
    CTopoToolbarServices& s = services();
    s.SetLineCommand(s.GetLineCommand() == command ? 0 : command);
    UpdateFigureState();
}

void CTopoToolbar1::onCodeButton() {
    {
        CNDCUpdateLock hold;
        CString code = code_;
        if (services().SelectAutomapCode(code) == 1) {
            code_ = code;
            UpdateLineCommand();
        }
    }
    if (CMainFrame* frame = CMainFrame::Instance()) frame->RefreshLayout();
}

void CTopoToolbar1::onFigureButton() {
    FigInfo* chosen = nullptr;
    if (services().ChooseFigure(&chosen) == 1) {
        if (chosen) {
            SelectFigure(chosen);
        } else {
            FollowActiveFigure();
            writeControls();
        }
    }
    if (CMainFrame* frame = CMainFrame::Instance()) frame->RefreshLayout();
}

void CTopoToolbar1::RequestLayout() {
    SetLayoutNeeded(1);
    if (GetInitialized() == 1) layout();
}

void CTopoToolbar1::layout() {
    if (!menu_.GetSafeHwnd()) return;
    CRect r;
    GetClientRect(&r);
    r.right = std::min<LONG>(r.right, r.left + X(kMaxWidth));
    const int h = r.Height();
    const int threeQuarters = int(std::trunc(0.75 * h));
    const int half = h / 2;
    menu_.MoveWindow(r.left + X(1), r.top + Y(1), X(58), threeQuarters - Y(1));
    const int pageY = r.top + Y(1) + threeQuarters;
    page_.MoveWindow(r.left + X(1), pageY, X(58), h - Y(1) - pageY);
    const int x1 = r.left + X(1) + X(58) + X(1);
    const int step = X(32) + X(1);
    lineStraight_.MoveWindow(x1, r.top + Y(1), X(32), half - Y(1));
    lineSmooth_.MoveWindow(x1 + step, r.top + Y(1), X(32), half - Y(1));
    lineArc_.MoveWindow(x1 + 2 * step, r.top + Y(1), X(32), half - Y(1));
    const int textX = x1 + 3 * step;
    figure_.MoveWindow(textX, r.top + Y(1), r.right - X(1) - textX, half - Y(1));
    codeButton_.MoveWindow(textX, Y(1) + half, r.right - X(1) - textX, half - Y(1));
    const int actionX = r.left + 2 * X(1) + X(58);
    action_.MoveWindow(actionX, r.bottom - half, X(kActionWidth), half - Y(1));
    CRect labelRect;
    label_.GetWindowRect(&labelRect);
    const int labelX = actionX + X(kActionWidth) + 2 * X(1);
    label_.MoveWindow(labelX, r.bottom - half, std::max(0, textX - labelX), labelRect.Height());
    const int fieldX = actionX + X(kActionWidth) + X(1);
    pointIdField_.MoveWindow(fieldX, r.bottom - Y(20), std::max(0, textX - X(1) - fieldX), Y(18));
    SetLayoutNeeded(0);
    Invalidate(FALSE);
}
