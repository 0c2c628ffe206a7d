#pragma once
// The occupation of one GNSS point. The GNSS manager's fan-out hands every epoch over on the
// receiver's monitor thread (CopyEpoch, under "DataMutex", then "GNSS_Measure_Message"); the
// handler on the user-interface thread has the conversion engine judge it against the profile's
// selected tolerance set and average the accepted ones, and shows solution, PDOP, satellites,
// precisions and the real-time and post-processing progress in green or red with the bubble. OK
// finishes by the measurement mode (CGPSMeasureDlgStore.cpp): the point stored directly, through
// the store dialog or once per group code with its raw records and linework, or the averaged
// position handed to the stake bar, the check shot, the calibration, the offset or the tilt-offset
// screen. Each epoch carries the fan-out's sequence number and is counted once, even when the
// fan-out missed the mutex and posted again.
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGnssMeasureServices.h"
#include "program/gnss/screens/G2LevelCtrl.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/ui/CStaticEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <array>
#include <cstdint>
#include <functional>

class CGPSMeasureDlg : public CXGDialog, public G2EpochSink {
public:
    static constexpr UINT kTemplate = 3038;
    static constexpr UINT kTemplateWide = 3039;
    // Read-out controls.
    static constexpr UINT kSolution = 3018;
    static constexpr UINT kPdop = 3019;
    static constexpr UINT kSatellites = 3026;
    static constexpr UINT kRealTimeStatus = 3028;
    static constexpr UINT kHorizontal = 3030;
    static constexpr UINT kVertical = 3032;
    static constexpr UINT kPostStatus = 3036;
    static constexpr UINT kPostTime = 3037;
    static constexpr UINT kWarning = 975;
    static constexpr UINT kBubble = 2729;
    static constexpr UINT kStart = 1157;
    static constexpr std::array<UINT, 7> kRealTimeGroup = {3028, 3030, 3032, 3029, 3031, 3033, 1494};
    static constexpr std::array<UINT, 5> kPostGroup = {3036, 3037, 3027, 3034, 3035};
    // Measurement modes.
    enum Mode : int {
        kMenuPoint = 16,
        kStake = 18,
        kCheckShot = 27,
        kPlain = 33,
        kCalibrationScreen = 34,
        kOffset = 36,
        kTiltOffset = 38,
        kShake = 39,
        kCalibrationPoint = 40,
        kCalibrationReference = 41,
        kGroupOne = 45,
        kGroupAll = 47,
    };
    static constexpr COLORREF kGreen = RGB(0, 128, 0);
    static constexpr COLORREF kRed = RGB(255, 0, 0);
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    // Line commands.
    static constexpr int kLineStart = 2332;
    static constexpr int kLineContinue = 2333;
    static constexpr int kLineArc = 2334;
    // Point events.
    static constexpr int kEventStart = 0;
    static constexpr int kEventEnd = 1;
    static constexpr int kEventCancelled = 2;

    explicit CGPSMeasureDlg(G2& manager, CWnd* parent = nullptr);
    ~CGPSMeasureDlg() override;

    // Runs the occupation in the mode: 1 OK, 2 Cancel.
    virtual int RunWithMode(int mode);
    // Monitor thread: the epoch copied under "DataMutex" (when it is had within 100 ms) and the
    // message posted either way.
    void CopyEpoch(G2Data& data, int newPosition, int notify, std::uint64_t sequence) override;
    LRESULT OnMeasureMessage(WPARAM wp, LPARAM lp);
    void OnStart();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // What a test reads.
    int GetMode() const { return mode_; }
    const G2DataStatistics& GetStatistics() const { return statistics_; }
    const Pnt& GetPoint() const { return point_; }
    const CString& GetStoredPointId() const { return storedPointId_; }
    int IsComplete() const { return complete_; }
    int IsPointEventStarted() const { return eventStarted_; }
    int GetWarningShown() const { return warningShown_; }
    int IsPositionLost() const { return positionLost_; }
    CStaticEx& ReadOut(UINT id);
    G2LevelCtrl& Bubble() { return bubble_; }
    // The measure message's number.
    static UINT MeasureMessage();

private:
    void OnLayout(const CRect& body) override;
    const structToleranceG2& tolerance() const;
    G2Base* driver() { return manager_.Driver(); }
    // The last epoch and its sequence, copied out under the mutex; false when it was busy.
    bool takeSnapshot(G2Data& snapshot, std::uint64_t* sequence = nullptr);
    void showReadOut(G2Data& snapshot);
    // The horizontal and vertical precision shown (metres): the averaged position's, else the
    // epoch's own.
    struct Precision {
        double horizontal = 0;
        double vertical = 0;
        bool withinTolerance = false;
    };
    Precision precisionOf(const G2Data& snapshot) const;
    void showRealTime(const Precision& precision, bool& warn);
    void showPostProcessing(const G2Data& snapshot);
    void onCompletion();
    // An epoch without a position: the occupation starts over.
    void stopOccupation(G2Data& snapshot);
    void StartPointEvent();
    void finishFeed();

    // Finishing (CGPSMeasureDlgStore.cpp).
    int StoreAutomatically();
    int StoreMeasuredPoint(Pnt point, const G2Data& snapshot);
    int StoreByMode(int& antennaFlag);
    int storeThroughDialog(Pnt& point, const G2Data& snapshot, int flags, int& antennaFlag);
    int storeStake(const G2Data& snapshot, int& antennaFlag);
    int storeGroupItems(const G2Data& snapshot, int& antennaFlag);
    int forEachGroupItem(const std::function<int(int index, Pnt& point)>& store);
    int storeFlags() const { return eventNamed_ ? 0x8010 : 0; }
    GnssObservation observation(const Pnt& point, const G2Data& snapshot) const;
    void writeRaw(Pnt& point, const G2Data& snapshot);
    void applyFinalCoordinates();
    void noPositionToStore();

    G2& manager_;
    CGnssMeasureServices& services_;
    int mode_ = 0;
    structProfileG2 profile_;
    HANDLE dataMutex_ = nullptr;
    G2Data epoch_;
    std::uint64_t epochSequence_ = 0;
    std::uint64_t consumedSequence_ = 0;
    G2DataStatistics statistics_;
    Pnt point_;
    COleDateTime start_ = G2DataPosition::NoTime();
    COleDateTime end_ = G2DataPosition::NoTime();
    GnssOffsetObservation offset_;
    int manualStart_ = 0;
    int postStarted_ = 0;
    int complete_ = 0;
    int completionHandled_ = 0;
    int overridden_ = 0;
    int eventStarted_ = 0;
    int eventNamed_ = 0;
    int warningShown_ = 0;
    int bubbleShown_ = 0;
    int closing_ = 0;
    int positionLost_ = 0;
    CString storedPointId_;
    std::array<CStaticEx, 8> readOut_;
    CStaticEx warning_;
    CBtn start_button_;
    G2LevelCtrl bubble_;
};
