#pragma once
// The total-station driver and the GNSS manager as the application reaches them until their
// subsystems land. The defaults stand in for the total-station demo (type 3), which connects at
// once; no other instrument ever connects.
#include "platform/framework/CString.h"

class CProgressWnd;

class CInstrumentServices {
public:
    static constexpr int kTotalStationDemo = 3;

    virtual ~CInstrumentServices() = default;
    static CInstrumentServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CInstrumentServices* services);

    // Whether the instrument of the type is connected now.
    virtual int IsConnected(int instType) { return instType == kTotalStationDemo ? demoConnected_ : 0; }
    // Connects the instrument of the type (2 and 256 the total station, 3 its demo, 4, 16 and 32
    // the GNSS receiver) behind the progress window, which may be null; 1 when connected.
    virtual int Connect(int instType, CProgressWnd* progress) {
        if (instType == kTotalStationDemo) demoConnected_ = 1;
        return IsConnected(instType);
    }
    // After a resume: brings the link of a connected instrument back; 0 when it has to be
    // connected again.
    virtual int ResumeLink(int instType, CProgressWnd* progress) { return IsConnected(instType); }
    // The GNSS receiver and the total station let go of their links.
    virtual void DisconnectAll() { demoConnected_ = 0; }
    // Notes the chosen instrument in the raw file.
    virtual void LogSelection(int instType) {}
    // A user line ("US") in the total-station link's trace; nothing while it is not connected.
    virtual void WriteUserTrace(const CString& text) {}

private:
    int demoConnected_ = 0;
};
