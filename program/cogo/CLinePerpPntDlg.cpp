/*
 * Finds the foot of the perpendicular from a third point onto a line through two measured points.
 * Observations fill the current row and move it on, while a typed or picked project point goes to
 * the third row whichever row is current. Once all three rows are filled, ComputePoint intersects
 * the line with its perpendicular, and writeNotes documents each row according to how it was
 * obtained.
 */
#include "program/cogo/CLinePerpPntDlg.h"

#include "program/cogo/CTemplateServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"

using cogotools::Units;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitle = 22930,
    kMeasureCaption = 22931,
    kStoreCaption = 22932,
    kPickCaption = 22934,
    kFirstHeader = 22935,
    kFirstLabel = 22941,
    kPrompt = 22944,
    kFirstPrompt = 22945,
    kHeading = 22948,
    kLinePointLabel = 22949,
    kThirdPointLabel = 22950,
};

// Zero-based; rows 0 and 1 are the line points.
constexpr int kThirdRow = 2;
constexpr int kAzimuthAzimuth = 1;
constexpr UINT kPickIcon = 633;
constexpr UINT kKeypadMode = 256;

// All three readings are needed to reduce an observation to a point, so a shot with angles alone
// does not count.
bool observed(const Shot& shot) {
    return defined(shot.hzCircle) && defined(shot.zenith) && defined(shot.slopeDist);
}

} // namespace

CLinePerpPntDlg::CLinePerpPntDlg()
    : CLineMeasureDlg(kTemplate, Texts{kTitle,
                                       kMeasureCaption,
                                       kStoreCaption,
                                       L"Line_-_Perpendicular_Point.htm",
                                       kFirstHeader,
                                       {kFirstLabel, kFirstLabel + 1, kFirstLabel + 2},
                                       kPrompt,
                                       {kFirstPrompt, kFirstPrompt + 1, kFirstPrompt + 2}}) {
    // The base starts both at -1, and storeObservation drops a shot while no row is current;
    // starting at 0 lets the first shot land without a click in the table.
    m_startRow = 0;
    m_currentRow = 0;
    MapControl(EN_KILLFOCUS, kPointIdField, [this] { OnPointIdKillFocus(); });
    MapCommand(kPickButton, [this] { OnPickPoint(); });
}

void CLinePerpPntDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kPointIdField, m_pointIdField);
    DDX_Text(dx, kPointIdField, m_pointId);
}

// A reset of 1 wins over any data passed along, and a shot wins over a picked point.
void CLinePerpPntDlg::AddObservation(const Shot* shot, const Pnt* picked, int reset) {
    if (reset == 1) {
        resetRows();
        return;
    }
    if (shot) {
        storeObservation(*shot);
        return;
    }
    if (picked) takeProjectPoint(picked);
}

// Null empties the third row. The readings are made undefined so that the row counts as filled by
// its point id alone and writeNotes writes coordinates instead of a measurement.
void CLinePerpPntDlg::takeProjectPoint(const Pnt* point) {
    Row& third = m_rows[kThirdRow];
    third.point.InitPnt();
    if (point) third.point = *point;
    third.shot.hzCircle = third.shot.zenith = third.shot.slopeDist = UNDEFINED_VALUE;
}

void CLinePerpPntDlg::storeObservation(const Shot& shot) {
    if (m_currentRow < 0 || m_currentRow >= GetRowCount()) return;
    Row& row = m_rows[size_t(m_currentRow)];
    row.shot = shot;
    // An incomplete shot leaves the current row where it is, so the next one goes to the same row.
    if (!observed(shot)) {
        row.shot.hzCircle = row.shot.zenith = row.shot.slopeDist = UNDEFINED_VALUE;
        return;
    }
    reduceRow(m_currentRow);
    // Moved on here and not in the table fill, which also runs after a point id is typed and would
    // then skip a row.
    advanceRow();
}

int CLinePerpPntDlg::IsRowFilled(int index) const {
    const Row& row = GetRow(index);
    // Only the third row may be filled without readings, by a project point that has an id.
    return observed(row.shot) || (index == kThirdRow && !row.point.idTxt.IsEmpty());
}

int CLinePerpPntDlg::CanCompute() const {
    int filled = 0;
    for (int i = 0; i < GetRowCount(); ++i)
        filled += IsRowFilled(i);
    return filled == 3;
}

// The rows are the source and the field follows them; the window may not exist, since measuring
// and picking close the dialog.
void CLinePerpPntDlg::fillExtras() {
    m_pointId = GetRow(kThirdRow).point.idTxt;
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CLinePerpPntDlg::OnPointIdKillFocus() {
    UpdateData(TRUE);
    Pnt found;
    // An empty field or an id that is not found passes null. The local point may go out of scope
    // because takeProjectPoint copies it.
    takeProjectPoint(!m_pointId.IsEmpty() && Units().RecallPnt(m_pointId, &found, 0) ? &found : nullptr);
    FillTable();
}

void CLinePerpPntDlg::OnPickPoint() {
    drawLineMarkers({{0, 1}});
    // The dialog must close to free the map; the point comes back through AddObservation as the
    // picked point.
    EndDialog(int(kPickPoint));
}

void CLinePerpPntDlg::onOpened() {
    m_pickButton.Initialize(this, kPickButton, kPickIcon, CString(), 0, 16, 1);
    m_pickButton.SetWindowText(CString(CLoadStr(kPickCaption)));
    m_pointIdField.Init(kKeypadMode, this);
}

void CLinePerpPntDlg::onMeasure() {
    drawLineMarkers({{0, 1}});
}

// With P1 at east 0, north 0, elevation 10, P2 at east 100, north 0, elevation 20, and the third
// point at east 30, north 40, the line's azimuth is 90 and the perpendicular's 180. The foot is
// east 30, north 0, with elevation 13. It may also lie beyond either line point.
int CLinePerpPntDlg::ComputePoint(Pnt& point, UINT& message) {
    const Pnt &p1 = GetRow(0).point, &p2 = GetRow(1).point, &p3 = GetRow(kThirdRow).point;
    // Set up front because both failures below report the same text.
    message = kTextNoFoot;
    if (!HavePlan({&p1, &p2, &p3})) return 0;
    const double line = azm(&p1, &p2);
    Pnt foot, unused;
    if (intersect(&p1, &p3, kAzimuthAzimuth, &foot, &unused, line, normang(line + 90), cogo_scaleFactor()) !=
        1)
        return 0;
    point.InitPnt();
    point.SetCoords(foot.east, foot.north, LineElevation(p1, p2, foot));
    return 1;
}

void CLinePerpPntDlg::writeNotes(CTDSRaw& raw) {
    raw.WriteNote(CString(CLoadStr(kHeading)));
    for (int i = 0; i < GetRowCount(); ++i) {
        CString label;
        if (i < kThirdRow)
            label.Format(CString(CLoadStr(kLinePointLabel)).GetString(), i + 1);
        else
            label = CLoadStr(kThirdPointLabel);
        const Row& row = GetRow(i);
        CString note;
        // A defined slope distance marks a measured row; a project point has its readings cleared
        // and gets its id and coordinates instead.
        if (defined(row.shot.slopeDist)) {
            note = rowNotePrefix(i);
            note.AppendFormat(L"SD%.4f,--%s", row.shot.slopeDist, label);
        } else {
            note.Format(L"SP,PN%s,N %.4f,E %.4f,EL%.4f,--%s", row.point.idTxt, row.point.north,
                        row.point.east, row.point.elev, label);
        }
        raw.WriteNote(note);
    }
}

CLineMeasureDlg::Placement CLinePerpPntDlg::placement(bool landscape) const {
    // In portrait the explanation is 20 taller and ends at 65, exactly where the table begins.
    return landscape ? Placement{5, 40, 50, 99} : Placement{5, 60, 65, 99};
}

void CLinePerpPntDlg::layOutExtras(bool landscape) {
    if (landscape) return;
    // Matches the 20 added to the explanation's height in portrait.
    moveControlBy(kPickButton, 0, Y(20));
    moveControlBy(kPointIdField, 0, Y(20));
}
