#pragma once
// An X display for a test that opens a window: the desktop's, else (or always, when asked) an
// Xvfb of our own when one is installed. Available() is false when neither can be had; the test
// then fails, as scripts/setup installs Xvfb. Test programs that run side by side start from
// different display numbers so their servers never meet.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

class XServer {
public:
    // own: always a server of our own (no window manager, nothing else on it), for tests that
    // compare the window's pixels.
    explicit XServer(int firstDisplay = 80, bool own = false) {
        const char* display = std::getenv("DISPLAY");
        if (display) previous_ = display;
        if (!own && display && *display) {
            available_ = true;
            return;
        }
        const char* xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) return;
        for (int n = firstDisplay; n < firstDisplay + 10 && !available_; ++n)
            Start(xvfb, n);
    }
    ~XServer() { Stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool Available() const { return available_; }
    // The display's name as DISPLAY gives it.
    std::string Name() const {
        const char* display = std::getenv("DISPLAY");
        return display ? display : "";
    }

private:
    void Start(const char* xvfb, int n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::filesystem::exists(socket) ||
            std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return;
        const std::string name = ":" + std::to_string(n);
        char* argv[] = {const_cast<char*>(xvfb),         const_cast<char*>(name.c_str()),
                        const_cast<char*>("-screen"),    const_cast<char*>("0"),
                        const_cast<char*>("800x700x24"), const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"),        nullptr};
        if (posix_spawn(&pid_, xvfb, nullptr, nullptr, argv, environ) != 0) return;
        // The display is ours once our server holds its lock: another test's server that took the
        // number first makes ours exit at once.
        bool ours = false;
        for (int i = 0; i < 100 && !ours; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return;
            }
            ours = std::filesystem::exists(socket) && lockHolder(n) == pid_;
        }
        if (!ours) {
            Stop();
            return;
        }
        setenv("DISPLAY", name.c_str(), 1);
        available_ = true;
    }
    // The process that holds the display's lock file (its number as text), 0 when none does.
    static pid_t lockHolder(int n) {
        std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
        long pid = 0;
        return lock >> pid ? pid_t(pid) : 0;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
        if (previous_.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", previous_.c_str(), 1);
    }

    pid_t pid_ = 0;
    bool available_ = false;
    std::string previous_;
};
