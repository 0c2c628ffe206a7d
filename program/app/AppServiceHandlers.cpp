#include "program/app/AppServiceHandlers.h"

#include "program/app/AppReplayServices.h"
#include "program/app/CMapServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoSelectDlg.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/CKeyMapDlg.h"
#include "program/ui/CLinkServices.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CSettingsOwners.h"
#include "program/ui/CSettingsXML.h"
#include "program/ui/CSurveyUtilityServices.h"

namespace {

class FrameServices : public CMainFrameServices {
public:
    explicit FrameServices(CQuovaleApp& app) : app_(app) {}
    void StartUp() override { app_.StartUp(); }
    void OnPowerSuspend(DWORD code, DWORD flags) override { app_.OnPowerSuspend(code, flags); }
    void OnPowerResume() override { app_.OnPowerResume(); }
    int IsReady() override { return app_.IsReady(); }
    int GetStarted() override { return app_.GetStarted(); }
    void SetStarted(int on) override { app_.SetStarted(on); }
    void RedrawMap() override { CMapServices::Current().Redraw(); }
    int IsProjectOpened() override { return app_.IsProjectOpened(); }
    int HasProjectDoc() override { return app_.GetProjDoc_Base() ? 1 : 0; }
    int GetQuitWithoutQuestion() override { return app_.GetQuitFlag(); }
    void SetScreenSize(int width, int height) override { app_.SetScreenSize(width, height); }
    void SetLandscape(int on) override { app_.SetLandscape(on); }
    int IsLandscape() override { return app_.IsLandscape(); }
    int GetInstType() override { return int(app_.GetInstType()); }
    int GetKeypadSetting() override { return int(app_.GetSIPType()); }
    CMenuApp* GetMenuApp() override { return app_.GetMenuApp(); }

private:
    CQuovaleApp& app_;
};

class DialogServices : public CDialogServices {
public:
    explicit DialogServices(CQuovaleApp& app) : app_(app) {}
    CString GetHelpFolder() override { return app_.GetHelpFolder(); }
    void BeginMapRedrawHold() override { CMapServices::Current().BeginRedrawHold(); }
    void EndMapRedrawHold() override { CMapServices::Current().EndRedrawHold(); }
    CWnd* GetMapView() override { return CMapServices::Current().GetMapWindow(); }
    int GetPowerStatus() override { return app_.GetPowerStatus(); }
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

class LinkServices : public CLinkServices {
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

private:
    CQuovaleApp& app_;
};

class SettingsOwners : public CSettingsOwners {
public:
    explicit SettingsOwners(CQuovaleApp& app) : app_(app) {}
    int GetInstType() override { return int(app_.GetInstType()); }
    void SetInstType(int type) override { app_.SetInstType(type); }
    CString GetAppDir() override { return app_.GetProgramPath(); }
    void ReportDamagedSettings(const CString& keptCopy) override {
        CPrompt box(L"Quovale");
        box.ShowMessage(L"The settings file could not be read; a copy was kept as " + keptCopy + L".");
    }

private:
    CQuovaleApp& app_;
};

class SurveyUtilityServices : public CSurveyUtilityServices {
public:
    CgPoint* GetPoint(const CString& id) override {
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        return doc && doc->IsProjectOpen() ? doc->GetPoints()->GetPoint(id) : nullptr;
    }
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
    CString GetProjectCoordSys() override { return app_.GetProjectCoordSys(nullptr); }
    int GetVerticalModelKind() override { return verticalKind_; }
    CString GetGeoidName() override { return geoidName_; }
    std::vector<CString> GetCoordSysList() override { return app_.GetCoordSysList(); }
    void SetCoordSysList(const std::vector<CString>& list) override { app_.GetCoordSysList() = list; }
    void GetDefaultCoordSys(CString& key, int& verticalKind, CString& geoidName) override {
        key = app_.GetDefaultCoordSys(nullptr);
        CGPSPosition::ParseVerticalModel(app_.Settings().datumVert, &verticalKind, &geoidName);
    }
    void SetDefaultCoordSys(const CString& key, int verticalKind, const CString& geoidName) override {
        app_.Settings().datumHorz = key;
        app_.Settings().datumVert.Format(L"%d:%s", verticalKind, geoidName.GetString());
    }
    int GetShowDatumWarning() override { return app_.Settings().showDatumWarning; }
    void SetShowDatumWarning(int on) override { app_.Settings().showDatumWarning = on; }
    void SetProjectCoordSys(const CString& key) override { app_.SetProjectCoordSys(key); }
    void SetVerticalModel(int kind, const CString& geoidName) override {
        verticalKind_ = kind;
        geoidName_ = geoidName;
    }
    // The application tells the user itself when the file cannot be written.
    int SaveSettings() override { return app_.SaveSettings(nullptr); }
    int BackupUserCoordSystems() override { return app_.BackupUserCoordSys(); }
    CTDSRaw* GetRawFile() override { return app_.GetRawFile(); }
    // The one conversion engine, kept here until the GNSS manager holds it.
    CGPSPosition* GetEngine() override { return &engine_; }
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
    int verticalKind_ = 0;
    CString geoidName_;
    CGPSPosition engine_;
};

struct AppServiceHandlers::Handlers {
    explicit Handlers(CQuovaleApp& app)
        : frame(app), dialogs(app), links(app), owners(app), geodesy(app), replay(app), rawReplay(app),
          calibration(app, *geodesy.GetEngine()) {}
    FrameServices frame;
    DialogServices dialogs;
    LinkServices links;
    SettingsOwners owners;
    SurveyUtilityServices utility;
    GeodesyServices geodesy;
    AppReplayServices replay;
    AppRawReplayServices rawReplay;
    AppCalibrationServices calibration;
};

AppServiceHandlers::AppServiceHandlers(CQuovaleApp& app) : handlers_(std::make_unique<Handlers>(app)) {
    CMainFrameServices::Install(&handlers_->frame);
    CDialogServices::Install(&handlers_->dialogs);
    CLinkServices::Set(&handlers_->links);
    CSettingsOwners::Set(&handlers_->owners);
    CSurveyUtilityServices::Set(&handlers_->utility);
    CGeodesyServices::Set(&handlers_->geodesy);
    CReplayServices::Install(&handlers_->replay);
    CRawReplayServices::Install(&handlers_->rawReplay);
    CCalibrationServices::Set(&handlers_->calibration);
    CPrompt::InstallAsAppMessageBox(true);
}

AppServiceHandlers::~AppServiceHandlers() {
    CPrompt::InstallAsAppMessageBox(false);
    CCalibrationServices::Set(nullptr);
    CRawReplayServices::Install(nullptr);
    CReplayServices::Install(nullptr);
    CGeodesyServices::Set(nullptr);
    CSurveyUtilityServices::Set(nullptr);
    CSettingsOwners::Set(nullptr);
    CLinkServices::Set(nullptr);
    CDialogServices::Install(nullptr);
    CMainFrameServices::Install(nullptr);
}
