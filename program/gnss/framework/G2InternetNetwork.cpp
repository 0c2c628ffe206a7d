// The raw network correction client: a GGA and the "$GPUID" login, then whatever the server
// sends, delivered unchanged.
#include "program/gnss/framework/G2Internet.h"

#include "program/gnssdata/G2Codec.h"
#include "program/link/CLinkClock.h"

#include <poll.h>

namespace {

// Runs one session of the raw correction client over socket_. After the opening exchange
// networkClientLoop raises dataEvent_, then hands received blocks to deliver until a stop, a
// failed read or a failed send ends it. Position sentences go out on the same thread, between the
// reads.
constexpr unsigned kAfterGGAMs = 2000, kBetweenLoginsMs = 1000;

} // namespace

int G2Internet::BuildLoginLine(const char* user, const char* password, std::string& out) {
    if (!user || !password) return 0;
    out = "$GPUID," + std::string(user) + "," + password;
    G2Codec::AppendNMEAChecksum(out);
    return 1;
}

int G2Internet::networkClientLoop() {
    // Yields 1 when GGA sending is off or CurrentGGA has nothing, so the session goes on without
    // one; 0 means a failed send or a stop during the pause.
    auto startGGA = [this]() {
        if (network_.ggaFlag != 1) return 1;
        const std::string gga = CurrentGGA();
        if (gga.empty()) return 1;
        if (send(gga) != 1) return 0;
        return pauseUnlessStopped(kAfterGGAMs) ? 1 : 0;
    };
    if (startGGA() != 1) return 0;
    if (!network_.user.empty() || !network_.password.empty()) {
        std::string login;
        BuildLoginLine(network_.user.c_str(), network_.password.c_str(), login);
        if (send(login) != 1 || !pauseUnlessStopped(kBetweenLoginsMs) || send(login) != 1)
            return stopping() ? 1 : 0;
    }
    if (startGGA() != 1) return stopping() ? 1 : 0;
    SetEvent(dataEvent_);
    std::uint64_t lastGGA = 0;
    std::uint8_t block[kBlockSize];
    int result = 1;
    while (!stopping() && result == 1) {
        const int waited = wait(POLLIN, false, kNetworkReceiveMs);
        if (waited == kStopped) break;
        // Silence for the receive time-out, an error or the server's orderly close ends it.
        const long got = waited == kReady ? socket_.Receive(block, sizeof block) : -1;
        if (got <= 0) {
            result = 0;
            break;
        }
        deliver(block, int(got));
        // The GGA has no timer of its own: it is considered after a received block, and a lastGGA
        // of 0 makes the first block send one at once.
        if (network_.ggaFlag == 1 && (lastGGA == 0 || clock().Now() - lastGGA >= kGGAIntervalMs)) {
            const std::string gga = CurrentGGA();
            if (!gga.empty() && send(gga) != 1) result = 0;
            // Set even when there was no GGA to send, so the next try also waits the full
            // interval.
            lastGGA = clock().Now();
        }
    }
    return stopping() ? 1 : result;
}
