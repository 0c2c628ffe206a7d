#pragma once
// The total-station driver and the GNSS manager as the application reaches them until their
// subsystems land: no instrument is ever connected.
#include "platform/framework/CString.h"

class CInstrumentServices {
public:
    virtual ~CInstrumentServices() = default;
    static CInstrumentServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CInstrumentServices* services);

    // Whether the instrument of the type is connected now.
    virtual int IsConnected(int instType) { return 0; }
    // Reconnects it behind a progress window.
    virtual void Reconnect(int instType) {}
    // A user line ("US") in the total-station link's trace; nothing while it is not connected.
    virtual void WriteUserTrace(const CString& text) {}
};
