#pragma once
// The calls a receiver driver makes on the handheld's internet correction source: the caster's
// source table, the NTRIP client and server, the network client, and where received corrections
// go. Each driver holds one over its own correction source; tests install a recording stand-in
// in place of every driver's.
#include "platform/framework/CString.h"

class G2DataNTRIPSourcetable;
class G2Internet;
struct structProfileG2;

class G2InternetServices {
public:
    // Connection kinds.
    static constexpr int kNetworkClient = 4;
    static constexpr int kNtripClient = 8;
    static constexpr int kNtripServer = 16;
    // Where received corrections go: 1 the source reads the handheld's serial port (server), 2
    // they are written to the receiver, 4 they go to the driver's SendCorrections.
    static constexpr int kDeliverFromSerial = 1;
    static constexpr int kDeliverToReceiver = 2; // written to the receiver link as they come
    static constexpr int kDeliverToDriver = 4;

    // Over the given source; without one every connection is refused (0).
    explicit G2InternetServices(G2Internet* source = nullptr) : source_(source) {}
    virtual ~G2InternetServices() = default;

    // Port: TCP port. 1 when the table was read into the record.
    virtual int GetSourcetable(const CString& address, int port, G2DataNTRIPSourcetable& table,
                               const CString& user, const CString& password);
    virtual void RemoveAllCasters();
    // interval: seconds between position reports.
    virtual void AddCaster(const CString& address, int port, const CString& mountPoint, const CString& user,
                           const CString& password, int sendPosition, double interval, int authentication,
                           int attempts, int enabled);
    virtual void SetDelivery(int kind);
    virtual void SetNetworkClient(const CString& address, int port, const CString& user,
                                  const CString& password, int sendPosition);
    virtual void SetReceiverPort(int port, int baud, int dataBits, int stopBits, int parity);
    virtual void SetServer(const CString& address, int port, const CString& mountPoint,
                           const CString& password);
    // 1 when connected.
    virtual int Connect(int kind);
    virtual void Disconnect();

    // The bodies several drivers share over the profile's caster: its source table into the
    // record (1 when read), and one caster with the mount point for the NTRIP client (1 when
    // connected).
    int ProfileSourcetable(const structProfileG2& profile, G2DataNTRIPSourcetable& table);
    int ConnectProfileCaster(const structProfileG2& profile, const char* mountPoint, int sendPosition);

    // The stand-in a test installed, else own.
    static G2InternetServices& Current(G2InternetServices& own);
    // Null puts every driver's own back.
    static void Install(G2InternetServices* calls);

private:
    G2Internet* source_;
};
