#pragma once
// Drives a program's window on an X server as a user does: real pointer and key events through
// the XTest extension, the desktop's close through WM_DELETE_WINDOW, and the window's pixels
// read back with XGetImage. Coordinates are the window's own pixels.
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

// A rectangle of a frame's pixels.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A grabbed frame: width by height pixels 0xRRGGBB, rows top first.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool operator==(const Frame&) const = default;
    bool Empty() const { return pixels.empty(); }
    // A PNG file as a frame (empty when it cannot be read); a frame to a PNG file.
    static Frame FromPng(const std::filesystem::path& path);
    bool SavePng(const std::filesystem::path& path) const;
    // How many pixels differ (all of them when the sizes differ); the differing ones in red on a
    // grey copy of this frame.
    int Differences(const Frame& other, Frame* marked = nullptr) const;
    // A copy with the regions' pixels (clipped to the frame) painted one colour, so that two
    // masked frames compare equal whatever the regions held.
    Frame Masked(const std::vector<Area>& regions) const;
};

class XWindowDriver {
public:
    // Connects to the display (its name as DISPLAY gives it); Connected() tells.
    explicit XWindowDriver(const std::string& display);
    ~XWindowDriver();
    XWindowDriver(const XWindowDriver&) = delete;
    XWindowDriver& operator=(const XWindowDriver&) = delete;
    bool Connected() const { return display_ != nullptr; }
    // Whether the server has the XTest extension.
    bool HasXTest() const;

    // Waits up to timeoutMs for a mapped top-level window of the process or of a process it
    // started (a program started by a peer or a launcher that runs it), of the named program
    // when one is named (a launcher's own splash is not the program's window); false when none
    // came.
    bool FindWindowOf(pid_t pid, int timeoutMs, const std::string& program = {});
    bool WindowExists() const;

    // A stylus tap: the pointer moves there, the button goes down and up.
    void Tap(int x, int y);
    // The stylus down at the first point, moved to the second in steps, and up.
    void Drag(int x1, int y1, int x2, int y2);
    // Each character typed by its key, with shift where the keyboard needs it.
    bool Type(const std::string& text);
    // A key pressed and released, by the handheld's virtual-key code.
    bool Key(int virtualKey);
    // The desktop's close of the window.
    void Close();

    // The window's pixels now.
    Frame Grab() const;
    // The frame once it has not changed outside the masked regions for quietMs, waiting at most
    // timeoutMs (the last frame then, and stable false).
    Frame Settled(int quietMs, int timeoutMs, const std::vector<Area>& masks = {},
                  bool* stable = nullptr) const;

private:
    bool pressKeysym(unsigned long keysym);
    bool origin(int& x, int& y) const;

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
};
