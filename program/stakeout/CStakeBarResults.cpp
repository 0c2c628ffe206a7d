// The stake results report: how the staked position compares with the design, shown before a
// staked point is stored, and the decision to store a point, record the stake alone or go on.
#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeStoreServices.h"
#include "program/stakeout/StkManager.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

#include <cmath>

namespace {

// Ids of string resources. Those passed to format() are patterns whose placeholders must fit the
// arguments in number, type and order, since CString::Format does not check them.
enum Text : UINT {
    kCheckCaption = 15328,
    kRule = 15330,
    kOutside = 15331,
    kDistanceTolerance = 15332,
    kRemoteElevation = 15776,
    kStoreCaption = 24713,
    kRecordCaption = 24714,
    // Plain stake.
    kPlainTitle = 24780,
    kDesignId = 24781,
    kElevationDiff = 24782,
    kElevationHeading = 24783,
    kDesignElevation = 24784,
    kStakedElevation = 24785,
    kNorthDiff = 24786,
    kEastDiff = 24787,
    // Alignment without design point.
    kAlignmentTitle = 24788,
    kAlignmentStation = 24789,
    kAlignmentOffset = 24790,
    // Station and offset point.
    kStationOffsetTitle = 24695,
    kStationHeading = 24684,
    kDesignLabel = 24680,
    kStakedLabel = 24682,
    kOffsetHeading = 24701,
    kSideLabel = 24709,
    kSideOnLine = 24706,
    kSideRight = 24686,
    kSideLeft = 24688,
    kAbove = 24711,
    kBelow = 24712,
    // Slope stake.
    kSlopeTitle = 24676,
    kFillWord = 24652,
    kCutWord = 24637,
    kSlopeHeading = 24679,
    kHingeHeading = 24689,
    kHorizontalLabel = 24690,
    kCentreHeading = 24692,
};

constexpr const wchar_t* kCrLf = L"\r\n";
constexpr const wchar_t* kLineEnd = L"\r\r\n";

CString text(UINT id) {
    return CString(CLoadStr(id));
}

template <class... A> CString format(UINT id, const A&... values) {
    CString out;
    out.Format(text(id), values...);
    return out;
}

CString length(double value) {
    return CStakeBarServices::Current().FormatLength(value, 0);
}

CString station(double value) {
    return CStakeBarServices::Current().FormatLength(value, 1);
}

// An undefined operand gives kUndefined rather than a number worked out from a marker value, so
// later defined() tests still catch it.
double difference(double a, double b) {
    return defined(a) && defined(b) ? a - b : CStakeBar::kUndefined;
}

// The design elevation less the staked one, with the word the stake bar shows for it: a point
// below its design is a fill, one above it a cut.
CString cutOrFill(double designLessStaked) {
    CStakeBarServices& s = CStakeBarServices::Current();
    // Zero is judged on the text shown, not the raw number: at three decimals 0.0004 prints as
    // 0.000 and gets no word, while 0.25 reads as a fill and -0.25 as a cut of 0.250. Text that
    // ParseLength cannot read counts as zero too.
    if (!defined(designLessStaked) || s.ParseLength(length(designLessStaked)) == 0.0)
        return length(designLessStaked);
    return text(designLessStaked > 0 ? kFillWord : kCutWord) + L" " + length(std::fabs(designLessStaked));
}

} // namespace

// Takes an internal station and applies the alignment's station equations for display; without an
// alignment the value is formatted as it is.
CString CStakeBar::displayStation(double internal) const {
    return station(m_pAlign ? m_pAlign->ApplyStationEquations(internal, 0, nullptr) : internal);
}

CString CStakeBar::plainStakeLines(const StakeStat& st, const Pnt& staked, CString* title) const {
    *title = text(kPlainTitle);
    const Pnt& design = st.designPnt;
    // Design less staked: a design of 100.00 and a staked 99.80 give 0.20, a fill. In the remote
    // modes below the signed difference is shown without the word.
    const double dz = difference(design.elev, staked.elev);
    const bool remote =
        manager().IsStakeMode(StkManager::kModeSearch) || manager().IsStakeMode(StkManager::kModeTrack);
    CString r = format(kDesignId, design.idTxt, design.desc);
    r += format(remote ? kRemoteElevation : kElevationDiff, remote ? length(dz) : cutOrFill(dz));
    r += text(kElevationHeading);
    r += format(kDesignElevation, length(design.elev));
    r += format(kStakedElevation, length(staked.elev));
    if (defined(design.east) && defined(design.north)) {
        r += format(kNorthDiff, length(difference(design.north, staked.north)));
        r += format(kEastDiff, length(difference(design.east, staked.east))) + kCrLf;
    }
    // The current alignment is added for orientation only when the job is not itself a station and
    // offset job.
    AlignmentQV* alignment =
        m_bStationPoint == 0 ? CStakeStoreServices::Current().GetCurrentAlignment() : nullptr;
    double s = 0.0, o = 0.0;
    // Station and offset are those of the design point, not of the staked one. The lines are left
    // out if the point cannot be related to the alignment.
    if (alignment && alignment->PointToStationOffset(design, &s, &o) == 1) {
        r += CString(L"Selected Alignment:") + kLineEnd;
        r += L"  Name    " + alignment->getName() + kLineEnd;
        r += L"  Station " + station(alignment->ApplyStationEquations(s, 0, nullptr)) + kLineEnd;
        r += L"  Offset  " + length(o) + kLineEnd;
    }
    return r;
}

// Works from the bar's own solution fields instead of the StakeStat record the other reports read.
CString CStakeBar::alignmentStakeLines(CString* title) const {
    *title = text(kAlignmentTitle);
    CString r = format(kAlignmentStation, m_pAlign ? displayStation(m_dAlong) : station(m_dAlong));
    r += format(kAlignmentOffset, length(std::fabs(m_dOffset)));
    // cutOrFill expects design less staked, so m_dCutFill changes sign: 0.30 becomes -0.30 and
    // reads as a cut. An undefined value is passed on without negation, which would hide its
    // marker.
    r += format(kElevationDiff, cutOrFill(defined(m_dCutFill) ? -m_dCutFill : kUndefined));
    return r;
}

CString CStakeBar::stationOffsetLines(const StakeStat& st, const Pnt& staked, CString* title) const {
    *title = text(kStationOffsetTitle);
    CString r = text(kStationHeading);
    r += text(kDesignLabel) + displayStation(st.station) + kCrLf;
    r += text(kStakedLabel) + station(st.station + st.stationDiff) + kCrLf;
    r += text(kOffsetHeading);
    // The design offset is worked back from the staked one: an offset of 12.10 with an error of
    // 0.10 gives 12.00.
    r += text(kDesignLabel) + length(st.offset - st.offsetError) + kCrLf;
    r += text(kStakedLabel) + length(st.offset) + kCrLf;
    const UINT side = st.offsetDir == 0 ? kSideOnLine : st.offsetDir == 1 ? kSideRight : kSideLeft;
    r += text(kSideLabel) + text(side) + kCrLf;
    const double dz = difference(m_pntStake.elev, staked.elev);
    // A negative dz means the staked point lies above the design. The word carries the direction,
    // so the length is shown without sign; zero and undefined differences take kBelow.
    r += text(defined(dz) && dz < 0 ? kAbove : kBelow) + length(defined(dz) ? std::fabs(dz) : dz) + kCrLf;
    return r;
}

// cutFill equal to 1 reads as fill and any other value as cut. The word stands beside both
// vertical distances, which are therefore shown without sign.
CString CStakeBar::slopeStakeLines(const StakeStat& st, CString* title) const {
    *title = text(kSlopeTitle);
    const CString word = text(st.cutFill == 1 ? kFillWord : kCutWord);
    CString slope;
    CString r = word + text(kSlopeHeading);
    slope.Format(L"%.4f", st.designSlope);
    r += text(kDesignLabel) + slope + kCrLf;
    slope.Format(L"%.4f", st.obsSlope);
    r += text(kStakedLabel) + slope + kCrLf;
    r += text(kStationHeading);
    r += text(kDesignLabel) + displayStation(st.station) + kCrLf;
    r += text(kStakedLabel) + station(st.station + st.stationDiff) + kCrLf;
    r += text(kHingeHeading);
    r += text(kHorizontalLabel) + length(st.hingeHz) + kCrLf;
    r += L"  " + word + L"        " + length(std::fabs(st.hingeVt)) + kCrLf;
    r += text(kCentreHeading);
    r += text(kHorizontalLabel) + length(st.clHz) + kCrLf;
    r += L"  " + word + L"        " + length(std::fabs(st.clVt)) + kCrLf;
    return r;
}

// Answers store, record or cancel for a staked point. The offsets are saved first, with final 0,
// and the job status is read after that for the report; without a job status the answer is cancel.
int CStakeBar::ShowResults(Pnt point) {
    CStakeStoreServices& store = CStakeStoreServices::Current();
    SaveStakeOffsets(point, 0);
    TscStat* status = store.GetJobStatus();
    if (!status) return kResultCancel;
    const StakeStat& st = status->stake;
    StkManager& m = manager();
    const double tolerance = m.GetHorzTolerance(StkManager::kProjectUnit);
    // These starting values stand for alignment stakes, which have no point to measure to and so
    // count as within tolerance.
    double d = 0.0;
    bool within = true;
    if (status->state != TscStat::ModeAlignmentStake) {
        // The distance runs from the bar's current position to the stake point; the point argument
        // serves the report lines. The test is strict, so a distance equal to the tolerance is
        // outside.
        d = dist(&m_pntCurrent, &m_pntStake, cogo_scaleFactor());
        // A stake point without a position (area, elevation) is never within tolerance.
        within = defined(m_pntStake.east) && defined(m_pntStake.north) && d < tolerance;
    }
    // The report can be skipped only within tolerance; a point outside brings it up whatever the
    // setting. The answer is then the one remembered in GetStorePoint.
    if (within && m.GetShowStakeResultsDlg() == 0)
        return m.GetStorePoint() == 1 ? kResultStore : kResultRecord;

    CString report, title;
    // Area and elevation jobs are left out because they have no horizontal target whose distance
    // could be reported.
    if (!within && m_nStakeKind != kArea && m_nStakeKind != kElevation)
        report = text(kRule) + text(kOutside) + format(kDistanceTolerance, length(d), length(tolerance)) +
                 text(kRule);
    switch (status->state) {
    case TscStat::ModePointStake:
        report += plainStakeLines(st, point, &title);
        break;
    case TscStat::ModeAlignmentStake:
        report += alignmentStakeLines(&title);
        break;
    case TscStat::ModeStationOffsetStake:
        report += stationOffsetLines(st, point, &title);
        break;
    case TscStat::ModeSlopeStake:
        report += slopeStakeLines(st, &title);
        break;
    default:
        break;
    }
    int checked = 0;
    // The check box caption is passed only within tolerance, otherwise 0, so skipping the report
    // cannot be chosen from an outside result.
    const int button = store.RunResults(title, report, within ? UINT(kCheckCaption) : 0u, &checked);
    if (button == kButtonCancel) return kResultCancel;
    const int result = button == kButtonStore ? kResultStore : kResultRecord;
    // Remembers the choice with the check: store sets 1 and record 0, which the shortcut above
    // returns next time. Cancel has already returned, so it changes no setting.
    if (within && checked == 1) {
        m.SetShowStakeResultsDlg(0);
        m.SetStorePoint(result == kResultStore ? 1 : 0);
    }
    return result;
}
