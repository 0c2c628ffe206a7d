#include "program/cogo/CAreaCalcDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WaitCursor.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <array>

using cogotools::Units;

namespace {

constexpr int kAngleDegrees = 6;
constexpr int kStoreCalculated = 2;
constexpr int kResultIcon = 594, kResultDisabledIcon = 628;
constexpr int kViewIcon = 2712, kViewDisabledIcon = 3199;
constexpr int kSidesMarker = 0, kResultMarker = 1;
constexpr int kFirstBitmap = 3186, kLastBitmap = 3187, kResultBitmap = 3176;
constexpr int kSideType = 1, kResultType = 5, kColour = 1;
constexpr int kFooterThreeButtons = 4;
constexpr UINT kTextOtherCaption = 26296;

// The target's units in list order, each with its text.
constexpr std::array<std::pair<UINT, int>, 6> kTargetUnits{
    {{20528, 18}, {20529, 17}, {20530, 14}, {20531, 13}, {20532, 16}, {20533, 15}}};

constexpr std::array<UINT, 6> kResultControls{CAreaCalcDlg::kAreaSquare, CAreaCalcDlg::kAreaLarge,
                                              CAreaCalcDlg::kPerimeter,  CAreaCalcDlg::kAreaLabel,
                                              CAreaCalcDlg::kLargeLabel, CAreaCalcDlg::kPerimeterLabel};
constexpr std::array<UINT, 14> kAdjustControls{
    CAreaCalcDlg::kAdjustLabel, CAreaCalcDlg::kOneEnd,    CAreaCalcDlg::kBothEnds,
    CAreaCalcDlg::kTargetLabel, CAreaCalcDlg::kTarget,    CAreaCalcDlg::kTargetUnit,
    CAreaCalcDlg::kMovingLabel, CAreaCalcDlg::kMovingEnd, CAreaCalcDlg::kBearingLabel,
    CAreaCalcDlg::kBearing,     CAreaCalcDlg::kAdjust,    CAreaCalcDlg::kStoreOne,
    CAreaCalcDlg::kStoreA,      CAreaCalcDlg::kStoreB};

CCogoServices& services() {
    return CCogoServices::Current();
}

UINT chooseTemplate() {
    return ::GetSystemMetrics(SM_CXSCREEN) > ::GetSystemMetrics(SM_CYSCREEN) ? CAreaCalcDlg::kTemplateWide
                                                                             : CAreaCalcDlg::kTemplateTall;
}

// The (square, large) units of the calculation unit's family; both the project area unit outside it.
std::pair<int, int> familyUnits(int calc) {
    if (calc == 13 || calc == 14) return {13, 14};
    if (calc == 15 || calc == 16) return {15, 16};
    if (calc == 17 || calc == 18) return {17, 18};
    const int area = Units().GetUnitArea();
    return {area, area};
}

bool isArcMiddle(int kind) {
    return kind >= AreaCornerList::kCentreShort && kind <= AreaCornerList::kOnArc;
}

} // namespace

CAreaCalcDlg::CAreaCalcDlg(CWnd* parent) : CXGDialog(chooseTemplate(), parent) {
    m_resultA.InitPnt();
    m_resultB.InitPnt();
    MapCommand(kResultsMode, [this] { SetMode(kShowResults); });
    MapCommand(kAdjustMode, [this] { SetMode(kShowAdjustment); });
    MapCommand(kOneEnd, [this] { SetMethod(kOneEndMethod); });
    MapCommand(kBothEnds, [this] { SetMethod(kBothEndsMethod); });
    MapControl(CBN_SELCHANGE, kTargetUnit, [this] { OnSelectionChange(); });
    MapControl(CBN_SELCHANGE, kMovingEnd, [this] { OnSelectionChange(); });
    MapControl(EN_KILLFOCUS, kTarget, [this] { OnTargetKillFocus(); });
    MapControl(EN_KILLFOCUS, kBearing, [this] { OnBearingKillFocus(); });
    MapCommand(kAdjust, [this] { Adjust(); });
    MapCommand(kStoreOne, [this] { StoreResult(0); });
    MapCommand(kStoreA, [this] { StoreResult(0); });
    MapCommand(kStoreB, [this] { StoreResult(1); });
    MapCommand(kThirdButton, [this] { ViewMap(); });
}

CAreaCalcDlg::~CAreaCalcDlg() = default;

void CAreaCalcDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kTarget, m_targetField);
    DDX_Control(dx, kBearing, m_bearingField);
    DDX_Control(dx, kTargetUnit, m_targetUnit);
    DDX_Control(dx, kMovingEnd, m_movingEnd);
    DDX_Text(dx, kTarget, m_targetText);
    DDX_Text(dx, kBearing, m_bearingText);
    DDX_Text(dx, kAreaSquare, m_areaSquareText);
    DDX_Text(dx, kAreaLarge, m_areaLargeText);
    DDX_Text(dx, kPerimeter, m_perimeterText);
}

BOOL CAreaCalcDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(kFooterThreeButtons);
    SetOkButton(CLoadStr(kTextCollect));
    SetThirdButton(CLoadStr(kTextView), kViewIcon, kViewDisabledIcon);
    SetCancelButton(CLoadStr(kTextOtherCaption));
    SetHelpPage(L"area.htm");
    CXGDialog::OnInitDialog();
    const std::pair<UINT, UINT> captions[] = {{kResultsMode, kTextResults}, {kAdjustMode, kTextAdjust},
                                              {kAdjust, kTextRun},          {kStoreOne, kTextStore},
                                              {kStoreA, kTextStoreA},       {kStoreB, kTextStoreB}};
    for (const auto& [id, text] : captions)
        SetDlgItemText(int(id), CString(CLoadStr(text)));
    m_targetField.Init(CEditEx::kKeypad, this);
    m_bearingField.Init(CEditEx::kKeypad | CEditEx::kInverse2, this);
    m_targetUnit.ResetContent();
    for (const auto& [text, unit] : kTargetUnits)
        m_targetUnit.AddItem(CString(CLoadStr(text)), unit);
    m_targetUnit.SelectExact(Units().GetUnitArea());
    ClearVertices();
    ComputeArea(0);
    return TRUE;
}

void CAreaCalcDlg::AddPicked(const Pnt* start, const Pnt* end, const Pnt* centre, int kind) {
    m_corners.AddPicked(start, end, centre, kind);
    if (start) DrawArea(0);
    m_resultReady = 0;
}

void CAreaCalcDlg::RemoveLast() {
    m_corners.RemoveLast();
    DrawArea(0);
    m_resultReady = 0;
}

void CAreaCalcDlg::ReverseLast() {
    m_corners.ReverseLast();
    DrawArea(0);
}

double CAreaCalcDlg::ComputeArea(int probe) {
    double area = 0.0, perimeter = 0.0;
    const int computed = m_corners.Compute(&area, &perimeter);
    if (probe) return area;
    m_area = area;
    m_perimeter = perimeter;
    m_computed = computed;
    fillMovingEnds();
    refresh();
    return area;
}

void CAreaCalcDlg::fillMovingEnds() {
    if (!m_movingEnd.GetSafeHwnd()) return;
    m_movingEnd.ResetContent();
    if (!m_computed) return;
    const auto& corners = m_corners.Corners();
    CString first, last;
    first.Format(CString(CLoadStr(kTextMoveLast)).GetString(), corners.front().point.GetIdTxt().GetString());
    last.Format(CString(CLoadStr(kTextMoveFirst)).GetString(), corners.back().point.GetIdTxt().GetString());
    m_movingEnd.AddItem(first, AreaCornerList::kMoveLast);
    m_movingEnd.AddItem(last, AreaCornerList::kMoveFirst);
    m_movingEnd.SetCurSel(0);
}

void CAreaCalcDlg::drawSides() {
    const auto& corners = m_corners.Corners();
    for (size_t i = 1; i < corners.size(); ++i) {
        const AreaCorner& previous = corners[i - 1];
        const AreaCorner& current = corners[i];
        if (previous.kind == AreaCornerList::kCorner && current.kind == AreaCornerList::kCorner)
            services().DrawConstructionLine(previous.point, current.point, kColour, kSideType, 0);
        if (i < 2 || !isArcMiddle(previous.kind)) continue;
        const Pnt& start = corners[i - 2].point;
        if (previous.kind == AreaCornerList::kOnArc)
            services().DrawConstructionArc3Pt(start, previous.point, current.point, kColour, kSideType, 0);
        else
            services().DrawConstructionArc(start, previous.point, current.point,
                                           previous.kind == AreaCornerList::kCentreLong ? 1 : 0, kColour,
                                           kSideType, 0);
    }
    if (m_mode == kShowResults && corners.size() > 1)
        services().DrawConstructionLine(corners.back().point, corners.front().point, kColour, kSideType, 0);
    services().InsertLabelledMarker(corners.front().point, kFirstBitmap, kSidesMarker,
                                    CString(CLoadStr(kTextStartLabel)));
    services().InsertLabelledMarker(corners.back().point, kLastBitmap, kSidesMarker,
                                    CString(CLoadStr(kTextEndLabel)));
}

void CAreaCalcDlg::DrawArea(int clearOnly) {
    services().ClearConstructionLines(0);
    services().ClearConstructionLines(1);
    services().ClearMarkers(kSidesMarker);
    services().ClearMarkers(kResultMarker);
    if (!clearOnly && m_corners.Count() > 0) drawSides();
    if (!clearOnly && m_mode == kShowAdjustment && m_resultReady) {
        services().DrawConstructionLine(m_resultA, m_resultB, kColour, kResultType, 1);
        if (m_method == kOneEndMethod) {
            services().InsertLabelledMarker(m_resultA, kResultBitmap, kResultMarker,
                                            CString(CLoadStr(kTextMovedLabel)));
        } else {
            services().InsertLabelledMarker(m_resultA, kResultBitmap, kResultMarker,
                                            CString(CLoadStr(kTextMovedA)));
            services().InsertLabelledMarker(m_resultB, kResultBitmap, kResultMarker,
                                            CString(CLoadStr(kTextMovedB)));
        }
    }
    services().UpdateDisplay();
}

void CAreaCalcDlg::SetMode(int mode) {
    m_mode = mode;
    refresh();
}

void CAreaCalcDlg::SetMethod(int method) {
    m_method = method;
    m_resultReady = 0;
    refresh();
}

void CAreaCalcDlg::OnSelectionChange() {
    m_resultReady = 0;
    refresh();
}

void CAreaCalcDlg::OnTargetKillFocus() {
    if (m_writing || !GetSafeHwnd()) return;
    UpdateData(TRUE);
    m_target = Units().Parse(m_targetText);
    m_resultReady = 0;
    refresh();
}

void CAreaCalcDlg::OnBearingKillFocus() {
    if (m_writing || !GetSafeHwnd()) return;
    UpdateData(TRUE);
    m_bearing = Units().ParseUnitAng(m_bearingText, 0, 0, 1, nullptr, 0, 0, 0);
    refresh();
}

void CAreaCalcDlg::Adjust() {
    const int unit = m_targetUnit.GetSafeHwnd() ? m_targetUnit.GetSelectedData(Units().GetUnitArea())
                                                : Units().GetUnitArea();
    const double target = Units().ConvertArea(m_target, unit, Units().GetUnitAreaCalc());
    {
        const CWaitCursor wait;
        if (m_method == kOneEndMethod) {
            const int entry = m_movingEnd.GetSafeHwnd() ? m_movingEnd.GetCurSel() : 0;
            m_lastAdjustment = m_corners.AdjustOneEnd(target, entry == 1 ? AreaCornerList::kMoveFirst
                                                                         : AreaCornerList::kMoveLast);
        } else {
            m_lastAdjustment = m_corners.AdjustBothEnds(target, m_bearing);
        }
    }
    m_resultReady = m_lastAdjustment.success;
    if (m_resultReady) {
        m_resultA = m_lastAdjustment.a;
        m_resultB = m_lastAdjustment.b;
    }
    const bool one = m_method == kOneEndMethod;
    const UINT text =
        m_resultReady ? (one ? kTextOneDone : kTextBothDone) : (one ? kTextOneFailed : kTextBothFailed);
    CPrompt box(GetTitle(), this);
    box.ShowMessage(CString(CLoadStr(text)), CString(), nullptr, kResultIcon, kResultDisabledIcon);
    refresh();
}

void CAreaCalcDlg::StoreResult(int second) {
    if (!m_resultReady) return;
    Pnt& point = second ? m_resultB : m_resultA;
    if (services().StorePoint(point, kStoreCalculated, CString()) != 1) return;
    if (CTDSRaw* raw = services().GetRawFile()) raw->WriteStorePoint(point);
}

void CAreaCalcDlg::StartPicking() {
    if (m_corners.Count() > 0) {
        CPrompt box(GetTitle(), this);
        if (box.AskYesNo(CString(CLoadStr(kTextClearAsk))) == 1) {
            ClearVertices();
            m_resultReady = 0;
        }
    }
    DrawArea(0);
    services().ActivateTool(CCogoServices::Tool::Area, 1, nullptr);
    CloseModeless();
}

void CAreaCalcDlg::OnOK() {
    StartPicking();
}

void CAreaCalcDlg::ViewMap() {
    DrawArea(0);
    CloseModeless();
    services().ActivateTool(CCogoServices::Tool::WorkerView, 1, this);
}

void CAreaCalcDlg::OnCancel() {
    DrawArea(1);
    CloseModeless();
    services().PostProgramMenu();
}

void CAreaCalcDlg::refresh() {
    if (!GetSafeHwnd()) return;
    CheckDlgButton(int(kResultsMode), m_mode == kShowResults ? 1 : 0);
    CheckDlgButton(int(kAdjustMode), m_mode == kShowAdjustment ? 1 : 0);
    CheckRadioButton(int(kOneEnd), int(kBothEnds), int(m_method == kOneEndMethod ? kOneEnd : kBothEnds));
    m_targetText.Format(L"%.6f", m_target);
    m_bearingText = Units().FormatUnitAng(m_bearing, 0, kAngleDegrees, 0, -1);
    if (m_computed) {
        const int calc = Units().GetUnitAreaCalc();
        const auto [square, large] = familyUnits(calc);
        m_areaSquareText = Units().FormatUnitArea(m_area, calc, square);
        m_areaLargeText = Units().FormatUnitArea(m_area, calc, large);
        m_perimeterText = Units().FormatUnitLen(m_perimeter, 0, 0, 0, -1);
    } else {
        m_areaSquareText = CLoadStr(kTextNoArea);
        m_areaLargeText.Empty();
        m_perimeterText = CLoadStr(kTextNoPerimeter);
    }
    auto enable = [this](UINT id, bool on) {
        if (CWnd* c = GetDlgItem(int(id))) c->EnableWindow(on ? TRUE : FALSE);
    };
    enable(kMovingEnd, m_computed);
    enable(kAdjust, m_computed);
    for (UINT id : {kStoreOne, kStoreA, kStoreB})
        enable(id, m_resultReady);
    m_writing = 1;
    UpdateData(FALSE);
    m_writing = 0;
    SetLayoutPending();
    Invalidate();
}

void CAreaCalcDlg::OnLayout(const CRect&) {
    const bool adjusting = m_mode == kShowAdjustment;
    for (UINT id : kResultControls)
        if (CWnd* c = GetDlgItem(int(id))) c->ShowWindow(adjusting ? SW_HIDE : SW_SHOW);
    for (UINT id : kAdjustControls)
        if (CWnd* c = GetDlgItem(int(id))) c->ShowWindow(SW_HIDE);
    if (!adjusting) return;
    const bool one = m_method == kOneEndMethod;
    for (UINT id : {kAdjustLabel, kOneEnd, kBothEnds, kTargetLabel, kTarget, kTargetUnit, kAdjust})
        if (CWnd* c = GetDlgItem(int(id))) c->ShowWindow(SW_SHOW);
    const std::array<UINT, 3> oneEnd{kMovingLabel, kMovingEnd, kStoreOne};
    const std::array<UINT, 4> bothEnds{kBearingLabel, kBearing, kStoreA, kStoreB};
    if (one)
        for (UINT id : oneEnd)
            if (CWnd* c = GetDlgItem(int(id))) c->ShowWindow(SW_SHOW);
    if (!one)
        for (UINT id : bothEnds)
            if (CWnd* c = GetDlgItem(int(id))) c->ShowWindow(SW_SHOW);
    layOutGroups();
}

// The adjustment group takes the results' place when the template puts it elsewhere.
void CAreaCalcDlg::layOutGroups() {
    CWnd* results = GetDlgItem(int(kAreaLabel));
    CWnd* adjust = GetDlgItem(int(kAdjustLabel));
    if (!results || !adjust) return;
    CRect r, a;
    results->GetWindowRect(&r);
    adjust->GetWindowRect(&a);
    const int dx = r.left - a.left, dy = r.top - a.top;
    if (dx == 0 && dy == 0) return;
    for (UINT id : kAdjustControls) {
        CWnd* c = GetDlgItem(int(id));
        if (!c) continue;
        CRect w;
        c->GetWindowRect(&w);
        ScreenToClient(&w);
        w.OffsetRect(dx, dy);
        if (id == kTargetUnit || id == kMovingEnd) {
            auto& combo = id == kTargetUnit ? m_targetUnit : m_movingEnd;
            combo.SetWindowPos(nullptr, w.left, w.top, w.Width(), combo.GetDropDownHeight(), SWP_NOZORDER);
        } else {
            c->MoveWindow(w.left, w.top, w.Width(), w.Height());
        }
    }
}
