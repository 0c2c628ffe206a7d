/*
 * Turns an azimuth, lengths along a straight line and two observations into coordinates in a local
 * system, and stores them on OK. Entries and observations made through the dialog end in
 * UpdateDisplay, which runs Compute first and then refreshes texts and buttons from the flags it
 * set. Compute places the line from the entries alone, or from the measured triangle once both
 * observations and the instrument height are there. A measure button chooses the target and closes
 * the dialog; AddObservation later brings the shot and reopens it. Storing and sketching read the
 * points that the last Compute left.
 */
#include "program/totalstation/tools/CReferenceLineDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/measure/COrientate.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "program/ui/CMainFrameServices.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 15050,
    kOkCaption = 15051,
    kMapCaption = 15052,
    kMeasureAPrompt = 15053,
    kMeasureBPrompt = 15054,
};

constexpr const wchar_t* kHelpPage = L"reference-line.htm";
constexpr const wchar_t* kResultFormat = L"Error: %s";
constexpr const char* kSketch = "referenceline";
constexpr int kFooterOkMapCancel = 4;
constexpr UINT kMapIcon = 2712;
constexpr UINT kMapDisabledIcon = 3199;
constexpr UINT kStationImage = 2866;
constexpr int kStationMarkers = 8;
constexpr UINT kHeightModes = 256;
constexpr UINT kAzimuthModes = 258;
constexpr UINT kLengthModes = 260;
constexpr double kOrigin = 5000.0;
constexpr double kOriginElevation = 100.0;
constexpr double kProvisional = 1000.0;
// OnInitDialog pairs these ids by index with m_fields and with its table of modes, so all three
// must keep the same order.
constexpr UINT kFieldIds[5] = {CReferenceLineDlg::kHeightField, CReferenceLineDlg::kAzimuthField,
                               CReferenceLineDlg::kLengthACField, CReferenceLineDlg::kLengthCDField,
                               CReferenceLineDlg::kLengthDBField};

CTraverseToolServices& tools() {
    return CTraverseToolServices::Current();
}

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

// A factor of zero or below is replaced by 1, because distance() divides by this value.
double scale() {
    const double s = units().GetScale(0);
    return s > 0 ? s : 1.0;
}

// The point at the horizontal distance (times the scale factor) along the azimuth.
Pnt traverse(const Pnt& from, double distance, double azimuth) {
    const double d = distance * scale();
    return Pnt(from.east + d * std::sin(azimuth * angles::kRadiansPerDegree),
               from.north + d * std::cos(azimuth * angles::kRadiansPerDegree), from.elev);
}

// The point at the slope distance along the azimuth and zenith angle, without scale factor.
Pnt traverse(const Pnt& from, const Shot& shot) {
    const double h = shot.slopeDist * std::sin(shot.zenith * angles::kRadiansPerDegree);
    return Pnt(from.east + h * std::sin(shot.hzCircle * angles::kRadiansPerDegree),
               from.north + h * std::cos(shot.hzCircle * angles::kRadiansPerDegree),
               from.elev + shot.slopeDist * std::cos(shot.zenith * angles::kRadiansPerDegree));
}

double distance(const Pnt& a, const Pnt& b) {
    return std::hypot(b.east - a.east, b.north - a.north) / scale();
}

// Zero counts as not given because an emptied field is parsed to 0; clearing a length therefore
// withdraws the line again.
bool givenLength(double value) {
    return value != 0.0 && defined(value);
}

} // namespace

CReferenceLineDlg::CReferenceLineDlg(CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplatePortrait,
                parent) {
    MapCommand(kMeasureA, [this] { OnMeasureA(); });
    MapCommand(kMeasureB, [this] { OnMeasureB(); });
    MapCommand(kShowMap, [this] { OnShowMap(); });
    for (UINT id : kFieldIds)
        MapControl(EN_KILLFOCUS, id, [this, id] { OnFieldKillFocus(id); });
}

void CReferenceLineDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kHeightField, m_heightText);
    DDX_Text(dx, kAzimuthField, m_azimuthText);
    DDX_Text(dx, kLengthACField, m_lengthACText);
    DDX_Text(dx, kLengthCDField, m_lengthCDText);
    DDX_Text(dx, kLengthDBField, m_lengthDBText);
    DDX_Text(dx, kResultLine, m_resultText);
}

BOOL CReferenceLineDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kFooterOkMapCancel);
    SetOkButton(CLoadStr(kOkCaption));
    SetThirdButton(CLoadStr(kMapCaption), int(kMapIcon), int(kMapDisabledIcon));
    CXGDialog::OnInitDialog();
    m_measureAButton.Initialize(this, kMeasureA, 0, CString(), 0, 32, 1);
    m_measureBButton.Initialize(this, kMeasureB, 0, CString(), 0, 32, 1);
    const UINT modes[5] = {kHeightModes, kAzimuthModes, kLengthModes, kLengthModes, kLengthModes};
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i].SubclassDlgItem(kFieldIds[i], this);
        m_fields[i].Init(modes[i], this);
    }
    UpdateDisplay();
    return TRUE;
}

// Works without a window too, since UpdateDisplay then stops after Compute. The misclosure keeps
// its old value but is shown only while m_stationComputed is set.
void CReferenceLineDlg::Reset() {
    m_instrumentHeight = m_azimuth = m_lengthAC = m_lengthCD = m_lengthDB = UNDEFINED_VALUE;
    m_shotATaken = m_shotBTaken = m_computed = m_stationComputed = 0;
    UpdateDisplay();
}

const Pnt& CReferenceLineDlg::GetPoint(char which) const {
    switch (which) {
    case 'A':
        return m_pointA;
    case 'B':
        return m_pointB;
    case 'C':
        return m_pointC;
    case 'D':
        return m_pointD;
    default:
        return m_station;
    }
}

// The target has to be noted before the dialog closes, because the observation arrives later
// without saying which point it belongs to.
void CReferenceLineDlg::OnMeasureA() {
    m_measureTarget = kTargetA;
    tools().SetPromptText(CLoadStr(kMeasureAPrompt));
    tools().ShowMeasuringBar(0);
    CloseModeless();
}

void CReferenceLineDlg::OnMeasureB() {
    m_measureTarget = kTargetB;
    tools().SetPromptText(CLoadStr(kMeasureBPrompt));
    tools().ShowMeasuringBar(0);
    CloseModeless();
}

// A repeated measurement overwrites the earlier shot of the same target. The window is shown
// before UpdateDisplay, which fills the controls only when a window exists.
void CReferenceLineDlg::AddObservation(const Shot& shot) {
    if (m_measureTarget == kTargetA) {
        m_shotA = shot;
        m_shotATaken = 1;
    } else if (m_measureTarget == kTargetB) {
        m_shotB = shot;
        m_shotBTaken = 1;
    }
    ShowModeless(1);
    UpdateDisplay();
}

double* CReferenceLineDlg::memberOf(UINT field) {
    switch (field) {
    case kHeightField:
        return &m_instrumentHeight;
    case kAzimuthField:
        return &m_azimuth;
    case kLengthACField:
        return &m_lengthAC;
    case kLengthCDField:
        return &m_lengthCD;
    case kLengthDBField:
        return &m_lengthDB;
    default:
        return nullptr;
    }
}

// An emptied field reads as 0; one left empty since the reset stays undefined.
void CReferenceLineDlg::OnFieldKillFocus(UINT field) {
    double* member = memberOf(field);
    if (!member || !GetSafeHwnd()) return;
    UpdateData(TRUE);
    CString text;
    GetDlgItemText(int(field), text);
    text.Trim();
    // Merely passing through an untouched field must not enter a 0: an azimuth or instrument
    // height of 0 counts as defined and would let Compute go ahead with it.
    if (text.IsEmpty() && !defined(*member)) return;
    if (field == kAzimuthField)
        *member = units().ParseUnitAng(text, 0, 0, 1, nullptr, 0, 1, 0);
    else
        *member = units().ParseUnitLen(text, 0, 0, 1, nullptr, 0, 1);
    UpdateDisplay();
}

void CReferenceLineDlg::UpdateDisplay() {
    Compute();
    if (!GetSafeHwnd()) return;
    CSurveyUtility& u = units();
    m_heightText = u.FormatUnitLen(m_instrumentHeight, 0, 0, 0, -1);
    m_azimuthText = u.FormatUnitAng(m_azimuth, 1, 0, 0, -1);
    m_lengthACText = u.FormatUnitLen(m_lengthAC, 0, 0, 0, -1);
    m_lengthCDText = u.FormatUnitLen(m_lengthCD, 0, 0, 0, -1);
    m_lengthDBText = u.FormatUnitLen(m_lengthDB, 0, 0, 0, -1);
    m_resultText.Empty();
    if (m_stationComputed)
        m_resultText = FormatText(kResultFormat, u.FormatUnitLen(m_misclosure, 0, 0, 0, -1));
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_stationComputed ? TRUE : FALSE);
    if (CWnd* map = GetDlgItem(kShowMap)) map->EnableWindow(m_computed ? TRUE : FALSE);
    UpdateButtons();
    UpdateData(FALSE);
}

void CReferenceLineDlg::Compute() {
    // Both flags drop first, so incomplete entries leave no earlier result marked as valid. The
    // azimuth is only tested for being defined, as 0 is a usable direction, while a length of 0
    // stops the computation.
    m_computed = m_stationComputed = 0;
    if (!givenLength(m_lengthAC) || !givenLength(m_lengthCD) || !givenLength(m_lengthDB) ||
        !defined(m_azimuth))
        return;
    if (m_shotATaken && m_shotBTaken && defined(m_instrumentHeight)) computeStation();
    // computeStation places the line itself with the measured A-B. If it was not run or gave up,
    // the entered total is used, for example 10 + 20 + 10 = 40.
    if (!m_stationComputed) placeLine(m_lengthAC + m_lengthCD + m_lengthDB);
    m_computed = 1;
}

// C and D follow the entered lengths while B follows lengthAB, so a difference between the entered
// and the measured total falls between D and B. All four points get A's elevation; computeStation
// afterwards replaces B's.
void CReferenceLineDlg::placeLine(double lengthAB) {
    m_pointA = Pnt(kOrigin, kOrigin, kOriginElevation);
    m_pointB = traverse(m_pointA, lengthAB, m_azimuth);
    m_pointC = traverse(m_pointA, m_lengthAC, m_azimuth);
    m_pointD = traverse(m_pointA, m_lengthAC + m_lengthCD, m_azimuth);
}

// The station from the two observations: the triangle S-A-B by its three sides, S on the side of
// the line A-B that the angle turned from A to B shows (clockwise: right of A to B).
void CReferenceLineDlg::computeStation() {
    const Pnt provisional(kProvisional, kProvisional, kOriginElevation);
    Pnt a = traverse(provisional, m_shotA), b = traverse(provisional, m_shotB);
    a.elev += m_instrumentHeight - m_shotA.targetHgt;
    b.elev += m_instrumentHeight - m_shotB.targetHgt;
    const double dSA = distance(provisional, a), dSB = distance(provisional, b), dAB = distance(a, b);
    // dSA and dAB are divisors below. The negated comparisons also reject NaN, and returning early
    // leaves m_stationComputed at 0.
    if (!(dSA > 0) || !(dAB > 0) || !std::isfinite(dSB)) return;
    placeLine(dAB);
    m_pointB.elev = kOriginElevation + (b.elev - a.elev);
    // Positive when the entered lengths exceed the measurement: 40 entered against 39.98 measured
    // gives 0.02.
    m_misclosure = m_lengthAC + m_lengthCD + m_lengthDB - dAB;
    // Law of cosines for the angle at A: with dSA 3, dAB 4 and dSB 5 the cosine is 0 and the angle
    // 90 degrees. The clamp keeps rounding in a flat triangle from pushing acos out of its domain.
    const double cosine = (dSA * dSA + dAB * dAB - dSB * dSB) / (2 * dSA * dAB);
    const double angle = units().ConvertAng(std::acos(std::clamp(cosine, -1.0, 1.0)), 11, 6);
    // The double fmod brings the turn into [0, 360): readings of 350 to A and 20 to B give -330,
    // then 30, so the station goes to the right; 20 to A and 350 to B give 330 and the left.
    const double turned = std::fmod(std::fmod(m_shotB.hzCircle - m_shotA.hzCircle, 360.0) + 360.0, 360.0);
    const double side = turned > 180.0 ? -1.0 : 1.0;
    m_station = traverse(m_pointA, dSA, m_azimuth + side * angle);
    // A is fixed at the origin elevation, so the height difference is applied backwards: a
    // provisional A at 101.5 puts the station at 98.5.
    m_station.elev = kOriginElevation + (provisional.elev - a.elev);
    m_stationComputed = 1;
}

void CReferenceLineDlg::OnShowMap() {
    DrawSketch(0);
    tools().SetPromptText(CString());
    CloseModeless();
    tools().RunWorkerTool(this);
}

// The station, A, C, D and B under successive next ids; 0 when one could not be stored.
int CReferenceLineDlg::storePoints() {
    COrientate setup;
    tools().GetSetup(setup);
    setup.Reset();
    setup.m_backsightAzimuth = m_shotA.hzCircle;
    setup.m_orientationSet = 1;
    setup.m_backsightShot = m_shotA;
    setup.m_backsightObserved = 1;
    setup.m_instrumentHeight = m_instrumentHeight;
    setup.m_heightSet = 1;
    for (Pnt* p : {&m_station, &m_pointA, &m_pointC, &m_pointD, &m_pointB}) {
        Pnt stored(p->east, p->north, p->elev);
        stored.SetIdTxt(tools().GetNextPointId(), nullptr);
        // Leaving here skips ApplySetup, so this method changes the set-up in force only after all
        // five points are stored.
        if (tools().StoreCalculatedPoint(stored) != 1) return 0;
        CgPoint* point = stored.cgPoint ? stored.cgPoint : tools().GetPoint(stored.idTxt);
        p->SetIdTxt(stored.idTxt, nullptr);
        if (p == &m_station) setup.m_station = point;
        if (p == &m_pointA) setup.m_backsight = point;
    }
    tools().ApplySetup(setup);
    return 1;
}

void CReferenceLineDlg::OnOK() {
    if (!m_stationComputed) return;
    // A failed store keeps the dialog open with its entries; success shares the clean-up in
    // OnCancel.
    if (storePoints() != 1) return;
    OnCancel();
}

void CReferenceLineDlg::OnCancel() {
    DrawSketch(1);
    tools().SetPromptText(CString());
    tools().ShowMeasuringBar(1);
    tools().ResetMeasuringMode();
    CloseModeless();
}

void CReferenceLineDlg::DrawSketch(int clearOnly) {
    // The sketch and the station marker are cleared separately, and before each redraw, so
    // repeated calls do not pile up drawings. With nothing computed the call only clears.
    tools().ClearSketch(kSketch);
    tools().ClearMarkers(kStationMarkers);
    if (!clearOnly && m_computed) {
        tools().OpenSketch(kSketch);
        tools().SketchMarker(m_pointC, 1, 3);
        tools().SketchMarker(m_pointD, 1, 3);
        tools().SketchPatternLine(m_pointA, m_pointB, 3, "----", 1);
        if (m_stationComputed)
            tools().InsertMarker(m_station, kStationImage, kStationMarkers, m_station.idTxt);
    }
    tools().UpdateDisplay();
}
