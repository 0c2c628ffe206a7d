/*
 * Runs a modeless screen in two modes over one record: list mode gathers a station, its instrument
 * height and the backsight points, and results mode shows the orientation computed from the shots
 * taken to them. OK in list mode checks the entries, empties the shots and passes control to the
 * traverse controller, and AddObservation then files each shot. Points, use flags, backsight flags
 * and shots are parallel lists under one index, and grid row r shows index r - 1. The window
 * closes while a point is picked or observed, so whatever must outlast that lives in members, and
 * the pick callback finds the dialog again through a static pointer.
 */
#include "program/totalstation/screens/CDlgMultiBacksight.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/SysColor.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CInstrumentChoiceServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>

namespace {

enum Text : UINT {
    kTextError = 15981,
    kTextStationListed = 15982,
    kTextTooFew = 15983,
    kTextNoHeight = 15985,
    kTextListTitle = 15986,
    kTextResultsTitle = 15987,
    kTextObserveTitle = 15988,
    kTextSelectToObserve = 15989,
    kTextSelectToDelete = 15995,
    kTextNoStation = 16000,
    kTextAtStation = 16001,
    kTextPickPrompt = 21841,
    kTextStation = 15996,
    kTextHeight = 15997,
    kTextCorrection = 15998,
    kTextStandardError = 15999,
    kTextAdd = 15992,
    kTextDelete = 15993,
    kTextObserve = 15994,
};

// Column headings in display order for the two modes, four and seven columns. fillGrid writes its
// cells by fixed column numbers, so a change of order here needs the same change there.
constexpr UINT kListHeaders[] = {15060, 15061, 25069, 25070};
constexpr UINT kResultHeaders[] = {15060, 23245, 23243, 15990, 15991, 24208, 24209};
constexpr const wchar_t* kHelpPage = L"Multi_Backsight.htm";
constexpr UINT kStationModes = 8 | 16 | 32 | 256;
constexpr UINT kHeightMode = 512;
constexpr int kRowHeight = 22;
constexpr int kButtonHeight = 25;

// The pick callback is a plain function that receives no object, so the current dialog is kept
// here for it.
CDlgMultiBacksight*& registered() {
    static CDlgMultiBacksight* dialog = nullptr;
    return dialog;
}

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

CString angleText(double degrees) {
    return utility().FormatUnitAng(degrees, 0, 0, 0, -1);
}

CString lengthText(double value) {
    return utility().FormatUnitLen(value, 0, 0, 0, -1);
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

// A temporary COrientate does the lookup and only its resulting pointer is kept. Callers have to
// allow for null, as OnOK does for an unknown station.
CgPoint* projectPoint(const CString& id) {
    COrientate lookUp;
    lookUp.SetStationPoint(id);
    return lookUp.m_station;
}

void markAssistantDone() {
    TraverseCtrl* c = TraverseCtrl::Registered();
    if (c && c->GetUseAssistantOnOpen())
        CInstrumentChoiceServices::Current().SetAssistantMark(CInstrumentChoiceServices::kAssistantDone);
}

// The instrument's horizontal-angle tolerance: an angle (degrees) beyond it shows in the
// out-of-tolerance colour; without a profile nothing is out.
constexpr COLORREF kOutOfTolerance = RGB(202, 0, 0);
COLORREF toleranceColour(double degrees) {
    T2* driver = CT2Services::Current().GetDriver();
    const double seconds = driver ? driver->GetTolHorzAngle() : -1.0;
    // The angle is compared in seconds: 0.002 degrees is 7.2 seconds, out for a tolerance of 5 but
    // not for one of 10. A negative tolerance, used here when there is no driver, and an undefined
    // angle both give the default colour.
    const bool out = seconds >= 0 && defined(degrees) && std::fabs(degrees) * 3600.0 > seconds;
    return out ? kOutOfTolerance : CLR_DEFAULT;
}

} // namespace

CDlgMultiBacksight::CDlgMultiBacksight()
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, nullptr) {
    // A newly built dialog takes the registration over from an earlier one.
    registered() = this;
    MapCommand(kAdd, [this] { onAdd(); });
    MapCommand(kDelete, [this] { onDelete(); });
    MapCommand(kObserveAgain, [this] { onObserveAgain(); });
    MapControl(EN_KILLFOCUS, kHeight, [this] { onHeightLeft(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* note, LRESULT*) { onGridClick(note); });
}

CDlgMultiBacksight::~CDlgMultiBacksight() {
    // Only its own registration is cleared, so the end of an older dialog leaves a newer one
    // reachable.
    if (registered() == this) registered() = nullptr;
}

CDlgMultiBacksight* CDlgMultiBacksight::Registered() {
    return registered();
}

void CDlgMultiBacksight::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kStation, m_stationId);
    DDX_Text(dx, kHeight, m_heightText);
    DDX_Text(dx, kCorrection, m_correctionText);
    DDX_Text(dx, kStandardError, m_standardErrorText);
}

BOOL CDlgMultiBacksight::OnInitDialog() {
    SetHelpPage(kHelpPage);
    SetButtonLayout(3);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    // The size is a placeholder; OnLayout gives the real one and does nothing until this window
    // exists.
    m_grid.Create(CRect(0, 0, 10, 10), this, kGrid);
    m_stationField.SubclassDlgItem(kStation, this);
    m_heightField.SubclassDlgItem(kHeight, this);
    m_correctionField.SubclassDlgItem(kCorrection, this);
    m_standardErrorField.SubclassDlgItem(kStandardError, this);
    m_standardErrorLabel.SubclassDlgItem(kStandardErrorLabel, this);
    m_stationField.Init(kStationModes, this);
    m_heightField.Init(kHeightMode, this);
    const std::pair<CBtn*, UINT> buttons[] = {
        {&m_addButton, kAdd}, {&m_deleteButton, kDelete}, {&m_observeButton, kObserveAgain}};
    const UINT captions[] = {kTextAdd, kTextDelete, kTextObserve};
    for (int i = 0; i < 3; ++i) {
        buttons[i].first->Initialize(this, buttons[i].second, 0, CString(), 0, 32, 1);
        buttons[i].first->SetWindowText(text(captions[i]));
    }
    SetDlgItemText(kStationLabel, text(kTextStation));
    SetDlgItemText(kHeightLabel, text(kTextHeight));
    SetDlgItemText(kCorrectionLabel, text(kTextCorrection));
    SetDlgItemText(kStandardErrorLabel, text(kTextStandardError));
    // This only sets the member; the text reaches the field with the next UpdateData(FALSE), which
    // fillGrid does.
    m_heightText = lengthText(m_instrumentHeight);
    return TRUE;
}

// The points and shots are emptied together with the window, so nothing that runs after this call
// can still read them.
BOOL CDlgMultiBacksight::DestroyWindow() {
    m_record.Clear();
    return CXGDialog::DestroyWindow();
}

// The mode is set first so that whatever runs while the window is being shown already reads the
// new one.
void CDlgMultiBacksight::ShowInMode(int mode) {
    m_mode = mode;
    ShowModeless(1);
}

// Observe and Add are laid out in the same place, so one set has to be hidden whenever the other
// is shown.
void CDlgMultiBacksight::showResultControls(bool results) {
    const UINT ids[] = {kObserveAgain, kCorrection, kCorrectionLabel, kStandardError, kStandardErrorLabel};
    for (UINT id : ids)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(results ? SW_SHOW : SW_HIDE);
    for (UINT id : {kAdd, kDelete})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(results ? SW_HIDE : SW_SHOW);
}

// Brings the whole window into line with m_mode. The orientation is computed before the grid is
// filled, because the grid shows the residuals and fillGrid also puts the computed texts into
// their fields. The layout is redone because results mode has two more field rows above the grid.
void CDlgMultiBacksight::UpdateMode() {
    const bool results = m_mode == kResultsMode;
    m_stationField.EnableWindow(!results);
    m_heightField.EnableWindow(!results);
    SetTitle(text(results ? kTextResultsTitle : kTextListTitle));
    showResultControls(results);
    if (results)
        compute();
    else
        m_deleteButton.EnableWindow(GetPointCount() > 0);
    m_correctionField.EnableWindow(FALSE);
    m_standardErrorField.EnableWindow(FALSE);
    setupGrid();
    fillGrid();
    SetLayoutPending();
    CRect body;
    GetClientRect(&body);
    LayoutControls(body);
    OnLayout(body);
}

// Refreshes the correction and standard error texts in the members only. Both callers follow with
// fillGrid, which shows them and the new residuals.
void CDlgMultiBacksight::compute() {
    const int result = m_record.ComputeOrientation(&m_correction, &m_standardError);
    m_correctionText = angleText(m_correction);
    m_standardErrorText = angleText(m_standardError);
    if (m_standardErrorLabel.GetSafeHwnd()) {
        const COLORREF colour = toleranceColour(m_standardError);
        // CLR_DEFAULT means no special colour, so the label is given the system text colour
        // explicitly. This also takes off the red left by an earlier result.
        m_standardErrorLabel.SetTextColor(colour == CLR_DEFAULT ? GetSysColor(COLOR_BTNTEXT) : colour);
        m_standardErrorLabel.Invalidate();
    }
    // Backsights that all lie at the station give no weights and so no orientation.
    if (result < 0) {
        m_correctionText.Empty();
        m_standardErrorText.Empty();
    }
}

// Cuts the grid back to its heading row before the column count changes, so no cells of the other
// mode stay behind. fillGrid must follow to add the point rows.
void CDlgMultiBacksight::setupGrid() {
    const bool results = m_mode == kResultsMode;
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetReadOnlyList();
    const UINT* headers = results ? kResultHeaders : kListHeaders;
    const int columns = results ? int(std::size(kResultHeaders)) : int(std::size(kListHeaders));
    m_grid.SetColumnCount(columns);
    for (int col = 0; col < columns; ++col)
        m_grid.SetItemText(0, col, text(headers[col]));
}

// Rebuilds every point row from the record, so it is called after each change to the lists or
// flags. The closing UpdateData(FALSE) also replaces the contents of the text fields with the
// members' values.
void CDlgMultiBacksight::fillGrid() {
    const bool results = m_mode == kResultsMode;
    const int count = GetPointCount();
    m_grid.SetRowCount(count + 1);
    for (int i = 0; i < count; ++i) {
        const int row = i + 1;
        const Pnt& p = m_record.points[size_t(i)];
        m_grid.SetItemText(row, 0, p.GetIdTxt());
        if (!results) {
            m_grid.SetItemText(row, 1, CString());
            m_grid.SetCellCheck(row, 1, TRUE, m_record.backsightFlags[size_t(i)] == 1);
            m_grid.SetItemText(row, 2, lengthText(p.north));
            m_grid.SetItemText(row, 3, lengthText(p.east));
            continue;
        }
        m_grid.SetItemText(row, 1, CString());
        m_grid.SetCellCheck(row, 1, TRUE, m_record.useFlags[size_t(i)] == 1);
        // Residuals and shots can be fewer than the points, so each is tested before its index is
        // used and the cells stay blank otherwise. Orientations are read under the residuals' test
        // and so must be at least as many.
        const bool computed = size_t(i) < m_record.residuals.size();
        m_grid.SetItemText(row, 2, computed ? angleText(m_record.orientations[size_t(i)]) : CString());
        m_grid.SetItemText(row, 3, computed ? angleText(m_record.residuals[size_t(i)]) : CString());
        m_grid.SetItemFgColour(row, 3,
                               computed ? toleranceColour(m_record.residuals[size_t(i)]) : CLR_DEFAULT);
        const bool observed = size_t(i) < m_record.shots.size();
        m_grid.SetItemText(row, 4, observed ? angleText(m_record.shots[size_t(i)].hzCircle) : CString());
        const double inverse = m_record.InverseDistance(i);
        m_grid.SetItemText(row, 5, lengthText(inverse));
        // The last column is the distance from coordinates minus the measured one: 100.00 against
        // 99.98 shows 0.02, positive when the measurement is short. Without a shot or a defined
        // measured distance it shows N/A.
        const double measured = observed ? m_record.MeasuredDistance(i) : UNDEFINED_VALUE;
        m_grid.SetItemText(row, 6, defined(measured) ? lengthText(inverse - measured) : CString(L"N/A"));
    }
    m_grid.AutoSizeColumns();
    m_grid.ExpandLastColumn();
    m_grid.Invalidate();
    UpdateData(FALSE);
}

// Stacks the field rows from the top, puts the buttons at the bottom and gives the grid what is
// left. With unscaled sizes a row takes 22 + 4 = 26, so the grid starts 4 + 2 * 26 = 56 below the
// top in list mode and 108 in results mode.
void CDlgMultiBacksight::OnLayout(const CRect& body) {
    if (!m_grid.GetSafeHwnd()) return;
    const bool results = m_mode == kResultsMode;
    const int row = dlgscale::Y(kRowHeight);
    const int gap = dlgscale::Y(4);
    const int labelWidth = body.Width() * 2 / 5;
    int y = body.top + gap;
    // Each call moves y down by one row, so the order of the calls is the order on the screen.
    auto place = [&](UINT label, CWnd& field) {
        if (CWnd* l = GetDlgItem(label)) l->MoveWindow(body.left + 4, y + 2, labelWidth - 8, row - 4);
        field.MoveWindow(body.left + labelWidth, y, body.Width() - labelWidth - 4, row);
        y += row + gap;
    };
    place(kStationLabel, m_stationField);
    place(kHeightLabel, m_heightField);
    if (results) {
        place(kCorrectionLabel, m_correctionField);
        place(kStandardErrorLabel, m_standardErrorField);
    }
    const int buttons = dlgscale::Y(kButtonHeight);
    const int buttonTop = body.bottom - gap - buttons;
    m_grid.MoveWindow(body.left + 2, y, body.Width() - 4, buttonTop - gap - y);
    // The 12 is three margins of 4. A body 240 wide gives buttons of 114, at 4 to 118 and 122 to
    // 236.
    const int w = (body.Width() - 12) / 2;
    CBtn& left = results ? m_observeButton : m_addButton;
    left.MoveWindow(body.left + 4, buttonTop, w, buttons);
    if (!results) m_deleteButton.MoveWindow(body.left + 8 + w, buttonTop, w, buttons);
}

CString CDlgMultiBacksight::GetPointId(int index) const {
    if (index < 0 || index >= GetPointCount()) return CString();
    return m_record.points[size_t(index)].GetIdTxt();
}

CgPoint* CDlgMultiBacksight::GetStationPoint() const {
    return projectPoint(m_stationId);
}

CgPoint* CDlgMultiBacksight::GetBacksightPoint() const {
    const int i = m_record.BacksightIndex();
    return i < 0 ? nullptr : projectPoint(GetPointId(i));
}

void CDlgMultiBacksight::GetBacksightShot(Shot& out) const {
    out = Shot();
    const size_t i = size_t(m_record.BacksightIndex());
    if (m_record.BacksightIndex() < 0 || i >= m_record.shots.size()) return;
    out = m_record.shots[i];
    if (i < m_record.residuals.size()) out.hzCircle -= m_record.residuals[i];
}

// Comes from coordinates alone, not from the circle readings. It needs the station copy that OnOK
// stores when the list is accepted.
double CDlgMultiBacksight::GetBacksightAzimuth() const {
    const int i = m_record.BacksightIndex();
    if (i < 0) return UNDEFINED_VALUE;
    const Pnt& p = m_record.points[size_t(i)];
    return structMultiBacksight::Azimuth(m_record.station.east, m_record.station.north, p.east, p.north);
}

// A new shot is appended and so belongs to the first point that has none: with three points and
// one shot it goes to index 1. Points must therefore be observed in list order, and a shot beyond
// the last point is dropped. A repeated observation in results mode replaces the shot at
// m_reobserved instead, which keeps the others in place.
void CDlgMultiBacksight::AddObservation(const Shot& shot) {
    const bool replace =
        m_mode == kResultsMode && m_reobserved >= 0 && size_t(m_reobserved) < m_record.shots.size();
    if (replace) {
        m_record.shots[size_t(m_reobserved)] = shot;
        return;
    }
    if (int(m_record.shots.size()) < GetPointCount()) m_record.shots.push_back(shot);
}

void CDlgMultiBacksight::SetUsed(int index, int value) {
    if (!m_record.CountsAgree() || index < 0 || index >= GetPointCount()) return;
    if (value == 0 || value == 1) m_record.useFlags[size_t(index)] = value;
}

// All flags are cleared before one is set, so at most one point is the backsight. An index out of
// range therefore leaves none designated.
void CDlgMultiBacksight::SetBacksight(int index, int value) {
    if (!m_record.CountsAgree()) return;
    for (int& flag : m_record.backsightFlags)
        flag = 0;
    if (index < 0 || index >= GetPointCount()) return;
    if (value == 0 || value == 1) m_record.backsightFlags[size_t(index)] = value;
}

void CDlgMultiBacksight::refuse(UINT message) {
    CPrompt box(text(kTextError), this);
    box.ShowMessage(text(message));
}

// Returns a grid row, not a point index, so callers subtract 1. No selection, a selection over
// several rows and the heading row all give -1.
int CDlgMultiBacksight::selectedRow() const {
    if (m_grid.GetSelectedCount() == 0) return -1;
    const CCellRange range = m_grid.GetSelectedCellRange();
    if (range.GetMinRow() != range.GetMaxRow() || range.GetMinRow() < 1) return -1;
    return range.GetMinRow();
}

// The parsed height is formatted back into the field, so the user sees the value that was taken.
void CDlgMultiBacksight::onHeightLeft() {
    UpdateData(TRUE);
    m_instrumentHeight = utility().ParseUnitLen(m_heightText, 0, 0, 1, nullptr, 0, 1);
    m_heightText = lengthText(m_instrumentHeight);
    UpdateData(FALSE);
}

void CDlgMultiBacksight::onAdd() {
    // The typed station and height are read into members before the window closes, so they are
    // there when it opens again after the pick.
    UpdateData(TRUE);
    CloseModeless();
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(1, text(kTextPickPrompt).GetString(), nullptr, &OnPointPicked, 0,
                                       nullptr, 0);
}

// Switches the pick tool off whatever the outcome, then looks the dialog up afresh, since it may
// have gone in the meantime. A pick that brought no point still reopens the list.
void CDlgMultiBacksight::OnPointPicked(int code, CgPoint* point) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
    CDlgMultiBacksight* d = registered();
    if (!d) return;
    if (code == kPickedCode && point) d->addPicked(point);
    d->ShowInMode(kListMode);
}

void CDlgMultiBacksight::addPicked(CgPoint* point) {
    const CString id = point->getName();
    bool listed = false;
    for (const Pnt& p : m_record.points)
        listed = listed || p.GetIdTxt() == id;
    // The station compared here is the copy stored by an earlier OK; the id now in the field is
    // checked against the list in OnOK.
    if (listed || (!m_record.points.empty() && id == m_record.station.GetIdTxt())) {
        CPrompt box(L"Multi Backsight Error.", this);
        box.ShowMessage(L"The point you are trying to add is already in the list.");
        return;
    }
    Pnt copy;
    point->getPnt(copy);
    // The three lists grow together because one index serves them all. A new point is used from
    // the start and becomes the backsight only when there is none, so the first point gets 1 and
    // the second 0.
    m_record.points.push_back(copy);
    m_record.useFlags.push_back(1);
    m_record.backsightFlags.push_back(m_record.BacksightIndex() < 0 ? 1 : 0);
    fillGrid();
    m_deleteButton.EnableWindow(TRUE);
}

void CDlgMultiBacksight::onDelete() {
    if (GetPointCount() == 0) return;
    const int row = selectedRow();
    if (row < 0) {
        refuse(kTextSelectToDelete);
    } else {
        const size_t i = size_t(row - 1);
        // Read before the erasing, after which index i belongs to the next point.
        const bool designated = m_record.backsightFlags[i] == 1;
        m_record.points.erase(m_record.points.begin() + long(i));
        m_record.useFlags.erase(m_record.useFlags.begin() + long(i));
        m_record.backsightFlags.erase(m_record.backsightFlags.begin() + long(i));
        // Shots may not reach this point yet. One that exists must go too, or each later shot
        // would move to the wrong point.
        if (i < m_record.shots.size()) m_record.shots.erase(m_record.shots.begin() + long(i));
        // The first remaining point takes over, so the list keeps a backsight. With A, B and C and
        // B designated, deleting row 2 removes index 1 and flags A.
        if (designated && !m_record.points.empty()) m_record.backsightFlags[0] = 1;
        m_grid.DeleteRow(row);
    }
    fillGrid();
    m_deleteButton.EnableWindow(GetPointCount() > 0);
}

void CDlgMultiBacksight::onGridClick(NMHDR* note) {
    const auto* grid = reinterpret_cast<const NM_GRIDVIEW*>(note);
    const int row = grid->iRow;
    if (row < 1 || row > GetPointCount()) return;
    const int i = row - 1;
    if (m_mode == kResultsMode) {
        // Here the box can be ticked or cleared, and its state is read back from the cell. In list
        // mode below, a click always designates the point, as with a radio button, so clicking the
        // present backsight does not clear it.
        if (grid->iColumn == 1) SetUsed(i, m_grid.GetCellCheck(row, 1) ? 1 : 0);
        compute();
        fillGrid();
        return;
    }
    if (grid->iColumn == 1) {
        SetBacksight(i, 1);
        fillGrid();
    }
}

void CDlgMultiBacksight::onObserveAgain() {
    if (GetPointCount() == 0) return;
    const int row = selectedRow();
    TraverseCtrl* c = TraverseCtrl::Registered();
    if (row < 0 || !c) {
        CPrompt box(text(kTextObserveTitle), this);
        box.ShowMessage(text(kTextSelectToObserve));
        return;
    }
    COrientate& o = c->GetWorkingSetup().m_orientate;
    o.SetStationPoint(m_stationId);
    o.SetBacksightPoint(GetPointId(row - 1));
    // Tells AddObservation which shot to replace, so it has to be set before the controller starts
    // the observation.
    m_reobserved = row - 1;
    CloseModeless();
    c->SetNextBacksight(row - 1);
    c->SetupStation(TraverseCtrl::kSetupNextBacksight);
}

// In results mode accepts the orientation; in list mode checks the entries and starts the
// observations. Without a registered controller neither happens and the screen stays open.
void CDlgMultiBacksight::OnOK() {
    UpdateData(TRUE);
    TraverseCtrl* c = TraverseCtrl::Registered();
    if (!c) return;
    if (m_mode == kResultsMode) {
        // Backsights that all lie at the station give no orientation to accept.
        double correction = 0, error = 0;
        // Computed into local variables only to learn whether it succeeds, so the values on the
        // screen stay as they are.
        if (m_record.ComputeOrientation(&correction, &error) < 0) {
            refuse(kTextAtStation);
            return;
        }
        c->GetWorkingSetup().m_orientate.Reset();
        c->SetupStation(TraverseCtrl::kSetupMultiBacksightDone);
        return;
    }
    CgPoint* station = GetStationPoint();
    if (m_stationId.IsEmpty() || !station) {
        refuse(kTextNoStation);
        return;
    }
    station->getPnt(m_record.station);
    // The checks run on after the first refusal, so one listed point that is also the station
    // brings two messages. A missing height is reported only when there are enough points.
    bool refused = false;
    for (const Pnt& p : m_record.points)
        if (p.GetIdTxt().CompareNoCase(m_stationId) == 0) {
            refuse(kTextStationListed);
            refused = true;
            break;
        }
    if (GetPointCount() < 2) {
        refuse(kTextTooFew);
        refused = true;
    } else if (m_heightText.IsEmpty()) {
        refuse(kTextNoHeight);
        refused = true;
    }
    if (refused) return;
    // AddObservation appends, so shots from an earlier round would push the new ones onto the
    // wrong points or keep them out.
    m_record.shots.clear();
    c->GetWorkingSetup().m_orientate.Reset();
    CloseModeless();
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivatePointTool(0, nullptr);
    c->SetupStation(TraverseCtrl::kSetupNextBacksight);
    markAssistantDone();
}

// The record is already empty when the controller hears of the cancel, so it can take no points or
// shots from this dialog.
void CDlgMultiBacksight::OnCancel() {
    DestroyWindow();
    markAssistantDone();
    CMeasuringBarServices::Current().ResetMode();
    // The controller lets go of the dialog here; its deletion waits until this handler returned.
    if (TraverseCtrl* c = TraverseCtrl::Registered()) c->SetupStation(TraverseCtrl::kSetupCancel);
}
