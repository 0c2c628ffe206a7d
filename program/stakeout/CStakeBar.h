#pragma once
// The stakeout bar at the bottom of the main frame: one stake job at a time (a point, a station
// and offset point of an alignment, an alignment or line with catch-point slope staking, the
// current surface, an elevation), the live solution from every total-station or GNSS position
// (turn angle, reference direction and map rotation, distance, along and offset, station and
// offset, sight-line crossings, catch point, cut/fill), its value rows on the observation tool
// bar, the "staking" sketch on the map and the buttons that end the job or move on.
//
// Threads: OnGnssPosition runs on the receiver's monitor thread and only hands the fix over under
// a small lock and posts "StakeToolbarUpdate_Message"; everything else runs on the user-interface
// thread. Lengths are in the project unit, angles in decimal degrees, azimuths from grid north.
#include "platform/framework/CStatic.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CStaticEx.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <atomic>
#include <mutex>

class AlignmentQV;
class CAlignStakeRefLogic;
class CgPoint;
class CrossSectSurfQV;
class StakeStat;
class StkManager;
class TscStat;

class CStakeBar : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 2076;
    enum Control : UINT {
        kTitle = 2932,
        kDisplayLabel = 2991,
        kDisplayCombo = 2759,
        kStore = 1943,
        kDone = 2691,
        kSettings = 2798,
        kSection = 1215,
        kZoom = 2797,
        kInfo = 1363,
        kNextPoint = 1739,
        kObsToolbar = 2761,
        kMethod = 2760,
    };
    static constexpr UINT kEscapeCommand = 52;
    static constexpr UINT kStartTimer = 4;
    static constexpr UINT kStartDelayMs = 500;
    // Staking kinds and view modes.
    enum Kind { kPoint = 1, kAlignment = 3, kArea = 5, kElevation = 6 };
    enum FinishKind { kFinishPoint = 1, kFinishStationOffset = 2 };
    enum ViewMode { kTextView = 0, kCompassView = 1, kOffsetsView = 2, kTurnView = 3 };
    // Display groups (bits of the display mask).
    enum Group {
        kAngles = 1,
        kMoves = 2,
        kAzimuthDistance = 4,
        kStationOffset = 8,
        kDifferences = 16,
        kElevations = 32
    };
    static constexpr double kUndefined = -99999999.0;
    static constexpr double kMoveThreshold = 0.001;
    static constexpr COLORREF kGreen = 0x8000, kRed = 255;

    CStakeBar();
    ~CStakeBar() override;
    CStakeBar(const CStakeBar&) = delete;
    CStakeBar& operator=(const CStakeBar&) = delete;
    // The bar the frame made; null without one.
    static CStakeBar* Instance();
    // The stake manager the bar works with: the one set for tests, else the application's.
    static StkManager& Manager();
    // The stake manager the bar reads; null takes the application's.
    static void SetManager(StkManager* manager);

    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Job starts. StakePoint and StakeStationOffset answer the turn-to-target result (1 for GNSS).
    int StakePoint(const Pnt* point);
    int StakeStationOffset(AlignmentQV* alignment, const Pnt* point, int fromLineDlg, double station,
                           double offset, CAlignStakeRefLogic* refLogic);
    void StakeAlignment(AlignmentQV* alignment, int hingeIndex, int fromLineDlg, int stationPoint);
    void StakeElevation(double elevation);
    void StakeArea();
    void Start(CAlignStakeRefLogic* refLogic);
    // The previous view mode.
    int SetViewMode(int mode);
    void Refresh(int settingsChanged);
    void EndStake(int toMenu);
    void ClearGuidance();

    // Positions. ComputeSolution takes northing, easting, elevation, speed and heading.
    void ComputeSolution(double north, double east, double elev, double speed, double heading);
    void OnInstrumentObservation(const Shot& shot);
    // Any thread: the receiver's grid fix (project unit), speed and heading of movement. 1 when
    // the fix moved (or a refresh was forced) and goes on to the solution.
    int OnGnssPosition(double north, double east, double elev, double speed, double heading);
    LRESULT OnStakeToolbarUpdate();
    void OnTimer(UINT id);

    // What the drivers and the stake manager read.
    int GetTargetShot(Shot* out) const;
    int ReduceLiveShot(Pnt* out);
    int IsActive() const { return m_nStakeKind != 0 && m_bHaveFix; }

    // Parts of the solution, public for the graphical stake view and the tests.
    double GetCutFill(const Pnt& position);
    int ComputeCatchPoint(const Pnt& position, Pnt* stake, int hingeOnly);
    // The cross-section view of the alignment's section surface with the hinge, the slopes and the
    // position; GetSectionElevation fills out with template point index's ground point (cleared
    // when it has none): 0 without an alignment or section surface, else 1.
    void DrawSection();
    int GetSectionElevation(int index, Pnt* out);
    // What the section view shows: offsets across the alignment and elevations, project unit.
    struct SectionExtents {
        double minOffset, maxOffset, minElev, maxElev;
    };
    void DrawGuidance(int clearOnly);
    void DrawGuideLine(const Pnt& from, const Pnt& to, const char* pattern, int weight);
    void UpdateTitle();
    CString GetStationOffsetInfo();
    int TurnToTarget();
    int FormatValueGroup(int group, StakeValueRow* row);
    void UpdateValueDisplay();
    void OnDisplayGroupChanged();
    // The layout's visibility of each control (1 shown) for the job and view mode.
    struct Visibility {
        int displayRow, method, info, obsToolbar, zoom, section, nextPoint;
    };
    Visibility ComputeVisibility() const;
    // The last turn angle, orientation label and reference azimuth of the solution.
    double GetTurnAngle() const { return turn_; }
    double GetReferenceAzimuth() const { return refAzimuth_; }
    // The reference mode of this job (a fallback to north holds for the job only).
    int GetJobRefMode() const;

    // Commands.
    void OnZoom();
    void OnStakingMethod();
    void OnToggleLayoutDlg();
    void OnNextPoint();
    void OnMapPointPicked(CgPoint* point);
    void OnInfo();
    void OnSettings();
    void OnSectionView();
    void OnObsToolbar();
    // Command 1943 and the measuring bar's store: the current position and the last observation.
    void OnStore();

    // Storing a staked point. ShowResults answers kResultStore, kResultRecord (the stake without a
    // point) or kResultCancel; SaveStakeOffsets fills the job status record and, with writeRaw 1,
    // writes its offset records; AfterStore marks the design point and moves the job on.
    enum StoreResult { kResultStore = 0, kResultRecord = 1, kResultCancel = 2 };
    // The report's footer buttons.
    enum ResultButton { kButtonStore = 1, kButtonCancel = 2, kButtonRecord = 2624 };
    void StoreStakedPoint(Pnt point, Shot shot);
    int ShowResults(Pnt point);
    void SaveStakeOffsets(Pnt point, int writeRaw);
    void MakeStakedPointId(Pnt* point);
    void AfterStore();
    // 1 while a staked point is being stored (its dialogs are open).
    static int IsStoring();

    // The job and the solution; the one declaration the stakeout screens read.
    CString m_strTitle;
    CString m_strCaption;
    int m_bFromLineDlg = 0;
    Pnt m_pntStake, m_pntCurrent, m_pntRef, m_pntRefPoint, m_pntOnAlign, m_pntHinge;
    double m_dDesignElev = kUndefined;
    AlignmentQV* m_pAlign = nullptr;
    AlignmentQV* m_pAlignPrev = nullptr;
    int m_bArmSlope = 1;
    int m_bCatchPoint = 0;
    int m_bFirstZoom = 1;
    // The map framed the stake point for this job; the prompt says it is off the map.
    int m_bTargetFramed = 0, m_bTargetOffMap = 0;
    double m_dLastRotation = 999.0;
    int m_bCatchStored = 0;
    int m_bRestarting = 0;
    CString m_strSavedCaption;
    Pnt m_pntOffsetStake;
    // The cross-section view's graphics segment while button 1215 is checked, else 0.
    plg::Key m_pSectionSeg = 0;
    int m_nCrossings = -1;
    Pnt m_pntCross1, m_pntCross2;
    double m_dDistToAlign = 0.0, m_dDistToAlign2 = 0.0;
    double m_dDist = kUndefined, m_dOffset = kUndefined, m_dAlong = kUndefined, m_dCutFill = kUndefined;
    Shot m_shotStake, m_shotLive;
    // Read by the GNSS fan-out on the receiver's monitor thread.
    std::atomic<int> m_bHaveFix{0};
    double m_dStation = 0.0, m_dDesignOffset = 0.0;
    int m_bStationPoint = 0;
    UINT m_nTimer = 0;
    int m_nStakeKind = 0;
    int m_nFinishKind = 0;
    int m_nViewMode = 0;
    int m_nPrevViewMode = 2;
    int m_nDisplayGroup = kMoves;
    int m_nDisplayMask = 0;
    CgPoint* m_pProjPoint = nullptr;
    int m_bInTolerance = 0;
    int m_bProjectPoint = 0;
    int m_nHingeIndex = -1;
    CString m_strStakeId;
    double m_dSavedCutSlope = 0.0, m_dSavedFillSlope = 0.0;
    int m_bValuesShown = 0;
    int m_bNoReturn = 0;
    int m_bViewModeSet = 0;
    CAlignStakeRefLogic* m_pRefLogic = nullptr;
    // Why alignment staking has no design elevation at the position (RoadDesignElevation::Missing).
    int m_nDesignMissing = 0;

protected:
    // On a high-resolution screen the bar grows with the screen's scale and gets its own font.
    void ApplyScaling() override;

private:
    struct GnssFix {
        double values[5] = {};
        bool force = false;
        bool pending = false;
    };
    StkManager& manager() const;
    CrossSectSurfQV* sectionSurface() const;
    void drawPosition(SectionExtents& extents);
    // The station of the alignment's attached cross section, else its stake station.
    double catchStation() const;
    void drawReferenceLineMarks();
    int isGnss() const;
    int isTotalStation() const;
    int isRoboticStakeout() const;
    void layOut();
    void bindButtons();
    void refreshControls();
    void fillDisplayCombo();
    void updateIcons();
    // ComputeSolution's steps.
    double turnAngle(int refMode) const;
    // The reference direction; false when it fell back to north and the solution was recomputed.
    bool referenceDirection(int refMode, double* azimuth, double* heading, UINT* label, const double args[5]);
    void rotateMap(double azimuth, UINT label);
    void alignmentCrossings(int refMode);
    void alignmentByStation();
    void movesToStake(int refMode);
    int recallLinePoints(Pnt* first, Pnt* second) const;
    bool isAlignmentStaking() const;
    // The design elevation of alignment staking at a station and offset (undefined without one,
    // its reason in m_nDesignMissing): a staked line's own, a road's by its profile and template.
    double alignmentDesignElevation(double station, double offset);
    void handOverToView(double speed, double heading);
    void followUp(int toMenu);
    // The rest of an area or elevation start.
    void startElevationJob();
    void stakePointByMenu(int choice);
    // FormatValueGroup's groups.
    void cutFillCell(StakeValueRow* row, double tolerance) const;
    void movesGroup(StakeValueRow* row, double tolerance);
    void stationGroup(StakeValueRow* row, double tolerance, bool differences);
    COLORREF stationColour(double station) const;
    CString stationText(double station) const;

    CStaticEx m_stcTitle;
    CStatic m_stcDisplayLabel;
    CComboEx m_cboDisplay;
    CBtn m_btnStore, m_btnDone, m_btnSettings, m_btnSection, m_btnZoom, m_btnInfo, m_btnNextPoint,
        m_btnObsToolbar, m_btnMethod;
    bool buttonsBound_ = false;
    double turn_ = kUndefined;
    double refAzimuth_ = 0.0;
    int jobRefMode_ = -1; // -1 the manager's; 0 after a fallback during this job
    // The GNSS hand-over: the fix, the force flag and the last fix posted.
    mutable std::mutex gnssLock_;
    GnssFix gnss_;
    double lastPosted_[3] = {0.0, 0.0, 0.0};
    // Storing: the id by the manager's method, the records of each stake state, the SK record
    // and note, the offset stake beyond a catch point, the report's lines by state.
    CString stakedPointId() const;
    // The id the stake settings' id method gives the staked point of a project design point.
    CString idByMethod() const;
    void keepTargetInSight();
    void fillStationOffset(TscStat& status, const Pnt& point);
    void fillAlignmentStake(TscStat& status, const Pnt& point);
    void fillSlopeStake(TscStat& status, const Pnt& point);
    void fillOffsetStake(TscStat& status, const Pnt& point);
    void recordStake(const Pnt* stored, const Shot& shot);
    void startOffsetStake(const StakeStat& st);
    CString displayStation(double internal) const;
    CString plainStakeLines(const StakeStat& st, const Pnt& staked, CString* title) const;
    CString alignmentStakeLines(CString* title) const;
    CString stationOffsetLines(const StakeStat& st, const Pnt& staked, CString* title) const;
    CString slopeStakeLines(const StakeStat& st, CString* title) const;
};
