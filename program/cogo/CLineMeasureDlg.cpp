/*
 * Runs the cycle shared by the line dialogs: measure row after row, then compute and store. OnOK
 * sets the prompt for the current row and closes the window; the rows live in the object, so
 * AddObservation can fill them meanwhile and OnInitDialog rebuilds the table from them. Once each
 * row has a slope distance, OnComputeAndStore calls the subclass's ComputePoint, stores the
 * result, writes the notes and resets. m_currentRow ties the steps together: it counts from zero,
 * one below the grid row because of the header, and -1 means before the first row.
 */
#include "program/cogo/CLineMeasureDlg.h"

#include "platform/framework/CPaintDC.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"

#include <algorithm>

using cogotools::Units;
using dlgscale::X;
using dlgscale::Y;

namespace {

constexpr int kFooterTools = 4;
constexpr UINT kAlternativeCaption = 2;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr int kLineMarkerKind = 1;
constexpr int kLineMarkerBitmap = 3175;
constexpr int kConstructionColour = 5;
constexpr int kSolidLine = 5;
constexpr int kLineSublayer = 1;
constexpr int kStoreMeasured = 1;
// Line points closer than this in plan give the line no direction.
constexpr double kSamePlace = 1e-9;

CCogoServices& services() {
    return CCogoServices::Current();
}

void undefineReadings(Shot& shot) {
    shot.hzCircle = UNDEFINED_VALUE;
    shot.zenith = UNDEFINED_VALUE;
    shot.slopeDist = UNDEFINED_VALUE;
}

} // namespace

// Carries the grade of the line to the foot of the perpendicular from x; t outside 0 to 1 extends
// the line. With p1 at east 0 and elevation 10, p2 at east 10 and elevation 12, and x at east 5,
// all on one northing, t is 50 / 100 and the result 11.
double CLineMeasureDlg::LineElevation(const Pnt& p1, const Pnt& p2, const Pnt& x) {
    if (!defined(p1.elev) || !defined(p2.elev)) return UNDEFINED_VALUE;
    const double de = p2.east - p1.east, dn = p2.north - p1.north;
    const double squared = de * de + dn * dn;
    // It is the squared length that is compared; the test also keeps the division below from a
    // zero divisor.
    if (squared < kSamePlace) return UNDEFINED_VALUE;
    const double t = ((x.east - p1.east) * de + (x.north - p1.north) * dn) / squared;
    return p1.elev + t * (p2.elev - p1.elev);
}

// Elevations are not looked at, so a point known in plan alone passes.
int CLineMeasureDlg::HavePlan(std::initializer_list<const Pnt*> points) {
    for (const Pnt* p : points)
        if (!defined(p->east) || !defined(p->north)) return 0;
    return 1;
}

CLineMeasureDlg::CLineMeasureDlg(UINT templateId, Texts texts)
    : CXGDialog(templateId, nullptr), m_texts(std::move(texts)) {
    // The parameter texts has been moved from by now, so the row count is read from m_texts.
    m_rows.resize(m_texts.labels.size());
    m_bodyAutoSize = 0;
    MapNotify(NM_CLICK, kTable, [this](NMHDR* header, LRESULT*) {
        OnTableClick(reinterpret_cast<NM_GRIDVIEW*>(header)->iRow);
    });
    MapCommand(kComputeAndStore, [this] { OnComputeAndStore(); });
}

void CLineMeasureDlg::resetRows() {
    m_currentRow = m_startRow;
    for (Row& row : m_rows) {
        undefineReadings(row.shot);
        row.point.InitPnt();
    }
}

// A reset of 1 clears the rows and wins over a shot; a shot fills the current row; with neither,
// the current row steps back by one, down to -1, from where advanceRow leads to row 0 again.
void CLineMeasureDlg::AddObservation(const Shot* shot, const Pnt* picked, int reset) {
    if (reset == 1) {
        resetRows();
        return;
    }
    if (shot) {
        storeObservation(*shot);
        return;
    }
    if (m_currentRow >= 0) --m_currentRow;
}

// The point is cleared first, so nothing of an earlier shot stays in it. The instrument height is
// copied into the row, converted from metres, so a later change of the setup does not alter it.
void CLineMeasureDlg::reduceRow(int index) {
    Row& row = m_rows[size_t(index)];
    row.point.InitPnt();
    services().ReduceObservation(row.shot, &row.point);
    row.instrumentHeight = Units().ConvertLength(services().GetInstrumentHeight(), kMetres, kProjectUnit);
}

void CLineMeasureDlg::storeObservation(const Shot& shot) {
    if (m_currentRow < 0 || m_currentRow >= GetRowCount()) return;
    Row& row = m_rows[size_t(m_currentRow)];
    row.shot = shot;
    if (defined(shot.hzCircle) && defined(shot.zenith))
        reduceRow(m_currentRow);
    else
        undefineReadings(row.shot);
}

// The slope distance is the one mark of a filled row, so code that empties a row must undefine it.
int CLineMeasureDlg::IsRowFilled(int index) const {
    return defined(m_rows[size_t(index)].shot.slopeDist);
}

int CLineMeasureDlg::CanCompute() const {
    for (int i = 0; i < GetRowCount(); ++i)
        if (!IsRowFilled(i)) return 0;
    return 1;
}

// Must give kColumns - 1 texts, because column 0 holds the label and FillTable indexes the result
// up to that count.
std::vector<CString> CLineMeasureDlg::RowTexts(int index) const {
    if (!IsRowFilled(index)) return std::vector<CString>(kColumns - 1);
    const Row& row = m_rows[size_t(index)];
    CSurveyUtility& units = Units();
    auto length = [&units](double value) {
        return defined(value) ? units.FormatUnitLen(value, 0, kProjectUnit, kProjectUnit, -1) : CString();
    };
    return {units.FormatUnitAng(row.shot.hzCircle, 0, 0, 0, -1),
            units.FormatUnitAng(row.shot.zenith, 0, 0, 0, -1), length(row.shot.slopeDist),
            length(row.shot.targetHgt), length(row.instrumentHeight)};
}

// With two rows, -1 leads to 0, 0 to 1 and 1 back to 0; values below -1 also give 0.
void CLineMeasureDlg::advanceRow() {
    m_currentRow = m_currentRow + 1 >= GetRowCount() || m_currentRow < -1 ? 0 : m_currentRow + 1;
}

// The row advance and fillExtras come before the grid check, so they happen without a window too.
// Where advancesOnFill is true, each call moves the current row on.
void CLineMeasureDlg::FillTable() {
    if (advancesOnFill()) advanceRow();
    fillExtras();
    if (!m_grid.GetSafeHwnd()) return;
    for (int i = 0; i < GetRowCount(); ++i) {
        const std::vector<CString> texts = RowTexts(i);
        for (int c = 1; c < kColumns; ++c)
            m_grid.SetItemText(i + 1, c, texts[size_t(c - 1)]);
    }
    CClientDC dc(&m_grid);
    // Widths are measured after the new texts are in, header row included, so the widest one fits.
    for (int c = 0; c < kColumns; ++c) {
        int widest = 0;
        for (int r = 0; r <= GetRowCount(); ++r)
            widest = std::max(widest, int(dc.GetTextExtent(m_grid.GetItemText(r, c)).cx));
        m_grid.SetColumnWidth(c, widest + X(12));
    }
    if (m_currentRow >= 0) m_grid.SetSelectedRange(m_currentRow + 1, 0, m_currentRow + 1, kColumns - 1);
    m_grid.Refresh();
    if (CBtn* store = GetFooterButton(kComputeAndStore)) store->EnableWindow(CanCompute() ? TRUE : FALSE);
}

BOOL CLineMeasureDlg::OnInitDialog() {
    SetTitle(CLoadStr(m_texts.title));
    SetButtonLayout(kFooterTools);
    SetOkButton(CString(CLoadStr(m_texts.measure)));
    SetThirdButton(CString(CLoadStr(m_texts.store)));
    SetCancelButton(m_standardCaptions[kAlternativeCaption]);
    SetHelpPage(m_texts.help);
    CXGDialog::OnInitDialog();
    // The dialog's own controls move before anything is painted, once per opening.
    CRect client;
    GetClientRect(&client);
    layOutExtras(client.Width() > client.Height());
    // The size is provisional, as OnLayout places the grid. It must exist before FillTable, which
    // otherwise leaves the table out.
    m_grid.Create(CRect(0, 0, 10, 10), this, kTable);
    m_grid.SetRowCount(GetRowCount() + 1);
    m_grid.SetColumnCount(kColumns);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(0);
    m_grid.SetReadOnlyList();
    for (int c = 0; c < kColumns; ++c)
        m_grid.SetItemText(0, c, CLoadStr(m_texts.firstHeader + UINT(c)));
    for (int r = 0; r < GetRowCount(); ++r)
        m_grid.SetItemText(r + 1, 0, CLoadStr(m_texts.labels[size_t(r)]));
    onOpened();
    FillTable();
    services().SetPrompt(CString());
    clearLineMarkers();
    // Lets OnLayout place the controls once for this opening; OnLayout sets it back to 0.
    m_firstPaint = 1;
    SetLayoutPending();
    return TRUE;
}

CLineMeasureDlg::Placement CLineMeasureDlg::placement(bool) const {
    return {m_texts.explanationTop, m_texts.explanationHeight, m_texts.tableTop, m_texts.tableHeight};
}

void CLineMeasureDlg::OnLayout(const CRect& body) {
    if (!m_firstPaint) return;
    CRect client;
    GetClientRect(&client);
    const bool landscape = client.Width() > client.Height();
    const Placement at = placement(landscape);
    if (CWnd* explanation = GetDlgItem(kExplanation))
        explanation->MoveWindow(body.left + X(5), body.top + Y(at.explanationTop), body.Width() - X(10),
                                Y(at.explanationHeight));
    m_grid.MoveWindow(body.left + 1, body.top + Y(at.tableTop), body.Width() - 2, Y(at.tableHeight));
    m_grid.ExpandRowsToFit();
    m_firstPaint = 0;
}

// Moves relative to the present position, so repeated calls add up; a missing control is ignored.
void CLineMeasureDlg::moveControlBy(UINT id, int dx, int dy) {
    CWnd* control = GetDlgItem(int(id));
    if (!control) return;
    CRect r;
    control->GetWindowRect(&r);
    ScreenToClient(&r);
    control->MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height());
}

void CLineMeasureDlg::OnTableClick(int gridRow) {
    if (gridRow < 1 || gridRow > GetRowCount()) return;
    m_currentRow = gridRow - 1;
}

void CLineMeasureDlg::clearLineMarkers() {
    services().ClearConstructionLines(kLineSublayer);
    services().ClearMarkers(kLineMarkerKind);
}

void CLineMeasureDlg::drawLineMarkers(const std::vector<std::pair<int, int>>& lines) {
    for (const auto& [a, b] : lines) {
        // A measured end gets its marker by itself, but the joining line needs both ends.
        const bool first = defined(m_rows[size_t(a)].shot.slopeDist);
        const bool second = defined(m_rows[size_t(b)].shot.slopeDist);
        if (first) services().InsertMarker(m_rows[size_t(a)].point, kLineMarkerBitmap, kLineMarkerKind);
        if (second) services().InsertMarker(m_rows[size_t(b)].point, kLineMarkerBitmap, kLineMarkerKind);
        if (first && second)
            services().DrawConstructionLine(m_rows[size_t(a)].point, m_rows[size_t(b)].point,
                                            kConstructionColour, kSolidLine, kLineSublayer);
    }
    services().UpdateDisplay();
}

void CLineMeasureDlg::OnOK() {
    // m_currentRow can be -1 after a step back, and rowPrompts needs a valid index.
    const int row = std::clamp(m_currentRow, 0, GetRowCount() - 1);
    services().SetPrompt(CString(CLoadStr(m_texts.prompt)) +
                         CString(CLoadStr(m_texts.rowPrompts[size_t(row)])));
    onMeasure();
    EndDialog(int(kMeasure));
}

void CLineMeasureDlg::OnCancel() {
    // The reset goes through the subclass's resetRows, so what outlasts a cancel, such as the
    // angles, is decided there.
    AddObservation(nullptr, nullptr, 1);
    EndDialog(int(kCancel));
}

// The text ends with a comma because subclasses append the slope distance field to it.
CString CLineMeasureDlg::rowNotePrefix(int index) const {
    const Row& row = m_rows[size_t(index)];
    CString text;
    text.Format(L"HI%.3f,HR%.3f,AR%s,ZE%s,", row.instrumentHeight, row.shot.targetHgt,
                CTDSRaw::FormatAngle(row.shot.hzCircle), CTDSRaw::FormatAngle(row.shot.zenith));
    return text;
}

void CLineMeasureDlg::OnComputeAndStore() {
    if (!CanCompute()) return;
    Pnt point;
    UINT message = 0;
    if (!ComputePoint(point, message)) {
        if (message) CPrompt(GetTitle()).ShowSingleChoice(CLoadStr(message));
        return;
    }
    // When storing fails the rows are kept, so the command can be repeated. Otherwise the notes go
    // to the raw file ahead of the point record, and the reset comes last because writeNotes still
    // reads the rows.
    if (services().StorePoint(point, kStoreMeasured, CString()) != 1) return;
    if (CTDSRaw* raw = services().GetRawFile()) {
        writeNotes(*raw);
        raw->WriteStorePoint(point);
    }
    AddObservation(nullptr, nullptr, 1);
    FillTable();
}
