#include "program/cogo/CLineAngOffsetDlg.h"

#include "program/cogo/CCogoServices.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"

namespace {

enum Text : UINT {
    kTitle = 16670,
    kMeasureCaption = 22664,
    kStoreCaption = 22665,
    kFirstHeader = 22667,
    kFirstLabel = 22673,
    kSecondLabel = 22674,
    kDirectionLabel = 16664,
    kPrompt = 22676,
    kFirstPrompt = 22677,
    kSecondPrompt = 22678,
    kDirectionPrompt = 16665,
    kHeading = 22680,
};

constexpr int kDirectionRow = 2;
constexpr int kAzimuthAzimuth = 1;

} // namespace

CLineAngOffsetDlg::CLineAngOffsetDlg()
    : CLineMeasureDlg(kTemplate, Texts{kTitle,
                                       kMeasureCaption,
                                       kStoreCaption,
                                       L"Line_-_Angle_Offset.htm",
                                       kFirstHeader,
                                       {kFirstLabel, kSecondLabel, kDirectionLabel},
                                       kPrompt,
                                       {kFirstPrompt, kSecondPrompt, kDirectionPrompt}}) {}

int CLineAngOffsetDlg::IsRowFilled(int index) const {
    const Shot& shot = GetRow(index).shot;
    return index == kDirectionRow ? defined(shot.hzCircle) : defined(shot.slopeDist);
}

void CLineAngOffsetDlg::storeObservation(const Shot& shot) {
    if (m_currentRow < 0 || m_currentRow >= GetRowCount()) return;
    if (m_currentRow != kDirectionRow || !defined(shot.hzCircle) || !defined(shot.zenith)) {
        CLineMeasureDlg::storeObservation(shot);
        return;
    }
    // The direction row is never reduced: only its circle reading counts.
    const Pnt kept = m_rows[kDirectionRow].point;
    CLineMeasureDlg::storeObservation(shot);
    m_rows[kDirectionRow].point = kept;
}

void CLineAngOffsetDlg::onMeasure() {
    CCogoServices::Current().SetLineOffsetKind(m_currentRow == kDirectionRow ? kAnglesOnly
                                                                             : kAnglesAndDistance);
    drawLineMarkers({{0, 1}});
}

int CLineAngOffsetDlg::ComputePoint(Pnt& point, UINT& message) {
    const Pnt& p1 = GetRow(0).point;
    const Pnt& p2 = GetRow(1).point;
    Pnt station;
    double orientation = 0.0;
    message = kTextParallel;
    if (!CCogoServices::Current().GetStation(&station, &orientation) || !HavePlan({&p1, &p2, &station}))
        return 0;
    const double line = azm(&p1, &p2);
    const double direction = normang(orientation + GetRow(kDirectionRow).shot.hzCircle);
    Pnt crossing, unused;
    if (intersect(&p1, &station, kAzimuthAzimuth, &crossing, &unused, line, direction, cogo_scaleFactor()) !=
        1)
        return 0;
    point.InitPnt();
    point.SetCoords(crossing.east, crossing.north, LineElevation(p1, p2, crossing));
    return 1;
}

void CLineAngOffsetDlg::writeNotes(CTDSRaw& raw) {
    raw.WriteNote(CString(CLoadStr(kHeading)));
    for (int i = 0; i < GetRowCount(); ++i) {
        CString note = rowNotePrefix(i);
        const double slope = GetRow(i).shot.slopeDist;
        if (defined(slope))
            note.AppendFormat(L"SD%.4f,--Pnt %d of Line", slope, i + 1);
        else
            note += L"--Angle Offset";
        raw.WriteNote(note);
    }
}
