/*
 * Connects the program's subsystems to the running application: each subsystem calls an abstract
 * service class, and the classes here answer from the application object, the open document, the
 * instrument drivers and the main frame. Handlers owns the objects, the AppServiceHandlers
 * constructor builds them and then installs their addresses, and the destructor takes the
 * addresses out before the objects are destroyed. Drivers, documents and windows are mostly looked
 * up at the time of the call, because they can appear and disappear while the handlers stay. The
 * state kept here is small: the vertical model in GeodesyServices and the pending map pick in
 * CalibrationServices.
 */
#include "program/app/AppServiceHandlers.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/WindowSystem.h"
#include "platform/system/Sound.h"
#include "program/app/AppCogoServices.h"
#include "program/app/AppDesignFigureStore.h"
#include "program/app/AppDxfStoreServices.h"
#include "program/app/AppExchangeServices.h"
#include "program/app/AppFeatureTables.h"
#include "program/app/AppFigureServices.h"
#include "program/app/AppFrameNeighbours.h"
#include "program/app/AppG2Services.h"
#include "program/app/AppGnssMeasure.h"
#include "program/app/AppGnssObservationWriter.h"
#include "program/app/AppGnssProfileChoice.h"
#include "program/app/AppGnssReference.h"
#include "program/app/AppGnssServices.h"
#include "program/app/AppGnssTools.h"
#include "program/app/AppLayerServices.h"
#include "program/app/AppMapBarServices.h"
#include "program/app/AppObservationSources.h"
#include "program/app/AppOffsetPointTools.h"
#include "program/app/AppPickServices.h"
#include "program/app/AppPointToolServices.h"
#include "program/app/AppRawWriterServices.h"
#include "program/app/AppReplayServices.h"
#include "program/app/AppRoadEditorServices.h"
#include "program/app/AppRoadStake.h"
#include "program/app/AppSetupScreens.h"
#include "program/app/AppStakeBar.h"
#include "program/app/AppStakeList.h"
#include "program/app/AppStakeStore.h"
#include "program/app/AppStkServices.h"
#include "program/app/AppStorePointServices.h"
#include "program/app/AppSurfaceServices.h"
#include "program/app/AppT2Services.h"
#include "program/app/AppTraverseCtrl.h"
#include "program/app/AppTraverseTools.h"
#include "program/app/CCoordSysServices.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/app/ProgramIniFile.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"
#include "program/cogo/CDlgResults.h"
#include "program/cogo/CPageRotTrans.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCView.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeoSelectDlg.h"
#include "program/geodesy/CGeocsCollection.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/G2FixGeodesy.h"
#include "program/map/CSelectPointToolbar.h"
#include "program/map/NDCProjectDxfSource.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CFigures.h"
#include "program/points/CFindDlg.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/COffsets.h"
#include "program/points/CStorePointServices.h"
#include "program/points/CTopoToolbarServices.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/roads/CSurfaceXmlLogic.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/settings/CSettingsXML.h"
#include "program/stakeout/CStakeBarGnssSteps.h"
#include "program/stakeout/CStationPromptChoice.h"
#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CDlgReconnect.h"
#include "program/totalstation/screens/CMultiSetScreens.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/CFileBrowseQV.h"
#include "program/ui/CKeyMapDlg.h"
#include "program/ui/CLinkScreens.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

// Gives the main frame its view of the application. The instrument type and the keypad type cross
// as plain int, so the frame compares numbers and not the application's own types.
class FrameServices : public CMainFrameServices {
public:
    explicit FrameServices(CQuovaleApp& app) : app_(app) {}
    void StartUp() override { app_.StartUp(); }
    // Both arguments of the suspend event are dropped, since the application's suspend handling
    // takes none.
    void OnPowerSuspend(DWORD, DWORD) override { app_.OnSuspend(); }
    void OnPowerResume() override { app_.OnResume(); }
    int IsReady() override { return app_.IsReady(); }
    int GetStarted() override { return app_.GetStarted(); }
    void SetStarted(int on) override { app_.SetStarted(on); }
    void RedrawMap() override { CMapServices::Current().Redraw(); }
    int IsProjectOpened() override { return app_.IsProjectOpened(); }
    // The document's existence is reported apart from IsProjectOpened, so the frame can tell a
    // document object from an opened project.
    int HasProjectDoc() override { return app_.GetProjDoc_Base() ? 1 : 0; }
    int GetQuitWithoutQuestion() override { return app_.GetQuitFlag(); }
    void SetScreenSize(int width, int height) override { app_.SetScreenSize(width, height); }
    void SetLandscape(int on) override { app_.SetLandscape(on); }
    int IsLandscape() override { return app_.IsLandscape(); }
    int GetInstType() override { return int(app_.GetInstType()); }
    int GetKeypadSetting() override { return int(app_.GetSIPType()); }
    CMenuApp* GetMenuApp() override { return app_.GetMenuApp(); }
    // The program's keypad for the field that has the focus.
    void OpenKeypad(CWnd* focus) override { app_.KeyPad(focus, 0, 0, 0); }
    // "ObservationState" of the program settings.
    int GetObservationBar() override { return app_.Settings().observationState == 1 ? 1 : 0; }
    // Only 1 turns the setting on: any other value, 2 for instance, is stored as 0, in step with
    // the test in GetObservationBar.
    void SetObservationBar(int on) override { app_.Settings().observationState = on == 1 ? 1 : 0; }
    // "InstControls" of the program settings.
    int GetMeasuringBarSide() override { return app_.Settings().instControls; }

private:
    CQuovaleApp& app_;
};

class DialogServices : public CDialogServices {
public:
    explicit DialogServices(CQuovaleApp& app) : app_(app) {}
    CString GetHelpFolder() override { return app_.GetHelpFolder(); }
    void BeginMapRedrawHold() override { CMapServices::Current().BeginRedrawHold(); }
    void EndMapRedrawHold() override { CMapServices::Current().EndRedrawHold(); }
    // The main frame back in its own place and on top, unless the desktop lays windows out.
    void RestoreMainPlacement() override {
        if (app_.IsDesktop()) return;
        if (CMainFrame* frame = CMainFrame::Instance()) frame->RefreshLayout();
    }
    CWnd* GetMapView() override { return CMapServices::Current().GetMapWindow(); }
    int GetPowerStatus() override { return app_.GetPowerStatus(); }
    // Uses the form of GetPowerStatus that writes its description through a pointer; the number it
    // returns is dropped, as the method above gives it.
    CString GetPowerStatusText() override {
        CString text;
        app_.GetPowerStatus(&text);
        return text;
    }
    // False without a key map, and for any answer of the map other than 1.
    bool IsActionKey(int action, UINT key) override {
        CKeyMapDlg* map = app_.GetKeyMap();
        return map && map->IsKeyForAction(action, int(key)) == 1;
    }
    void ShowMessage(const CString& title, const CString& text) override {
        CPrompt box(title);
        box.ShowMessage(text);
    }

private:
    CQuovaleApp& app_;
};

// Derives from CLinkScreens and not straight from the interface it is installed under, so calls
// that are not overridden here keep that class's behaviour.
class LinkServices : public CLinkScreens {
public:
    explicit LinkServices(CQuovaleApp& app) : app_(app) {}
    int GetTraceSetting() override { return app_.Settings().traceLog; }
    int GetInstType() override { return int(app_.GetInstType()); }
    int SocketsStartup() override { return app_.SocketsStartup(); }
    int SocketsCleanup() override { return app_.SocketsCleanup(); }
    std::string GetProgramFolder() override { return app_.GetProgramHostFolder().string(); }
    CBTDeviceCollection* GetBTDeviceCollection() override {
        return app_.GetSettingsXML()->GetBTDeviceCollection();
    }
    // The trace header names the total station's (or Disto's) current model, or the receiver's.
    CString GetInstrumentName(int instType) override {
        // The total-station demo is not in this test and the GNSS demo is not in isGnssLink, so
        // both demo types get an empty name.
        if (instType == T2::kInstTotalStation || instType == T2::kInstDisto) {
            T2* driver = app_.GetT2();
            return driver ? T2::GetModelName(driver->GetModelCode()) : CString();
        }
        // profiles is null both for a type that is no GNSS link and for an application without a
        // profile set, so the single test below covers the two cases.
        CGPSConfig* profiles = isGnssLink(instType) ? app_.GetGPSConfig() : nullptr;
        return profiles ? CString(profiles->CurrentModel().modelName) : CString();
    }
    // A receiver's link tells it in the connection wait dialog, any other in a box, which is shown
    // on the user-interface thread.
    void NotifyTraceOn(int instType) override {
        const CString text = CLoadStr(kTextTraceOn);
        // A receiver's notice ends here: it becomes the wait dialog's status text and no box is
        // shown.
        if (isGnssLink(instType)) return app_.SetWaitStatusText(text);
        // The text is captured by value because, away from the user-interface thread, the function
        // is posted and may run after this call has returned and its local text is gone.
        auto show = [text] {
            CPrompt box{L"Quovale", nullptr, 4};
            box.ShowMessage(text);
        };
        if (WindowSystem::IsUiThread()) return show();
        WindowSystem::PostTask(show);
    }
    // The reader goes on after the beeps; they run on its thread.
    void AcknowledgeTimedOut() override {
        // The pause stands before each beep except the first, so 15 beeps have 14 gaps of 200 ms
        // and the calling thread is held for about 2.8 seconds.
        for (int beep = 0; beep < kTimeOutBeeps; ++beep) {
            if (beep > 0) Clock().Pause(kTimeOutBeepGapMs);
            ::MessageBeep(MB_OK);
        }
    }

private:
    static constexpr UINT kTextTraceOn = 27087;
    static constexpr int kTimeOutBeeps = 15;
    static constexpr unsigned kTimeOutBeepGapMs = 200;
    // Rover and reference station only; InstrumentServices::gnssFor also accepts G2::kDemo, so the
    // two tests are not interchangeable.
    static bool isGnssLink(int instType) { return instType == G2::kRover || instType == G2::kReference; }
    CQuovaleApp& app_;
};

// The settings file code creates, fills and saves its collections through this class, so it can
// work with the base type CSettingsCollection. Elements that belong to an instrument are passed to
// the total-station driver, the GNSS profile set or the GNSS manager; when that owner does not
// exist, its element is neither read nor written.
class SettingsOwners : public CSettingsOwnerServices {
public:
    explicit SettingsOwners(CQuovaleApp& app) : app_(app) {}
    int GetInstType() override { return int(app_.GetInstType()); }
    void SetInstType(int type) override { app_.SetInstType(type); }
    CString GetAppDir() override { return app_.GetProgramPath(); }
    std::unique_ptr<CSettingsCollection> CreateAsciiOutFormats(CSettingsXML* owner) override {
        return std::make_unique<CAsciiOutFormatCollection>(owner);
    }
    std::unique_ptr<CSettingsCollection> CreateAsciiOutSpec(CSettingsCollection* formats) override {
        // The specification needs the concrete formats collection. The cast yields null for a
        // collection of another type, so the argument should be one made by CreateAsciiOutFormats.
        return std::make_unique<CAsciiOutSpec>(dynamic_cast<CAsciiOutFormatCollection*>(formats));
    }
    std::unique_ptr<CSettingsCollection> CreateGroupCodeDefaults() override {
        return std::make_unique<CGroupCodeEngine>();
    }
    std::unique_ptr<CSettingsCollection> CreateOffsets() override { return std::make_unique<COffsets>(); }
    void CreateDefaultGroups(CSettingsCollection* groupCodes) override {
        // Acts only on the type that CreateGroupCodeDefaults makes; null or another collection is
        // left untouched.
        if (auto* engine = dynamic_cast<CGroupCodeEngine*>(groupCodes)) engine->CreateDefaultGroups();
    }
    void ReportDamagedSettings(const CString& keptCopy) override {
        CPrompt box(L"Quovale");
        box.ShowMessage(L"The settings file could not be read; a copy was kept as " + keptCopy + L".");
    }
    // The total-station driver's elements and its targets.
    std::unique_ptr<CSettingsCollection> CreateTargetCollection(CSettingsXML* owner) override {
        return std::make_unique<CTargetCollection>(owner);
    }
    void SaveTotalStation(tinyxml2::XMLElement* root) override {
        if (T2* driver = app_.GetT2()) driver->SaveSettingsElements(root);
    }
    void LoadDistoProfiles(tinyxml2::XMLElement* element) override {
        if (T2* driver = app_.GetT2()) driver->LoadDistoProfiles(element);
    }
    void LoadTsProfiles(tinyxml2::XMLElement* element) override {
        if (T2* driver = app_.GetT2()) driver->LoadTsProfiles(element);
    }
    void LoadMultiSetSettings(tinyxml2::XMLElement* element) override {
        if (T2* driver = app_.GetT2()) driver->LoadMultiSetSettings(element);
    }
    void UpdateCurrentProfile() override {
        if (T2* driver = app_.GetT2()) driver->SyncCurrentProfile(1);
    }
    // The GNSS profile set's element.
    void SaveGnssProfiles(tinyxml2::XMLElement* root) override {
        if (CGPSConfig* profiles = app_.GetGPSConfig()) profiles->Save(root);
    }
    // The file version and the Bluetooth devices travel with the element because the profile set
    // takes both when it loads.
    void LoadGnssProfiles(tinyxml2::XMLElement* root, double version, CBTDeviceCollection* devices) override {
        if (CGPSConfig* profiles = app_.GetGPSConfig()) profiles->Load(root, version, devices);
    }
    void SaveCorrectionServers(tinyxml2::XMLElement* root) override {
        if (G2* gnss = app_.GetG2()) gnss->Servers().Save(root);
    }
    // The version is ignored: the server list is loaded without one, unlike the profiles above.
    void LoadCorrectionServers(tinyxml2::XMLElement* root, double) override {
        if (G2* gnss = app_.GetG2()) gnss->Servers().Load(root);
    }

private:
    CQuovaleApp& app_;
};

// The total-station driver for its instrument types: the total station, its demo (no link) and
// the Disto; the GNSS manager for the rover, the reference station and the GNSS demo.
class InstrumentServices : public CInstrumentServices {
public:
    explicit InstrumentServices(CQuovaleApp& app) : app_(app) {}
    // The GNSS manager is asked first and then the total-station driver. A type that belongs to
    // neither, or whose owner does not exist, falls through to the base class. Connect and
    // ResumeLink take the same path, so a new instrument type has to be added to gnssFor or
    // driverFor to be served in all three.
    int IsConnected(int instType) override {
        // The manager's answer is narrowed to 1 or 0; any code other than 1 counts as not
        // connected.
        if (G2* gnss = gnssFor(instType)) return gnss->IsConnected() == 1 ? 1 : 0;
        T2* driver = driverFor(instType);
        return driver ? driver->IsConnected() : CInstrumentServices::IsConnected(instType);
    }
    int Connect(int instType, CProgressWnd* progress) override {
        if (G2* gnss = gnssFor(instType)) {
            // The profile of the type becomes current before its receiver is connected.
            gnss->Profiles().SelectStoredProfile(instType);
            return gnss->Connect(AfxGetMainWnd()) == 1 ? 1 : 0;
        }
        T2* driver = driverFor(instType);
        if (!driver) return CInstrumentServices::Connect(instType, progress);
        // Only the demo type has its model chosen here, and it is done before Connect so that the
        // driver already has the model when it starts.
        if (instType == T2::kInstDemo) driver->SelectModel(1, 0);
        return driver->Connect(progress);
    }
    // "Instrument Selected: Type=...,Profile=...,Model=..." for an instrument type with one.
    void LogSelection(int instType) override {
        CTDSRaw* raw = app_.GetRawFile();
        const CString type = CDlgReconnect::KindName(instType);
        // A type that KindName answers with question marks has no name to log, so no note is
        // written for it; the same holds without a raw file.
        if (!raw || type == L"???") return;
        // Both start empty, and a GNSS instrument fills only the profile. Its note therefore ends
        // in "Model=" with nothing after it, while a total-station type gives both names.
        CString profile, model;
        if (G2* gnss = gnssFor(instType)) {
            gnss->Profiles().GetCurrentProfileName(profile);
        } else if (T2* driver = driverFor(instType)) {
            profile = driver->GetInstrumentName();
            model = T2::GetModelName(driver->GetModelCode());
        }
        raw->WriteNote(FormatText(L"Instrument Selected: Type=%s,Profile=%s,Model=%s", type.GetString(),
                                  profile.GetString(), model.GetString()));
    }
    int ResumeLink(int instType, CProgressWnd* progress) override {
        // For GNSS types nothing is reopened: the answer is whether the receiver is active, and
        // the progress window is not used. The total-station driver is the one that tries to
        // resume its link.
        if (G2* gnss = gnssFor(instType)) return gnss->IsReceiverActive();
        T2* driver = driverFor(instType);
        return driver ? driver->ResumeLink(progress) : CInstrumentServices::ResumeLink(instType, progress);
    }
    // Works without regard to the selected instrument type: after the base class has done its
    // part, each driver that exists is told to disconnect, so a link left over from an earlier
    // selection is included.
    void DisconnectAll() override {
        CInstrumentServices::DisconnectAll();
        if (T2* driver = app_.GetT2()) driver->Disconnect(1);
        if (G2* gnss = app_.GetG2()) gnss->Disconnect(1, 0);
    }
    void WriteUserTrace(const CString& text) override {
        if (T2* driver = app_.GetT2()) driver->WriteUserTrace(text);
    }

private:
    // Null has two meanings, a type that is not GNSS and a missing manager. Callers need not tell
    // them apart, since in both cases they go on to driverFor and then to the base class.
    G2* gnssFor(int instType) {
        const bool gnss = instType == G2::kRover || instType == G2::kReference || instType == G2::kDemo;
        return gnss ? app_.GetG2() : nullptr;
    }
    // The demo belongs here although it has no link, because the driver plays its measurements
    // through the same calls.
    T2* driverFor(int instType) {
        const bool driven =
            instType == T2::kInstTotalStation || instType == T2::kInstDemo || instType == T2::kInstDisto;
        return driven ? app_.GetT2() : nullptr;
    }
    CQuovaleApp& app_;
};

class SurveyUtilityServices : public CSurveyUtilityServices {
public:
    CgPoint* GetPoint(const CString& id) override {
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        // The project is tested before the points are used, so a document without an open project
        // gives null. The result is the project's own point, not a copy, and changes to it act on
        // the project.
        return doc && doc->IsProjectOpen() ? doc->GetPoints()->GetPoint(id) : nullptr;
    }
    // The third argument is not shown; the box carries the title and the message only.
    void ShowMessage(const CString& title, const CString& message, const CString&) override {
        CPrompt box(title);
        box.ShowMessage(message);
    }
};

} // namespace

// The coordinate-system settings of the application and the project's vertical model, which the
// application keeps here until the project holds it.
class GeodesyServices : public CGeodesyServices {
public:
    explicit GeodesyServices(CQuovaleApp& app) : app_(app) {}
    // The dictionaries, geoid files and the user systems' backup lie in its "\mapping\" folder.
    CString GetProgramFolder() override { return app_.GetProgramPath(); }
    // Without an open project the program folder stands in, so the caller gets a folder in both
    // cases.
    CString GetProjectFolder() override {
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        return doc && doc->IsProjectOpen() ? doc->GetProjectFolder() : GetProgramFolder();
    }
    CString GetProjectCoordSys() override { return app_.GetProjectCoordSys(nullptr); }
    int GetInstrumentType() override { return int(app_.GetInstType()); }
    // The display length unit is the project's.
    double MetresToDisplayLength(double metres) override { return app_.MetresToProject(metres); }
    // Empty without a manager and also when the manager has no receiver driver.
    CString GetReceiverStatusText() override {
        G2* g2 = app_.GetG2();
        return g2 && g2->Driver() ? g2->Driver()->GetStatusText() : CString();
    }
    int GetVerticalModelKind() override { return verticalKind_; }
    CString GetGeoidName() override { return geoidName_; }
    std::vector<CString> GetCoordSysList() override { return app_.GetCoordSysList(); }
    void SetCoordSysList(const std::vector<CString>& list) override { app_.GetCoordSysList() = list; }
    // The default's vertical part is one setting that holds kind and geoid name together. It is
    // split here and joined in SetDefaultCoordSys as number, colon, name, so kind 2 with the name
    // Sample is stored as "2:Sample". A change to the form must be made on both sides.
    void GetDefaultCoordSys(CString& key, int& verticalKind, CString& geoidName) override {
        key = app_.GetDefaultCoordSys(nullptr);
        CGPSPosition::ParseVerticalModel(app_.Settings().datumVert, &verticalKind, &geoidName);
    }
    // Changes the settings in memory; they reach the file when SaveSettings runs.
    void SetDefaultCoordSys(const CString& key, int verticalKind, const CString& geoidName) override {
        app_.Settings().datumHorz = key;
        app_.Settings().datumVert.Format(L"%d:%s", verticalKind, geoidName.GetString());
    }
    int GetShowDatumWarning() override { return app_.Settings().showDatumWarning; }
    void SetShowDatumWarning(int on) override { app_.Settings().showDatumWarning = on; }
    void SetProjectCoordSys(const CString& key) override { app_.SetProjectCoordSys(key); }
    // Kind and name are replaced together, so a new kind is not left paired with the geoid name of
    // the model before it.
    void SetVerticalModel(int kind, const CString& geoidName) override {
        verticalKind_ = kind;
        geoidName_ = geoidName;
    }
    // A stored system the dictionaries do not know is offered as the calculator's default.
    void GetGeoCalcSystems(CString& horz1, CString& vert1, CString& horz2, CString& vert2) override {
        // Each horizontal system has its own flag, so an unknown first system is replaced by the
        // default while a known second one is kept. The vertical systems are handed on without
        // such a test.
        int unknown1 = 0, unknown2 = 0;
        horz1 = app_.GetGeoCalcHorz1(&unknown1);
        horz2 = app_.GetGeoCalcHorz2(&unknown2);
        if (unknown1) horz1 = ProgramIniFile::kDefaultCoordSys;
        if (unknown2) horz2 = ProgramIniFile::kDefaultCoordSys;
        vert1 = app_.GetGeoCalcVert1();
        vert2 = app_.GetGeoCalcVert2();
    }
    void SetGeoCalcSystems(const CString& horz1, const CString& vert1, const CString& horz2,
                           const CString& vert2) override {
        app_.SetGeoCalcHorz1(horz1);
        app_.SetGeoCalcVert1(vert1);
        app_.SetGeoCalcHorz2(horz2);
        app_.SetGeoCalcVert2(vert2);
    }
    // The application tells the user itself when the file cannot be written.
    int SaveSettings() override { return app_.SaveSettings(nullptr); }
    int BackupUserCoordSystems() override { return app_.BackupUserCoordSys(); }
    void WriteRawCoordSys(const CString& group, const CString& key, const CString& verticalText) override {
        // One test covers both records, so they are written as a pair or not at all, with the
        // system ahead of its vertical adjustment.
        if (CTDSRaw* raw = app_.GetRawFile()) {
            raw->WriteCoordSys(group, key);
            raw->WriteVerticalAdjust(verticalText);
        }
    }
    void WriteRawNote(const CString& text) override {
        if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteNote(text);
    }
    CGPSPosition* GetEngine() override { return app_.GetEngine(); }
    // The current GNSS profile, which the engine's callers read on the user-interface thread.
    CGPSProfileSettings GetGnssProfile() override {
        CGPSConfig* profiles = app_.GetGPSConfig();
        // The settings object is built from the current profile at each call and returned by
        // value. Without a profile set the base class supplies one, so the caller needs no test.
        return profiles ? CGPSProfileSettings{profiles->CurrentProfile()}
                        : CGeodesyServices::GetGnssProfile();
    }
    int IsRTCMTransformationUsed() override {
        CGPSConfig* profiles = app_.GetGPSConfig();
        return profiles ? profiles->IsRTCMTransformationUsed() : 0;
    }
    // The receiver driver's broadcast RTCM transformation messages and echo sounder.
    CRTCMTransformaitonMessages* GetRTCMMessages() override {
        // The manager and its receiver driver can each be missing, and either gives null. The
        // messages belong to the driver, so the pointer should be fetched again for each use and
        // not kept across a change of driver.
        G2Base* driver = app_.GetG2() ? app_.GetG2()->Driver() : nullptr;
        return driver ? &driver->RTCMMessages() : nullptr;
    }
    // Active takes three things: a profile set, a transformation setting of exactly 1 and a driver
    // to supply the messages. When one is missing the result is 0 and parts stays as the caller
    // had it.
    int IsRTCMTransformationActive(RtcmParts& parts) override {
        CGPSConfig* profiles = app_.GetGPSConfig();
        if (!profiles || profiles->IsRTCMTransformationUsed() != 1 || !GetRTCMMessages()) return 0;
        const structProfileG2& p = profiles->CurrentProfile();
        // The three switches go in by position, so their order has to match the members of
        // RtcmParts.
        parts = {p.rtcmUseTransformation, p.rtcmUseProjection, p.rtcmUseGeoid};
        return 1;
    }
    // The sounder must be running before it is asked for a depth. Status and quality are needed
    // for the call but not passed on; the caller gets the depth and whether it was read. Without a
    // running sounder depth is left untouched.
    int GetSounderDepth(double& depth) override {
        G2Base* driver = app_.GetG2() ? app_.GetG2()->Driver() : nullptr;
        if (!driver || driver->Sounder().IsRunning() != 1) return 0;
        CString status;
        int quality = 0;
        return driver->Sounder().GetDepth(depth, status, quality) == 1 ? 1 : 0;
    }
    // The return value says whether an elevation applies, and elevation is untouched when it does
    // not. A result of 1 with 0.0 is a real water elevation, so callers must test the return and
    // not the number.
    int GetWaterElevation(double& elevation) override {
        CGPSConfig* profiles = app_.GetGPSConfig();
        if (!profiles || profiles->CurrentProfile().depthSounder.waterElevationApply != 1) return 0;
        elevation = profiles->CurrentProfile().depthSounder.waterElevationValue;
        return 1;
    }
    // The dialog opens on the offered system with the error text. Only OK applies the selection
    // and gives 1; a cancelled dialog applies nothing and gives 0, and the caller then still has
    // no accepted system.
    int SelectProjectCoordSys(const CString& error, const CString& key, int verticalKind,
                              const CString& geoidName) override {
        CGeoSelectDlg dialog;
        dialog.SetSelection(CGeoSelectDlg::kRequired, error, nullptr, key, verticalKind, geoidName);
        if (dialog.DoModal() != IDOK) return 0;
        dialog.ApplySelection();
        return 1;
    }

private:
    CQuovaleApp& app_;
    // Forms a pair with geoidName_; both are changed in SetVerticalModel alone and are 0 and empty
    // until its first call.
    int verticalKind_ = 0;
    CString geoidName_;
};

// The dictionaries through the geodesy subsystem's user coordinate-system collection.
class CoordSysServices : public CCoordSysServices {
public:
    explicit CoordSysServices(CQuovaleApp& app) : app_(app) {}
    int CheckDictionary(UINT titleText) override { return app_.GetEngine()->CheckDictionary(titleText); }
    // Looks the key up through a temporary system object, so the test does not touch the project's
    // system. The folder is set before the key name, and Exists then answers for that key.
    int IsKnown(const CString& key) override {
        CGeoCoordSys system;
        system.SetDictionaryFolder(CString());
        system.SetKeyName(key);
        return system.Exists();
    }
    int ExportUserSystems() override { return CGeocsCollection::ExportCommand(); }
    int ImportUserSystems() override { return CGeocsCollection::ImportCommand(); }
    int WriteBackup() override { return CGeocsCollection::WriteBackup(); }
    // keys is handed on by reference, so changes the collection makes to the list reach the
    // caller.
    int CheckOfferedSystems(std::vector<CString>& keys) override {
        return CGeocsCollection::CheckOfferedSystems(keys);
    }

private:
    CQuovaleApp& app_;
};

// The site calibration's way to the application: the engine, the raw file, the project's
// calibration file, the map's point pick and the menus it hands back to.
class CalibrationServices : public CCalibrationServices {
public:
    explicit CalibrationServices(CQuovaleApp& app) : app_(app) {}
    CGPSPosition* GetEngine() override { return app_.GetEngine(); }
    CTDSRaw* GetRawFile() override { return app_.GetRawFile(); }
    CString GetDataPath() override { return app_.Settings().dataPath; }
    // The coordinate database's point chooser stands for the point list.
    bool ChoosePoint(Pnt* point) override {
        CgPoint* chosen = BrowseProjectPoint();
        // A cancelled choice and a null point both give false, and nothing is written then.
        if (!chosen || !point) return false;
        chosen->getPnt(point);
        return true;
    }
    // The store-point dialog stores the entered point itself.
    int EditPoint(const CString& title, Pnt* point, unsigned flags) override {
        if (!point) return 0;
        // A link left from an earlier use is cut before the dialog opens, so the entry does not
        // arrive tied to a point that is already stored.
        point->cgPoint = nullptr;
        CDlgEditPnts dialog(AfxGetMainWnd());
        return dialog.EditPoint(point, int(flags), nullptr, nullptr, title) == 1 ? 1 : 0;
    }
    // The pick of the calibration's reference point asks to store a point that is not the project's.
    int StartPointPick() override {
        // The receiver runs when the pick ends, not now, so it asks for the calibration at that
        // moment. If there is none by then, the tool is stopped and the pick is dropped. The 1 is
        // startPick's option.
        return startPick(CString(), 1, [this](int code, CgPoint* point) {
            CTransform* calibration = app_.GetTransform();
            if (!calibration) return StopPointPick();
            Pnt picked;
            const bool chosen = code == CSelectPointToolbar::kChosen && point;
            if (chosen) point->getPnt(&picked);
            // A pick without a point is reported too, as null. For a chosen point the pointer
            // leads to a local copy that ends with this function, so the calibration must copy
            // what it wants to keep.
            calibration->OnReferencePointPicked(chosen ? &picked : nullptr);
        });
    }
    void StopPointPick() override { EndPointSelection(); }
    void ResetOrientation() override {
        // Cleared before the drawing call, so that the map follows the empty set-up and does not
        // show the old orientation again.
        AppStakeSetup().ClearStationSetup();
        CStationSetupServices::Current().DrawOrientation();
    }
    // The undo points live in the list of the rotate, translate and scale page, which the
    // calibration shares. GetRotTransPage makes the page and installs its services on first use,
    // so even clearing the list can create it.
    void ClearUndoPoints() override { app_.GetRotTransPage()->ClearPointList(); }
    void KeepUndoPoint(const Pnt& old) override { app_.GetRotTransPage()->AddUndoPoint(&old); }
    // Both ends of the set-up count, the occupied point and the backsight, because moving either
    // would upset the orientation.
    int IsSetupPoint(const CString& name) override {
        AppStakeSetup setup;
        return setup.IsOccupiedPoint(name) || setup.IsBacksightPoint(name) ? 1 : 0;
    }
    CString GetCalibrationPath() override {
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        // Empty without an open project, so the path must be tested before it is used as a file
        // name.
        return doc && doc->IsProjectOpen() ? doc->GetProjectFiles().MakePathName(L".loc") : CString();
    }
    CString GetProjectCoordSys() override { return app_.GetProjectCoordSys(nullptr); }
    void SaveSettings() override { app_.SaveSettings(nullptr); }
    bool GetProjectPoint(const CString& id, Pnt* point) override {
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        // store is set only when a document exists and its project is open, so the next line needs
        // just one chain of tests. Only a 1 from GetPnt counts as found.
        CSvPnts* store = doc && doc->IsProjectOpen() ? doc->GetPoints() : nullptr;
        return store && point && store->GetPnt(point, id) == 1;
    }
    int ReplayRawFile(int mode) override {
        CTDSRaw* raw = app_.GetRawFile();
        // 0 also stands for no raw file, in which case nothing is replayed.
        return raw ? raw->ReplayFile(mode) : 0;
    }
    void RedrawFigures() override { CFeatureCodeServices::Current().RedrawFigures(); }
    int IsReceiverActive() override { return app_.GetG2() ? app_.GetG2()->IsReceiverActive() : 0; }
    void RunGnssMeasureCommand(int code) override {
        if (G2* gnss = app_.GetG2()) gnss->RunMeasureCommand(unsigned(code));
    }
    // The point measurement screen leaves the averaged position in the manager.
    int MeasureGnssPosition(int code, double* latitude, double* longitude, double* height) override {
        G2* gnss = app_.GetG2();
        // The three outputs are written only after the command has ended with 1, and all of them
        // must point to storage. The position is taken from the manager straight after the
        // command, before another measurement can replace it.
        if (!gnss || gnss->RunMeasureCommand(unsigned(code)) != 1) return 0;
        *latitude = gnss->lastMeasuredPosition.latitude;
        *longitude = gnss->lastMeasuredPosition.longitude;
        *height = gnss->lastMeasuredPosition.height;
        return 1;
    }
    // Starts the pick and returns at once; the chosen point comes later through picked. Unlike
    // StartPointPick it passes option 0, so the tool does not ask about a drawing or layer point.
    int SelectPointOnMap(const CString& prompt, std::function<void(int, CgPoint*)> picked) override {
        return startPick(prompt, 0, std::move(picked));
    }
    void EndPointSelection() override {
        // The call that starts the tool also ends it, with 0 as its first argument and the rest
        // empty. The receiver in pending() stays until the next startPick replaces it.
        if (CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
    }
    CgPoint* BrowseProjectPoint() override {
        CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        return frame ? frame->DBFBrowseSelect(0) : nullptr;
    }
    int StoreMovedPoint(const CgPoint& point, const Pnt& moved) override {
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        CSvPnts* store = doc ? doc->GetPoints() : nullptr;
        if (!store) return 0;
        // StorePoint takes a pointer to a point it may change, so it gets a copy and the caller's
        // moved point stays as it was.
        Pnt copy = moved;
        // The point keeps its role, attribute, geometry and zone; it has no survey flags of its own.
        return store->StorePoint(&copy, {.role = point.getRole(),
                                         .dtm = point.getDTMAttribute(),
                                         .zone = int(point.getZoneNumber())}) == 1
                   ? 1
                   : 0;
    }
    void ClearMenuStack() override {
        if (CMenuApp* menus = app_.GetMenuApp()) menus->ClearMenuStack();
    }
    void ClearMenuResume() override {
        if (CMenuApp* menus = app_.GetMenuApp()) menus->SetSuspended(0);
    }
    void ReturnToPointTable() override {
        // SendMessage returns once the frame has handled the command, so the calibration's own
        // code goes on only after that.
        if (CWnd* frame = AfxGetMainWnd()) frame->SendMessage(WM_COMMAND, CMainFrame::kCmdPointDatabase, 0);
    }
    // Does nothing unless the menus are suspended. The flag is cleared before Run, so a further
    // call made while the menus run finds nothing to resume and does not start them a second time.
    // ClearMenuResume clears the same flag without running them.
    void ResumeMenus() override {
        CMenuApp* menus = app_.GetMenuApp();
        if (!menus || menus->IsSuspended() != 1) return;
        menus->SetSuspended(0);
        menus->Run();
    }

private:
    // The main frame's point-selection tool with the receiver of its pick; option 1 asks before a
    // drawing or layer point is chosen. 0 without a frame.
    int startPick(const CString& prompt, int option, std::function<void(int, CgPoint*)> picked) {
        CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (!frame) return 0;
        // The receiver is stored before the tool starts, so a callback made during activation
        // already finds it. It takes the place of an earlier one, which means that only one pick
        // can be waiting at a time.
        pending() = std::move(picked);
        frame->ActivateSelectPointTool(1, prompt.GetString(), nullptr, &CalibrationServices::deliver, option,
                                       nullptr, 0);
        // 1 means that the tool was started, not that a point was chosen.
        return 1;
    }
    // The pick tool's callback takes no context: the pending receiver waits here.
    static std::function<void(int, CgPoint*)>& pending() {
        // One receiver for the whole class, made at first use, since the static deliver has no
        // object in which to look it up.
        static std::function<void(int, CgPoint*)> receiver;
        return receiver;
    }
    static void deliver(int code, CgPoint* point) {
        // The receiver is copied before it is called. It may start another pick, which overwrites
        // pending(), and the function that is running must not be destroyed by that. Without a
        // stored receiver the callback has no effect.
        if (auto receiver = pending()) receiver(code, point);
    }
    CQuovaleApp& app_;
};

// The measuring bars' way to the open project, the line command, the menus and the key map.
class TopoToolbarServices : public CTopoToolbarServices {
public:
    explicit TopoToolbarServices(CQuovaleApp& app) : app_(app) {}
    int IsPointStoreOpen() override {
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        return doc && doc->IsProjectOpen() ? 1 : 0;
    }
    int GetPointCount() override {
        // The test comes first because it proves that there is a current document with an open
        // project; only then may Current() be used without a check of its own.
        return IsPointStoreOpen() ? int(CQuovaleDoc::Current()->GetPoints()->GetCount()) : 0;
    }
    int GetLineCommand() override { return app_.GetLineCommand(); }
    void SetLineCommand(int command) override { app_.SetLineCommand(command); }
    // The measurement controller's, shared with every other screen.
    CString GetNextPointId() override {
        CSvPnts* store = CQuovaleDoc::OpenPoints();
        // The id is worked out against the open point store, so without a project the answer is an
        // empty id.
        return store ? CPointIdServices::Current().GetNextPointId(*store) : CString();
    }
    void SetNextPointId(const CString& id) override { CPointIdServices::Current().SetNextPointId(id); }
    int SelectAutomapCode(CString& code) override {
        return CGroupCodeServices::Current().SelectAutomapCode(code);
    }
    int ChooseFigure(FigInfo** chosen) override {
        CFigures* figures = GetFigures();
        // Without figures the result is 0 and chosen is not written, so it should be read only
        // after a success.
        return figures ? figures->SelectFigureDlg(nullptr, 0, chosen) : 0;
    }
    void OpenProgramMenu() override { app_.OpenProgramMenu(); }
    void RunKeyMapAction(int action) override {
        CMainFrame* frame = CMainFrame::Instance();
        // The action is run with the frame's user-interface mode, or with mode 0 when there is no
        // frame.
        if (CKeyMapDlg* map = app_.GetKeyMap()) map->RunAction(action, 0, frame ? frame->GetUIMode() : 0);
    }
    int EditNewPoint(Pnt& point, int flags) override {
        CDlgEditPnts dialog(AfxGetMainWnd());
        // Narrowed to 1 or 0. In contrast to the calibration's EditPoint, the point's link to a
        // stored point is left as the caller set it.
        return dialog.EditPoint(&point, flags, nullptr, nullptr, CString()) == 1 ? 1 : 0;
    }
    void WriteStorePoint(const Pnt& point) override {
        if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteStorePoint(point);
    }
    void RedrawMap() override {
        if (NDCView* view = app_.GetNDCView()) view->UpdateDisplay(1);
    }

private:
    CQuovaleApp& app_;
};

// A fix's pole-tip move runs on the application's conversion engine.
class GnssFixServices : public G2FixGeodesy {
public:
    explicit GnssFixServices(CQuovaleApp& app) : app_(app) {}
    CGPSPosition* GetEngine() override { return app_.GetEngine(); }
    // The program INI file's "GPSLeapSecondValue", which the GNSS manager keeps.
    int GetLeapSeconds() override { return app_.GetG2() ? app_.GetG2()->Settings().leapSeconds : 18; }

private:
    CQuovaleApp& app_;
};

// Owns the handler objects. Members are constructed in the order they are declared, whatever the
// order of the initializer list, and destroyed in reverse. Those not in the list need no
// application and are default-constructed. A new handler that takes another one must be declared
// after it.
struct AppServiceHandlers::Handlers {
    explicit Handlers(CQuovaleApp& app)
        : frame(app), dialogs(app), links(app), owners(app), geodesy(app), replay(app), rawReplay(app),
          rawWriter(app), coordSys(app), calibration(app), topo(app), groupCodes(app), storePoints(app),
          pointTools(app), backGnd(app), layers(backGnd), extents(app), backgroundLayers(backGnd),
          totalStation(app), measuringBar(app), barWorkflows(app), instruments(app), gnssFix(app), gnss(app),
          g2(app), gnssChoice(app), surfaces(app), exchange(app), roads(app), roadStake(app), traverse(app),
          pointIds(app), stationSetup(app), setupScreens(app), instrumentChoice(app), observation(app),
          stakeout(app), stakeBar(app), traverseTools(app), cogo(app), gnssMeasure(app), gnssReference(app),
          stakeStore(app), gnssTools(app), gnssObservations(app), offsetPoint(app), stakeDialogs(app) {}
    FrameServices frame;
    DialogServices dialogs;
    LinkServices links;
    SettingsOwners owners;
    SurveyUtilityServices utility;
    GeodesyServices geodesy;
    AppReplayServices replay;
    AppRawReplayServices rawReplay;
    AppRawConsumerServices rawConsumers;
    AppRawWriterServices rawWriter;
    CoordSysServices coordSys;
    CalibrationServices calibration;
    TopoToolbarServices topo;
    // Installed under two interfaces, group codes and frame neighbours. figures, featureTables, g2
    // and exchange serve two interfaces each as well, so each of them has two lines in the
    // constructor and two in the destructor.
    AppFrameNeighbours groupCodes;
    AppPickServices picks;
    AppFigureServices figures;
    AppStorePointServices storePoints;
    AppStakeListSetup stakeChoice;
    AppStakeSetup stakeSetup;
    AppPointToolServices pointTools;
    // Has to stay ahead of layers and backgroundLayers, which are given this object when they are
    // constructed; being declared first, it also outlives them.
    AppBackGndServices backGnd;
    NDCProjectDxfSource dxfSource;
    AppLayerList layers;
    AppLayerExtents extents;
    AppBackgroundLayers backgroundLayers;
    AppT2Services totalStation;
    AppMeasuringBar measuringBar;
    AppBarWorkflows barWorkflows;
    InstrumentServices instruments;
    AppFeatureTables featureTables;
    GnssFixServices gnssFix;
    AppGnssServices gnss;
    AppG2Services g2;
    AppGnssProfileChoice gnssChoice;
    CSurfaceXmlServices surfaceFaces;
    AppSurfaceServices surfaces;
    AppExchangeServices exchange;
    AppRoadEditorServices roads;
    AppRoadStakeServices roadStake;
    AppTraverseCtrlServices traverse;
    AppPointIdServices pointIds;
    AppStationSetup stationSetup;
    AppSetupScreens setupScreens;
    CMultiSetScreens multiSets;
    AppInstrumentChoice instrumentChoice;
    AppObservationSources observation;
    AppAlignmentServices alignment;
    AppStkServices stakeout;
    AppStakeBarServices stakeBar;
    AppTraverseToolServices traverseTools;
    CStationPromptChoice stationChoice;
    AppCogoServices cogo;
    AppGnssMeasure gnssMeasure;
    AppGnssReference gnssReference;
    AppStakeStoreServices stakeStore;
    CStakeBarGnssSteps gnssStakeSteps;
    AppGnssTools gnssTools;
    AppGnssObservationWriter gnssObservations;
    AppOffsetPointServices offsetPoint;
    AppStkDialogs stakeDialogs;
    AppMapBarServices mapBars;
    AppDesignFigureStore designFigures;
    AppDxfStoreServices drawingStore;
};

// All handlers are built before the first Install, so each address handed out belongs to a
// finished object. Install gets a plain pointer while ownership stays with handlers_. The struct
// lives on the heap, so the addresses stay fixed until the destructor has run.
AppServiceHandlers::AppServiceHandlers(CQuovaleApp& app) : handlers_(std::make_unique<Handlers>(app)) {
    CMainFrameServices::Install(&handlers_->frame);
    CDialogServices::Install(&handlers_->dialogs);
    CLinkServices::Install(&handlers_->links);
    CSettingsOwnerServices::Install(&handlers_->owners);
    CSurveyUtilityServices::Install(&handlers_->utility);
    CGeodesyServices::Install(&handlers_->geodesy);
    CReplayServices::Install(&handlers_->replay);
    CRawReplayServices::Install(&handlers_->rawReplay);
    CRawConsumerServices::Install(&handlers_->rawConsumers);
    CRawWriterServices::Install(&handlers_->rawWriter);
    CCoordSysServices::Install(&handlers_->coordSys);
    CCalibrationServices::Install(&handlers_->calibration);
    CTopoToolbarServices::Install(&handlers_->topo);
    CGroupCodeServices::Install(&handlers_->groupCodes);
    CFrameNeighbourServices::Install(&handlers_->groupCodes);
    NDCPickServices::Install(&handlers_->picks);
    CFeatureCodeServices::Install(&handlers_->figures);
    CFigureServices::Install(&handlers_->figures);
    CStorePointServices::Install(&handlers_->storePoints);
    CStakeListServices::Install(&handlers_->stakeChoice);
    CPointToolServices::Install(&handlers_->pointTools);
    CBackGndServices::Install(&handlers_->backGnd);
    NDCDxfExportServices::Install(&handlers_->dxfSource);
    CLayerServices::Install(&handlers_->layers);
    NDCViewServices::Install(&handlers_->extents);
    CBackgroundLayerServices::Install(&handlers_->backgroundLayers);
    CT2Services::Install(&handlers_->totalStation);
    CObservationSourceServices::Install(&handlers_->observation);
    CAlignmentServices::Install(&handlers_->alignment);
    CMeasuringBarServices::Install(&handlers_->measuringBar);
    CT2DialogBarServices::Install(&handlers_->barWorkflows);
    CInstrumentServices::Install(&handlers_->instruments);
    CAttributeTableServices::Install(&handlers_->featureTables);
    CFeatureServices::Install(&handlers_->featureTables);
    G2FixServices::Install(&handlers_->gnssFix);
    CGnssServices::Install(&handlers_->gnss);
    G2Services::Install(&handlers_->g2);
    G2DriverServices::Install(&handlers_->g2);
    CGnssProfileChoiceServices::Install(&handlers_->gnssChoice);
    CSurfaceServices::Install(&handlers_->surfaceFaces);
    CSurfaceMgrServices::Install(&handlers_->surfaces);
    CRoadEditorServices::Install(&handlers_->roads);
    CRoadStakeServices::Install(&handlers_->roadStake);
    CExchangeServices::Install(&handlers_->exchange);
    CExportServices::Install(&handlers_->exchange);
    CTraverseCtrlServices::Install(&handlers_->traverse);
    CTraverseToolServices::Install(&handlers_->traverseTools);
    CPointIdServices::Install(&handlers_->pointIds);
    CStationSetupServices::Install(&handlers_->stationSetup);
    CSetupScreensServices::Install(&handlers_->setupScreens);
    CMultiSetScreensServices::Install(&handlers_->multiSets);
    CInstrumentChoiceServices::Install(&handlers_->instrumentChoice);
    CStakeServices::Install(&handlers_->stakeSetup);
    StkServices::Install(&handlers_->stakeout);
    StkDialogServices::Install(&handlers_->stakeDialogs);
    CStakeBarServices::Install(&handlers_->stakeBar);
    CStationChoiceServices::Install(&handlers_->stationChoice);
    CCogoServices::Install(&handlers_->cogo);
    COffsetPointServices::Install(&handlers_->offsetPoint);
    CStakeStoreServices::Install(&handlers_->stakeStore);
    CGnssStakeStepServices::Install(&handlers_->gnssStakeSteps);
    CMapBarServices::Install(&handlers_->mapBars);
    CDesignFigureServices::Install(&handlers_->designFigures);
    CDxfStoreServices::Install(&handlers_->drawingStore);
    // This and the next line install functions of the program's own screens and not handler
    // objects: message boxes go to CPrompt, and the file browser gets a viewer. The destructor
    // turns both off again.
    CPrompt::InstallAsAppMessageBox(true);
    CFileBrowseQV::SetFileViewer(&CDlgResults::ShowFile);
}

// The tables belong to the handlers, so the reference is good only as long as this object lives.
AppFeatureTables& AppServiceHandlers::FeatureTables() {
    return handlers_->featureTables;
}

// handlers_ is freed after this body has ended, so each Install of the constructor is undone here;
// one left out would keep its interface pointing at a destroyed object. A new handler needs a line
// in both places. The order is roughly, not strictly, the reverse of the constructor's.
AppServiceHandlers::~AppServiceHandlers() {
    CFileBrowseQV::SetFileViewer(nullptr);
    CDxfStoreServices::Install(nullptr);
    CDesignFigureServices::Install(nullptr);
    CMapBarServices::Install(nullptr);
    CGnssStakeStepServices::Install(nullptr);
    CStakeStoreServices::Install(nullptr);
    COffsetPointServices::Install(nullptr);
    CCogoServices::Install(nullptr);
    CPrompt::InstallAsAppMessageBox(false);
    CInstrumentChoiceServices::Install(nullptr);
    CSetupScreensServices::Install(nullptr);
    CMultiSetScreensServices::Install(nullptr);
    CStationChoiceServices::Install(nullptr);
    CStakeBarServices::Install(nullptr);
    StkServices::Install(nullptr);
    StkDialogServices::Install(nullptr);
    CStationSetupServices::Install(nullptr);
    CStakeServices::Install(nullptr);
    CPointIdServices::Install(nullptr);
    CTraverseCtrlServices::Install(nullptr);
    CTraverseToolServices::Install(nullptr);
    // The layers are emptied by an explicit call while the layer, background, map view, feature
    // and figure services are still installed, so code that runs as the layers go can still reach
    // them. Moved below the lines that remove those services, the call would lose that support.
    handlers_->layers.Clear();
    CFeatureServices::Install(nullptr);
    CAttributeTableServices::Install(nullptr);
    G2FixServices::Install(nullptr);
    CGnssServices::Install(nullptr);
    CGnssProfileChoiceServices::Install(nullptr);
    G2DriverServices::Install(nullptr);
    G2Services::Install(nullptr);
    CSurfaceMgrServices::Install(nullptr);
    CRoadEditorServices::Install(nullptr);
    CRoadStakeServices::Install(nullptr);
    CSurfaceServices::Install(nullptr);
    CExportServices::Install(nullptr);
    CExchangeServices::Install(nullptr);
    // Comes after the GNSS services are out but before CT2Services is, so the total-station
    // service outlasts the instrument calls that lead to its driver.
    CInstrumentServices::Install(nullptr);
    CT2DialogBarServices::Install(nullptr);
    CMeasuringBarServices::Install(nullptr);
    CAlignmentServices::Install(nullptr);
    CObservationSourceServices::Install(nullptr);
    CT2Services::Install(nullptr);
    CBackgroundLayerServices::Install(nullptr);
    NDCViewServices::Install(nullptr);
    CLayerServices::Install(nullptr);
    CBackGndServices::Install(nullptr);
    NDCDxfExportServices::Install(nullptr);
    CPointToolServices::Install(nullptr);
    CStakeListServices::Install(nullptr);
    CStorePointServices::Install(nullptr);
    CFigureServices::Install(nullptr);
    CFeatureCodeServices::Install(nullptr);
    NDCPickServices::Install(nullptr);
    CFrameNeighbourServices::Install(nullptr);
    CGroupCodeServices::Install(nullptr);
    CTopoToolbarServices::Install(nullptr);
    CCalibrationServices::Install(nullptr);
    CCoordSysServices::Install(nullptr);
    CRawWriterServices::Install(nullptr);
    CRawConsumerServices::Install(nullptr);
    CRawReplayServices::Install(nullptr);
    CReplayServices::Install(nullptr);
    CGeodesyServices::Install(nullptr);
    CSurveyUtilityServices::Install(nullptr);
    CSettingsOwnerServices::Install(nullptr);
    CLinkServices::Install(nullptr);
    CDialogServices::Install(nullptr);
    // Installed first and removed last, so the main frame keeps its way to the application while
    // the other services are taken out.
    CMainFrameServices::Install(nullptr);
}
