// The NTRIP 1.0 server: logs in to the caster as the source of one mount point and forwards
// every block the reference receiver sends on its receiver-side port.
#include "program/gnss/framework/G2Internet.h"

#include "program/gnss/G2Services.h"
#include "program/gnss/framework/G2Base.h"
#include "program/link/CGPSSerial.h"

#include <poll.h>

#include <cstring>

namespace {

// Keeps a caster supplied with the receiver's corrections. ntripServerLoop logs in through
// serverLogin, then waits on the receiver link and sends what it reads to the socket. loggedIn
// carries the outcome of the last login or send: while it is not 1, the next block read triggers a
// new connection and login before it is sent. The loop ends on a stop or when the retries run out,
// and closes the link either way.
constexpr unsigned kRefused = 15855;

} // namespace

int G2Internet::BuildServerRequest(const char* mountPoint, const char* password, std::string& out) {
    if (!mountPoint || !password) return 0;
    out = "SOURCE " + std::string(password) + " /" + mountPoint + "\r\nSource-Agent: " + kAgent + "\r\n\r\n";
    return 1;
}

std::string G2Internet::BuildFixedSourceRequest(const char* mountPoint) const {
    std::string out;
    // A null mount point is passed as an empty one, since BuildServerRequest returns 0 on null and
    // would leave the request empty.
    BuildServerRequest(mountPoint ? mountPoint : "", relaySourcePassword_.c_str(), out);
    return out;
}

int G2Internet::serverLogin() {
    std::string login;
    BuildServerRequest(server_.mountPoint.c_str(), server_.password.c_str(), login);
    if (send(login) != 1) return 0;
    if (wait(POLLIN, false, kStartWaitMs) != kReady) return 0;
    char reply[kBlockSize + 1] = {};
    const long got = socket_.Receive(reply, kBlockSize);
    if (got <= 0) return 0;
    if ((got >= 4 && std::memcmp(reply, "OK\r\n", 4) == 0) ||
        (got >= 12 && std::memcmp(reply, "ICY 200 OK\r\n", 12) == 0))
        return 1;
    CString text(std::string(reply, std::size_t(got)));
    // A refusal such as "ERROR - Bad Password" is shown as "Bad Password" within the program's own
    // message.
    text.Replace(L"ERROR - ", L"");
    CString message;
    message.Format(G2Base::Text(kRefused).GetString(), text.GetString());
    failText(message);
    return 0;
}

int G2Internet::ntripServerLoop() {
    int loggedIn = serverLogin();
    if (loggedIn == 1) SetEvent(dataEvent_);
    int retries = server_.retries;
    CGPSSerial& link = *receiverLink_;
    char block[CGPSSerial::kSlotSize];
    for (;;) {
        const int waited = wait(0, true, kServerSilenceMs);
        if (waited == kStopped) break;
        if (waited == kTimedOut) {
            G2Services::Current().SetGnssStatus(L"NTRIPServer Warning",
                                                L"The instrument has stopped producing corrections.", 0, 0);
            // Silence is reported but is no failure: the loop waits on and warns again after each
            // further time-out.
            continue;
        }
        // Every message waiting is read: the link signals once for several.
        for (;;) {
            int length = 0;
            if (link.ReadMessage(block, &length) != 1 || length <= 0) break;
            if (loggedIn != 1) {
                closeSocket();
                loggedIn = connectSocket(server_.host, server_.port) == 1 ? serverLogin() : 0;
                if (loggedIn != 1) {
                    // With 3 retries, failed logins in a row leave 2, 1 and 0, and the fourth
                    // gives up. A failed first login on entry to the loop is not counted.
                    if (--retries < 0) {
                        link.Close();
                        return 0;
                    }
                    continue; // the block is lost
                }
                // A good login gives the next outage its full count of retries again.
                retries = server_.retries;
            }
            if (socket_.Send(block, std::size_t(length), int(kStartWaitMs), stopFd_)) {
                SetEvent(dataEvent_);
            } else {
                // This block is not sent again; the reconnect waits for the next one.
                loggedIn = 0;
            }
        }
    }
    link.Close();
    return 0;
}
