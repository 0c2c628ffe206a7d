#pragma once
// What the instrument profile, reconnect and set-up dialogs need of the application: its
// instrument type, the automatic-connection flag, the administrator mode, the settings files,
// the instrument selection note, the measuring bar and command menu after an instrument change,
// the map's station graphics and the set-up assistant's marks. The application installs its own;
// until then (and in tests) the defaults keep the type and the flags themselves and do nothing
// else.
#include "platform/framework/CString.h"

class CInstrumentChoiceServices {
public:
    // The assistant marks the application's set-up resume step reads.
    static constexpr int kProfileAccepted = 1;
    static constexpr int kProfileCancelled = 2;
    static constexpr int kReconnectDismissed = 3;
    static constexpr int kAssistantDone = 4;

    virtual ~CInstrumentChoiceServices() = default;
    static CInstrumentChoiceServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CInstrumentChoiceServices* services);

    virtual int GetInstType() { return instType_; }
    virtual void SetInstType(int type) { instType_ = type; }
    virtual int GetAutoConnect() { return autoConnect_; }
    virtual void SetAutoConnect(int on) { autoConnect_ = on; }
    virtual int IsAdminMode() { return 0; }
    // The program settings file, and "Settings.xml" with the profiles.
    virtual void SaveSettings() {}
    virtual void SaveSettingsFile() {}
    // The raw note of the current instrument type's selection.
    virtual void LogSelection() {}
    // The measuring bar attached again for the type and the command menu rebuilt.
    virtual void RefreshBar(int type) {}
    // The map's station graphics shown for the total-station types, else hidden.
    virtual void ShowStationGraphics(int type) {}
    // The measurement controller's set-up assistant option, and one of its marks set.
    virtual int GetUseAssistantOnOpen() { return 0; }
    virtual void SetAssistantMark(int mark) {}

private:
    int instType_ = 1;
    int autoConnect_ = 0;
};
