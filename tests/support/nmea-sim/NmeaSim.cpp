// An NMEA 0183 receiver as a program, for runs of the whole program against a GNSS receiver on
// its first port:
//   nmea-sim SENTENCES COMMAND [ARGS...]
// opens a pty, plays the sentence file on its far end over and over (one epoch, the lines from
// one ZDA to the next, every 200 ms), runs COMMAND with PL_COM1 naming the pty and ends with
// COMMAND's exit status. Whatever the program writes to the receiver is read and dropped.
#include "tests/support/PtyPair.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr auto kEpochPeriod = std::chrono::milliseconds(200);

std::vector<std::vector<std::string>> epochs(const char* path) {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (out.empty() || line.compare(3, 3, "ZDA") == 0) out.emplace_back();
        out.back().push_back(line + "\r\n");
    }
    return out;
}

void play(int fd, const std::vector<std::vector<std::string>>& all, const std::atomic<bool>& stop) {
    char sink[256];
    for (std::size_t i = 0; !stop; i = (i + 1) % all.size()) {
        for (const std::string& line : all[i])
            if (write(fd, line.data(), line.size()) < 0) break;
        while (read(fd, sink, sizeof sink) > 0) {
        }
        std::this_thread::sleep_for(kEpochPeriod);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: nmea-sim SENTENCES COMMAND [ARGS...]\n");
        return 2;
    }
    const auto all = epochs(argv[1]);
    if (all.empty()) {
        std::fprintf(stderr, "nmea-sim: no sentences in %s\n", argv[1]);
        return 2;
    }
    PtyPair pty;
    if (pty.MasterFd() < 0) {
        std::perror("nmea-sim: pty");
        return 2;
    }
    // Held open so that the master never sees a hang-up while the program has the port closed.
    const int held = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    if (held < 0) {
        std::perror("nmea-sim: slave");
        return 2;
    }
    fcntl(pty.MasterFd(), F_SETFL, fcntl(pty.MasterFd(), F_GETFL) | O_NONBLOCK);
    setenv("PL_COM1", pty.SlavePath().c_str(), 1);
    std::atomic<bool> stop{false};
    std::thread player(play, pty.MasterFd(), std::cref(all), std::cref(stop));
    const pid_t child = fork();
    if (child < 0) {
        std::perror("nmea-sim: fork");
        return 2;
    }
    if (child == 0) {
        close(held);
        execvp(argv[2], argv + 2);
        std::perror("nmea-sim: exec");
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    stop = true;
    player.join();
    close(held);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
