#pragma once
// What the dialog framework needs of the application and the main window: the power state, the
// help folder, the key map, message boxes, the map redraw hold and the main window's placement.
// The application installs its own; the defaults let dialogs run without one (tests, tools).
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

#include <filesystem>

class CWnd;

class CDialogServices {
public:
    // Key-map actions the dialogs answer to.
    static constexpr int kActionKeypad = 29;
    static constexpr int kActionOk = 50;
    static constexpr int kActionCancel = 51;

    virtual ~CDialogServices() = default;

    // The installed services, else the defaults.
    static CDialogServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CDialogServices* services);

    // Battery state: 1 high, 2 low, 8 charging, anything else unknown.
    virtual int GetPowerStatus() { return 255; }
    virtual CString GetPowerStatusText();
    // The folder that holds the help pages, ending in a separator; empty when there is none.
    virtual CString GetHelpFolder() { return CString(); }
    virtual bool IsActionKey(int action, UINT key) { return false; }
    // A one-button information box (the program's prompt); returns when it is closed.
    virtual void ShowMessage(const CString& title, const CString& text);
    // Held while a modal dialog runs: the map is redrawn once when the last hold ends.
    virtual void BeginMapRedrawHold() {}
    virtual void EndMapRedrawHold() {}
    virtual void RestoreMainPlacement() {}
    // The map view window, null when there is none.
    virtual CWnd* GetMapView() { return nullptr; }
    // Opens a document with the desktop's viewer; false when it could not be started.
    virtual bool OpenDocument(const std::filesystem::path& file);
};
