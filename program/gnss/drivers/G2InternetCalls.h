#pragma once
// The calls a receiver driver makes on the handheld's internet correction source: the caster's
// source table, the NTRIP client and server, the network client, and where received corrections
// go. The correction source over TCP/IP answers them once its socket side is built; until then
// this default refuses every connection (0), so a link over the handheld's internet fails with
// the driver's message instead of reporting success. Tests put a recording stand-in in its place.
#include "platform/framework/CString.h"

class G2DataNTRIPSourcetable;

class G2InternetCalls {
public:
    // Connection kinds.
    static constexpr int kNetworkClient = 4;
    static constexpr int kNtripClient = 8;
    static constexpr int kNtripServer = 16;
    // Where received corrections go: 1 the source reads the handheld's serial port (server), 4
    // they go to the driver's SendCorrections.
    static constexpr int kDeliverFromSerial = 1;
    static constexpr int kDeliverToDriver = 4;

    virtual ~G2InternetCalls() = default;

    // Port: TCP port. 1 when the table was read into the record.
    virtual int GetSourcetable(const CString& address, int port, G2DataNTRIPSourcetable& table,
                               const CString& user, const CString& password) {
        return 0;
    }
    virtual void RemoveAllCasters() {}
    // interval: seconds between position reports.
    virtual void AddCaster(const CString& address, int port, const CString& mountPoint, const CString& user,
                           const CString& password, int sendPosition, double interval, int authentication,
                           int attempts, int enabled) {}
    virtual void SetDelivery(int kind) {}
    virtual void SetNetworkClient(const CString& address, int port, const CString& user,
                                  const CString& password, int sendPosition) {}
    virtual void SetReceiverPort(int port, int baud, int dataBits, int stopBits, int parity) {}
    virtual void SetServer(const CString& address, int port, const CString& mountPoint,
                           const CString& password) {}
    // 1 when connected.
    virtual int Connect(int kind) { return 0; }
    virtual void Disconnect() {}

    // The one in use; the default until Set gives another (null puts the default back).
    static G2InternetCalls& Get();
    static void Set(G2InternetCalls* calls);
};
