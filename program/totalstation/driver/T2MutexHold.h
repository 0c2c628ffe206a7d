#pragma once
// Holds one of the driver's mutexes for a scope, after waiting for it at most the given time.
// Without a link the driver has no mutexes and no other thread: a null handle counts as held.
#include "platform/system/Sync.h"

class T2MutexHold {
public:
    static constexpr DWORD kWaitMs = 500;

    explicit T2MutexHold(HANDLE mutex, DWORD ms = kWaitMs)
        : mutex_(mutex), held_(!mutex || WaitForSingleObject(mutex, ms) == WAIT_OBJECT_0) {}
    // Takes over a mutex the caller holds already.
    struct Adopt {};
    T2MutexHold(HANDLE mutex, Adopt) : mutex_(mutex), held_(true) {}
    ~T2MutexHold() {
        if (mutex_ && held_) ReleaseMutex(mutex_);
    }
    T2MutexHold(const T2MutexHold&) = delete;
    T2MutexHold& operator=(const T2MutexHold&) = delete;

    bool Held() const { return held_; }

private:
    HANDLE mutex_;
    bool held_;
};
