#pragma once
// Threads with the handheld's calls: start with a priority hint, wait on the thread handle to
// join with a time-out (the handle is signalled when the thread ends), exit codes, sleep and
// the millisecond tick count.
#include "platform/system/Sync.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);
using SIZE_T = std::size_t;

inline constexpr DWORD STILL_ACTIVE = 259;

// The handheld's priority levels: lower numbers run first. Kept as a hint; Linux threads of one
// process share the scheduler's default policy.
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 0;
inline constexpr int THREAD_PRIORITY_HIGHEST = 1;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 2;
inline constexpr int THREAD_PRIORITY_NORMAL = 3;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = 4;
inline constexpr int THREAD_PRIORITY_LOWEST = 5;
inline constexpr int THREAD_PRIORITY_ABOVE_IDLE = 6;
inline constexpr int THREAD_PRIORITY_IDLE = 7;
inline constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// flags other than 0 are refused (ERROR_INVALID_PARAMETER): no suspended start.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD GetCurrentThreadId();

// Milliseconds of a monotonic clock; wraps after 49.7 days like the handheld's.
DWORD GetTickCount();
// Sleep(0) gives up the rest of the time slice.
void Sleep(DWORD milliseconds);
