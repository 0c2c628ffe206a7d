#pragma once
// The application's side of the measurement controller: the store point dialog and its averaging
// store, the linework and group codes, the running offsets, the map's set-up layer and the
// measuring bar; the project's next point id, which is the controller's; and the station set-up
// questions of the start-up, answered from the controller's set-up and options.
#include "program/app/CStationSetupServices.h"
#include "program/points/CFindDlg.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"

class CQuovaleApp;
class TraverseCtrl;

class AppTraverseCtrlServices : public CTraverseCtrlServices {
public:
    // The map sketch the set-up is drawn in.
    static constexpr const char* kSetupSketch = "setup";

    explicit AppTraverseCtrlServices(CQuovaleApp& app) : app_(app) {}
    int EditPoint(Pnt& point, int flags, Shot& shot, int& sideshot, CgPoint*& stored) override;
    // The controller's own station set-up with the code.
    void SetupStation(int code) override;
    int StorePointWithAverage(std::unique_ptr<CSaveRawHelper> helper, Pnt& point, int flags, Shot& shot,
                              int& sideshot, CgPoint*& stored) override;
    int IsGroupCodeActive() override;
    CString GetGroupCode() override;
    void SetGroupFigure(int number) override;
    void OnGroupPointStored() override;
    int AddToLinework(const Pnt& point, int lineCommand, const CString& code, int groupCodes) override;
    void SetActiveFigure(int number) override;
    int HasRunningOffsets() override;
    int AreOffsetsOneShot() override;
    void SwitchOffsetsOff() override;
    // The check-shot mode's next known point, picked in the map (AppToolModes.cpp).
    void PickPointInMap() override;
    int HasMapView() override;
    int GetVisibleArea(double& minEast, double& minNorth, double& maxEast, double& maxNorth) override;
    void DrawSetup(const SetupDrawing& drawing) override;
    int UsesLegacyBitmaps() override;
    void ShowBarPointId(const CString& id, int sendCommand) override;
    void RefreshBar() override;
    // A stored target of the robotic sets has the list write its records.
    void HandSetShot(const Pnt& point) override;

    // The line measurement dialogs and the map's point selection (AppLineModes.cpp).
    std::unique_ptr<CLineMeasurement> MakeLineMeasurement(int mode) override;
    void SelectPointInMap(int start, const CString& prompt, void (*callback)(int, CgPoint*)) override;

private:
    CQuovaleApp& app_;
};

// Every screen that reads or sets the next point id reaches the controller's through this.
class AppPointIdServices : public CPointIdServices {
public:
    explicit AppPointIdServices(CQuovaleApp& app) : app_(app) {}
    CString GetNextPointId(const CProjectPointStore& store) override;
    void SetNextPointId(const CString& storedId) override;
    void ResetNextPointId() override;

private:
    CQuovaleApp& app_;
};

class AppStationSetup : public CStationSetupServices {
public:
    explicit AppStationSetup(CQuovaleApp& app) : app_(app) {}
    int GetUseAssistantOnOpen() override;
    int GetShowUseLastSetup() override;
    void SetShowUseLastSetup(int on) override;
    void ResetController() override;
    void ResetNextPointId() override;
    void DrawOrientation() override;
    int HasOccupiedPoint() override;
    int IsSetupComplete() override;
    void ForgetSetup() override;
    void SetBarMode(int mode) override;
    // The measuring bar starts the mode; a new layout re-attaches it to the instrument.
    void RunBarMode(int mode, const CString& text) override;
    void RelayoutBar() override;
    void SetupStation(int code, const Pnt& occupied) override;

private:
    TraverseCtrl* controller();
    CQuovaleApp& app_;
};

// The staking list and the point store ask whether a point is of the set-up in force.
class AppStakeSetup : public CStakeServices {
public:
    int AddToStakingList(CgPoint& point) override;
    int IsOccupiedPoint(const CString& id) override;
    int IsBacksightPoint(const CString& id) override;
    void ClearStationSetup() override;
};

class AppStakeListSetup : public CFindStakeServices {
public:
    int IsStationPoint(const CString& id) override;
    CString OccupiedPointId() override;
    int PointIcon(const CgPoint& point) override;
};
