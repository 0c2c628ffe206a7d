// The live stake solution of every position: turn angle, reference direction and map rotation,
// distance, along and offset, alignment crossings, catch point, cut/fill and the "staking" sketch.
#include "program/stakeout/CStakeBar.h"
#include "shared-library/computation/AngleConstants.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectSurfQV.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "program/stakeout/CStakeBarTexts.h"
#include "program/stakeout/RoadDesignElevation.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/slopestk.h"
#include "shared-library/computation/stacalcLine.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CrossSect.h"

#include <cmath>

using namespace stakebartext;

namespace {

// Reference modes of the solution.
enum RefMode {
    kNorth = 0,
    kToInstrumentMode = 1,
    kFromInstrumentMode = 2,
    kRefPoint = 4,
    kAlongAlignment = 6,
    kRefLine = 7,
    kNorthAlt = 8
};
constexpr double kRotationStep = 5.0;   // degrees a reference must turn before the map follows
constexpr double kMinRefDistance = 5.0; // metres between a reference point and the stake point
constexpr double kRefAhead = 100.0;     // the alignment's reference point lies this far ahead
constexpr double kNoGrade = 99999999999.0;
// Crossings this close in distance count as equally near: the first one given stays first.
constexpr double kSameDistance = 1e-9;
constexpr int kSoundInside = 5, kSoundOutside = 6;

// Program-wide: one sound per crossing of the tolerance boundary, across jobs.
bool g_outsideTolerance = false;

bool planDefined(const Pnt& p) {
    return defined(p.east) && defined(p.north);
}

double diff(double a, double b) {
    return defined(a) && defined(b) ? a - b : CStakeBar::kUndefined;
}

int recallPoint(const CString& id, Pnt* out) {
    CgPoint* point = id.IsEmpty() ? nullptr : StkServices::Current().GetPoint(id);
    if (!point) return 0;
    point->getPnt(out);
    return 1;
}

} // namespace

int CStakeBar::GetJobRefMode() const {
    return jobRefMode_ >= 0 ? jobRefMode_ : manager().GetRefMode();
}

bool CStakeBar::isAlignmentStaking() const {
    return m_nStakeKind == kAlignment && m_pAlign != nullptr;
}

double CStakeBar::turnAngle(int refMode) const {
    if (!defined(m_shotStake.hzCircle) || !defined(m_shotLive.hzCircle)) return kUndefined;
    if (CStakeBarServices::Current().HasAnglePollCommand() != 1 || isRoboticStakeout()) return kUndefined;
    double turn = m_shotStake.hzCircle - m_shotLive.hzCircle;
    if (std::fabs(turn) > 180.0) turn = turn > 180.0 ? turn - 360.0 : turn + 360.0;
    return refMode == kToInstrumentMode ? -turn : turn;
}

int CStakeBar::recallLinePoints(Pnt* first, Pnt* second) const {
    return recallPoint(manager().GetRefLine1(), first) && recallPoint(manager().GetRefLine2(), second) ? 1
                                                                                                       : 0;
}

bool CStakeBar::referenceDirection(int refMode, double* azimuth, double* heading, UINT* label,
                                   const double args[5]) {
    const bool fixed = planDefined(m_pntCurrent);
    const auto fallBack = [&](UINT message) {
        if (message) CStakeBarServices::Current().SetGnssStatus(kRefHeading, message);
        // Only this job falls back; the user's reference setting stays.
        jobRefMode_ = kNorth;
        ComputeSolution(args[0], args[1], args[2], args[3], args[4]);
        return false;
    };
    const auto station = [&]() {
        Pnt occupied;
        if (!StkServices::Current().GetStationPnt(&occupied)) return false;
        m_pntRef = occupied;
        return true;
    };
    switch (refMode) {
    case kNorth:
    case kNorthAlt:
        *label = kNorthLabel;
        if (fixed) m_pntRef.SetCoords(m_pntCurrent.east, std::fabs(2 * m_pntCurrent.north), 0.0);
        return true;
    case kToInstrumentMode:
    case kFromInstrumentMode:
        // Without a set-up station there is nothing to point at: north for this position.
        if (!station() || !fixed) return true;
        *label = refMode == kToInstrumentMode ? kToInstrument : kFromInstrument;
        *azimuth =
            refMode == kToInstrumentMode ? azm(&m_pntCurrent, &m_pntRef) : azm(&m_pntRef, &m_pntCurrent);
        *heading -= *azimuth;
        return true;
    case kRefPoint: {
        if (!recallPoint(manager().GetRefPnt(), &m_pntRefPoint)) return fallBack(kRefMissing);
        // An alignment has no stake point until a catch point is found: the reference point only
        // gives the line of sight to the alignment.
        if (!isAlignmentStaking() || planDefined(m_pntStake)) {
            const double apart = CStakeBarServices::Current().ProjectToMetres(
                dist(&m_pntRefPoint, &m_pntStake, cogo_scaleFactor()));
            if (!planDefined(m_pntStake) || !(apart > kMinRefDistance)) return fallBack(kRefTooClose);
        }
        *label = kToRefPoint;
        m_pntRef = m_pntRefPoint;
        if (fixed) *azimuth = azm(&m_pntCurrent, &m_pntRef);
        *heading -= *azimuth;
        return true;
    }
    case kAlongAlignment: {
        if (m_nStakeKind != kAlignment) return true;
        if (!m_pAlign) return fallBack(0);
        *label = kAlignmentCaption;
        if (!fixed) return true;
        const double hint = m_dStation;
        double s = kUndefined, o = kUndefined;
        Pnt on;
        if (!m_pAlign->PointToStationOffset(m_pntCurrent, &s, &o, 0, &hint) ||
            !m_pAlign->StationOffsetToPoint(s, 0.0, &on))
            return true;
        const double v = azm(&on, &m_pntCurrent);
        *azimuth = o >= 0 ? v - 90.0 : v + 90.0;
        const double r = *azimuth * angles::kRadiansPerDegree;
        m_pntRef.SetCoords(on.east + kRefAhead * std::sin(r), on.north + kRefAhead * std::cos(r), 0.0);
        return true;
    }
    case kRefLine: {
        if (m_nStakeKind != kPoint) return true;
        Pnt first, second;
        if (!recallLinePoints(&first, &second)) return fallBack(0);
        *label = kAlignmentCaption;
        *azimuth = azm(&first, &second);
        m_pntRef = first;
        return true;
    }
    default:
        return true;
    }
}

void CStakeBar::rotateMap(double azimuth, UINT label) {
    if (manager().IsStakeMode(StkManager::kModeRobotic) || manager().IsStakeMode(StkManager::kModeGuideLight))
        return;
    if (!(std::fabs(m_dLastRotation - azimuth) > kRotationStep)) return;
    CStakeBarServices& s = CStakeBarServices::Current();
    s.SetViewRotation(azimuth, label ? CString(CLoadStr(label)) : CString());
    s.UpdateDisplay();
    m_dLastRotation = azimuth;
}

void CStakeBar::alignmentCrossings(int refMode) {
    Pnt first, second;
    int n = 0;
    double sight = 0.0;
    if (planDefined(m_pntRef)) {
        sight = azm(&m_pntRef, &m_pntCurrent);
        n = std::min(m_pAlign->IntersectLine(m_pntCurrent, sight, &first, &second), 2);
    }
    m_nCrossings = n;
    if (n >= 1) {
        m_pntCross1 = first;
        m_dDistToAlign = dist(&m_pntCurrent, &first, cogo_scaleFactor());
    }
    if (n == 2) {
        m_pntCross2 = second;
        m_dDistToAlign2 = dist(&m_pntCurrent, &second, cogo_scaleFactor());
        if (m_dDistToAlign2 < m_dDistToAlign - kSameDistance) {
            std::swap(m_pntCross1, m_pntCross2);
            std::swap(m_dDistToAlign, m_dDistToAlign2);
        }
    }
    if (n <= 1) {
        Pnt foot, unused;
        const UINT lineMode = manager().GetStakeLineMode();
        if (m_pAlign->IntersectLine(m_pntCurrent, sight + 90.0, &foot, &unused) == 1) {
            const double d = dist(&m_pntCurrent, &foot, cogo_scaleFactor());
            if (lineMode != 1 && (n == 0 || d < m_dDistToAlign || lineMode == 2)) {
                m_nCrossings = 0;
                m_dDistToAlign = d;
                m_pntCross1 = foot;
            }
        }
    }
    m_dAlong = m_dOffset = m_dDist = kUndefined;
    m_pntOnAlign.InitPnt();
    double s = kUndefined, o = kUndefined;
    Pnt on;
    if (m_pAlign->PointToStationOffset(m_pntCurrent, &s, &o) && m_pAlign->StationOffsetToPoint(s, 0.0, &on)) {
        m_pntOnAlign = on;
        m_dAlong = s;
        m_dOffset = o;
        m_dDist = std::fabs(o);
    }
}

void CStakeBar::alignmentByStation() {
    const double hint = m_dStation;
    double s = kUndefined, o = kUndefined;
    Pnt on;
    if (!m_pAlign->PointToStationOffset(m_pntCurrent, &s, &o, 0, &hint) ||
        !m_pAlign->StationOffsetToPoint(s, 0.0, &on)) {
        m_nCrossings = 0;
        m_dAlong = m_dOffset = m_dDist = kUndefined;
        m_pntOnAlign.InitPnt();
        return;
    }
    m_pntOnAlign = on;
    m_dDistToAlign = o;
    m_nCrossings = 0;
    m_pntCross1 = on;
    m_dAlong = s;
    m_dOffset = o;
    m_dDist = std::fabs(o);
}

void CStakeBar::movesToStake(int refMode) {
    if (!planDefined(m_pntStake)) {
        m_dDist = m_dAlong = m_dOffset = kUndefined;
        return;
    }
    m_dDist = dist(&m_pntCurrent, &m_pntStake, cogo_scaleFactor());
    double along = 0.0, offset = 0.0;
    switch (refMode) {
    case kNorth:
    case kNorthAlt:
        m_dOffset = m_pntStake.east - m_pntCurrent.east;
        m_dAlong = m_pntStake.north - m_pntCurrent.north;
        return;
    case kFromInstrumentMode:
        stacalc_lineDistOff(&m_pntRef, &m_pntCurrent, &m_pntStake, &along, &offset);
        m_dAlong = along - dist(&m_pntRef, &m_pntCurrent, cogo_scaleFactor());
        m_dOffset = offset;
        return;
    case kRefLine: {
        Pnt first, second;
        if (m_nStakeKind != kPoint || !recallLinePoints(&first, &second)) return;
        double a0 = 0.0, o0 = 0.0;
        stacalc_lineDistOff(&first, &second, &m_pntStake, &along, &offset);
        stacalc_lineDistOff(&first, &second, &m_pntCurrent, &a0, &o0);
        m_dAlong = along - a0;
        m_dOffset = offset - o0;
        return;
    }
    default:
        stacalc_lineDistOff(&m_pntCurrent, &m_pntRef, &m_pntStake, &along, &offset);
        m_dAlong = along;
        m_dOffset = offset;
    }
}

void CStakeBar::ComputeSolution(double north, double east, double elev, double speed, double heading) {
    const int refMode = GetJobRefMode();
    turn_ = turnAngle(refMode);
    if (m_bHaveFix != 1) {
        m_dCutFill = m_dAlong = m_dOffset = m_dDistToAlign = kUndefined;
        handOverToView(speed, heading);
        return;
    }
    m_pntCurrent.SetCoords(east, north, elev);
    m_nCrossings = -1;
    m_bInTolerance = 0;
    const double args[5] = {north, east, elev, speed, heading};
    double azimuth = 0.0, passed = heading;
    UINT label = 0;
    if (!referenceDirection(refMode, &azimuth, &passed, &label, args)) return;
    refAzimuth_ = azimuth;
    rotateMap(azimuth, label);
    if (!planDefined(m_pntCurrent)) {
        m_dCutFill = m_dAlong = m_dOffset = m_dDistToAlign = kUndefined;
        handOverToView(speed, passed);
        return;
    }
    const bool slope = isAlignmentStaking() && m_bCatchPoint == 1;
    if (slope) {
        ComputeCatchPoint(m_pntCurrent, &m_pntStake, 0);
        m_pntOnAlign = m_pntStake;
    }
    m_dDistToAlign = kUndefined;
    if (isAlignmentStaking() && !slope) {
        if (refMode == kAlongAlignment)
            alignmentByStation();
        else
            alignmentCrossings(refMode);
    } else {
        movesToStake(refMode);
    }
    m_dCutFill = GetCutFill(m_pntCurrent);
    UpdateTitle();
    UpdateValueDisplay();
    keepTargetInSight();
    DrawGuidance(0);
    DrawSection();
    if (GetSafeHwnd()) PostMessage(WM_MOVE, 0, 0);
    handOverToView(speed, passed);
}

void CStakeBar::handOverToView(double speed, double heading) {
    StakeViewValues values;
    values.viewMode = m_nViewMode;
    values.along = m_dAlong;
    values.offset = m_dOffset;
    values.cutFill = m_dCutFill;
    values.speed = speed;
    values.heading = heading;
    values.stakeCircle = m_shotStake.hzCircle;
    values.turn = turn_;
    CStakeBarServices::Current().UpdateStakeView(values);
}

void CStakeBar::OnInstrumentObservation(const Shot& shot) {
    m_shotLive = shot;
    if (m_bHaveFix != 1) return;
    if (m_nDisplayGroup == kAngles || (m_nDisplayMask & kAngles)) UpdateValueDisplay();
    ComputeSolution(m_pntCurrent.north, m_pntCurrent.east, m_pntCurrent.elev, 0.0, 0.0);
}

double CStakeBar::alignmentDesignElevation(double station, double offset) {
    m_nDesignMissing = RoadDesignElevation::kFound;
    if (!m_pAlign || !defined(station) || !defined(offset)) return kUndefined;
    // A staked line carries its own elevations.
    if (m_bFromLineDlg == 1) {
        Pnt on;
        return m_pAlign->StationOffsetToPoint(station, 0.0, &on) ? on.elev : kUndefined;
    }
    double z = kUndefined;
    m_nDesignMissing = RoadDesignElevation::At(*m_pAlign, station, offset, &z);
    return m_nDesignMissing == RoadDesignElevation::kFound ? z : kUndefined;
}

double CStakeBar::GetCutFill(const Pnt& position) {
    m_nDesignMissing = RoadDesignElevation::kFound;
    const std::string surface = CStakeBarServices::Current().GetCurrentSurfaceName();
    const bool bySurface = manager().GetStakeSurface() == 1 || (m_pAlign && m_pAlign->RoadUseSurface == 1) ||
                           m_nStakeKind == kArea;
    if (bySurface && !surface.empty()) {
        double z = kUndefined;
        if (!planDefined(position) || qsGetZ(surface.c_str(), position.east, position.north, &z) != 1) {
            m_pntStake.elev = kUndefined;
            return kUndefined;
        }
        m_pntStake.elev = z;
        return diff(position.elev, z);
    }
    double result = kUndefined;
    if (m_nStakeKind == kElevation) {
        m_pntStake.elev = m_dDesignElev;
        result = diff(position.elev, m_dDesignElev);
    } else if (m_nStakeKind == kPoint) {
        result = diff(position.elev, m_pntStake.elev);
    } else if (m_nStakeKind == kAlignment && m_bCatchPoint == 1) {
        const double toSlope = slopestk_getCutFillToSlope(&m_pntCurrent);
        result = defined(toSlope) ? -toSlope : kUndefined;
    } else if (m_nStakeKind == kAlignment && m_pAlign && planDefined(position)) {
        result = diff(position.elev, alignmentDesignElevation(m_dAlong, m_dOffset));
    }
    if (isTotalStation()) {
        Pnt station;
        if (!StkServices::Current().GetStationPnt(&station) || !defined(station.elev)) return kUndefined;
    }
    return result;
}

int CStakeBar::ComputeCatchPoint(const Pnt& position, Pnt* stake, int hingeOnly) {
    if (!m_pAlign) return 0;
    const double station = catchStation();
    if (m_nHingeIndex >= 0) GetSectionElevation(m_nHingeIndex, &m_pntHinge);
    const double hint = m_dStation;
    double s = kUndefined, o = kUndefined;
    m_pAlign->PointToStationOffset(m_pntHinge, &s, &o, 0, &hint);
    double normal = m_pAlign->GetNormalAzimuth(station);
    int side = 1;
    if (defined(o) && o < 0) {
        normal = normang(normal - 180.0);
        side = -1;
    }
    if (hingeOnly) return 0;
    if (m_bArmSlope == 1) {
        // A design section brings its own slopes (the stake manager keeps a zero as 1.0).
        CrossSectSurfQV* surface = sectionSurface();
        if (surface && (surface->GetCutSlope() != 0.0 || surface->GetFillSlope() != 0.0)) {
            manager().SetCutSlope(surface->GetCutSlope());
            manager().SetFillSlope(surface->GetFillSlope());
        }
        const double cut = manager().GetCutSlope(), fill = manager().GetFillSlope();
        slopestk_done();
        slopestk_activate(side, &m_pntHinge, normal, cut == 0 ? kNoGrade : 1.0 / cut,
                          fill == 0 ? kNoGrade : 1.0 / fill);
        m_bArmSlope = 0;
    }
    slopestk_pnt(&position);
    Pnt found;
    if (!slopestk_getCalcdCatchPnt(&found)) return 0;
    stake->SetCoords(found.east, found.north, found.elev);
    return 1;
}

// The alignment's point at the design station, the reference line's point there and the way on
// to the stake point, which lies off the line by the logic's offsets.
void CStakeBar::drawReferenceLineMarks() {
    Pnt onAlignment, onLine;
    if (!m_pRefLogic || !m_pRefLogic->ComputeDesignPointAtStation(&onAlignment, &onLine, nullptr)) return;
    CStakeBarServices& s = CStakeBarServices::Current();
    s.SketchMarker(onAlignment, 4, 0);
    s.SketchMarker(onLine, 4, 0);
    s.SketchLine(onAlignment, onLine, "...", 1);
    s.SketchLine(onLine, m_pntStake, "...", 1);
}

double CStakeBar::catchStation() const {
    const CrossSectSurfQV* surface = sectionSurface();
    const auto* section = surface ? dynamic_cast<const CrossSect*>(surface->getParent()) : nullptr;
    return section ? section->getSta() : m_pAlign->m_workValues[2];
}

void CStakeBar::DrawGuideLine(const Pnt& from, const Pnt& to, const char* pattern, int weight) {
    CStakeBarServices& s = CStakeBarServices::Current();
    double width = 0.0, height = 0.0;
    const double d = dist(&from, &to, cogo_scaleFactor());
    const double field = s.GetCameraField(&width, &height) ? width + height : 0.0;
    if (field <= 0.0 || d <= field) {
        s.SketchLine(from, to, pattern, weight);
        return;
    }
    // Two short ends instead of a line far larger than the view.
    Pnt nearFrom, nearTo;
    dcalc_trav(&from, azm(&from, &to), field * 0.5, &nearFrom, cogo_scaleFactor());
    dcalc_trav(&to, azm(&to, &from), field * 0.5, &nearTo, cogo_scaleFactor());
    s.SketchLine(from, nearFrom, pattern, weight);
    s.SketchLine(to, nearTo, pattern, weight);
}

void CStakeBar::DrawGuidance(int clearOnly) {
    CStakeBarServices& s = CStakeBarServices::Current();
    s.ClearSketch();
    if (clearOnly) return;
    s.OpenSketch();
    if (manager().IsStakeMode(StkManager::kModeRobotic) || manager().IsStakeMode(StkManager::kModeGuideLight))
        return;
    const double tolerance = manager().GetHorzTolerance(StkManager::kProjectUnit);
    const bool within = defined(m_dDist) && std::fabs(m_dDist) <= tolerance;
    if (within) {
        m_bInTolerance = 1;
        if (g_outsideTolerance) {
            g_outsideTolerance = false;
            s.PlaySound(kSoundInside);
        }
    } else if (!g_outsideTolerance) {
        g_outsideTolerance = true;
        s.PlaySound(kSoundOutside);
    }
    const int refMode = GetJobRefMode();
    if (refMode == kRefPoint && planDefined(m_pntRef)) s.SketchMarker(m_pntRef, 4, 0);
    Pnt first, second;
    if (refMode == kRefLine && m_nStakeKind == kPoint && recallLinePoints(&first, &second))
        s.SketchLine(first, second, "----", 1);
    if (m_nStakeKind == kAlignment && tolerance > 0 && planDefined(m_pntCurrent)) {
        if (planDefined(m_pntOnAlign)) {
            DrawGuideLine(m_pntCurrent, m_pntOnAlign, "...", 5);
            s.SketchMarker(m_pntOnAlign, 4, 1);
        }
        if (m_nDisplayGroup == kMoves && m_nCrossings >= 1)
            DrawGuideLine(m_pntCurrent, m_pntCross1, "...", 1);
        if (m_nDisplayGroup == kMoves && m_nCrossings >= 2)
            DrawGuideLine(m_pntCurrent, m_pntCross2, "...", 1);
    }
    if (m_nStakeKind == kPoint && tolerance > 0 && planDefined(m_pntStake)) {
        s.SketchMarker(m_pntStake, 4, 1);
        if (defined(m_dDist) && std::fabs(m_dDist) > 10 * tolerance && planDefined(m_pntCurrent))
            DrawGuideLine(m_pntCurrent, m_pntStake, "...", 5);
        s.SketchCircle(m_pntStake, tolerance, within ? 1 : 0);
        drawReferenceLineMarks();
    }
    m_bFirstZoom = 0;
}
