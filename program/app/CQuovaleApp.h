#pragma once
// The main program's application object: it starts once per machine, loads its resources and
// language, reads and writes "Pellaro.ini", answers the library's hooks, hands out the menu engine
// and the key map, makes the first empty document with the main frame and deletes all in order at
// exit. It installs the program's own handlers of the library's services.
#include "program/app/SingleInstance.h"
#include "program/settings/ProgramSettings.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/structAppColours.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CSurfaceMgrDlg;
class CSurfaceVolumeDlg;
class CCoordAv_CollectionManager;
class CGroupCodeEngine;
class FeatureControl;
class CKeyMapDlg;
class Object;
class Pnt;
class CGPSPosition;
class CTDSRaw;
struct CDxfExportSettings;
class CGPSConfig;
class G2;
class CGnssMeasureScreens;
class CTransform;
class CStakeHgtDlg;
class CStakeListDlg;
class CAreaCalcDlg;
class CTriangleDlg;
class AppRotTrans;
class CParcelsDlg;
class CPageRotTrans;
class CXGDialog;
class CMenuApp;
class CProgressWnd;
class CMenuServices;
class CSettingsDlg;
class CSettingsTargets;
class COffsets;
class CSettingsXML;
class CSurveyUtility;
class CWaitState;
class AppDocumentServices;
class AppFormatServices;
class AppServiceHandlers;
class AppFeatureTables;
class CFeatureDB;
class NDCMap;
class NDCFigureDrawing;
class NDCGnssTrack;
class NDCMapHookServices;
class CSaveRawHelper;
class G2DataStatistics;
class Shot;
class NDCModel;
class T2;
class TraverseCtrl;
class StkManager;
struct ProgramIniOwners;
class CAlignmentDisplayServices;

class CQuovaleApp : public CQVBaseApp {
public:
    static constexpr int kTextAlreadyRunning = 21985;
    static constexpr const wchar_t* kIniName = L"\\Pellaro.ini";
    static constexpr const wchar_t* kSettingsName = L"\\Settings.xml";
    static constexpr const char* kLockName = "QVTervo.lock";
    static constexpr const wchar_t* kRegistryKey = L"SOFTWARE\\Pellarin Software, Inc.\\Quovale";

    CQuovaleApp();
    ~CQuovaleApp() override;
    static CQuovaleApp* Current();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Where the program's files live: the host folder for the lock and resources, the device form
    // for the INI and settings files.
    void SetProgramHostFolder(const std::filesystem::path& folder) { hostFolder_ = folder; }
    const std::filesystem::path& GetProgramHostFolder() const { return hostFolder_; }
    CString GetProgramPath() override { return programFolder_; }
    CString GetIniPath() const { return programFolder_ + kIniName; }

    // The resources the program reads; the default resources folder when none is set.
    void SetResourceFolder(const std::filesystem::path& folder) { resourceFolder_ = folder; }
    int LoadResourceLibraries();
    // "StatusRunning" ("YES" while running) and "InstallLoc" beside it; always 1.
    int SetRunningStatus(int running);
    int CheckDllVersions(int showMessage);
    // 0 when the file could not be opened; it is then written from the defaults.
    int LoadSettings(const wchar_t* path);
    // 0 when the file could not be written, which is reported.
    int SaveSettings(const wchar_t* path);
    void SetDefaultSettings(int all);
    ProgramSettings& Settings() { return settings_; }
    // The drawing export's choices, copied whole.
    CDxfExportSettings GetDxfExportSettings() const;
    void SetDxfExportSettings(const CDxfExportSettings& settings);

    int SocketsStartup();
    int SocketsCleanup();
    int GetSocketUsers() const { return socketUsers_; }

    // The post-start sequence: returns once a project is open or the program is shutting down.
    virtual void StartUp();
    // The language menu, at the first start and from the settings menu: 1 when a language was
    // chosen, 0 when cancelled. A choice that differs from the "Language" setting is kept there for
    // the next start, and the user is told so.
    int ChooseLanguage();
    // The file browser for a language file of the user's own: its device path becomes the choice.
    void BrowseLanguageFile();
    // Keeps a choice that differs from the setting; 1.
    int ApplyLanguageChoice();
    void SetLanguage(const CString& name) { settings_.language = name; }
    // The start dialog until a project is created (57600) or opened (57601); 0 when the user left.
    // once 1 runs it a single time in its auto-open form.
    int RunStartDialog(int once);
    // Replace the open document: 1 when the project was created or opened, else an empty
    // document is left.
    int NewProject();
    int OpenProject(const CString& path);
    // What follows every opening; created 1 after a new project.
    void OnProjectOpened(int created);
    // Connects the instrument of the current type until it connects or the user leaves; the
    // progress window may be null.
    void ConnectInstrument(CProgressWnd* progress);
    // The power notices: suspend notes whether the instrument is connected, resume links it again.
    void OnSuspend();
    void OnResume();
    void ShutDown();
    // The exit command: 1 when the user confirmed and the program is shutting down.
    int ConfirmExit();
    // Renames both settings files out of the way and shuts down so that the next start makes them
    // afresh: 1 then; 0 when the user answered no or a file could not be moved (told).
    int ResetSettings();
    int GetSaveSettingsAtExit() const { return saveSettingsAtExit_; }
    // The station set-up offers after a project was opened.
    void ResumeSetup(int fromMenu, int useLast, int fresh);
    // The exchange menus' imports and exports: 1 when the user went through with them (a failed
    // export tells its error and still gives 1), 0 when a browser or dialog was cancelled.
    int ImportAscii();
    int ExportAscii();
    int ImportSima();
    int ExportSima();
    int ExportSdr();
    int ExportFbk();
    int ExportCr5Sequential();
    int ExportCr5Indexed();
    int ExportSurveyReport();
    int ExportAverageReport();
    int ExportDxf();
    int ExportShapefiles();
    int ImportShapefile();
    int ExportKml();
    // The project's points and figures, with the job's survey, as a LandXML file.
    int ExportLandXml();
    // The project settings entries: 1 after OK, when the project INI file was written again.
    int EditJobInfo();
    int EditUnitsAndScale();
    int EditGroupCodes();
    // The automap code list with the measuring bar's code: 1 after OK.
    int SelectAutomapFromBar();
    void OpenProgramMenu();
    // Appends a COGO result to the project's "CogoCalcs.txt"; nothing without a project.
    void AppendCogoHistory(const wchar_t* text);
    // The project's "CogoCalcs.txt" in the text results window, titled 22024 when title is empty.
    void ShowCogoHistory(const CString& title);
    // The store and edit point dialog on the point; with an observation it offers averaging into
    // an existing point. -1 without an open project's point group, 123456 when the observation
    // went to averaging, else the dialog's result.
    int StorePointWithAverage(std::unique_ptr<CSaveRawHelper> observation, Pnt* point, int mode, Shot* shot,
                              G2DataStatistics* gnssStats, const CString& text, int* sideshot = nullptr);
    void OpenStartMenu();
    // 0 forgets the start menu shown, 1 also that the station set-up was offered.
    void ClearStartMarks(int both) {
        startMenuShown_ = 0;
        if (both) setupOffered_ = 0;
    }
    int GetSetupOffered() const { return setupOffered_; }
    // The set-up is offered again as after opening a project.
    void RequestSetupAfterOpen() { projectJustOpened_ = 1; }
    // The store point dialog, one point after another until the user cancels; 0.
    int EnterPoints();
    // The map's point pick whose point's average is reviewed; the menus stay suspended until the
    // pick ends. 0 without a main frame.
    int StartAverageFromMap();
    int OfferOccupiedPoint();
    int StoreOccupiedPoint(int setupCode);
    // Asked at most once per program run.
    void AskUseLastSetup();
    void AskCheckBacksight();
    // The instrument was connected by the reconnect dialog's connect-now (pair 0) or by the menu
    // and the other dialog paths (pair 1); the set-up offers consume them.
    void SetNewlyConnected(int pair) { newlyConnected_[pair == 0 ? 0 : 1] = 1; }
    // The start menu shown since the program started (0 none).
    int GetStartMenuShown() const { return startMenuShown_; }
    // The current line command (2332, 2333, 2334; anything else none) and the measuring bar's code.
    int GetLineCommand() const { return lineCommand_; }
    void SetLineCommand(int command);
    CString GetCurrentCode();
    void SetCurrentCode(const CString& code);
    // The feature definition of the measuring bar's code; null without a bar or a definition.
    FeatureControl* GetCurrentFeature();
    // The coordinate averaging collection, made on first use.
    CCoordAv_CollectionManager& GetCoordAvManager();
    int IsReady() const { return started_; }
    int GetStarted() const { return started_; }
    void SetStarted(int on) { started_ = on; }
    int GetQuitFlag() const { return quit_; }
    int IsProjectOpened() const { return projectOpened_; }
    // While 1, opening a project first shows its project files and stops unless they are confirmed.
    int GetReviewProjectFiles() const { return reviewProjectFiles_; }
    void SetReviewProjectFiles(int on) { reviewProjectFiles_ = on; }

    // Administrator mode: on from the start; the access word switches it on again after nothing
    // in the program has switched it off.
    int CheckAdminMode(int tell);
    int CheckAdminWord(CString word);
    void SetAdminMode(int on) { adminMode_ = on; }
    // Opens the program settings dialog modeless on the page, replacing the one opened before;
    // closed runs when it closes (its opener shown again).
    virtual void ShowSettingsDlg(int page);
    void ShowSettingsDlg(int page, std::function<void()> closed);
    CSettingsDlg* GetSettingsDlg() const { return settingsDlg_.get(); }

    // The pocket calculator started with the opener's text; with flag 1 its level 1 comes back
    // with its unit suffix ("12.5_ft"), else empty. Its stack lives in the program folder.
    CString Calculator(CString text, int flag) override;
    // The triangle solver, made on first use and kept until the program ends.
    CTriangleDlg* GetTriangleDlg();
    // The area calculation, made on first use and kept until the program ends.
    CAreaCalcDlg* GetAreaCalcDlg();
    // The rotate, translate and scale page, made on first use and kept until the program ends
    // (AppRotTrans.cpp).
    CPageRotTrans* GetRotTransPage();
    // The parcels list, made on first use and kept until the program ends (AppParcels.cpp).
    CParcelsDlg* GetParcelsDlg();
    // The program's own keypad for a field (the keypad dialog), when it is the chosen input method.
    void KeyPad(CWnd* field, int numeric, int password, int limit) override;
    // Lets the user pick the keypad's text (1) or background (0) colour; the INI file is written
    // either way. 1 when a colour was chosen.
    int ChooseKeypadColour(int text);

    // The connection wait: the dialog runs on the user-interface thread; the drivers' threads set
    // its texts through the others while it runs, and nothing happens when none runs.
    int ShowWaitDialog(const CString& title, const CString& message, int cancelAllowed);
    void SetWaitStatusText(const CString& message);
    void SetWaitFailText(const CString& text);
    void SetWaitInfoText(const CString& text);
    void FinishWait(const CString& text);
    // The battery flag (1 high, 2 low, 4 critical, 8 charging, 128 none, 255 unknown) and its text
    // for the user (text may be null).
    int GetPowerStatus(CString* text = nullptr);
    // The first help folder found; empty when there is none (searched again next time).
    CString GetHelpFolder();

    // Coordinate systems. A stored key the dictionaries do not know is kept, never replaced: the
    // caller learns it through unknown (may be null) and tells the user or asks.
    void SetProjectCoordSys(const CString& key) { projectCoordSys_ = key; }
    // The run's surface manager and volume dialog, made on first use without a window.
    CSurfaceMgrDlg* GetSurfaceMgrDlg();
    CSurfaceVolumeDlg* GetSurfaceVolumeDlg();
    // The surface staked against, by name; empty for none.
    const CString& GetCurrentSurface() const { return currentSurface_; }
    void SetCurrentSurface(const CString& name) { currentSurface_ = name; }
    // Set when the map's heads-up display font changed, so the display builds its font again.
    void SetHudFontChanged(int on) { hudFontChanged_ = on; }
    int IsHudFontChanged() const { return hudFontChanged_; }
    CString GetProjectCoordSys(int* unknown);
    CString GetDefaultCoordSys(int* unknown);
    CString GetGeoCalcHorz1(int* unknown);
    CString GetGeoCalcHorz2(int* unknown);
    void SetGeoCalcHorz1(const CString& key) { settings_.geoCalcHorz1 = key; }
    void SetGeoCalcHorz2(const CString& key) { settings_.geoCalcHorz2 = key; }
    // The calculator's vertical models as their display texts.
    const CString& GetGeoCalcVert1() const { return settings_.geoCalcVert1; }
    const CString& GetGeoCalcVert2() const { return settings_.geoCalcVert2; }
    void SetGeoCalcVert1(const CString& model) { settings_.geoCalcVert1 = model; }
    void SetGeoCalcVert2(const CString& model) { settings_.geoCalcVert2 = model; }
    // The recently used systems; an empty list is seeded with "UTM83-11".
    std::vector<CString>& GetCoordSysList();
    // The user-defined systems to the program folder's "\mapping\BackupUserCoordSys.csmap"; 0 when
    // the file could not be written.
    int BackupUserCoordSys();
    // The project's system and vertical model chosen from the list and applied; 1 after OK.
    int SelectCoordSys();
    // The user-defined systems to or from a file the user chooses, with the count told: 1 when a
    // file was chosen.
    int ExportUserCoordSys();
    int RestoreUserCoordSys();

    // The colour scheme from the system colours; the map text colour contrasts with the map colour.
    void InitColours();
    structAppColours* GetAppColoursPtr() override { return colours_.get(); }

    // Settings accessors with their rules.
    // An inverted range (the maximum not above the minimum in point-name order) is refused with its
    // message and the old range kept; an empty maximum means no upper limit.
    int SetPointIDRange(const CString& min, const CString& max, CString* message);
    // The alignment station marks, not saved: a mark at every element's end (1 on), the interval
    // of station marks in the project's length unit (0 none), the labels' rotation (0 square to
    // the alignment, 1 at 90, 2 at 0, 3 at 45 degrees) and size (0 small, 1 medium, 2 large).
    void SetElementStationLabels(int on) { elementStationLabels_ = on ? 1 : 0; }
    int GetElementStationLabels() const { return elementStationLabels_; }
    void SetStationMarkInterval(UINT interval) { stationMarkInterval_ = interval; }
    UINT GetStationMarkInterval() const { return stationMarkInterval_; }
    void SetStationTextRotation(UINT rotation) { stationTextRotation_ = rotation > 3 ? 0 : rotation; }
    UINT GetStationTextRotation() const { return stationTextRotation_; }
    void SetStationTextSize(UINT size) { stationTextSize_ = size > 2 ? 2 : size; }
    UINT GetStationTextSize() const { return stationTextSize_; }
    int IsTotalStationInst() const { return instType_ == 2 || instType_ == 3 || instType_ == 256 ? 1 : 0; }

    // The map: the model lives with the application, the view from the main view's first showing.
    NDCModel* GetNDCModel() const;
    // The drawable objects of the project and the background layers for the map's stepping tools:
    // the index of the current object's last entry, or -1.
    int CollectLayerObjects(std::vector<Object*>* list, Object* current);
    NDCView* GetNDCView() override;
    NDCView* CreateMapView(HWND window);

    CMenuApp* GetMenuApp();
    CSettingsXML* GetSettingsXML();
    // The running offsets of the group-code bar, kept in "Settings.xml".
    COffsets* GetOffsets();
    // The code groups in use: the open project's, else the defaults of "Settings.xml".
    CGroupCodeEngine* GetGroupCodeEngine();
    CGroupCodeEngine* GetGroupCodeDefaults();
    // The raw data file writer and the project's active calibration, made with the application.
    CTDSRaw* GetRawFile() const { return rawFile_.get(); }
    // The conversion engine of the project's coordinate system, made on first use.
    CGPSPosition* GetEngine();
    CTransform* GetTransform() const { return transform_.get(); }
    // The open project's GIS attribute tables and their editing, or null without definitions.
    CFeatureDB* GetFeatureDB() const;
    AppFeatureTables* GetFeatureTables() const;
    void SetInstType(int type) { instType_ = type; }
    // An instrument type that replaces the settings file's at start-up (0 none).
    void SetStartInstType(int type) { startInstType_ = type; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    void SetLandscape(int on) { landscape_ = on; }

    // Hooks of the library.
    CKeyMapDlg* GetKeyMap() override { return keyMap_.get(); }
    int IsLandscape() override { return landscape_; }
    int GetScreenWidth() override { return screenWidth_; }
    int GetScreenHeight() override { return screenHeight_; }
    UINT GetInstType() override { return UINT(instType_); }
    // The total-station driver, made at start-up and deleted at exit.
    T2* GetT2() override { return t2_.get(); }
    // The GNSS manager, made at start-up and deleted at exit, and the profile set it owns.
    G2* GetG2() const { return g2_.get(); }
    // The map's position arrow as subscribed to the manager's published position.
    const NDCGnssTrack* GetGnssTrack() const { return gnssTrack_.get(); }
    CGPSConfig* GetGPSConfig() const;
    // The stake manager, made on first use and deleted at exit.
    void InstantiateStakeManager() override;
    StkManager* GetStakeManager();
    // The stake elevation dialog, made on first use and kept; returnWnd (or none) is shown again
    // when it closes.
    void ShowStakeHgtDlg(CXGDialog* returnWnd);
    // The stake list dialog, made on first use and kept, shown modeless over the owner (or none)
    // on the point (or none).
    void ShowStakeList(CXGDialog* owner, const Pnt* point);
    // The measurement controller, made on first use; its status record is the application's.
    void InstantiateTraverseCtrl() override;
    TraverseCtrl* GetTraverseCtrl();
    // Set when a station set-up screen concluded while the set-up assistant option is on.
    int GetAssistantDone() const { return assistantDone_; }
    void SetAssistantDone(int done) { assistantDone_ = done; }
    TscStat* GetState() override;
    int GetShowToolTips() override { return settings_.showToolTips; }
    int GetViewDebug() override { return settings_.viewDebug; }
    UINT GetSIPType() override { return UINT(settings_.sipType); }
    UINT GetExtendedEditEnable() override { return UINT(settings_.extendedEditEnable); }
    int GetFontLarge() override { return settings_.largeFont; }
    int GetAlphaNumericID() override { return settings_.alphaNumericIds; }
    void SetAlphaNumericID(int on) override { settings_.alphaNumericIds = on; }
    int GetAlphaNumericCaseSens() override { return settings_.alphaNumericCaseSensitive; }
    void SetAlphaNumericCaseSens(int on) override { settings_.alphaNumericCaseSensitive = on; }
    // The full product: the version check compares every application library.
    UINT GetProductType() override { return 5; }
    CString GetBuildProd() override { return L"Quovale"; }
    CString GetBuildVer() override;
    int IsLanguageEnglish() const override;
    int CEditEx_CreateMenu(UINT modes, CMenu* menu) override;
    void playSound(int type) override;
    void PrintTrace(CString text) override;
    // 1 when requiredKB of physical memory are free or the warning is disarmed; else 0, after a
    // warning with showMessage 1 whose check box can disarm it.
    int CheckFreeMemory(double requiredKB, int showMessage);
    int IsMemoryWarningArmed() const { return memoryWarningArmed_; }
    // The progress window's texts go to the trace while "ViewDebug" is on.
    void FollowProgressText(CProgressWnd& window);
    HICON LoadIconPL(UINT id) override;
    POINT GetXGDialogPosition() override { return POINT{-1, -1}; }
    int GetLayoutMode() override { return 1; }
    int GetFullScreen() override { return 1; }
    UINT GetPlatformType() override { return 0; }
    // The library's point hooks answer from the open project.
    int crds_readPnt(Pnt* pnt) override;
    int crds_IsPntInUse(const wchar_t* id, long* ref) override;
    CString GetDefaultAutomap(int fullPath) override;
    CString GetDefaultAutomapPath() override;
    virtual UINT GetEncodingType() { return UINT(settings_.encodingType); }

    // Lengths between metres and the project's length unit (as given without a unit utility).
    double MetresToProject(double metres);
    double ProjectToMetres(double value);

    // The version a resource folder carries in its "version" file; empty when it has none.
    static CString ResourceBundleVersion(const std::filesystem::path& folder);

protected:
    // The program's units and display settings, made on first use.
    void InstantiateSurveyUtility() override;

private:
    void applyKeypadColours();
    // The objects that keep their own keys of the program INI file.
    ProgramIniOwners iniOwners();
    void keepUnreadableSettings(const CString& file);
    // Whether the system has requiredKB of physical memory free.
    bool hasFreeMemory(double requiredKB);
    // The instrument profiles and "Settings.xml", which go with every save of the settings.
    int saveProfiles();
    void initSurfaceLibrary();
    bool acquireSingleInstance();
    bool libraryVersion(const CString& name, CString* version) const;
    void makeDocumentTemplate();
    bool chooseDataFolder(CString& dataFolder);
    int connectOnce(int pass, bool& openProfiles, CProgressWnd* progress);
    void offerMissingCoordSystems();
    void offerOccupiedPointQuestion();
    void storeOccupiedPoint(int setupCode, int ask);
    int exportCr5(int indexed);
    int exportReport(const wchar_t* title, UINT heading, int option);

    // First, so that the map and the project reach the application until its last member goes.
    std::unique_ptr<AppDocumentServices> documentServices_;
    std::unique_ptr<AppFormatServices> formatServices_;
    ProgramSettings settings_;
    std::unique_ptr<T2> t2_;
    std::unique_ptr<G2> g2_;
    std::unique_ptr<NDCGnssTrack> gnssTrack_;
    // The GNSS set-up and measurement screens the profile set and the manager open.
    std::unique_ptr<CGnssMeasureScreens> gnssScreens_;
    int startInstType_ = 0;
    // The library picked in the language menu during this run; empty until a pick.
    CString chosenLanguage_;
    // A settings file that exists but could not be read at start: not written during this run.
    CString keptSettingsFile_;
    int memoryWarningArmed_ = 1;
    // The last reading of the free memory, in KB, and when it was taken.
    double freeMemoryKB_ = 0;
    std::chrono::steady_clock::time_point freeMemoryReadAt_;
    std::filesystem::path hostFolder_;
    std::filesystem::path resourceFolder_;
    CString programFolder_;
    SingleInstance instance_;
    std::unique_ptr<CKeyMapDlg> keyMap_;
    std::unique_ptr<CMenuApp> menus_;
    std::unique_ptr<CSettingsTargets> settingsTargets_;
    std::unique_ptr<CMenuServices> menuServices_;
    std::unique_ptr<CSettingsDlg> settingsDlg_;
    std::unique_ptr<CSettingsXML> settingsXml_;
    std::unique_ptr<CTDSRaw> rawFile_;
    std::unique_ptr<CTransform> transform_;
    std::unique_ptr<CCoordAv_CollectionManager> averaging_;
    std::unique_ptr<AppServiceHandlers> handlers_;
    std::unique_ptr<TraverseCtrl> traverseCtrl_;
    std::unique_ptr<StkManager> stakeManager_;
    std::unique_ptr<NDCMap> map_;
    std::unique_ptr<NDCFigureDrawing> figureDrawing_;
    std::unique_ptr<NDCMapHookServices> labelPass_;
    std::unique_ptr<CAlignmentDisplayServices> alignmentDisplay_;
    std::atomic<int> socketUsers_{0};
    int started_ = 0;
    int quit_ = 0;
    int projectOpened_ = 0;
    int reviewProjectFiles_ = 0;
    int instType_ = 64;
    int assistantDone_ = 0;
    int landscape_ = 1;
    int screenWidth_ = 320;
    int screenHeight_ = 240;
    int connectedAtSuspend_ = 0;
    int resumeRunning_ = 0;
    int saveSettingsAtExit_ = 1;
    int projectJustOpened_ = 0;
    int setupOffered_ = 0;
    int startMenuShown_ = 0;
    int newlyConnected_[2] = {0, 0};
    int setupQuestionAsked_ = 0;
    int lineCommand_ = 0;
    CString currentCode_;
    int adminMode_ = 1;
    std::mutex waitMutex_;
    std::shared_ptr<CWaitState> wait_;
    // A receiver task that ended before its wait screen was up: the screen that follows within
    // kWaitScreenMs ends at once with the task's text.
    static constexpr std::uint64_t kWaitScreenMs = 4000;
    int waitFinishedEarly_ = 0;
    CString waitEarlyText_;
    std::chrono::steady_clock::time_point waitEarlyTime_;
    CString helpFolder_;
    CString projectCoordSys_;
    CString currentSurface_;
    std::unique_ptr<CGPSPosition> engine_;
    int hudFontChanged_ = 0;
    int elementStationLabels_ = 1;
    UINT stationMarkInterval_ = 0;
    UINT stationTextRotation_ = 0;
    UINT stationTextSize_ = 1;
    std::unique_ptr<structAppColours> colours_;
    std::unique_ptr<CSurveyUtility> surveyUtility_;
    std::unique_ptr<CTriangleDlg> triangleDlg_;
    std::unique_ptr<CStakeHgtDlg> stakeHgtDlg_;
    std::unique_ptr<CStakeListDlg> stakeListDlg_;
    std::unique_ptr<CAreaCalcDlg> areaCalcDlg_;
    std::unique_ptr<AppRotTrans> rotTrans_;
    std::unique_ptr<CParcelsDlg> parcelsDlg_;
};
