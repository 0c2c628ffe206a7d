#pragma once
// The outside programs and data that scripts/setup installs so that tests can check the program
// against an independent reading (xmllint, GDAL's tools, PROJ's tools, Xvfb, ...). A test that
// needs one fails when it is missing, naming it, so that the check never vanishes silently:
//
//   ASSERT_TRUE(outside::Program("xmllint"));
//   ASSERT_TRUE(outside::Need(server.Available(), "Xvfb"));
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace outside {

// Success when present, else a failure that names what is missing.
inline ::testing::AssertionResult Need(bool present, const std::string& what) {
    if (present) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " is missing; scripts/setup installs it";
}

// Whether the program is on PATH.
inline bool OnPath(const std::string& program) {
    return std::system(("command -v '" + program + "' > /dev/null 2>&1").c_str()) == 0;
}

// The program on PATH.
inline ::testing::AssertionResult Program(const std::string& program) {
    return Need(OnPath(program), program);
}

// The program on PATH started with its output appended to the file (empty: /dev/null) and its
// errors to /dev/null; its pid, or 0 when it did not start.
inline pid_t SpawnQuiet(std::vector<std::string> args, const std::string& output = {}) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.empty() ? "/dev/null" : output.c_str(),
                                     O_WRONLY | O_APPEND, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Asks a started program to end and reaps it; one that stays on past the grace is killed, so a
// peer caught in a wait never hangs the test.
inline void Stop(pid_t pid, std::chrono::milliseconds grace = std::chrono::milliseconds(2000)) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + grace;
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// While it lives, programs started by the test (and their children) find no outside tool on
// PATH, whatever this machine has installed: the branch for a missing tool stays testable.
class NoToolsOnPath {
public:
    NoToolsOnPath() {
        if (const char* path = std::getenv("PATH")) saved_ = path;
        setenv("PATH", "/nonexistent-tools", 1);
    }
    ~NoToolsOnPath() {
        if (saved_)
            setenv("PATH", saved_->c_str(), 1);
        else
            unsetenv("PATH");
    }
    NoToolsOnPath(const NoToolsOnPath&) = delete;
    NoToolsOnPath& operator=(const NoToolsOnPath&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace outside
