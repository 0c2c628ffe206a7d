#pragma once
// The program's one main window: full screen, no menu bar, the map view in the middle and every
// tool bar docked along an edge. It owns the UI mode, which names the set of bars on screen; each
// map tool starts and ends through one activation operation here. It also finishes the start-up,
// takes the live values that instrument threads hand over, filters keys and taps, and asks before
// the program closes. One frame per process: Instance() is the one that lives.
#include "platform/system/PowerNotices.h"
#include "platform/system/Sync.h"
#include "program/ui/MainFrameBars.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <array>
#include <atomic>
#include <memory>

class CFrameNeighbourServices;
struct ToolStart;
class CMainFrameServices;
class CSubject;
class CXGToolbar;
class Object;

class CMainFrame : public CQVBaseMainFrame {
public:
    // UI modes that the frame itself names.
    static constexpr int kModeTopo = 3;
    static constexpr int kModeMini = 4;
    static constexpr int kModePointTool = 5;
    static constexpr int kModeLineCommand = 6;
    static constexpr int kModeStake = 7;
    static constexpr int kModeMultiSet = 8;
    static constexpr int kModeSelectPoint = 10;
    static constexpr int kModeInverse = 19;
    static constexpr int kModeResection = 27;
    // Commands.
    static constexpr UINT kCmdProgramMenu = 2589;
    static constexpr UINT kCmdPointDatabase = 1573;
    static constexpr UINT kCmdAlignments = 1748;
    static constexpr UINT kCmdRoadStakeSettings = 22;
    static constexpr UINT kCmdParcels = 1913;
    static constexpr UINT kPowerMessage = WM_USER + 2004;
    static constexpr UINT kTapHoldNotify = 2341;
    static constexpr UINT kTimerId = 1;
    // Texts.
    static constexpr int kTextAskExit = 19041;
    static constexpr int kTextNoHelp = 26298;
    static constexpr int kTextStationPoint = 15291;
    static constexpr int kTextToolNotBuilt = 39990;
    static constexpr int kTextPointNotFound = 16250;
    static constexpr int kHelpTopics = 34;

    CMainFrame();
    ~CMainFrame() override;
    static CMainFrame* Instance();

    // The framework's hooks.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnClose() override;
    void RecalcLayout(BOOL notify = TRUE) override;
    // How often the bars were laid out, for the measurements of a mode switch.
    int GetLayoutCount() const { return layouts_; }

    // The base's operations.
    int GetUIMode() override { return uiMode_; }
    CDialogBar* GetWorkerToolbar() override { return workerBar_; }
    CInverseToolbar* ActivateInverseTool(int start, CgPoint* point, CEditEx* field, UINT request) override;
    CSelectPointToolbar* ActivateSelectPointTool(int start, const wchar_t* text1, const wchar_t* text2,
                                                 SelectPointCallback callback, int option, CEditEx* field,
                                                 int extra) override;
    void SetUIMode(int mode) override { uiMode_ = mode; }
    void SetCmdMenu(int showObservation) override;
    CgPoint* DBFBrowseSelect(int option) override;
    void CurrentModelessDlg_Set(CWnd* dialog) override;
    void CurrentModelessDlg_Clear(CWnd* dialog) override;

    virtual void RefreshLayout();
    // Empty hooks a later subsystem fills: the first with 1 at creation and focus, 0 before help.
    virtual void OnActivityHook(int on) {}
    virtual void OnWindowHook(int on, CWnd* window) {}

    BOOL CreateBars();
    // The bar in a slot, null when it was not made.
    CXGToolbar* GetBar(MainFrameBar slot) const { return bars_[size_t(slot)].get(); }
    // The current modeless dialog while its window lives.
    CWnd* GetCurrentModelessDlg() const;
    void SetMultiSetDialog(CWnd* dialog) { multiSetDialog_ = dialog ? dialog->GetSafeHwnd() : nullptr; }

    void ShowTopoToolbar(int show);
    void ShowObservationToolbar(int show);
    void ShowViewControl(int mode);
    void ShowGroupCodePanel(int show);
    int GetTopoBarFlag() const { return 1; }
    int IsSurfaceStaking() const { return surfaceStaking_; }
    void SetMiniToolbarMode(int start);
    void SetMiniViewControl(int on) { miniViewControl_ = on; }
    // The mini bar's two display switches: the view-control bar and the measuring bar shown with it.
    int GetDisplaySwitch1() const { return miniViewControl_; }
    int GetDisplaySwitch2() const { return miniMeasureBar_; }
    void SetDisplaySwitch1(int on) {
        miniViewControl_ = on;
        SetCmdMenu(1);
    }
    void SetDisplaySwitch2(int on) {
        miniMeasureBar_ = on;
        SetCmdMenu(1);
    }
    void SetMiniMeasureBar(int on) { miniMeasureBar_ = on; }
    void SetStakeViewShown(int on) { stakeView_ = on; }
    int IsStakeViewShown() const { return stakeView_; }
    // The graphical stake view: shown (1) or hidden with the driver's live read-out switched to
    // match; the solution's display type and seven values passed on while it is shown; raised.
    void ShowStakeView(int show, const CString& title);
    void UpdateStakeView(int type, const double values[7]);
    void RaiseStakeView();
    void SetMultiSetMode(int start);
    // The robotic sets' progress for the run panel: set, sets, target position, targets, face,
    // the target's record and whether the instrument cannot turn.
    struct MultiSetStatus {
        int set = 0, sets = 0, position = 0, targets = 0, face = 0;
        const void* target = nullptr;
        int noTurn = 0;
    };
    void UpdateMultiSetStatus(const MultiSetStatus& status);
    const MultiSetStatus& GetMultiSetStatus() const { return multiSetStatus_; }
    // On: UI mode 23 with the section view bar as the worker bar, and its preview's segment key;
    // off: UI mode 7 and 0.
    long ShowSectionView(int start);

    // Tool activation: start 1 starts the tool, 0 ends it.
    void SetToolState(int state, Object* requester);
    void ClearToolState();
    int GetToolState() const { return toolState_; }
    void SetCurrentPoint(CgPoint* point, const void* block);
    const CString& GetCurrentPointName() const { return currentPoint_; }
    void ClearCurrentPoint() { currentPoint_.Empty(); }
    void SetPickedFigure(const void* figure) { pickedFigure_ = figure; }
    const void* GetPickedFigure() const { return pickedFigure_; }
    void NotifyPointPicked(CgPoint* point, long extra);
    void NotifyAlignmentPicked(void* alignment);
    void NotifyNothingPicked();
    void NotifyFigurePicked(void* figure);
    void OnPointNotFound(const CString& name);
    void EndPointToolCallback();

    void ActivateDrawTool(int start, const Pnt* point, const void* figure);
    void ActivatePatternTool(int start, const CString& text);
    void ActivateResectionTool(int start);
    void ActivateLinePartitionTool(int start, const void* line);
    void ActivateTemplateSaveTool(int start);
    int ActivateTemplateOpenTool(int start);
    void ActivateMapTool(int start, const Pnt* point);
    void ActivateParcelTool(int start, const void* parcel);
    CXGToolbar* ActivateWorkerTool(int start, CWnd* dialog);
    void ActivateInvertTool(int start);
    void ActivateAreaTool(int start);
    void ActivateSurfaceTool(int start);
    void ActivateBaselineTool(int start);
    void Activate3DControlBar(int start);
    void ActivateOffsetTool(int start, void* figure, void* alignment, int useGiven, const CgPoint* point,
                            int backToMenu);
    void ActivateStakeLine(int start, const void* line, int option);
    void ActivateStakeHeight(int start, double height);
    void ActivateStakeSurface(int start);
    void ActivateStakePoint(int start, const Pnt* point);
    void ActivateStakeBar(int start, const void* alignment, const Pnt* point, const void* record);
    // The stake bar on a station and offset point of the alignment: internal station, signed
    // offset (project unit, positive right) and the reference-line logic or none.
    void ActivateStakeBar(int start, const void* alignment, const Pnt* point, double station, double offset,
                          const void* refLogic);
    // The same for a job of the stake line dialog (record set), which the bar reopens at its end.
    void ActivateStakeBar(int start, const void* alignment, const Pnt* point, const void* record,
                          double station, double offset, const void* refLogic);
    void ActivateLineCommandBar(int start, const void* line);
    void ActivateOffsetIntersection(int start);
    void ActivateSelectLineTool(int start, Object* requester, int option);
    void ActivateRoadTool(int start);
    CXGToolbar* ActivateTravIntersectTool(int start);
    CXGToolbar* ActivateSelectedAreaTool(int start, void* callback);
    CXGToolbar* ActivatePointTool(int start, const CgPoint* point);
    void ActivateGroupCodeBar(int start);

    // Hand-over from instrument threads: any thread; refused once the frame is being destroyed.
    void PostTrackUpdate(double northing, double easting, double elevation, double speed, double azimuth);
    void PostStakeBarUpdate(const Shot* observation, const Shot* lastDistance);
    void PostViewRecenter(const Pnt* point);
    CSubject* GetObservers();
    // Where the power notices come from; the frame starts it after the start-up sequence.
    void SetPowerSource(std::unique_ptr<PowerNoticeSource> source);

    // Help pages: topics 0 display bar, 1 total-station bar, 2 GNSS bar, 3 to 33 the UI modes.
    bool GetHelpPage(int topic, CString* path);
    void ShowHelp(int topic);
    // Sends the prism setting where the instrument needs it, and ends the map tool that runs, so
    // that the main bars come back.
    void OnEscapeKey();
    // Ends the tool of the current UI mode as its own close does; false when none runs.
    bool EndCurrentTool();
    int GetHelpCache(int topic) const { return topic >= 0 && topic < kHelpTopics ? helpCache_[topic] : -1; }

    // The registered messages the frame answers, by name.
    static UINT Message(const wchar_t* name);
    // Posts a registered message (0, 0) to the frame from any thread; FALSE when there is none.
    static BOOL PostToFrame(const wchar_t* name);

private:
    enum class Saved {
        Draw,
        Pattern,
        Resection,
        LinePartition,
        TemplateSave,
        TemplateOpen,
        MapTool,
        Parcel,
        WorkerTool,
        Invert,
        Inverse,
        Area,
        Surface,
        Baseline,
        Control3D,
        Offset,
        StakeLine,
        StakePoint,
        StakeBar,
        LineCommand,
        OffsetIntersection,
        SelectLine,
        Road,
        TravIntersect,
        SelectedArea,
        PointTool,
        SelectPoint,
        GroupCode,
        Count
    };
    enum class WorkerEnd { Always, IfOwn, Stays };
    struct SimpleTool {
        Saved saved;
        MainFrameBar bar;
        int mode;
        int startPick;
        int endPick;
        bool endsBar;
        bool postsMenu;
        WorkerEnd workerEnd;
    };

    void mapMessages();
    LRESULT onCreate();
    void onStartApp();
    void startPowerNotices();
    void onPowerNotify(WPARAM code, LPARAM flags);
    void onLinkStopped();
    bool filterPointer(const MSG* msg);
    bool filterKey(const MSG* msg);
    bool focusInTopoEntry() const;
    void navigate(UINT key);
    bool barShown(MainFrameBar bar, int showObservation) const;
    void showBars(int showObservation);
    void createBarWindow(MainFrameBar slot);
    void destroyBars();

    void saveMode(Saved slot) { savedModes_[size_t(slot)] = uiMode_; }
    void restoreMode(Saved slot, int ownMode);
    void setWorker(MainFrameBar bar);
    void clearWorkerIfOwn(MainFrameBar bar);
    void setPick(int mode);
    void postProgramMenu();
    int runSimpleTool(const SimpleTool& tool, int start, const ToolStart& args);
    bool refuseStakePoint(const Pnt* point);
    // A tool whose bar is not built yet says so and leaves the bars as they are.
    bool refuseUnbuiltBar(MainFrameBar bar);
    void endStakePoint();
    // The stake bar's start shared by its alignment entries: the arguments gain the station and
    // offset kind.
    void startStakeBar(int start, const Pnt* point, ToolStart& args);
    void returnToField(const CString& text, double value);
    template <class Record> void post(CRITICAL_SECTION& section, Record& slot, const Record& value, UINT msg);
    template <class Record> Record take(CRITICAL_SECTION& section, const Record& slot);

    CMainFrameServices& app() const;
    CFrameNeighbourServices& neighbours() const;

    int uiMode_ = kModeTopo;
    int layouts_ = 0;
    int surfaceStaking_ = 0;
    int toolState_ = 0;
    CEditEx* requestingField_ = nullptr;
    UINT requestValue_ = 0;
    int returnMode_ = 0;
    CDialogBar* workerBar_ = nullptr;
    std::array<std::unique_ptr<CXGToolbar>, kMainFrameBarCount> bars_;
    std::array<int, size_t(Saved::Count)> savedModes_;
    Object* pickRequester_ = nullptr;
    Object* lineRequester_ = nullptr;
    bool lineForOffset_ = false;
    // The point the offset tool opens with once its line is picked.
    const CgPoint* offsetPoint_ = nullptr;
    int miniViewControl_ = 1;
    int miniMeasureBar_ = 1;
    int stakeView_ = 0;
    int multiSet_ = 0;
    MultiSetStatus multiSetStatus_;
    CString currentPoint_;
    const void* pickedFigure_ = nullptr;
    const void* highlightedBlock_ = nullptr;
    HWND workerDialog_ = nullptr;
    std::array<int, kHelpTopics> helpCache_;
    // Window handles are never reused, so a destroyed dialog's handle simply stops being a window.
    HWND modelessDialog_ = nullptr;
    HWND multiSetDialog_ = nullptr;
    std::unique_ptr<CSubject> observers_;

    CRITICAL_SECTION trackSection_;
    CRITICAL_SECTION distoSection_;
    CRITICAL_SECTION stakeSection_;
    CRITICAL_SECTION recenterSection_;
    std::array<double, 5> track_{};
    Shot disto_;
    Shot stake_;
    Pnt recenter_;

    std::unique_ptr<PowerNoticeSource> powerSource_;
    // Set when destruction begins: posts from other threads are refused from then on.
    std::atomic<bool> closing_{false};
    std::atomic<HWND> window_{nullptr};
};
