// Storing a staked point: the job status record filled by stake state, the staked point's id,
// the store dialog, the offset and SK records with the stake note, the design point marked as
// staked and the step after the store (an offset stake beyond a catch point, or the job's end).
#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeStoreServices.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/slopestk.h"

#include <cerrno>
#include <cmath>
#include <cwchar>

namespace {

enum Text : UINT {
    kOffsetStakeTitle = 24672,
    kOffsetStakeQuestion = 24673,
    kOffsetStakePrefix = 24674,
    kOffsetStakeId = 24675,
};

enum IdMethod { kIdDesign = 0, kIdNext = 1, kIdAdditive = 2, kIdPrefix = 3, kIdSuffix = 4 };

constexpr int kStoreFlags = 0x818;
constexpr int kSideOnLine = 0, kSideRight = 1, kSideLeft = 2;
constexpr double kOnLine = 0.001;
// The alignment's stake values: the reference offset beyond a catch point and the centre-line
// design elevation at the stake station.
constexpr int kRefOffset = 0, kCentreElevation = 3;

bool g_storing = false;

// The id read as a whole number; false for any other text.
bool wholeNumber(const CString& id, long* value) {
    const wchar_t* text = id.GetString();
    if (!text || !*text) return false;
    wchar_t* end = nullptr;
    errno = 0;
    *value = std::wcstol(text, &end, 10);
    return errno == 0 && end && *end == L'\0' && !std::iswspace(text[0]);
}

CString numberText(long value) {
    CString out;
    out.Format(L"%ld", value);
    return out;
}

double difference(double a, double b) {
    return defined(a) && defined(b) ? a - b : CStakeBar::kUndefined;
}

} // namespace

int CStakeBar::IsStoring() {
    return g_storing ? 1 : 0;
}

void CStakeBar::OnStore() {
    // A measurement that has not reached the bar through the map yet is reduced here, so that the
    // stored position is the one of the last measurement.
    Pnt measured;
    if ((!defined(m_pntCurrent.east) || !defined(m_pntCurrent.north)) && ReduceLiveShot(&measured) == 1)
        ComputeSolution(measured.north, measured.east, measured.elev, 0.0, 0.0);
    StoreStakedPoint(m_pntCurrent, m_shotLive);
}

void CStakeBar::StoreStakedPoint(Pnt point, Shot shot) {
    if (g_storing) return;
    if (!defined(point.east) || !defined(point.north)) return;
    g_storing = true;
    CStakeStoreServices& store = CStakeStoreServices::Current();
    store.SetAppReady(0);
    const int result = ShowResults(point);
    if (result == kResultStore) {
        MakeStakedPointId(&point);
        if (store.EditPoint(&point, kStoreFlags, &shot) == 1) {
            SaveStakeOffsets(point, 1);
            recordStake(&point, shot);
            AfterStore();
        }
    } else if (result == kResultRecord) {
        SaveStakeOffsets(point, 1);
        recordStake(nullptr, shot);
        AfterStore();
    }
    store.RestoreTracking();
    store.SetAppReady(1);
    g_storing = false;
}

void CStakeBar::recordStake(const Pnt* stored, const Shot& shot) {
    CStakeStoreServices& store = CStakeStoreServices::Current();
    store.WriteStakeShot(stored, shot);
    if (m_pRefLogic) store.WriteStakeNote(stored ? *stored : m_pntCurrent, *m_pRefLogic);
}

// The staked point is a point of its own: it never takes the design point's id, which would offer
// to store over the design point, nor a code that it was not given (the code last used on the
// measuring bar belongs to another point); the user types its code in the store dialog.
void CStakeBar::MakeStakedPointId(Pnt* point) {
    point->cgPoint = nullptr;
    point->SetIdTxt(stakedPointId(), nullptr);
    point->SetDesc(CString(), nullptr);
}

CString CStakeBar::stakedPointId() const {
    CStakeStoreServices& store = CStakeStoreServices::Current();
    if (!m_pntStake.cgPoint) return store.GetNextPointId();
    const CString id = idByMethod();
    return id.IsEmpty() || id == m_pntStake.idTxt ? store.GetNextPointId() : id;
}

CString CStakeBar::idByMethod() const {
    CStakeStoreServices& store = CStakeStoreServices::Current();
    const StkManager& m = manager();
    const CString design = m_pntStake.idTxt;
    long number = 0;
    // An id that is not a whole number is kept as it is (and so refused as the design's own).
    switch (int(m.GetStakeIDMethod())) {
    case kIdDesign:
        return wholeNumber(design, &number) ? numberText(number) : design;
    case kIdAdditive:
        return wholeNumber(design, &number) ? numberText(number + m.GetStakeIDAdditiveNum()) : design;
    case kIdPrefix:
        return m.GetStakeIDPrefix() + design;
    case kIdSuffix:
        return design + m.GetStakeIDSuffix();
    default:
        return store.GetNextPointId();
    }
}

void CStakeBar::SaveStakeOffsets(Pnt point, int writeRaw) {
    TscStat* status = CStakeStoreServices::Current().GetJobStatus();
    if (!status) return;
    StakeStat& st = status->stake;
    st.stakedPnt = point;
    if (m_nStakeKind == kAlignment) {
        if (m_bCatchPoint == 1 && m_pAlign)
            fillSlopeStake(*status, point);
        else
            fillAlignmentStake(*status, point);
    } else if (m_nStakeKind == kArea || m_nStakeKind == kElevation) {
        status->state = TscStat::ModePointStake;
        st.designPnt = m_pntStake;
        st.designPnt.elev = difference(point.elev, m_dCutFill);
        st.designPnt.desc = m_strCaption;
    } else {
        st.designPnt = m_pntStake;
        if (m_bStationPoint == 1 && m_pAlign)
            fillStationOffset(*status, point);
        else if (m_bCatchStored == 1)
            fillOffsetStake(*status, point);
        else
            status->state = TscStat::ModePointStake;
    }
    if (writeRaw == 1) CStakeStoreServices::Current().WriteOffsets(*status, status->state);
}

void CStakeBar::fillStationOffset(TscStat& status, const Pnt& point) {
    StakeStat& st = status.stake;
    double s = m_dStation, o = 0.0;
    const double hint = m_dStation;
    m_pAlign->PointToStationOffset(point, &s, &o, 0, &hint);
    status.state = TscStat::ModeStationOffsetStake;
    st.offsetDir = std::fabs(o) < kOnLine ? kSideOnLine : o > 0 ? kSideRight : kSideLeft;
    st.station = std::fabs(m_dStation);
    st.stationDiff = s - m_dStation;
    st.offset = std::fabs(o);
    st.offsetError = std::fabs(o) - std::fabs(m_dDesignOffset);
}

// The design point lies where the stake went, at the design elevation there; the cut/fill the
// bar showed is recorded with it.
void CStakeBar::fillAlignmentStake(TscStat& status, const Pnt& point) {
    StakeStat& st = status.stake;
    status.state = TscStat::ModeAlignmentStake;
    st.designPnt.InitPnt();
    double s = kUndefined, o = kUndefined;
    const double hint = defined(m_dAlong) ? m_dAlong : m_dStation;
    Pnt design;
    if (!m_pAlign || !m_pAlign->PointToStationOffset(point, &s, &o, 0, &hint) ||
        !m_pAlign->StationOffsetToPoint(s, o, &design))
        return;
    design.elev = alignmentDesignElevation(s, o);
    design.SetDesc(m_pAlign->getName(), nullptr);
    st.designPnt = design;
    st.station = s;
    st.offsetDir = std::fabs(o) < kOnLine ? kSideOnLine : o > 0 ? kSideRight : kSideLeft;
    st.offset = std::fabs(o);
    st.stationDiff = 0.0;
    st.offsetError = 0.0;
}

void CStakeBar::fillSlopeStake(TscStat& status, const Pnt& point) {
    StakeStat& st = status.stake;
    double s = m_dStation, o = 0.0;
    const double hint = m_dStation;
    m_pAlign->PointToStationOffset(point, &s, &o, 0, &hint);
    status.state = TscStat::ModeSlopeStake;
    st.designPnt = m_pntStake;
    st.station = m_dStation;
    st.offsetDir = o > 0 ? kSideRight : kSideLeft;
    st.elev = point.elev;
    st.designElev = m_pntStake.elev;
    st.stationDiff = s - m_dStation;
    st.hingeHz = dist(&point, &m_pntHinge, cogo_scaleFactor());
    st.hingeVt = difference(point.elev, m_pntHinge.elev);
    st.clHz = std::fabs(o);
    st.clVt = difference(point.elev, m_pAlign->m_workValues[kCentreElevation]);
    st.cutFill = slopestk_getUsingCutSlope() == 1 ? 0 : 1;
    st.designSlope = st.cutFill == 0 ? manager().GetCutSlope() : std::fabs(manager().GetFillSlope());
    st.obsSlope = defined(st.hingeVt) && st.hingeVt != 0.0 ? std::fabs(st.hingeHz / st.hingeVt) : 0.0;
    st.offset = m_pAlign->m_workValues[kRefOffset];
}

void CStakeBar::fillOffsetStake(TscStat& status, const Pnt& point) {
    StakeStat& st = status.stake;
    m_strCaption = m_strSavedCaption;
    double s = m_dStation, o = 0.0;
    const double hint = m_dStation;
    if (m_pAlignPrev) m_pAlignPrev->PointToStationOffset(point, &s, &o, 0, &hint);
    status.state = TscStat::ModeSlopeStake;
    st.elev = point.elev;
    st.hingeHz = dist(&point, &m_pntHinge, cogo_scaleFactor());
    st.clHz = std::fabs(o);
}

void CStakeBar::AfterStore() {
    CStakeStoreServices& store = CStakeStoreServices::Current();
    TscStat* status = store.GetJobStatus();
    if (m_nStakeKind == kAlignment && m_bCatchPoint == 1 && m_pAlign && status && status->stake.offset > 0 &&
        store.AskYesNo(kOffsetStakeTitle, kOffsetStakeQuestion) == 1) {
        startOffsetStake(status->stake);
        return;
    }
    if (m_bProjectPoint == 1) {
        Pnt refreshed;
        if (store.MarkStaked(m_pntStake, manager().GetUseStkList(), &refreshed) == 1) m_pntStake = refreshed;
    }
    if (m_bStationPoint == 1 || m_bCatchStored == 1 || m_bProjectPoint == 1) EndStake(0);
}

void CStakeBar::startOffsetStake(const StakeStat& st) {
    m_strSavedCaption = CString(CLoadStr(kOffsetStakePrefix)) + m_strCaption;
    double v = m_pAlign->m_workValues[kRefOffset] + st.clHz;
    if (st.offsetDir == kSideLeft) v = -v;
    Pnt offsetStake;
    m_pAlign->StationOffsetToPoint(st.station, v, &offsetStake);
    offsetStake.elev = st.elev;
    offsetStake.SetIdTxt(CString(CLoadStr(kOffsetStakeId)), nullptr);
    m_pntOffsetStake = offsetStake;
    m_bCatchStored = 1;
    m_bRestarting = 1;
    EndStake(0);
    m_pAlignPrev = m_pAlign;
    StakePoint(&m_pntOffsetStake);
}
