#include "platform/system/Sync.h"

#include "platform/system/Mutex.h"

#include "platform/system/Threads.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pl::sys {

namespace {

// A waiter for a mutex alone waits this long behind threads that take it as they run before the
// mutex is handed to it: far below the time-outs callers give, yet long enough that two threads
// taking it turn about mostly run rather than sleep.
constexpr std::chrono::milliseconds kHandOffAfter{1};

// Shared with the signaller, which wakes it after letting go of the lock: the waiter may have
// returned by then, and its record must outlive that wake.
struct Waiter : std::enable_shared_from_this<Waiter> {
    std::vector<std::shared_ptr<Waitable>> objects;
    bool waitAll = false;
    DWORD threadId = 0;
    bool done = false;
    DWORD result = WAIT_TIMEOUT;
    // How a release serves it: hands it its objects, or calls it back to try again, or leaves it
    // to sleep until it is to be handed them. The last two are for a wait for one mutex alone.
    enum class Serve { HandOver, CallBack, Later } serve = Serve::HandOver;
    bool calledBack = false; // and not yet tried
    std::condition_variable wake;
};

struct WaitState {
    std::mutex mutex;
    std::list<Waiter*> waiters; // oldest first: the first waiter gets an auto-reset signal
};

// The waiters a change under the lock satisfied or called back, woken once the lock is free: a
// waiter woken while the signaller still holds it would only run into the lock and sleep again.
using Satisfied = std::vector<std::shared_ptr<Waiter>>;

// Never destroyed: thread-exit cleanup may run after static destructors started.
WaitState& State() {
    static WaitState* state = new WaitState;
    return *state;
}

bool TrySatisfy(Waiter& w) {
    if (w.waitAll) {
        for (const auto& o : w.objects)
            if (!o->IsReadyFor(w.threadId)) return false;
        std::optional<DWORD> abandoned;
        for (DWORD i = 0; i < w.objects.size(); ++i)
            if (w.objects[i]->Acquire(w.threadId) && !abandoned) abandoned = i;
        w.result = abandoned ? WAIT_ABANDONED_0 + *abandoned : WAIT_OBJECT_0;
        return true;
    }
    for (DWORD i = 0; i < w.objects.size(); ++i) {
        if (!w.objects[i]->IsReadyFor(w.threadId)) continue;
        w.result = w.objects[i]->Acquire(w.threadId) ? WAIT_ABANDONED_0 + i : WAIT_OBJECT_0 + i;
        return true;
    }
    return false;
}

class Event : public Waitable {
public:
    Event(bool manual, bool signalled) : manual_(manual), signalled_(signalled) {}
    bool IsReadyFor(DWORD) const override { return signalled_; }
    bool Acquire(DWORD) override {
        if (!manual_) signalled_ = false;
        return false;
    }
    void Set(bool signalled) { signalled_ = signalled; }

private:
    bool manual_;
    bool signalled_;
};

// The mutexes a thread has taken and that still live, abandoned when the thread ends if it owns
// them then. An entry stays after its release, so that taking the mutex again costs no reference.
struct OwnedMutexes {
    struct Entry {
        const Mutex* mutex;
        std::weak_ptr<Mutex> weak;
    };
    DWORD id = GetCurrentThreadId();
    // Names this list's entries, never reused as a thread id may be; a new one once abandoned.
    std::uint64_t serial = nextSerial();
    std::vector<Entry> mutexes;
    ~OwnedMutexes();
    static std::uint64_t nextSerial() {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }
};
// The calling thread's list, once made, read on every take and release: trivially made and in
// the static TLS block, so that a read needs neither the TLS lookup call nor an init check. gone
// is set when the list is destroyed: static objects destroyed after it at exit still lock
// mutexes, untracked then, as nothing is left to abandon them.
struct ThreadList {
    OwnedMutexes* list;
    bool gone;
};
[[gnu::tls_model("initial-exec")]] constinit thread_local ThreadList tList{nullptr, false};

OwnedMutexes* ownedList() {
    if (tList.list || tList.gone) return tList.list;
    // Made on the thread's first use, destroyed when the thread ends.
    thread_local OwnedMutexes owned;
    tList.list = &owned;
    return tList.list;
}

// The calling thread's id, from its list while that lives: one thread-local read for both.
DWORD selfId(const OwnedMutexes* list) {
    return list ? list->id : GetCurrentThreadId();
}

void AbandonAll(OwnedMutexes& list);

} // namespace

// Ownership is one atomic word, so that a thread takes a free mutex and gives it back without the
// lock all waits share. A running thread takes a free mutex even while others sleep waiting for
// it: handed to a sleeper, it would stay owned by a thread that is not running, and two threads
// taking it turn about would each sleep and wake at every turn. A release calls the first sleeper
// back to try again instead, once for each. A waiter for several objects, or one that has waited
// kHandOffAfter, is handed the mutex by a release, as is every waiter while one such waits, and a
// taker gives it back to them. Waiters count themselves before they look, and takers and releasers
// look for waiters after they changed the owner, so one of the two always sees the other.
class Mutex : public Waitable, public std::enable_shared_from_this<Mutex> {
public:
    bool IsReadyFor(DWORD threadId) const override {
        const DWORD owner = owner_.load();
        return owner == 0 || owner == threadId;
    }
    // Whether some waiter is to be handed it.
    bool HandsOver() const { return handOffs_.load() > 0; }
    // Under the wait lock, for a waiter to be handed it that found it ready. A taker that went
    // round the lock may hold it for the moment it needs to see the waiter and give it back.
    bool Acquire(DWORD threadId) override {
        if (owner_.load() == threadId) {
            ++count_;
            return false;
        }
        for (DWORD expected = 0; !owner_.compare_exchange_weak(expected, threadId); expected = 0)
            std::this_thread::yield();
        count_ = 1;
        if (OwnedMutexes* list = ownedList(); list && list->id == threadId) NoteOwnedBy(*list);
        return takeAbandoned();
    }
    // Takes it without the wait lock when it is free or the caller's already, and no waiter is to
    // be handed it; abandoned says whether its last owner ended holding it.
    bool TryTake(OwnedMutexes* list, DWORD self, bool& abandoned) {
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++count_;
            abandoned = false;
            return true;
        }
        DWORD expected = 0;
        if (!owner_.compare_exchange_strong(expected, self)) return false;
        if (HandsOver()) {
            // That waiter may have found it taken in the meantime and sleeps: it gets its turn.
            owner_.store(0);
            auto lock = LockWaits();
            Signalled(lock);
            return false;
        }
        took(list, abandoned);
        return true;
    }
    // Under the wait lock, for the caller's own wait for it alone. A called-back waiter tries
    // whatever others wait to be handed it: it came first in line when the release chose it.
    bool TakeAsWaiter(OwnedMutexes* list, DWORD self, bool calledBack, bool& abandoned) {
        if (calledBack)
            calledBack_.store(false);
        else if (HandsOver())
            return false;
        DWORD expected = 0;
        if (!owner_.compare_exchange_strong(expected, self)) return false;
        took(list, abandoned);
        return true;
    }
    // Under the wait lock: marks a waiter called back when it is free and none is already.
    bool CallBack() {
        if (owner_.load() != 0 || calledBack_.load()) return false;
        calledBack_.store(true);
        return true;
    }
    // Notes ownership for abandonment in the owner's own list, once for the mutex's life.
    void NoteOwnedBy(OwnedMutexes& list) {
        if (notedIn_.load(std::memory_order_relaxed) == list.serial) return;
        notedIn_.store(list.serial, std::memory_order_relaxed);
        for (auto it = list.mutexes.rbegin(); it != list.mutexes.rend(); ++it)
            if (it->mutex == this && !it->weak.expired()) return;
        std::erase_if(list.mutexes, [](const OwnedMutexes::Entry& e) { return e.weak.expired(); });
        list.mutexes.push_back({this, weak_from_this()});
    }
    // On the owner's thread; true when the caller owned it.
    bool Release(DWORD self) {
        if (owner_.load(std::memory_order_relaxed) != self || count_ == 0) return false;
        if (--count_ > 0) return true;
        owner_.store(0);
        // A waiter called back and not yet run tries anyway: until then only waiters to be handed
        // it are served.
        if (waiting_.load() > 0 && (!calledBack_.load() || HandsOver())) {
            auto lock = LockWaits();
            Signalled(lock);
        }
        return true;
    }
    bool Free() const { return owner_.load() == 0; }
    // Under the wait lock, on the owner's thread.
    void Abandon(DWORD threadId) {
        if (owner_.load(std::memory_order_relaxed) != threadId) return;
        count_ = 0;
        abandoned_.store(true);
        owner_.store(0);
    }
    // A waiter that a release hands it to (handOver) or calls back.
    void AddWaiter(bool handOver) {
        waiting_.fetch_add(1);
        if (handOver) handOffs_.fetch_add(1);
    }
    void RemoveWaiter(bool handOver) {
        if (handOver) handOffs_.fetch_sub(1);
        waiting_.fetch_sub(1);
    }

private:
    std::atomic<DWORD> owner_{0};
    DWORD count_ = 0; // touched by the owner, or for it while it sleeps in a wait
    std::atomic<bool> abandoned_{false};
    std::atomic<int> waiting_{0};           // waits for it that a release serves
    std::atomic<int> handOffs_{0};          // the waits among them that it hands it to
    std::atomic<bool> calledBack_{false};   // a waiter was called back and has not tried yet
    std::atomic<std::uint64_t> notedIn_{0}; // the serial of the list that noted it last

    // Taken on the caller's thread.
    void took(OwnedMutexes* list, bool& abandoned) {
        count_ = 1;
        if (list) NoteOwnedBy(*list);
        abandoned = takeAbandoned();
    }
    // Read first: the exchange is a locked write, and the flag is nearly always clear.
    bool takeAbandoned() { return abandoned_.load(std::memory_order_relaxed) && abandoned_.exchange(false); }
};

namespace {

// The mutex of a wait for it alone.
Mutex& Alone(const Waiter& w) {
    return static_cast<Mutex&>(*w.objects.front());
}

Satisfied Dispatch() {
    Satisfied satisfied;
    // Acquiring or calling back never makes another object ready, so one pass in order suffices.
    for (Waiter* w : State().waiters) {
        if (w->done || w->calledBack) continue;
        // While some waiter is to be handed the mutex, every waiter for it is, in order.
        if (w->serve != Waiter::Serve::HandOver && !Alone(*w).HandsOver()) {
            if (w->serve == Waiter::Serve::Later || !Alone(*w).CallBack()) continue;
            w->calledBack = true;
        } else {
            if (!TrySatisfy(*w)) continue;
            w->done = true;
        }
        satisfied.push_back(w->shared_from_this());
    }
    return satisfied;
}

void Wake(std::unique_lock<std::mutex>& held, const Satisfied& satisfied) {
    held.unlock();
    for (const auto& w : satisfied)
        w->wake.notify_one();
}

void AbandonAll(OwnedMutexes& list) {
    auto lock = LockWaits();
    for (const auto& entry : list.mutexes)
        if (auto m = entry.weak.lock()) m->Abandon(list.id);
    list.mutexes.clear();
    // The mutexes noted under the old serial are in the list no longer.
    list.serial = OwnedMutexes::nextSerial();
    Signalled(lock);
}

OwnedMutexes::~OwnedMutexes() {
    AbandonAll(*this);
    tList = {nullptr, true};
}

// Named events and mutexes share one namespace, as on the handheld; names compare exactly.
std::map<std::wstring, std::weak_ptr<Waitable>>& Names() {
    static auto* names = new std::map<std::wstring, std::weak_ptr<Waitable>>;
    return *names;
}

template <class T, class Make> HANDLE CreateNamed(LPCTSTR name, Make make) {
    auto lock = LockWaits();
    if (!name || !*name) {
        SetLastError(ERROR_SUCCESS);
        return NewHandle(make());
    }
    auto& names = Names();
    if (auto existing = names[name].lock()) {
        auto same = std::dynamic_pointer_cast<T>(existing);
        if (!same) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        SetLastError(ERROR_ALREADY_EXISTS);
        return NewHandle(same);
    }
    std::shared_ptr<T> created = make();
    names[name] = created;
    SetLastError(ERROR_SUCCESS);
    return NewHandle(created);
}

BOOL SetEventState(HANDLE handle, bool set, bool pulse) {
    auto event = ObjectAs<Event>(handle);
    if (!event) return Fail(ERROR_INVALID_HANDLE);
    auto lock = LockWaits();
    event->Set(set || pulse);
    const Satisfied satisfied = Dispatch();
    if (pulse) event->Set(false);
    Wake(lock, satisfied);
    return TRUE;
}

} // namespace

std::unique_lock<std::mutex> LockWaits() {
    return std::unique_lock(State().mutex);
}

void Signalled(std::unique_lock<std::mutex>& held) {
    Wake(held, Dispatch());
}

void AbandonOwnedMutexes() {
    if (auto* list = ownedList()) AbandonAll(*list);
}

void CompletionObject::Complete(DWORD exitCode) {
    auto lock = LockWaits();
    exitCode_ = exitCode;
    done_ = true;
    Signalled(lock);
}

DWORD CompletionObject::ExitCode() const {
    auto lock = LockWaits();
    return exitCode_;
}

} // namespace pl::sys

using namespace pl::sys;

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCTSTR name) {
    return CreateNamed<Event>(name, [&] { return std::make_shared<Event>(manualReset, initialState); });
}

BOOL SetEvent(HANDLE event) {
    return SetEventState(event, true, false);
}

BOOL ResetEvent(HANDLE event) {
    return SetEventState(event, false, false);
}

BOOL PulseEvent(HANDLE event) {
    return SetEventState(event, false, true);
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCTSTR name) {
    HANDLE handle = CreateNamed<Mutex>(name, [&] {
        auto m = std::make_shared<Mutex>();
        if (initialOwner) m->Acquire(GetCurrentThreadId());
        return m;
    });
    return handle;
}

BOOL ReleaseMutex(HANDLE handle) {
    auto mutex = ObjectAs<Mutex>(handle);
    if (!mutex) return Fail(ERROR_INVALID_HANDLE);
    return pl::sys::ReleaseMutex(*mutex);
}

namespace {

// Counts a wait in the mutexes among its objects from before it first looks at them until it
// is gone.
class RegisteredWait {
public:
    explicit RegisteredWait(const std::vector<std::shared_ptr<Waitable>>& objects) {
        for (const auto& o : objects)
            if (auto* m = dynamic_cast<Mutex*>(o.get())) m->AddWaiter(true), mutexes_.push_back(m);
    }
    ~RegisteredWait() {
        for (auto* m : mutexes_)
            m->RemoveWaiter(true);
    }
    RegisteredWait(const RegisteredWait&) = delete;
    RegisteredWait& operator=(const RegisteredWait&) = delete;

private:
    std::vector<Mutex*> mutexes_;
};

// The wait's result, under the wait lock. A mutex acquired on this thread's behalf by another
// thread's signal is noted for abandonment.
DWORD Outcome(const Waiter& w) {
    if (!w.done) return WAIT_TIMEOUT;
    for (const auto& o : w.objects)
        if (auto m = std::dynamic_pointer_cast<Mutex>(o); m && !m->Free() && m->IsReadyFor(w.threadId))
            if (OwnedMutexes* list = ownedList()) m->NoteOwnedBy(*list);
    return w.result;
}

DWORD WaitForObjects(std::vector<std::shared_ptr<Waitable>> objects, bool waitAll, DWORD milliseconds) {
    const auto record = std::make_shared<Waiter>();
    Waiter& w = *record;
    w.waitAll = waitAll;
    w.threadId = GetCurrentThreadId();
    w.objects = std::move(objects);
    const RegisteredWait registered(w.objects);
    auto lock = LockWaits();
    auto& waiters = State().waiters;
    // Older waiters go first; a new waiter takes only what they leave.
    w.done = TrySatisfy(w);
    if (!w.done && milliseconds != 0) {
        auto it = waiters.insert(waiters.end(), &w);
        if (milliseconds == INFINITE) {
            w.wake.wait(lock, [&] { return w.done; });
        } else {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
            w.wake.wait_until(lock, deadline, [&] { return w.done; });
        }
        waiters.erase(it);
    }
    return Outcome(w);
}

// A wait for one mutex alone, once it was not taken at once, that lets running threads take it
// first: the first release calls it back to try again; if a running thread took it the while, it
// sleeps until it has waited kHandOffAfter (or half its time-out) and is then handed the mutex
// like any other waiter, or until some other waiter is to be handed it.
// One call-back each: a thread that takes the mutex at every turn would otherwise pay for a wake
// at nearly every release.
DWORD WaitForMutexCalledBack(Mutex& mutex, DWORD milliseconds) {
    using Serve = Waiter::Serve;
    const auto record = std::make_shared<Waiter>();
    Waiter& w = *record;
    w.threadId = GetCurrentThreadId();
    w.objects = {mutex.shared_from_this()};
    w.serve = Serve::CallBack;
    OwnedMutexes* list = ownedList();
    const auto start = std::chrono::steady_clock::now();
    // Within half a short time-out, so that the mutex still comes to it in time.
    const auto handOffAt = start + std::min<std::chrono::steady_clock::duration>(
                                       kHandOffAfter, std::chrono::milliseconds(milliseconds) / 2);
    const auto deadline = milliseconds == INFINITE ? std::chrono::steady_clock::time_point::max()
                                                   : start + std::chrono::milliseconds(milliseconds);
    mutex.AddWaiter(false);
    auto lock = LockWaits();
    auto& waiters = State().waiters;
    const auto it = waiters.insert(waiters.end(), &w);
    for (;;) {
        if (!w.done && w.serve != Serve::HandOver) {
            const bool calledBack = std::exchange(w.calledBack, false);
            bool abandoned = false;
            if (mutex.TakeAsWaiter(list, w.threadId, calledBack, abandoned)) {
                w.done = true;
                w.result = abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
            } else if (calledBack) {
                w.serve = Serve::Later;
                mutex.RemoveWaiter(false);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (w.done || now >= deadline) break;
        if (w.serve != Serve::HandOver && now >= handOffAt) {
            if (w.serve == Serve::CallBack) mutex.RemoveWaiter(false);
            w.serve = Serve::HandOver;
            mutex.AddWaiter(true);
            w.done = TrySatisfy(w);
            continue;
        }
        w.wake.wait_until(lock, w.serve == Serve::HandOver ? deadline : std::min(deadline, handOffAt),
                          [&] { return w.done || w.calledBack; });
    }
    waiters.erase(it);
    if (w.serve != Serve::Later) mutex.RemoveWaiter(w.serve == Serve::HandOver);
    return Outcome(w);
}

// For a wait for any of objects, no mutex among them: takes the first that is ready, and result
// is then WAIT_OBJECT_0 plus its index; false when none is.
bool TakeReadyAtOnce(const std::vector<std::shared_ptr<Waitable>>& objects, DWORD& result) {
    for (const auto& o : objects)
        if (dynamic_cast<Mutex*>(o.get())) return false;
    const DWORD self = GetCurrentThreadId();
    auto lock = LockWaits();
    for (DWORD i = 0; i < objects.size(); ++i) {
        if (!objects[i]->IsReadyFor(self)) continue;
        objects[i]->Acquire(self);
        result = WAIT_OBJECT_0 + i;
        return true;
    }
    return false;
}

} // namespace

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<Waitable>> objects;
    objects.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        auto object = ObjectAs<Waitable>(handles[i]);
        if (!object) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Waiting for all of one object twice is refused, as on the handheld.
        if (waitAll && std::find(objects.begin(), objects.end(), object) != objects.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }
    // Taken at once, as a waiter would be at once, without setting one up.
    if (DWORD ready = 0; !waitAll && TakeReadyAtOnce(objects, ready)) return ready;
    return WaitForObjects(std::move(objects), waitAll, milliseconds);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto object = ObjectAs<Waitable>(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (auto* mutex = dynamic_cast<Mutex*>(object.get())) return WaitForMutex(*mutex, milliseconds);
    // An object that is ready at once is taken without setting up a waiter.
    {
        const DWORD self = GetCurrentThreadId();
        auto lock = LockWaits();
        if (object->IsReadyFor(self)) return object->Acquire(self) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
    }
    return WaitForObjects({std::move(object)}, false, milliseconds);
}

namespace pl::sys {

std::shared_ptr<Mutex> MutexOf(HANDLE handle) {
    return ObjectAs<Mutex>(handle);
}

DWORD WaitForMutex(Mutex& mutex, DWORD milliseconds) {
    // A lock nobody holds is taken without the wait lock: the common case stays cheap.
    bool abandoned = false;
    OwnedMutexes* list = ownedList();
    const DWORD self = selfId(list);
    if (mutex.TryTake(list, self, abandoned)) return abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
    return milliseconds == 0 ? WAIT_TIMEOUT : WaitForMutexCalledBack(mutex, milliseconds);
}

BOOL ReleaseMutex(Mutex& mutex) {
    return mutex.Release(selfId(ownedList())) ? TRUE : Fail(ERROR_NOT_OWNER);
}

} // namespace pl::sys

void InitializeCriticalSection(LPCRITICAL_SECTION) {}

void DeleteCriticalSection(LPCRITICAL_SECTION) {}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
    section->mutex.lock();
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
    return section->mutex.try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
    section->mutex.unlock();
}
