#pragma once
// Crash tests: this test program runs again as a writer (one of its disabled tests), which
// acknowledges each completed write with a line on a pipe of its own, and is killed with SIGKILL
// at a chosen moment. Whatever it acknowledged must be in the store afterwards.
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace killed_writer {

constexpr int kAckFd = 3;

// In the writer: the folder its store lives in, empty when the test runs on its own.
inline std::filesystem::path Folder() {
    const char* folder = std::getenv("PL_CRASH_FOLDER");
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

// In the writer: the number of this run.
inline int Run() {
    const char* run = std::getenv("PL_CRASH_RUN");
    return run ? std::atoi(run) : 0;
}

// In the writer: tells the test that a write is complete.
inline void Acknowledge(const std::string& key) {
    const std::string line = key + "\n";
    if (::write(kAckFd, line.data(), line.size()) != ssize_t(line.size())) _exit(2);
}

// Starts the writer test, kills it the given time after its first acknowledgement and answers the
// keys it acknowledged.
inline std::vector<std::string> RunAndKill(const std::string& writerTest, const std::filesystem::path& folder,
                                           int run, std::chrono::milliseconds after) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kAckFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string filter = "--gtest_filter=" + writerTest;
    const char* argv[] = {"/proc/self/exe", "--gtest_also_run_disabled_tests", filter.c_str(), nullptr};
    std::vector<std::string> env = {"PL_CRASH_FOLDER=" + folder.string(),
                                    "PL_CRASH_RUN=" + std::to_string(run)};
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return {};
    }
    // The moment counts from the first acknowledgement, so a slow start (a loaded machine, a
    // sanitizer) does not use it up.
    std::string received;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool started = false, open = true;
    while (open) {
        const auto now = std::chrono::steady_clock::now();
        if (!started && received.find('\n') != std::string::npos) {
            started = true;
            deadline = now + after;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) open = false;
        if (n > 0) received.append(buffer, size_t(n));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // What it wrote before it died is still in the pipe.
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, size_t(n));
    ::close(fds[0]);
    std::vector<std::string> keys;
    for (size_t start = 0, end; (end = received.find('\n', start)) != std::string::npos; start = end + 1)
        keys.push_back(received.substr(start, end - start));
    return keys;
}

} // namespace killed_writer
