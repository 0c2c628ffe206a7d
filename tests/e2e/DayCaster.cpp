/*
 * Feeds a recorded RTCM 3 stream to a str2str child process and carries the program's connections
 * to that child through a listening socket of its own. The constructor cuts the recording into
 * epochs, chooses the ports, starts the child and then two threads, one feeding epochs and one
 * accepting connections, each of which gets a carrier thread. Since the listening socket belongs
 * to this process, the program's port stays open while str2str is down. The threads end by looking
 * at stop_ between short waits, and lock_ guards the child's process id, the list of carriers and
 * the file of sent bytes.
 */
#include "tests/e2e/DayCaster.h"

#include "tests/support/OutsideTools.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// RTCM 3 message 1004 carries GPS observations. It is taken as the last frame of an epoch, so the
// frames before it go out with it.
constexpr int kObservationMessage = 1004;
constexpr auto kEpochPeriod = 1s;
// Also bounds how long an idle relay, carrier or watcher takes to notice stop_.
constexpr int kPollMs = 100;

// The recording cut into epochs: its frames up to each observation message.
std::vector<std::string> epochsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> out(1);
    // The 6 is a frame's fixed part: three bytes of header and three of checksum around the
    // payload.
    for (std::size_t at = 0; at + 6 <= bytes.size();) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        // The length is ten bits: 0x01 0x2C gives 256 + 44 = 300, a frame of 306 bytes in all.
        const std::size_t length = std::size_t(b[1] & 0x03) << 8 | b[2];
        // Cutting stops at the first byte that does not begin a whole frame; what follows is left
        // out.
        if (b[0] != 0xD3 || at + 6 + length > bytes.size()) break;
        out.back() += bytes.substr(at, 6 + length);
        // The message number is the payload's first twelve bits: 0x3E 0xC0 gives 0x3E0 | 0xC =
        // 1004.
        const int message = length >= 2 ? (b[3] << 4 | b[4] >> 4) : 0;
        if (message == kObservationMessage) out.emplace_back();
        at += 6 + length;
    }
    // Drops the empty epoch opened after a final 1004. A file that cannot be read leaves no epochs
    // at all, which the constructor tests for.
    if (out.back().empty()) out.pop_back();
    return out;
}

sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(std::uint16_t(port));
    return a;
}

int listenOn(int port) {
    // Close-on-exec, here and on the other sockets, keeps str2str from inheriting them; a copy in
    // the child would hold a connection open after it is closed here.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a = loopback(port);
    // Port 0 lets the kernel choose a free one, which portOf then reads back.
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int portOf(int fd) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

// A port nobody listens on now, for str2str to take.
int freePort() {
    const int fd = listenOn(0);
    const int port = portOf(fd);
    close(fd);
    return port;
}

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    close(fd);
    return -1;
}

bool sendAll(int fd, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a peer that has
        // gone, as str2str does when killed, into an error instead of a SIGPIPE that would end the
        // test process.
        const ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += std::size_t(n);
    }
    return true;
}

// A file that does not exist yet counts as 0, so a watcher can be set before the project is made.
int storeRecords(const std::filesystem::path& raw) {
    std::ifstream in(raw);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 3, "GS,") == 0) ++n;
    return n;
}

} // namespace

DayCaster::DayCaster(const std::filesystem::path& stream, const std::filesystem::path& sent)
    : epochs_(epochsOf(stream)), sent_(sent) {
    // Emptied once here, because keep only appends.
    std::ofstream(sent_, std::ios::trunc);
    listener_ = listenOn(0);
    // Port() stays 0 and neither child nor threads exist; the destructor copes with that state.
    if (listener_ < 0 || epochs_.empty()) return;
    relayPort_ = portOf(listener_);
    inputPort_ = freePort();
    casterPort_ = freePort();
    Start();
    feeder_ = std::thread([this] { feed(); });
    relay_ = std::thread([this] { relay(); });
}

DayCaster::~DayCaster() {
    stop_ = true;
    // Watchers go first: one may be inside Restart, and would start a new str2str after the Stop
    // below.
    for (std::thread& t : watchers_)
        t.join();
    if (relay_.joinable()) relay_.join();
    if (feeder_.joinable()) feeder_.join();
    Stop();
    std::vector<std::thread> carriers;
    {
        // The relay has ended, so no carrier is added any more. They are joined without the lock
        // because a carrier takes it in keep, and waiting for it while holding the lock would
        // never end.
        std::lock_guard<std::mutex> hold(lock_);
        carriers.swap(carriers_);
    }
    for (std::thread& t : carriers)
        t.join();
    if (listener_ >= 0) close(listener_);
}

void DayCaster::Start() {
    std::vector<std::string> args = {"str2str", "-in", "tcpsvr://:" + std::to_string(inputPort_), "-out",
                                     "ntripc://" + std::string(kUser) + ":" + kPassword + "@:" +
                                         std::to_string(casterPort_) + "/" + kMountpoint + ":Day;RTCM 3.2"};
    const pid_t pid = outside::SpawnQuiet(std::move(args));
    std::lock_guard<std::mutex> hold(lock_);
    caster_ = pid;
}

void DayCaster::Stop() {
    pid_t pid = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Taking the id and leaving 0 means that a process is killed and waited for once, however
        // often Stop is called.
        std::swap(pid, caster_);
    }
    // kill with 0 would signal the test's own process group.
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    // Once the child is reaped its sockets are closed, so Start can use the same ports again.
    waitpid(pid, nullptr, 0);
}

bool DayCaster::Serving(int timeoutMs) const {
    for (int waited = 0; waited <= timeoutMs; waited += kPollMs) {
        // Goes straight to str2str, not through the relay, so a probe leaves nothing in the file
        // of sent bytes. A timeout of 5000 gives 51 tries.
        const int fd = connectTo(casterPort_);
        if (fd >= 0) {
            close(fd);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return false;
}

void DayCaster::Restart() {
    Stop();
    Start();
    // Counted after Start: the new process exists by then, but may not be serving yet.
    ++restarts_;
}

void DayCaster::RestartWhenStored(const std::filesystem::path& raw, int stored) {
    // raw and stored are copied because the thread outlives this call. Each call leads to one
    // restart at most.
    watchers_.emplace_back([this, raw, stored] {
        while (!stop_ && storeRecords(raw) < stored)
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        if (!stop_) Restart();
    });
}

// The recording into str2str's input, one epoch a second; a caster started again is fed again.
void DayCaster::feed() {
    // The epoch number outlives a connection, so a restarted caster goes on where the feed
    // stopped; an epoch whose sending failed is sent again from its beginning.
    for (std::size_t epoch = 0; !stop_;) {
        const int fd = connectTo(inputPort_);
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            continue;
        }
        while (!stop_ && sendAll(fd, epochs_[epoch % epochs_.size()])) {
            ++epoch;
            std::this_thread::sleep_for(kEpochPeriod);
        }
        close(fd);
    }
}

void DayCaster::relay() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0) continue;
        const int program = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (program < 0) continue;
        std::lock_guard<std::mutex> hold(lock_);
        carriers_.emplace_back([this, program] { carry(program); });
    }
}

// One connection of the program's: carried both ways until either end closes; what the program
// sends is kept.
void DayCaster::carry(int program) {
    // While str2str is down this fails and the program's connection is closed at once, so the
    // program sees a caster that has gone.
    const int caster = connectTo(casterPort_);
    char block[4096];
    while (caster >= 0 && !stop_) {
        pollfd p[2] = {{program, POLLIN, 0}, {caster, POLLIN, 0}};
        if (poll(p, 2, kPollMs) < 0) break;
        bool open = true;
        for (int side = 0; side < 2 && open; ++side) {
            // A hang-up or error is read too: recv then returns 0 or less once the remaining data
            // is taken, which ends the connection.
            if (!(p[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = recv(p[side].fd, block, sizeof block, 0);
            if (n <= 0) {
                open = false;
                break;
            }
            // Kept before it is passed on, so a request is recorded even if the caster goes down
            // at that moment.
            if (side == 0) keep(block, n);
            open = sendAll(p[1 - side].fd, std::string(block, std::size_t(n)));
        }
        if (!open) break;
    }
    if (caster >= 0) close(caster);
    close(program);
}

void DayCaster::keep(const char* bytes, long length) {
    std::lock_guard<std::mutex> hold(lock_);
    // Opened and closed for each block, so the bytes are in the file when this returns; the lock
    // keeps blocks of different connections from mixing.
    std::ofstream(sent_, std::ios::binary | std::ios::app).write(bytes, length);
}
