#pragma once
// The link's questions to the user and its notices to the main frame, answered by the screens:
// the Bluetooth module's messages, the pick list of found devices and the new device's record.
// The application's link services build on it.
#include "program/link/CLinkServices.h"

class CLinkScreens : public CLinkServices {
public:
    void PostSocketClosed() override;
    // As the program's other failed writes: one notice once the action is back in the message
    // loop, whichever thread wrote.
    void TraceNotWritten(const CString& path) override;
    void ShowModuleMessage(const CString& title, const CString& text) override;
    int PickFoundDevice(const CString& title, const CString& searchAgain,
                        const std::vector<CString>& captions, CWnd* parent) override;
    int EditNewDevice(CBTDevice* record, CBTDeviceCollection* devices, CWnd* parent, CString& userName,
                      CString& pin) override;
};
