#include "tests/e2e/LeftoverReaper.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How long the marked processes have to end on SIGTERM before SIGKILL, and how often they are
// looked for meanwhile; the SIGKILL rounds repeat until a round finds none (a process forked
// during one round is found in the next).
constexpr auto kTermGrace = 3s;
constexpr auto kRoundPause = 100ms;
constexpr int kKillRounds = 50;

// Whether the process's environment holds the entry `mark` ("NAME=VALUE").
bool carries(pid_t pid, const std::string& mark) {
    const int fd = open(("/proc/" + std::to_string(pid) + "/environ").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string environment;
    char block[4096];
    for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
        environment.append(block, std::size_t(n));
    close(fd);
    for (std::size_t at = 0; at < environment.size();) {
        const std::size_t end = environment.find('\0', at);
        const std::string_view entry(environment.data() + at,
                                     (end == std::string::npos ? environment.size() : end) - at);
        if (entry == mark) return true;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

// Every live process but this one that carries the mark.
std::vector<pid_t> marked(const std::string& mark) {
    std::vector<pid_t> out;
    DIR* proc = opendir("/proc");
    if (!proc) return out;
    while (const dirent* e = readdir(proc)) {
        const pid_t pid = pid_t(std::atoi(e->d_name));
        if (pid > 0 && pid != getpid() && carries(pid, mark)) out.push_back(pid);
    }
    closedir(proc);
    return out;
}

int signalAll(const std::string& mark, int signal) {
    const std::vector<pid_t> found = marked(mark);
    for (pid_t pid : found)
        kill(pid, signal);
    return int(found.size());
}

// The reaper's life: wait for the test to end, then end what it left.
[[noreturn]] void reap(int testEnded, const std::string& mark) {
    char byte;
    while (read(testEnded, &byte, 1) != 0) {
    }
    if (signalAll(mark, SIGTERM) > 0) {
        for (auto waited = 0ms; waited < kTermGrace && !marked(mark).empty(); waited += kRoundPause)
            std::this_thread::sleep_for(kRoundPause);
    }
    for (int round = 0; round < kKillRounds && signalAll(mark, SIGKILL) > 0; ++round)
        std::this_thread::sleep_for(kRoundPause);
    _exit(0);
}

} // namespace

void LeftoverReaper::SetUp() {
    const std::string value = std::to_string(getpid()) + "-" +
                              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    // Only the test holds the write end: the programs it starts close it at their exec.
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const pid_t reaper = fork();
    ASSERT_GE(reaper, 0);
    if (reaper == 0) {
        // Out of the test's session (a terminal's Ctrl-C ends the test, not the reaper) and off
        // CTest's output pipe, which it must not hold open either.
        setsid();
        const int null = open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd)
            dup2(null, fd);
        dup2(ends[0], 3);
        close_range(4, ~0U, 0);
        reap(3, std::string(kMark) + "=" + value);
    }
    close(ends[0]);
    // The reaper is not waited for: it ends after this process, and init takes it.
    ASSERT_EQ(setenv(kMark, value.c_str(), 1), 0);
    mark_ = std::string(kMark) + "=" + value;
}
