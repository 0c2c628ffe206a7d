/*
 * Turns the mean and spread of a multiple-sets target into display texts, a prepared grid and
 * finally a stored point. The functions are static and keep no state of their own: callers pass in
 * the record, the shots and the controls, while the set-up comes from the registered TraverseCtrl
 * and the formatting from the survey utility. RefreshSetup fills the record that
 * CanApplyBacksight, Summary and StoreFromMean later read, so it has to run before them for their
 * check values and completeness to match the current backsight mean.
 */
#include "program/totalstation/screens/CMultiSetReview.h"

#include "platform/framework/CEdit.h"
#include "platform/kits/CGridCtrl.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"

#include <cmath>

namespace {

enum Text : UINT {
    kTextLineA = 23251,
    kTextMeans = 23252,
    kTextSpreads = 23253,
    kTextNoBacksight = 23254,
    kTextToBacksight = 23255,
    kTextNoMean = 23256,
    kTextNoHz = 23257,
    kTextNoV = 23258,
    kTextNoDist = 23259,
    kTextElevation = 23263,
};

constexpr UINT kHiddenControls[] = {1801, 1803, 1806, 1807};
constexpr int kSummaryHeight = 80;
constexpr int kInstrumentHeightKind = 4;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

// Without extra decimals the precision argument is -1; otherwise it is the project's angle
// precision plus the extra. With a precision of 4 and extraDecimals 1, the spread is written with
// 5.
CString angle(double value, int extraDecimals = 0) {
    CSurveyUtility& u = utility();
    return u.FormatUnitAng(value, 0, 0, 0, extraDecimals ? u.GetPrecAng(0) + extraDecimals : -1);
}

CString length(double value) {
    return utility().FormatUnitLen(value, 0, 0, 0, -1);
}

// The values go through a printf-style argument list, so strings must be passed as GetString()
// pointers. The temporaries behind them live until the end of the calling statement, which is long
// enough for Format.
CString format(UINT id, auto... values) {
    CString out;
    out.Format(CLoadStr(id).GetString(), values...);
    return out;
}

} // namespace

void CMultiSetReview::RefreshSetup(structOrientate& record, const Shot& backsightMean) {
    TraverseCtrl* c = TraverseCtrl::Registered();
    // Without a registered controller the record keeps its earlier set-up and check values.
    if (!c) return;
    record.m_orientate = c->GetSavedSetup();
    record.m_orientate.m_backsightShot = backsightMean;
    record.m_orientate.m_backsightObserved = 1;
    c->ComputeBacksightCheck(record);
}

// The controller is tested before its reciprocate setting is read, so without one the answer is
// false.
bool CMultiSetReview::CanApplyBacksight(structOrientate& record, const Target& target, int applied) {
    TraverseCtrl* c = TraverseCtrl::Registered();
    return target.isBacksight && defined(target.mean.hzCircle) && defined(target.mean.zenith) &&
           record.m_orientate.IsComplete(0) == 1 && record.m_fromTraverse == 1 && applied == 0 && c &&
           c->GetTraverseReciprocate() == 1;
}

CString CMultiSetReview::Summary(const Target& t, const Shot& backsightMean, int backsightReadings,
                                 bool canApply, const structOrientate& record) {
    CString out = format(kTextLineA, t.kind.GetString(), t.name.GetString(), t.face1Count, t.face2Count);
    // A target without both mean angles ends here, with the counts and the no-mean text; spreads,
    // means and the angle to the backsight would have nothing to rest on.
    if (!defined(t.mean.hzCircle) || !defined(t.mean.zenith)) return out + CString(CLoadStr(kTextNoMean));
    out += format(kTextSpreads, angle(t.spread.hzCircle, 1).GetString(),
                  angle(t.spread.zenith, 1).GetString(), length(t.spread.slopeDist).GetString());
    out += format(kTextMeans, angle(t.mean.hzCircle).GetString(), angle(t.mean.zenith).GetString(),
                  length(t.mean.slopeDist).GetString());
    if (!t.isBacksight) {
        // The sign is dropped, so the text gives the size of the angle between the two means and
        // not its direction. A backsight without used readings gives the replacement text.
        const CString between = backsightReadings > 0 && defined(backsightMean.hzCircle)
                                    ? angle(std::fabs(difazm(backsightMean.hzCircle, t.mean.hzCircle)))
                                    : CString(CLoadStr(kTextNoBacksight));
        out += format(kTextToBacksight, between.GetString());
    }
    if (canApply) out += format(kTextElevation, length(record.m_elevationDiff).GetString());
    return out;
}

void CMultiSetReview::Residuals(const Shot& reading, const Shot& mean, CString out[3]) {
    // A reading enters the angle means only with both its angles, and so has angle residuals.
    const bool angles = defined(reading.hzCircle) && defined(reading.zenith);
    // With a mean of 45.0000 and a reading of 45.0010 the residual is +0.0010.
    out[0] = angles && defined(mean.hzCircle) ? angle(difazm(mean.hzCircle, reading.hzCircle))
                                              : CString(CLoadStr(kTextNoHz));
    out[1] = angles && defined(mean.zenith) ? angle(difazm(mean.zenith, reading.zenith))
                                            : CString(CLoadStr(kTextNoV));
    auto both = [](double a, double b) { return defined(a) && defined(b); };
    // The distance needs no angles, and its sign runs the other way: a mean of 100.000 and a
    // reading of 100.003 give -0.003.
    out[2] = both(reading.slopeDist, mean.slopeDist) ? length(mean.slopeDist - reading.slopeDist)
                                                     : CString(CLoadStr(kTextNoDist));
}

void CMultiSetReview::SetUpGrid(CGridCtrl& grid, const std::vector<UINT>& headers,
                                const std::vector<int>& widths, int rows) {
    const int columns = int(headers.size());
    grid.SetColumnCount(columns);
    grid.SetFixedRowCount(1);
    // One row more than the readings, because row 0 holds the headers.
    grid.SetRowCount(rows + 1);
    grid.SetEditable(FALSE);
    grid.SetHeaderSort(FALSE);
    grid.SetSelectedRange(-1, -1, -1, -1);
    for (int col = 0; col < columns; ++col) {
        CString header = CLoadStr(headers[size_t(col)]);
        // The last three columns are differences from the mean.
        if (col >= columns - 3) header = CString(L"\u0394") + header;
        grid.SetItemText(0, col, header);
        // The widths may be fewer than the headers; columns beyond them keep the width they have.
        if (size_t(col) < widths.size()) grid.SetColumnWidth(col, dlgscale::X(widths[size_t(col)]));
    }
}

void CMultiSetReview::Layout(CWnd& dialog, CEdit& summary, CGridCtrl& grid, const CRect& body) {
    for (UINT id : kHiddenControls)
        if (CWnd* w = dialog.GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    if (!summary.GetSafeHwnd() || !grid.GetSafeHwnd()) return;
    const int height = dlgscale::Y(kSummaryHeight);
    summary.MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, height);
    summary.SetReadOnly(TRUE);
    const int top = body.top + 1 + height + dlgscale::Y(2);
    // The grid takes what the summary leaves. At a scale of one and a body from 0 to 300, the
    // summary covers 1 to 81, the grid starts at 83 and is 216 high, ending at 299.
    grid.MoveWindow(body.left + 1, top, body.Width() - 2, body.bottom - top - dlgscale::Y(1));
    grid.ExpandLastColumn();
}

int CMultiSetReview::StoreFromMean(structOrientate& record, const Shot& backsightMean, const Shot& mean,
                                   const CString& name, Pnt& stored) {
    TraverseCtrl* c = TraverseCtrl::Registered();
    if (!c) return 0;
    // This copy is what a failed store puts back, so it must be taken before SetSetup.
    const COrientate before = c->CopySetup();
    COrientate oriented = before;
    // A complete record set-up means a fresh orientation built from the saved set-up's station,
    // backsight, azimuth and height. Otherwise the set-up in force keeps its own values and just
    // gains the backsight observation.
    if (record.m_orientate.IsComplete(0) == 1) {
        const COrientate& working = c->GetSavedSetup();
        oriented.Reset();
        oriented.m_station = working.m_station;
        oriented.m_backsight = working.m_backsight;
        oriented.m_backsightAzimuth = working.m_backsightAzimuth;
        oriented.m_orientationSet = 1;
        oriented.m_instrumentHeight = working.m_instrumentHeight;
        oriented.m_heightSet = 1;
    }
    oriented.m_backsightShot = backsightMean;
    oriented.m_backsightObserved = 1;
    c->SetSetup(oriented);
    T2* t2 = CT2Services::Current().GetDriver();
    // Read before the height is changed and handed back as it was read, so the restore needs no
    // unit conversion.
    const double heightBefore = t2 ? t2->GetTargetHeight(kInstrumentHeightKind) : 0.0;
    // This flag also implies that the driver exists, which is why the restore below uses t2
    // without testing it again.
    const bool newHeight = t2 && record.m_orientate.IsComplete(0) == 1;
    if (newHeight)
        t2->SetTargetHeight(utility().ConvertLength(oriented.m_instrumentHeight, kProjectUnit, kMetres),
                            kInstrumentHeightKind);
    const int result = c->StoreObservation(mean, TraverseCtrl::kKindMultiSet, name, &stored);
    // A cancelled store dialog is recorded but gives back no stored point; the set-up stays as it was.
    if (result != 1 || stored.GetIdTxt().IsEmpty()) {
        c->SetSetup(before);
        if (newHeight) t2->SetTargetHeight(heightBefore, kInstrumentHeightKind);
        return 0;
    }
    return 1;
}
