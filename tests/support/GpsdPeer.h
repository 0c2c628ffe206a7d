#pragma once
// gpsd as the outside reading of an NMEA stream: its daemon, started by the test in the
// foreground on a port of its own (-N -n -b -S PORT), reads the stream from the far end of a pty
// pair, and gpspipe -w gives its JSON reports. A system gpsd, if any runs, is not touched.
//
//   const std::vector<std::string> reports = GpsdPeer::Decode(sentences);
//   GpsdPeer::Last(reports, "SKY")
//
// Available() tells whether both programs are installed (scripts/setup installs gpsd and
// gpsd-clients); a test asserts it, so that the comparison never vanishes silently.
#include "tests/support/OutsideTools.h"
#include "tests/support/PtyPair.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

class GpsdPeer {
public:
    static std::string Daemon() {
        for (const char* path : {"/usr/sbin/gpsd", "/usr/bin/gpsd", "/usr/local/sbin/gpsd"})
            if (access(path, X_OK) == 0) return path;
        return {};
    }
    static bool Available() {
        return !Daemon().empty() && std::system("command -v gpspipe > /dev/null 2>&1") == 0;
    }

    // gpsd's JSON reports (one object a line) for the sentences, each sent with CR LF, after it
    // has read them all; empty when gpsd or gpspipe did not start.
    static std::vector<std::string> Decode(const std::vector<std::string>& sentences) {
        GpsdPeer peer;
        if (!peer.started()) return {};
        for (const std::string& s : sentences) {
            peer.pty_.Send(s + "\r\n");
            // A receiver's pace: gpsd reads a sentence a read, as from a serial line.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return peer.reportsAfterQuiet();
    }

    // The last report of that class ("SKY", "TPV"), empty when there is none.
    static std::string Last(const std::vector<std::string>& reports, const std::string& kind) {
        const std::string tag = "\"class\":\"" + kind + "\"";
        for (auto it = reports.rbegin(); it != reports.rend(); ++it)
            if (it->find(tag) != std::string::npos) return *it;
        return {};
    }
    static std::vector<std::string> All(const std::vector<std::string>& reports, const std::string& kind) {
        const std::string tag = "\"class\":\"" + kind + "\"";
        std::vector<std::string> out;
        for (const std::string& r : reports)
            if (r.find(tag) != std::string::npos) out.push_back(r);
        return out;
    }

    ~GpsdPeer() {
        for (pid_t pid : {pipe_, daemon_})
            outside::Stop(pid);
        if (!out_.empty()) unlink(out_.c_str());
    }

private:
    GpsdPeer() {
        const int port = freePort();
        if (port <= 0 || Daemon().empty()) return;
        daemon_ =
            outside::SpawnQuiet({Daemon(), "-N", "-n", "-b", "-S", std::to_string(port), pty_.SlavePath()});
        char path[] = "/tmp/pl-gpsd-XXXXXX";
        const int fd = mkstemp(path);
        if (fd < 0) return;
        close(fd);
        out_ = path;
        // gpspipe connects once the daemon listens.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end && !listening(port))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pipe_ = outside::SpawnQuiet({"gpspipe", "-w", "localhost:" + std::to_string(port)}, out_);
        // The watch is on once gpsd has told its devices.
        while (std::chrono::steady_clock::now() < end &&
               read().find("\"class\":\"DEVICES\"") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    bool started() {
        return daemon_ > 0 && pipe_ > 0 && read().find("\"class\":\"DEVICES\"") != std::string::npos;
    }

    // What gpspipe has written so far.
    std::string read() const {
        std::ifstream in(out_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The reports once nothing new has come for a second.
    std::vector<std::string> reportsAfterQuiet() {
        std::string text = read();
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            const std::string now = read();
            if (now == text) break;
            text = now;
        }
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }

    static int freePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        int port = 0;
        if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            port = ntohs(a.sin_port);
        close(s);
        return port;
    }

    static bool listening(int port) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(s);
        return ok;
    }

    PtyPair pty_;
    pid_t daemon_ = 0, pipe_ = 0;
    std::string out_;
};
