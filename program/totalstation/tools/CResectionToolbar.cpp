/*
 * Runs the resection tool from point choice to stored station. A typed or picked point becomes
 * m_pCurrentPoint, and the next shot passed to AddObservation uses it up. Recompute then solves
 * and brings message, buttons and sketch into line with m_resection, which the result dialog edits
 * too. OnStore saves a solved station, writes the raw records and hands the backsight on for
 * orientation. Activate has to come first, since the field handlers do nothing while m_bActive is
 * 0.
 */
#include "program/totalstation/tools/CResectionToolbar.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "program/measure/COrientate.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/tools/CResectionDlg.h"
#include "program/totalstation/tools/CTravIntersect.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kPickPrompt = 15069,
    kNoteResection = 24154,
    kNotePositionUsed = 24155,
    kNotePositionUnused = 24156,
    kNoteElevationUsed = 24157,
    kNoteElevationUnused = 24158,
    kNotePrecision = 24159,
};

constexpr const char* kSketch = "resection";
constexpr UINT kResultsIcon = 2888;
constexpr UINT kStoreIcon = 559;
constexpr UINT kCloseIcon = 593;
constexpr UINT kStationImage = 2866;
constexpr int kStationMarkers = 8;
constexpr UINT kPointModes = 304;
constexpr UINT kHeightModes = 256;
constexpr int kPickCode = 2382;
constexpr int kPickOneByOne = 2;
constexpr int kStoreFlags = 1;
constexpr int kMaxWidth = 400;

CTraverseToolServices& tools() {
    return CTraverseToolServices::Current();
}

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

CString length(double value) {
    return units().FormatUnitLen(value, 0, 0, 0, -1);
}

// Uses the coordinates kept in the observation, the ones it was added with, not those of the
// project point.
Pnt pointOf(const structResectionObs& o) {
    return Pnt(o.m_easting, o.m_northing, o.m_elevation);
}

} // namespace

CResectionToolbar::CResectionToolbar() : Object(nullptr) {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        // Constructed even when there is nothing to lay out: it validates the window, without
        // which WM_PAINT would keep coming.
        CPaintDC dc(this);
        if (m_bActive && m_bLayoutPending) layOut();
        return 0;
    });
    MapControl(EN_SETFOCUS, kPointField, [this] { OnPointSetFocus(); });
    MapControl(EN_CHANGE, kPointField, [this] { OnPointChange(); });
    MapControl(EN_KILLFOCUS, kPointField, [this] { OnPointChange(); });
    // The height is read only when the field is left, because OnHeightKillFocus replaces the text
    // by its formatted form, which would disturb typing.
    MapControl(EN_SETFOCUS, kHeightField, [this] { OnHeightSetFocus(); });
    MapControl(EN_KILLFOCUS, kHeightField, [this] { OnHeightKillFocus(); });
    MapCommand(kResults, [this] { OnShowResults(); });
    MapCommand(kStore, [this] { OnStore(); });
    MapCommand(kClose, [this] { OnClose(); });
}

// Defined here, where CResectionDlg is a complete type, as destroying m_pResultDlg requires.
CResectionToolbar::~CResectionToolbar() = default;

void CResectionToolbar::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kPointField, m_pointText);
    DDX_Text(dx, kHeightField, m_heightText);
    DDX_Text(dx, kMessage, m_messageText);
}

// Runs once, on the first Activate, when the child controls must already exist; a control cannot
// be subclassed twice.
void CResectionToolbar::setUp() {
    m_setUp = 1;
    m_message.SubclassDlgItem(kMessage, this);
    m_pointField.SubclassDlgItem(kPointField, this);
    m_heightField.SubclassDlgItem(kHeightField, this);
    m_pointField.Init(kPointModes, this);
    m_heightField.Init(kHeightModes, this);
    m_resultsButton.Initialize(this, kResults, kResultsIcon, CString(), 0, 16, 1);
    m_storeButton.Initialize(this, kStore, kStoreIcon, CString(), 0, 16, 1);
    m_closeButton.Initialize(this, kClose, kCloseIcon, CString(), 0, 16, 1);
    SetEscapeCmd(kClose);
    m_pResultDlg = std::make_unique<CResectionDlg>(GetParent());
    SetInitialized(1);
}

// The list starts empty but the instrument height of the previous use is kept and shown again.
// m_bActive is set before the focus moves, otherwise OnPointSetFocus would return without starting
// the picking. The layout waits for the paint that Invalidate causes.
void CResectionToolbar::Activate() {
    if (!m_setUp) setUp();
    m_bActive = 1;
    m_resection.Clear();
    m_heightText = length(m_resection.m_instrumentHeight);
    Recompute();
    focus(kPointField);
    m_bLayoutPending = 1;
    Invalidate();
}

// Compute comes first because the message, the store button and the sketch all depend on its
// result.
void CResectionToolbar::Recompute() {
    const int solved = m_resection.Compute();
    m_messageText = m_resection.GetMessage();
    if (m_message.GetSafeHwnd()) m_message.SetTextColor(solved ? kSolvedColour : kFailedColour);
    writeTexts();
    updateButtons();
    DrawSketch(0);
}

// A shot without a chosen point is dropped. The point is released before Recompute writes the
// empty field, so each further shot needs a new choice, even to the same point.
void CResectionToolbar::AddObservation(const Shot& shot) {
    if (!m_pCurrentPoint) return;
    m_resection.AddObservation(m_pCurrentPoint, shot);
    m_pCurrentPoint = nullptr;
    m_pointText.Empty();
    Recompute();
    focus(kPointField);
}

void CResectionToolbar::focus(UINT field) {
    if (CWnd* c = GetSafeHwnd() ? GetDlgItem(int(field)) : nullptr) c->SetFocus();
}

// Only a text that changed is written, so that writing the point field does not recall again.
void CResectionToolbar::writeTexts() {
    if (!GetSafeHwnd()) return;
    const std::pair<UINT, const CString*> texts[] = {
        {kPointField, &m_pointText}, {kHeightField, &m_heightText}, {kMessage, &m_messageText}};
    for (const auto& [id, text] : texts) {
        CString shown;
        GetDlgItemText(int(id), shown);
        if (shown != *text) SetDlgItemText(int(id), *text);
    }
    // Redrawn even if the text is unchanged, since Recompute may have given it another colour.
    m_message.Invalidate();
}

// Enabling never moves the focus.
void CResectionToolbar::updateButtons() {
    if (!GetSafeHwnd()) return;
    HWND focused = ::GetFocus();
    m_resultsButton.EnableWindow(m_resection.GetCount() > 0 ? TRUE : FALSE);
    m_storeButton.EnableWindow(m_resection.m_solved ? TRUE : FALSE);
    if (focused && ::IsWindow(focused) && ::GetFocus() != focused) ::SetFocus(focused);
}

void CResectionToolbar::OnPointSetFocus() {
    if (!m_bActive) return;
    tools().SetPromptText(CLoadStr(kPickPrompt));
    tools().SetToolState(kPickOneByOne, this);
}

// Other codes are ignored, as the cast to CgPoint holds only for a pick. The pick goes through the
// field by name and is looked up like typed text; moving the focus to the height then ends the
// picking.
void CResectionToolbar::InputCallback(int code, void* object, long, unsigned int) {
    if (code != kPickCode || !object) return;
    SetDlgItemText(kPointField, static_cast<CgPoint*>(object)->getName());
    CTravIntersect::ClearPromptAndRestore();
    OnPointChange();
    focus(kHeightField);
}

// Runs at every keystroke: typing 12 looks up 1 first and then 12, and the sketch follows each
// result. An empty field means no point.
void CResectionToolbar::OnPointChange() {
    if (!m_bActive || !GetSafeHwnd()) return;
    GetDlgItemText(kPointField, m_pointText);
    m_pointText.Trim();
    m_pCurrentPoint = m_pointText.IsEmpty() ? nullptr : tools().GetPoint(m_pointText);
    DrawSketch(0);
}

void CResectionToolbar::OnHeightSetFocus() {
    if (m_bActive) CTravIntersect::ClearPromptAndRestore();
}

// The text is replaced by the parsed value, formatted, so the field shows the height that was
// understood.
void CResectionToolbar::OnHeightKillFocus() {
    if (!m_bActive || !GetSafeHwnd()) return;
    GetDlgItemText(kHeightField, m_heightText);
    m_resection.m_instrumentHeight = units().ParseUnitLen(m_heightText, 0, 0, 1, nullptr, 0, 1);
    m_heightText = length(m_resection.m_instrumentHeight);
    Recompute();
}

void CResectionToolbar::OnShowResults() {
    CTravIntersect::ClearPromptAndRestore();
    if (m_pResultDlg) m_pResultDlg->Run(m_resection);
    // The dialog worked on the same resection, so its ticks may have changed the solution, the
    // message and whether storing is possible.
    Recompute();
    focus(kPointField);
}

// The old sketch and station marker go first in either case; with clearOnly set, or in another UI
// mode, nothing is drawn afterwards.
void CResectionToolbar::DrawSketch(int clearOnly) {
    tools().ClearSketch(kSketch);
    tools().ClearMarkers(kStationMarkers);
    if (!clearOnly && tools().GetUIMode() == kUIMode) {
        tools().OpenSketch(kSketch);
        const int solved = m_resection.m_solved;
        Pnt station;
        m_resection.GetStationPnt(station);
        if (solved) tools().InsertMarker(station, kStationImage, kStationMarkers, CString());
        for (auto* o = m_resection.GetFirstPoint(); o; o = m_resection.GetNextPoint()) {
            if (solved)
                tools().SketchPatternLine(station, pointOf(*o), 1, o->m_usePosition ? "----" : "- - ", 1);
            else
                tools().SketchMarker(pointOf(*o), 5, 4);
        }
        if (m_pCurrentPoint) {
            Pnt chosen;
            m_pCurrentPoint->getPnt(chosen);
            tools().SketchMarker(chosen, 1, 4);
        }
    }
    tools().UpdateDisplay();
}

// Without a raw file nothing is written and OnStore carries on. The known points come first, once
// each, then the observations that refer to them by id, and the new station last.
void CResectionToolbar::writeRawRecords(const Pnt& station) {
    CTDSRaw* raw = tools().GetRawFile();
    if (!raw) return;
    raw->WriteNote(CLoadStr(kNoteResection));
    for (auto* o = m_resection.GetFirstPoint(); o; o = m_resection.GetNextPoint())
        if (o->m_point) raw->WriteStoreProjectPoint(*o->m_point);
    const double height = tools().SendInstrumentHeight(m_resection.m_instrumentHeight);
    for (auto* o = m_resection.GetFirst(); o; o = m_resection.GetNext()) {
        if (!o->m_usePosition && !o->m_useElevation) continue;
        raw->WriteNote(CString(CLoadStr(o->m_usePosition ? kNotePositionUsed : kNotePositionUnused)) +
                       CString(CLoadStr(o->m_useElevation ? kNoteElevationUsed : kNoteElevationUnused)));
        // Written before each observation because the target height can differ from shot to shot.
        raw->WriteLineOfSight(height, o->m_shot.targetHgt, 0);
        raw->WriteResection(o->m_pointId, o->m_shot);
    }
    // Northing is passed before easting; the placeholders of the text have to follow that order.
    raw->WriteNote(FormatText(CLoadStr(kNotePrecision).GetString(), length(m_resection.m_precisionNorthing),
                              length(m_resection.m_precisionEasting)));
    raw->WriteStorePoint(station);
}

// m_busy turns away a second store command that arrives before this one has finished, so every way
// out must reset it.
void CResectionToolbar::OnStore() {
    if (m_busy || !m_resection.m_solved) return;
    m_busy = 1;
    Pnt station;
    m_resection.GetStationPnt(station);
    station.SetIdTxt(tools().GetNextPointId(), nullptr);
    // Any result but 1 leaves the tool open with its observations and no raw records written.
    if (tools().EditPoint(station, kStoreFlags) != 1) {
        m_busy = 0;
        tools().MarkAssistantDone();
        return;
    }
    writeRawRecords(station);
    int result = 1;
    // With no backsight ticked, result stays 1 and the tool ends without an orientation.
    if (structResectionObs* backsight = m_resection.GetBacksightObservation()) {
        structOrientate record;
        record.m_backsightByAzimuth = 0;
        record.m_circleMode = structOrientate::kCircleLeft;
        // A reference into record, so what is set here travels with it to ShowBacksightResult.
        COrientate& o = record.m_orientate;
        o.m_station = station.cgPoint ? station.cgPoint : tools().GetPoint(station.idTxt);
        o.m_backsight = backsight->m_point;
        o.m_instrumentHeight = m_resection.m_instrumentHeight;
        o.m_heightSet = 1;
        o.UpdateOrientation();
        result = tools().ShowBacksightResult(record, backsight->m_shot);
    }
    m_busy = 0;
    // A result of 2 keeps the tool open, although the station is stored by then.
    if (result != 2) endTool();
    tools().MarkAssistantDone();
}

// The observations stay in m_resection until the next Activate clears them.
void CResectionToolbar::endTool() {
    CTravIntersect::ClearPromptAndRestore();
    DrawSketch(1);
    tools().EndResectionTool();
    tools().ResetMeasuringMode();
}

void CResectionToolbar::OnClose() {
    endTool();
    tools().MarkAssistantDone();
}

// Three rows of equal height within 400 pixels: the message and the results button; the store
// button, the point label and field; the close button, the height label and field.
void CResectionToolbar::layOut() {
    CRect client;
    GetClientRect(&client);
    const int width = std::min(int(client.Width()), X(kMaxWidth));
    // The 4 covers the top and bottom margins and two gaps. Unscaled, a height of 94 gives h = 30
    // and rows at 1, 32 and 63, the last ending at 93.
    const int h = (client.Height() - Y(4)) / 3;
    const int left = X(1);
    auto move = [this](UINT id, int x, int y, int w, int hh) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(x, y, w, hh);
    };
    const int row1 = client.top + Y(1), row2 = row1 + h + Y(1), row3 = row2 + h + Y(1);
    move(kMessage, left, row1, width - h - X(3), h);
    move(kResults, width - h - X(1), row1, h, h);
    // At width 400 the button gets 140 and the label 160, so the field starts at 1 + 140 + 160 + 2
    // = 303 and is 96 wide, ending at 399.
    const int button = int(width * 0.35), label = int(width * 0.4);
    const int fieldX = left + button + label + X(2), fieldWidth = width - fieldX - X(1);
    move(kStore, left, row2, button, h);
    move(kPointLabel, left + button + X(1), row2 + Y(2), label - X(2), h - Y(2));
    move(kPointField, fieldX, row2, fieldWidth, h);
    move(kClose, left, row3, button, h);
    move(kHeightLabel, left + button + X(1), row3 + Y(2), label - X(2), h - Y(2));
    move(kHeightField, fieldX, row3, fieldWidth, h);
    m_pointField.SetMode(kPointModes);
    m_heightField.SetMode(kHeightModes);
    // Later paints leave the controls alone until Activate asks for a layout again.
    m_bLayoutPending = 0;
}
