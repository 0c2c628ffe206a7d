/*
 * Builds a point from a baseline, a station and an offset, and keeps the map drawing and the store
 * button in step with the input. The focus handlers copy the fields into m_texts and the two
 * numbers; a map pick fills the name field that last had the focus. Changes end in draw, which
 * clears and redraws everything and then enables or disables storing. ComputePoint is the one
 * place where the geometry is worked out, for drawing, enabling and storing alike. Setup happens
 * on the first Activate, and placing the controls waits for the next paint.
 */
#include "program/cogo/CBaselineToolbar.h"

#include "platform/framework/CPaintDC.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>

using cogotools::Units;
using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT { kStoreTitle = 15019, kNoteFormat = 15020, kStartPrompt = 22509, kEndPrompt = 22510 };
// These values index kFieldIds, m_fields and m_texts alike, so the orders must match. The name
// targets 1 and 2 used for picking are this index plus one; target 0 means no field takes picks.
enum Field { kStartName, kEndName, kStation, kOffset };

constexpr UINT kFieldIds[4] = {CBaselineToolbar::kStartField, CBaselineToolbar::kEndField,
                               CBaselineToolbar::kStationField, CBaselineToolbar::kOffsetField};
constexpr UINT kNameModes = 256;
constexpr UINT kValueModes = 388;
constexpr int kPickPoints = 2;
constexpr int kPicked = 2382;
constexpr int kStoreMeasured = 1;
constexpr int kLineElement = 0;
// Each marker has its own kind, and draw clears all three before inserting any.
constexpr int kStartMarker = 0, kEndMarker = 1, kPointMarker = 2;
constexpr int kStartBitmap = 3186, kEndBitmap = 3187, kPointBitmap = 3175;
constexpr int kBaselineType = 1, kFootType = 5, kColour = 1;
constexpr int kMaxWidth = 400;

CCogoServices& services() {
    return CCogoServices::Current();
}

} // namespace

CBaselineToolbar::CBaselineToolbar() : Object(nullptr) {
    // The paint DC is made even when no layout is due: it validates the window, and without it
    // Windows would keep sending WM_PAINT.
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        CPaintDC dc(this);
        if (m_setUp && GetLayoutNeeded()) layOut();
        return 0;
    });
    MapControl(EN_SETFOCUS, kStartField, [this] { OnNameSetFocus(1); });
    MapControl(EN_SETFOCUS, kEndField, [this] { OnNameSetFocus(2); });
    MapControl(EN_KILLFOCUS, kStartField, [this] { OnNameKillFocus(1); });
    MapControl(EN_KILLFOCUS, kEndField, [this] { OnNameKillFocus(2); });
    MapControl(EN_SETFOCUS, kStationField, [this] { OnValueSetFocus(kStationField); });
    MapControl(EN_SETFOCUS, kOffsetField, [this] { OnValueSetFocus(kOffsetField); });
    MapControl(EN_KILLFOCUS, kStationField, [this] { OnValueKillFocus(kStationField); });
    MapControl(EN_KILLFOCUS, kOffsetField, [this] { OnValueKillFocus(kOffsetField); });
    MapCommand(kStore, [this] { OnStore(); });
    MapCommand(kClose, [this] { OnClose(); });
    MapCommand(kLeft, [this] { OnSide(); });
    MapCommand(kRight, [this] { OnSide(); });
}

CBaselineToolbar::~CBaselineToolbar() = default;

// Left is the initial side. Since this runs just once, a later choice of right survives closing
// and reopening the bar.
void CBaselineToolbar::setUp() {
    m_buttons[0].Initialize(this, kStore, 0, CString(), 0, 32, 1);
    m_buttons[0].SetWindowText(L"Store Point");
    m_buttons[1].Initialize(this, kClose, 0, CString(), 0, 32, 1);
    m_buttons[1].SetWindowText(L"Close Baseline Tool");
    SetFocusCmd(&m_buttons[0], int(kStore));
    SetEscapeCmd(int(kClose));
    CheckRadioButton(int(kLeft), int(kRight), int(kLeft));
    for (int i = 0; i < 4; ++i)
        m_fields[size_t(i)].SubclassDlgItem(kFieldIds[i], this);
    m_setUp = 1;
    SetInitialized(1);
    SetLayoutNeeded(1);
}

// The numbers are formatted afresh from the stored values, while the names are shown as m_texts
// kept them; draw looks the points up again, so moved points appear at their present position.
void CBaselineToolbar::Activate() {
    if (!m_setUp) setUp();
    m_texts[kStation] = Units().FormatUnitLen(m_station, 0, 0, 0, -1);
    m_texts[kOffset] = Units().FormatUnitLen(m_offset, 0, 0, 0, -1);
    writeTexts();
    draw(0);
    SetLayoutNeeded(1);
    Invalidate();
}

void CBaselineToolbar::readTexts() {
    for (int i = 0; i < 4; ++i)
        GetDlgItemText(int(kFieldIds[i]), m_texts[size_t(i)]);
}

// While m_writing is set the focus handlers return at once, so a focus change during the loop
// cannot read partly written fields back into m_texts.
void CBaselineToolbar::writeTexts() {
    m_writing = 1;
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(int(kFieldIds[i]), m_texts[size_t(i)]);
    m_writing = 0;
}

void CBaselineToolbar::endPicking() {
    services().SetPrompt(CString());
    services().ClearToolState();
}

// Picks are sent to this bar from here on and go to the given field.
void CBaselineToolbar::OnNameSetFocus(int target) {
    if (!m_setUp || m_writing) return;
    m_pickTarget = target;
    services().SetPrompt(CString(CLoadStr(target == 1 ? kStartPrompt : kEndPrompt)));
    services().SetToolState(kPickPoints, this);
}

// A name that recalls no point is emptied in m_texts and on screen. The drawing is renewed in each
// case, so clearing a name also removes its marker.
void CBaselineToolbar::resolve(int target, int say) {
    CString& name = m_texts[size_t(target - 1)];
    if (!name.IsEmpty()) {
        Pnt found;
        if (!Units().RecallPnt(name, &found, say)) {
            name.Empty();
            writeTexts();
        }
    }
    draw(0);
}

// Picking is left running and m_pickTarget unchanged, so a map pick that arrives after the field
// has lost the focus still fills it.
void CBaselineToolbar::OnNameKillFocus(int target) {
    if (!m_setUp || m_writing) return;
    readTexts();
    resolve(target, 1);
}

// Entering a number field ends picking; with target 0 a late pick is ignored and cannot overwrite
// a name.
void CBaselineToolbar::OnValueSetFocus(UINT field) {
    if (!m_setUp || m_writing) return;
    endPicking();
    m_pickTarget = 0;
    if (CWnd* edit = GetDlgItem(int(field))) edit->SendMessage(EM_SETSEL, 0, -1);
}

// The text is parsed and then written back from the parsed value, so the field shows the number
// that is used in the computation.
void CBaselineToolbar::OnValueKillFocus(UINT field) {
    if (!m_setUp || m_writing) return;
    readTexts();
    const int index = field == kStationField ? kStation : kOffset;
    double& value = field == kStationField ? m_station : m_offset;
    value = Units().ParseUnitLen(m_texts[size_t(index)], 0, 0, 1, nullptr, 0, 1);
    m_texts[size_t(index)] = Units().FormatUnitLen(value, 0, 0, 0, -1);
    writeTexts();
    draw(0);
}

// Picking ends before the focus moves on. If the next tab stop is the other name field, its focus
// handler starts picking again, and ending it afterwards would cancel that.
void CBaselineToolbar::InputCallback(int code, void* object, long, unsigned int) {
    if (code != kPicked || !object || (m_pickTarget != 1 && m_pickTarget != 2)) return;
    const int target = m_pickTarget;
    m_texts[size_t(target - 1)] = static_cast<CgPoint*>(object)->getName();
    writeTexts();
    endPicking();
    resolve(target, 1);
    CWnd* field = GetDlgItem(int(kFieldIds[target - 1]));
    if (CWnd* next = GetNextDlgTabItem(field)) next->SetFocus();
}

// Returns 0 with an empty or unknown name, the same name twice, or a failed station calculation.
// The points are recalled on each call, not cached. The foot is optional and is the same station
// at offset 0.
int CBaselineToolbar::ComputePoint(Pnt* point, Pnt* foot) {
    Pnt start, end;
    if (m_texts[kStartName].IsEmpty() || m_texts[kEndName].IsEmpty()) return 0;
    if (!Units().RecallPnt(m_texts[kStartName], &start, 0) || !Units().RecallPnt(m_texts[kEndName], &end, 0))
        return 0;
    if (m_texts[kStartName] == m_texts[kEndName]) return 0;
    if (stacalc_initWithPnts(kLineElement, 0, 0.0, &start, nullptr, nullptr, nullptr, &end) != 1) return 0;
    // Left flips the sign: 2.5 with left gives -2.5, and a typed -2.5 with left gives 2.5, a point
    // on the right. OnStore repeats this rule for its note, so both must change together.
    const double offset = IsDlgButtonChecked(int(kLeft)) ? -m_offset : m_offset;
    if (stacalc_xy(m_station, offset, point) != 1) return 0;
    if (foot && stacalc_xy(m_station, 0.0, foot) != 1) return 0;
    return 1;
}

int CBaselineToolbar::CanStore() {
    Pnt point;
    return ComputePoint(&point, nullptr);
}

void CBaselineToolbar::updateStore() {
    if (CWnd* store = GetDlgItem(int(kStore))) store->EnableWindow(CanStore() ? TRUE : FALSE);
}

// The point is computed anew, not taken from the drawing. Raw records are written just when
// StorePoint returns 1, the baseline note ahead of the point it describes, with the signed offset.
// Afterwards the station is selected, even if storing did not succeed, so that the next one can be
// typed over it.
void CBaselineToolbar::OnStore() {
    endPicking();
    Pnt point;
    if (!ComputePoint(&point, nullptr)) return;
    if (services().StorePoint(point, kStoreMeasured, CString(CLoadStr(kStoreTitle))) == 1) {
        if (CTDSRaw* raw = services().GetRawFile()) {
            const double offset = IsDlgButtonChecked(int(kLeft)) ? -m_offset : m_offset;
            CString note;
            note.Format(CString(CLoadStr(kNoteFormat)).GetString(), m_texts[kStartName], m_texts[kEndName],
                        m_station, offset);
            raw->WriteNote(note);
            raw->WriteStorePoint(point);
        }
    }
    if (CWnd* station = GetDlgItem(int(kStationField))) {
        station->SetFocus();
        station->SendMessage(EM_SETSEL, 0, -1);
    }
}

void CBaselineToolbar::OnSide() {
    endPicking();
    draw(0);
}

// The drawing is removed, but names, numbers and side stay in the members and controls, from which
// the next Activate draws again.
void CBaselineToolbar::OnClose() {
    endPicking();
    services().EndBaselineTool();
    draw(1);
    if (services().GetUseAssistantOnOpen()) services().SetSetupDealtWith();
}

// Start and end are handled separately, so one valid name already shows its marker before the
// baseline can be drawn.
void CBaselineToolbar::draw(int clearOnly) {
    services().ClearConstructionLines(0);
    services().ClearConstructionLines(1);
    for (int kind : {kStartMarker, kEndMarker, kPointMarker})
        services().ClearMarkers(kind);
    if (!clearOnly) {
        Pnt start, end, point, foot;
        const bool haveStart =
            !m_texts[kStartName].IsEmpty() && Units().RecallPnt(m_texts[kStartName], &start, 0);
        const bool haveEnd = !m_texts[kEndName].IsEmpty() && Units().RecallPnt(m_texts[kEndName], &end, 0);
        if (haveStart) services().InsertMarker(start, kStartBitmap, kStartMarker);
        if (haveEnd) services().InsertMarker(end, kEndBitmap, kEndMarker);
        if (haveStart && haveEnd) services().DrawConstructionLine(start, end, kColour, kBaselineType, 0);
        // With an undefined station or offset just the new point and its line to the foot are left
        // out; the baseline remains.
        if (defined(m_station) && defined(m_offset) && ComputePoint(&point, &foot)) {
            services().InsertMarker(point, kPointBitmap, kPointMarker);
            services().DrawConstructionLine(point, foot, kColour, kFootType, 1);
        }
    }
    services().UpdateDisplay();
    // Placed last and outside the condition, so the store button is updated by each draw,
    // including one that just clears.
    updateStore();
}

// Two rows within 400 pixels: start and end names, station and offset, the sides, the buttons.
void CBaselineToolbar::layOut() {
    // The flag is reset first, so one request causes one layout; ApplyScaling and Activate set it
    // again.
    SetLayoutNeeded(0);
    CRect client;
    GetClientRect(&client);
    const int w = std::min(int(client.Width()), X(kMaxWidth));
    const int h = (int(client.Height()) - 3) / 2;
    const bool wide = client.Width() > client.Height();
    // Column widths are shares of w less a one-pixel gap. With w at 400 in a wide client they are
    // 55, 39, 59, 95 and 59, so the columns start at 0, 56, 96, 156 and 252, and the buttons take
    // 312 to 399. A client that is not wider than high gives more room to the station and side
    // columns and less to the buttons.
    const int widths[5] = {int(0.14 * w) - 1, int(0.10 * w) - 1, int((wide ? 0.15 : 0.20) * w) - 1,
                           int(0.24 * w) - 1, int((wide ? 0.15 : 0.19) * w) - 1};
    int left[6] = {0};
    for (int i = 0; i < 5; ++i)
        left[i + 1] = left[i] + widths[i] + 1;
    auto move = [this](UINT id, int x, int y, int cx, int cy) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(x, y, std::max(cx, 1), std::max(cy, 1));
    };
    const UINT rows[2][6] = {{kStartLabel, kStartField, kStationLabel, kStationField, kLeft, kStore},
                             {kEndLabel, kEndField, kOffsetLabel, kOffsetField, kRight, kClose}};
    for (int r = 0; r < 2; ++r) {
        const int top = r * h;
        move(rows[r][0], 3, top + 4, widths[0] - 2, h - 3);
        move(rows[r][1], left[1], top + 1, widths[1], h);
        move(rows[r][2], left[2] + 2, top + 4, widths[2] - 2, h - 3);
        move(rows[r][3], left[3], top + 1, widths[3], h);
        move(rows[r][4], left[4], top + 1, widths[4], h);
        move(rows[r][5], left[5], top + 1, w - 1 - left[5], h);
    }
    // The input modes are set here on each layout, after the fields have their new size; setUp
    // just subclasses them.
    m_fields[kStation].Init(kValueModes, this);
    m_fields[kOffset].Init(kValueModes, this);
    m_fields[kStartName].Init(kNameModes, this);
    m_fields[kEndName].Init(kNameModes, this);
}
