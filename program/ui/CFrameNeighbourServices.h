#pragma once
// The subsystems around the main frame that its bars, tool activations, hand-over handlers and key
// actions reach: the map view and its view-control bar, the bars' own tools, the total-station
// and GNSS drivers, the measurement controller, the stake manager, the calibration and the point
// database. The program installs its own as those subsystems land (the map's and the point
// screens' bars are CMapFrameNeighbours'); the defaults answer 0 or null and do nothing, and the
// bars are placeholders that show their name. A default that a command reaches to start a
// workflow, and a placeholder bar's start, note what they stand in for (StandIns).
#include "platform/framework/CString.h"
#include "platform/system/Types.h"
#include "program/ui/MainFrameBars.h"

#include <memory>

class CgPoint;
class CInverseToolbar;
class CSelectPointToolbar;
class CXGToolbar;
class Object;
class Pnt;
class Shot;

// What a tool bar is started with; each bar reads what its tool takes (a point, figure, line,
// alignment or parcel in item, a second one in item2, texts, an option and an extra value).
struct ToolStart {
    static ToolStart With(const void* item, const void* item2 = nullptr) {
        ToolStart start;
        start.item = item;
        start.item2 = item2;
        return start;
    }
    const void* item = nullptr;
    const void* item2 = nullptr;
    CString text;
    CString text2;
    int option = 0;
    int extra = 0;
    double value = 0.0;
    // A station and offset stake: option 1, value the station, value2 the signed offset, item3
    // the reference-line logic (or none).
    double value2 = 0.0;
    const void* item3 = nullptr;
};

// What the frame's stake activations start in the Stake slot, in ToolStart::extra (0 a point).
inline constexpr int kStakeKindStationOffset = 2, kStakeKindLine = 3, kStakeKindSurface = 5,
                     kStakeKindHeight = 6;

// The instrument functions that key actions switch.
enum class T2Function { Atr, LaserPointer, GuideLight, Joystick, MeasureModeCommands, ElectronicLevel };

// Workflows that key actions start; the key map does not look at their result.
enum class KeyWorkflow {
    SetupStation,
    TurnToBacksight,
    PickCheckPoint,
    StakePoint,
    StakeList,
    PickAutomapEntry,
    PickFigure,
    StorePoints,
    UndoLastPoint,
    AddComment,
    RawFileView,
    CogoHistory,
    MapLayers,
    Joystick,
    Level,
    TargetManager,
    ElectronicBubble,
};

class CFrameNeighbourServices {
public:
    virtual ~CFrameNeighbourServices() = default;

    static CFrameNeighbourServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CFrameNeighbourServices* neighbours);

    // Bars. The frame gives the bar its window; null leaves the slot empty.
    virtual std::unique_ptr<CXGToolbar> CreateBar(MainFrameBar slot);
    // A bar's tool starts with its arguments or ends; the template import bar answers its result.
    virtual int StartTool(MainFrameBar bar, const ToolStart& start);
    virtual void EndTool(MainFrameBar bar);
    // The inverse bar's result: the direction (distance 0) or the horizontal distance.
    virtual bool GetInverseResult(int distance, CString* text, double* value) { return false; }
    virtual CInverseToolbar* GetInverseBar() { return nullptr; }
    // The select-point bar's chosen point and its result text (the point name).
    virtual CgPoint* GetSelectedPoint();
    virtual CString GetSelectPointText();
    // The select-point bar itself; null without one.
    virtual CSelectPointToolbar* GetSelectPointBar() { return nullptr; }
    // The select-line bar's picked line.
    virtual void* GetPickedFigure();
    virtual void* GetPickedAlignment();
    // Hands the picked line to a requester other than the offset bar (the stake manager's line
    // stake, the road stakeout settings or their stake list).
    virtual void HandPickedLine(Object* requester, void* figure) {}
    // The measuring bar: its measurement-mode code, mode changes and target role (1 foresight).
    virtual int GetMeasuringMode() { return 0; }
    virtual void SetMeasuringMode(int code) {}
    virtual void RunMeasurementMode(int code);
    virtual int GetTargetKind() { return 1; }
    virtual void ShowDistance(const Shot& shot) {}
    virtual void UpdateStakeBar(const Shot& shot) {}
    virtual void RefreshObservationBar() {}
    virtual void UpdateMultiSetControl() {}
    // The group-code engine: active while its bar runs; its current group may want a button panel.
    virtual void SetGroupCodeActive(int on) {}
    virtual int IsGroupCodePanelWanted() { return 0; }
    virtual void ShowGroupCodePanel(int show) {}

    // The map view and the view-control bar.
    virtual int HasMapView() { return 0; }
    virtual void SetPickOperator(int mode) {}
    virtual void SetPromptText(const CString& text, int mode) {}
    // The map view's camera steps for the arrow keys.
    virtual void PanStep(int dx, int dy);
    virtual void ZoomStep(int step);
    virtual void OrbitStep(int dx, int dy);
    virtual void UpdateTrack(const double values[5]) {}
    virtual void PanToPoint(const Pnt& point) {}
    // 1 zoom, 6 pan, 12 orbit; 0 without a view-control bar.
    virtual int GetNavigationMode();
    virtual void ClearPendingNavigation();
    virtual void SetColorMode(int mode);
    virtual int IsViewControlCompact() { return 0; }

    // The total-station driver.
    virtual int IsConnected() { return 0; }
    virtual int IsOriented() { return 0; }
    virtual int IsLaserRangefinder() { return 0; }
    virtual int IsDistoSelected() { return 0; }
    virtual void SetLiveUpdate(int on) {}
    virtual void Disconnect() {}
    virtual int IsTracking() { return 0; }
    // Shows the driver's progress window around the mode change.
    virtual void SetMeasureMode(int mode, int showProgress) {}
    virtual UINT GetModelCode() { return 0; }
    virtual void SendPrismSetting() {}
    virtual int HasFunction(T2Function function) { return 0; }
    virtual int GetFunctionState(T2Function function) { return 0; }
    virtual void SetFunctionState(T2Function function, int on) {}
    // The n-th target usable with the driver's family, -1 when there is none.
    virtual int FindTargetIndex(int rank) { return -1; }
    virtual CString GetTargetName(int index) { return CString(); }
    // Makes index the current target of the role (1 foresight, else backsight); the index before.
    virtual int SetTargetIndex(int kind, int index) { return -1; }
    // Sends the current target to the instrument behind the driver's progress window.
    virtual void ApplyTarget() {}

    // The GNSS manager.
    virtual int IsReceiverActive() { return 0; }
    virtual int HasElectronicBubble() { return 0; }
    virtual void GnssPan() {}
    // The measuring bar's GNSS buttons: the measure button's caption and readiness, the precision
    // and satellite captions, the follow button and its state, the measure command of a mode code,
    // the task menu, the automatic recording, the correction link, the
    // antenna height (metres, as measured) and the screens the buttons open. Without a receiver the
    // captions are empty and nothing can be measured.
    virtual CString GetGnssMeasureText() { return CString(); }
    virtual CString GetGnssDopText() { return CString(); }
    virtual void NextGnssDopItem() {}
    virtual CString GetGnssSatelliteText() { return CString(); }
    virtual int CanGnssMeasure() { return 0; }
    virtual int IsGnssFollowing() { return 0; }
    virtual void OnGnssFollowButton() {}
    virtual int RunGnssMeasureCommand(int code) { return 0; }
    virtual void ShowGnssTaskMenu() {}
    virtual void SetGnssAutoRecord(int on) {}
    virtual double GetGnssAntennaHeight() { return 0.0; }
    virtual void EditGnssAntenna() {}
    virtual void ShowSkyPlot() {}
    virtual void ShowGnssAutoRecordPage() {}
    virtual void EditCorrectionLink() {}
    virtual void ChooseCoordinateSystem() {}
    virtual int IsGnssAdvancedSettings() { return 0; }

    // The measurement controller, the stake manager, the calibration.
    virtual int HasTraverseCtrl() { return 0; }
    virtual int IsStationPoint(const Pnt& point) { return 0; }
    virtual void RunMultiSet(int code);
    virtual void StakePoint(const Pnt& point) {}
    virtual void SetSurfaceStaking(int on) {}
    // The calibration's GNSS control-point dialog asked to be closed.
    virtual void TransformControlClose();
    virtual void TransformControlRTSClose();
    virtual void OnTargetUpdate() {}
    // The instrument profile dialog, run modally: 1 when it ended with OK.
    virtual int RunInstrumentProfile();

    // Commands of the main window.
    virtual void ShowPointDatabase();
    virtual void ShowAlignments();
    virtual int HasCurrentAlignment() { return 0; }
    virtual void ShowAlignSettings() {}
    virtual void ShowParcels();
    // The section view bar's preview segment, in which the stake bar draws; 0 without one.
    virtual long GetSectionViewKey() { return 0; }
    // The point chosen in the point database dialog, null when it was cancelled.
    virtual CgPoint* BrowsePoint(int option);

    virtual void RunWorkflow(KeyWorkflow workflow) {}

    // The graphical stake view over the map: made on first use and opened afresh (show 1) or
    // hidden; the solution's display type and its seven values (along, offset, cut/fill in the
    // project unit, speed, heading, target circle reading and turn in degrees); raised above the
    // map; asked to repaint after the map view moved; destroyed with the frame.
    virtual void ShowStakeView(int show, const CString& title) {}
    virtual void UpdateStakeView(int type, const double values[7]) {}
    virtual void RaiseStakeView() {}
    virtual void PostStakeViewUpdate() {}
    virtual void DestroyStakeView() {}
};
