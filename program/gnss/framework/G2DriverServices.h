#pragma once
// What a receiver driver needs of the GNSS manager and the application around it: the manager's
// fan-out of a published record, the measurement bar's rebuild message, the correction-link reuse
// switch, the project's length unit, the raw data file and the wait screen. The manager
// installs its own with Install(); until then (and in tests) the defaults answer: nobody listens, lengths
// stay in metres, no wait screen (a task runs to its end unseen).
#include "platform/framework/CString.h"

class G2Data;

class G2DriverServices {
public:
    virtual ~G2DriverServices() = default;

    // The manager's fan-out; runs on the publishing thread with the published record itself.
    virtual void OnPositionUpdate(G2Data& data, int newPosition, int notify) {}
    // Window message 3 to the main window's measurement bar; the bar rebuilds when the answer to
    // "is the instrument connected" changed. Posted, never waited for.
    virtual void PostBarUpdate() {}
    // The manager's own switch to reuse a running correction link.
    virtual int GetReuseSwitch() { return 0; }
    // 1 while the measurement bar runs the tilt-offset measurement.
    virtual int IsTiltOffsetMeasuring() { return 0; }
    // A length in metres in the project's unit, and back; metres by default.
    virtual double MetresToProject(double metres) { return metres; }
    virtual double ProjectToMetres(double value) { return value; }
    // A "--" note into the job's raw data file.
    virtual void WriteRawNote(const CString& text) {}
    // The program's edition number (a program setting): some receivers are set up differently
    // for editions 4 and 16; 0 none.
    virtual int GetEditionNumber() { return 0; }
    // The domain of dynamic-DNS service 1 or 2 (program settings); empty: not set up.
    virtual CString GetDynamicDNSDomain(int provider) { return CString(); }
    // The program folder in device form ("" the root), for "\TraceGNSS.txt" and "\DemoNMEA.txt".
    virtual CString GetProgramFolder() { return CString(); }

    // The wait screen. Show is modal and returns once Close was called; the default returns at
    // once and the driver then waits for its task itself. Status texts replace each other; the
    // first failure and the first information text stay.
    virtual void ShowWaitScreen(const CString& title, const CString& message, int cancelButton) {}
    virtual void SetWaitStatusText(const CString& text) {}
    virtual void SetWaitFailText(const CString& text) {}
    virtual void SetWaitInfoText(const CString& text) {}
    virtual void CloseWaitScreen(const CString& errorText) {}

    static G2DriverServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(G2DriverServices* services);
};
