/*
 * Computes new points from two known base points and a distance from each, and lists them in a
 * grid for editing and storing. The list owns its points through unique pointers, so m_pCurrent
 * stays valid while the list grows, and grid row n shows list entry n - 1 below the header. Edits
 * act on the selected row, make its point the current one and end in Refresh, which rewrites the
 * rows, selects the current point again and redraws the sketch. Once stored, a point is closed to
 * further edits.
 */
#include "program/totalstation/tools/CTrilaterationDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/totalstation/screens/CManualDistanceDlg.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"
#include "shared-library/model/CgPoint.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

// Two of these ids start a run that is addressed by index, so their order must hold: column col
// takes its header from kFirstHeader + col, and the four buttons take 28771 to 28774 in the order
// add, store, show map, switch side.
enum Text : UINT {
    kRightText = 15107,
    kLeftText = 15108,
    kStoreNote = 15109,
    kDistance2Title = 16098,
    kCloseCaption = 26296,
    kTitle = 28753,
    kDistance1Caption = 28754,
    kDistance2Caption = 28755,
    kBeginAnew = 28756,
    kFirstHeader = 28757,
    kUnknownPoint = 28762,
    kDistance1Title = 28764,
    kUnstored = 28766,
    kRightColumn = 28767,
    kLeftColumn = 28768,
    kNewState = 28769,
    kStoredState = 28770,
    kAddCaption = 28771,
};

constexpr const wchar_t* kHelpPage = L"Trilateration.htm";
constexpr const char* kSketch = "trilateration";
constexpr int kFooterFour = 4;
constexpr UINT kBaseModes = 4408;
constexpr int kStoreFlags = 49;
constexpr int kIntersectDistances = 3;
constexpr int kBase1Kind = 0, kBase2Kind = 1, kPointKind = 2;
constexpr int kIdWidth = 70, kSideWidth = 50;

CTraverseToolServices& tools() {
    return CTraverseToolServices::Current();
}

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

CString length(double value) {
    return units().FormatUnitLen(value, 0, 0, 0, -1);
}

Pnt pntOf(const CgPoint& point) {
    Pnt p;
    point.getPnt(p);
    return p;
}

} // namespace

CTrilaterationDlg::CTrilaterationDlg(CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplatePortrait,
                parent) {
    MapControl(EN_KILLFOCUS, kBase1Field, [this] { OnBase1KillFocus(); });
    MapControl(EN_KILLFOCUS, kBase2Field, [this] { OnBase2KillFocus(); });
    MapCommand(kAdd, [this] { OnAddPoint(); });
    MapCommand(kStore, [this] { OnStore(); });
    MapCommand(kShowMap, [this] { OnShowMap(); });
    MapCommand(kSwitchSide, [this] { OnSwitchSide(); });
    MapCommand(kDistance2, [this] { OnEditDistance2(); });
}

CTrilaterationDlg::~CTrilaterationDlg() = default;

void CTrilaterationDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kBase1Field, m_base1Text);
    DDX_Text(dx, kBase2Field, m_base2Text);
}

BOOL CTrilaterationDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kFooterFour);
    // OK carries the first distance's caption, so OnOK opens that distance's editor and does not
    // close the dialog; leaving is Cancel's part.
    SetOkButton(CLoadStr(kDistance1Caption), 0, 0);
    SetThirdButton(CLoadStr(kDistance2Caption), 0, 0);
    SetCancelButton(CLoadStr(kCloseCaption));
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    // The size is a placeholder; OnLayout gives the grid its real place.
    m_grid.Create(CRect(0, 0, 10, 10), this, kGrid);
    const UINT fields[2] = {kBase1Field, kBase2Field};
    for (size_t i = 0; i < 2; ++i) {
        m_baseFields[i].SubclassDlgItem(fields[i], this);
        m_baseFields[i].Init(kBaseModes, this);
    }
    const UINT buttons[4] = {kAdd, kStore, kShowMap, kSwitchSide};
    for (size_t i = 0; i < 4; ++i) {
        m_buttons[i].Initialize(this, buttons[i], 0, CString(), 0, 32, 1);
        m_buttons[i].SetWindowText(CLoadStr(kAddCaption + UINT(i)));
    }
    setupGrid();
    return TRUE;
}

// A list left from an earlier run is kept unless the user answers yes to starting anew; then the
// bases, the list and the edit state are reset together. With an empty list nothing is asked and
// the bases stay as they are.
void CTrilaterationDlg::Start() {
    if (!m_points.empty()) {
        CPrompt question(GetTitle(), this);
        if (question.AskYesNo(CLoadStr(kBeginAnew)) == 1) {
            m_pBase1 = m_pBase2 = nullptr;
            // Points into an entry of m_points, so it must not outlive the clear below.
            m_pCurrent = nullptr;
            m_base1Text.Empty();
            m_base2Text.Empty();
            m_editDistance = -1;
            m_points.clear();
            if (GetSafeHwnd()) UpdateData(FALSE);
        }
    }
    setupGrid();
    Refresh();
}

// Leaves only the header row, so Refresh has to follow before the points show again.
void CTrilaterationDlg::setupGrid() {
    if (!m_grid.GetSafeHwnd()) return;
    m_grid.DeleteAllItems();
    m_grid.SetColumnCount(kColumns);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(0);
    m_grid.SetEditable(FALSE);
    m_grid.SetListMode(TRUE);
    m_grid.SetSingleRowSelection(TRUE);
    m_grid.SetHeaderSort(FALSE);
    for (int col = 0; col < kColumns; ++col)
        m_grid.SetItemText(0, col, CLoadStr(kFirstHeader + UINT(col)));
    m_grid.SetColumnWidth(kIdColumn, X(kIdWidth));
    m_grid.SetColumnWidth(kSideColumn, X(kSideWidth));
    m_grid.SetColumnWidth(kStateColumn, X(kSideWidth));
}

// The index counts from 0; outside the list the result is null.
structTrilaterationPoint* CTrilaterationDlg::GetPoint(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    auto it = m_points.begin();
    std::advance(it, index);
    return it->get();
}

void CTrilaterationDlg::SelectRow(int row) {
    if (row >= 1 && row < m_grid.GetRowCount()) m_grid.SetSelectedRange(row, 0, row, kColumns - 1);
}

// Row 0 is the header, so row 3 gives list entry 2; no selection or the header gives null.
structTrilaterationPoint* CTrilaterationDlg::selectedPoint() {
    if (m_grid.GetSelectedCount() == 0) return nullptr;
    const int row = m_grid.GetSelectedCellRange().GetMinRow();
    return row < 1 ? nullptr : GetPoint(row - 1);
}

void CTrilaterationDlg::OnBase1KillFocus() {
    baseKillFocus(1);
}

void CTrilaterationDlg::OnBase2KillFocus() {
    baseKillFocus(2);
}

// Looks up the typed id in the project when the field loses the focus. An unknown id is reported
// and cleared, an empty field drops the base without a message, and both leave the base null.
void CTrilaterationDlg::baseKillFocus(int which) {
    tools().SetViewControl(1);
    UpdateData(TRUE);
    CString& text = which == 1 ? m_base1Text : m_base2Text;
    CgPoint*& base = which == 1 ? m_pBase1 : m_pBase2;
    text.Trim();
    base = text.IsEmpty() ? nullptr : tools().GetPoint(text);
    if (!base) {
        if (!text.IsEmpty()) {
            CPrompt box(GetTitle(), this);
            box.ShowMessage(CLoadStr(kUnknownPoint));
        }
        text.Empty();
        UpdateData(FALSE);
        m_baseFields[size_t(which - 1)].SetMode(kBaseModes);
    }
    DrawSketch(0);
}

// The last id of the list moved on until no point of the list has it.
CString CTrilaterationDlg::ProposeId() const {
    // The controller's next id is taken as it is, without a step.
    if (m_points.empty()) return tools().GetNextPointId();
    const long step = CStorePointServices::Current().GetIntSetting(L"PointIDInterval", 1);
    CString id = m_points.back()->m_pnt.idTxt;
    CPntNames names;
    auto listed = [this](const CString& candidate) {
        for (const auto& p : m_points)
            if (p->m_pnt.idTxt == candidate) return true;
        return false;
    };
    // The step comes before the test, so the last id itself is passed over: with 8 and then 7
    // listed and a step of 1, the first pass gives 8, which is taken, and the second gives 9.
    do {
        const CString before = id;
        names.IncrementName(id, step > 0 ? step : 1);
        // An id that IncrementName leaves unchanged would keep the loop running for ever; the id
        // returned is then one the list already has.
        if (id == before) break;
    } while (listed(id));
    return id;
}

// The point joins the list only on OK. After Cancel it is destroyed here, and the last side and
// the current code keep their values.
void CTrilaterationDlg::OnAddPoint() {
    auto point = std::make_unique<structTrilaterationPoint>();
    point->m_pnt.SetIdTxt(ProposeId(), nullptr);
    point->m_pnt.SetDesc(CStorePointServices::Current().GetCurrentCode(), nullptr);
    point->m_side = m_lastSide;
    CTrilaterationAddDlg editor(*point, this);
    if (editor.DoModal() == IDOK) {
        m_lastSide = point->m_side;
        CStorePointServices::Current().SetCurrentCode(point->m_pnt.desc);
        // Taken before the move, which leaves the local pointer null; the object itself stays
        // where it is.
        m_pCurrent = point.get();
        m_points.push_back(std::move(point));
    }
    Refresh();
    if (m_grid.GetSafeHwnd()) m_grid.EnsureVisible(m_grid.GetRowCount() - 1, 0);
}

void CTrilaterationDlg::OnOK() {
    editDistance(0);
}

void CTrilaterationDlg::OnEditDistance2() {
    editDistance(1);
}

// Edits the distance from the first base (0) or the second (1). The point's value is written only
// after OK.
void CTrilaterationDlg::editDistance(int which) {
    structTrilaterationPoint* point = selectedPoint();
    if (!point || point->m_stored) return;
    m_editDistance = which;
    m_pCurrent = point;
    double& distance = which == 0 ? point->m_distance1 : point->m_distance2;
    CManualDistanceDlg dialog(this);
    dialog.SetTitleText(CLoadStr(which == 0 ? kDistance1Title : kDistance2Title));
    dialog.m_distanceKind = CManualDistanceDlg::kHorizontal;
    dialog.m_slopeChoice = 0;
    // Without this test the undefined value -99999999.0 would be handed to the dialog as a
    // distance.
    if (defined(distance)) dialog.m_distance = distance;
    if (dialog.DoModal() != IDOK) return;
    distance = dialog.m_distance;
    Refresh();
}

void CTrilaterationDlg::OnSwitchSide() {
    structTrilaterationPoint* point = selectedPoint();
    if (!point || point->m_stored) return;
    // Relies on the side being 0 or 1: 1 - 1 = 0 moves a right point to the left, 1 - 0 = 1 moves
    // it back.
    point->m_side = 1 - point->m_side;
    m_pCurrent = point;
    Refresh();
}

// Gives 0 and leaves the point untouched when a base or distance is missing, both bases are the
// same project point, or the intersection finds no solution. On success the coordinates are
// written into the point passed in.
int CTrilaterationDlg::ComputePoint(structTrilaterationPoint& point) const {
    if (!m_pBase1 || !m_pBase2 || m_pBase1 == m_pBase2) return 0;
    if (!defined(point.m_distance1) || !defined(point.m_distance2)) return 0;
    const Pnt base1 = pntOf(*m_pBase1), base2 = pntOf(*m_pBase2);
    Pnt first, second;
    if (intersect(&base1, &base2, kIntersectDistances, &first, &second, point.m_distance1, point.m_distance2,
                  cogo_scaleFactor()) < 1)
        return 0;
    // The circles cross on both sides of the base line: with bases 100 apart, distances 60 and 80
    // and a scale factor of 1, the crossings lie 36 along the line from the first base and 48 to
    // either side. The choice depends on intersect returning the right-hand one first.
    const Pnt& chosen = point.m_side == 1 ? first : second;
    point.m_pnt.east = chosen.east;
    point.m_pnt.north = chosen.north;
    // The two distances fix only the position in plan, so the height is taken over from the first
    // base.
    point.m_pnt.elev = base1.elev;
    return 1;
}

// Computes the position afresh, since a base, a distance or the side may have changed since the
// last drawing. The store dialog works on a copy, so cancelling it leaves the point unstored and
// open to edits.
void CTrilaterationDlg::OnStore() {
    structTrilaterationPoint* point = selectedPoint();
    if (!point || point->m_stored || !ComputePoint(*point)) return;
    Pnt stored = point->m_pnt;
    stored.cgPoint = nullptr;
    if (tools().EditPoint(stored, kStoreFlags) != 1) return;
    // Takes back what the dialog returned, so the list shows the point as it was stored.
    point->m_pnt = stored;
    point->m_stored = 1;
    m_pCurrent = point;
    // The note with the bases, distances and side precedes the point record it explains; without a
    // raw file both are skipped and the point still counts as stored.
    if (CTDSRaw* raw = tools().GetRawFile()) {
        raw->WriteNote(FormatText(CLoadStr(kStoreNote).GetString(), m_pBase1->getName(),
                                  length(point->m_distance1), m_pBase2->getName(), length(point->m_distance2),
                                  CString(CLoadStr(point->m_side == 1 ? kRightText : kLeftText))));
        raw->WriteStorePoint(stored);
    }
    Refresh();
}

void CTrilaterationDlg::OnShowMap() {
    tools().SetViewControl(0);
    // Drawn while the dialog is still open, because the selected point is read from the grid.
    DrawSketch(0);
    CloseModeless();
    tools().RunWorkerTool(this);
}

// One unstored point is enough to raise the question, and any answer but yes keeps the dialog
// open. The list is not emptied, so Start can offer it again.
void CTrilaterationDlg::OnCancel() {
    bool unstored = false;
    for (const auto& p : m_points)
        unstored = unstored || !p->m_stored;
    if (unstored) {
        CPrompt question(GetTitle(), this);
        if (question.AskYesNo(CLoadStr(kUnstored)) != 1) return;
    }
    close();
}

void CTrilaterationDlg::close() {
    tools().ResetMeasuringMode();
    tools().SetViewControl(1);
    // With 1 the sketch and markers are only removed.
    DrawSketch(1);
    CloseModeless();
}

void CTrilaterationDlg::Refresh() {
    if (!m_grid.GetSafeHwnd()) return;
    m_grid.SetRowCount(GetCount() + 1);
    int row = 1, current = -1;
    for (const auto& p : m_points) {
        m_grid.SetItemText(row, kIdColumn, p->m_pnt.idTxt);
        // An undefined distance shows as an empty cell.
        m_grid.SetItemText(row, kDistance1Column,
                           defined(p->m_distance1) ? length(p->m_distance1) : CString());
        m_grid.SetItemText(row, kDistance2Column,
                           defined(p->m_distance2) ? length(p->m_distance2) : CString());
        m_grid.SetItemText(row, kSideColumn, CLoadStr(p->m_side == 1 ? kRightColumn : kLeftColumn));
        m_grid.SetItemText(row, kStateColumn, CLoadStr(p->m_stored ? kStoredState : kNewState));
        if (p.get() == m_pCurrent) current = row;
        ++row;
    }
    // Selected before DrawSketch runs, since the sketch shows the selected row's point. Without a
    // current point in the list, no row is selected here.
    if (current > 0) SelectRow(current);
    m_grid.Invalidate();
    DrawSketch(0);
}

// Clears the sketch and the three marker kinds first, so repeated calls do not pile up drawings;
// clearOnly stops there.
void CTrilaterationDlg::DrawSketch(int clearOnly) {
    tools().ClearSketch(kSketch);
    for (int kind : {kBase1Kind, kBase2Kind, kPointKind})
        tools().ClearMarkers(kind);
    if (!clearOnly) {
        const int legacy = CTraverseCtrlServices::Current().UsesLegacyBitmaps();
        if (m_pBase1)
            tools().InsertMarker(pntOf(*m_pBase1), legacy ? 3186 : 2742, kBase1Kind, m_pBase1->getName());
        if (m_pBase2)
            tools().InsertMarker(pntOf(*m_pBase2), legacy ? 3187 : 2743, kBase2Kind, m_pBase2->getName());
        structTrilaterationPoint* point = m_grid.GetSafeHwnd() ? selectedPoint() : nullptr;
        // One base alone gets just its marker; the base line and circles need two different
        // points.
        if (m_pBase1 && m_pBase2 && m_pBase1 != m_pBase2) {
            const Pnt base1 = pntOf(*m_pBase1), base2 = pntOf(*m_pBase2);
            tools().OpenSketch(kSketch);
            tools().SketchPatternLine(base1, base2, 1, "----", 0);
            // Each circle needs only its own distance, so the first one entered shows before the
            // point can be computed.
            if (point && defined(point->m_distance1)) tools().SketchCircle(base1, point->m_distance1);
            if (point && defined(point->m_distance2)) tools().SketchCircle(base2, point->m_distance2);
            // ComputePoint also brings the point's coordinates up to date, which the marker then
            // uses.
            if (point && ComputePoint(*point))
                tools().InsertMarker(point->m_pnt, legacy ? 3175 : 521, kPointKind, point->m_pnt.idTxt);
        }
    }
    // Also needed after clearing alone, so that the removal reaches the screen.
    tools().UpdateDisplay();
}

// The fields and buttons at the top; the grid from 70 pixels (79 in portrait) down to the body's
// bottom.
void CTrilaterationDlg::OnLayout(const CRect& body) {
    // There is nothing to place until OnInitDialog has created the grid.
    if (!m_grid.GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    const int top = client.top + Y(CMainFrameServices::Current().IsLandscape() ? 70 : 79);
    // The top is measured from the client area and the bottom from the body, with a margin of 2:
    // at scale 1 in landscape, a client top of 0 and a body bottom of 200 give a height of 200 - 2
    // - 70 = 128.
    m_grid.MoveWindow(body.left + X(1), top, body.Width() - X(2), body.bottom - Y(2) - top);
}
