/*
 * Passes a driver's internet calls on to the correction source in source_, turning CString
 * arguments into UTF-8; without a source the calls do nothing, and those with a result return 0.
 * Current chooses between a driver's own object and one process-wide replacement set by Install.
 * The two profile helpers go through the virtual calls, so the overrides of a replacement receive
 * them too.
 */
#include "program/gnss/drivers/G2InternetServices.h"

#include "program/gnssdata/structProfileG2.h"

#include "program/gnss/framework/G2Internet.h"

#include <atomic>
#include <string>

namespace {

// Holds a bare pointer and owns nothing: an installed object must outlive its use through Current.
std::atomic<G2InternetServices*> installed{nullptr};

// An empty user or password stands for none.
const char* orNull(const std::string& text) {
    // The result points into text, so the string has to stay alive until the source has returned;
    // GetSourcetable keeps u and p as locals for that.
    return text.empty() ? nullptr : text.c_str();
}

} // namespace

int G2InternetServices::GetSourcetable(const CString& address, int port, G2DataNTRIPSourcetable& table,
                                       const CString& user, const CString& password) {
    if (!source_) return 0;
    const std::string u = user.utf8(), p = password.utf8();
    return source_->GetSourcetable(address.utf8().c_str(), port, &table, orNull(u), orNull(p));
}

void G2InternetServices::RemoveAllCasters() {
    if (source_) source_->RemoveAllCasters();
}

void G2InternetServices::AddCaster(const CString& address, int port, const CString& mountPoint,
                                   const CString& user, const CString& password, int sendPosition,
                                   double interval, int authentication, int attempts, int enabled) {
    if (!source_) return;
    // An empty user or password goes on as an empty string here, not as null as in GetSourcetable.
    source_->AddCaster(address.utf8().c_str(), port, mountPoint.utf8().c_str(), user.utf8().c_str(),
                       password.utf8().c_str(), sendPosition, interval, authentication, attempts, enabled);
}

void G2InternetServices::SetDelivery(int kind) {
    if (source_) source_->SetDeliveryKind(kind);
}

void G2InternetServices::SetNetworkClient(const CString& address, int port, const CString& user,
                                          const CString& password, int sendPosition) {
    if (!source_) return;
    source_->SetNetworkClient(address.utf8().c_str(), port, user.utf8().c_str(), password.utf8().c_str(),
                              sendPosition);
}

void G2InternetServices::SetReceiverPort(int port, int baud, int dataBits, int stopBits, int parity) {
    if (source_) source_->SetReceiverPort(port, baud, dataBits, stopBits, parity);
}

void G2InternetServices::SetServer(const CString& address, int port, const CString& mountPoint,
                                   const CString& password) {
    if (!source_) return;
    source_->SetServer(address.utf8().c_str(), port, mountPoint.utf8().c_str(), password.utf8().c_str());
}

int G2InternetServices::Connect(int kind) {
    return source_ ? source_->Connect(kind) : 0;
}

void G2InternetServices::Disconnect() {
    if (source_) source_->Disconnect();
}

G2InternetServices& G2InternetServices::Current(G2InternetServices& own) {
    // Loaded once, so that the test and the dereference see the same pointer even if Install runs
    // in between.
    G2InternetServices* calls = installed.load();
    return calls ? *calls : own;
}

void G2InternetServices::Install(G2InternetServices* calls) {
    installed.store(calls);
}

int G2InternetServices::ProfileSourcetable(const structProfileG2& p, G2DataNTRIPSourcetable& table) {
    return GetSourcetable(CString(p.ntripIPAddress.c_str()), p.ntripPort, table, CString(), CString());
}

int G2InternetServices::ConnectProfileCaster(const structProfileG2& p, const char* mountPoint,
                                             int sendPosition) {
    // Cleared first, so the source is left with just the caster added next.
    RemoveAllCasters();
    AddCaster(CString(p.ntripIPAddress.c_str()), p.ntripPort, CString(mountPoint ? mountPoint : ""),
              CString(p.ntripUsername.c_str()), CString(p.ntripPassword.c_str()), sendPosition, 1.0, 1, 3, 1);
    // A result other than 1 counts as not connected.
    return Connect(kNtripClient) == 1 ? 1 : 0;
}
