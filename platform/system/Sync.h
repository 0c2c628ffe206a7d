#pragma once
// Events, mutexes, critical sections and waits with the handheld's semantics: manual and
// auto-reset events, recursive mutexes that are abandoned when their owner thread ends, named
// objects shared process-wide by name, and waits for one or several objects with a time-out.
#include "platform/system/Handles.h"

#include <mutex>

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_ABANDONED = 0x00000080;
inline constexpr DWORD WAIT_ABANDONED_0 = 0x00000080;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCTSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Releases the threads waiting now (manual reset) or one of them (auto reset), then resets.
BOOL PulseEvent(HANDLE event);

// A named mutex that exists already is opened, with GetLastError() == ERROR_ALREADY_EXISTS
// (and initialOwner ignored). A name held by an object of another kind fails with
// ERROR_INVALID_HANDLE.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCTSTR name);
BOOL ReleaseMutex(HANDLE mutex);

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

inline HANDLE CreateEventW(LPSECURITY_ATTRIBUTES a, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    return CreateEvent(a, manualReset, initialState, name);
}
inline HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES a, BOOL initialOwner, LPCWSTR name) {
    return CreateMutex(a, initialOwner, name);
}

// Recursive like the handheld's; the struct must not be copied or moved while in use.
struct CRITICAL_SECTION {
    std::recursive_mutex mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);

namespace pl::sys {

// An object a wait can be satisfied by. Both calls run under the one lock all waits share;
// a subclass that becomes signalled calls Signalled() under that lock.
class Waitable : public KernelObject {
public:
    virtual bool IsReadyFor(DWORD threadId) const = 0;
    // Takes the object for threadId (resets an auto-reset event, owns a mutex). True when that
    // acquired an abandoned mutex.
    virtual bool Acquire(DWORD threadId) { return false; }
};

// The lock of every waitable object's state.
std::unique_lock<std::mutex> LockWaits();
// Hands the lock holder's change to the waits it satisfies, lets go of the lock and then wakes
// them; the caller touches no object state after it.
void Signalled(std::unique_lock<std::mutex>& held);

// Abandons the mutexes the calling thread owns; runs by itself when any thread ends, and
// explicitly before a thread's handle is signalled.
void AbandonOwnedMutexes();

// A waitable that becomes signalled once and stays so: the end of a thread or a process.
class CompletionObject : public Waitable {
public:
    bool IsReadyFor(DWORD) const override { return done_; }
    void Complete(DWORD exitCode);
    // STILL_ACTIVE (259) until completed.
    DWORD ExitCode() const;

private:
    bool done_ = false;
    DWORD exitCode_ = 259;
};

} // namespace pl::sys
