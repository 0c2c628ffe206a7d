/*
 * Builds a two-column grid of labels and values when the dialog opens, then rewrites the values
 * from the manager's current position on a timer. OnInitDialog decides which rows exist and keeps
 * their grid indexes in rows_, so it must insert them before the first Refresh. Refresh fetches
 * one G2Data, leaves the position rows to fillPosition when there is a solution, and fills the
 * frame, time and depth rows itself. Values reach the grid through SetRow, which passes over items
 * without a row and values that haven't changed.
 */
#include "program/gnss/screens/CGPSDlgDatumInfo.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGnssMeasureServices.h"
#include "program/gnss/screens/CGnssToolServices.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kTitle = 26678,
    kBusy = 26691,
    kNoPosition = 26692,
    kCalibrated = 26693,
    kNoGeoid = 26696,
    kDepthLabel = 16811,
    kSounderLabel = 16808,
    kNoDepth = 26448,
};
// Indexed by Row, so both must keep the same order. The three zeros stand at kGrid0 to kGrid2,
// whose labels come from GetCoordLabel instead.
constexpr UINT kLabels[] = {26679, 26680, 26681, 26694, 26695, 0,     0,     0,           26682,        26683,
                            26684, 26685, 26686, 26687, 26688, 26689, 26690, kDepthLabel, kSounderLabel};
constexpr int kNoSolution = 2;
constexpr int kLowQuality = 1;

CString part(int value) {
    return FormatText(L"%02d", value);
}

} // namespace

CGPSDlgDatumInfo::CGPSDlgDatumInfo(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager) {
    // Only this dialog's own timer refreshes the rows, but OnTimer is still called for every timer
    // id.
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) -> LRESULT {
        if (wp == kTimer) Refresh();
        OnTimer(UINT_PTR(wp));
        return 0;
    });
}

BOOL CGPSDlgDatumInfo::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"GPS_Position_Information.htm");
    SetButtonLayout(1);
    SetOkButton(m_standardCaptions[0], CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    // The size is a placeholder; OnLayout fits the grid to the dialog body.
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    grid_.SetColumnCount(2);
    grid_.SetFixedRowCount(0);
    grid_.SetFixedColumnCount(0);
    grid_.SetEditable(FALSE);
    grid_.EnableSelection(FALSE);
    grid_.SetListMode(FALSE);
    // Asked once, at opening: a sounder started later gets no rows until the dialog is opened
    // again.
    const bool sounder = manager_.Driver() && manager_.Driver()->Sounder().IsRunning() == 1;
    CGnssMeasureServices& units = CGnssMeasureServices::Current();
    for (int item = 0; item < kRows; ++item) {
        // Stopping here works because the depth rows come last in Row; their entries in rows_ stay
        // -1.
        if (!sounder && item >= kDepth) break;
        const CString label = item >= kGrid0 && item <= kGrid2 ? units.GetCoordLabel(item - kGrid0)
                                                               : CString(CLoadStr(kLabels[item]));
        rows_[std::size_t(item)] = grid_.InsertRow(label);
        grid_.SetItemText(rows_[std::size_t(item)], 0, label);
    }
    grid_.AutoSizeColumn(0);
    // Fills the values at once, rather than after the first timer interval of a second.
    Refresh();
    SetTimer(kTimer, kTimerMs, nullptr);
    return TRUE;
}

void CGPSDlgDatumInfo::OnLayout(const CRect& body) {
    grid_.MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 2);
    grid_.ExpandLastColumn();
}

void CGPSDlgDatumInfo::SetRow(Row item, const CString& text, bool red) {
    const int row = RowOf(item);
    if (row < 0) return;
    const COLORREF colour = red ? kRed : CLR_DEFAULT;
    // Colour is compared as well as text, so a value that turns red or back is repainted even when
    // its wording stays the same.
    const bool sameColour = grid_.GetCell(row, 1) && grid_.GetCell(row, 1)->GetTextClr() == colour;
    if (grid_.GetItemText(row, 1) == text && sameColour) return;
    grid_.SetItemText(row, 1, text);
    grid_.SetItemFgColour(row, 1, colour);
    grid_.RedrawCell(row, 0);
    grid_.RedrawCell(row, 1);
    ++repaints_;
}

void CGPSDlgDatumInfo::Refresh() {
    G2Data data;
    // Without data the rows keep what they last showed.
    if (manager_.GetPosition(data) != 1) return;
    if (data.position.solutionType == kNoSolution) {
        // The coordinate system and vertical model don't depend on a fix, so they are skipped here
        // and filled below in either case.
        for (int item = kLatitude; item <= kSatellites; ++item)
            if (item != kCoordSys && item != kVertical) SetRow(Row(item), CLoadStr(kNoPosition), true);
    } else {
        fillPosition(data);
    }
    CGnssToolServices& tools = CGnssToolServices::Current();
    SetRow(kCoordSys,
           tools.IsCalibrationActive() == 1 ? CString(CLoadStr(kCalibrated)) : tools.GetProjectCoordSys(),
           false);
    SetRow(kVertical, tools.GetVerticalModelText(), false);
    const COleDateTime& t = data.position.fixTime;
    // The fix time counts only when it is valid and later than the NoTime marker; otherwise date
    // and time are blanked, so no earlier value lingers.
    const bool timed = t.GetStatus() == COleDateTime::valid && t > G2DataPosition::NoTime();
    const CString system = data.position.GetTimeSystemText(0);
    SetRow(kDate,
           timed ? FormatText(L"%04d-%02d-%02d %s", t.GetYear(), t.GetMonth(), t.GetDay(), system) : L" ",
           false);
    SetRow(kTime,
           timed ? part(t.GetHour()) + L":" + part(t.GetMinute()) + L":" + part(t.GetSecond()) + L" " + system
                 : CString(L" "),
           false);
    // The driver is checked again on each refresh, since the rows were decided at opening.
    if (RowOf(kDepth) < 0 || !manager_.Driver()) return;
    double depth = 0;
    CString status;
    int quality = 0;
    // A failed reading leaves the last depth and status on screen.
    if (manager_.Driver()->Sounder().GetDepth(depth, status, quality) != 1) return;
    SetRow(kDepth,
           quality == kLowQuality ? CString(CLoadStr(kNoDepth))
                                  : CGnssMeasureServices::Current().FormatLength(depth),
           false);
    SetRow(kDepthStatus, status, false);
}

// Called only with a solution. Passing false for red also returns the rows to the default colour
// after a spell without position.
void CGPSDlgDatumInfo::fillPosition(const G2Data& data) {
    CGnssMeasureServices& units = CGnssMeasureServices::Current();
    const G2DataPosition& p = data.position;
    SetRow(kLatitude, units.FormatAngle(p.geodetic.latitude), false);
    SetRow(kLongitude, units.FormatAngle(p.geodetic.longitude), false);
    SetRow(kHeight, units.FormatLength(p.geodetic.height), false);
    double antenna = 0;
    manager_.Profiles().GetAntennaHeight(0, antenna);
    SetRow(kAntenna, units.FormatLength(antenna), false);
    SetRow(kGeoid, CLoadStr(kNoGeoid), false);
    // While the grid status is 4, the three coordinate rows show the busy text in red instead of
    // numbers.
    const bool busy = p.grid.status == 4;
    const Pnt grid(p.grid.easting, p.grid.northing, p.grid.elevation);
    // Relies on kGrid0 to kGrid2 being consecutive. The column number is the one GetCoordLabel
    // got, which keeps each value beside its label.
    for (int column = 0; column < 3; ++column)
        SetRow(Row(kGrid0 + column), busy ? CString(CLoadStr(kBusy)) : units.GetCoordValue(column, grid),
               busy);
    SetRow(kSolution, manager_.GetSolutionText(unsigned(p.solutionType), 1), false);
    SetRow(kHorizontal,
           units.FormatLength(CGPSPosition::HorizontalPrecision(p.geodetic.sdNorth, p.geodetic.sdEast)),
           false);
    SetRow(kVerticalPrecision, units.FormatLength(p.geodetic.sdVertical), false);
    SetRow(kPdop, FormatText(L"%.2f", data.satellites.pdop), false);
    SetRow(kSatellites, FormatText(L"%d", data.satellites.satellitesUsed), false);
}
