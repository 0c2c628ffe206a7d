#pragma once
// What a link needs of the application and the screens around it. The application puts its own
// in place with Install(); until then the defaults answer: tracing off, no instrument chosen, no
// window to tell, no user to ask (a message goes nowhere, a choice is cancelled).
#include "platform/framework/CString.h"
#include "program/link/CLinkClock.h"

#include <string>
#include <vector>

class CBTDevice;
class CBTDeviceCollection;
class CWnd;

class CLinkServices {
public:
    // PickFoundDevice's answer when the user asks for another search.
    static constexpr int kSearchAgain = -2;

    virtual ~CLinkServices() = default;

    // The "TraceLog" setting: 1 on, 0 off.
    virtual int GetTraceSetting() { return 0; }
    // The application's instrument type (2, 3, 4, 16, 32, 64, 256).
    virtual int GetInstType() { return 64; }
    // The instrument's display name for a trace header.
    virtual CString GetInstrumentName(int instType) { return CString(); }
    // Tracing was switched on at open: GNSS types show it in the connection wait dialog, the
    // others in a message box, which the application shows on its user-interface thread.
    virtual void NotifyTraceOn(int instType) {}
    // The trace file at the path could not be written (a full disk) or opened: told once for each
    // opening of the trace, from the link's own threads.
    virtual void TraceNotWritten(const CString& path) {}
    // A socket peer has gone: the main frame is told with "CGPSSerial_T2_STOPTS" (0, 0).
    virtual void PostSocketClosed() {}
    // A message has waited for its consumer beyond the acknowledge time-out.
    virtual void AcknowledgeTimedOut() {}
    virtual int SocketsStartup();
    virtual int SocketsCleanup();
    // A device path ("\TraceGNSS.txt") as a host path.
    virtual std::string ToHostPath(const CString& path);
    virtual CLinkClock& Clock() { return CLinkClock::System(); }
    // The host folder of the program, where the device library lies.
    virtual std::string GetProgramFolder();
    // The remembered Bluetooth devices of the settings file; none until the application says.
    virtual CBTDeviceCollection* GetBTDeviceCollection() { return nullptr; }

    // The Bluetooth module's messages, under its title.
    virtual void ShowModuleMessage(const CString& title, const CString& text) {}
    // The user picks one of the found devices' captions: its index, kSearchAgain, or -1.
    virtual int PickFoundDevice(const CString& title, const CString& searchAgain,
                                const std::vector<CString>& captions, CWnd* parent) {
        return -1;
    }
    // The user names the new device and gives its PIN; 1 when accepted.
    virtual int EditNewDevice(CBTDevice* record, CBTDeviceCollection* devices, CWnd* parent,
                              CString& userName, CString& pin) {
        return 0;
    }

    static CLinkServices& Current();
    // Null puts the defaults back.
    static void Install(CLinkServices* services);
};
