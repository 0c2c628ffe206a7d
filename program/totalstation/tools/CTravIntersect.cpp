/*
 * Computes a new point from one or two project points and typed directions, distances or a turned
 * angle, then sketches it and offers it for storing. An edit, a map pick or a method change
 * updates the input members and ends in Refresh, which recomputes, redraws, rewrites the fields
 * and sets the buttons. Undefined numbers and empty points stand for missing input, so a result
 * exists only while the chosen method has what it needs. Activate has to run first, because the
 * focus handlers ignore events until it has marked the tool active. Storing a point keeps some of
 * the inputs, so that the next one can be chained on.
 */
#include "program/totalstation/tools/CTravIntersect.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>

using dlgscale::X;
using dlgscale::Y;

namespace {

// String resource ids, loaded through CLoadStr. Some report lines further down use their ids
// directly as numbers, so renumbering the resources means searching BuildReport as well as this
// list.
enum Text : UINT {
    kStoreTip = 26051,
    kCloseTip = 26052,
    kStoreCaption = 26053,
    kCloseCaption = 26054,
    kPoint1Default = 26059,
    kPoint2Default = 26060,
    kDirectionLabel = 26061,
    kDistanceLabel = 26062,
    kFromLabel = 26063,
    kAngleLabel = 15104,
    kBacksightLabel = 26164,
    kPickFrom = 22508,
    kPickPoint1 = 22509,
    kPickPoint2 = 22510,
    kPickBacksight = 26165,
    kWhichTitle = 26070,
    kWhichFirst = 26071,
    kWhichSecond = 26072,
    kWhichMessage = 26073,
    kResultNote = 26074,
    kSolution1Label = 26075,
    kSolution2Label = 26076,
    kStoreDisabledPortrait = 32112,
    kStoreDisabledLandscape = 32113,
    kPromptStore = 32114,
    kPromptInputs = 32115,
    kStoredAs = 26156,
    kSolutionsHead = 26105,
    kSecondSolution = 26116,
    kReportTitle = 26171,
    kCoordLine = 15106,
    kSolutionCoordLine = 15105,
    kResultHead = 26083,
    kPointLine = 26080,
    kDirectionLine = 26081,
    kDistanceLine = 26082,
};

// The method list in its order: text, code.
constexpr std::pair<UINT, int> kMethods[] = {{26055, CTravIntersect::kTraverse},
                                             {26056, CTravIntersect::kDirectionDistance},
                                             {26057, CTravIntersect::kDirections},
                                             {26058, CTravIntersect::kDistances},
                                             {26162, CTravIntersect::kAngleTraverse}};

constexpr const char* kSketch = "traversetoolbar";
constexpr int kSolutionMarkers = 8;
constexpr UINT kSolutionImage = 3183;
constexpr UINT kReportIcon = 2888;
constexpr UINT kReportDisabledIcon = 3218;
constexpr UINT kCloseIcon = 595;
constexpr UINT kPointModes = 304;
constexpr UINT kPlainModes = 256;
constexpr UINT kAngleModes = 258;
constexpr UINT kDistanceModes = 388;
constexpr int kPickCode = 2382;
constexpr int kPickOneByOne = 2;
constexpr double kRayLength = 1000.0;
constexpr int kMaxWidth = 400;

CTraverseToolServices& tools() {
    return CTraverseToolServices::Current();
}

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

// Elevation is not asked for: a point with north and east but no elevation still takes part in the
// computation.
bool hasPosition(const Pnt& p) {
    return defined(p.north) && defined(p.east);
}

CString length(double value) {
    return units().FormatUnitLen(value, 0, 0, 0, -1);
}

// Directions and turned angles share one formatter and differ in its second argument, 1 here and 0
// in angle(). A value shown with the wrong one of the two would not read as the kind of value the
// user typed.
CString direction(double value) {
    return units().FormatUnitAng(value, 1, 0, 0, -1);
}

CString angle(double value) {
    return units().FormatUnitAng(value, 0, 0, 0, -1);
}

CString line(UINT format, const CString& value) {
    return CString(FormatText(CLoadStr(format).GetString(), value)) + L"\r\n";
}

bool usesTwoPoints(int method) {
    return method != CTravIntersect::kTraverse;
}

} // namespace

// Typed input takes effect when a field loses the focus, not with each key. Both value fields
// share one focus handler, since entering either just ends a pending map pick.
CTravIntersect::CTravIntersect() : Object(nullptr) {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        // The paint DC is built even when there is nothing to lay out: it validates the update
        // region, and without it Windows would keep sending WM_PAINT.
        CPaintDC dc(this);
        if (m_bActive && m_bLayoutPending) layOut();
        return 0;
    });
    MapControl(CBN_SELCHANGE, kMethodList, [this] { OnMethodChange(); });
    MapControl(EN_SETFOCUS, kPoint1Field, [this] { OnPoint1SetFocus(); });
    MapControl(EN_SETFOCUS, kPoint2Field, [this] { OnPoint2SetFocus(); });
    MapControl(EN_SETFOCUS, kValue1Field, [this] { OnValueSetFocus(); });
    MapControl(EN_SETFOCUS, kValue2Field, [this] { OnValueSetFocus(); });
    MapControl(EN_KILLFOCUS, kPoint1Field, [this] { OnPoint1KillFocus(); });
    MapControl(EN_KILLFOCUS, kPoint2Field, [this] { OnPoint2KillFocus(); });
    MapControl(EN_KILLFOCUS, kValue1Field, [this] { OnValue1KillFocus(); });
    MapControl(EN_KILLFOCUS, kValue2Field, [this] { OnValue2KillFocus(); });
    MapCommand(kStore, [this] { OnStore(); });
    MapCommand(kReport, [this] { OnShowReport(); });
    MapCommand(kClose, [this] { OnClose(); });
}

CTravIntersect::~CTravIntersect() = default;

// The class's own code uses this exchange for reading, through readTexts. Output goes through
// writeTexts instead, because a general write would touch fields whose text has not changed.
void CTravIntersect::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kPoint1Field, m_point1Text);
    DDX_Text(dx, kPoint2Field, m_point2Text);
    DDX_Text(dx, kValue1Field, m_value1Text);
    DDX_Text(dx, kValue2Field, m_value2Text);
    DDX_Text(dx, kPoint1Label, m_point1Label);
    DDX_Text(dx, kPoint2Label, m_point2Label);
    DDX_Text(dx, kValue1Label, m_value1Label);
    DDX_Text(dx, kValue2Label, m_value2Label);
}

// Runs once per window, guarded by m_setUp, as a control can be subclassed to its member object
// just once. The field order set here, point 1, point 2, value 1, value 2, is what the indexes 0
// to 3 of m_fields mean everywhere else.
void CTravIntersect::setUp() {
    m_setUp = 1;
    m_methods.SubclassDlgItem(kMethodList, this);
    const UINT fields[4] = {kPoint1Field, kPoint2Field, kValue1Field, kValue2Field};
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i].SubclassDlgItem(fields[i], this);
        m_fields[i].Init(i < 2 ? kPointModes : kPlainModes, this);
    }
    m_buttons[0].Initialize(this, kReport, kReportIcon, CString(), 0, 16, 1);
    m_buttons[0].SetIcon(kReportIcon, 16);
    m_buttons[1].Initialize(this, kStore, 0, CLoadStr(kStoreTip), 0, 32, 1);
    m_buttons[2].Initialize(this, kClose, kCloseIcon, CLoadStr(kCloseTip), 0, 32, 1);
    // The button and m_storeEnabled must start out equal: updateButtons compares with the flag and
    // does nothing when it sees no change.
    if (CWnd* store = GetDlgItem(kStore)) store->EnableWindow(FALSE);
    m_storeEnabled = 0;
    SetFocusCmd(GetDlgItem(kStore), kStore);
    SetEscapeCmd(kClose);
    const int landscape = tools().IsLandscapeScreen();
    SetDlgItemText(kStore, landscape ? CLoadStr(kStoreCaption) : CString());
    SetDlgItemText(kClose, landscape ? CLoadStr(kCloseCaption) : CString());
    SetInitialized(1);
}

// Can be called repeatedly. The method and the inputs of the last use stay, apart from points that
// can no longer be found.
void CTravIntersect::Activate() {
    if (!m_setUp) setUp();
    // A point is looked up again by its id, as it may have gone from the project since the last
    // use. If it has, the input is emptied rather than computed from stale coordinates.
    m_point1Set = tools().GetPoint(m_point1.idTxt) ? 1 : 0;
    if (!m_point1Set) m_point1 = Pnt();
    m_point2Set = tools().GetPoint(m_point2.idTxt) ? 1 : 0;
    if (!m_point2Set) m_point2 = Pnt();
    m_methods.ResetContent();
    for (const auto& [text, code] : kMethods) {
        const int index = m_methods.AddString(CLoadStr(text));
        // The method code travels as item data, so the order of the list can change without
        // touching the codes; OnMethodChange reads the code back from here.
        m_methods.SetItemData(index, DWORD_PTR(code));
        if (code == m_method) m_methods.SetCurSel(index);
    }
    // Set before the focus moves, or the focus handler would return early and no map pick would
    // start. Refresh also comes before the focus, because it writes its own prompt, which the pick
    // prompt then replaces.
    m_bActive = 1;
    Refresh();
    if (CWnd* field = GetDlgItem(kPoint1Field)) field->SetFocus();
    m_bLayoutPending = 1;
    Invalidate();
}

void CTravIntersect::ClearPromptAndRestore() {
    tools().SetPromptText(CString());
    tools().ClearToolState();
}

// Three rows within 400 pixels: the method list and the report button; point 1 and value 1;
// point 2 and value 2; the store and close buttons on the right.
void CTravIntersect::layOut() {
    CRect client;
    GetClientRect(&client);
    const int width = std::min(int(client.Width()), X(kMaxWidth));
    // The five units taken off are the gaps: 1 above, 2 and 1 between the rows, 1 below. Unscaled,
    // a height of 95 gives rows of 30 at 1, 33 and 64, the last ending at 94.
    const int h = (client.Height() - Y(5)) / 3;
    const int buttonWidth = tools().IsLandscapeScreen() ? X(95) : (client.Height() - Y(2)) / 2;
    const int left = X(1);
    const int pointLabel = X(30), pointField = X(48), valueLabel = X(50);
    const int buttons = width - buttonWidth;
    // Both value fields start at the same x, just after the value label. Unscaled that is 1 + 30 +
    // 48 + 50 + 3 = 132, while the label runs from 81 to 131. On a narrow screen the field keeps
    // at least 20 units.
    const int valueX = left + pointLabel + pointField + valueLabel + X(3);
    const int valueWidth = std::max(buttons - X(1) - valueX, X(20));
    auto move = [this](UINT id, int x, int y, int w, int hh) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(x, y, w, hh);
    };
    const int row1 = client.top + Y(1), row2 = row1 + h + Y(2), row3 = row2 + h + Y(1);
    // For a combo box the height includes the dropped list, hence six rows here although the
    // closed control shows one.
    move(kMethodList, left, row1, buttons - X(2) - h - left, h * 6);
    move(kReport, buttons - X(1) - h, row1, h, h);
    const int rows[2] = {row2, row3};
    const UINT ids[2][4] = {{kPoint1Label, kPoint1Field, kValue1Label, kValue1Field},
                            {kPoint2Label, kPoint2Field, kValue2Label, kValue2Field}};
    for (int r = 0; r < 2; ++r) {
        int x = left;
        move(ids[r][0], x, rows[r] + Y(2), pointLabel, h - Y(2));
        x += pointLabel + X(1);
        move(ids[r][1], x, rows[r], pointField, h);
        x += pointField + X(1);
        move(ids[r][2], x, rows[r] + Y(2), valueLabel, h - Y(2));
        move(ids[r][3], valueX, rows[r], valueWidth, h);
    }
    const int half = (client.Height() - Y(2)) / 2;
    move(kStore, buttons, client.top + Y(1), buttonWidth - X(1), half);
    move(kClose, buttons, client.top + Y(1) + half, buttonWidth - X(1), client.Height() - Y(2) - half);
    m_fields[2].SetMode(kPlainModes);
    m_fields[3].SetMode(kPlainModes);
    m_fields[0].SetMode(kPointModes);
    m_fields[1].SetMode(kPointModes);
    if (CWnd* field = GetDlgItem(kPoint1Field)) field->SetFocus();
    m_bLayoutPending = 0;
}

void CTravIntersect::OnMethodChange() {
    const int selected = m_methods.GetCurSel();
    if (selected < 0) return;
    m_method = int(m_methods.GetItemData(selected));
    // Nothing is carried over to another method, as the same field can change its meaning: value 1
    // is a direction in one method and a distance in another.
    ResetInputs(0);
    Refresh();
}

// Empties inputs and results. With keep set, the points are put back in the way that suits the
// next computation of the same method; the values are not, so no result is valid until they are
// entered again.
void CTravIntersect::ResetInputs(int keep) {
    // Copied first, since the lines below clear the members that the switch reads from.
    const Pnt oldResult = m_result, oldPoint1 = m_point1, oldPoint2 = m_point2;
    m_direction1 = m_direction2 = m_distance1 = m_distance2 = UNDEFINED_VALUE;
    m_point1Set = m_point2Set = m_resultValid = m_twoSolutions = 0;
    m_point1 = m_point2 = m_result = m_solution1 = m_solution2 = Pnt();
    if (keep) {
        switch (m_method) {
        case kTraverse:
            m_point1 = oldResult;
            break;
        case kAngleTraverse:
            // Moves the set-up forward along the traverse. After standing on 11 and storing 12,
            // point 12 becomes the station and 11 its backsight, leaving just the new angle and
            // distance to type.
            m_point1 = oldResult;
            m_point2 = oldPoint1;
            break;
        default:
            m_point1 = oldPoint1;
            m_point2 = oldPoint2;
            break;
        }
        m_point1Set = m_point1.idTxt.IsEmpty() ? 0 : 1;
        m_point2Set = m_point2.idTxt.IsEmpty() ? 0 : 1;
    }
    // Empty, so that the store dialog offers the next point id.
    m_result.SetIdTxt(CStorePointServices::Current().GetNextFreeId(m_result.idTxt), nullptr);
}

void CTravIntersect::OnPoint1SetFocus() {
    if (!m_bActive) return;
    // Remembered because the pick arrives later, in InputCallback, which has no other way to tell
    // which point field it is for.
    m_activePointField = 1;
    const bool station = m_method == kTraverse || m_method == kAngleTraverse;
    tools().SetPromptText(CLoadStr(station ? kPickFrom : kPickPoint1));
    tools().SetToolState(kPickOneByOne, this);
}

void CTravIntersect::OnPoint2SetFocus() {
    if (!m_bActive) return;
    m_activePointField = 2;
    tools().SetPromptText(CLoadStr(m_method == kAngleTraverse ? kPickBacksight : kPickPoint2));
    tools().SetToolState(kPickOneByOne, this);
}

void CTravIntersect::OnValueSetFocus() {
    if (m_bActive) ClearPromptAndRestore();
}

// Receives a map pick and handles it as if the point's name had been typed. Other codes and a null
// object are ignored.
void CTravIntersect::InputCallback(int code, void* object, long, unsigned int) {
    if (code != kPickCode || !object) return;
    const CString name = static_cast<CgPoint*>(object)->getName();
    const UINT field = m_activePointField == 2 ? kPoint2Field : kPoint1Field;
    SetDlgItemText(int(field), name);
    recallPoint(m_activePointField);
    // The old pick has to end before focusAfter runs. In the angle traverse the next field after
    // point 1 is point 2, whose focus handler starts a new pick that would otherwise be cancelled
    // at once.
    ClearPromptAndRestore();
    Refresh();
    focusAfter(field);
}

// The next field in the method's order: point 1, value 1, point 2, value 2; for the angle
// traverse point 1, point 2, value 1, value 2.
void CTravIntersect::focusAfter(UINT field) {
    UINT next = kValue1Field;
    if (field == kPoint1Field && m_method == kAngleTraverse) next = kPoint2Field;
    if (field == kPoint2Field) next = m_method == kAngleTraverse ? kValue1Field : kValue2Field;
    if (CWnd* c = GetDlgItem(int(next))) c->SetFocus();
}

void CTravIntersect::readTexts() {
    if (GetSafeHwnd()) UpdateData(TRUE);
}

// Turns the id in the field into a point, starting from an empty one so that nothing of the former
// point remains. After an unknown id the point stays empty, and the next recomputing Refresh
// blanks the field too.
void CTravIntersect::recallPoint(int which) {
    readTexts();
    Pnt& point = which == 2 ? m_point2 : m_point1;
    int& set = which == 2 ? m_point2Set : m_point1Set;
    const CString id = which == 2 ? m_point2Text : m_point1Text;
    point = Pnt();
    set = 0;
    CgPoint* found = id.IsEmpty() ? nullptr : tools().GetPoint(id);
    if (found) {
        found->getPnt(point);
        point.cgPoint = found;
        set = 1;
    } else if (!id.IsEmpty()) {
        // The recall says that the id names no point.
        units().RecallPnt(id, &point, 1);
        // Emptied again, whatever the recall may have written into it, so that set and the
        // coordinates agree.
        point = Pnt();
    }
}

void CTravIntersect::OnPoint1KillFocus() {
    if (!m_bActive) return;
    recallPoint(1);
    Refresh();
}

void CTravIntersect::OnPoint2KillFocus() {
    if (!m_bActive) return;
    recallPoint(2);
    Refresh();
}

// A value that a tool gave and that was not typed over is taken exactly.
double CTravIntersect::readValue(UINT field, const CString& text, bool distance, bool asDirection) {
    const CEditEx& edit = m_fields[field == kValue1Field ? 2 : 3];
    if (edit.HasValue()) return edit.GetValue();
    if (distance) return units().ParseUnitLen(text, 0, 0, 1, nullptr, 1, 1);
    return units().ParseUnitAng(text, 0, 0, 1, nullptr, 0, 1, asDirection ? 0 : 1);
}

void CTravIntersect::OnValue1KillFocus() {
    if (!m_bActive) return;
    // Both are cleared because the method decides which one the field fills. At most one is
    // defined afterwards, and drawInputGeometry relies on that to choose between a ray and a
    // circle. The value is kept as entered; the direction convention is applied where it is used.
    m_direction1 = m_distance1 = UNDEFINED_VALUE;
    readTexts();
    if (!m_value1Text.IsEmpty()) {
        if (m_method == kDistances)
            m_distance1 = readValue(kValue1Field, m_value1Text, true, false);
        else
            m_direction1 = readValue(kValue1Field, m_value1Text, false, m_method != kAngleTraverse);
    }
    Refresh();
}

void CTravIntersect::OnValue2KillFocus() {
    if (!m_bActive) return;
    m_direction2 = m_distance2 = UNDEFINED_VALUE;
    readTexts();
    if (!m_value2Text.IsEmpty()) {
        if (m_method == kDirections)
            m_direction2 = readValue(kValue2Field, m_value2Text, false, true);
        else
            m_distance2 = readValue(kValue2Field, m_value2Text, true, false);
    }
    Refresh();
}

// Adds the turned angle to the azimuth from the station to the backsight. With a backsight azimuth
// of 300 and an angle that converts to 90, the sum 390 comes back as 30. Undefined when the angle
// or either position is missing.
double CTravIntersect::azimuthOfAngle() const {
    if (!defined(m_direction1) || !hasPosition(m_point1) || !hasPosition(m_point2)) return UNDEFINED_VALUE;
    return normang(azm(&m_point1, &m_point2) + units().ApplyDirectionConvention(m_direction1));
}

// Decides whether the method has its inputs before calling compute, which does not check them
// itself. Each method names its own set: the plain traverse needs one point, the others two.
void CTravIntersect::ValidateAndCompute() {
    m_twoSolutions = 0;
    bool ready = hasPosition(m_point1);
    switch (m_method) {
    case kTraverse:
        ready = ready && defined(m_direction1) && defined(m_distance2);
        break;
    case kDirectionDistance:
    case kAngleTraverse:
        ready = ready && defined(m_direction1) && defined(m_distance2) && hasPosition(m_point2);
        break;
    case kDistances:
        ready = ready && defined(m_distance1) && defined(m_distance2) && hasPosition(m_point2);
        break;
    case kDirections:
        ready = ready && defined(m_direction1) && defined(m_direction2) && hasPosition(m_point2);
        break;
    default:
        ready = false;
    }
    m_resultValid = ready ? compute() : 0;
    // An empty report text is also the signal that disables the report button, so it must be
    // cleared together with the result.
    m_reportText = m_resultValid ? BuildReport(0) : CString();
}

// Fills the solutions and copies the first into m_result, returning 0 when the figures do not
// meet. Only the coordinates and the note of m_result are replaced, so the id reserved by
// ResetInputs stays.
int CTravIntersect::compute() {
    CSurveyUtility& u = units();
    const double d1 = defined(m_direction1) ? u.ApplyDirectionConvention(m_direction1) : UNDEFINED_VALUE;
    const double d2 = defined(m_direction2) ? u.ApplyDirectionConvention(m_direction2) : UNDEFINED_VALUE;
    m_solution1 = m_solution2 = Pnt();
    int found = 1;
    switch (m_method) {
    case kTraverse:
        trav(&m_point1, &d1, &m_distance2, &m_solution1);
        break;
    case kAngleTraverse: {
        const double azimuth = azimuthOfAngle();
        trav(&m_point1, &azimuth, &m_distance2, &m_solution1);
        break;
    }
    case kDirectionDistance:
        // Here the direction runs from point 1 and the distance from point 2. Swapping the points
        // therefore gives a different problem, not the same one mirrored.
        found = intersect(&m_point1, &m_point2, 2, &m_solution1, &m_solution2, d1, m_distance2,
                          cogo_scaleFactor());
        break;
    case kDistances:
        found = intersect(&m_point1, &m_point2, 3, &m_solution1, &m_solution2, m_distance1, m_distance2,
                          cogo_scaleFactor());
        break;
    case kDirections:
        found = intersect(&m_point1, &m_point2, 1, &m_solution1, &m_solution2, d1, d2, cogo_scaleFactor());
        break;
    }
    if (found < 1) return 0;
    const bool two = m_method == kDirectionDistance || m_method == kDistances;
    // The intersection works in plan, so both solutions take the elevation of point 1. The two
    // traverse methods keep the elevation that trav gives.
    if (two) m_solution1.elev = m_solution2.elev = m_point1.elev;
    m_result.north = m_solution1.north;
    m_result.east = m_solution1.east;
    m_result.elev = m_method == kDirections || two ? m_point1.elev : m_solution1.elev;
    m_result.SetNote(CLoadStr(kResultNote), nullptr);
    if (two) {
        tools().InsertMarker(m_solution1, kSolutionImage, kSolutionMarkers, CLoadStr(kSolution1Label));
        tools().InsertMarker(m_solution2, kSolutionImage, kSolutionMarkers, CLoadStr(kSolution2Label));
        m_twoSolutions = 1;
    } else {
        tools().SketchMarker(m_result, 3, 4);
    }
    return 1;
}

// Sketches what is known so far: a distance alone as a circle, a direction as a line, nothing
// without a position. A direction without a distance is drawn 1000 long until there is a solution
// to reach.
void CTravIntersect::drawInputGeometry(const Pnt& point, double direction, double distance) {
    if (!hasPosition(point)) return;
    if (!defined(direction)) {
        if (defined(distance)) tools().SketchCircle(point, distance);
        return;
    }
    double length = distance;
    int arrow = 1;
    if (!defined(length)) {
        length = kRayLength;
        // With a result the line runs to the farther solution: at 40 and 90 it is 90 long and
        // passes through both, so the arrow is left off. With a single solution it ends there and
        // keeps its arrow. Unscaled distances are used because the end is laid off directly in
        // coordinates.
        if (m_resultValid) {
            const double a = hasPosition(m_solution1) ? dist(&point, &m_solution1, kUnscaled) : 0.0;
            const double b =
                m_twoSolutions && hasPosition(m_solution2) ? dist(&point, &m_solution2, kUnscaled) : 0.0;
            length = std::max(a, b);
            if (a != 0.0 && b != 0.0) arrow = 0;
        }
    }
    // Azimuths count clockwise from north, which is why east takes the sine and north the cosine:
    // a converted direction of 90 moves the end purely east.
    const double radians = units().ApplyDirectionConvention(direction) * angles::kRadiansPerDegree;
    const Pnt end(point.east + length * std::sin(radians), point.north + length * std::cos(radians),
                  point.elev);
    tools().SketchLine(point, end, 1, arrow);
}

void CTravIntersect::writeLabels() {
    UINT v1 = kDirectionLabel, v2 = kDistanceLabel, p1 = kPoint1Default, p2 = kPoint2Default;
    if (m_method == kTraverse) p1 = kFromLabel, p2 = 0;
    if (m_method == kDistances) v1 = kDistanceLabel;
    if (m_method == kDirections) v2 = kDirectionLabel;
    if (m_method == kAngleTraverse) v1 = kAngleLabel, p1 = kFromLabel, p2 = kBacksightLabel;
    m_value1Label = CLoadStr(v1);
    m_value2Label = CLoadStr(v2);
    m_point1Label = CLoadStr(p1);
    m_point2Label = p2 ? CString(CLoadStr(p2)) : CString();
    if (CWnd* field = GetDlgItem(kPoint2Field))
        field->ShowWindow(usesTwoPoints(m_method) ? SW_SHOW : SW_HIDE);
    const bool angles1 = m_method != kDistances, angles2 = m_method == kDirections;
    m_fields[2].SetMode(angles1 ? kAngleModes : kDistanceModes);
    m_fields[3].SetMode(angles2 ? kAngleModes : kDistanceModes);
}

void CTravIntersect::writeValues() {
    if (m_method == kDistances)
        m_value1Text = length(m_distance1);
    else
        m_value1Text = m_method == kAngleTraverse ? angle(m_direction1) : direction(m_direction1);
    m_value2Text = m_method == kDirections ? direction(m_direction2) : length(m_distance2);
    m_point1Text = m_point1.idTxt;
    m_point2Text = m_point2.idTxt;
}

// Old markers and sketches go first in every case, so with ending set this simply cleans up the
// map. Computing is skipped as well while another UI mode is in force.
void CTravIntersect::Refresh(int ending) {
    tools().ClearMarkers(kSolutionMarkers);
    tools().ClearSketch(kSketch);
    if (!ending && tools().GetUIMode() == kUIMode) {
        tools().OpenSketch(kSketch);
        // Must follow OpenSketch, since compute draws the result marker, and precede the input
        // drawing, whose line lengths depend on the solutions.
        ValidateAndCompute();
        if (!m_twoSolutions) tools().ShowViewControl();
        writeLabels();
        writeValues();
        if (m_method == kTraverse) {
            drawInputGeometry(m_point1, m_direction1, m_distance2);
        } else if (m_method == kAngleTraverse) {
            drawInputGeometry(m_point1, azimuthOfAngle(), m_distance2);
        } else {
            // One pair of calls serves three methods through the undefined values: two directions
            // give two rays, two distances two circles, and direction with distance a ray from
            // point 1 and a circle about point 2.
            drawInputGeometry(m_point1, m_direction1, m_distance1);
            drawInputGeometry(m_point2, m_direction2, m_distance2);
        }
        if (m_point1Set) tools().SketchMarker(m_point1, 1, 4);
        if (m_point2Set) tools().SketchMarker(m_point2, 1, 4);
        if (m_method == kAngleTraverse && m_point1Set && m_point2Set)
            tools().SketchLine(m_point1, m_point2, 5, 1);
        const int landscape = tools().IsLandscapeScreen();
        if (m_resultValid) {
            SetDlgItemText(kStore, landscape ? CLoadStr(kStoreTip) : CLoadStr(kStoreCaption));
            tools().SetPromptText(CLoadStr(kPromptStore));
        } else {
            SetDlgItemText(kStore,
                           landscape ? CLoadStr(kStoreDisabledLandscape) : CLoadStr(kStoreDisabledPortrait));
            tools().SetPromptText(CLoadStr(kPromptInputs));
        }
    }
    writeTexts();
    updateButtons();
    tools().UpdateDisplay();
}

// Only a text that changed is written: writing a field counts as an edit, and a value that a tool
// gave must stay exact until the user types.
void CTravIntersect::writeTexts() {
    if (!GetSafeHwnd()) return;
    const std::pair<UINT, const CString*> texts[] = {
        {kPoint1Field, &m_point1Text},  {kPoint2Field, &m_point2Text},  {kValue1Field, &m_value1Text},
        {kValue2Field, &m_value2Text},  {kPoint1Label, &m_point1Label}, {kPoint2Label, &m_point2Label},
        {kValue1Label, &m_value1Label}, {kValue2Label, &m_value2Label}};
    for (const auto& [id, text] : texts) {
        CString shown;
        GetDlgItemText(int(id), shown);
        if (shown != *text) SetDlgItemText(int(id), *text);
    }
}

void CTravIntersect::updateButtons() {
    if (!GetSafeHwnd()) return;
    if (CWnd* report = GetDlgItem(kReport)) report->EnableWindow(m_reportText.IsEmpty() ? FALSE : TRUE);
    CWnd* store = GetDlgItem(kStore);
    if (!store) return;
    const int enable = m_resultValid ? 1 : 0;
    // Without this return every Refresh with a valid result would pull the focus to the store
    // button while the user is still editing.
    if (enable == m_storeEnabled) return;
    m_storeEnabled = enable;
    // Noted before the button changes, so that turning it off leaves the user in the field being
    // edited.
    HWND focus = ::GetFocus();
    store->EnableWindow(enable ? TRUE : FALSE);
    if (enable)
        store->SetFocus();
    else if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
}

void CTravIntersect::OnStore() {
    // The dialogs below run their own message loops, during which the command can arrive again;
    // m_storing keeps a second run out.
    if (m_storing || !m_resultValid) return;
    m_storing = 1;
    if (m_twoSolutions) {
        CPrompt which(CLoadStr(kWhichTitle), this);
        const CString first = CLoadStr(kWhichFirst), second = CLoadStr(kWhichSecond);
        // Answer 1 takes the first solution, any other answer the second. Until here m_result held
        // the first one. Just the coordinates are copied over, keeping the reserved id and the
        // note.
        const Pnt& chosen = which.AskYesNo(CLoadStr(kWhichMessage), 1, CString(), &first, &second) == 1
                                ? m_solution1
                                : m_solution2;
        m_result.north = chosen.north;
        m_result.east = chosen.east;
        m_result.elev = chosen.elev;
    }
    m_result.cgPoint = nullptr;
    if (tools().EditPoint(m_result, 2) == 1) {
        if (CTDSRaw* raw = tools().GetRawFile()) raw->WriteStorePoint(m_result);
        // The report reads the inputs and the result, so it has to be built before ResetInputs
        // clears them. If the point dialog is not accepted, nothing is recorded and the inputs
        // stay for another try.
        tools().AppendCogoHistory(BuildReport(1));
        ResetInputs(1);
    }
    m_storing = 0;
    Refresh();
    // Comes after Refresh, which may itself move the focus when the store button changes state.
    if (CWnd* field = GetDlgItem(kValue1Field)) field->SetFocus();
}

void CTravIntersect::OnShowReport() {
    if (m_reportText.IsEmpty()) return;
    CTextDlg viewer(GetParent());
    viewer.Run(CLoadStr(kReportTitle), m_reportText, 0, CString());
}

void CTravIntersect::OnClose() {
    Refresh(1);
    ClearPromptAndRestore();
    tools().ShowViewControl();
    tools().EndTraverseTool();
}

CString CTravIntersect::coordinateLines(const Pnt& point, UINT format) {
    CSurveyUtility& u = units();
    // The utility holds the point and the loop then asks it for labels and values by column, so
    // this call must come before the loop.
    u.SetCoordValue(&point);
    CString text;
    for (int column = 0; column < 3; ++column)
        text += CString(FormatText(CLoadStr(format).GetString(), u.GetCoordLabel(column, 0, 0, 0, 0),
                                   u.GetCoordValue(column, 0, 0, -1))) +
                L"\r\n";
    return text;
}

// Builds the text for the viewer (0) or for the history after storing (1). The history form names
// the stored id and, where there are two solutions, describes just the chosen one; the viewer form
// lists both.
CString CTravIntersect::BuildReport(int storeForm) {
    CString text;
    const Pnt& r = m_result;
    auto two = [&](UINT title, auto perSolution) {
        if (storeForm) {
            text += CLoadStr(title) + CString(L"\r\n");
            perSolution(r, kPointLine, kDirectionLine, kDistanceLine);
            text += line(kStoredAs, r.idTxt) + coordinateLines(r, kCoordLine);
            return;
        }
        text += CLoadStr(kSolutionsHead) + CString(L"\r\n");
        perSolution(m_solution1, 26106, 26107, 26108);
        text += coordinateLines(m_solution1, kSolutionCoordLine);
        text += CLoadStr(kSecondSolution) + CString(L"\r\n");
        perSolution(m_solution2, 26106, 26107, 26108);
        text += coordinateLines(m_solution2, kSolutionCoordLine);
    };
    // The callers have already added their input lines, so the history form puts its title in
    // front of the text instead of appending it.
    auto tail = [&](UINT title, const Pnt& shown) {
        if (storeForm)
            text = CLoadStr(title) + CString(L"\r\n") + text + line(kStoredAs, r.idTxt);
        else
            text += CLoadStr(kResultHead) + CString(L"\r\n");
        text += coordinateLines(storeForm ? r : shown, kCoordLine);
    };
    switch (m_method) {
    case kTraverse:
        text += line(kPointLine, m_point1.idTxt) + line(kDirectionLine, direction(m_direction1)) +
                line(kDistanceLine, length(m_distance2));
        tail(26079, r);
        break;
    case kAngleTraverse:
        text += line(kPointLine, m_point1.idTxt) + line(26168, m_point2.idTxt) +
                line(26169, angle(m_direction1)) + line(kDistanceLine, length(m_distance2));
        tail(26166, r);
        break;
    case kDirections:
        text += line(kPointLine, m_point1.idTxt) + line(kDirectionLine, direction(m_direction1)) +
                line(kDistanceLine, length(dist(&m_point1, &r, cogo_scaleFactor()))) +
                line(kPointLine, m_point2.idTxt) + line(kDirectionLine, direction(m_direction2)) +
                line(kDistanceLine, length(dist(&m_point2, &m_solution1, cogo_scaleFactor())));
        tail(26087, m_solution1);
        break;
    case kDirectionDistance:
        // Of the four figures two are typed and two derived: the distance from point 1 and the
        // direction from point 2 are worked out per solution, since these are what differ between
        // the two.
        two(26098, [&](const Pnt& s, UINT pointLine, UINT dirLine, UINT distLine) {
            text += line(storeForm ? 26099 : pointLine, m_point1.idTxt) +
                    line(dirLine, direction(m_direction1)) +
                    line(distLine, length(dist(&m_point1, &s, cogo_scaleFactor()))) +
                    line(storeForm ? 26102 : 26109, m_point2.idTxt) +
                    line(dirLine, direction(azm(&m_point2, &s))) + line(distLine, length(m_distance2));
        });
        break;
    case kDistances:
        // Both distances are the user's own; the directions from each point are derived for the
        // solution being described.
        two(26127, [&](const Pnt& s, UINT pointLine, UINT dirLine, UINT distLine) {
            const UINT p = storeForm ? UINT(kPointLine) : 26135;
            text += line(p, m_point1.idTxt) + line(dirLine, direction(azm(&m_point1, &s))) +
                    line(distLine, length(m_distance1)) + line(p, m_point2.idTxt) +
                    line(dirLine, direction(azm(&m_point2, &s))) + line(distLine, length(m_distance2));
        });
        break;
    }
    return text;
}
