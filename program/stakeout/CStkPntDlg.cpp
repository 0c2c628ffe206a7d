/*
 * Chooses the point to stake and an optional offset from it. DesignPnt is the chosen point and
 * StakePnt is derived from it: handlers change the design point, the offset direction and distance
 * or HeightOffset, and UpdateDisplay recomputes StakePnt and the texts from them. Points arrive
 * through SetPoint, a typed or picked id, stepping, or a search near the instrument. Writing the
 * id field raises a change message, so filling_ tells the program's writes from the user's. OK
 * hands a copy of StakePnt to the services; Cancel clears points and offsets.
 */
#include "program/stakeout/CStkPntDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WaitCursor.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/stakeout/StkDialogServices.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitle = 24910,
    kStakeCaption = 24912,
    kPreviousTip = 24913,
    kNextTip = 24914,
    kNearestTip = 15505,
    kUseListTip = 24768,
    kStakeListTip = 16349,
    kCurrentPointTip = 16350,
    kNoNearestInList = 15300,
    kNoNearest = 24920,
};

enum Icon : UINT { kStakeListIcon = 3517, kCurrentPointIcon = 3516 };

enum EditMode : UINT { kIdMode = 312, kDirectionMode = 258, kLengthMode = 260 };

constexpr double kOffsetEpsilon = 1e-5;
constexpr double kMovedEpsilon = 1e-7;
constexpr int kIconSize = 32;
constexpr int kSmallIcon = 16;
constexpr int kAlignRight = 1;
constexpr UINT kShowMenuCommand = 2589;

// The project's formatting and point recall; without a project the factory defaults.
CSurveyUtility& utility() {
    static CSurveyUtility defaults;
    CQVBaseApp* app = CQVBaseApp::Current();
    auto* own = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
    return own ? *own : defaults;
}

// An undefined value equals only another undefined one. Otherwise a difference above 1e-7 counts:
// 5.000001 against 5 has moved, 5.00000001 has not.
bool moved(double a, double b) {
    if (!defined(a) || !defined(b)) return defined(a) != defined(b);
    return std::fabs(a - b) > kMovedEpsilon;
}

} // namespace

CStkPntDlg::CStkPntDlg(StkManager& manager)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kWideTemplate : kTemplate, nullptr), manager_(manager) {
    MapControl(EN_CHANGE, kPointId, [this] { OnIdChanged(); });
    MapControl(EN_KILLFOCUS, kPointId, [this] { OnIdKillFocus(); });
    MapControl(EN_KILLFOCUS, kDirection, [this] { OnDirectionKillFocus(); });
    MapControl(EN_KILLFOCUS, kDistance, [this] { OnDistanceKillFocus(); });
    MapControl(EN_KILLFOCUS, kElevation, [this] { OnElevationKillFocus(); });
    MapCommand(kPrevious, [this] { OnPrevious(); });
    MapCommand(kNext, [this] { OnNext(); });
    MapCommand(kNearest, [this] { OnNearest(); });
    MapCommand(kUseList, [this] { OnUseList(); });
    MapCommand(kCurrentPoint, [this] { OnCurrentPoint(); });
    MapCommand(kStakeList, [this] { OnStakeList(); });
    MapMessage(kSelectIdMessage, [this](WPARAM, LPARAM) {
        selectId();
        return LRESULT(0);
    });
}

CStkPntDlg::~CStkPntDlg() = default;

int CStkPntDlg::ShowModeless(int show) {
    SetHelpPage(L"stake_points.htm");
    return CXGDialog::ShowModeless(show);
}

BOOL CStkPntDlg::DestroyWindow() {
    buttonsReady_ = false;
    return CXGDialog::DestroyWindow();
}

void CStkPntDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kPointId, m_edtId);
    DDX_Control(dx, kElevation, m_edtElevation);
    DDX_Control(dx, kDirection, m_edtDirection);
    DDX_Control(dx, kDistance, m_edtDistance);
    DDX_Text(dx, kPointId, m_strId);
    const UINT labels[3] = {kAxisLabel0, kAxisLabel1, kAxisLabel2};
    for (int i = 0; i < 3; ++i)
        DDX_Text(dx, int(labels[i]), m_strAxis[i]);
    // Only two axis values are exchanged as plain text, because the third is the editable
    // elevation field.
    DDX_Text(dx, kAxisValue0, m_strValue[0]);
    DDX_Text(dx, kAxisValue1, m_strValue[1]);
    DDX_Text(dx, kElevation, m_strElevation);
    DDX_Text(dx, kDescription, m_strDescription);
    DDX_Text(dx, kDirection, m_strDirection);
    DDX_Text(dx, kDistance, m_strDistance);
    DDX_Check(dx, kNoLayout, NoLayoutDlg);
}

BOOL CStkPntDlg::OnInitDialog() {
    SetTitle(CString(CLoadStr(kTitle)));
    SetButtonLayout(3);
    SetOkButton(CString(CLoadStr(kStakeCaption)));
    CXGDialog::OnInitDialog();
    m_btnPrevious.Initialize(this, kPrevious, 0, CString(CLoadStr(kPreviousTip)), 0, kIconSize, 1);
    m_btnNext.Initialize(this, kNext, 0, CString(CLoadStr(kNextTip)), 0, kIconSize, 1);
    m_btnNearest.Initialize(this, kNearest, 0, CString(CLoadStr(kNearestTip)), 1, kIconSize, 1);
    m_btnUseList.Initialize(this, kUseList, 0, CString(CLoadStr(kUseListTip)), 1, kIconSize, 1);
    m_btnStakeList.Initialize(this, kStakeList, kStakeListIcon, CString(CLoadStr(kStakeListTip)), 0,
                              kSmallIcon, 1);
    m_btnCurrentPoint.Initialize(this, kCurrentPoint, kCurrentPointIcon, CString(CLoadStr(kCurrentPointTip)),
                                 1, kIconSize, 1);
    m_btnCurrentPoint.SetAlign(kAlignRight);
    buttonsReady_ = true;
    m_edtId.Init(kIdMode, this);
    m_edtDirection.Init(kDirectionMode, this);
    m_edtDistance.Init(kLengthMode, this);
    m_edtElevation.Init(kLengthMode, this);
    show(kRoles, false);
    show(kHidden, false);
    UpdateDisplay();
    selectId();
    // FALSE tells the system not to give the focus to the default control, as the id field is
    // meant to have it.
    return FALSE;
}

void CStkPntDlg::selectId() {
    if (!m_edtId.GetSafeHwnd() || !IsWindowVisible()) return;
    m_edtId.SetFocus();
    m_edtId.SetSel(0, -1);
}

// Selects at once and again through the message queue, so that a focus change made later in the
// same call does not win.
void CStkPntDlg::selectIdAfterOpening() {
    selectId();
    if (GetSafeHwnd()) PostMessage(kSelectIdMessage, 0, 0);
}

// Null keeps the present design point, except for a background point, which closes the dialog
// through OnCancel. The offsets are not cleared, so they apply to the new point too. The id must
// be set before UpdateDisplay, which looks the point up by it.
void CStkPntDlg::SetPoint(const Pnt* point) {
    if (point) {
        DesignPnt = *point;
    } else if (isBackground()) {
        OnCancel();
        return;
    }
    StakePnt = DesignPnt;
    m_strId = DesignPnt.idTxt;
    UseStakeList = manager_.GetUseStkList();
    UseCurrentPoint = manager_.GetUseCurrentPoint();
    fillControls();
    UpdateDisplay();
    selectIdAfterOpening();
}

// A direction alone counts, even though UpdateDisplay moves the point only when the distance is
// not zero. A height offset does not count: 2 units up with no direction or distance gives 0.
int CStkPntDlg::HasOffset() const {
    return std::fabs(OffsetDistance) > kOffsetEpsilon || std::fabs(OffsetDirection) > kOffsetEpsilon ? 1 : 0;
}

bool CStkPntDlg::isBackground() const {
    return DesignPnt.flag == kOwnerBackground || DesignPnt.flag == kOwnerOther;
}

void CStkPntDlg::fillControls() {
    if (!GetSafeHwnd()) return;
    // Writing the id field sends a change of its own, which is not the user's.
    filling_ = true;
    UpdateData(FALSE);
    filling_ = false;
}

void CStkPntDlg::UpdateDisplay() {
    // Starting over from the design point keeps repeated calls from adding the offsets up:
    // elevation 100 with a height offset of 1.5 gives 101.5 on every refresh, not 103 on the
    // second.
    StakePnt = DesignPnt;
    if (OffsetDistance != 0.0) dcalc_trav(&DesignPnt, OffsetDirection, OffsetDistance, &StakePnt, kUnscaled);
    if (defined(StakePnt.elev)) StakePnt.elev += HeightOffset;
    if (!GetSafeHwnd()) return;
    CSurveyUtility& u = utility();
    for (int i = 0; i < 3; ++i)
        m_strAxis[i] = u.GetCoordLabel(i, 0, 0, 0, 0);
    if (defined(DesignPnt.east) && defined(DesignPnt.north)) {
        u.SetCoordValue(&StakePnt);
        m_strValue[0] = u.GetCoordValue(0, 0, 0, -1);
        m_strValue[1] = u.GetCoordValue(1, 0, 0, -1);
        m_strDescription = DesignPnt.desc;
    } else {
        m_strValue[0].Empty();
        m_strValue[1].Empty();
        m_strDescription.Empty();
    }
    CStakeBarServices& s = CStakeBarServices::Current();
    m_strDistance = s.FormatLength(OffsetDistance, 0);
    m_strElevation = s.FormatLength(StakePnt.elev, 0);
    m_strDirection = s.FormatAngle(OffsetDirection, 1);
    if (isBackground()) {
        enable(kPrevious, false);
        enable(kNext, false);
    }
    show(kStakeList, !isBackground());
    show(kUseList, !isBackground());
    // A background point only needs an id text. Any other id must be found by the services, so the
    // stake button is off while a half-typed id matches nothing.
    const bool stakeable =
        isBackground() ? !m_strId.IsEmpty() : StkServices::Current().GetPoint(m_strId) != nullptr;
    if (CBtn* stake = GetFooterButton(IDOK)) stake->EnableWindow(stakeable ? TRUE : FALSE);
    // An offset clears and disables the check box, so OnOK does not turn the layout dialog off for
    // an offset point. This has to precede fillControls, which writes the box.
    if (HasOffset()) NoLayoutDlg = 0;
    enable(kNoLayout, HasOffset() == 0);
    if (buttonsReady_) {
        setCheck(m_btnNearest, manager_.GetFindNextNearest());
        setCheck(m_btnUseList, UseStakeList);
        setCheck(m_btnCurrentPoint, UseCurrentPoint);
    }
    fillControls();
}

void CStkPntDlg::OnIdChanged() {
    // Without this return, an id written by fillControls would be taken for typing and would
    // recall the point again.
    if (filling_) return;
    // Typing keeps the focus in the field; a change while it leaves (its empty mark cleared) must
    // not call it back, or the field keeps the focus believing it lost it.
    const bool typing = m_edtId.GetSafeHwnd() && ::GetFocus() == m_edtId.GetSafeHwnd();
    if (GetSafeHwnd()) UpdateData(TRUE);
    recallDesign();
    UpdateDisplay();
    if (typing) m_edtId.SetFocus();
}

// An id that matches nothing clears the design point, which blanks the coordinates. This runs on
// each change of the id: if points 1 and 12 exist, typing 12 shows point 1 first and then point
// 12.
void CStkPntDlg::recallDesign() {
    if (CgPoint* point = StkServices::Current().GetPoint(m_strId))
        point->getPnt(&DesignPnt);
    else
        DesignPnt.InitPnt();
}

void CStkPntDlg::OnIdKillFocus() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    // A point held by the field itself goes first, and its own id then replaces the text; only
    // without one is the text looked up.
    if (CgPoint* picked = m_edtId.GetSafeHwnd() ? m_edtId.GetPoint() : nullptr) {
        picked->getPnt(&DesignPnt);
        m_strId = DesignPnt.idTxt;
    } else {
        recallDesign();
    }
    UpdateDisplay();
}

// The search starts from the current design point, which stays if nothing is found. Stepping also
// ends nearest mode and drops the height offset, while the offset direction and distance are kept
// for the next point.
void CStkPntDlg::step(bool forward) {
    CWaitCursor wait;
    enable(forward ? kPrevious : kNext, true);
    manager_.SetFindNextNearest(0);
    Pnt found;
    const int ok = forward ? manager_.FindNextPoint(&DesignPnt, &found, UseStakeList)
                           : manager_.FindPrevPoint(&DesignPnt, &found, UseStakeList);
    if (ok) DesignPnt = found;
    m_strId = DesignPnt.idTxt;
    StakePnt = DesignPnt;
    HeightOffset = 0.0;
    UpdateDisplay();
}

void CStkPntDlg::OnPrevious() {
    step(false);
}

void CStkPntDlg::OnNext() {
    step(true);
}

// Turning the mode on searches at once; turning it off keeps the point but still clears the height
// offset. The mode stays on even if the search finds nothing.
void CStkPntDlg::OnNearest() {
    manager_.SetFindNextNearest(manager_.GetFindNextNearest() == 1 ? 0 : 1);
    if (manager_.GetFindNextNearest() == 1) findNearest();
    HeightOffset = 0.0;
    UpdateDisplay();
}

// A connected instrument overrides the receiver. The receiver's position is written first and
// replaced only when the manager, or failing that the station point, supplies one, so it survives
// if neither does.
int CStkPntDlg::instrumentPosition(Pnt* out) const {
    StkServices& s = StkServices::Current();
    int found = 0;
    if (s.IsReceiverActive() == 1) found = s.GetGnssPosition(out) == 1 && out->IsDefined();
    if (s.IsConnected() == 1) {
        Pnt position;
        if (manager_.GetCurrentPosition(&position) == 1 ||
            (s.GetStationPnt(&position) == 1 && position.IsDefined())) {
            *out = position;
            found = 1;
        }
    }
    return found;
}

void CStkPntDlg::findNearest() {
    Pnt position;
    // Without a position the search ends silently; the message below is only for a search that
    // found no point.
    if (!instrumentPosition(&position)) return;
    CWaitCursor wait;
    Pnt work(position.east, position.north, position.elev);
    Pnt* found = nullptr;
    if (manager_.FindPointToStake(&work, nullptr, 1, UseStakeList, &found) && found) {
        DesignPnt = *found;
        StakePnt = DesignPnt;
        m_strId = DesignPnt.idTxt;
        return;
    }
    CPrompt box(GetTitle(), this);
    box.ShowMessage(CString(CLoadStr(UseStakeList == 1 ? kNoNearestInList : kNoNearest)));
}

void CStkPntDlg::OnUseList() {
    UseStakeList = m_btnUseList.GetCheck();
    if (UseStakeList != manager_.GetUseStkList()) manager_.SetUseStkList(UseStakeList);
    UpdateDisplay();
}

void CStkPntDlg::OnCurrentPoint() {
    UseCurrentPoint = m_btnCurrentPoint.GetCheck();
    if (UseCurrentPoint != manager_.GetUseCurrentPoint()) manager_.SetUseCurrentPoint(UseCurrentPoint);
    UpdateDisplay();
}

bool CStkPntDlg::readOffset(Entry kind, const CString& text, const CString& shown, double empty,
                            double* value) {
    // Untouched text keeps the stored number with all its digits: 12.3456 shown as 12.35 would
    // otherwise become 12.35 just by leaving the field. Below, a refusal leaves the value as it
    // was, and empty text takes the caller's substitute.
    if (text == shown) return true;
    double read = 0.0;
    const typed::Taken taken = kind == Entry::Angle ? typed::Angle(utility(), text, &read, true, 0, 0, 0)
                                                    : typed::Length(utility(), text, &read, true, 0, 0, 0);
    if (taken == typed::Taken::Refused) return false;
    *value = taken == typed::Taken::Empty ? empty : read;
    return true;
}

// The refresh comes first and puts the last accepted value back in the field; only then is the
// refusal dealt with.
void CStkPntDlg::showAfterEntry(bool read, CEditEx& field) {
    UpdateDisplay();
    if (!read) typed::Refuse(&field);
}

// An empty direction or distance is no offset.
void CStkPntDlg::OnDirectionKillFocus() {
    // Must be saved before UpdateData overwrites the member, or readOffset would compare the new
    // text with itself and never see a change.
    const CString shown = m_strDirection;
    if (GetSafeHwnd()) UpdateData(TRUE);
    showAfterEntry(readOffset(Entry::Angle, m_strDirection, shown, 0.0, &OffsetDirection), m_edtDirection);
}

void CStkPntDlg::OnDistanceKillFocus() {
    const CString shown = m_strDistance;
    if (GetSafeHwnd()) UpdateData(TRUE);
    showAfterEntry(readOffset(Entry::Length, m_strDistance, shown, 0.0, &OffsetDistance), m_edtDistance);
}

// An empty elevation is the design point's own.
void CStkPntDlg::OnElevationKillFocus() {
    const CString shown = m_strElevation;
    if (GetSafeHwnd()) UpdateData(TRUE);
    double value = StakePnt.elev;
    const bool read = readOffset(Entry::Length, m_strElevation, shown, DesignPnt.elev, &value);
    if (read) {
        // The elevation is kept as a difference from the design: 101.5 over a design of 100 stores
        // 1.5, which UpdateDisplay adds back. Empty text yields the design elevation and so a
        // difference of 0.
        HeightOffset = defined(DesignPnt.elev) && defined(value) ? value - DesignPnt.elev : 0.0;
        StakePnt.elev = value;
    }
    showAfterEntry(read, m_edtElevation);
}

void CStkPntDlg::OnStakeList() {
    CloseModeless();
    // The list receives the address of a member, so this object must outlive its use there.
    StkDialogServices::Current().ShowStakeListFor(this, &DesignPnt);
}

void CStkPntDlg::OnOK() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    // A stake point that differs from the design point must not carry its cgPoint along; an
    // unmoved one keeps it.
    if (moved(StakePnt.east, DesignPnt.east) || moved(StakePnt.north, DesignPnt.north) ||
        moved(StakePnt.elev, DesignPnt.elev))
        StakePnt.cgPoint = nullptr;
    if (NoLayoutDlg == 1) manager_.SetShowPointLayoutDlg(0);
    const Pnt stake = StakePnt;
    StkServices::Current().ActivateStakePoint(&stake);
    CloseModeless();
}

void CStkPntDlg::OnCancel() {
    // Cleared so that the next opening does not begin with the old point and offsets; after OK
    // they remain.
    OffsetDirection = OffsetDistance = HeightOffset = 0.0;
    DesignPnt.InitPnt();
    StakePnt.InitPnt();
    CloseModeless();
    if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, kShowMenuCommand, 0);
}

void CStkPntDlg::show(UINT id, bool on) {
    if (CWnd* control = GetSafeHwnd() ? GetDlgItem(id) : nullptr) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

void CStkPntDlg::enable(UINT id, bool on) {
    if (CWnd* control = GetSafeHwnd() ? GetDlgItem(id) : nullptr) control->EnableWindow(on ? TRUE : FALSE);
}

void CStkPntDlg::setCheck(CBtn& button, int on) {
    if (button.GetSafeHwnd() && button.GetCheck() != on) button.SetCheck(on);
}

void CStkPntDlg::OnLayout(const CRect& body) {
    const int gap = X(4);
    if (!CQVBaseApp::RunsLandscape()) {
        // Stacks from the top down: placeFields returns the top for the buttons, and
        // placeButtonRows the top for the check box.
        const int top = placeButtonRows(body, placeFields(body, X(70), Y(22), body.right));
        place(kNoLayout, body.left + gap, top, body.Width() - 2 * gap, Y(22));
        return;
    }
    // Wide and low, the fields take the left part in lower rows and the point buttons a column on
    // the right, the check box the width under both.
    const int split = body.left + body.Width() * 5 / 8;
    // The fields get five eighths of the width: a body 640 wide splits at 400, leaving 240 for the
    // buttons.
    const int top = placeFields(body, X(64), Y(20), split);
    placeButtonColumn(CRect(split, body.top, body.right, body.bottom));
    place(kNoLayout, body.left + gap, top, body.Width() - 2 * gap, Y(22));
}

void CStkPntDlg::place(UINT id, int x, int y, int w, int h) {
    if (CWnd* c = GetDlgItem(id)) c->MoveWindow(x, y, w, h);
}

int CStkPntDlg::placeFields(const CRect& body, int label, int row, int right) {
    const int gap = X(4);
    const int fieldLeft = body.left + gap + label;
    // The three gaps are one before the label and two after the field. With a gap of 4, a label of
    // 70, the body at 0 and a right edge of 320, the field starts at 74, is 238 wide and ends at
    // 312.
    const int fieldWidth = right - body.left - label - 3 * gap;
    int y = body.top + gap;
    place(kIdLabel, body.left + gap, y, label, row);
    place(kPointId, fieldLeft, y, fieldWidth, row);
    y += row + Y(2);
    place(kDescription, fieldLeft, y, fieldWidth, row);
    y += row + Y(2);
    const UINT labels[5] = {kAxisLabel0, kAxisLabel1, kAxisLabel2, kDirectionLabel, kDistanceLabel};
    const UINT values[5] = {kAxisValue0, kAxisValue1, kElevation, kDirection, kDistance};
    for (int i = 0; i < 5; ++i) {
        place(labels[i], body.left + gap, y, label, row);
        place(values[i], fieldLeft, y, fieldWidth, row);
        y += row + Y(2);
    }
    // What follows the fields keeps a wider gap from them than they keep from each other.
    return y - Y(2) + Y(4);
}

int CStkPntDlg::placeButtonRows(const CRect& body, int top) {
    const int gap = X(4), button = Y(28);
    // The point buttons in one row: previous, next, nearest, stake list in use, the list itself.
    const UINT row1[5] = {kPrevious, kNext, kNearest, kUseList, kStakeList};
    // Six gaps frame five buttons. A body of 324 with a gap of 4 gives 60 each, starting at 4, 68,
    // 132, 196 and 260; any remainder of the division stays free on the right.
    const int width = (body.Width() - 6 * gap) / 5;
    int y = top;
    for (int i = 0; i < 5; ++i)
        place(row1[i], body.left + gap + i * (width + gap), y, width, button);
    y += button + Y(2);
    place(kCurrentPoint, body.left + gap, y, body.Width() - 2 * gap, button);
    return y + button + Y(2);
}

void CStkPntDlg::placeButtonColumn(const CRect& column) {
    const int gap = X(4), button = Y(28);
    // Only the right edge needs a gap, since the fields end two gaps before the column begins.
    const int left = column.left, width = column.Width() - gap;
    const int half = (width - gap) / 2;
    // Two to a row where a short caption fits half the column.
    const UINT pairs[2][2] = {{kPrevious, kNext}, {kNearest, kUseList}};
    int y = column.top + gap;
    for (const auto& pair : pairs) {
        place(pair[0], left, y, half, button);
        // Placed from the right edge so that an odd pixel goes to the middle: a width of 121 with
        // a gap of 4 gives halves of 58, the second running from 63 to 121.
        place(pair[1], left + width - half, y, half, button);
        y += button + Y(2);
    }
    place(kStakeList, left, y, width, button);
    place(kCurrentPoint, left, y + button + Y(2), width, button);
}
