#pragma once
// Message queues of worker threads: any thread posts to a thread by its id; the thread takes its
// messages and waits for them together with objects (MsgWaitForMultipleObjects), as a worker that
// serves a device and a stop event does. The user-interface thread's window messages are the
// framework's own queue, not these.
#include "platform/system/Sync.h"

inline constexpr DWORD QS_POSTMESSAGE = 0x0008;
inline constexpr DWORD QS_ALLINPUT = 0x04FF;

struct ThreadMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The queue is made on first use, so a post before the thread first waits is kept.
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// The first message of the calling thread's queue numbered first to last (0, 0: any); remove takes
// it out of the queue.
BOOL PeekThreadMessage(ThreadMessage& out, UINT first, UINT last, BOOL remove);
// As WaitForMultipleObjects, where WAIT_OBJECT_0 + count means a message waits in the calling
// thread's queue. The objects are looked at first. Only waits for any object (waitAll FALSE).
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);
// Drops the calling thread's queue and what is in it; a worker calls it as it ends.
void ReleaseThreadMessages();
