#pragma once
// What the real-window runs share: the program started in a process group of its own, the frozen
// wall clock both its runs see, and the replay of a headless run's input in the window.
//
// A headless run of a screen script (program/app/CScreenScript.h) keeps the input it gave, one a
// line, and the screen each input was given on (before/N.png). WalkReplay gives the same input to
// the window through XTest, each once the window shows that screen, so that a tap meets the
// control the headless run tapped.
#include "tests/window/XWindowDriver.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// Both runs see the same frozen wall clock (the timers keep the real one), so that what the
// program stamps with the time (the raw file's job record) is the same in both.
inline constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
std::map<std::string, std::string> FrozenClock(std::map<std::string, std::string> env);

// The non-empty lines of a file.
std::vector<std::string> InputLines(const std::filesystem::path& file);

// A program started in a process group of its own with its own environment entries over the
// test's; the group (a peer and the program it runs) is stopped when it is left.
class WalkProgram {
public:
    WalkProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env);
    ~WalkProgram();
    WalkProgram(const WalkProgram&) = delete;
    WalkProgram& operator=(const WalkProgram&) = delete;
    pid_t Pid() const { return pid_; }
    // The exit code once the program ended within the time, -1 when it did not (or was killed).
    int Wait(int timeoutMs);

private:
    pid_t pid_ = 0;
};

class WalkReplay {
public:
    struct Timing {
        // A window is settled when its pixels stay the same this long; once it shows the headless
        // screen it only has to hold it a little while (a paint on its way would change it). A step
        // waits at most the time-out.
        int quietMs = 700;
        int matchedQuietMs = 150;
        int settleTimeoutMs = 20000;
        int pollMs = 20;
        // The share of a screen's pixels that may differ from the headless one for the window to
        // show "that screen": 0 for a pixel-exact walk, more where live values (a receiver's
        // position, an instrument's readings) change the screen between the runs.
        double tolerance = 0.0;
    };

    // out: the headless run's folder (before/N.png); the window's screens go to out/window.
    // masks: regions left out of every comparison that paces the input.
    WalkReplay(XWindowDriver& window, std::filesystem::path out, std::vector<Area> masks, Timing timing);

    // Called at each "shot NAME" of the input.
    std::function<void(const std::string& name)> onShot;

    // Input `index` in the window; false when it cannot be given.
    bool Give(const std::string& line, size_t index);

    // Waits until the window shows `expected` (an empty frame: not at all) outside the regions,
    // for at most the settling time, and then until it settles.
    Frame Reached(const Frame& expected, const std::vector<Area>& regions, bool* settled = nullptr) const;
    // Whether two frames are the same screen within the tolerance.
    bool Alike(const Frame& a, const Frame& b, const std::vector<Area>& regions) const;

private:
    void ready(size_t index) const;

    XWindowDriver& window_;
    std::filesystem::path out_;
    std::vector<Area> masks_;
    Timing timing_;
};
