#include "tests/e2e/LeftoverReaper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Gone, or a zombie nobody has reaped yet.
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t state = line.rfind(')') + 2;
    return state < line.size() && line[state] == 'Z';
}

// A process that installs the reaper, starts a program in a process group of its own (as the
// day's programs are), tells its pid and waits; SIGKILLed, as CTest's time-out kills a test, it
// takes the program with it.
TEST(LeftoverReaper, AKilledTestTakesTheProgramsItStartedWithIt) {
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        LeftoverReaper reaper;
        reaper.SetUp();
        char sleepName[] = "sleep", seconds[] = "300";
        char* argv[] = {sleepName, seconds, nullptr};
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        pid_t program = 0;
        if (posix_spawnp(&program, "sleep", nullptr, &attributes, argv, environ) != 0) _exit(1);
        if (write(told[1], &program, sizeof program) != sizeof program) _exit(1);
        pause();
        _exit(0);
    }
    close(told[1]);
    pid_t program = 0;
    ASSERT_EQ(read(told[0], &program, sizeof program), ssize_t(sizeof program));
    close(told[0]);
    EXPECT_FALSE(ended(program));
    kill(test, SIGKILL);
    waitpid(test, nullptr, 0);
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = ended(program);
        if (!gone) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(gone) << "the program outlived its killed test";
    if (!gone) kill(program, SIGKILL);
}

} // namespace
