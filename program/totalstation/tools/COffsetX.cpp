/*
 * Runs a bar that finds where two lines cross, each given by a point, a direction and a sideways
 * offset. Field and map handlers store a value with its set flag and call UpdateFields, which
 * rewrites the texts and has UpdateGraphics redraw the map and compute the crossing again. OnStore
 * works on that latest crossing. Start must come first, because the focus handlers do nothing
 * until it has run, and OnClose turns them off again.
 */
#include "program/totalstation/tools/COffsetX.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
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

// The store dialog's flags: a calculated point (0x2) that has no elevation until one is typed
// (0x20000).
constexpr int kStoreFlags = 0x2 | 0x20000;

enum Text : UINT {
    kPick1Tip = 23359,
    kPick2Tip = 23360,
    kStoreTip = 23361,
    kCloseTip = 23362,
    // The line intersection's own words for lines that never cross.
    kParallel = 22907,
};

constexpr UINT kPickIcon = 633;
constexpr UINT kStoreIcon = 594;
constexpr UINT kStoreDisabledIcon = 628;
constexpr UINT kCloseIcon = 595;
constexpr UINT kPointImage = 521;
constexpr UINT kCrossingImage = 1443;
// Marker kinds 0 and 1 are the two points, so the crossing takes the next one, and UpdateGraphics
// clears 0 up to this.
constexpr int kCrossingKind = 2;
constexpr int kLineType = 5;
constexpr double kFarLength = 1000.0;
constexpr int kPickCode = 2382;
constexpr int kMaxWidth = 400;
constexpr UINT kFieldModes = 256;

CTraverseToolServices& tools() {
    return CTraverseToolServices::Current();
}

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

// The one bar the map pick comes back to.
COffsetX*& picking() {
    static COffsetX* bar = nullptr;
    return bar;
}

} // namespace

COffsetX::COffsetX() {
    // Layout waits for the first paint after Start. The paint context is made even when there is
    // nothing to lay out, since an unanswered WM_PAINT would keep coming.
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        CPaintDC dc(this);
        if (m_started && m_layoutPending) layOut();
        return 0;
    });
    MapCommand(kStore, [this] { OnStore(); });
    MapCommand(kPick1, [this] { OnPickPoint(1); });
    MapCommand(kPick2, [this] { OnPickPoint(2); });
    MapCommand(kClose, [this] { OnClose(); });
    MapControl(EN_KILLFOCUS, kPoint1, [this] { OnKillFocusPoint(1); });
    MapControl(EN_KILLFOCUS, kPoint2, [this] { OnKillFocusPoint(2); });
    MapControl(EN_KILLFOCUS, kDirection1, [this] { OnKillFocusDirection(1); });
    MapControl(EN_KILLFOCUS, kDirection2, [this] { OnKillFocusDirection(2); });
    MapControl(EN_KILLFOCUS, kOffset1, [this] { OnKillFocusOffset(1); });
    MapControl(EN_KILLFOCUS, kOffset2, [this] { OnKillFocusOffset(2); });
}

COffsetX::~COffsetX() {
    // A pick that ends after the bar is gone then finds null and does nothing. The comparison
    // leaves another bar's registration in place.
    if (picking() == this) picking() = nullptr;
}

void COffsetX::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kPoint1, m_pointText[0]);
    DDX_Text(dx, kPoint2, m_pointText[1]);
    DDX_Text(dx, kDirection1, m_directionText[0]);
    DDX_Text(dx, kDirection2, m_directionText[1]);
    DDX_Text(dx, kOffset1, m_offsetText[0]);
    DDX_Text(dx, kOffset2, m_offsetText[1]);
}

// Runs once for each bar, guarded by m_setUp, because the buttons and fields must not be attached
// a second time.
void COffsetX::setUp() {
    m_setUp = 1;
    m_buttons[0].Initialize(this, kPick1, kPickIcon, CLoadStr(kPick1Tip), 0, 32, 1);
    m_buttons[1].Initialize(this, kPick2, kPickIcon, CLoadStr(kPick2Tip), 0, 32, 1);
    m_buttons[2].Initialize(this, kStore, kStoreIcon, CLoadStr(kStoreTip), 0, 32, 1);
    m_buttons[2].SetIcon(kStoreIcon, 32);
    m_buttons[3].Initialize(this, kClose, kCloseIcon, CLoadStr(kCloseTip), 0, 32, 1);
    SetFocusCmd(GetDlgItem(kStore), kStore);
    SetEscapeCmd(kClose);
    const UINT ids[6] = {kPoint1, kPoint2, kDirection1, kDirection2, kOffset1, kOffset2};
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i].SubclassDlgItem(ids[i], this);
    SetInitialized(1);
}

// Does not clear the points, directions or offsets, so values from an earlier use of the same bar
// are shown again and their crossing is recomputed by UpdateFields.
void COffsetX::Start() {
    if (!m_setUp) setUp();
    m_intersectionSet = 0;
    m_started = 1;
    m_layoutPending = 1;
    UpdateFields();
    Invalidate();
}

// Seven columns within 400 pixels over two rows: the pick buttons, the point ids, the directions,
// the offsets and the store and close buttons; the labels above the first row of fields.
void COffsetX::layOut() {
    CRect client;
    GetClientRect(&client);
    // Unscaled, a client 800 wide is cut to 400, which gives columns of 400 / 7 - 1 = 56 starting
    // at 1, 58, 115 and so on. The last starts at 343 and ends at 399. Directions and offsets span
    // two columns and the gap between them.
    const int width = std::min(int(client.Width()), X(kMaxWidth));
    const int column = width / 7 - X(1);
    const int row = client.Height() / 2 - 1;
    auto x = [&](int c) { return client.left + X(1) + c * (column + X(1)); };
    auto move = [this](UINT id, int left, int top, int w, int h) {
        if (CWnd* c = GetDlgItem(int(id))) c->MoveWindow(left, top, w, h);
    };
    CRect field;
    if (CWnd* f = GetDlgItem(kPoint1)) f->GetWindowRect(&field);
    // Keeps the template's field height unless a row is too low for it.
    const int fieldHeight = std::min(int(field.Height()), row - Y(1));
    const int top1 = client.top + Y(15);
    const int top2 = client.bottom - 1 - fieldHeight;
    move(kPick1, x(0), client.top + 1, column, row);
    move(kPick2, x(0), client.top + row + 2, column, row);
    move(kPointLabel, x(1), client.top + 1, column, Y(13));
    move(kPoint1, x(1), top1, column, fieldHeight);
    move(kPoint2, x(1), top2, column, fieldHeight);
    move(kDirectionLabel, x(2), client.top + 1, 2 * column + X(1), Y(13));
    move(kDirection1, x(2), top1, 2 * column + X(1), fieldHeight);
    move(kDirection2, x(2), top2, 2 * column + X(1), fieldHeight);
    move(kOffsetLabel, x(4), client.top + 1, 2 * column + X(1), Y(13));
    move(kOffset1, x(4), top1, 2 * column + X(1), fieldHeight);
    move(kOffset2, x(4), top2, 2 * column + X(1), fieldHeight);
    move(kStore, x(6), client.top + 1, column, row);
    move(kClose, x(6), client.top + row + 2, column, row);
    for (CEditEx& f : m_fields)
        f.Init(kFieldModes, this);
    if (CWnd* f = GetDlgItem(kPoint1)) f->SetFocus();
    m_layoutPending = 0;
}

// Keeps both a copy of the coordinates, for drawing and computing, and a pointer to the point
// itself, which is not owned.
void COffsetX::takePoint(int line, CgPoint& point) {
    const size_t i = index(line);
    point.getPnt(m_points[i]);
    m_points[i].cgPoint = &point;
    m_pointSet[i] = 1;
}

void COffsetX::OnKillFocusPoint(int line) {
    if (!m_started) return;
    if (GetSafeHwnd()) UpdateData(TRUE);
    const size_t i = index(line);
    CgPoint* found = m_pointText[i].IsEmpty() ? nullptr : tools().GetPoint(m_pointText[i]);
    // Cleared before the result is used, so an empty or unknown id leaves the line without a
    // point, and UpdateFields blanks the field.
    m_pointSet[i] = 0;
    if (found) takePoint(line, *found);
    UpdateFields();
    // The focus moves on to the direction only when a point was found; otherwise it is left alone.
    if (found)
        if (CWnd* f = GetDlgItem(line == 2 ? kDirection2 : kDirection1)) f->SetFocus();
}

void COffsetX::OnKillFocusDirection(int line) {
    if (!m_started) return;
    if (GetSafeHwnd()) UpdateData(TRUE);
    const size_t i = index(line);
    m_direction[i] = units().ParseUnitAng(m_directionText[i], 0, 0, 1, nullptr, 0, 1, 0);
    // An empty field and an entry that cannot be read both count as not set, and UpdateFields then
    // clears the text.
    m_directionSet[i] = !m_directionText[i].IsEmpty() && defined(m_direction[i]) ? 1 : 0;
    UpdateFields();
}

void COffsetX::OnKillFocusOffset(int line) {
    if (!m_started) return;
    if (GetSafeHwnd()) UpdateData(TRUE);
    const size_t i = index(line);
    m_offset[i] = units().ParseUnitLen(m_offsetText[i], 0, 0, 1, nullptr, 0, 1);
    // An offset of 0 counts as set and gives the line through the point itself, while an empty
    // field leaves the line incomplete.
    m_offsetSet[i] = !m_offsetText[i].IsEmpty() && defined(m_offset[i]) ? 1 : 0;
    UpdateFields();
}

// The line's old point is dropped before the map selection starts, so a cancelled pick leaves the
// line without one. The id is read first, to be handed to the selection.
void COffsetX::OnPickPoint(int line) {
    m_pickingLine = line;
    picking() = this;
    const size_t i = index(line);
    const CString id = m_pointText[i];
    m_points[i] = Pnt();
    m_pointSet[i] = 0;
    tools().SelectPointInMap(CLoadStr(line == 2 ? kPick2Tip : kPick1Tip), id, [](int code, CgPoint* point) {
        if (COffsetX* bar = picking()) bar->OnPointPicked(code, point);
    });
}

void COffsetX::OnPointPicked(int code, CgPoint* point) {
    // Three outcomes: a pick with a point is taken and the focus moves on, a pick without one is
    // ignored, and any other code ends the selection and refreshes the bar.
    if (code == kPickCode && point) {
        takePoint(m_pickingLine, *point);
        UpdateFields();
        if (CWnd* f = GetDlgItem(m_pickingLine == 2 ? kDirection2 : kDirection1)) f->SetFocus();
        return;
    }
    if (code == kPickCode) return;
    tools().EndPointSelection();
    UpdateFields();
}

// Builds the texts from the stored values, so each field shows its value in standard format or
// nothing. Handlers set the flags first and then call this, which also brings the map up to date.
void COffsetX::UpdateFields() {
    for (size_t i = 0; i < 2; ++i) {
        m_pointText[i] = m_pointSet[i] ? m_points[i].idTxt : CString();
        m_directionText[i] =
            m_directionSet[i] ? units().FormatUnitAng(m_direction[i], 1, 0, 0, -1) : CString();
        m_offsetText[i] = m_offsetSet[i] ? units().FormatUnitLen(m_offset[i], 0, 0, 0, -1) : CString();
    }
    if (GetSafeHwnd()) UpdateData(FALSE);
    UpdateGraphics(0);
}

// The line through the point shifted sideways by its offset, 1000 along its direction, and the
// shift itself back to the point.
void COffsetX::drawOffsetLine(int line) {
    const size_t i = index(line);
    const double offset = defined(m_offset[i]) ? m_offset[i] : 0.0;
    Pnt shifted = m_points[i];
    // The shift is at a right angle, 90 degrees clockwise from the direction, so a positive offset
    // lies to its right. For direction 0 (north) and offset 5, the line runs north from 5 east of
    // the point.
    dcalc_trav(&m_points[i], m_direction[i] + 90.0, offset, &shifted, cogo_scaleFactor());
    const double radians = m_direction[i] * angles::kCogoRadiansPerDegree;
    // Directions count clockwise from north, so the sine goes to east and the cosine to north:
    // direction 90 adds 1000 to east and nothing to north.
    const Pnt far(shifted.east + kFarLength * std::sin(radians),
                  shifted.north + kFarLength * std::cos(radians), shifted.elev);
    tools().DrawConstructionLine(shifted, far, kLineType, line);
    tools().DrawConstructionLine(shifted, m_points[i], kLineType, line);
}

// Clears everything the bar has drawn and, unless clearOnly is set, builds it again from the
// current inputs. The crossing is dropped at the start, so an old one cannot be stored after an
// input has changed.
void COffsetX::UpdateGraphics(int clearOnly) {
    for (int kind = 0; kind <= kCrossingKind; ++kind)
        tools().ClearMarkers(kind);
    tools().ClearConstructionLines(1);
    tools().ClearConstructionLines(2);
    m_intersectionSet = 0;
    if (!clearOnly) {
        for (int line = 1; line <= 2; ++line) {
            const size_t i = index(line);
            // A line without a point draws nothing; with a point alone it gets just the marker,
            // and the line needs the direction and offset too.
            if (!m_pointSet[i]) continue;
            tools().InsertMarker(m_points[i], kPointImage, int(i), CString());
            if (m_directionSet[i] && m_offsetSet[i]) drawOffsetLine(line);
        }
        const bool all = m_pointSet[0] && m_pointSet[1] && m_directionSet[0] && m_directionSet[1] &&
                         m_offsetSet[0] && m_offsetSet[1];
        if (all && intersect_offx(&m_intersection, &m_points[0], m_direction[0], m_offset[0], &m_points[1],
                                  m_direction[1], m_offset[1]) == 1) {
            m_intersectionSet = 1;
            tools().InsertMarker(m_intersection, kCrossingImage, kCrossingKind, CString());
        }
        // Only complete input can be called parallel; while a value is still missing there is no
        // message.
        tellParallel(all && !m_intersectionSet);
    } else {
        tellParallel(false);
    }
    if (CWnd* store = GetSafeHwnd() ? GetDlgItem(kStore) : nullptr)
        store->EnableWindow(m_intersectionSet ? TRUE : FALSE);
    tools().UpdateDisplay();
}

// Lines that do not cross paint no intersection: the prompt says why, until an input changes.
void COffsetX::tellParallel(bool parallel) {
    // Acts on a change only, so repeated refreshes do not set the same prompt again, and a refresh
    // with nothing to withdraw leaves the prompt as it is.
    if (parallel == (m_toldParallel == 1)) return;
    m_toldParallel = parallel ? 1 : 0;
    tools().SetPromptText(parallel ? CString(CLoadStr(kParallel)) : CString());
}

void COffsetX::OnStore() {
    if (!m_intersectionSet) return;
    // The crossing is a new position, so it must not carry a link to an existing point into the
    // store dialog.
    m_intersection.cgPoint = nullptr;
    // Two lines in plan give no elevation: the store dialog offers none rather than 0.
    m_intersection.elev = UNDEFINED_VALUE;
    // The raw record is written only after the dialog returned 1, so a cancelled store leaves no
    // trace in the raw file.
    if (tools().EditPoint(m_intersection, kStoreFlags) != 1) return;
    if (CTDSRaw* raw = tools().GetRawFile()) raw->WriteStorePoint(m_intersection);
    // Computes the crossing anew from the inputs, which undoes the changes made to m_intersection
    // for storing.
    UpdateGraphics(0);
}

void COffsetX::OnClose() {
    // The drawings go first, while the bar is still active. With m_started at 0, fields that lose
    // the focus afterwards do not draw them again.
    UpdateGraphics(1);
    m_started = 0;
    tools().EndOffsetIntersection();
    tools().PostProgramMenu();
}
