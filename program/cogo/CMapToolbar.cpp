/*
 * Turns taps on the map into coordinate texts, measured legs, turn commands and stored points.
 * Activate receives the tapped point, makes it the current one and rebuilds marker, leg and texts
 * from it. The check state of the first button decides whether a tap also adds a leg from the
 * point before. Turning and storing work on the point of the last Activate, so they follow it.
 * Both texts are kept in members, from which writeTexts refills the controls.
 */
#include "program/cogo/CMapToolbar.h"

#include "program/cogo/CCogoServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/shotcalc.h"

#include <algorithm>

using cogotools::Units;

namespace {

// One marker key serves both ends of a leg, so a single ClearMarkers call on it covers both.
constexpr int kMarker = 1, kMarkerBitmap = 3178;
constexpr int kLegType = 5, kColour = 1;
constexpr int kMetres = 1, kProjectUnit = 0;
constexpr int kStoreEntered = 4;
constexpr UINT kCloseIcon = 595;
constexpr int kMaxWidth = 400;

CCogoServices& services() {
    return CCogoServices::Current();
}

// For these three types OnTurnTo leaves before it asks for a backsight.
bool isGnss(int type) {
    return type == 4 || type == 16 || type == 32;
}

} // namespace

// Both points are initialised here because CanStore and GetCurrent may read them before the first
// tap.
CMapToolbar::CMapToolbar() {
    m_current.InitPnt();
    m_previous.InitPnt();
    MapCommand(kMeasure, [this] { OnMeasure(); });
    MapCommand(kTurnTo, [this] { OnTurnTo(); });
    MapCommand(kStore, [this] { OnStore(); });
    MapCommand(kClose, [this] { OnClose(); });
    MapUpdateCommandUI(kMeasure, [](CCmdUI* ui) { ui->Enable(TRUE); });
    MapUpdateCommandUI(kClose, [](CCmdUI* ui) { ui->Enable(TRUE); });
    MapUpdateCommandUI(kTurnTo, [this](CCmdUI* ui) { ui->Enable(CanTurnTo() ? TRUE : FALSE); });
    MapUpdateCommandUI(kStore, [this](CCmdUI* ui) { ui->Enable(CanStore() ? TRUE : FALSE); });
}

CMapToolbar::~CMapToolbar() = default;

// Runs from the first Activate; the flag set in its last line keeps later activations from
// initialising the buttons again.
void CMapToolbar::setUp() {
    m_buttons[0].Initialize(this, kMeasure, 0, CString(), 1, 32, 1);
    m_buttons[1].Initialize(this, kTurnTo, 0, CString(), 0, 32, 1);
    m_buttons[2].Initialize(this, kStore, 0, CString(), 0, 32, 1);
    // The close button's slot is a seventh of the bar: its text goes to the tip, the icon shows.
    m_buttons[3].Initialize(this, kClose, kCloseIcon, CString(CLoadStr(kTextClose)), 0, 32, 1);
    // The order of the texts must match m_buttons[0] to m_buttons[2].
    const UINT texts[3] = {kTextMeasure, kTextTurnTo, kTextStore};
    for (size_t i = 0; i < 3; ++i)
        m_buttons[i].SetWindowText(CString(CLoadStr(texts[i])));
    SetEscapeCmd(int(kClose));
    SetInitialized(1);
}

CString CMapToolbar::coordsText(const Pnt& point) const {
    CSurveyUtility& units = Units();
    // The point is loaded into the shared utility first; the GetCoordValue calls below then read
    // its first and second coordinate by index.
    units.SetCoordValue(&point);
    CString text;
    text.Format(CString(CLoadStr(kTextCoords)).GetString(), units.GetCoordLabel(0, 0, 0, 0, 0).GetString(),
                units.GetCoordValue(0, kProjectUnit, kProjectUnit, -1).GetString(),
                units.GetCoordLabel(1, 0, 0, 0, 0).GetString(),
                units.GetCoordValue(1, kProjectUnit, kProjectUnit, -1).GetString());
    return text;
}

// A null point leaves the current point in its initialised state.
void CMapToolbar::Activate(const Pnt* point) {
    if (!GetInitialized()) setUp();
    const bool measuring = m_buttons[0].GetCheck() == 1;
    // The old point has to be saved before the next lines overwrite it. The first leg thus starts
    // at the point that was current when measuring was switched on.
    if (measuring) m_previous = m_current;
    m_current.InitPnt();
    if (point) m_current = *point;
    services().ClearMarkers(kMarker);
    services().InsertMarker(m_current, kMarkerBitmap, kMarker);
    m_coordsText = coordsText(m_current);
    if (measuring) {
        services().InsertMarker(m_previous, kMarkerBitmap, kMarker);
        services().DrawConstructionLine(m_previous, m_current, kColour, kLegType, 0);
        // Distances add up while the direction is that of the newest leg: legs of 30 and 40 show
        // 70 with the direction of the second.
        m_totalDistance += dist(&m_previous, &m_current, cogo_scaleFactor());
        const double direction = Units().ApplyDirectionConvention(azm(&m_previous, &m_current));
        m_legText.Format(CString(CLoadStr(kTextLeg)).GetString(),
                         Units().FormatUnitLen(m_totalDistance, 0, 0, 0, -1).GetString(),
                         Units().FormatUnitAng(direction, 1, 0, 0, -1).GetString());
    }
    services().UpdateDisplay();
    writeTexts();
    SetLayoutNeeded(1);
    Invalidate();
}

void CMapToolbar::writeTexts() {
    SetDlgItemText(int(kCoords), m_coordsText);
    SetDlgItemText(int(kLeg), m_legText);
}

// Acts on the check state as it is after the click. Unchecked, it drops lines, sum and leg text so
// that the next measurement starts from zero; checked, it just rewrites the texts.
void CMapToolbar::OnMeasure() {
    if (m_buttons[0].GetCheck() != 1) {
        services().ClearConstructionLines(0);
        services().UpdateDisplay();
        m_totalDistance = 0.0;
        m_legText.Empty();
    }
    writeTexts();
}

int CMapToolbar::CanTurnTo() {
    const int type = services().GetInstrumentType();
    // The service is asked only for these two instrument types.
    return (type == kTotalStation || type == kDistanceMeter) && services().CanTurnTo() ? 1 : 0;
}

int CMapToolbar::CanStore() const {
    // An empty id marks a place that is not yet a project point.
    return m_current.GetIdTxt().IsEmpty() ? 1 : 0;
}

// Computes the shot from the occupied station to the current point and sends its two angles to the
// instrument. Without a backsight the circle has no orientation, so nothing is turned.
void CMapToolbar::OnTurnTo() {
    if (isGnss(services().GetInstrumentType())) return;
    Pnt station;
    double circle = 0.0, azimuth = 0.0;
    if (!services().GetBacksight(&station, &circle, &azimuth)) return;
    // The heights enter the same calculation as the station and point coordinates and must share
    // their unit.
    const double target = Units().ConvertLength(services().GetTargetHeight(), kMetres, kProjectUnit);
    const double instrument = Units().ConvertLength(services().GetInstrumentHeight(), kMetres, kProjectUnit);
    shotcalc_shotToPnt(&m_shot, circle, azimuth, &station, instrument, target, &m_current);
    // The converted angle replaces the computed one, so GetTurnShot returns what was sent to the
    // instrument.
    m_shot.hzCircle = Units().ApplyDirectionConvention(m_shot.hzCircle);
    services().TurnToAngles(m_shot.hzCircle, m_shot.zenith);
}

void CMapToolbar::OnStore() {
    if (!CanStore()) return;
    // The raw file gets its record after a successful store, so a refused point leaves no trace
    // there.
    if (services().StorePoint(m_current, kStoreEntered, CString()) != 1) return;
    if (CTDSRaw* raw = services().GetRawFile()) raw->WriteStorePoint(m_current);
}

void CMapToolbar::OnClose() {
    services().ClearMarkers(kMarker);
    services().ClearConstructionLines(0);
    services().UpdateDisplay();
    services().ActivateTool(CCogoServices::Tool::MapTool, 0, nullptr);
}

// The texts above, the buttons in the lower half within 400 pixels.
void CMapToolbar::Layout(const CRect& client) {
    const int w = std::min(int(client.Width()), Scaled(kMaxWidth));
    const int h = int(client.Height()) / 2 - 1;
    const int top = int(client.Height()) - 1 - h;
    // With a width of 400 the slot is 114: the buttons start at 1, 116 and 231, and the close
    // button at 346 keeps the remaining 53.
    const int slot = 2 * w / 7;
    int x = 1;
    for (UINT id : {kMeasure, kTurnTo, kStore}) {
        MoveControl(id, x, top, slot, h);
        x += slot + 1;
    }
    MoveControl(kClose, x, top, w - 1 - x, h);
    CWnd* coords = GetDlgItem(int(kCoords));
    if (!coords) return;
    CRect r;
    // The rectangle is in screen coordinates, but just its size is used, and the leg text takes
    // the same size one line below.
    coords->GetWindowRect(&r);
    MoveControl(kCoords, 2, 2, r.Width(), r.Height());
    MoveControl(kLeg, 2, 2 + r.Height(), r.Width(), r.Height());
}
