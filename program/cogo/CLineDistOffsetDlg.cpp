/*
 * Works out a point from a measured two-point line and three offsets, on top of CLineMeasureDlg,
 * which keeps the rows, the table and the store step. An offset field holds a size without sign,
 * its button flips the sign kept in m_sense, and ComputePoint combines the two. After a change to
 * either, FillTable calls fillExtras, which writes the values and captions back to the window.
 */
#include "program/cogo/CLineDistOffsetDlg.h"

#include "program/cogo/CCogoServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CCogo.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"

using cogotools::Units;
using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitle = 22802,
    // The measure caption of the line angle offset: 22803 is the measuring bar's.
    kMeasureCaption = 22664,
    kStoreCaption = 22804,
    kFirstHeader = 22809,
    kFirstLabel = 22815,
    kSecondLabel = 22816,
    kPrompt = 22823,
    kFirstPrompt = 22824,
    kSecondPrompt = 22825,
    kHeading = 22826,
    kAlongNote = 22827,
    kFirstSenseCaption = 22817,
};

// Both tables must follow the order of the Offset enum, since the loops turn index i into
// Offset(i).
constexpr UINT kFields[3] = {CLineDistOffsetDlg::kAlongField, CLineDistOffsetDlg::kOffsetField,
                             CLineDistOffsetDlg::kVerticalField};
constexpr UINT kSenses[3] = {CLineDistOffsetDlg::kAlongSense, CLineDistOffsetDlg::kOffsetSense,
                             CLineDistOffsetDlg::kVerticalSense};
constexpr UINT kKeypadMode = 256;
constexpr int kLevel = 90;

} // namespace

CLineDistOffsetDlg::CLineDistOffsetDlg()
    : CLineMeasureDlg(kTemplate, Texts{kTitle,
                                       kMeasureCaption,
                                       kStoreCaption,
                                       L"Line_-_Distance_Offset.htm",
                                       kFirstHeader,
                                       {kFirstLabel, kSecondLabel},
                                       kPrompt,
                                       {kFirstPrompt, kSecondPrompt}}) {
    for (int i = 0; i < 3; ++i) {
        const auto which = Offset(i);
        MapControl(EN_KILLFOCUS, kFields[i], [this, which] { OnOffsetKillFocus(which); });
        MapCommand(kSenses[i], [this, which] {
            ToggleSense(which);
            FillTable();
        });
    }
}

void CLineDistOffsetDlg::DoDataExchange(CDataExchange* dx) {
    for (int i = 0; i < 3; ++i) {
        DDX_Control(dx, kFields[i], m_fields[size_t(i)]);
        DDX_Text(dx, kFields[i], m_offsetText[size_t(i)]);
    }
}

// Unlike the base version this keeps the angles; an undefined slope distance is enough for
// IsRowFilled to count the row as empty. The offsets return to zero and the senses to positive.
void CLineDistOffsetDlg::resetRows() {
    m_currentRow = m_startRow;
    for (Row& row : m_rows) {
        row.shot.slopeDist = UNDEFINED_VALUE;
        row.point.InitPnt();
    }
    m_offset = {};
    m_sense = {1.0, 1.0, 1.0};
}

void CLineDistOffsetDlg::storeObservation(const Shot& shot) {
    if (m_currentRow < 0 || m_currentRow >= GetRowCount()) return;
    Row& row = m_rows[size_t(m_currentRow)];
    row.shot = shot;
    if (defined(shot.hzCircle) && defined(shot.zenith))
        reduceRow(m_currentRow);
    else
        row.shot.slopeDist = UNDEFINED_VALUE;
}

void CLineDistOffsetDlg::ToggleSense(Offset which) {
    m_sense[which] = -m_sense[which];
}

void CLineDistOffsetDlg::OnOffsetKillFocus(Offset which) {
    UpdateData(TRUE);
    // SetOffset drops a typed minus sign: -5 becomes 5, and the sense stays as the button has it.
    SetOffset(which, Units().ParseUnitLen(m_offsetText[which], 0, 0, 0, nullptr, 0, 0));
    FillTable();
}

void CLineDistOffsetDlg::onOpened() {
    for (int i = 0; i < 3; ++i) {
        m_senseButtons[size_t(i)].Initialize(this, kSenses[i], 0, CString(), 0, 32, 1);
        m_fields[size_t(i)].Init(kKeypadMode, this);
    }
}

void CLineDistOffsetDlg::fillExtras() {
    for (int i = 0; i < 3; ++i) {
        m_offsetText[size_t(i)] = Units().FormatUnitLen(m_offset[size_t(i)], 0, 0, 0, -1);
        // Captions come in pairs, positive first: the side offset (i = 1) with a negative sense
        // gives 22817 + 2 + 1 = 22820.
        const UINT caption = kFirstSenseCaption + UINT(2 * i) + (m_sense[size_t(i)] > 0 ? 0 : 1);
        if (GetSafeHwnd()) SetDlgItemText(int(kSenses[i]), CString(CLoadStr(caption)));
    }
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CLineDistOffsetDlg::onMeasure() {
    drawLineMarkers({{0, 1}});
}

int CLineDistOffsetDlg::ComputePoint(Pnt& point, UINT& message) {
    const Row &first = GetRow(0), &second = GetRow(1);
    message = 0;
    if (!HavePlan({&first.point, &second.point})) return 0;
    // The sign of the difference between the circle readings tells which point is on the left. The
    // azimuth runs from left to right, yet the distance is set off from the first point, so when
    // that is the right one a positive distance leads away from the second.
    const bool leftFirst = difazm(first.shot.hzCircle, second.shot.hzCircle) >= 0;
    const Pnt& left = leftFirst ? first.point : second.point;
    const Pnt& right = leftFirst ? second.point : first.point;
    const double az = azm(&left, &right);
    const double zenith =
        CCogo::ComputeVerticalAngle(left.east, left.north, left.elev, right.east, right.north, right.elev);
    Pnt along = first.point;
    CCogo::Traverse3D(first.point, az, zenith, m_sense[kAlong] * m_offset[kAlong], &along);
    Pnt station;
    double orientation = 0.0;
    CCogoServices::Current().GetStation(&station, &orientation);
    const int stationLeft =
        CCogo::IsLeft(left.east, left.north, right.east, right.north, station.east, station.north);
    // A positive sense goes to the side away from the station. With az = 100 and a positive sense,
    // stationLeft 1 gives 190 and stationLeft 0 gives 10; another result gives 190 whatever the
    // sense.
    const bool towardsLeft =
        (stationLeft == 0 && m_sense[kSide] > 0) || (stationLeft == 1 && m_sense[kSide] < 0);
    Pnt side = along;
    // The zenith angle of 90 degrees keeps the elevation unchanged. The azimuth already carries
    // the sense, so the distance goes in without sign.
    CCogo::Traverse3D(along, az + (towardsLeft ? -90.0 : 90.0), kLevel, m_offset[kSide], &side);
    point.InitPnt();
    const double elevation =
        defined(side.elev) ? side.elev + m_sense[kVertical] * m_offset[kVertical] : UNDEFINED_VALUE;
    point.SetCoords(side.east, side.north, elevation);
    return 1;
}

void CLineDistOffsetDlg::writeNotes(CTDSRaw& raw) {
    raw.WriteNote(CString(CLoadStr(kHeading)));
    for (int i = 0; i < GetRowCount(); ++i) {
        CString note = rowNotePrefix(i);
        note.AppendFormat(L"SD%.4f,--Pnt %d of Line", GetRow(i).shot.slopeDist, i + 1);
        raw.WriteNote(note);
    }
    // The texts from kAlongNote on follow the Offset order. The values are signed: 5 with a
    // negative sense is noted as -5.
    for (int i = 0; i < 3; ++i) {
        CString note;
        note.Format(CString(CLoadStr(kAlongNote + UINT(i))).GetString(),
                    m_sense[size_t(i)] * m_offset[size_t(i)]);
        raw.WriteNote(note);
    }
}

CLineMeasureDlg::Placement CLineDistOffsetDlg::placement(bool landscape) const {
    return landscape ? Placement{2, 27, 30, 78} : Placement{5, 40, 50, 80};
}

void CLineDistOffsetDlg::layOutExtras(bool landscape) {
    // Landscape keeps the present positions. The portrait shift is relative, so a second call in
    // one opening would move the controls again.
    if (landscape) return;
    for (UINT id : {kVerticalSense, kOffsetSense, kAlongSense, kVerticalField, kOffsetField, kAlongField})
        moveControlBy(id, 0, Y(26));
}
