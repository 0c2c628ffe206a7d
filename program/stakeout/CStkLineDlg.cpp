/*
 * Turns a figure, a start station, a station and an offset into a work alignment and a point to
 * stake. The numeric members are the truth and the texts only their shown form: a handler pulls
 * the texts in, changes a number or the mode, and calls UpdateDisplay, which rebuilds texts and
 * controls. Start supplies the figure and rereads the increments, or has the selection tool ask
 * for a line. OK builds the alignment, closes the dialog and only then passes the result on.
 */
#include "program/stakeout/CStkLineDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

enum Text : UINT {
    kTitle = 22709,
    kStakePointCaption = 22710,
    kStakeLineCaption = 22711,
    kModeStationOffsetText = 22717,
    kNoLine = 22718,
    kDrawingArc = 22765,
    kDrawingPolyline = 22766,
    kDrawingLine = 22767,
    kFigureWord = 22768,
    kArcThroughThree = 22770,
    kArcThroughTwo = 22771,
    kArcThree = 22772,
    kSingleNode = 22774,
    kArcTwo = 22782,
    kStraight = 27572,
    // Text 20902 reads "Counter-clockwise" for the curve editor; the offset step needs its own.
    kOffsetLeft = 41300,
    kOffsetRight = 20243,
    kForwardTip = 41301,
    kBackTip = 41302,
    kPickTip = 41303,
};

constexpr int kStakeIcon = 637;
constexpr int kIconSize = 32;
constexpr int kFooterOkCancel = 3;
constexpr UINT kShowMenuCommand = 2589;
constexpr UINT kLengthMode = 260;
// Figure types of lines that come from a background drawing or another tool.
constexpr short kDrawingFigure = 6;
constexpr short kOtherFigure = 7;
// The second node's secondary value of a drawing figure: 2 an arc, 1 a polyline.
constexpr short kDrawingArcKind = 2;
constexpr short kDrawingPolylineKind = 1;

// The order must match the Field enumerators, because texts_ and fields_ are indexed with the same
// i as this table.
constexpr UINT kFieldIds[] = {CStkLineDlg::kStartStation, CStkLineDlg::kStation,
                              CStkLineDlg::kStationInterval, CStkLineDlg::kOffset,
                              CStkLineDlg::kOffsetInterval};
// Visible only while staking at a station and offset. The start station is among them, so it
// cannot be edited in whole-line mode, although it still sets that alignment's first station.
constexpr UINT kStationGroup[] = {2982, 772,  752,  1235, 746,  1739, 1727, 1153,
                                  2935, 2988, 2989, 2909, 1711, 2711, 821,  823};
constexpr UINT kLineGroup[] = {1155, 825, 3304, 3305};

CSurveyUtility& utility() {
    static CSurveyUtility defaults;
    CQVBaseApp* app = CQVBaseApp::Current();
    auto* own = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
    return own ? *own : defaults;
}

CString lengthText(double value, int station) {
    return utility().FormatUnitLen(value, station, 0, 0, -1);
}

// The parser tells the user about a text it cannot read; that text counts as 0.
double parseLength(const CString& text) {
    return utility().ParseUnitLen(text, 0, 0, 1, nullptr, 0, 0);
}

CString format(UINT id, const CString& a, const CString& b = CString(), const CString& c = CString(),
               const CString& d = CString()) {
    CString text;
    text.Format(CLoadStr(id).GetString(), a.GetString(), b.GetString(), c.GetString(), d.GetString());
    return text;
}

// The second node's kind picks the wording: 2 gives the arc, 1 the polyline, and any other value,
// or a missing second node, the plain line.
CString drawingCaption(const FigInfo& line, const SegmentPnt* second) {
    const short kind = second ? second->segKind : 0;
    const UINT id = kind == kDrawingArcKind        ? kDrawingArc
                    : kind == kDrawingPolylineKind ? kDrawingPolyline
                                                   : kDrawingLine;
    return format(id, line.desc);
}

} // namespace

// The screen orientation fixes the template for the life of the object. The increments are read
// here and again in Start, so a change made in the manager between openings is picked up.
CStkLineDlg::CStkLineDlg(StkManager& manager)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kWideTemplate : kTemplate, nullptr), Object(nullptr),
      manager_(manager) {
    StationInterval = manager.GetStationInterval();
    OffsetInterval = manager.GetOffsetInterval();
    MapControl(EN_KILLFOCUS, kStartStation, [this] { OnStartStationKillFocus(); });
    MapControl(EN_KILLFOCUS, kStation, [this] { OnStationKillFocus(); });
    MapControl(EN_KILLFOCUS, kStationInterval, [this] { OnStationIntervalKillFocus(); });
    MapControl(EN_KILLFOCUS, kOffsetInterval, [this] { OnOffsetIntervalKillFocus(); });
    MapControl(EN_KILLFOCUS, kOffset, [this] { OnOffsetKillFocus(); });
    MapCommand(kStationForward, [this] { OnStationForward(); });
    MapCommand(kStationBack, [this] { OnStationBack(); });
    MapCommand(kOffsetPlus, [this] { OnOffsetPlus(); });
    MapCommand(kOffsetMinus, [this] { OnOffsetMinus(); });
    MapCommand(kModeStationOffset, [this] { OnModeStationOffset(); });
    MapCommand(kModeWholeLine, [this] { OnModeWholeLine(); });
    MapCommand(kPickLine, [this] { OnPickLine(); });
}

CStkLineDlg::~CStkLineDlg() = default;

int CStkLineDlg::ShowModeless(int show) {
    SetHelpPage(L"Stake_Line.htm");
    return CXGDialog::ShowModeless(show);
}

// The object can be shown again after its window is gone. Clearing the flags makes the next window
// initialize its buttons before they are touched, and move its whole-line group from the template
// position again.
BOOL CStkLineDlg::DestroyWindow() {
    buttonsReady_ = false;
    linePlaced_ = false;
    return CXGDialog::DestroyWindow();
}

void CStkLineDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (int i = 0; i < kFieldCount; ++i)
        DDX_Text(dx, int(kFieldIds[i]), texts_[size_t(i)]);
}

BOOL CStkLineDlg::OnInitDialog() {
    SetTitle(CString(CLoadStr(kTitle)));
    SetOkButton(CString(CLoadStr(kStakePointCaption)), 0);
    SetButtonLayout(kFooterOkCancel);
    CXGDialog::OnInitDialog();
    m_btnPick.Initialize(this, kPickLine, 0, CString(CLoadStr(kPickTip)), 0, kIconSize, 1);
    m_btnForward.Initialize(this, kStationForward, 0, CString(CLoadStr(kForwardTip)), 0, kIconSize, 1);
    m_btnBack.Initialize(this, kStationBack, 0, CString(CLoadStr(kBackTip)), 0, kIconSize, 1);
    m_btnMinus.Initialize(this, kOffsetMinus, 0, CString(), 0, kIconSize, 1);
    m_btnPlus.Initialize(this, kOffsetPlus, 0, CString(), 0, kIconSize, 1);
    m_btnStationOffset.Initialize(this, kModeStationOffset, 0, CString(), 1, kIconSize, 1);
    m_btnWholeLine.Initialize(this, kModeWholeLine, 0, CString(), 1, kIconSize, 1);
    m_btnStationOffset.SetWindowText(CString(CLoadStr(kModeStationOffsetText)));
    m_btnWholeLine.SetWindowText(CString(CLoadStr(kTitle)));
    buttonsReady_ = true;
    for (int i = 0; i < kFieldCount; ++i) {
        fields_[size_t(i)].SubclassDlgItem(kFieldIds[i], this);
        fields_[size_t(i)].Init(kLengthMode, this);
    }
    UpdateDisplay();
    return TRUE;
}

// The line is replaced even by null, while the mode, the stations and the offset stay as they were
// last left.
int CStkLineDlg::Start(FigInfo* line, int pickIfNone) {
    Line = line;
    StationInterval = manager_.GetStationInterval();
    OffsetInterval = manager_.GetOffsetInterval();
    UpdateDisplay();
    if (!line && pickIfNone == 1) pickLine();
    return 1;
}

void CStkLineDlg::pickLine() {
    if (GetSafeHwnd()) CloseModeless();
    StkServices::Current().SelectLine(this);
}

// Names at most the first three nodes, however long the figure is. Otherwise the second node
// decides: with nodes 1, 2 and 3 and the second a point on an arc, the three-point text gets the
// label, 1, 2 and 3; if the figure ends at 2, the two-point text is used.
CString CStkLineDlg::GetLineCaption(const FigInfo* line) {
    const SegmentPnt* first = line ? line->firstNode : nullptr;
    if (!first) return CString();
    const SegmentPnt* second = first->next;
    if (line->figType == kDrawingFigure) return drawingCaption(*line, second);
    if (line->figType == kOtherFigure) return CString(CLoadStr(kFigureWord));
    const CString label = line->GetDisplayName();
    if (!second) return format(kSingleNode, label, first->pnt.idTxt);
    const SegmentPnt* third = second->next;
    switch (second->nodeType) {
    case SegmentPnt::kPointOnArc:
        return third ? format(kArcThroughThree, label, first->pnt.idTxt, second->pnt.idTxt, third->pnt.idTxt)
                     : format(kArcThroughTwo, label, first->pnt.idTxt, second->pnt.idTxt);
    case SegmentPnt::kArcCentreShort:
    case SegmentPnt::kArcCentreLong:
        return third ? format(kArcThree, label, first->pnt.idTxt, second->pnt.idTxt, third->pnt.idTxt)
                     : format(kArcTwo, label, first->pnt.idTxt, second->pnt.idTxt);
    default:
        return format(kStraight, label, first->pnt.idTxt, second->pnt.idTxt);
    }
}

// Each text is rebuilt from its number, so typed text that was not parsed yet is lost here; a
// caller must store the number first.
void CStkLineDlg::UpdateDisplay() {
    texts_[kStartText] = lengthText(StartStation, 1);
    texts_[kStationText] = lengthText(Station, 1);
    texts_[kStationIntervalText] = lengthText(StationInterval, 0);
    texts_[kOffsetText] = lengthText(Offset, 0);
    texts_[kOffsetIntervalText] = lengthText(OffsetInterval, 0);
    if (!GetSafeHwnd()) return;
    updateFooter();
    if (buttonsReady_) {
        setCheck(m_btnStationOffset, Mode == kModeStationOffsetCode ? 1 : 0);
        setCheck(m_btnWholeLine, Mode == kModeWholeLineCode ? 1 : 0);
        setText(m_btnMinus, CString(CLoadStr(kOffsetLeft)));
        setText(m_btnPlus, CString(CLoadStr(kOffsetRight)));
    }
    // A null line gets the no-line text, while a figure without nodes gets an empty caption from
    // GetLineCaption.
    if (CWnd* label = GetDlgItem(int(kLineCaption)))
        setText(*label, Line ? GetLineCaption(Line) : CString(CLoadStr(kNoLine)));
    showGroups();
    placeLineGroup();
    fillControls();
}

// Caption and icon are compared with what the button already has, so a refresh that changes
// nothing leaves the footer alone.
void CStkLineDlg::updateFooter() {
    const CString caption(CLoadStr(Mode == kModeWholeLineCode ? kStakeLineCaption : kStakePointCaption));
    CBtn* stake = GetFooterButton(IDOK);
    if (!stake) return;
    CString shown;
    stake->GetWindowText(shown);
    if (shown != caption || stake->GetIcon() != kStakeIcon) {
        SetOkButton(caption, kStakeIcon);
        UpdateButtons();
    }
    if ((stake->IsWindowEnabled() != 0) != (Line != nullptr)) stake->EnableWindow(Line ? TRUE : FALSE);
}

// Only what changes is touched: showing a button again while it is pressed would drop the press.
void CStkLineDlg::show(UINT id, bool on) {
    CWnd* control = GetDlgItem(int(id));
    if (control && (control->IsWindowVisible() != 0) != on) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

void CStkLineDlg::setText(CWnd& control, const CString& text) {
    CString shown;
    control.GetWindowText(shown);
    if (shown != text) control.SetWindowText(text);
}

// One group is hidden exactly when the other is shown. The two mode buttons are in neither table,
// so this never hides them.
void CStkLineDlg::showGroups() {
    const bool wholeLine = Mode == kModeWholeLineCode;
    for (UINT id : kStationGroup)
        show(id, !wholeLine);
    for (UINT id : kLineGroup)
        show(id, wholeLine);
}

// The whole-line group sits beside the other in the template and takes its place once.
void CStkLineDlg::placeLineGroup() {
    if (linePlaced_) return;
    CWnd* anchor = GetDlgItem(int(kFirstStationLabel));
    CWnd* first = GetDlgItem(int(kFirstLineLabel));
    if (!anchor || !first) return;
    CRect to, from;
    anchor->GetWindowRect(&to);
    first->GetWindowRect(&from);
    // The shift is a plain difference, so it can be taken in screen coordinates and added to
    // client ones. With the anchor at left 40 and the first line label at 240, dx is -200, and a
    // control at client 260 moves to 60.
    const int dx = to.left - from.left, dy = to.top - from.top;
    for (UINT id : kLineGroup) {
        CWnd* control = GetDlgItem(int(id));
        if (!control) continue;
        CRect r;
        control->GetWindowRect(&r);
        // MoveWindow on a child expects the parent's client coordinates, while GetWindowRect gives
        // screen ones.
        ScreenToClient(&r);
        control->MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height());
    }
    linePlaced_ = true;
}

void CStkLineDlg::fillControls() {
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CStkLineDlg::readFields() {
    if (GetSafeHwnd()) UpdateData(TRUE);
}

void CStkLineDlg::setCheck(CBtn& button, int on) {
    if (button.GetSafeHwnd() && button.GetCheck() != on) button.SetCheck(on);
}

// A new start station also resets the station to it, while an equal value keeps the station. With
// start 0 and station 50, entering 100 makes both 100.
void CStkLineDlg::OnStartStationKillFocus() {
    readFields();
    const double value = parseLength(texts_[kStartText]);
    if (value != StartStation) {
        StartStation = value;
        Station = value;
    }
    UpdateDisplay();
}

void CStkLineDlg::OnStationKillFocus() {
    readFields();
    Station = parseLength(texts_[kStationText]);
    UpdateDisplay();
}

// The manager's copy is the reference: settings are saved only if the parsed increment differs
// from it, not each time the field is left.
void CStkLineDlg::OnStationIntervalKillFocus() {
    readFields();
    StationInterval = parseLength(texts_[kStationIntervalText]);
    if (StationInterval != manager_.GetStationInterval()) {
        manager_.SetStationInterval(StationInterval);
        StkServices::Current().SaveSettings();
    }
    UpdateDisplay();
}

void CStkLineDlg::OnOffsetIntervalKillFocus() {
    readFields();
    OffsetInterval = parseLength(texts_[kOffsetIntervalText]);
    if (OffsetInterval != manager_.GetOffsetInterval()) {
        manager_.SetOffsetInterval(OffsetInterval);
        StkServices::Current().SaveSettings();
    }
    UpdateDisplay();
}

void CStkLineDlg::OnOffsetKillFocus() {
    readFields();
    Offset = parseLength(texts_[kOffsetText]);
    UpdateDisplay();
}

// Steps from the numbers the focus handlers stored, not from the text just read: 100 with an
// interval of 25 becomes 125. The result is not limited to the line's length here; OnOK finds out
// whether a point exists there.
void CStkLineDlg::OnStationForward() {
    readFields();
    Station += StationInterval;
    UpdateDisplay();
}

void CStkLineDlg::OnStationBack() {
    readFields();
    Station -= StationInterval;
    UpdateDisplay();
}

void CStkLineDlg::OnOffsetPlus() {
    readFields();
    Offset += OffsetInterval;
    UpdateDisplay();
}

// The sign carries the side, so stepping below zero crosses the line: 0.5 less an increment of 1
// gives -0.5, half a unit to the left.
void CStkLineDlg::OnOffsetMinus() {
    readFields();
    Offset -= OffsetInterval;
    UpdateDisplay();
}

void CStkLineDlg::OnModeStationOffset() {
    readFields();
    Mode = kModeStationOffsetCode;
    UpdateDisplay();
}

void CStkLineDlg::OnModeWholeLine() {
    readFields();
    Mode = kModeWholeLineCode;
    UpdateDisplay();
}

void CStkLineDlg::OnPickLine() {
    readFields();
    pickLine();
}

// Needs a line with a first node, which OnOK checks. Rebuilding destroys the previous alignment,
// so a pointer obtained earlier through OnOK or GetWorkAlignment is no longer valid afterwards.
void CStkLineDlg::buildWorkAlignment() {
    WorkAlignment.reset();
    WorkAlignment = std::make_unique<AlignmentQV>(nullptr);
    CoordGeomCollectionQV& lists = WorkAlignment->GetCoordGeoms();
    lists.RemoveAll();
    auto* geometry = new CoordGeomQV(&lists);
    lists.Add(geometry);
    geometry->BuildFromFigure(Line->firstNode);
    // The elements are stationed from the start station along the line.
    const Pnt& start = Line->firstNode->pnt;
    WorkAlignment->SetStartPointAndStation(StartStation, start.east, start.north);
}

void CStkLineDlg::OnOK() {
    if (!Line || !Line->firstNode) return;
    readFields();
    if (Mode == kModeWholeLineCode) {
        buildWorkAlignment();
        CloseModeless();
        // The dialog keeps ownership of the alignment, so it must live, and must not rebuild, for
        // as long as the receiver uses the pointer.
        StkServices::Current().ActivateStakeLineAlignment(WorkAlignment.get());
        return;
    }
    Pnt point;
    point.InitPnt();
    // The distance counts from the line's beginning, so the start station is taken off: station
    // 150 with start 100 asks for 50 along the line. When no point results, the dialog stays open
    // and the previous alignment is untouched.
    if (!CFigures::GetPointAtDistance(Line, Station - StartStation, Offset, point)) return;
    buildWorkAlignment();
    CloseModeless();
    StkServices::Current().ActivateStakeLinePoint(WorkAlignment.get(), point, Station, Offset);
}

// The line, stations and offset keep their values for the next opening. The menu command is
// posted, not sent, so the frame handles it after this method has returned.
void CStkLineDlg::OnCancel() {
    if (CStakeBar* bar = CStakeBar::Instance()) bar->m_bFromLineDlg = 0;
    CStakeBarServices::Current().DrawStakeLine(nullptr);
    CloseModeless();
    if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, kShowMenuCommand, 0);
}
