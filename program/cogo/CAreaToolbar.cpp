/*
 * Turns map picks and typed point names into corners for the area dialog, which owns the corner
 * list; the bar itself holds just the mode, the side kind and one pending arc point. Activate sets
 * up the controls on first use and registers the bar for picks. Map picks and typed names both
 * enter through InputCallback, which hands linework nodes to pickFigureNode and project points to
 * pickPoint. OnFinish drops a half-picked arc, lets the dialog compute and show itself, then gives
 * up the tool state. The dialog pointer is fetched and tested for null at each use.
 */
#include "program/cogo/CAreaToolbar.h"

#include "platform/framework/VirtualKeys.h"
#include "program/cogo/CAreaCalcDlg.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>

using cogotools::Units;

namespace {

constexpr int kPicked = 2382;
constexpr int kTyped = 2;
constexpr int kPickPoints = 2, kPickLinework = 3;
constexpr int kPendingMarker = 1, kPendingBitmap = 3176;
constexpr int kMaxWidth = 400;

struct ButtonSetup {
    UINT id;
    UINT text;
    UINT icon;
    int check;
};

// Entry i sets up m_buttons[i], and mapUpdates reaches the finish button as m_buttons[6], so
// finish has to stay last. The check flag is set for the three side kinds, whose pressed state
// refreshButtons controls.
constexpr std::array<ButtonSetup, 7> kButtons{{
    {CAreaToolbar::kModeSwitch, CAreaToolbar::kTextPoints, 0, 0},
    {CAreaToolbar::kStraight, CAreaToolbar::kTextStraight, 0, 1},
    {CAreaToolbar::kCentreArc, CAreaToolbar::kTextCentreArc, 0, 1},
    {CAreaToolbar::kPointArc, CAreaToolbar::kTextPointArc, 0, 1},
    {CAreaToolbar::kReverse, CAreaToolbar::kTextReverse, 0, 0},
    {CAreaToolbar::kRemove, CAreaToolbar::kTextRemove, 0, 0},
    {CAreaToolbar::kFinish, CAreaToolbar::kTextFinish, CAreaToolbar::kFewIcon, 0},
}};

CCogoServices& services() {
    return CCogoServices::Current();
}

// In a figure's node list an arc takes three nodes: start, one of these middle types, then end.
bool isArcMiddle(int type) {
    return type == SegmentPnt::kArcCentreShort || type == SegmentPnt::kArcCentreLong ||
           type == SegmentPnt::kPointOnArc;
}

} // namespace

CAreaToolbar::CAreaToolbar() : Object(nullptr) {
    m_pendingPoint.InitPnt();
    MapCommand(kFinish, [this] { OnFinish(); });
    MapCommand(kModeSwitch, [this] { OnModeSwitch(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kStraight, [this] { SetSegmentType(0); });
    MapCommand(kCentreArc, [this] { SetSegmentType(1); });
    MapCommand(kPointArc, [this] { SetSegmentType(3); });
    MapCommand(kReverse, [this] { OnReverse(); });
    mapUpdates();
}

CAreaToolbar::~CAreaToolbar() = default;

CAreaCalcDlg* CAreaToolbar::dialog() {
    return services().GetAreaCalcDlg();
}

void CAreaToolbar::mapUpdates() {
    MapUpdateCommandUI(kFinish, [this](CCmdUI* ui) {
        ui->Enable(TRUE);
        CAreaCalcDlg* d = dialog();
        // Finish stays enabled whatever the count; just its icon tells whether the corners enclose
        // an area: 2 corners show kFewIcon, 3 show kEnoughIcon. Comparing with the present icon
        // first avoids setting it again on each update, and the handle test covers the time before
        // setUp has created the button.
        const int icon = d && d->GetVertexCount() >= 3 ? kEnoughIcon : kFewIcon;
        CBtn& finish = m_buttons[6];
        if (finish.GetSafeHwnd() && finish.GetIcon() != icon) finish.SetIcon(UINT(icon), 32);
    });
    MapUpdateCommandUI(kModeSwitch, [this](CCmdUI* ui) {
        ui->Enable(TRUE);
        ui->SetText(CString(CLoadStr(m_linesMode ? kTextLines : kTextPoints)).GetString());
    });
    MapUpdateCommandUI(kRemove, [this](CCmdUI* ui) {
        CAreaCalcDlg* d = dialog();
        ui->Enable(d && d->HasVertex() ? TRUE : FALSE);
    });
    MapUpdateCommandUI(kStraight, [](CCmdUI* ui) { ui->Enable(TRUE); });
    // Both arc kinds are barred while an arc waits for its end. pickPoint tests the side kind
    // before m_pending, so choosing an arc now would make the next pick overwrite the waiting
    // point instead of completing the arc.
    MapUpdateCommandUI(kCentreArc, [this](CCmdUI* ui) { ui->Enable(m_pending ? FALSE : TRUE); });
    MapUpdateCommandUI(kPointArc, [this](CCmdUI* ui) { ui->Enable(m_pending ? FALSE : TRUE); });
    MapUpdateCommandUI(kReverse, [this](CCmdUI* ui) {
        CAreaCalcDlg* d = dialog();
        ui->Enable(d && d->HasSide() ? TRUE : FALSE);
    });
}

void CAreaToolbar::setUp() {
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonSetup& b = kButtons[i];
        m_buttons[i].Initialize(this, b.id, b.icon, CString(), b.check, 32, 1);
        m_buttons[i].SetWindowText(CString(CLoadStr(b.text)));
    }
    SetEscapeCmd(int(kFinish));
    m_nameField.SubclassDlgItem(kName, this);
    m_nameField.Init(CEditEx::kKeypad, this);
    m_setUp = 1;
    SetInitialized(1);
}

// setUp has to come first, since the later calls work on the controls it prepares. Mode and side
// kind are not reset here, so refreshButtons restores the look of the last use.
void CAreaToolbar::Activate() {
    if (!m_setUp) setUp();
    m_name.Empty();
    SetDlgItemText(int(kName), m_name);
    services().SetPrompt(CString(CLoadStr(kTextPrompt)));
    setToolState();
    refreshButtons();
    SetLayoutNeeded(1);
    Invalidate();
}

void CAreaToolbar::setToolState() {
    services().SetToolState(m_linesMode ? kPickLinework : kPickPoints, this);
}

// Points mode shows the name field and the three side kinds, lines mode the reverse button; Layout
// puts both groups in the same place. Side kinds are 0 straight, 1 centre arc and 3 point arc, the
// values pickPoint tests.
void CAreaToolbar::refreshButtons() {
    if (!m_setUp) return;
    const bool lines = m_linesMode == 1;
    ShowControl(kName, !lines);
    for (UINT id : {kStraight, kCentreArc, kPointArc})
        ShowControl(id, !lines);
    ShowControl(kReverse, lines);
    CheckDlgButton(int(kStraight), m_segmentType == 0 ? 1 : 0);
    CheckDlgButton(int(kCentreArc), m_segmentType == 1 ? 1 : 0);
    CheckDlgButton(int(kPointArc), m_segmentType == 3 ? 1 : 0);
}

// The old marker is removed in either case, so at most one is displayed. A non-zero clear also
// forgets the pending point; with 0 the marker is drawn again if a point is waiting.
void CAreaToolbar::pendingMarker(int clear) {
    services().ClearMarkers(kPendingMarker);
    if (clear)
        m_pending = 0;
    else if (m_pending)
        services().InsertLabelledMarker(m_pendingPoint, kPendingBitmap, kPendingMarker,
                                        CString(CLoadStr(kTextPending)));
    services().UpdateDisplay();
}

// The picked node is the start of its segment. For nodes A, centre C, B a pick on A adds the side
// A to B with C and its node type; for a straight side A, B it adds A to B with no centre. The
// last node of a figure starts no segment and is ignored, as is an arc without an end node.
void CAreaToolbar::pickFigureNode(const SegmentPnt* node) {
    const SegmentPnt* next = node->next;
    CAreaCalcDlg* d = dialog();
    if (!next || !d) return;
    if (next->nodeType == SegmentPnt::kStraight)
        d->AddPicked(&node->pnt, &next->pnt, nullptr, 0);
    else if (isArcMiddle(next->nodeType) && next->next)
        d->AddPicked(&node->pnt, &next->next->pnt, &next->pnt, next->nodeType);
}

// An arc takes two picks. With the centre arc on, tapping C just stores it as kind 1 and sets the
// side kind back to straight; tapping B then sends C with kind 1, followed by B with kind 0. The
// dialog hears nothing of the arc until its end is known, so an abandoned arc leaves no trace in
// the corner list.
void CAreaToolbar::pickPoint(const Pnt& point) {
    CAreaCalcDlg* d = dialog();
    if (!d) return;
    if (m_segmentType == 1 || m_segmentType == 3) {
        m_pendingPoint = point;
        m_pendingKind = m_segmentType;
        m_pending = 1;
        m_segmentType = 0;
        pendingMarker(0);
    } else if (m_pending) {
        m_pending = 0;
        d->AddPicked(&m_pendingPoint, nullptr, nullptr, m_pendingKind);
        d->AddPicked(&point, nullptr, nullptr, 0);
        pendingMarker(1);
    } else {
        d->AddPicked(&point, nullptr, nullptr, 0);
    }
    refreshButtons();
}

// The untyped object is read as a SegmentPnt in lines mode and as a CgPoint in points mode. The
// mode and the tool state registered with the services must therefore change together, as
// OnModeSwitch does.
void CAreaToolbar::InputCallback(int code, void* object, long, unsigned int) {
    if (code != kPicked || !object) return;
    if (m_linesMode) {
        pickFigureNode(static_cast<const SegmentPnt*>(object));
        return;
    }
    Pnt point;
    static_cast<const CgPoint*>(object)->getPnt(point);
    pickPoint(point);
}

// Enter in the name field is caught before normal dialog handling and consumed. A known name takes
// the same path as a map pick; an unknown one adds nothing. The field is emptied either way, ready
// for the next name.
BOOL CAreaToolbar::PreTranslateMessage(MSG* msg) {
    CWnd* field = GetDlgItem(int(kName));
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && field &&
        ::GetFocus() == field->GetSafeHwnd()) {
        GetDlgItemText(int(kName), m_name);
        CgPoint* point = nullptr;
        if (!m_name.IsEmpty() && Units().RecallPoint(m_name, &point, 0) && point)
            InputCallback(kPicked, point, 0, kTyped);
        m_name.Empty();
        SetDlgItemText(int(kName), m_name);
        return TRUE;
    }
    return CMapBarBase::PreTranslateMessage(msg);
}

// The pending arc point is dropped before the computation, and the results are set before the
// dialog appears.
void CAreaToolbar::OnFinish() {
    refreshButtons();
    pendingMarker(1);
    if (CAreaCalcDlg* d = dialog()) {
        d->ComputeArea(0);
        d->ShowModeless(1);
    }
    services().ClearToolState();
    services().ActivateTool(CCogoServices::Tool::Area, 0, nullptr);
}

void CAreaToolbar::OnModeSwitch() {
    m_linesMode = m_linesMode ? 0 : 1;
    setToolState();
    refreshButtons();
    pendingMarker(1);
}

void CAreaToolbar::OnRemove() {
    if (CAreaCalcDlg* d = dialog()) d->RemoveLast();
    m_pending = 0;
}

void CAreaToolbar::SetSegmentType(int type) {
    m_segmentType = type;
    refreshButtons();
}

void CAreaToolbar::OnReverse() {
    if (CAreaCalcDlg* d = dialog()) d->ReverseLast();
}

// One row within 400 pixels: the mode switch, then the reverse button or the name field and the
// three side kinds, then remove and finish.
void CAreaToolbar::Layout(const CRect& client) {
    // At scale 1 and 400 pixels, u is 49: the switch is 68 wide from 1, the middle group runs from
    // 70 to 269, remove starts at 270 and finish takes 350 to 399.
    const int w = std::min(int(client.Width()), Scaled(kMaxWidth));
    const int u = w / 8 - 1;
    const int top = 1, h = std::max(int(client.Height()) - 2, 1);
    int x = 1;
    const int switchWidth = int(1.4 * u);
    MoveControl(kModeSwitch, x, top, switchWidth, h);
    x += switchWidth + 1;
    // The width 4 * u + 3 equals the name field and three side buttons with their one-pixel gaps,
    // which occupy the same strip in points mode.
    MoveControl(kReverse, x, top, 4 * u + 3, h);
    // The name field is a line of text high, scaled with the screen, in the middle of the row.
    const int fieldHeight = std::min(h, Scaled(18));
    MoveControl(kName, x, top + (h - fieldHeight) / 2, u, fieldHeight);
    int bx = x + u + 1;
    for (UINT id : {kStraight, kCentreArc, kPointArc}) {
        MoveControl(id, bx, top, u, h);
        bx += u + 1;
    }
    x += 4 * u + 3 + 1;
    MoveControl(kRemove, x, top, int(1.6 * u + 1), h);
    const int finishLeft = x + int(1.6 * u + 2);
    MoveControl(kFinish, finishLeft, top, w - 1 - finishLeft, h);
}
