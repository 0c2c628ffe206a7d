#include "platform/system/ThreadMessages.h"

#include "platform/system/LastError.h"
#include "platform/system/Threads.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// A queue with a manual-reset event that is signalled while it holds a message.
struct Queue {
    Queue() : ready(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
    ~Queue() { CloseHandle(ready); }
    std::deque<ThreadMessage> messages;
    HANDLE ready;
};

struct Queues {
    std::mutex mutex;
    std::map<DWORD, std::shared_ptr<Queue>> byThread;
};

Queues& queues() {
    static Queues* all = new Queues; // thread ends may release after static destructors ran
    return *all;
}

std::shared_ptr<Queue> queueOf(DWORD threadId) {
    auto& all = queues();
    auto& queue = all.byThread[threadId];
    if (!queue) queue = std::make_shared<Queue>();
    return queue;
}

} // namespace

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    if (threadId == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(queues().mutex);
    auto queue = queueOf(threadId);
    queue->messages.push_back({message, wParam, lParam});
    SetEvent(queue->ready);
    return TRUE;
}

BOOL PeekThreadMessage(ThreadMessage& out, UINT first, UINT last, BOOL remove) {
    std::lock_guard lock(queues().mutex);
    auto queue = queueOf(GetCurrentThreadId());
    for (auto it = queue->messages.begin(); it != queue->messages.end(); ++it) {
        if ((first || last) && (it->message < first || it->message > last)) continue;
        out = *it;
        if (remove) queue->messages.erase(it);
        if (queue->messages.empty()) ResetEvent(queue->ready);
        return TRUE;
    }
    return FALSE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD) {
    if (waitAll || count >= MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::shared_ptr<Queue> queue;
    {
        std::lock_guard lock(queues().mutex);
        queue = queueOf(GetCurrentThreadId());
    }
    std::vector<HANDLE> all(handles, handles + count);
    all.push_back(queue->ready);
    return WaitForMultipleObjects(DWORD(all.size()), all.data(), FALSE, milliseconds);
}

void ReleaseThreadMessages() {
    std::lock_guard lock(queues().mutex);
    queues().byThread.erase(GetCurrentThreadId());
}
