#include "platform/system/Sync.h"

#include "platform/system/Threads.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pl::sys {

namespace {

// Shared with the signaller, which wakes it after letting go of the lock: the waiter may have
// returned by then, and its record must outlive that wake.
struct Waiter : std::enable_shared_from_this<Waiter> {
    std::vector<std::shared_ptr<Waitable>> objects;
    bool waitAll = false;
    DWORD threadId = 0;
    bool done = false;
    DWORD result = WAIT_TIMEOUT;
    std::condition_variable wake;
};

struct WaitState {
    std::mutex mutex;
    std::list<Waiter*> waiters; // oldest first: the first waiter gets an auto-reset signal
};

// The waiters a change under the lock satisfied, woken once the lock is free: a waiter woken
// while the signaller still holds it would only run into the lock and sleep again.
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

Satisfied Dispatch() {
    Satisfied satisfied;
    // Acquiring never makes another object ready, so one pass in order suffices.
    for (Waiter* w : State().waiters) {
        if (w->done || !TrySatisfy(*w)) continue;
        w->done = true;
        satisfied.push_back(w->shared_from_this());
    }
    return satisfied;
}

void Wake(std::unique_lock<std::mutex>& held, const Satisfied& satisfied) {
    held.unlock();
    for (const auto& w : satisfied)
        w->wake.notify_one();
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

class Mutex;

// The mutexes a thread owns, abandoned when the thread ends.
struct OwnedMutexes {
    std::vector<std::weak_ptr<Mutex>> mutexes;
    ~OwnedMutexes();
};
thread_local OwnedMutexes owned;
// Set when the list above is destroyed: static objects destroyed after it at exit still lock
// mutexes, untracked then, as nothing is left to abandon them.
thread_local bool ownedGone = false;

std::vector<std::weak_ptr<Mutex>>* ownedList() {
    return ownedGone ? nullptr : &owned.mutexes;
}

class Mutex : public Waitable, public std::enable_shared_from_this<Mutex> {
public:
    bool IsReadyFor(DWORD threadId) const override { return owner_ == 0 || owner_ == threadId; }
    bool Acquire(DWORD threadId) override {
        if (owner_ == threadId) {
            ++count_;
            return false;
        }
        owner_ = threadId;
        count_ = 1;
        if (threadId == GetCurrentThreadId())
            if (auto* list = ownedList()) list->push_back(weak_from_this());
        bool wasAbandoned = abandoned_;
        abandoned_ = false;
        return wasAbandoned;
    }
    // Registers ownership from the owner's own thread when another thread's wake-up acquired it.
    void NoteOwnedByCaller() {
        auto* list = ownedList();
        if (!list) return;
        for (const auto& m : *list)
            if (m.lock().get() == this) return;
        list->push_back(weak_from_this());
    }
    bool Release(DWORD threadId) {
        if (owner_ != threadId || count_ == 0) return false;
        if (--count_ == 0) owner_ = 0;
        return true;
    }
    bool Free() const { return owner_ == 0; }
    void Abandon(DWORD threadId) {
        if (owner_ != threadId) return;
        owner_ = 0;
        count_ = 0;
        abandoned_ = true;
    }

private:
    DWORD owner_ = 0;
    DWORD count_ = 0;
    bool abandoned_ = false;
};

void AbandonAll(std::vector<std::weak_ptr<Mutex>>& mutexes) {
    auto lock = LockWaits();
    DWORD self = GetCurrentThreadId();
    for (const auto& weak : mutexes)
        if (auto m = weak.lock()) m->Abandon(self);
    mutexes.clear();
    Signalled(lock);
}

OwnedMutexes::~OwnedMutexes() {
    AbandonAll(mutexes);
    ownedGone = true;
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
    auto lock = LockWaits();
    if (!mutex->Release(GetCurrentThreadId())) return Fail(ERROR_NOT_OWNER);
    if (mutex->Free()) {
        if (auto* list = ownedList())
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [&](const auto& w) {
                                           // Same control block, without taking a reference.
                                           return w.expired() ||
                                                  (!w.owner_before(mutex) && !mutex.owner_before(w));
                                       }),
                        list->end());
        Signalled(lock);
    }
    return TRUE;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    const auto record = std::make_shared<Waiter>();
    Waiter& w = *record;
    w.waitAll = waitAll;
    w.threadId = GetCurrentThreadId();
    w.objects.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        auto object = ObjectAs<Waitable>(handles[i]);
        if (!object) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Waiting for all of one object twice is refused, as on the handheld.
        if (waitAll && std::find(w.objects.begin(), w.objects.end(), object) != w.objects.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        w.objects.push_back(std::move(object));
    }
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
    if (!w.done) return WAIT_TIMEOUT;
    // A mutex acquired on this thread's behalf by another thread's signal: note it for abandonment.
    if (w.result != WAIT_TIMEOUT) {
        for (const auto& o : w.objects)
            if (auto m = std::dynamic_pointer_cast<Mutex>(o); m && !m->Free() && m->IsReadyFor(w.threadId))
                m->NoteOwnedByCaller();
    }
    return w.result;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    // An object that is ready at once is taken without setting up a waiter: the common case of a
    // lock nobody holds stays cheap.
    if (auto object = ObjectAs<Waitable>(handle)) {
        const DWORD self = GetCurrentThreadId();
        auto lock = LockWaits();
        if (object->IsReadyFor(self)) return object->Acquire(self) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
    }
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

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
