// The stake solution as coloured value rows of the observation tool bar, one row per display group.
#include "program/stakeout/CStakeBar.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/CStakeBarTexts.h"
#include "program/stakeout/StkManager.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

#include <algorithm>
#include <cmath>

using namespace stakebartext;

namespace {

// movesGroup writes these four numbers as literals among its other direction words, so a
// renumbered text has to change in both places.
constexpr UINT kTextAhead = 24710;
constexpr UINT kTextBack = 24705;
constexpr UINT kTextRight = 24686;
constexpr UINT kTextLeft = 24688;

// Row order from top to bottom when several groups are shown together. UpdateValueDisplay tests
// each entry with & against m_nDisplayMask, so the group values must stay separate bits.
constexpr int kGroupOrder[] = {CStakeBar::kMoves,       CStakeBar::kAzimuthDistance,
                               CStakeBar::kAngles,      CStakeBar::kStationOffset,
                               CStakeBar::kDifferences, CStakeBar::kElevations};

// Tests the plan position only; a point without elevation passes, and callers that need the
// elevation check it themselves.
bool planDefined(const Pnt& p) {
    return defined(p.east) && defined(p.north);
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

CString length(double v) {
    return CStakeBarServices::Current().FormatLength(v, 0);
}

// The limit itself still counts as green, and an undefined value is red rather than colourless.
COLORREF within(double v, double tolerance) {
    return defined(v) && std::fabs(v) <= tolerance ? CStakeBar::kGreen : CStakeBar::kRed;
}

// The value as the row shows it, so that a side word never contradicts the digits.
double shown(double v) {
    // Formatting and parsing back drops the digits the row cannot show. If the format has two
    // decimals, 0.004 is shown as 0.00 and comes back as 0, so the caller picks no side word.
    CStakeBarServices& s = CStakeBarServices::Current();
    return s.ParseLength(s.FormatLength(v, 0));
}

// The direction words of the moves row turn with a display turned by more than 90 degrees.
double screenSign(double v) {
    // Only the sign of the result is meaningful, since the cosine also shrinks the value. With the
    // display turned by 180 degrees the cosine is -1, so a move of 2 becomes -2 and the opposite
    // word is chosen; at 30 degrees the sign stays.
    return std::cos(CStakeBarServices::Current().GetCoordinatesOriented() * angles::kRadiansPerDegree) * v;
}

} // namespace

// Station equations change only the text. Colours and differences are worked out from the raw
// station, so the result must not be parsed back for computing.
CString CStakeBar::stationText(double station) const {
    const double display = m_pAlign ? m_pAlign->ApplyStationEquations(station, 0, nullptr) : station;
    return CStakeBarServices::Current().FormatLength(display, 1);
}

// Needs m_pAlign to be set; movesGroup and stationGroup both check it before calling. Both ends
// count as on the alignment: with start 100 and length 50, station 150 is green and 150.01 is red.
// Without geometry the length is 0 and only the start station is green.
COLORREF CStakeBar::stationColour(double station) const {
    const double start = m_pAlign->getStaStart();
    const double length = m_pAlign->Geometry() ? m_pAlign->GetLength() : 0.0;
    return station < start || station > start + length ? kRed : kGreen;
}

// Fills the third cell, which the groups share. It runs before the group's own code, so a group
// may still overwrite or clear what is written here.
void CStakeBar::cutFillCell(StakeValueRow* row, double tolerance) const {
    if (!defined(m_dCutFill)) {
        // Without a design elevation the cell says why, never a number.
        if (m_nDesignMissing == 0) return;
        // m_nDesignMissing counts from 1: 1 gives kNoProfile, 2 gives kOffProfile, and 3 or more
        // gives kOffTemplate because of the cap at 3.
        const UINT reasons[] = {kNoProfile, kOffProfile, kOffTemplate};
        row->labels[2] = text(kCutFill);
        row->values[2] = text(reasons[std::min(m_nDesignMissing, 3) - 1]);
        row->colours[2] = kRed;
        return;
    }
    // Emptying the first two cells replaces their placeholders. A group that then fills nothing,
    // such as the moves of an area or elevation stake, leaves a row with cut/fill alone, and
    // FormatValueGroup still counts it as filled.
    row->values[0].Empty();
    row->values[1].Empty();
    const bool ok = std::fabs(m_dCutFill) <= tolerance;
    row->colours[2] = ok ? kGreen : kRed;
    const CString suffix = text(manager().GetStakeSurface() == 1 ? kSurfaceSuffix : kDesignSuffix);
    // A positive m_dCutFill is cut and a negative one is fill; the digits are shown without a
    // sign, so this word is what carries the direction.
    const CString word = text(m_dCutFill > 0 ? kCut : kFill);
    row->labels[2] = ok ? text(kOnGrade) : word + suffix;
    row->values[2] = length(std::fabs(m_dCutFill));
    // On grade still says which way the digits go, as the stake report does.
    if (ok && shown(m_dCutFill) != 0.0) row->values[2] = word + L" " + row->values[2];
}

// Fills the first cell from m_dAlong and the second from the offset or the distance to the
// alignment. When an input is undefined its cell stays as it was, either a placeholder or emptied
// by cutFillCell.
void CStakeBar::movesGroup(StakeValueRow* row, double tolerance) {
    if (m_nStakeKind == kArea || m_nStakeKind == kElevation) return;
    const int refMode = GetJobRefMode();
    // Only a plain alignment stake shows a station in the first cell; a catch point is shown as a
    // move, like a point stake.
    const bool alongAlignment = m_nStakeKind == kAlignment && m_bCatchPoint == 0 && m_pAlign;
    if (defined(m_dAlong)) {
        if (alongAlignment) {
            row->labels[0] = text(kStation);
            row->values[0] = stationText(m_dAlong);
            row->colours[0] = stationColour(m_dAlong);
        } else {
            row->values[0] = length(std::fabs(m_dAlong));
            row->colours[0] = within(m_dAlong, tolerance);
            // The sign on the screen chooses one word of a pair. The first pair is the default,
            // and at most one of the following tests replaces it because refMode holds a single
            // value; mode 2 uses the default pair the other way round.
            const bool back = screenSign(m_dAlong) < 0;
            UINT label = back ? 24670 : 24666;
            if (refMode == 0) label = back ? 24668 : 24681;
            if (refMode == 2) label = back ? 24666 : 24670;
            if (refMode == 7) label = back ? 24705 : 24710;
            if (refMode == 8) label = back ? 24705 : 24622;
            row->labels[0] = text(label);
        }
    }
    if (m_nCrossings >= 0 && defined(m_dDistToAlign))
        row->values[1] = length(std::fabs(m_dDistToAlign));
    else if (defined(m_dOffset))
        row->values[1] = length(std::fabs(m_dOffset));
    else
        return;
    // The colour comes from m_dOffset even where the digits come from m_dDistToAlign, so an
    // undefined offset is red.
    row->colours[1] = within(m_dOffset, tolerance);
    if (!alongAlignment) {
        const bool right = screenSign(m_dOffset) > 0;
        row->labels[1] = text(right ? (refMode == 0 ? 24691 : 24686) : (refMode == 0 ? 24683 : 24688));
        return;
    }
    if (m_nCrossings >= 1) {
        // With a crossing found, the word depends on whether the live position is farther from
        // m_pntRef than m_pntCross1 is. Both distances use the same scale factor, so the
        // comparison holds at any scale.
        const bool beyond = dist(&m_pntRef, &m_pntCurrent, cogo_scaleFactor()) >
                            dist(&m_pntRef, &m_pntCross1, cogo_scaleFactor());
        UINT label = beyond ? 24666 : 24670;
        if (refMode == 0) label = beyond ? 24681 : 24668;
        if (refMode == 8) label = beyond ? 24622 : 24705;
        row->labels[1] = text(label);
        return;
    }
    // Without a crossing there is no distance along the line to compare, so the sign of the angle
    // at m_pntRef between the live position and m_pntCross1 chooses the side word.
    const double a = difazm(azm(&m_pntRef, &m_pntCurrent), azm(&m_pntRef, &m_pntCross1));
    UINT label = a > 0 ? 24688 : 24686;
    if (refMode == 0) label = a > 0 ? 24683 : 24691;
    if (refMode == 8) label = a > 0 ? 24688 : 24686;
    if (refMode == 2) label = a > 0 ? 24686 : 24688;
    row->labels[1] = text(label);
}

// Serves two groups: with differences set the cells say how far to move, otherwise they give the
// live station and offset. Without a live plan position or an alignment it leaves the row
// untouched.
void CStakeBar::stationGroup(StakeValueRow* row, double tolerance, bool differences) {
    if (!planDefined(m_pntCurrent) || !m_pAlign) return;
    const auto failed = [&] {
        row->values[0] = text(kNoStation);
        row->values[1].Empty();
        row->values[2].Empty();
    };
    // For an alignment stake m_dAlong and m_dOffset are used as station and offset directly. For a
    // point defined by station and offset they are replaced by projecting the live position onto
    // the alignment.
    double s = m_dAlong, o = m_dOffset;
    if (m_bStationPoint == 1) {
        const double hint = m_dStation;
        if (!m_pAlign->PointToStationOffset(m_pntCurrent, &s, &o, 0, &hint)) return failed();
    }
    if (!defined(s) || !defined(o)) return failed();
    if (differences && m_bStationPoint == 1) {
        // Design minus live, so the sign is the way to go: design station 105 and live station 100
        // give 5 ahead. A difference that shows as zero gets the neutral caption instead of a
        // direction.
        const double ds = m_dStation - s, dof = m_dDesignOffset - o;
        row->values[0] = length(std::fabs(ds));
        row->values[1] = length(std::fabs(dof));
        const double shownS = shown(ds), shownO = shown(dof);
        row->labels[0] = text(shownS > 0 ? kTextAhead : shownS < 0 ? kTextBack : kStationDiff);
        row->labels[1] = text(shownO > 0 ? kTextRight : shownO < 0 ? kTextLeft : kOffsetDiff);
        row->colours[0] = within(ds, tolerance);
        row->colours[1] = within(dof, tolerance);
        return;
    }
    row->labels[0] = text(kStation);
    row->values[0] = stationText(s);
    const double shownO = shown(o);
    // An alignment stake has no design station or offset, so the aim is offset zero and the word
    // points back to the line: an offset of 1.5, on the right side, reads as left 1.5.
    if (differences) {
        row->values[1] = length(std::fabs(o));
        row->labels[1] = shownO > 0 ? text(kTextLeft) : shownO < 0 ? text(kTextRight) : CString();
        row->colours[0] = stationColour(s);
        row->colours[1] = within(o, tolerance);
        return;
    }
    row->labels[1] = text(kOffset);
    row->values[1] = (shownO > 0   ? text(kSideRight)
                      : shownO < 0 ? text(kSideLeft)
                                   : CString()) +
                     length(std::fabs(o));
    // A station point is judged against its design values; an alignment stake is green anywhere
    // within the stationing range and within tolerance of the line.
    if (m_bStationPoint == 1) {
        row->colours[0] = within(m_dStation - s, tolerance);
        row->colours[1] = within(m_dDesignOffset - o, tolerance);
    } else {
        row->colours[0] = stationColour(s);
        row->colours[1] = within(o, tolerance);
    }
}

// Builds one row from scratch and returns 1 in every case. Besides filling the row it sets
// m_bValuesShown, and each call overwrites that flag.
int CStakeBar::FormatValueGroup(int group, StakeValueRow* row) {
    *row = StakeValueRow();
    // Placeholders mark cells that nothing has filled. The checks after the switch compare against
    // the same texts, so they must be set before any group code runs.
    row->values[0] = text(kPlaceholder1);
    row->values[1] = text(kPlaceholder2);
    row->values[2] = text(kPlaceholder3);
    const double tolerance = manager().GetHorzTolerance(StkManager::kProjectUnit);
    cutFillCell(row, tolerance);
    switch (group) {
    case kAngles: {
        row->labels[0] = text(kStakeCircle);
        row->labels[1] = text(kLiveCircle);
        row->labels[2].Empty();
        row->values[0] = CStakeBarServices::Current().FormatAngle(m_shotStake.hzCircle, 0);
        row->values[1].Empty();
        row->values[2].Empty();
        row->colours[2] = 0;
        if (defined(m_shotLive.hzCircle)) {
            row->values[1] = CStakeBarServices::Current().FormatAngle(m_shotLive.hzCircle, 0);
            // The tolerance is in arc seconds and the circles are in degrees: 18 seconds become
            // 0.005 degrees. A negative setting gives a limit of -1, which no absolute difference
            // can meet, so the cell is red.
            const double seconds = CStakeBarServices::Current().GetAngleTolerance();
            const double limit = seconds < 0 ? -1.0 : seconds / 3600.0;
            // The difference is normalised first because readings of 359.999 and 0.001 would
            // otherwise subtract to almost 360 degrees although they lie close together.
            const double off =
                CSurveyUtility::NormalizeAngleSigned(m_shotLive.hzCircle - m_shotStake.hzCircle, 6);
            row->colours[1] = std::fabs(off) <= limit ? kGreen : kRed;
        }
        break;
    }
    case kMoves:
        movesGroup(row, tolerance);
        break;
    case kAzimuthDistance:
        // Azimuth and distance run from the live position to the stake point, the way the user has
        // to go. If either plan position is undefined, the cells keep what they had.
        if (planDefined(m_pntCurrent) && planDefined(m_pntStake)) {
            row->labels[0] = text(kAzimuth);
            row->values[0] = CStakeBarServices::Current().FormatAngle(azm(&m_pntCurrent, &m_pntStake), 1);
            const double d = dist(&m_pntCurrent, &m_pntStake, kUnscaled);
            row->labels[1] = text(kDistance);
            row->values[1] = length(d);
            row->colours[1] = within(d, tolerance);
        }
        break;
    case kStationOffset:
    case kDifferences:
        stationGroup(row, tolerance, group == kDifferences);
        break;
    case kElevations:
        if (planDefined(m_pntCurrent)) {
            row->labels[0] = text(kDesignElev);
            if (defined(m_pntStake.elev)) {
                row->values[0] = length(m_pntStake.elev);
            } else {
                row->values[0] = text(kNoElevation);
                row->colours[0] = kRed;
                row->values[2].Empty();
            }
            row->labels[1] = text(kCurrentElev);
            row->values[1] = length(m_pntCurrent.elev);
            // If either elevation is missing the difference is kUndefined, which within() turns
            // into red.
            const double dz = defined(m_pntStake.elev) && defined(m_pntCurrent.elev)
                                  ? m_pntStake.elev - m_pntCurrent.elev
                                  : kUndefined;
            row->colours[1] = within(dz, tolerance);
        }
        break;
    default:
        break;
    }
    // The third placeholder is cleared once both other cells are filled; this is the case of an
    // undefined cut/fill with no reason given.
    if (row->values[0] != text(kPlaceholder1) && row->values[1] != text(kPlaceholder2) &&
        row->values[2] == text(kPlaceholder3))
        row->values[2].Empty();
    m_bValuesShown = row->values[0] != text(kPlaceholder1) ? 1 : 0;
    const bool tracking =
        manager().IsStakeMode(StkManager::kModeSearch) || manager().IsStakeMode(StkManager::kModeTrack);
    // While the instrument searches or tracks with IsAutoLoc on, a red first or second cell resets
    // the flag; the row's texts are kept.
    if (CStakeBarServices::Current().IsAutoLoc() && tracking &&
        (row->colours[0] == kRed || row->colours[1] == kRed))
        m_bValuesShown = 0;
    return 1;
}

// With an empty mask the single group chosen in the combo box fills row 0. Otherwise index
// advances only for groups in the mask, so the rows have no gaps: azimuth and elevations alone
// take rows 0 and 1.
void CStakeBar::UpdateValueDisplay() {
    CStakeBarServices& s = CStakeBarServices::Current();
    StakeValueRow row;
    if (m_nDisplayMask == 0) {
        FormatValueGroup(m_nDisplayGroup, &row);
        s.SetStakeRow(0, row);
        return;
    }
    int index = 0;
    for (int group : kGroupOrder) {
        if (!(m_nDisplayMask & group)) continue;
        FormatValueGroup(group, &row);
        s.SetStakeRow(index++, row);
    }
}

void CStakeBar::fillDisplayCombo() {
    if (!m_cboDisplay.GetSafeHwnd()) return;
    m_cboDisplay.ResetContent();
    const bool robotic = isRoboticStakeout();
    if (m_nStakeKind == kPoint) {
        // The circle readings are offered only for a point staked without GNSS and without robotic
        // staking.
        if (!isGnss() && !robotic) m_cboDisplay.AddItem(text(kGroupAngles), kAngles);
        m_cboDisplay.AddItem(text(kGroupMoves), kMoves);
        m_cboDisplay.AddItem(text(kGroupAzimuth), kAzimuthDistance);
        if (m_bStationPoint == 1) {
            m_cboDisplay.AddItem(text(kGroupStation), kStationOffset);
            m_cboDisplay.AddItem(text(kGroupDifferences), kDifferences);
        }
    } else if (m_nStakeKind == kAlignment) {
        m_cboDisplay.AddItem(text(kGroupMoves), kMoves);
        m_cboDisplay.AddItem(text(kGroupStation), kStationOffset);
        m_cboDisplay.AddItem(text(kGroupDifferences), kDifferences);
    }
    // Area and elevation stakes add no items, so the previous group is kept for a later stake.
    if (m_cboDisplay.GetCount() == 0) return;
    // The earlier group may not be in the new list, so the group is read back from the combo box
    // after the selection.
    m_cboDisplay.SelectItemData(m_nDisplayGroup, 0);
    m_nDisplayGroup = m_cboDisplay.GetSelectedData(m_nDisplayGroup);
}

void CStakeBar::OnDisplayGroupChanged() {
    m_nDisplayGroup = m_cboDisplay.GetSelectedData(m_nDisplayGroup);
    UpdateValueDisplay();
}
