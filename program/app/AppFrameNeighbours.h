#pragma once
// The frame's neighbours as the program has them: the group codes' (GroupCodeHandlers), the map
// view's pick tool and the total-station driver's calls of the frame, its key map and its bars.
// Without a driver every answer is the default one.
#include "program/app/GroupCodeHandlers.h"

#include <memory>

class CStakeViewDlg;
class T2;

class AppFrameNeighbours : public GroupCodeHandlers {
public:
    explicit AppFrameNeighbours(CQuovaleApp& app);
    ~AppFrameNeighbours() override;

    // The measuring slot holds the measuring bar, the road slot the road tool bar.
    std::unique_ptr<CXGToolbar> CreateBar(MainFrameBar slot) override;
    int StartTool(MainFrameBar bar, const ToolStart& start) override;
    void EndTool(MainFrameBar bar) override;
    // The inverse bar and its result for the field that started it.
    bool GetInverseResult(int distance, CString* text, double* value) override;
    CInverseToolbar* GetInverseBar() override;
    // The observation bar is activated when the frame enters the observation state.
    void RefreshObservationBar() override;
    // The measuring bar's mode, its start and target kind, and a tracked observation shown.
    void RunMeasurementMode(int code) override;
    int GetMeasuringMode() override;
    void SetMeasuringMode(int code) override;
    int GetTargetKind() override;
    void ShowDistance(const Shot& shot) override;
    // The stake bar: AppStakeBar.cpp. A tracked position moves the map's instrument arrow, which
    // hands it on to the stake bar.
    void UpdateStakeBar(const Shot& shot) override;
    void UpdateTrack(const double values[5]) override;
    // The recentre point of the driver and the bar's map follow: the map camera moves onto it.
    void PanToPoint(const Pnt& point) override;
    // The multiple-sets menu's codes and the stopped link reach the measurement controller.
    void RunMultiSet(int code) override;
    void UpdateMultiSetControl() override;

    // The main view's map: the pick operator the frame's tool state asks for and the map prompt.
    int HasMapView() override;
    void SetPickOperator(int mode) override;
    void SetPromptText(const CString& text, int mode) override;

    int IsConnected() override;
    int IsOriented() override;
    // The instrument profile dialog; 1 when it connected.
    int RunInstrumentProfile() override;
    // The measurement controller and its occupied point.
    int HasTraverseCtrl() override;
    int IsStationPoint(const Pnt& point) override;
    int IsLaserRangefinder() override;
    int IsDistoSelected() override;
    void SetLiveUpdate(int on) override;
    int IsTracking() override;
    void SetMeasureMode(int mode, int showProgress) override;
    UINT GetModelCode() override;
    void SendPrismSetting() override;
    int HasFunction(T2Function function) override;
    int GetFunctionState(T2Function function) override;
    void SetFunctionState(T2Function function, int on) override;
    int FindTargetIndex(int rank) override;
    CString GetTargetName(int index) override;
    int SetTargetIndex(int kind, int index) override;
    void ApplyTarget() override;
    // The key map's station set-up reaches the measurement controller and key action 13 the
    // stake manager; key action 49 opens the target manager on the foresight page, and its OK's
    // "PL_TaregtUpdate" has the measuring bar show the targets again.
    void RunWorkflow(KeyWorkflow workflow) override;
    void OnTargetUpdate() override;

    // The stake manager: a point to stake from the frame, surface staking, the alignments dialog
    // and the road settings of the document's current alignment.
    void StakePoint(const Pnt& point) override;
    void ShowAlignments() override;
    int HasCurrentAlignment() override;
    void ShowAlignSettings() override;
    void SetSurfaceStaking(int on) override;
    // The line picked for the stake line dialog goes back through the stake manager (AppStakeLine.cpp).
    void HandPickedLine(Object* requester, void* figure) override;
    // The parcels list on command 1913 and the section view bar's preview: AppParcels.cpp.
    void ShowParcels() override;
    long GetSectionViewKey() override;

    // The GNSS manager's receiver, and its map message "G2_Pan".
    int IsReceiverActive() override;
    int HasElectronicBubble() override;
    void GnssPan() override;
    // The measuring bar's GNSS buttons through the GNSS manager and its profile set.
    CString GetGnssMeasureText() override;
    CString GetGnssDopText() override;
    void NextGnssDopItem() override;
    CString GetGnssSatelliteText() override;
    int CanGnssMeasure() override;
    int IsGnssFollowing() override;
    void OnGnssFollowButton() override;
    int RunGnssMeasureCommand(int code) override;
    void ShowGnssTaskMenu() override;
    void ShowSkyPlot() override;
    void SetGnssAutoRecord(int on) override;
    double GetGnssAntennaHeight() override;
    void EditGnssAntenna() override;
    void EditCorrectionLink() override;
    // The auto-recording page of the GNSS profile, shown when mode 35 first starts in a run.
    void ShowGnssAutoRecordPage() override;
    // After a GNSS notice that asks for it: the project's coordinate-system choice.
    void ChooseCoordinateSystem() override;
    // The GNSS manager's "GPSAdvancedSettings", which a reference receiver's mode button needs.
    int IsGnssAdvancedSettings() override;

    // The frame's graphical stake view: AppStakeView.cpp.
    void ShowStakeView(int show, const CString& title) override;
    void UpdateStakeView(int type, const double values[7]) override;
    void RaiseStakeView() override;
    void PostStakeViewUpdate() override;
    void DestroyStakeView() override;
    CStakeViewDlg* GetStakeView() const { return stakeView_.get(); }

private:
    T2* driver() const;

    CQuovaleApp& app_;
    std::unique_ptr<CStakeViewDlg> stakeView_;
};
