#pragma once
// The stake bar's view of the application: the total-station driver and the measuring bar, the
// set-up in force, the map view and its "staking" sketch, the observation tool bar's stake rows
// and the main frame. The graphical stake view, the stake information screen and the stake height
// screen are not built yet and keep the defaults. Also the frame's way into the bar: the slot's
// bar, its job starts and end, and the positions that reach it.
#include "program/stakeout/CStakeBarServices.h"

#include <memory>

class CQuovaleApp;
class CStakeBar;
class CXGToolbar;
class Shot;
struct ToolStart;

class AppStakeBarServices : public CStakeBarServices {
public:
    explicit AppStakeBarServices(CQuovaleApp& app) : app_(app) {}

    int HasAnglePollCommand() override;
    int HasMeasureModeCommands() override;
    int IsTrackingMeasureMode() override;
    double GetAngleTolerance() override;
    double GetTargetHeight(int kind) override;
    int GetBacksight(double* circle, double* azimuth) override;
    int TurnToAngles(double hz, double zenith, int* status) override;
    int MeasureAngles(Shot* out) override;
    int ReduceObservation(const Shot& shot, Pnt* out) override;
    int GetTargetProtocol() override;
    void SetMeasuringMode(int code) override;
    void ResetMeasuringMode() override;
    void SetGnssStatus(UINT heading, UINT message) override;
    double ProjectToMetres(double length) override;
    double MetresToProject(double length) override;
    int IsSouthAzimuth() override;
    std::string GetCurrentSurfaceName() override;
    CString GetCurrentSurfaceLabel() override;
    void PlaySound(int kind) override;
    void SetViewRotation(double azimuth, const CString& label) override;
    void UpdateDisplay() override;
    int GetCameraField(double* width, double* height) override;
    int GetCameraCentre(Pnt* centre) override;
    void SetPromptText(const CString& text) override;
    void SetColorMode(int mode) override;
    void SetMapReady(int ready) override;
    void ResetArrow() override;
    void SaveZoomHistory() override;
    void PanToPoint(const Pnt& point) override;
    void ZoomToPoints(const Pnt& a, const Pnt& b, double margin) override;
    void ClearSketch() override;
    void OpenSketch() override;
    void SketchMarker(const Pnt& at, int size, int contrast) override;
    void SketchLine(const Pnt& a, const Pnt& b, const char* pattern, int weight) override;
    void SketchCircle(const Pnt& centre, double radius, int filled) override;
    void ShowStakeRows(int on, int rows) override;
    void SetStakeRow(int index, const StakeValueRow& row) override;
    int IsObservationToolbarShown() override;
    void ShowObservationToolbar(int show) override;
    void EndStakeState(int finishKind) override;
    // The section view bar's map preview is the segment (none while the bar has no preview).
    plg::Key ShowSectionView(int on) override;
    void FrameSectionView(plg::Key segment, double minOffset, double maxOffset, double minElev,
                          double maxElev, double margin, int stretched) override;
    void ShowButtonMenu() override;
    int GetFramePoint(Pnt* out) override;
    // The main frame's point pick; the picked point goes to the stake bar.
    void StartPointPick() override;
    // The driver's constant of the target in use (metres) and its profile's AutoLoc for staking.
    double GetTargetConstant() override;
    int IsAutoLoc() override;
    // The program's map orientation (degrees).
    double GetCoordinatesOriented() override;
    // The measuring bar's report of the driver's failure.
    void ReportDriverError(int code) override;
    // The map view takes its next position even without a move.
    void ForceMapUpdate() override;
    // The line of the stake line dialog (AppStakeLine.cpp): the one the line-selection tool holds, and
    // the work alignment drawn in "workarea/stakeline".
    void* GetPickedLine() override;
    void DrawStakeLine(const void* alignment) override;
    void ShowSettings() override;
    int RunMenu(UINT title, const std::vector<CString>& entries) override;
    void ShowMessage(UINT title, UINT text) override;
    void ShowText(UINT title, const CString& text) override;
    // The frame's graphical stake view (AppStakeView.cpp).
    void ShowStakeView(int on) override;
    void UpdateStakeView(const StakeViewValues& values) override;
    void RaiseStakeView() override;
    int IsStakeViewShown() override;
    // Storing a staked point and the stake dialogs (AppStakeStore.cpp).
    void SetRestoreTracking() override;
    int ShowStakeInfo(const CString& id, Shot* shot, int* turn) override;
    void ShowStakeHeight() override;

    // The frame's side: the bar of the Stake slot, a start by the frame's stake activations,
    // the end of the job, and the measuring bar's observations.
    static std::unique_ptr<CXGToolbar> CreateBar();
    static void StartTool(const ToolStart& start);
    static void EndTool();
    static void OnObservation(const Shot& shot);
    static void OnPosition(double northing, double easting, double elevation);

private:
    CQuovaleApp& app_;
    unsigned long long sketch_ = 0;
};
