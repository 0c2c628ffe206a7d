/*
 * Turns two or three tilted-pole readings into one ground point, draws the geometry and stores the
 * result. StartMeasurement notes the slot, closes the window and starts a measurement;
 * SetMeasurement later puts the statistics into that slot and shows the window again. The solution
 * is not kept as state: the display, the painter and OnOK each call ComputeSolution, which builds
 * its circles through GetCircle. UpdateDisplay must follow a change of mode, choice or reading,
 * because it sets the buttons and the status and asks for the repaint. A successful store or a
 * confirmed cancel ends in ResetMeasurements, which empties the slots and closes the window.
 */
#include "program/gnss/screens/CGPSDlgTiltOffset.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPen.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/screens/CGnssMeasureServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 28434,
    kOkCaption = 28794,
    kTwoMeasurements = 28369,
    kThreeMeasurements = 28370,
    // First of three consecutive string ids: UpdateDisplay adds the measurement index, so 28379,
    // 28380 and 28381 have to stay together.
    kTiltLabel1 = 28379,
    kChoose = 23323,
    kNoSolution = 28358,
    kDiscardQuestion = 23107,
};

// Share of the box's width and height added on each side, so that the outermost circles do not
// touch the frame.
constexpr double kWiden = 0.05;
constexpr double kSquareAspect = 1e-5;
constexpr int kCandidateRadius = 3;
constexpr int kLabelGap = 4;
constexpr COLORREF kCircleColours[3] = {RGB(255, 0, 0), RGB(0, 187, 0), RGB(0, 0, 255)};

} // namespace

CGPSDlgTiltOffset::CGPSDlgTiltOffset(G2& manager, CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kTemplateWide : kTemplate, parent), manager_(manager) {
    // The index is captured by value, because the handler runs long after the loop variable is
    // gone.
    for (int i = 0; i < 3; ++i)
        MapCommand(kMeasure[i], [this, i] { StartMeasurement(i); });
    // A and B exclude each other: each handler sets its own flag and clears the other, and
    // UpdateDisplay then copies both flags to the check marks and enables OK.
    MapCommand(kChooseA, [this] {
        m_bChooseA = 1;
        m_bChooseB = 0;
        UpdateDisplay();
    });
    MapCommand(kChooseB, [this] {
        m_bChooseB = 1;
        m_bChooseA = 0;
        UpdateDisplay();
    });
    MapControl(CBN_SELCHANGE, kModeList, [this] {
        const int selected = mode_.GetCurSel();
        // The item data is the number of measurements, 2 or 3. With nothing selected the index is
        // negative and the mode stays as it was.
        if (selected >= 0) m_nMode = int(mode_.GetItemData(selected));
        UpdateDisplay();
    });
}

CGPSDlgTiltOffset::~CGPSDlgTiltOffset() {
    // The manager holds a plain pointer to the screen. It is cleared only if it still points here,
    // so that another screen registered meanwhile keeps its place.
    if (manager_.GetTiltOffsetScreen() == this) manager_.SetTiltOffsetScreen(nullptr);
}

BOOL CGPSDlgTiltOffset::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"TiltOffsetMeasurement.htm");
    SetButtonLayout(3);
    SetOkButton(CLoadStr(kOkCaption));
    CXGDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i) {
        tilt_[std::size_t(i)].SubclassDlgItem(kTiltField[i], this);
        tilt_[std::size_t(i)].SetReadOnly(TRUE);
        measure_[std::size_t(i)].Initialize(this, kMeasure[i], 0, CString(), 0, 32, 1);
    }
    chooseA_.SubclassDlgItem(kChooseA, this);
    chooseB_.SubclassDlgItem(kChooseB, this);
    mode_.SubclassDlgItem(kModeList, this);
    mode_.ResetContent();
    mode_.SetItemData(mode_.AddString(CLoadStr(kTwoMeasurements)), 2);
    mode_.SetItemData(mode_.AddString(CLoadStr(kThreeMeasurements)), 3);
    mode_.SetCurSel(m_nMode == 3 ? 1 : 0);
    // The plot control is only a placeholder: it stays hidden, and OnPaintDialog draws into its
    // rectangle.
    if (CWnd* plot = GetDlgItem(int(kPlot))) plot->ShowWindow(SW_HIDE);
    UpdateDisplay();
    return TRUE;
}

void CGPSDlgTiltOffset::OnLayout(const CRect&) {
    // Nothing has to be moved here, since the painter reads the placeholder's rectangle anew at
    // each paint.
    Invalidate(FALSE);
}

void CGPSDlgTiltOffset::ShowAndRefresh() {
    ShowModeless(1);
    UpdateDisplay();
}

// Takes the finished measurement into the slot StartMeasurement noted. There is one pole length
// for all circles, so the height given last also applies to the earlier readings. The window has
// to be shown before the update, because UpdateDisplay returns at once without a window handle.
void CGPSDlgTiltOffset::SetMeasurement(const G2DataStatistics& statistics, double antennaHeightMetres) {
    m_Measurement[std::size_t(std::clamp(m_nSlot, 0, 2))] = statistics;
    m_dPoleLength = CGnssMeasureServices::Current().MetresToProject(antennaHeightMetres);
    ShowModeless(1);
    UpdateDisplay();
    UpdateDisplay();
}

// The slot is emptied before the measurement starts, so a cancelled repeat leaves it empty instead
// of bringing back the old reading. The window closes first and returns through SetMeasurement or
// ShowAndRefresh.
void CGPSDlgTiltOffset::StartMeasurement(int index) {
    m_nSlot = index;
    m_Measurement[std::size_t(index)].Reset();
    CloseModeless();
    manager_.RunMeasureCommand(kMeasureCommand);
}

// Mode and pole length are kept for the next set; only the readings and the choice between the
// candidates are dropped.
void CGPSDlgTiltOffset::ResetMeasurements() {
    for (G2DataStatistics& m : m_Measurement)
        m.Reset();
    m_bChooseA = m_bChooseB = 0;
    CloseModeless();
}

int CGPSDlgTiltOffset::IsPresent(int index) const {
    const G2DataStatistics& m = m_Measurement[std::size_t(index)];
    return m.epochCount > 0 && m.tiltRecorded == 1 ? 1 : 0;
}

CGPSDlgTiltOffset::Circle CGPSDlgTiltOffset::GetCircle(int index) const {
    const G2DataStatistics& m = m_Measurement[std::size_t(index)];
    const double t = m.meanTilt * angles::kRadiansPerDegree;
    Circle c;
    c.east = m.meanGrid.easting;
    c.north = m.meanGrid.northing;
    // With a pole of 2 and a tilt of 30 degrees the tip lies 2 * sin 30 = 1 from the antenna in
    // plan.
    c.radius = m_dPoleLength * std::sin(t);
    // Adding the pole length goes up from the mean's elevation to the antenna, and the cosine part
    // comes down the leaning pole. For an elevation of 100, a pole of 2 and 30 degrees: 102 -
    // 1.732 = 100.268.
    c.elevation = (m.meanGrid.elevation + m_dPoleLength) - m_dPoleLength * std::cos(t);
    return c;
}

// Clears the result first, so a caller does not see values of an earlier solution. On a return of
// 0 some fields may already be filled and must not be used.
int CGPSDlgTiltOffset::ComputeSolution(Solution& s) const {
    s = Solution();
    if (m_nMode == 3 && IsPresent(0) && IsPresent(1) && IsPresent(2)) {
        const Circle c[3] = {GetCircle(0), GetCircle(1), GetCircle(2)};
        s.elevation = (c[0].elevation + c[1].elevation + c[2].elevation) * (1.0 / 3.0);
        constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        // One row for each pair of circles, holding the two points where they meet as east, north,
        // east, north. The line through them is the common chord.
        double chord[3][4];
        for (int p = 0; p < 3; ++p) {
            const Circle& a = c[kPairs[p][0]];
            const Circle& b = c[kPairs[p][1]];
            int count = 0;
            if (!CSurveyUtility::IntersectCircles(a.east, a.north, a.radius, b.east, b.north, b.radius,
                                                  &count, &chord[p][0], &chord[p][1], &chord[p][2],
                                                  &chord[p][3]))
                return 0;
        }
        double east = 0, north = 0;
        // These numbers index the chords, not the circles. The common chords of three circles pass
        // through one point, and the mean of the three crossings evens out rounding. Centres
        // (0,0), (2,0) and (0,2) with radius 2 give the chords x = 1, y = 1 and y = x, which meet
        // in (1,1). Centres in one straight line give parallel chords, which have no single
        // crossing.
        for (const auto& [first, second] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
            double x = 0, y = 0;
            if (!CSurveyUtility::LineIntersection(chord[first][0], chord[first][1], chord[first][2],
                                                  chord[first][3], chord[second][0], chord[second][1],
                                                  chord[second][2], chord[second][3], &x, &y))
                return 0;
            east += x;
            north += y;
        }
        // Both candidates get the same point, so code that reads either one gets the solution.
        s.eastA = s.eastB = east * (1.0 / 3.0);
        s.northA = s.northB = north * (1.0 / 3.0);
        s.candidates = 1;
        return 1;
    }
    // Mode 3 with a reading missing gives no solution; it does not fall back to the first two
    // circles.
    if (m_nMode == 3 || !IsPresent(0) || !IsPresent(1)) return 0;
    const Circle a = GetCircle(0), b = GetCircle(1);
    s.elevation = (a.elevation + b.elevation) * 0.5;
    int count = 0;
    if (!CSurveyUtility::IntersectCircles(a.east, a.north, a.radius, b.east, b.north, b.radius, &count,
                                          &s.eastA, &s.northA, &s.eastB, &s.northB) ||
        count <= 0)
        return 0;
    s.candidates = count;
    return 1;
}

int CGPSDlgTiltOffset::GetBounds(Bounds& b) const {
    bool any = false;
    for (int i = 0; i < (m_nMode == 3 ? 3 : 2); ++i) {
        if (!IsPresent(i)) continue;
        const Circle c = GetCircle(i);
        // The first present circle sets the box; starting from zeros would stretch it to the grid
        // origin.
        if (!any) b = {c.east - c.radius, c.north - c.radius, c.east + c.radius, c.north + c.radius};
        if (c.east - c.radius < b.minEast) b.minEast = c.east - c.radius;
        if (c.north - c.radius < b.minNorth) b.minNorth = c.north - c.radius;
        if (c.east + c.radius > b.maxEast) b.maxEast = c.east + c.radius;
        if (c.north + c.radius > b.maxNorth) b.maxNorth = c.north + c.radius;
        any = true;
    }
    if (!any) return 0;
    // Width and height are taken before the edges move, so both sides grow equally: a box 2 wide
    // gains 0.1 on each side and becomes 2.2.
    const double w = (b.maxEast - b.minEast) * kWiden, h = (b.maxNorth - b.minNorth) * kWiden;
    b.minEast -= w;
    b.maxEast += w;
    b.minNorth -= h;
    b.maxNorth += h;
    return 1;
}

void CGPSDlgTiltOffset::UpdateDisplay() {
    if (!GetSafeHwnd()) return;
    for (int i = 0; i < 3; ++i) {
        const bool shown = m_nMode == 3 || (m_nMode == 2 && i < 2);
        if (CWnd* w = GetDlgItem(int(kMeasure[i]))) w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (CWnd* w = GetDlgItem(int(kTiltField[i]))) w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        const CString text = IsPresent(i) ? CString(CLoadStr(kTiltLabel1 + UINT(i))) +
                                                FormatText(L"%.3f", m_Measurement[std::size_t(i)].meanTilt)
                                          : CString();
        SetDlgItemText(int(kTiltField[i]), text);
    }
    Solution s;
    const int solved = ComputeSolution(s);
    const bool choose = solved && s.candidates == 2;
    chooseA_.ShowWindow(choose ? SW_SHOW : SW_HIDE);
    chooseB_.ShowWindow(choose ? SW_SHOW : SW_HIDE);
    CString status;
    if (choose) status = CLoadStr(kChoose);
    const bool allNeeded = IsPresent(0) && IsPresent(1) && (m_nMode != 3 || IsPresent(2));
    // The message waits until the readings the mode needs are all there; before that an unsolved
    // state is normal and the status stays empty.
    if (!solved && allNeeded) status = CLoadStr(kNoSolution);
    SetDlgItemText(int(kStatus), status);
    // OK needs a solution and, where two candidates exist, a choice. OnOK tests the same
    // conditions again.
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(solved && (!choose || m_bChooseA || m_bChooseB));
    chooseA_.SetCheck(m_bChooseA);
    chooseB_.SetCheck(m_bChooseB);
    Invalidate(FALSE);
}

// Uses the transform DrawPlot has set for the current paint. North grows upwards and screen y
// downwards, hence the negative scale: with origin 10, scale -50 and middle 100, north 11 lands on
// y = 50.
CPoint CGPSDlgTiltOffset::worldToScreen(double east, double north) const {
    // A point far off the drawing stops at the ends of int.
    return CPoint(ClampedIntegerOf<int>((east - originEast_) * scaleX_ + screenX_),
                  ClampedIntegerOf<int>((north - originNorth_) * scaleY_ + screenY_));
}

void CGPSDlgTiltOffset::OnPaintDialog(CDC* dc) {
    CWnd* plot = GetDlgItem(int(kPlot));
    if (!dc || !plot) return;
    CRect area;
    plot->GetWindowRect(&area);
    ScreenToClient(&area);
    DrawPlot(*dc, area);
}

void CGPSDlgTiltOffset::DrawPlot(CDC& dc, const CRect& r) {
    CPen black;
    black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush fill;
    fill.CreateSolidBrush(RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&black);
    CBrush* oldBrush = dc.SelectObject(&fill);
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
    // Size of the north arrow, 15 percent of the shorter side: a plot of 200 by 100 gives 15.
    const int l = int(0.15 * (double(r.Width()) / r.Height() > 1.0 ? r.Height() : r.Width()));
    const POINT arrow[3] = {{r.right - l, r.top + l / 4},
                            {r.right - l - l / 4, r.top + l / 4 + l},
                            {r.right - l + l / 4, r.top + l / 4 + l}};
    dc.Polygon(arrow, 3);
    Bounds b;
    // Without a reading, or with a box of no width or height, only the frame and the arrow are
    // drawn; this also keeps zero out of the divisions below.
    if (!GetBounds(b) || b.maxEast <= b.minEast || b.maxNorth <= b.minNorth) {
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
        return;
    }
    const double boxW = b.maxEast - b.minEast, boxH = b.maxNorth - b.minNorth;
    const double boxAspect = boxW / boxH, rectAspect = double(r.Width()) / r.Height();
    double k = 0;
    // One scale serves both axes so that circles stay round, and the tighter side decides. A box
    // of 4 by 2 in a plot of 200 by 200 gets 200 / 4 = 50 and fills half the height.
    if (std::fabs(boxAspect - 1) < kSquareAspect)
        k = r.Width() < r.Height() ? r.Width() / boxW : r.Height() / boxH;
    else
        k = boxAspect > rectAspect ? r.Width() / boxW : r.Height() / boxH;
    scaleX_ = k;
    scaleY_ = -k;
    originEast_ = (b.minEast + b.maxEast) * 0.5;
    originNorth_ = (b.minNorth + b.maxNorth) * 0.5;
    screenX_ = (r.left + r.right) * 0.5;
    screenY_ = (r.top + r.bottom) * 0.5;
    CGdiObject* hollow = dc.SelectStockObject(NULL_BRUSH);
    for (int i = 0; i < (m_nMode == 3 ? 3 : 2); ++i) {
        if (!IsPresent(i)) continue;
        const Circle c = GetCircle(i);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, kCircleColours[i]);
        CPen* previous = dc.SelectObject(&pen);
        const CPoint a = worldToScreen(c.east - c.radius, c.north + c.radius);
        const CPoint z = worldToScreen(c.east + c.radius, c.north - c.radius);
        dc.Ellipse(a.x, a.y, z.x, z.y);
        // The pen is selected out before it goes out of scope, since a GDI object must not be
        // deleted while a device context holds it.
        dc.SelectObject(previous);
    }
    dc.SelectObject(static_cast<CBrush*>(hollow));
    Solution s;
    if (ComputeSolution(s)) {
        dc.SelectObject(&fill);
        const CPoint a = worldToScreen(s.eastA, s.northA);
        dc.Ellipse(a.x - kCandidateRadius, a.y - kCandidateRadius, a.x + kCandidateRadius,
                   a.y + kCandidateRadius);
        if (s.candidates == 2) {
            const CPoint bPoint = worldToScreen(s.eastB, s.northB);
            dc.Ellipse(bPoint.x - kCandidateRadius, bPoint.y - kCandidateRadius, bPoint.x + kCandidateRadius,
                       bPoint.y + kCandidateRadius);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(0, 0, 0));
            for (const auto& [p, label] : {std::pair{a, L"A"}, std::pair{bPoint, L"B"}}) {
                CRect text(p.x + kLabelGap, p.y - 10, p.x + kLabelGap + 40, p.y + 10);
                dc.DrawText(label, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP);
            }
        }
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

int CGPSDlgTiltOffset::store(const Solution& s) {
    CGnssMeasureServices& services = CGnssMeasureServices::Current();
    Pnt point;
    // In the two-circle mode a missing A means B, which holds because OnOK has refused the case
    // where neither is chosen.
    const bool takeB = m_nMode != 3 && s.candidates == 2 && !m_bChooseA;
    point.east = takeB ? s.eastB : s.eastA;
    point.north = takeB ? s.northB : s.northA;
    point.elev = s.elevation;
    point.idTxt = services.GetNextPointId();
    GnssObservation observation;
    observation.point = point;
    CString id;
    int antenna = 0;
    // The dialog comes before any note is written, so a store that is not completed leaves no
    // trace of the set in the notes, and OnOK keeps the readings.
    if (services.StoreWithDialog(point, kStoreMode, observation, 1, id, antenna) !=
        CGnssMeasureServices::kStored)
        return 0;
    // The id that comes back from the dialog replaces the proposed one, so the records below carry
    // the name the point was stored under.
    if (!id.IsEmpty()) point.idTxt = id;
    const double time = services.TimeOfDay();
    double trueHeight = 0, measuredHeight = 0;
    manager_.Profiles().GetAntennaHeight(CGPSConfig::kHeightPhaseCentre, trueHeight);
    manager_.Profiles().GetAntennaHeight(CGPSConfig::kHeightMeasured, measuredHeight);
    services.WriteNote(L"Tilt Offset Measurement Set");
    for (int i = 0; i < (m_nMode == 3 ? 3 : 2); ++i) {
        const G2DataStatistics& m = m_Measurement[std::size_t(i)];
        services.WriteNote(FormatText(L"Tilt Offset Measurement %d: Tilt=%.3f", i + 1, m.meanTilt));
        services.WriteGnssPoint(point, services.MetresToProject(trueHeight),
                                services.MetresToProject(measuredHeight), time, m);
    }
    services.WriteNote(L"Tilt Offset Measurement: Result");
    services.WriteStorePoint(point);
    return 1;
}

void CGPSDlgTiltOffset::OnOK() {
    Solution s;
    if (!ComputeSolution(s)) return;
    if (m_nMode != 3 && s.candidates == 2 && !m_bChooseA && !m_bChooseB) return;
    if (store(s) != 1) return;
    ResetMeasurements();
}

void CGPSDlgTiltOffset::OnCancel() {
    // Asks only if there is a reading to lose; any answer but yes keeps the window and its
    // readings.
    if (IsPresent(0) || IsPresent(1) || IsPresent(2)) {
        CPrompt box(GetTitle(), this);
        if (box.AskYesNo(CLoadStr(kDiscardQuestion)) != 1) return;
    }
    ResetMeasurements();
}
