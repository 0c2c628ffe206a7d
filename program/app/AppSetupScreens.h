#pragma once
// The application's side of the station set-up screens: the map's instruction text, arrow and
// redraw hold for the controller's workflow; the instrument type, flags, settings files and
// selection note for the instrument dialogs; and the connection loop's reconnect and profile
// dialogs.
#include "program/app/AppDistoSetup.h"
#include "program/app/CInstrumentScreenServices.h"
#include "program/totalstation/screens/CInstrumentChoiceServices.h"
#include "program/totalstation/screens/CSetupScreens.h"

class CQuovaleApp;

class AppSetupScreens : public CSetupScreens {
public:
    explicit AppSetupScreens(CQuovaleApp& app) : app_(app) {}
    void SetMapPrompt(const CString& text) override;
    void ClearMapArrow() override;
    void HoldMapRedraws() override;
    void ReleaseMapRedraws() override;
    // The distance meters' quick set-up.
    int OpenDistoSetupDialog(const structOrientate& record) override;
    int TakeDistoSetupRecord(structOrientate& out) override;
    void DeleteDistoSetupDialog() override;

private:
    CQuovaleApp& app_;
    AppDistoSetup disto_{app_};
};

class AppInstrumentChoice : public CInstrumentChoiceServices {
public:
    explicit AppInstrumentChoice(CQuovaleApp& app) : app_(app) {}
    int GetInstType() override;
    void SetInstType(int type) override;
    int GetAutoConnect() override;
    void SetAutoConnect(int on) override;
    int IsAdminMode() override;
    void SaveSettings() override;
    void SaveSettingsFile() override;
    void LogSelection() override;
    void RefreshBar(int type) override;
    void ShowStationGraphics(int type) override;
    int GetUseAssistantOnOpen() override;
    // An accepted profile counts as a connection by the dialog paths for the set-up offers.
    void SetAssistantMark(int mark) override;

private:
    CQuovaleApp& app_;
};

// The reconnect and profile dialogs of the connection loop.
class AppInstrumentScreens : public CInstrumentScreenServices {
public:
    int RunReconnectDialog() override;
    void RunProfileDialog() override;
};
