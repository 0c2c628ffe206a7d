/*
 * Forwards sourcetable, caster, server and connection requests to source_, converting text to
 * UTF-8 on the way; without a source_ they do nothing or return 0. The two profile methods build
 * on these forwarding calls, taking the address and port from a structProfileG2. Get and Set let
 * one process-wide object, held in installed, take the place of the instance a caller passes in.
 */
#include "program/gnss/drivers/G2InternetCalls.h"

#include "program/gnssdata/structProfileG2.h"

#include "program/gnss/framework/G2Internet.h"

#include <atomic>
#include <string>

namespace {

// Raw pointer, not owned here: the object given to Set must stay alive for as long as Get can hand
// it out. The atomic covers the pointer itself, not calls made on the object.
std::atomic<G2InternetCalls*> installed{nullptr};

// An empty user or password stands for none.
const char* orNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

} // namespace

int G2InternetCalls::GetSourcetable(const CString& address, int port, G2DataNTRIPSourcetable& table,
                                    const CString& user, const CString& password) {
    if (!source_) return 0;
    // orNull returns pointers into these strings, so they are named locals that last until the
    // call has returned.
    const std::string u = user.utf8(), p = password.utf8();
    return source_->GetSourcetable(address.utf8().c_str(), port, &table, orNull(u), orNull(p));
}

void G2InternetCalls::RemoveAllCasters() {
    if (source_) source_->RemoveAllCasters();
}

void G2InternetCalls::AddCaster(const CString& address, int port, const CString& mountPoint,
                                const CString& user, const CString& password, int sendPosition,
                                double interval, int authentication, int attempts, int enabled) {
    if (!source_) return;
    // The utf8() temporaries live to the end of this statement, so the pointers hold during the
    // call but not after it.
    source_->AddCaster(address.utf8().c_str(), port, mountPoint.utf8().c_str(), user.utf8().c_str(),
                       password.utf8().c_str(), sendPosition, interval, authentication, attempts, enabled);
}

void G2InternetCalls::SetDelivery(int kind) {
    if (source_) source_->SetDeliveryKind(kind);
}

void G2InternetCalls::SetNetworkClient(const CString& address, int port, const CString& user,
                                       const CString& password, int sendPosition) {
    if (!source_) return;
    source_->SetNetworkClient(address.utf8().c_str(), port, user.utf8().c_str(), password.utf8().c_str(),
                              sendPosition);
}

void G2InternetCalls::SetReceiverPort(int port, int baud, int dataBits, int stopBits, int parity) {
    if (source_) source_->SetReceiverPort(port, baud, dataBits, stopBits, parity);
}

void G2InternetCalls::SetServer(const CString& address, int port, const CString& mountPoint,
                                const CString& password) {
    if (!source_) return;
    source_->SetServer(address.utf8().c_str(), port, mountPoint.utf8().c_str(), password.utf8().c_str());
}

int G2InternetCalls::Connect(int kind) {
    return source_ ? source_->Connect(kind) : 0;
}

void G2InternetCalls::Disconnect() {
    if (source_) source_->Disconnect();
}

G2InternetCalls& G2InternetCalls::Get(G2InternetCalls& own) {
    G2InternetCalls* calls = installed.load();
    return calls ? *calls : own;
}

void G2InternetCalls::Set(G2InternetCalls* calls) {
    installed.store(calls);
}

int G2InternetCalls::ProfileSourcetable(const structProfileG2& p, G2DataNTRIPSourcetable& table) {
    return GetSourcetable(CString(p.ntripIPAddress.c_str()), p.ntripPort, table, CString(), CString());
}

int G2InternetCalls::ConnectProfileCaster(const structProfileG2& p, const char* mountPoint,
                                          int sendPosition) {
    // Casters added earlier would otherwise stay configured beside the one from the profile.
    RemoveAllCasters();
    AddCaster(CString(p.ntripIPAddress.c_str()), p.ntripPort, CString(mountPoint ? mountPoint : ""),
              CString(p.ntripUsername.c_str()), CString(p.ntripPassword.c_str()), sendPosition, 1.0, 1, 3, 1);
    // A result other than 1, including the 0 that Connect gives without a source_, is reported as
    // 0.
    return Connect(kNtripClient) == 1 ? 1 : 0;
}
