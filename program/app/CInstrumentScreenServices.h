#pragma once
// The instrument screens that the connection loop opens: the reconnect dialog and the instrument
// profile dialog. The program installs the real ones; the defaults (tests) leave without connecting.
class CInstrumentScreenServices {
public:
    static constexpr int kConnectNow = 3399;
    static constexpr int kOpenProfiles = 3401;
    static constexpr int kLeave = 2;

    virtual ~CInstrumentScreenServices() = default;
    static CInstrumentScreenServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CInstrumentScreenServices* screens);

    // The button that closed the reconnect dialog.
    virtual int RunReconnectDialog() { return kLeave; }
    // The instrument profile dialog, modal.
    virtual void RunProfileDialog() {}
};
