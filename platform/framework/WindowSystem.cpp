#include "platform/framework/WindowSystem.h"

#include "platform/display/Display.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/StandardClasses.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/framework/WindowScrollBars.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <deque>
#include <future>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

namespace {

struct ClassEntry {
    CString name;
    WNDCLASS wc;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    DWORD due;
    TIMERPROC proc;
};

// A message posted from any thread; a task runs a function on the user-interface thread.
struct Posted {
    MSG msg;
    std::function<void()> task;
};

wchar_t lowered(wchar_t c) {
    return wchar_t(std::towlower(wint_t(c)));
}

// Class names match whatever their case; transparent, so that a lookup builds no string.
struct ClassNameLess {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](wchar_t x, wchar_t y) { return lowered(x) < lowered(y); });
    }
};

struct State {
    std::thread::id uiThread = std::this_thread::get_id();
    std::map<std::wstring, ClassEntry, ClassNameLess> classes;
    // By handle less kFirstHandle: handles are given in turn and never again, so a lookup is an
    // index, and a destroyed window leaves an empty slot.
    std::vector<std::unique_ptr<WindowRecord>> windows;
    std::vector<HWND> topLevels; // top first
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7FFF0000;
    std::set<UINT> keysDown;
    SIZE screen{240, 320};
    // A press on the content of a window that scrolls by dragging, held until it is a tap or a
    // drag.
    struct HeldPress {
        HWND target = nullptr; // where the stylus went down
        HWND pan = nullptr;    // the window that scrolls
        POINT at{};
        POINT last{};
        DWORD time = 0;
        bool dragging = false;
    };
    HeldPress held;
    // Double-click detection
    HWND lastDownWindow = nullptr;
    DWORD lastDownTime = 0;
    POINT lastDownPoint;

    std::mutex queueLock;
    std::deque<Posted> queue;
    bool quitPosted = false;
    int quitCode = 0;
    void (*createHook)(HWND) = nullptr;
};

constexpr std::uintptr_t kFirstHandle = 0x100;

State& state() {
    static State s;
    return s;
}

void ensureStandardClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterStandardClasses();
}

std::wstring_view classKey(LPCTSTR name) {
    return name ? std::wstring_view(name) : std::wstring_view();
}

bool rectEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return rectEmpty(r) ? RECT{} : r;
}

RECT unite(const RECT& a, const RECT& b) {
    if (rectEmpty(a)) return b;
    if (rectEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT offset(RECT r, int dx, int dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

std::vector<HWND>& siblingsOf(WindowRecord& w) {
    if (!w.parent) return state().topLevels;
    return WindowSystem::Find(w.parent)->children;
}

// The first visible window, in the order windows are drawn (parents before children, lower before
// higher), that the test takes; null for none.
template <class Test> HWND firstDrawn(const std::vector<HWND>& list, const Test& test) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const WindowRecord* w = WindowSystem::Find(*it);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (test(*it, *w)) return *it;
        if (HWND found = firstDrawn(w->children, test)) return found;
    }
    return nullptr;
}

// Built anew for each use, as a paint may show, hide or destroy windows; the last order's length
// sizes the next, which then needs no growing.
std::vector<HWND> drawingOrder() {
    static size_t lastLength = 0;
    std::vector<HWND> out;
    out.reserve(lastLength);
    firstDrawn(state().topLevels, [&out](HWND h, const WindowRecord&) {
        out.push_back(h);
        return false;
    });
    lastLength = out.size();
    return out;
}

// (0,0)-(w,h) of the window's client area, inside those insets.
RECT clientRectOf(const WindowRecord& w, const RECT& in) {
    LONG cx = w.rect.right - w.rect.left - in.left - in.right;
    LONG cy = w.rect.bottom - w.rect.top - in.top - in.bottom;
    return RECT{0, 0, std::max<LONG>(cx, 0), std::max<LONG>(cy, 0)};
}

struct ClientOnScreen {
    POINT origin;
    RECT visible; // clipped by the ancestors' client areas
};

// The window's client area placed in its parent's, or on the screen for none.
ClientOnScreen placedIn(const WindowRecord& w, const ClientOnScreen* parent) {
    const RECT in = WindowSystem::NonClientInsets(w);
    ClientOnScreen c{POINT{w.rect.left + in.left, w.rect.top + in.top}, clientRectOf(w, in)};
    if (!parent) {
        c.visible = offset(c.visible, c.origin.x, c.origin.y);
        return c;
    }
    c.origin.x += parent->origin.x;
    c.origin.y += parent->origin.y;
    c.visible = intersect(offset(c.visible, c.origin.x, c.origin.y), parent->visible);
    return c;
}

// One walk up the ancestors: each one's origin and clip serve the window below it.
ClientOnScreen clientOnScreen(const WindowRecord& w) {
    const WindowRecord* above = w.parent ? WindowSystem::Find(w.parent) : nullptr;
    if (!above) return placedIn(w, nullptr);
    const ClientOnScreen parent = clientOnScreen(*above);
    return placedIn(w, &parent);
}

// The same over one walk down the drawing order, where siblings follow one another: the last
// parent's placement is kept, so that it is worked out once for its children, not once for each.
// Valid while no window moves.
class Placements {
public:
    ClientOnScreen Of(const WindowRecord& w) {
        const WindowRecord* above = w.parent ? WindowSystem::Find(w.parent) : nullptr;
        if (!above) return placedIn(w, nullptr);
        if (above != parent_) {
            parent_ = above;
            placement_ = clientOnScreen(*above);
        }
        return placedIn(w, &placement_);
    }

private:
    const WindowRecord* parent_ = nullptr;
    ClientOnScreen placement_{};
};

bool contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// A window keeps one update rectangle, so two dirty areas become the rectangle around both. True
// when that rectangle takes in more than the areas given: the window's paint then covers windows
// drawn over it that neither area touched.
bool addUpdate(WindowRecord& w, const RECT& clientRect, bool erase) {
    if (rectEmpty(clientRect)) return false;
    w.erase = w.erase || erase;
    if (!w.hasUpdate) {
        w.update = clientRect;
        w.hasUpdate = true;
        return false;
    }
    const RECT before = w.update;
    w.update = unite(before, clientRect);
    return !contains(before, clientRect) && !contains(clientRect, before);
}

void invalidateScreen(const RECT& screenRect, size_t from, const std::vector<HWND>& order);

// What is drawn over the window at position `index` repaints where the window's update
// rectangle lies.
void invalidateOver(size_t index, const std::vector<HWND>& order) {
    WindowRecord* w = WindowSystem::Find(order[index]);
    const ClientOnScreen c = clientOnScreen(*w);
    RECT onScreen = intersect(offset(w->update, c.origin.x, c.origin.y), c.visible);
    if (!rectEmpty(onScreen)) invalidateScreen(onScreen, index + 1, order);
}

// Marks a screen area dirty in every visible window drawn over it from position `from` on.
void invalidateScreen(const RECT& screenRect, size_t from, const std::vector<HWND>& order) {
    Placements placements;
    for (size_t i = from; i < order.size(); ++i) {
        WindowRecord* w = WindowSystem::Find(order[i]);
        if (!w->redraw) continue;
        const ClientOnScreen c = placements.Of(*w);
        RECT vis = intersect(c.visible, screenRect);
        if (rectEmpty(vis)) continue;
        if (addUpdate(*w, offset(vis, -c.origin.x, -c.origin.y), true)) invalidateOver(i, order);
    }
}

// A screen area uncovered or changed: everything drawn there repaints.
void invalidateScreen(const RECT& screenRect) {
    invalidateScreen(screenRect, 0, drawingOrder());
}

// A screen area a window left: it goes back to the desktop's white and everything drawn there
// repaints, so no piece of the window stays where the windows beneath paint only a part or
// nothing. The frame shown after the paints has it all.
void uncoverScreen(HWND hwnd, RECT screenRect) {
    // A child shows only inside its parent's client area.
    if (WindowRecord* w = WindowSystem::Find(hwnd); w && w->parent)
        screenRect = intersect(screenRect, WindowSystem::VisibleClientOnScreen(w->parent));
    if (rectEmpty(screenRect)) return;
    Display& display = Display::Current();
    cairo_t* cr = cairo_create(display.Surface());
    cairo_rectangle(cr, screenRect.left, screenRect.top, screenRect.right - screenRect.left,
                    screenRect.bottom - screenRect.top);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    display.Painted(screenRect);
    invalidateScreen(screenRect);
}

bool isAncestor(HWND ancestor, HWND hwnd) {
    for (WindowRecord* w = WindowSystem::Find(hwnd); w; w = WindowSystem::Find(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

HWND topLevelOf(HWND hwnd) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    while (w && w->parent)
        w = WindowSystem::Find(w->parent);
    return w ? w->handle : nullptr;
}

void activate(HWND top) {
    State& s = state();
    if (top == s.active) return;
    HWND old = s.active;
    s.active = top;
    if (WindowSystem::IsWindow(old)) WindowSystem::Send(old, WM_ACTIVATE, WA_INACTIVE, LPARAM(top));
    if (top) WindowSystem::Send(top, WM_ACTIVATE, WA_ACTIVE, LPARAM(old));
}

bool takeDueTimer(MSG& msg, HWND filter) {
    State& s = state();
    DWORD now = MessageClock::Now();
    for (auto& t : s.timers) {
        if (filter && t.hwnd != filter) continue;
        if (LONG(now - t.due) < 0) continue;
        t.due = now + t.elapse;
        msg = MSG{t.hwnd, WM_TIMER, t.id, LPARAM(t.proc), now, {}};
        return true;
    }
    return false;
}

bool takePaint(MSG& msg, HWND filter) {
    const HWND h = firstDrawn(state().topLevels, [filter](HWND candidate, const WindowRecord& w) {
        return w.hasUpdate && (!filter || isAncestor(filter, candidate));
    });
    if (!h) return false;
    msg = MSG{h, WM_PAINT, 0, 0, MessageClock::Now(), {}};
    return true;
}

// Takes the next posted item; tasks run here and are not returned.
bool takePosted(MSG& msg, bool remove) {
    State& s = state();
    while (true) {
        Posted p;
        {
            std::lock_guard lock(s.queueLock);
            if (s.queue.empty()) return false;
            if (!remove && !s.queue.front().task) {
                msg = s.queue.front().msg;
                return true;
            }
            p = std::move(s.queue.front());
            s.queue.pop_front();
        }
        if (!p.task) {
            msg = p.msg;
            return true;
        }
        p.task();
    }
}

bool quitPending(MSG& msg, bool remove) {
    State& s = state();
    std::lock_guard lock(s.queueLock);
    if (!s.quitPosted) return false;
    if (remove) s.quitPosted = false;
    msg = MSG{nullptr, WM_QUIT, WPARAM(s.quitCode), 0, MessageClock::Now(), {}};
    return true;
}

// A frame is shown only when no window waits to be painted, so it is never a half-painted one.
void showIfAllPainted() {
    MSG m;
    if (!takePaint(m, nullptr)) Display::Current().ShowPainted();
}

void removeFromList(std::vector<HWND>& list, HWND h) {
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
}

void destroyTree(HWND hwnd) {
    State& s = state();
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w || w->destroying) return;
    w->destroying = true;
    // Owned windows go first, as their owner's lifetime bounds theirs. The list is copied, as
    // destroying changes it, only when there is one to destroy.
    const auto owned = [hwnd](HWND top) {
        const WindowRecord* t = WindowSystem::Find(top);
        return t && t->owner == hwnd;
    };
    if (std::any_of(s.topLevels.begin(), s.topLevels.end(), owned))
        for (HWND top : std::vector<HWND>(s.topLevels))
            if (owned(top)) destroyTree(top);
    WindowSystem::Send(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : std::vector<HWND>(WindowSystem::Find(hwnd)->children))
        destroyTree(child);
    s.timers.erase(
        std::remove_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
        s.timers.end());
    if (s.capture == hwnd) s.capture = nullptr;
    if (s.focus == hwnd) s.focus = nullptr;
    if (s.active == hwnd) s.active = nullptr;
    if (s.lastDownWindow == hwnd) s.lastDownWindow = nullptr;
    WindowSystem::Send(hwnd, WM_NCDESTROY, 0, 0);
    w = WindowSystem::Find(hwnd);
    removeFromList(siblingsOf(*w), hwnd);
    auto temporary = std::move(w->temporary); // its wrapper outlives the record it looks at
    s.windows[std::uintptr_t(hwnd) - kFirstHandle].reset();
    temporary.reset();
}

void sendMoveAndSize(HWND hwnd, bool moved, bool sized) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w) return;
    RECT c = WindowSystem::ClientRect(hwnd);
    RECT in = WindowSystem::NonClientInsets(*w);
    if (moved) WindowSystem::Send(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + in.left, w->rect.top + in.top));
    if (sized) WindowSystem::Send(hwnd, WM_SIZE, 0, MAKELPARAM(c.right, c.bottom));
}

// A key-down's lParam carries, above the bits of the key's state, the character the display says
// the key typed; TranslateMessage gives that one in place of the key's own.
constexpr int kTypedShift = 32;
static_assert(sizeof(LPARAM) * 8 >= kTypedShift + 32);

// With Ctrl a letter gives its control character (Ctrl+A is 1), which edits take as their
// commands and everything else ignores; it never types the letter.
wchar_t charOfKey(UINT vk, bool shift, bool control) {
    if (vk >= 'A' && vk <= 'Z' && control) return wchar_t(vk - 'A' + 1);
    if (control) return 0;
    if (vk >= 'A' && vk <= 'Z') return shift ? wchar_t(vk) : wchar_t(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return wchar_t(vk);
    switch (vk) {
    case VK_SPACE:
        return L' ';
    case VK_RETURN:
        return L'\r';
    case VK_BACK:
        return L'\b';
    case VK_TAB:
        return L'\t';
    case VK_ESCAPE:
        return 27;
    case 0xBE:
        return L'.';
    case 0xBD:
        return L'-';
    case 0xBC:
        return L',';
    default:
        return 0;
    }
}

} // namespace

namespace {
void takeInput(const InputEvent& e);
}

HWND ToHandle(std::uintptr_t value) {
    return reinterpret_cast<HWND>(value);
}

bool WindowSystem::RegisterClass(const WNDCLASS& wc) {
    ensureStandardClasses();
    if (!wc.lpszClassName || !wc.lpfnWndProc) return false;
    auto& classes = state().classes;
    const auto [at, added] = classes.try_emplace(std::wstring(classKey(wc.lpszClassName)),
                                                 ClassEntry{CString(wc.lpszClassName), wc});
    if (!added) return false;
    at->second.wc.lpszClassName = at->second.name;
    return true;
}

bool WindowSystem::IsClassRegistered(LPCTSTR name) {
    ensureStandardClasses();
    return state().classes.count(classKey(name)) != 0;
}

HWND WindowSystem::Create(DWORD exStyle, LPCTSTR className, LPCTSTR text, DWORD style, int x, int y, int cx,
                          int cy, HWND parent, int id, LPVOID param) {
    ensureStandardClasses();
    State& s = state();
    auto cls = s.classes.find(classKey(className));
    if (cls == s.classes.end()) return nullptr;
    bool child = (style & WS_CHILD) != 0;
    if (child && !Find(parent)) return nullptr;

    auto rec = std::make_unique<WindowRecord>();
    HWND h = ToHandle(kFirstHandle + s.windows.size());
    rec->handle = h;
    rec->className = cls->second.name;
    rec->proc = cls->second.wc.lpfnWndProc;
    rec->classStyle = cls->second.wc.style;
    rec->style = style & ~WS_VISIBLE;
    rec->exStyle = exStyle;
    rec->id = child ? id : 0;
    rec->rect = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    rec->text = text ? text : L"";
    rec->parent = child ? parent : nullptr;
    rec->owner = child ? nullptr : (parent ? topLevelOf(parent) : nullptr);
    if (WindowRecord* p = Find(parent); p && child) rec->font = p->font;
    WindowRecord* w = rec.get();
    s.windows.push_back(std::move(rec));
    if (child)
        Find(parent)->children.push_back(h); // later children lie below, so tab order is creation order
    else
        s.topLevels.insert(s.topLevels.begin(), h);

    if (s.createHook) s.createHook(h);
    CREATESTRUCT cs{param, nullptr, w->parent, cy, cx, y, x, LONG(style), text, className, exStyle};
    if (!Send(h, WM_NCCREATE, 0, LPARAM(&cs)) || Send(h, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        Destroy(h);
        return nullptr;
    }
    if (!IsWindow(h)) return nullptr;
    sendMoveAndSize(h, true, true);
    if (style & WS_VISIBLE) Show(h, SW_SHOW);
    return h;
}

bool WindowSystem::Destroy(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w) return false;
    if (w->destroying) return true;
    bool hadFocus = isAncestor(hwnd, state().focus);
    if (IsVisible(hwnd)) {
        RECT r = WindowRectOnScreen(hwnd);
        w->style &= ~WS_VISIBLE;
        uncoverScreen(hwnd, r);
    }
    w->style &= ~WS_VISIBLE;
    // The focus leaves without a word: what goes may be a field whose dialog's object is half
    // destroyed already (its other members gone), and a handler of the focus leaving would use it.
    if (hadFocus) state().focus = nullptr;
    destroyTree(hwnd);
    return true;
}

WindowRecord* WindowSystem::Find(HWND hwnd) {
    const auto& windows = state().windows;
    // A handle below the first wraps round to a slot past the end.
    const std::uintptr_t slot = std::uintptr_t(hwnd) - kFirstHandle;
    return slot < windows.size() ? windows[slot].get() : nullptr;
}

std::vector<HWND> WindowSystem::TopLevelWindows() {
    return state().topLevels;
}

LRESULT WindowSystem::Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (!IsUiThread()) {
        // A window belongs to its thread: another thread's send waits for the loop to run it.
        auto done = std::make_shared<std::promise<LRESULT>>();
        auto result = done->get_future();
        PostTask([=] { done->set_value(Send(hwnd, msg, wp, lp)); });
        return result.get();
    }
    WindowRecord* w = Find(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, msg, wp, lp);
}

bool WindowSystem::Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    State& s = state();
    {
        std::lock_guard lock(s.queueLock);
        s.queue.push_back(Posted{MSG{hwnd, msg, wp, lp, MessageClock::Now(), {}}, {}});
    }
    Display::WakeCurrent();
    return true;
}

void WindowSystem::PostTask(std::function<void()> task) {
    State& s = state();
    {
        std::lock_guard lock(s.queueLock);
        s.queue.push_back(Posted{MSG{}, std::move(task)});
    }
    Display::WakeCurrent();
}

void WindowSystem::PostQuit(int exitCode) {
    State& s = state();
    {
        std::lock_guard lock(s.queueLock);
        s.quitPosted = true;
        s.quitCode = exitCode;
    }
    Display::WakeCurrent();
}

bool WindowSystem::Peek(MSG& msg, bool remove) {
    if (remove) PollDisplay();
    if (takePosted(msg, remove)) return true;
    if (quitPending(msg, remove)) return true;
    if (takePaint(msg, nullptr)) return true;
    // Every pending paint is done: the screen shows the whole new state at once.
    Display::Current().ShowPainted();
    if (!remove) {
        // Looking at a due timer must not restart it.
        DWORD now = MessageClock::Now();
        for (auto& t : state().timers)
            if (LONG(now - t.due) >= 0) {
                msg = MSG{t.hwnd, WM_TIMER, t.id, LPARAM(t.proc), now, {}};
                return true;
            }
        return false;
    }
    return takeDueTimer(msg, nullptr);
}

bool WindowSystem::Get(MSG& msg) {
    while (!Peek(msg, true)) {
        // Asleep until input, a posted message (which wakes the display) or the next timer.
        const long long wait = MessageClock::IsManual() ? -1 : NextTimerIn();
        InputEvent e;
        if (Display::Current().WaitEvent(e, int(std::min<long long>(wait, INT_MAX)))) takeInput(e);
    }
    return msg.message != WM_QUIT;
}

LRESULT WindowSystem::Dispatch(const MSG& msg) {
    if (msg.message == WM_TIMER && msg.lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg.lParam);
        proc(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
        return 0;
    }
    if (!Find(msg.hwnd)) return 0;
    LRESULT r = Send(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    if (msg.message == WM_PAINT) {
        Validate(msg.hwnd, nullptr); // a window that ignores WM_PAINT is not asked again
        WindowScrollBars::Draw(msg.hwnd);
    }
    return r;
}

bool WindowSystem::Translate(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    const wchar_t typed = wchar_t(msg.lParam >> kTypedShift);
    const wchar_t c = typed ? typed : charOfKey(UINT(msg.wParam), IsKeyDown(VK_SHIFT), IsKeyDown(VK_CONTROL));
    if (!c) return false;
    Post(msg.hwnd, WM_CHAR, c, msg.lParam);
    return true;
}

bool WindowSystem::IsUiThread() {
    return std::this_thread::get_id() == state().uiThread;
}

bool WindowSystem::IsIdle() {
    State& s = state();
    {
        std::lock_guard lock(s.queueLock);
        if (!s.queue.empty() || s.quitPosted) return false;
    }
    MSG m;
    return !takePaint(m, nullptr) && NextTimerIn() != 0;
}

RECT WindowSystem::NonClientInsets(const WindowRecord& w) {
    RECT in;
    int edge = 0;
    if (w.exStyle & WS_EX_CLIENTEDGE) edge += 2;
    if (w.exStyle & WS_EX_STATICEDGE) edge += 1;
    if ((w.style & WS_CAPTION) == WS_CAPTION || (w.style & WS_BORDER))
        edge += 1;
    else if (w.style & WS_DLGFRAME)
        edge += 3;
    in.left = in.top = in.right = in.bottom = edge;
    if ((w.style & WS_CAPTION) == WS_CAPTION) in.top += ScaleToDpi(20);
    if (w.style & WS_VSCROLL) in.right += ScrollBarThickness();
    if (w.style & WS_HSCROLL) in.bottom += ScrollBarThickness();
    return in;
}

RECT WindowSystem::ClientRect(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w) return RECT{};
    return clientRectOf(*w, NonClientInsets(*w));
}

POINT WindowSystem::ClientOrigin(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? clientOnScreen(*w).origin : POINT{};
}

RECT WindowSystem::VisibleClientOnScreen(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? clientOnScreen(*w).visible : RECT{};
}

RECT WindowSystem::WindowRectOnScreen(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w) return RECT{};
    if (!w->parent) return w->rect;
    POINT po = ClientOrigin(w->parent);
    return offset(w->rect, po.x, po.y);
}

bool WindowSystem::SetPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    WindowRecord* w = Find(hwnd);
    if (!w) return false;
    RECT before = WindowRectOnScreen(hwnd);
    bool wasVisible = IsVisible(hwnd);
    if (!(flags & SWP_NOZORDER)) {
        auto& sib = siblingsOf(*w);
        removeFromList(sib, hwnd);
        if (after == HWND_TOP || after == HWND_TOPMOST)
            sib.insert(sib.begin(), hwnd);
        else if (after == HWND_BOTTOM || after == HWND_NOTOPMOST)
            sib.push_back(hwnd);
        else {
            auto it = std::find(sib.begin(), sib.end(), after);
            sib.insert(it == sib.end() ? sib.begin() : it + 1, hwnd);
        }
    }
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) r = offset(r, x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    bool moved = r.left != w->rect.left || r.top != w->rect.top;
    bool sized = (r.right - r.left) != (w->rect.right - w->rect.left) ||
                 (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
    w->rect = r;
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    WINDOWPOS wp{hwnd, after, r.left, r.top, r.right - r.left, r.bottom - r.top, flags};
    Send(hwnd, WM_WINDOWPOSCHANGED, 0, LPARAM(&wp));
    sendMoveAndSize(hwnd, moved, sized);
    if (!(flags & SWP_NOREDRAW)) {
        if (wasVisible) uncoverScreen(hwnd, before);
        if (IsVisible(hwnd)) invalidateScreen(WindowRectOnScreen(hwnd));
    }
    return true;
}

bool WindowSystem::Show(HWND hwnd, int cmd) {
    WindowRecord* w = Find(hwnd);
    if (!w) return false;
    bool was = (w->style & WS_VISIBLE) != 0;
    bool show = cmd != SW_HIDE;
    if (was == show) return was;
    if (!show && isAncestor(hwnd, state().focus)) SetFocus(w->parent);
    if (!show) {
        RECT r = WindowRectOnScreen(hwnd);
        const bool seen = IsVisible(hwnd);
        w->style &= ~WS_VISIBLE;
        if (seen) uncoverScreen(hwnd, r);
    } else {
        w->style |= WS_VISIBLE;
        if (IsVisible(hwnd)) invalidateScreen(WindowRectOnScreen(hwnd));
    }
    Send(hwnd, WM_SHOWWINDOW, show, 0);
    if (show && !w->parent && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && IsWindow(hwnd)) activate(hwnd);
    return was;
}

bool WindowSystem::IsVisible(HWND hwnd) {
    for (WindowRecord* w = Find(hwnd); w; w = Find(w->parent))
        if (!(w->style & WS_VISIBLE)) return false;
    return Find(hwnd) != nullptr;
}

HWND WindowSystem::ChildAt(HWND parent, POINT client, bool onlyVisible) {
    WindowRecord* p = Find(parent);
    if (!p) return nullptr;
    for (HWND c : p->children) {
        WindowRecord* w = Find(c);
        if (onlyVisible && !(w->style & WS_VISIBLE)) continue;
        if (client.x >= w->rect.left && client.x < w->rect.right && client.y >= w->rect.top &&
            client.y < w->rect.bottom)
            return c;
    }
    return nullptr;
}

HWND WindowSystem::WindowAt(POINT screen) {
    for (HWND top : state().topLevels) {
        WindowRecord* w = Find(top);
        if (!(w->style & WS_VISIBLE)) continue;
        const RECT& r = w->rect;
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
        HWND hit = top;
        while (true) {
            POINT o = ClientOrigin(hit);
            // Children show only inside the client area: a tap on the frame or a scroll bar is the window's.
            const RECT client = ClientRect(hit);
            if (screen.x - o.x >= client.right || screen.y - o.y >= client.bottom || screen.x < o.x ||
                screen.y < o.y)
                break;
            HWND c = ChildAt(hit, POINT{screen.x - o.x, screen.y - o.y}, true);
            if (!c) break;
            // A transparent window (a group box frame) lets taps through to what lies below.
            WindowRecord* cw = Find(c);
            if (cw->exStyle & WS_EX_TRANSPARENT) {
                HWND below = nullptr;
                auto& kids = Find(hit)->children;
                for (auto it = std::find(kids.begin(), kids.end(), c) + 1; it != kids.end() && !below; ++it) {
                    WindowRecord* k = Find(*it);
                    POINT pc{screen.x - o.x, screen.y - o.y};
                    if ((k->style & WS_VISIBLE) && !(k->exStyle & WS_EX_TRANSPARENT) &&
                        pc.x >= k->rect.left && pc.x < k->rect.right && pc.y >= k->rect.top &&
                        pc.y < k->rect.bottom)
                        below = *it;
                }
                if (!below) break;
                c = below;
            }
            hit = c;
        }
        return hit;
    }
    return nullptr;
}

void WindowSystem::Invalidate(HWND hwnd, const RECT* clientRect, bool erase) {
    WindowRecord* w = Find(hwnd);
    if (!w || !w->redraw || !IsVisible(hwnd)) return;
    RECT r = clientRect ? intersect(*clientRect, ClientRect(hwnd)) : ClientRect(hwnd);
    if (rectEmpty(r)) return;
    const bool grew = addUpdate(*w, r, erase);
    // What is drawn over this window repaints too, as our paint covers it.
    auto order = drawingOrder();
    auto it = std::find(order.begin(), order.end(), hwnd);
    if (it == order.end()) return;
    const size_t index = size_t(it - order.begin());
    if (grew) {
        invalidateOver(index, order);
        return;
    }
    const ClientOnScreen c = clientOnScreen(*w);
    RECT onScreen = intersect(offset(r, c.origin.x, c.origin.y), c.visible);
    if (rectEmpty(onScreen)) return;
    invalidateScreen(onScreen, index + 1, order);
}

void WindowSystem::Validate(HWND hwnd, const RECT* clientRect) {
    WindowRecord* w = Find(hwnd);
    if (!w) return;
    if (!clientRect || (clientRect->left <= w->update.left && clientRect->top <= w->update.top &&
                        clientRect->right >= w->update.right && clientRect->bottom >= w->update.bottom)) {
        w->hasUpdate = false;
        w->erase = false;
        w->update = RECT{};
    }
}

bool WindowSystem::UpdateRect(HWND hwnd, RECT& rect) {
    WindowRecord* w = Find(hwnd);
    if (!w || !w->hasUpdate) {
        rect = RECT{};
        return false;
    }
    rect = w->update;
    return true;
}

// A window's paint covers the windows of its own top-level window drawn over it (those of other
// top-level windows are clipped out of it): where it paints, they paint again after it, also when
// they were painted before it (a window painted now with what lies over it, beneath a window whose
// paint was still to come).
namespace {

void repaintOverPainted(HWND hwnd) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w || !w->hasUpdate) return;
    std::vector<HWND> order = drawingOrder();
    const auto at = std::find(order.begin(), order.end(), hwnd);
    if (at == order.end()) return;
    const HWND top = topLevelOf(hwnd);
    order.erase(std::find_if(at + 1, order.end(), [top](HWND h) { return topLevelOf(h) != top; }),
                order.end());
    invalidateOver(size_t(at - order.begin()), order);
}

} // namespace

void WindowSystem::BeginPaint(HWND hwnd, PAINTSTRUCT& ps) {
    WindowRecord* w = Find(hwnd);
    ps = PAINTSTRUCT{};
    if (!w) return;
    repaintOverPainted(hwnd);
    ps.rcPaint = w->hasUpdate ? w->update : RECT{};
    ps.fErase = w->erase;
    Validate(hwnd, nullptr);
}

void WindowSystem::UpdateNow(HWND hwnd) {
    // Paints this window and what lies over it, in drawing order; others wait for the loop.
    auto order = drawingOrder();
    auto it = std::find(order.begin(), order.end(), hwnd);
    for (; it != order.end(); ++it) {
        WindowRecord* w = Find(*it);
        if (w && w->hasUpdate) Dispatch(MSG{*it, WM_PAINT, 0, 0, MessageClock::Now(), {}});
    }
    showIfAllPainted();
}

void WindowSystem::PaintAll() {
    for (HWND h : drawingOrder()) {
        WindowRecord* w = Find(h);
        if (w && w->hasUpdate) Dispatch(MSG{h, WM_PAINT, 0, 0, MessageClock::Now(), {}});
    }
    showIfAllPainted();
}

HWND WindowSystem::SetFocus(HWND hwnd) {
    State& s = state();
    HWND old = s.focus;
    if (hwnd && !Find(hwnd)) return old;
    if (hwnd == old) return old;
    s.focus = hwnd;
    if (IsWindow(old)) Send(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
    if (hwnd && s.focus == hwnd) {
        activate(topLevelOf(hwnd));
        if (s.focus == hwnd) Send(hwnd, WM_SETFOCUS, WPARAM(old), 0);
    }
    return old;
}

HWND WindowSystem::Focus() {
    return state().focus;
}

HWND WindowSystem::SetCapture(HWND hwnd) {
    State& s = state();
    HWND old = s.capture;
    s.capture = Find(hwnd) ? hwnd : nullptr;
    if (old && old != s.capture && IsWindow(old)) Send(old, WM_CAPTURECHANGED, 0, LPARAM(s.capture));
    return old;
}

bool WindowSystem::ReleaseCapture() {
    State& s = state();
    HWND old = s.capture;
    s.capture = nullptr;
    if (old && IsWindow(old)) Send(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND WindowSystem::Capture() {
    return state().capture;
}

HWND WindowSystem::Active() {
    return state().active;
}

bool WindowSystem::Enable(HWND hwnd, bool enable) {
    WindowRecord* w = Find(hwnd);
    if (!w) return false;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled != enable) return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (!enable && isAncestor(hwnd, state().focus) && w->parent) SetFocus(nullptr);
    Send(hwnd, WM_ENABLE, enable, 0);
    Invalidate(hwnd, nullptr, true);
    return wasDisabled;
}

bool WindowSystem::IsEnabled(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

UINT_PTR WindowSystem::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    State& s = state();
    if (hwnd && !Find(hwnd)) return 0;
    if (!hwnd) id = s.nextTimerId++;
    elapse = std::max<UINT>(elapse, 1);
    DWORD due = MessageClock::Now() + elapse;
    for (auto& t : s.timers)
        if (t.hwnd == hwnd && t.id == id) {
            t = Timer{hwnd, id, elapse, due, proc};
            return hwnd ? (id ? id : 1) : id;
        }
    s.timers.push_back(Timer{hwnd, id, elapse, due, proc});
    return hwnd ? (id ? id : 1) : id;
}

bool WindowSystem::KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = state().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end()) return false;
    timers.erase(it);
    return true;
}

long long WindowSystem::NextTimerIn() {
    DWORD now = MessageClock::Now();
    long long best = -1;
    for (auto& t : state().timers) {
        long long in = std::max<long long>(LONG(t.due - now), 0);
        if (best < 0 || in < best) best = in;
    }
    return best;
}

namespace {

// A move shorter than this (base pixels) from the press still makes a tap.
constexpr int kTapReach = 8;

// The window that scrolls when a drag starts on target: target or the nearest of its parents that
// says so.
HWND panningWindow(HWND target, POINT screen) {
    for (WindowRecord* w = WindowSystem::Find(target); w; w = WindowSystem::Find(w->parent))
        if (WindowSystem::Send(w->handle, WM_QUERYSTYLUSPAN, 0, MAKELPARAM(screen.x, screen.y)))
            return w->handle;
    return nullptr;
}

// The press, move or release as it reaches the window, at the time it was made.
void deliverMouse(UINT msg, POINT screen, HWND target, DWORD time) {
    State& s = state();
    HWND top = topLevelOf(target);
    WindowRecord* w = WindowSystem::Find(target);
    if (msg == WM_LBUTTONDOWN) {
        const DWORD now = time;
        bool dbl = (w->classStyle & CS_DBLCLKS) && s.lastDownWindow == target &&
                   DWORD(now - s.lastDownTime) < 500 && std::abs(screen.x - s.lastDownPoint.x) < 4 &&
                   std::abs(screen.y - s.lastDownPoint.y) < 4;
        s.lastDownWindow = dbl ? nullptr : target;
        s.lastDownTime = now;
        s.lastDownPoint = screen;
        if (dbl) msg = WM_LBUTTONDBLCLK;
        if (top != s.active) activate(top);
    }
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_MOUSEMOVE) {
        if (msg != WM_MOUSEMOVE) s.keysDown.insert(VK_LBUTTON);
    } else if (msg == WM_LBUTTONUP) {
        s.keysDown.erase(VK_LBUTTON);
    }
    // The window under the stylus chooses the cursor first.
    if (!s.capture) WindowSystem::Send(target, WM_SETCURSOR, WPARAM(target), MAKELPARAM(1, int(msg)));
    POINT o = WindowSystem::ClientOrigin(target);
    WPARAM keys = (WindowSystem::IsKeyDown(VK_LBUTTON) ? MK_LBUTTON : 0) |
                  (WindowSystem::IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0) |
                  (WindowSystem::IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
    WindowSystem::Post(target, msg, keys, MAKELPARAM(screen.x - o.x, screen.y - o.y));
}

// The stylus after a held press: a move past the tap's reach makes it a drag that scrolls the
// window and never reaches what lies under the stylus; a release before that makes it a tap,
// delivered now as its press and release. False for a press (the held one's release was lost).
bool followHeldPress(UINT msg, POINT screen) {
    State& s = state();
    State::HeldPress& held = s.held;
    if (msg == WM_LBUTTONDOWN) {
        held = {};
        return false;
    }
    if (msg == WM_MOUSEMOVE) {
        const int reach = WindowSystem::ScaleToDpi(kTapReach);
        if (!held.dragging && std::abs(screen.x - held.at.x) < reach &&
            std::abs(screen.y - held.at.y) < reach)
            return true;
        held.dragging = true;
        const int dx = screen.x - held.last.x, dy = screen.y - held.last.y;
        held.last = screen;
        if ((dx != 0 || dy != 0) && WindowSystem::IsWindow(held.pan))
            WindowSystem::Post(held.pan, WM_STYLUSPAN, WPARAM(std::intptr_t(dx)), LPARAM(dy));
        return true;
    }
    const State::HeldPress tap = held;
    held = {};
    if (!tap.dragging && WindowSystem::IsWindow(tap.target)) {
        deliverMouse(WM_LBUTTONDOWN, tap.at, tap.target, tap.time);
        // The release goes its usual way once the press was handled and painted, as it would have
        // been had it not waited: to what the press put under the stylus or took the capture for.
        WindowSystem::PostTask([msg, screen] {
            WindowSystem::PaintAll();
            WindowSystem::MouseInput(msg, screen);
        });
        return true;
    }
    s.keysDown.erase(VK_LBUTTON);
    return true;
}

} // namespace

void WindowSystem::MouseInput(UINT msg, POINT screen) {
    State& s = state();
    if (WindowScrollBars::IsTracking()) {
        // A press while a bar holds one means its release was lost: the bar lets go first.
        if (msg != WM_LBUTTONDOWN) {
            WindowScrollBars::Track(msg, screen);
            return;
        }
        WindowScrollBars::End();
    }
    if (s.held.target && followHeldPress(msg, screen)) return;
    HWND target = s.capture ? s.capture : WindowAt(screen);
    if (!target) return;
    HWND top = topLevelOf(target);
    if (!s.capture && (!IsEnabled(target) || !IsEnabled(top))) return;
    if (msg == WM_LBUTTONDOWN && !s.capture && WindowScrollBars::Press(target, screen)) {
        // The bar scrolls the window without a press reaching it, so the focus stays where it is.
        s.lastDownWindow = nullptr;
        if (top != s.active) activate(top);
        return;
    }
    if (msg == WM_LBUTTONDOWN && !s.capture)
        if (HWND pan = panningWindow(target, screen)) {
            s.held = State::HeldPress{target, pan, screen, screen, MessageClock::Now(), false};
            s.keysDown.insert(VK_LBUTTON);
            if (top != s.active) activate(top);
            return;
        }
    deliverMouse(msg, screen, target, MessageClock::Now());
}

void WindowSystem::KeyInput(UINT vk, bool down, wchar_t typed) {
    State& s = state();
    if (down)
        s.keysDown.insert(vk);
    else
        s.keysDown.erase(vk);
    HWND target = s.focus ? s.focus : s.active;
    if (!target) return;
    const LPARAM flags = down ? 1 : LPARAM(0xC0000001);
    Post(target, down ? WM_KEYDOWN : WM_KEYUP, vk, flags | (LPARAM(typed) << kTypedShift));
}

void WindowSystem::CharInput(wchar_t c) {
    State& s = state();
    HWND target = s.focus ? s.focus : s.active;
    if (target) Post(target, WM_CHAR, WPARAM(c), 1);
}

void WindowSystem::WheelInput(int delta) {
    State& s = state();
    HWND target = s.focus ? s.focus : s.active;
    const WORD keys = (IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0) | (IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
    if (target) Post(target, WM_MOUSEWHEEL, MAKEWPARAM(keys, WORD(SHORT(delta))), 0);
}

bool WindowSystem::IsKeyDown(UINT vk) {
    return state().keysDown.count(vk) != 0;
}

SIZE WindowSystem::ScreenSize() {
    return Display::Current().Size();
}

int WindowSystem::ScaleToDpi(int pixels) {
    return (pixels * Display::Current().Dpi() + 48) / 96;
}

namespace {

// One event of the display's, turned into the input messages it stands for.
void takeInput(const InputEvent& e) {
    if (e.shift)
        state().keysDown.insert(VK_SHIFT);
    else
        state().keysDown.erase(VK_SHIFT);
    switch (e.kind) {
    case InputKind::StylusDown:
        WindowSystem::MouseInput(WM_LBUTTONDOWN, POINT{e.x, e.y});
        break;
    case InputKind::StylusMove:
        WindowSystem::MouseInput(WM_MOUSEMOVE, POINT{e.x, e.y});
        break;
    case InputKind::StylusUp:
        WindowSystem::MouseInput(WM_LBUTTONUP, POINT{e.x, e.y});
        break;
    case InputKind::KeyDown:
        WindowSystem::KeyInput(UINT(e.key), true, e.ch);
        break;
    case InputKind::KeyUp:
        WindowSystem::KeyInput(UINT(e.key), false);
        break;
    case InputKind::Char:
        WindowSystem::CharInput(e.ch);
        break;
    case InputKind::Wheel:
        WindowSystem::WheelInput(e.wheel);
        break;
    case InputKind::Quit:
        // The window's close is the application's: its main window asks, once. Without one
        // (before the main window is made), the window in front closes.
        if (CWnd* main = AfxGetMainWnd())
            WindowSystem::Post(main->GetSafeHwnd(), WM_CLOSE, 0, 0);
        else if (HWND front = WindowSystem::Active())
            WindowSystem::Post(front, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

} // namespace

void WindowSystem::PollDisplay() {
    InputEvent e;
    while (Display::Current().PollEvent(e))
        takeInput(e);
}

void WindowSystem::SetCreateHook(void (*hook)(HWND)) {
    state().createHook = hook;
}

void WindowSystem::Reset() {
    for (HWND top : TopLevelWindows())
        Destroy(top);
    State& s = state();
    s.timers.clear();
    s.focus = s.capture = s.active = nullptr;
    s.held = {};
    WindowScrollBars::Cancel();
    s.keysDown.clear();
    std::lock_guard lock(s.queueLock);
    s.queue.clear();
    s.quitPosted = false;
}
