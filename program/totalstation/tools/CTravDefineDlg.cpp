/*
 * Gathers the nodes of a traverse, lets the user choose how it closes and opens the closure report
 * on them. StartTraverse and AddNode fill the leg list; OnInitDialog replays the raw file first
 * and then reads the traverse state, proposing nearby points where no closing point is set. What
 * is typed goes into that shared state, and RefreshClosure derives the azimuth and the field texts
 * from it. OnOK hands the list to the report by reference, once closureProblem finds no conflict.
 */
#include "program/totalstation/tools/CTravDefineDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/FormatArg.h"
#include "program/measure/COrientate.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/tools/CTravCloseDlg.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/model/CgPoint.h"

namespace {

enum Text : UINT {
    kTitle = 25915,
    kOkCaption = 25916,
    kPickPointTip = 25918,
    kPickSightTip = 25919,
    kLastStationFormat = 25920,
    kLastForesightFormat = 25921,
    kCloseCaption = 26296,
    kNoLegs = 41711,
};

constexpr UINT kPickIcon = 633;
constexpr UINT kFieldModes = 256;
constexpr int kTraverseLineType = 5;
constexpr int kMetres = 1;

CTraverseToolServices& tools() {
    return CTraverseToolServices::Current();
}

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

bool isProjectPoint(const Pnt& p) {
    return p.cgPoint != nullptr;
}

// A copy that names the project point, whatever group holds it.
Pnt pntOf(CgPoint& point) {
    Pnt p;
    point.getPnt(p);
    // isProjectPoint looks at this pointer alone, so a copy without it would count as no project
    // point.
    p.cgPoint = &point;
    return p;
}

// The project point the id names, with its current coordinates; empty when none.
Pnt projectPoint(const CString& id) {
    CgPoint* found = id.IsEmpty() ? nullptr : tools().GetPoint(id);
    return found ? pntOf(*found) : Pnt();
}

// Two points of the traverse that are one project point (or carry one id).
bool samePoint(const Pnt& a, const Pnt& b) {
    // The pointer decides first, then the id without regard to case. Two points with neither
    // pointer nor id are not the same, so closing points that are unset raise no conflict.
    if (a.cgPoint && a.cgPoint == b.cgPoint) return true;
    return !a.idTxt.IsEmpty() && a.idTxt.CompareNoCase(b.idTxt) == 0;
}

constexpr const wchar_t* kSameClosingPoints =
    L"The closing point and the closing sight are both %s: the closing azimuth needs two known points.";
constexpr const wchar_t* kClosingPointIsForesight =
    L"The closing point %s is the traverse's last foresight: the closing point is the known point at "
    L"the last station.";
constexpr const wchar_t* kSightIsForesight =
    L"The closing sight %s is the traverse's last foresight itself: the foresight closes on the known "
    L"point it was measured to.";
constexpr const wchar_t* kPointIsStation =
    L"The closing point %s is the traverse's last station itself: the station closes on the known "
    L"point it was set up over.";
constexpr const wchar_t* kUnknownClosingPoint =
    L"%s is not a point of the project: a closing point is a known point.";

// Pairs a radio button with the closing mode it stands for; the index into kTypes is the closure
// type.
struct ClosureType {
    UINT radio;
    int mode;
};

// The first and third type share one mode, so closeMode alone cannot tell them apart and
// m_closureType has to be kept beside it.
constexpr ClosureType kTypes[3] = {
    {CTravDefineDlg::kTypeStation, CTravDefineDlg::kCloseOnStation},
    {CTravDefineDlg::kTypeForesight, CTravDefineDlg::kCloseOnForesight},
    {CTravDefineDlg::kTypeAzimuth, CTravDefineDlg::kCloseOnStation},
};

} // namespace

CTravDefineDlg::CTravDefineDlg() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kTypeStation, [this] { OnClosureType(0); });
    MapCommand(kTypeForesight, [this] { OnClosureType(1); });
    MapCommand(kTypeAzimuth, [this] { OnClosureType(2); });
    MapCommand(kPickClosingSight, [this] { pick(kResultPickSight); });
    MapCommand(kPickClosingPoint, [this] { pick(kResultPickPoint); });
    for (UINT field : {UINT(kClosingSightField), UINT(kClosingPointField), UINT(kAzimuthField)})
        MapControl(EN_KILLFOCUS, field, [this] { OnClosingFieldKillFocus(); });
}

CTravDefineDlg::~CTravDefineDlg() = default;

TscStat& CTravDefineDlg::state() {
    return tools().GetState();
}

void CTravDefineDlg::ClearLegs() {
    m_legs.clear();
}

// Copies point and shot into the node, so the caller's objects need not live on. A null shot, as
// for the start nodes, leaves the node's shot as constructed.
void CTravDefineDlg::AddNode(const Pnt& point, const Shot* shot, int kind) {
    TraverseNode node;
    node.m_pnt = point;
    if (shot) node.m_shot = *shot;
    node.m_kind = kind;
    m_legs.push_back(node);
}

// Each call empties the start, station and foresight. The closing points are emptied by the first
// call alone, so closing points chosen later survive further resets.
void CTravDefineDlg::ResetTraverse(TscStat& status) {
    TravStat& t = status.travStat;
    t.travStartCount = 0;
    t.startPnt = Pnt();
    t.startBackPnt = Pnt();
    t.stationPnt = Pnt();
    t.forePnt = Pnt();
    if (m_closingPointsCleared != 0) return;
    t.closePnt = Pnt();
    t.closeBackPnt = Pnt();
    ++m_closingPointsCleared;
}

void CTravDefineDlg::StartTraverse() {
    // The old list goes before the set-up is examined: an incomplete set-up leaves an empty list,
    // not the legs of the traverse before.
    ClearLegs();
    COrientate setup;
    if (!tools().GetSetup(setup) || setup.IsComplete(1) != 1) return;
    const Pnt* station = setup.GetStationPnt();
    if (!station) return;
    TravStat& t = state().travStat;
    t.startPnt = *station;
    // Ties the copy to the set-up's own point, since isProjectPoint and the closure checks go by
    // this pointer.
    t.startPnt.cgPoint = setup.m_station;
    const Pnt* backsight = setup.GetBacksightPnt();
    t.startBackPnt = backsight ? *backsight : Pnt();
    t.startBackPnt.cgPoint = backsight ? setup.m_backsight : nullptr;
    t.stationPnt = t.startPnt;
    t.travLength = 0.0;
    t.legCount = 0;
    ++t.travStartCount;
    // A backsight that is no project point gets no node. When there is one it stands ahead of the
    // start station, where the leg search of the report passes over it.
    if (isProjectPoint(t.startBackPnt)) AddNode(t.startBackPnt, nullptr, TraverseNode::kStartBacksight);
    AddNode(t.startPnt, nullptr, TraverseNode::kStartStation);
}

// A null argument leaves that closing point as it is, so one can be set without the other.
void CTravDefineDlg::SetClosingPoints(const Pnt* closingPoint, const Pnt* closingSight) {
    TravStat& t = state().travStat;
    if (closingPoint) t.closePnt = *closingPoint;
    if (closingSight) t.closeBackPnt = *closingSight;
}

// Finds the nearest point in one pass and applies the radius at the end: with points at 0.8 and
// 0.3 and a radius of 0.5 the second is returned, with a radius of 0.2 an empty one. Of two
// equally near points the first visited stays.
Pnt CTravDefineDlg::FindNearestPoint(const Pnt& reference, double radius) {
    CgPoint* nearest = nullptr;
    double nearestDistance = 0.0;
    tools().ForEachPoint([&](CgPoint& point) {
        // Only the position: the point's texts are copied once, for the point kept.
        const Pnt candidate(point.getEasting(), point.getNorthing(), point.getElevation());
        const double d = dist(&reference, &candidate, cogo_scaleFactor());
        // An undefined distance is skipped, so a reference without a position finds nothing.
        if (!defined(d)) return;
        if (nearest && d >= nearestDistance) return;
        // The name is decoded from the point's texts: only for a point that would be kept.
        if (point.getName() == reference.idTxt) return;
        nearest = &point;
        nearestDistance = d;
    });
    if (!nearest || nearestDistance > radius) return Pnt();
    return pntOf(*nearest);
}

void CTravDefineDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kClosingSightField, m_closingSightField);
    DDX_Control(dx, kClosingPointField, m_closingPointField);
    DDX_Control(dx, kAzimuthField, m_azimuthField);
    DDX_Text(dx, kClosingSightField, m_closingSightText);
    DDX_Text(dx, kClosingPointField, m_closingPointText);
    DDX_Text(dx, kAzimuthField, m_azimuthText);
    DDX_Text(dx, kLastStationText, m_lastStationText);
    DDX_Text(dx, kLastForesightText, m_lastForesightText);
}

BOOL CTravDefineDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    SetOkButton(CLoadStr(kOkCaption));
    SetCancelButton(CLoadStr(kCloseCaption));
    SetHelpPage(L"traverse_report.htm");
    CXGDialog::OnInitDialog();
    m_pickPoint.Initialize(this, kPickClosingPoint, kPickIcon, CLoadStr(kPickPointTip), 0, 16, 1);
    m_pickSight.Initialize(this, kPickClosingSight, kPickIcon, CLoadStr(kPickSightTip), 0, 16, 1);
    m_azimuthField.Init(kFieldModes, this);
    m_closingPointField.Init(kFieldModes, this);
    m_closingSightField.Init(kFieldModes, this);

    // While this is set, a field losing focus does not write its text into the state that the
    // replay is working on.
    m_bReplaying = 1;
    if (CTDSRaw* raw = tools().GetRawFile()) raw->ReplayFile(CTDSRaw::ReplayPlain);
    m_bReplaying = 0;

    // Read after the replay, because the last station and foresight shown below are taken from the
    // state it leaves.
    TravStat& t = state().travStat;
    const bool traversed = isProjectPoint(t.stationPnt);
    // Without a leg the greyed Closure button has its reason beside it.
    m_lastStationText = traversed ? FormatText(CLoadStr(kLastStationFormat).GetString(), t.stationPnt.idTxt)
                                  : CString(CLoadStr(kNoLegs));
    m_lastForesightText =
        traversed ? FormatText(CLoadStr(kLastForesightFormat).GetString(), t.forePnt.idTxt) : CString();
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(traversed ? TRUE : FALSE);

    // The search distance is given in metres, while FindNearestPoint compares it with distances in
    // the project unit, so it is converted first.
    const double radius = units().ConvertLength(kSearchMetres, kMetres, units().GetUnitLen(0));
    // The sight is looked for around the last foresight, the closing point around the last
    // station. A point already chosen, for example through SetClosingPoints, is not replaced.
    if (!isProjectPoint(t.closeBackPnt)) t.closeBackPnt = FindNearestPoint(t.forePnt, radius);
    if (!isProjectPoint(t.closePnt)) t.closePnt = FindNearestPoint(t.stationPnt, radius);
    m_closingSightText = t.closeBackPnt.idTxt;
    m_closingPointText = t.closePnt.idTxt;
    m_azimuthText = units().FormatUnitAng(t.closeAzimuth, 1, 0, 0, -1);
    UpdateData(FALSE);
    // Comes last because it sets the closing mode, shows the fields of the chosen type and
    // computes the azimuth from the points just proposed.
    OnClosureType(m_closureType);
    return TRUE;
}

void CTravDefineDlg::OnClosureType(int type) {
    // The type indexes kTypes here and in RefreshClosure, so a value outside 0 to 2 is ignored.
    if (type < 0 || type > 2) return;
    m_closureType = type;
    state().travStat.closeMode = kTypes[type].mode;
    const int byPoints = type != 2 ? SW_SHOW : SW_HIDE;
    const int byAzimuth = type == 2 ? SW_SHOW : SW_HIDE;
    for (UINT id : {UINT(kClosingSightField), UINT(kPickClosingSight), UINT(kClosingSightLabel)})
        if (CWnd* c = GetDlgItem(int(id))) c->ShowWindow(byPoints);
    for (UINT id : {UINT(kAzimuthField), UINT(kAzimuthLabel)})
        if (CWnd* c = GetDlgItem(int(id))) c->ShowWindow(byAzimuth);
    RefreshClosure();
}

// Looks both closing points up again by id, so that changed coordinates count, and then renews the
// azimuth and the texts. It reads the state and not the fields; typed text has to be stored there
// beforehand.
void CTravDefineDlg::RefreshClosure() {
    for (const ClosureType& t : kTypes)
        CheckDlgButton(int(t.radio), BST_UNCHECKED);
    CheckDlgButton(int(kTypes[m_closureType].radio), BST_CHECKED);
    TravStat& t = state().travStat;
    // A closing sight id that names no project point keeps the coordinates it had.
    const Pnt sight = projectPoint(t.closeBackPnt.idTxt);
    if (isProjectPoint(sight) && m_closureType != 2) t.closeBackPnt = sight;
    m_closingSightText = t.closeBackPnt.idTxt;
    // Unlike the sight, a closing point whose id names no project point is emptied, and its field
    // with it.
    t.closePnt = projectPoint(t.closePnt.idTxt);
    m_closingPointText = t.closePnt.idTxt;
    // The azimuth runs from the closing point to the sight. For type 2 it was typed and must not
    // be overwritten from points.
    if (m_closureType != 2) t.closeAzimuth = azm(&t.closePnt, &t.closeBackPnt);
    m_azimuthText = units().FormatUnitAng(t.closeAzimuth, 1, 0, 0, -1);
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CTravDefineDlg::OnClosingFieldKillFocus() {
    if (m_bReplaying) return;
    UpdateData(TRUE);
    TravStat& t = state().travStat;
    // Only the ids are stored here; RefreshClosure at the end fetches the coordinates that belong
    // to them.
    t.closeBackPnt.SetIdTxt(m_closingSightText, nullptr);
    t.closePnt.SetIdTxt(m_closingPointText, nullptr);
    // An id that names no project point is said before the field is emptied.
    CString typedPoint = m_closingPointText;
    typedPoint.Trim();
    if (!typedPoint.IsEmpty() && !isProjectPoint(projectPoint(typedPoint)))
        CPrompt(GetTitle(), this).ShowMessage(FormatText(kUnknownClosingPoint, typedPoint.GetString()));
    // The azimuth text is parsed for type 2 alone; for the other types RefreshClosure computes the
    // value from the two points.
    if (m_closureType == 2) t.closeAzimuth = units().ParseUnitAng(m_azimuthText, 0, 0, 1, nullptr, 0, 0, 0);
    RefreshClosure();
}

// Joins the nodes in list order and then the last node to the current foresight, which is not yet
// in the list before a report has run. An empty list draws no line.
void CTravDefineDlg::DrawTraverse() {
    for (size_t i = 1; i < m_legs.size(); ++i)
        tools().DrawConstructionLine(m_legs[i - 1].m_pnt, m_legs[i].m_pnt, kTraverseLineType, 0);
    if (!m_legs.empty())
        tools().DrawConstructionLine(m_legs.back().m_pnt, state().travStat.forePnt, kTraverseLineType, 0);
    tools().UpdateDisplay();
}

// Draws the traverse on the map and ends the dialog with a result that tells its caller which of
// the two points to pick.
void CTravDefineDlg::pick(int result) {
    DrawTraverse();
    EndDialog(result);
}

// Returns the text of the first conflict found, or an empty string when the choice can be reported
// on.
CString CTravDefineDlg::closureProblem() {
    const TravStat& t = state().travStat;
    const CString point = t.closePnt.idTxt, sight = t.closeBackPnt.idTxt;
    // The closing point is the known point at the last station; the station is compared with it
    // unless the traverse closes on a known foresight.
    if (samePoint(t.closePnt, t.forePnt)) return FormatText(kClosingPointIsForesight, point.GetString());
    if (m_closureType != 1 && samePoint(t.closePnt, t.stationPnt))
        return FormatText(kPointIsStation, point.GetString());
    // With a typed azimuth the closing sight plays no part, so the two sight checks below are
    // skipped.
    if (m_closureType == 2) return CString();
    if (samePoint(t.closePnt, t.closeBackPnt)) return FormatText(kSameClosingPoints, point.GetString());
    if (m_closureType == 1 && samePoint(t.closeBackPnt, t.forePnt))
        return FormatText(kSightIsForesight, sight.GetString());
    return CString();
}

void CTravDefineDlg::OnOK() {
    // On a conflict the dialog stays open with its entries, so that the choice can be changed.
    if (const CString problem = closureProblem(); !problem.IsEmpty()) {
        CPrompt(GetTitle(), this).ShowMessage(problem);
        return;
    }
    // The report works on this list itself and may leave a closing node in it. OnOK does not call
    // the base class, so this dialog is still there when the report closes.
    CTravCloseDlg report(m_legs);
    report.DoModal();
}

void CTravDefineDlg::OnCancel() {
    // Removes the lines that pick has left on the map; this has to happen on the way out because
    // DrawTraverse itself never clears any.
    tools().ClearAllConstructionLines();
    tools().UpdateDisplay();
    CXGDialog::OnCancel();
}
