#pragma once
// The measuring bar: the strip of large buttons down one side of the main frame through which
// every measurement starts. Its buttons follow the instrument (a total-station set, a set for the
// Disto models, a GNSS set and a two-button set while nothing is connected) and are rebuilt when
// the connection changes. It keeps the current measurement mode (`Mode`, codes 0 to 49) that says
// what the measure button does and where the observation goes, and the last observation.
//
// Units: angles in decimal degrees, distances and target heights in the project's length unit
// unless a name says metres.
#include "program/totalstation/screens/CT2DialogBarServices.h"
#include "program/ui/MeasuringBarModes.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/computation/Shot.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CCmdUI;
class CProgressWnd;
class Pnt;
class T2;
class TscStat;

class CT2DialogBar : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 2059;
    // Commands of the buttons.
    static constexpr UINT kInstrument = 1603, kSearch = 1607, kTracking = 1613, kTarget = 1605;
    static constexpr UINT kModeButton = 1609, kMeasure = 2587, kSearchLeft = 3700, kSearchRight = 3701;
    static constexpr UINT kStakeStore = 2503, kGnssTasks = 1372, kGnssSatellites = 1393;
    static constexpr UINT kGnssPrecision = 1371, kGnssCentre = 1381, kGnssAntenna = 2502;
    static constexpr UINT kGnssMeasure = 2264, kGnssMode = 2265, kSettings = 220, kConnect = 221;
    static constexpr UINT kLaserPointer = 3603, kDisto2 = 3604, kDisto3 = 3605, kDisto4 = 3606;
    static constexpr UINT kDistoPlus = 3607, kDistoMinus = 3608;
    // Key-map search commands.
    static constexpr UINT kKeySearchLeft = 3748, kKeySearchRight = 3749;
    static constexpr UINT kKeyWideSearchLeft = 3794, kKeyWideSearchRight = 3751;
    // Instrument types of the application.
    static constexpr int kTypeTotalStation = 2, kTypeDemo = 3, kTypeDisto = 256;
    static constexpr int kTypeRover = 4, kTypeReference = 16, kTypeRoverDemo = 32;
    // Connection states.
    static constexpr int kNothing = 1, kTotalStation = 2, kGnss = 3;
    // Target kinds.
    static constexpr int kNoTarget = 0, kForesight = 1, kBacksight = 2;
    // Shot choices of the workflow modes.
    static constexpr int kAnglesOnly = 17, kAnglesAndDistance = 24;
    // The measurement modes; their codes are what the menus and the other screens hand in.
    using Mode = measuringbar::MeasureMode;
    static constexpr double kUndefined = -99999999.0;

    CT2DialogBar();
    ~CT2DialogBar() override;
    // The bar the frame made; null without one.
    static CT2DialogBar* Instance();

    // Window, button sets and layout.
    int GetConnectionState();
    void CreateButtons();
    void DeleteButtons();
    void OnSize();
    void OnMove();
    void OnPaint();
    CBtn* GetButton(UINT id);
    // The GNSS notice, from any thread: shown on the user-interface thread.
    void SetGnssStatus(const CString& title, const CString& text, int askCoordinateSystem, int openLink);
    LRESULT OnG2Message();
    void ShowObservation(const Shot& shot);
    int ReportMeasureResult(const Shot* shot, int result, int detail);
    // The last observation reduced with the set-up in force (grid, project unit); 0 without one.
    int GetLastObservedPoint(Pnt* out);
    void GetTargetIcons(int* icon, int* disabledIcon);
    void ShowTargetManager();
    void ShowMeasureMenu();
    static int IsWorkflowMode(int code);
    // A window's text.
    static CString textOf(const CWnd& window);

    // Buttons and instrument commands.
    void OnSearch(int direction);
    void UpdateSearchButtons();
    void ShowSearchButtons();
    int GetTargetKind(Mode mode);
    int GetTargetKind(int code) { return GetTargetKind(static_cast<Mode>(code)); }
    // Puts the driver's target and EDM mode in line with the mode; with resend 1 the target is
    // sent. 1 when nothing had to be sent or the instrument took it.
    int ApplyTargetForMeasure(int resend, CProgressWnd* progress);
    int CheckLevelBeforeMeasure(CProgressWnd* progress);
    int MeasureForStakeout(Shot* shot, CProgressWnd* progress, int* status);
    int MeasureWithRunningOffsets(Shot* shot, CProgressWnd* progress, int* status);
    // Offsets forward, right and up in the project's length unit; 0 (with a message) when the
    // point would lie on the instrument's axis.
    int ApplyOffsetsToShot(Shot& shot, double forward, double right, double up);
    int CheckBacksightFace(double horizontal, double zenith);

    // Measurement modes.
    Mode CurrentMode() const { return mode_; }
    int GetMode() const { return measuringbar::Code(mode_); }
    int GetLastPlainMode() const { return measuringbar::Code(lastPlainMode_); }
    void SetMode(Mode mode);
    void SetMode(int code) { SetMode(static_cast<Mode>(code)); }
    void ResetMode();
    void RunMeasurementMode(int code, const CString& caption);
    void Attach();
    void SetMultiSetSetup(bool on) { multiSetSetup_ = on; }
    void SetSetupChoice(int choice) { setupChoice_ = choice; }
    void SetLineOffsetChoice(int choice) { lineOffsetChoice_ = choice; }
    int GetLineOffsetChoice() const { return lineOffsetChoice_; }
    void SetAngleOffsetChoice(int choice) { angleOffsetChoice_ = choice; }
    int GetBacksightSetChoice() const { return backsightSetChoice_; }
    void OnUpdateModeButton(CCmdUI* ui);
    void OnModeButton();
    // The caption text numbers and icon pair of a mode's button.
    struct ModeLook {
        std::vector<UINT> texts;
        UINT icon = 0, disabledIcon = 0;
    };
    ModeLook GetModeLook(Mode mode);

    // Measuring and storing.
    void MeasureAndStore();
    void StoreShot(Shot& shot, int result, int status);
    int MeasureDistanceOffset(Shot* shot, CProgressWnd* progress, int* status);
    int MeasureManualDistance(Shot* shot, CProgressWnd* progress, int* status);
    int EnterManualShot(Shot* shot, CProgressWnd* progress, int* status);
    void RefreshMeasureButtons();
    const Shot& GetObservation() const { return observation_; }
    int IsMeasuring() const { return measuring_ ? 1 : 0; }

    // The level question and dialog of the measure action.
    void RunLevelDialog();

protected:
    void ApplyScaling() override;

private:
    struct Notice {
        CString title, text;
        int askCoordinateSystem = 0, openLink = 0;
    };

    T2* driver() const;
    int instType() const;
    bool isGnssType() const;
    bool isConnected() const;
    bool isDistoModel() const;
    CBtn* add(UINT id, UINT icon, int iconSize, UINT tooltip, int checkBox);
    void createGnssSet();
    void createTotalStationSet(bool disto);
    void createOfflineSet();
    void layoutGnss(int width, int height);
    void layoutTotalStation(int width, int height);
    void layoutOffline(int width, int height);
    void place(UINT id, int x, int y, int width, int height, UINT extra = 0);
    void mapCommands();
    void onUpdateMeasure(CCmdUI* ui);
    void onUpdateTarget(CCmdUI* ui);
    void onUpdateTracking(CCmdUI* ui);
    void onUpdateGnssMode(CCmdUI* ui);
    void onUpdateLaserPointer(CCmdUI* ui);
    void onTracking();
    void onTarget();
    void onConnect();
    void onLaserPointer();
    void onGnssMeasure();
    void onGnssMode();
    void onKeySearch(int direction, int wide);
    CString measureCaption();
    CString targetCaption();
    void refreshTarget(const CString& caption);
    int measureEnabled();
    int measureByMode(Shot* shot, CProgressWnd* progress, int* status);
    void handOn(Shot& shot);
    void askLevel(CProgressWnd* progress);
    void invalidateLayout();
    void clearPromptAndReset();
    void gnssStart(Mode mode);
    void groupCodeStart(Mode mode, int gnss);
    void runModeMenu(UINT title, const char* help, const std::vector<UINT>& entries,
                     const std::vector<std::function<void()>>& actions);
    void setTargetKindOfMode();

    std::vector<std::unique_ptr<CBtn>> buttons_;
    int searching_ = 0;
    int searchKind_ = 0;
    int searchRunning_ = 0;
    int gnssMeasuring_ = 0;
    std::mutex noticeLock_;
    Notice notice_;

    // Read by the GNSS parsers on the receiver's monitor thread (the tilt-offset mode).
    std::atomic<Mode> mode_{Mode::Sideshot};
    Mode lastPlainMode_ = Mode::Sideshot;
    int resectionChoice_ = kAnglesAndDistance;
    int backsightSetChoice_ = kAnglesAndDistance;
    int setupChoice_ = kAnglesAndDistance;
    int lineOffsetChoice_ = kAnglesAndDistance;
    int angleOffsetChoice_ = kAnglesAndDistance;
    bool multiSetSetup_ = false;
    bool keepStakeout_ = false;
    bool autoRecordShown_ = false;
    int connectionState_ = 0;
    T2* driver_ = nullptr;
    TscStat* state_ = nullptr;

    // Without measure-mode commands the tracking button has the map follow the prism.
    int mapFollow_ = 0;
    Shot observation_;
    bool measuring_ = false;
};
