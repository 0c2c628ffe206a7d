#pragma once
// What the worker thread and the wait dialog share: the texts, the cancelled and finished flags
// and the dialog's window, under one lock. Both sides hold it, so the worker never writes into a
// dialog that is gone, and the dialog reads the texts under the lock when "WaitUpdate" arrives.
#include "platform/framework/CString.h"
#include "platform/framework/WindowTypes.h"

#include <functional>
#include <mutex>

class CWaitState {
public:
    struct Texts {
        CString title;
        CString message;
        CString error;
        CString success;
        int cancelled = 0;
        int finished = 0;
    };
    // Asks the running task to stop (1) or clears the request (0).
    using CancelHandler = std::function<void(int)>;

    static UINT WaitUpdateMessage();

    // Worker side. The status line changes only while the task is not cancelled; the error and
    // success texts keep the first one set. Each posts "WaitUpdate" when the dialog's window exists.
    void SetStatusText(const CString& text);
    void SetFailText(const CString& text);
    void SetInfoText(const CString& text);
    // The task is over: "WaitUpdate" with 1, now or as soon as the dialog's window exists.
    void Finish();

    // Dialog side.
    void SetTitle(const CString& title);
    void SetMessage(const CString& message);
    Texts Snapshot() const;
    // The user's cancel: the status line becomes text and the task is asked to stop.
    void Cancel(const CString& text);
    void ClearCancelled();
    void SetCancelHandler(CancelHandler handler);
    void RequestCancel(int on);
    // The dialog's window while it exists (null when gone); a finished task posts at once.
    void AttachWindow(HWND hwnd);

private:
    void postLocked(WPARAM wp) const;

    mutable std::mutex mutex_;
    Texts texts_;
    HWND window_ = nullptr;
    CancelHandler cancel_;
};
