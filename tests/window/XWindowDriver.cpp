/*
 * Finds a program's window by walking process parentage, sends it synthetic input, and turns its
 * pixels into frames that can be compared, masked and stored as PNG. One X connection and one
 * window id are shared by the driver's methods: the constructor opens the connection, FindWindowOf
 * fills in the id, and input, closing and grabbing then act on that id. Tap, Drag and Close don't
 * test either of them, so they need a connected display and a successful FindWindowOf first.
 * Settled builds on Grab and Frame::Masked to wait until the picture stops changing.
 */
#include "tests/window/XWindowDriver.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The handheld's virtual-key codes the walks press, as desktop keys.
unsigned long keysymOf(int vk) {
    // Letters map to the lowercase keysym, which is the unshifted one, so pressKeysym adds no
    // shift: 'C' gives XK_a + 2, that is XK_c.
    if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
    // Twelve function keys in a row: 0x74 gives XK_F1 + 4, that is XK_F5.
    if (vk >= 0x70 && vk <= 0x7B) return XK_F1 + (vk - 0x70);
    switch (vk) {
    case 0x08:
        return XK_BackSpace;
    case 0x09:
        return XK_Tab;
    case 0x0D:
        return XK_Return;
    case 0x1B:
        return XK_Escape;
    case 0x20:
        return XK_space;
    case 0x21:
        return XK_Prior;
    case 0x22:
        return XK_Next;
    case 0x23:
        return XK_End;
    case 0x24:
        return XK_Home;
    case 0x25:
        return XK_Left;
    case 0x26:
        return XK_Up;
    case 0x27:
        return XK_Right;
    case 0x28:
        return XK_Down;
    case 0x2E:
        return XK_Delete;
    default:
        return NoSymbol;
    }
}

// The process a window says it belongs to, 0 when it says nothing.
pid_t pidOf(Display* d, Window w) {
    // With True the atom is only looked up, not created; None means that nobody on this server has
    // used the name yet, so no window can carry the property.
    const Atom property = XInternAtom(d, "_NET_WM_PID", True);
    if (property == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    // Xlib hands back format 32 data as an array of longs, even where a long has 64 bits, hence
    // the read through unsigned long.
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        pid = pid_t(*reinterpret_cast<unsigned long*>(data));
    // Xlib may allocate the buffer even when the checks above reject the answer, so it is freed
    // apart from them.
    if (data) XFree(data);
    return pid;
}

// The parent of a process, 0 when it cannot be read.
pid_t parentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    // An unreadable file leaves the text empty, no parenthesis is found, and the result is 0.
    std::getline(stat, text);
    // The command name in parentheses may hold blanks; the state and the parent follow it.
    const auto close = text.rfind(')');
    // The search runs from the end because the name may itself hold a ')': in "42 (a) b) S 7" the
    // last one is followed by state S and parent 7.
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

// Whether the process is `ancestor` or was started by it, or by what it started.
bool startedBy(pid_t pid, pid_t ancestor) {
    // Depth 0 is the process itself, so up to four generations above it are tried. A parent of 0
    // (unreadable) or 1 ends the walk.
    constexpr int kMaxDepth = 4;
    for (int depth = 0; pid > 1 && depth <= kMaxDepth; ++depth, pid = parentOf(pid))
        if (pid == ancestor) return true;
    return false;
}

// The program a process runs, as the kernel names it (at most 15 characters).
std::string commandOf(pid_t pid) {
    // The comparison in FindWindowOf is exact, so a program name longer than 15 characters has to
    // be given cut to its first 15.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

Frame Frame::FromPng(const std::filesystem::path& path) {
    Frame frame;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        frame.width = cairo_image_surface_get_width(png);
        frame.height = cairo_image_surface_get_height(png);
        // A row may be padded beyond width * 4 bytes, so rows are located by the stride.
        const int stride = cairo_image_surface_get_stride(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        frame.pixels.resize(std::size_t(frame.width) * std::size_t(frame.height));
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                std::uint32_t v;
                std::memcpy(&v, data + y * stride + 4 * x, 4);
                // The top byte is alpha or unused; dropping it lets these pixels compare equal to
                // those from Grab, which drops it too.
                frame.pixels[std::size_t(y) * std::size_t(frame.width) + std::size_t(x)] = v & 0xFFFFFF;
            }
    }
    cairo_surface_destroy(png);
    return frame;
}

bool Frame::SavePng(const std::filesystem::path& path) const {
    if (Empty()) return false;
    // RGB24 keeps each pixel in 32 bits with the top byte unused, the same layout as the frame's
    // pixels, so whole rows can be copied.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < height; ++y)
        std::memcpy(data + y * stride, &pixels[std::size_t(y) * std::size_t(width)], std::size_t(width) * 4);
    // Cairo has to be told that the pixels were written behind its back before it reads them
    // again.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

int Frame::Differences(const Frame& other, Frame* marked) const {
    // At least 1, so that an empty frame against a filled one still counts as different. The
    // marked frame is left untouched in this case.
    if (width != other.width || height != other.height) return std::max(width * height, 1);
    int count = 0;
    if (marked) *marked = *this;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const bool differs = pixels[i] != other.pixels[i];
        count += differs ? 1 : 0;
        if (!marked) continue;
        // Dividing the sum of three channels by 6 halves their average, so grey is at most 765 / 6
        // = 127. Adding 0x40 to each channel then reaches at most 0xBF and never carries into the
        // next: white becomes 0xBFBFBF, black 0x404040.
        const std::uint32_t grey =
            ((pixels[i] >> 16 & 0xFF) + (pixels[i] >> 8 & 0xFF) + (pixels[i] & 0xFF)) / 6;
        marked->pixels[i] = differs ? 0xFF0000 : (grey << 16 | grey << 8 | grey) + 0x404040;
    }
    return count;
}

// Clipping is done by the loop bounds: a region at x = -5 with width 20 paints columns 0 to 14,
// and one wholly outside paints nothing. Frames must be masked with the same regions to compare
// equal.
Frame Frame::Masked(const std::vector<Area>& regions) const {
    Frame masked = *this;
    for (const Area& r : regions)
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, height); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, width); ++x)
                masked.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 0xFF00FF;
    return masked;
}

// A failed connection leaves a null pointer, which Connected() reports.
XWindowDriver::XWindowDriver(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XWindowDriver::~XWindowDriver() {
    if (display_) XCloseDisplay(display_);
}

bool XWindowDriver::HasXTest() const {
    int event = 0, error = 0, major = 0, minor = 0;
    return display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

// Polls the root window's direct children every 100 ms and keeps the first match. The deadline is
// tested before each look, so a timeout of 0 returns false without looking.
bool XWindowDriver::FindWindowOf(pid_t pid, int timeoutMs, const std::string& program) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (display_ && std::chrono::steady_clock::now() < end) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !window_; ++i) {
                XWindowAttributes a;
                const pid_t owner = pidOf(display_, children[i]);
                // The tests run from owner to map state; a window that exists but isn't viewable
                // yet is passed over and looked at again in the next round.
                if (owner > 0 && startedBy(owner, pid) && (program.empty() || commandOf(owner) == program) &&
                    XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
                    window_ = children[i];
            }
            if (children) XFree(children);
        }
        if (window_) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

bool XWindowDriver::WindowExists() const {
    if (!display_ || !window_) return false;
    // A window that has gone answers with an error, which must not end the test program.
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes a;
    const bool exists = XGetWindowAttributes(display_, window_, &a) != 0;
    // Errors arrive asynchronously; the sync brings in those still pending while the quiet handler
    // is installed, before the process-wide one is restored.
    XSync(display_, False);
    XSetErrorHandler(old);
    return exists;
}

// Gives the window's top left corner in root coordinates, which XTest motion uses. Tap and Drag
// ask for it on each call, so a window moved in between is still hit.
bool XWindowDriver::origin(int& x, int& y) const {
    Window child = 0;
    return XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

void XWindowDriver::Tap(int x, int y) {
    int ox = 0, oy = 0;
    if (!origin(ox, oy)) return;
    XTestFakeMotionEvent(display_, DefaultScreen(display_), ox + x, oy + y, CurrentTime);
    // Requests wait in Xlib's buffer until flushed; without a flush before each pause, motion,
    // press and release would reach the server together.
    XFlush(display_);
    std::this_thread::sleep_for(30ms);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XFlush(display_);
    std::this_thread::sleep_for(60ms);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void XWindowDriver::Drag(int x1, int y1, int x2, int y2) {
    constexpr int kSteps = 10;
    int ox = 0, oy = 0;
    if (!origin(ox, oy)) return;
    const int screen = DefaultScreen(display_);
    XTestFakeMotionEvent(display_, screen, ox + x1, oy + y1, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XFlush(display_);
    for (int i = 1; i <= kSteps; ++i) {
        std::this_thread::sleep_for(30ms);
        // Multiplying before dividing keeps the steps even and lands exactly on the end point:
        // from 10 to 45 the positions are 13, 17, 20 and so on up to 45.
        XTestFakeMotionEvent(display_, screen, ox + x1 + (x2 - x1) * i / kSteps,
                             oy + y1 + (y2 - y1) * i / kSteps, CurrentTime);
        XFlush(display_);
    }
    std::this_thread::sleep_for(30ms);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

// False means that the keyboard has no key for the keysym, and nothing is sent; true means that
// the events were sent, not that the program has handled them.
bool XWindowDriver::pressKeysym(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return false;
    // The key's second level needs shift: capitals and the shifted signs.
    const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
    const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
    XFlush(display_);
    std::this_thread::sleep_for(30ms);
    return true;
}

bool XWindowDriver::Type(const std::string& text) {
    bool ok = true;
    // Printable ASCII: a character's keysym is its code.
    for (unsigned char c : text)
        ok = (c >= 0x20 && c < 0x7F && pressKeysym(c)) && ok;
    return ok;
}

bool XWindowDriver::Key(int virtualKey) {
    const unsigned long keysym = keysymOf(virtualKey);
    return keysym != NoSymbol && pressKeysym(keysym);
}

// Only asks: the message goes to the client that created the window, which decides what to do. The
// call doesn't wait, so the window may still exist when it returns.
void XWindowDriver::Close() {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &e);
    XFlush(display_);
}

Frame XWindowDriver::Grab() const {
    Frame frame;
    // A window that is gone gives an empty frame, as does a failed image request below.
    if (!WindowExists()) return frame;
    XWindowAttributes a;
    XGetWindowAttributes(display_, window_, &a);
    XImage* image =
        XGetImage(display_, window_, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) return frame;
    frame.width = a.width;
    frame.height = a.height;
    frame.pixels.resize(std::size_t(a.width) * std::size_t(a.height));
    // The usual 24-bit visual in 32-bit pixels is read row by row; anything else pixel by pixel.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                        image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                        image->blue_mask == 0xFF;
    for (int y = 0; y < a.height; ++y) {
        std::uint32_t* row = &frame.pixels[std::size_t(y) * std::size_t(a.width)];
        if (direct) {
            std::memcpy(row, image->data + std::size_t(y) * std::size_t(image->bytes_per_line),
                        std::size_t(a.width) * 4);
            for (int x = 0; x < a.width; ++x)
                row[x] &= 0xFFFFFF;
            continue;
        }
        for (int x = 0; x < a.width; ++x)
            row[x] = std::uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return frame;
}

// Comparison uses the masked copies, but the frame returned is unmasked and dates from the last
// change outside the masks, so masked regions may show older content than the screen.
Frame XWindowDriver::Settled(int quietMs, int timeoutMs, const std::vector<Area>& masks, bool* stable) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Frame last = Grab();
    Frame lastMasked = last.Masked(masks);
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(25ms);
        Frame now = Grab();
        Frame nowMasked = now.Masked(masks);
        // Any change restarts the quiet period. With quietMs 200, a change 150 ms in means another
        // 200 ms of equal grabs from there.
        if (nowMasked != lastMasked) {
            last = std::move(now);
            lastMasked = std::move(nowMasked);
            since = std::chrono::steady_clock::now();
            continue;
        }
        // Reached only after a grab equal to the one before, so even quietMs 0 takes two grabs.
        // Empty frames are equal as well: a window that has gone settles as an empty frame with
        // stable true.
        if (std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(quietMs)) {
            if (stable) *stable = true;
            return last;
        }
    }
    if (stable) *stable = false;
    return last;
}
