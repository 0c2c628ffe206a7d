/*
 * Computes where two measured lines cross, with rows 0 and 1 as the first line and rows 2 and 3 as
 * the second. CLineMeasureDlg collects the shots and, when each row has a distance, lets
 * ComputePoint find the crossing and writeNotes record the shots. The four labels handed to the
 * constructor set the number of rows.
 */
#include "program/cogo/CLineIntersectDlg.h"

#include "program/raw/CTDSRaw.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"

namespace {

enum Text : UINT {
    kTitle = 22887,
    // The measure caption of the line angle offset: 22888 is the calibration's.
    kMeasureCaption = 22664,
    kStoreCaption = 22889,
    kFirstHeader = 22891,
    kFirstLabel = 22897,
    kPrompt = 22901,
    kFirstPrompt = 22902,
    kHeading = 22906,
};

constexpr int kAzimuthAzimuth = 1;

} // namespace

CLineIntersectDlg::CLineIntersectDlg()
    : CLineMeasureDlg(kTemplate, Texts{kTitle,
                                       kMeasureCaption,
                                       kStoreCaption,
                                       L"Two_Line_Intersection.htm",
                                       kFirstHeader,
                                       {kFirstLabel, kFirstLabel + 1, kFirstLabel + 2, kFirstLabel + 3},
                                       kPrompt,
                                       {kFirstPrompt, kFirstPrompt + 1, kFirstPrompt + 2, kFirstPrompt + 3},
                                       10,
                                       40,
                                       50,
                                       120}) {}

// The circle readings and zenith angles stay; only the distances are forgotten.
void CLineIntersectDlg::resetRows() {
    m_currentRow = m_startRow;
    for (Row& row : m_rows) {
        row.shot.slopeDist = UNDEFINED_VALUE;
        row.point.InitPnt();
    }
}

void CLineIntersectDlg::storeObservation(const Shot& shot) {
    if (m_currentRow < 0 || m_currentRow >= GetRowCount()) return;
    Row& row = m_rows[size_t(m_currentRow)];
    row.shot = shot;
    // A shot without both angles cannot be reduced; clearing its distance makes IsRowFilled treat
    // the row as empty.
    if (defined(shot.hzCircle) && defined(shot.zenith))
        reduceRow(m_currentRow);
    else
        row.shot.slopeDist = UNDEFINED_VALUE;
}

void CLineIntersectDlg::onMeasure() {
    drawLineMarkers({{0, 1}, {2, 3}});
}

int CLineIntersectDlg::ComputePoint(Pnt& point, UINT& message) {
    const Pnt &p1 = GetRow(0).point, &p2 = GetRow(1).point, &p3 = GetRow(2).point, &p4 = GetRow(3).point;
    message = kTextParallel;
    if (!HavePlan({&p1, &p2, &p3, &p4})) return 0;
    Pnt crossing, unused;
    // The second line starts at p4, so its azimuth is taken from p4 towards p3. A result other
    // than 1 leaves point untouched and message at kTextParallel, which the base class then shows.
    if (intersect(&p1, &p4, kAzimuthAzimuth, &crossing, &unused, azm(&p1, &p2), azm(&p4, &p3),
                  cogo_scaleFactor()) != 1)
        return 0;
    const double e1 = LineElevation(p1, p2, crossing), e2 = LineElevation(p3, p4, crossing);
    double elevation = UNDEFINED_VALUE;
    // Two known elevations give their mean, so 10.0 and 10.4 make 10.2. One alone is used as it
    // is, and with neither the elevation stays undefined.
    if (defined(e1) && defined(e2))
        elevation = (e1 + e2) * 0.5;
    else if (defined(e1) || defined(e2))
        elevation = defined(e1) ? e1 : e2;
    point.InitPnt();
    point.SetCoords(crossing.east, crossing.north, elevation);
    return 1;
}

void CLineIntersectDlg::writeNotes(CTDSRaw& raw) {
    raw.WriteNote(CString(CLoadStr(kHeading)));
    for (int i = 0; i < GetRowCount(); ++i) {
        CString note = rowNotePrefix(i);
        note.AppendFormat(L"SD%.4f,--Pnt %d of Line %d", GetRow(i).shot.slopeDist, i % 2 + 1, i / 2 + 1);
        raw.WriteNote(note);
    }
}
