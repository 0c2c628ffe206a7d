// The stake bar's jobs: starting one for each staking kind, (re)starting the bar, the view modes,
// the commands of the running job (zoom, staking method, next point, done) and ending it.
#include "program/stakeout/CStakeBar.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/CStakeBarTexts.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/slopestk.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>

using namespace stakebartext;

namespace {

constexpr int kStakeMeasuringMode = 18;
constexpr double kZoomMargin = 0.2;
// One flag for each guarded command: OnZoom holds this one and EndStake the other, so a running
// zoom does not block the end of a job.
bool g_inZoom = false;
bool g_inEnd = false;

CString text(UINT id) {
    return CString(CLoadStr(id));
}

UINT sideWord(double offset) {
    return std::fabs(offset) < 0.001 ? kOnLine : offset > 0 ? kRight : kLeft;
}

// Guards a command against the message pumping of the screens it opens.
class Reentry {
public:
    // entered_ takes the flag's old state before the body sets it. A nested guard therefore
    // answers false from Entered(), and its destructor leaves the flag for the outer guard to
    // clear.
    explicit Reentry(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
    ~Reentry() {
        if (entered_) flag_ = false;
    }
    Reentry(const Reentry&) = delete;
    Reentry& operator=(const Reentry&) = delete;
    bool Entered() const { return entered_; }

private:
    bool& flag_;
    bool entered_;
};

} // namespace

// Starts a job on one point and returns TurnToTarget's result, or 1 with GNSS, where that call is
// skipped. A null point leaves the stake point as InitPnt made it. The argument must not be
// m_pntStake itself, which is reset before the copy.
int CStakeBar::StakePoint(const Pnt* point) {
    m_pntCurrent.InitPnt();
    m_pntStake.InitPnt();
    if (point) m_pntStake = *point;
    m_pAlign = nullptr;
    // followUp reads this flag with the kind to tell a job on a project point from one on a
    // station and offset, which sets it to 0.
    m_bProjectPoint = 1;
    m_bFromLineDlg = 0;
    m_nStakeKind = kPoint;
    m_nFinishKind = kFinishPoint;
    m_dStation = m_dDesignOffset = 0.0;
    m_bStationPoint = 0;
    m_bCatchPoint = 0;
    m_strStakeId = m_pntStake.GetIdTxt();
    const CString id = m_strStakeId.IsEmpty() ? text(kNoName) : m_strStakeId;
    const CString desc = m_pntStake.GetDesc().IsEmpty() ? text(kNoName) : m_pntStake.GetDesc();
    m_strCaption.Format(text(kPointCaption), id, desc);
    const int result = isGnss() ? 1 : TurnToTarget();
    UpdateTitle();
    CStakeBarServices::Current().SetColorMode(0);
    refreshControls();
    Start(nullptr);
    const UINT type = StkServices::Current().GetInstType();
    // The stored staking method is the default. IsDistoMode forces the text view, and instrument
    // types 2 and 256 get the turn view unless staking is robotic.
    int mode = int(manager().GetStakeSystem());
    if (StkServices::Current().IsDistoMode())
        mode = kTextView;
    else if ((type == 2 || type == 256) && !isRoboticStakeout())
        mode = kTurnView;
    // This has to follow Start, which clears m_bViewModeSet; before it, a mode equal to the last
    // job's could be skipped as unchanged.
    m_nPrevViewMode = SetViewMode(mode);
    refreshControls();
    return result;
}

// Starts a job on a station and offset. A slope alignment is handed to StakeAlignment; otherwise
// the job starts here much as in StakePoint.
int CStakeBar::StakeStationOffset(AlignmentQV* alignment, const Pnt* point, int fromLineDlg, double station,
                                  double offset, CAlignStakeRefLogic* refLogic) {
    m_pntCurrent.InitPnt();
    m_pntStake.InitPnt();
    if (point) m_pntStake = *point;
    m_dStation = station;
    m_dDesignOffset = offset;
    m_pAlign = alignment;
    m_bProjectPoint = 0;
    m_bFromLineDlg = fromLineDlg;
    m_nStakeKind = kPoint;
    m_nFinishKind = kFinishStationOffset;
    m_bStationPoint = alignment ? 1 : 0;
    m_bCatchPoint = 0;
    // The job fields above are already replaced when this returns 0, but Start has not run.
    if (!alignment && !StkServices::Current().IsDistoMode()) return 0;
    m_strStakeId.Empty();
    const bool slope = alignment && alignment->StakeSlope == 1;
    const CString prefix = slope ? text(kSlopePrefix) : CString();
    // Station equations change just the station in the caption; m_dStation keeps the internal
    // value, which drawPosition passes on as its hint.
    const double shownStation = alignment ? alignment->ApplyStationEquations(station, 0, nullptr) : station;
    CStakeBarServices& s = CStakeBarServices::Current();
    if (refLogic)
        m_strCaption.Format(L"%s %s %s", s.FormatLength(shownStation, 1), s.FormatLength(offset, 0),
                            text(kRefLineCaption));
    else
        m_strCaption.Format(L"%s%s %s %s", prefix, s.FormatLength(shownStation, 1), text(sideWord(offset)),
                            s.FormatLength(std::fabs(offset), 0));
    // StakeAlignment changes the kind to kAlignment and resets the stake point, yet the caption
    // built above survives, since it writes its own only when m_bCatchPoint is 0. The refLogic
    // argument is not carried over: Start gets null there.
    if (slope) {
        m_bCatchPoint = 1;
        StakeAlignment(alignment, -1, 0, m_bStationPoint);
        return 1;
    }
    const int result = isGnss() ? 1 : TurnToTarget();
    UpdateTitle();
    s.SetColorMode(0);
    refreshControls();
    s.ShowStakeRows(1, 1);
    Start(refLogic);
    refreshControls();
    return result;
}

void CStakeBar::StakeAlignment(AlignmentQV* alignment, int hingeIndex, int fromLineDlg, int stationPoint) {
    m_bStationPoint = stationPoint;
    m_pAlign = alignment;
    m_nHingeIndex = hingeIndex;
    m_nStakeKind = kAlignment;
    m_nFinishKind = kAlignment;
    m_bArmSlope = 1;
    m_bProjectPoint = 0;
    m_bFromLineDlg = fromLineDlg;
    // A null alignment leaves m_bCatchPoint as it was, and with it the choice of caption in the
    // next line.
    if (alignment) m_bCatchPoint = alignment->StakeSlope == 1 ? 1 : 0;
    if (!m_bCatchPoint) m_strCaption = text(kAlignmentCaption);
    m_pntCurrent.InitPnt();
    m_pntOnAlign.InitPnt();
    m_pntStake.InitPnt();
    m_pntCross1.InitPnt();
    CStakeBarServices& s = CStakeBarServices::Current();
    s.DrawStakeLine(alignment);
    UpdateTitle();
    s.SetColorMode(0);
    refreshControls();
    s.ShowStakeRows(1, 1);
    Start(nullptr);
    refreshControls();
}

void CStakeBar::StakeElevation(double elevation) {
    m_dDesignElev = elevation;
    // The kind must be set before startElevationJob, because Start reads it to choose the
    // reference mode.
    m_nStakeKind = m_nFinishKind = kElevation;
    m_strCaption = text(kElevationCaption) + CStakeBarServices::Current().FormatLength(elevation, 0);
    startElevationJob();
}

void CStakeBar::StakeArea() {
    m_nStakeKind = m_nFinishKind = kArea;
    m_strCaption = text(kAreaCaption) + CStakeBarServices::Current().GetCurrentSurfaceLabel();
    startElevationJob();
}

// Shared by the elevation and area jobs, which have no horizontal target, so both points stay as
// InitPnt makes them. Clearing the line and station flags keeps followUp off those two branches
// when the job ends.
void CStakeBar::startElevationJob() {
    m_nDisplayGroup = kElevations;
    m_bStationPoint = m_bFromLineDlg = m_bProjectPoint = 0;
    m_pAlign = nullptr;
    m_bCatchPoint = 0;
    m_pntCurrent.InitPnt();
    m_pntStake.InitPnt();
    refreshControls();
    CStakeBarServices::Current().ShowStakeRows(1, 1);
    Start(nullptr);
    refreshControls();
    UpdateTitle();
}

// Common start of the jobs. Callers set the kind, target and caption first; this clears what the
// previous job left in the solution, zoom and display fields, then starts the timer.
void CStakeBar::Start(CAlignStakeRefLogic* refLogic) {
    CStakeBarServices& s = CStakeBarServices::Current();
    m_bFirstZoom = 1;
    // keepTargetInSight reads both flags: a new job may frame its target once and show the off-map
    // prompt afresh.
    m_bTargetFramed = m_bTargetOffMap = 0;
    bindButtons();
    if (m_btnStore.GetSafeHwnd())
        m_btnStore.SetWindowText(
            text(manager().IsStakeMode(StkManager::kAnyRemote) ? kRemoteStoreCaption : kStoreCaption));
    m_nDisplayMask = 0;
    fillDisplayCombo();
    s.SetMeasuringMode(kStakeMeasuringMode);
    // With m_bCatchStored at 1 the section button's check and the segment carry over into this
    // job.
    if (m_bCatchStored != 1) {
        if (m_btnSection.GetSafeHwnd()) m_btnSection.SetCheck(0);
        // The frame left the section view with the last job; nothing draws into its segment now.
        m_pSectionSeg = 0;
    }
    // Alignment direction means nothing without an alignment: north for this job.
    jobRefMode_ = m_nStakeKind != kAlignment && manager().GetRefMode() == 6 ? 0 : -1;
    if (manager().GetStakeRobot() != 1 || s.IsTrackingMeasureMode()) s.SetRestoreTracking();
    m_nCrossings = -1;
    m_dLastRotation = 999.0;
    m_bViewModeSet = 0;
    // kUndefined marks a value as not computed yet. OnZoom and the results report test for it with
    // defined(), where a 0 would pass as a real result.
    m_dOffset = m_dAlong = m_dCutFill = m_dDist = kUndefined;
    m_dDistToAlign = 0.0;
    SetLayoutNeeded(1);
    m_bHaveFix = 0;
    m_shotLive.hzCircle = kUndefined;
    m_pRefLogic = refLogic;
    // SetTimer needs the bar's window, so without one m_nTimer just takes the id; EndStake
    // likewise calls KillTimer only when a window exists.
    if (GetSafeHwnd())
        m_nTimer = UINT(SetTimer(kStartTimer, kStartDelayMs));
    else
        m_nTimer = kStartTimer;
    s.SetPromptText(CString());
    s.SetMapReady(0);
    DrawGuidance(0);
    ComputeSolution(kUndefined, kUndefined, kUndefined, kUndefined, kUndefined);
    refreshControls();
    UpdateValueDisplay();
}

// Returns the mode in force before the call, which StakePoint keeps in m_nPrevViewMode. A mode
// outside both branches below is stored and the solution recomputed, but the rows and the view
// stay as they are.
int CStakeBar::SetViewMode(int mode) {
    const int prev = m_nViewMode;
    m_nViewMode = mode;
    // An unchanged mode is skipped only after a first full pass in this job. Start sets
    // m_bViewModeSet to 0, so the first call sets up rows and view even if the mode is the same as
    // before.
    if (m_bViewModeSet == 1 && mode == prev) return prev;
    m_bViewModeSet = 1;
    CStakeBarServices& s = CStakeBarServices::Current();
    if (mode == kTextView) {
        // The text view takes two rows; a total station without robotic staking adds the angles
        // and needs a third.
        m_nDisplayMask = kMoves | kAzimuthDistance;
        int rows = 2;
        if (isTotalStation() && !isRoboticStakeout()) {
            m_nDisplayMask |= kAngles;
            rows = 3;
        }
        s.ShowStakeView(0);
        s.ShowStakeRows(1, rows);
    } else if (mode >= kCompassView && mode <= kTurnView) {
        m_nDisplayMask = 0;
        s.ShowStakeView(1);
        s.ShowStakeRows(0, 1);
    }
    ComputeSolution(m_pntCurrent.north, m_pntCurrent.east, m_pntCurrent.elev, 0.0, 0.0);
    SetLayoutNeeded(1);
    if (GetSafeHwnd()) Invalidate(FALSE);
    return prev;
}

void CStakeBar::Refresh(int settingsChanged) {
    CStakeBarServices& s = CStakeBarServices::Current();
    if (settingsChanged == 1) {
        m_bHaveFix = 1;
        // This runs before jobRefMode_ is renewed below; the call near the end of the method
        // repeats it with the new value in place.
        ComputeSolution(m_pntCurrent.north, m_pntCurrent.east, m_pntCurrent.elev, 0.0, 0.0);
        // The comparison is exact, so the slightest change of the cut or fill slope sets
        // m_bArmSlope again, as StakeAlignment does at its start.
        if (manager().GetCutSlope() != m_dSavedCutSlope || manager().GetFillSlope() != m_dSavedFillSlope)
            m_bArmSlope = 1;
        jobRefMode_ = m_nStakeKind != kAlignment && manager().GetRefMode() == 6 ? 0 : -1;
    }
    m_bHaveFix = 1;
    s.ResetArrow();
    s.UpdateDisplay();
    // UpdateData(TRUE) reads the controls into the members, so it comes before the section is
    // drawn and the solution computed.
    if (GetSafeHwnd()) UpdateData(TRUE);
    DrawSection();
    ComputeSolution(m_pntCurrent.north, m_pntCurrent.east, m_pntCurrent.elev, 0.0, 0.0);
    s.RaiseStakeView();
}

// The map shows where the stake point lies: the first position of a job whose stake point is off
// the map frames both as the zoom command does; later (the user zoomed in again) the prompt says
// that the point is off the map, until it is in sight again.
void CStakeBar::keepTargetInSight() {
    // Alignment staking has no fixed stake point, so the point on the alignment serves as the
    // target. If a position or the camera data is missing, the method returns with both flags
    // unchanged.
    const Pnt& target = isAlignmentStaking() ? m_pntOnAlign : m_pntStake;
    if (!crds_xyDefined(&m_pntCurrent) || !crds_xyDefined(&target)) return;
    CStakeBarServices& s = CStakeBarServices::Current();
    double width = 0.0, height = 0.0;
    Pnt centre;
    if (!s.GetCameraField(&width, &height) || !s.GetCameraCentre(&centre)) return;
    // The circle inside the field: in sight however the map is turned.
    const bool inSight = dist(&centre, &target, kUnscaled) <= 0.5 * std::min(width, height);
    // With a field of 100 by 60 the radius is 30, so a target 35 from the centre counts as out of
    // sight even along the wide side.
    if (inSight) {
        // The prompt is emptied only if the off-map text was put there, so other prompts are not
        // wiped with each position.
        if (m_bTargetOffMap == 1) s.SetPromptText(CString());
        m_bTargetOffMap = 0;
        return;
    }
    if (m_bTargetFramed == 0) {
        m_bTargetFramed = 1;
        s.SaveZoomHistory();
        s.ZoomToPoints(m_pntCurrent, target, kZoomMargin);
        s.ResetArrow();
        return;
    }
    // Written on the change to off the map alone, so repeated positions do not rewrite the prompt.
    if (m_bTargetOffMap == 0) s.SetPromptText(text(kTargetOffMap));
    m_bTargetOffMap = 1;
}

// The first press in a job pans to the stake point. Later ones frame the position and the target
// together, or close in on the target once it is within tolerance. Without a horizontal position
// nothing happens.
void CStakeBar::OnZoom() {
    Reentry guard(g_inZoom);
    if (!guard.Entered() || !defined(m_pntCurrent.east) || !defined(m_pntCurrent.north)) return;
    CStakeBarServices& s = CStakeBarServices::Current();
    // Stays 0 while the camera moves and goes back to 1 before the solution is recomputed.
    m_bHaveFix = 0;
    if (m_bFirstZoom == 1) {
        s.SaveZoomHistory();
        s.PanToPoint(m_pntStake);
        s.ResetArrow();
        m_bFirstZoom = 0;
    } else {
        const double t = manager().GetHorzTolerance(StkManager::kProjectUnit);
        const Pnt& target = m_nStakeKind == kAlignment ? m_pntOnAlign : m_pntStake;
        if (defined(target.east) && defined(target.north)) {
            s.SaveZoomHistory();
            // Within tolerance the two points nearly coincide and would span almost nothing, so
            // the zoom takes the tolerance either side of the target: t = 0.02 gives 0.04 from
            // north to south before the margin. An undefined distance is handled the same way.
            if (defined(m_dDist) && m_dDist > t)
                s.ZoomToPoints(m_pntCurrent, target, kZoomMargin);
            else
                s.ZoomToPoints(Pnt(target.east, target.north + t, target.elev),
                               Pnt(target.east, target.north - t, target.elev), kZoomMargin);
            s.ResetArrow();
        }
    }
    m_bHaveFix = 1;
    ComputeSolution(m_pntCurrent.north, m_pntCurrent.east, m_pntCurrent.elev, 0.0, 0.0);
    s.UpdateDisplay();
}

void CStakeBar::OnStakingMethod() {
    struct Entry {
        UINT text;
        int mode;
    };
    // Entries and captions are built in the same order, so the index chosen in the menu picks the
    // mode directly.
    std::vector<Entry> entries{{kMethodOffsets, kOffsetsView}};
    const UINT type = StkServices::Current().GetInstType();
    if ((type == 2 || type == 3) && manager().GetStakeRobot() != 1)
        entries.push_back({kMethodTurn, kTurnView});
    if ((type == 2 && isRoboticStakeout()) || type == 4 || type == 32)
        entries.push_back({kMethodCompass, kCompassView});
    entries.push_back({kMethodText, kTextView});
    std::vector<CString> captions;
    for (const Entry& e : entries)
        captions.push_back(text(e.text));
    const int choice = CStakeBarServices::Current().RunMenu(kMethodTitle, captions);
    if (choice < 0 || choice >= int(entries.size())) return;
    const int mode = entries[size_t(choice)].mode;
    // The last position is dropped first, because SetViewMode recomputes the solution from
    // m_pntCurrent.
    if (mode == kTurnView) m_pntCurrent.InitPnt();
    SetViewMode(mode);
    // The turn view is not stored as the staking method; kOffsetsView goes in its place, and
    // StakePoint chooses the turn view by instrument type.
    manager().SetStakeSystem(UINT(mode == kTurnView ? kOffsetsView : mode));
}

void CStakeBar::OnToggleLayoutDlg() {
    // For a project point job, 0 makes followUp call the manager's StakePoint and 1 shows the
    // button menu; IsDistoMode shows the menu either way.
    EndStake(manager().GetShowPointLayoutDlg() == 1 ? 0 : 1);
}

void CStakeBar::OnNextPoint() {
    std::vector<CString> captions;
    // The six caption ids are consecutive, and their order must match the cases in
    // stakePointByMenu, which gets the bare index.
    for (UINT id = kNextFirst; id < kNextFirst + 6; ++id)
        captions.push_back(text(id));
    const int choice = CStakeBarServices::Current().RunMenu(kNextTitle, captions);
    if (choice >= 0) stakePointByMenu(choice);
}

// Choices 0 and 2 look for the point after the current stake point, 1 and 3 search from the
// current position, 4 and 5 take a point from the frame or the map. A search without result leaves
// the running job alone, and only 0 and 1 report it.
void CStakeBar::stakePointByMenu(int choice) {
    CStakeBarServices& s = CStakeBarServices::Current();
    StkManager& m = manager();
    Pnt next;
    Pnt* found = nullptr;
    switch (choice) {
    case 0:
    case 2:
        if (m.FindNextPoint(&m_pntStake, &next, choice == 0 ? 1 : 0)) {
            StakePoint(&next);
        } else if (choice == 0) {
            s.ShowMessage(kNextTitle, kNoNextInList);
        }
        return;
    case 1:
    case 3: {
        Pnt position;
        const int have = m.GetCurrentPosition(&position);
        if (m.FindPointToStake(have ? &position : nullptr, &m_pntStake, 1, choice == 1 ? 1 : 0, &found) &&
            found) {
            // The result is copied out first, because StakePoint resets m_pntStake before it reads
            // its argument.
            next = *found;
            StakePoint(&next);
        } else if (choice == 1) {
            s.ShowMessage(kNextTitle, kNoNearestInList);
        }
        return;
    }
    case 4:
        if (s.GetFramePoint(&next)) StakePoint(&next);
        return;
    case 5:
        // The stake view is hidden for the pick. The running job is replaced only when
        // OnMapPointPicked gets a point.
        if (s.IsStakeViewShown()) s.ShowStakeView(0);
        s.StartPointPick();
        return;
    default:
        return;
    }
}

void CStakeBar::OnMapPointPicked(CgPoint* point) {
    if (!point) return;
    Pnt picked;
    point->getPnt(&picked);
    StakePoint(&picked);
}

void CStakeBar::ClearGuidance() {
    m_bHaveFix = 0;
    CStakeBarServices& s = CStakeBarServices::Current();
    s.ClearSketch();
    s.SetViewRotation(0.0, CString());
}

// Ends the running job: stops the guidance, clears view and timer, resets the measuring mode and
// then lets followUp open the next screen. toMenu matters there for project point jobs alone.
void CStakeBar::EndStake(int toMenu) {
    Reentry guard(g_inEnd);
    if (!guard.Entered()) return;
    CStakeBarServices& s = CStakeBarServices::Current();
    m_bHaveFix = 0;
    s.SetMapReady(0);
    ClearGuidance();
    slopestk_done();
    s.ShowStakeView(0);
    s.DrawStakeLine(nullptr);
    // m_bRestarting at 1 leaves out both the end state and the follow-up; m_bNoReturn at 1 leaves
    // out just the follow-up.
    if (m_bRestarting != 1) s.EndStakeState(m_nFinishKind);
    if (m_nTimer && GetSafeHwnd()) KillTimer(m_nTimer);
    m_nTimer = 0;
    s.SetPromptText(CString());
    s.SetViewRotation(0.0, CString());
    s.SetMapReady(1);
    s.UpdateDisplay();
    s.ResetMeasuringMode();
    s.ShowStakeRows(0, 1);
    // The guard is still held here, so an EndStake reached from within followUp returns at once.
    if (m_bRestarting != 1 && m_bNoReturn != 1) followUp(toMenu);
    m_bRestarting = 0;
}

// Chooses where the user lands after a job. For jobs not on a project point the first match wins:
// the picked line, the alignment from before a stored catch point, the station job's alignment,
// the height entry. An area job with m_bCatchStored at 0 matches none.
void CStakeBar::followUp(int toMenu) {
    StkManager& m = manager();
    const bool projectPointJob =
        m_nStakeKind == kPoint && m_bStationPoint == 0 && m_bCatchStored == 0 && m_bProjectPoint == 1;
    if (!projectPointJob) {
        if (m_bFromLineDlg == 1) {
            m.StakeLine(CStakeBarServices::Current().GetPickedLine(), 0);
        } else if (m_bCatchStored == 1) {
            // Cleared before the call, since a Start reached from there would read the flag.
            m_bCatchStored = 0;
            m.StakeAlignment(m_pAlignPrev, 0);
        } else if (m_bStationPoint == 1) {
            m_bCatchStored = 0;
            if (m_pAlign && m_pAlign->RoadUseRefLine == 1)
                m.StakeRefLine(m_pAlign, nullptr);
            else
                m.StakeAlignment(m_pAlign, 0);
        } else if (m_nStakeKind == kElevation) {
            m_bCatchStored = 0;
            CStakeBarServices::Current().ShowStakeHeight();
        }
        return;
    }
    if (StkServices::Current().IsDistoMode() || toMenu == 1)
        CStakeBarServices::Current().ShowButtonMenu();
    else
        m.StakePoint(nullptr, 1);
}
