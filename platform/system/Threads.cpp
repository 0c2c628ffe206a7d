#include "platform/system/Threads.h"

#include <chrono>
#include <future>
#include <thread>
#include <unistd.h>

namespace {

class ThreadObject : public pl::sys::CompletionObject {
public:
    int priority = THREAD_PRIORITY_NORMAL;
};

} // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
    if (!start || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>();
    HANDLE handle = pl::sys::NewHandle(object);
    if (!handle) {
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return nullptr;
    }
    std::promise<DWORD> started;
    std::future<DWORD> id = started.get_future();
    try {
        // The thread holds its object, so the caller may close the handle at once.
        std::thread([object, start, parameter, &started] {
            started.set_value(GetCurrentThreadId());
            DWORD code = start(parameter);
            pl::sys::AbandonOwnedMutexes();
            object->Complete(code);
        }).detach();
    } catch (const std::system_error&) {
        CloseHandle(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    DWORD tid = id.get();
    if (threadId) *threadId = tid;
    return handle;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
    auto object = pl::sys::ObjectAs<ThreadObject>(thread);
    if (!object) return pl::sys::Fail(ERROR_INVALID_HANDLE);
    if (priority < THREAD_PRIORITY_TIME_CRITICAL || priority > THREAD_PRIORITY_IDLE)
        return pl::sys::Fail(ERROR_INVALID_PARAMETER);
    auto lock = pl::sys::LockWaits();
    object->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE thread) {
    auto object = pl::sys::ObjectAs<ThreadObject>(thread);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    auto lock = pl::sys::LockWaits();
    return object->priority;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    auto object = pl::sys::ObjectAs<ThreadObject>(thread);
    if (!object || !exitCode) return pl::sys::Fail(ERROR_INVALID_HANDLE);
    *exitCode = object->ExitCode();
    return TRUE;
}

DWORD GetCurrentThreadId() {
    static thread_local DWORD id = DWORD(gettid());
    return id;
}

DWORD GetTickCount() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    if (milliseconds == INFINITE) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
