#include "program/ui/CWaitState.h"

#include "platform/framework/WindowApi.h"
#include "platform/system/RegisteredMessage.h"

UINT CWaitState::WaitUpdateMessage() {
    static const UINT message = ::RegisterWindowMessage(L"WaitUpdate");
    return message;
}

void CWaitState::postLocked(WPARAM wp) const {
    if (window_) ::PostMessage(window_, WaitUpdateMessage(), wp, 0);
}

void CWaitState::SetStatusText(const CString& text) {
    std::lock_guard lock(mutex_);
    if (texts_.cancelled) return;
    texts_.message = text;
    postLocked(0);
}

void CWaitState::SetFailText(const CString& text) {
    std::lock_guard lock(mutex_);
    if (texts_.error.IsEmpty()) texts_.error = text;
}

void CWaitState::SetInfoText(const CString& text) {
    std::lock_guard lock(mutex_);
    if (texts_.success.IsEmpty()) texts_.success = text;
}

void CWaitState::Finish() {
    std::lock_guard lock(mutex_);
    texts_.finished = 1;
    postLocked(1);
}

void CWaitState::SetTitle(const CString& title) {
    std::lock_guard lock(mutex_);
    texts_.title = title;
}

void CWaitState::SetMessage(const CString& message) {
    std::lock_guard lock(mutex_);
    texts_.message = message;
}

CWaitState::Texts CWaitState::Snapshot() const {
    std::lock_guard lock(mutex_);
    return texts_;
}

void CWaitState::Cancel(const CString& text) {
    {
        std::lock_guard lock(mutex_);
        texts_.message = text;
        texts_.cancelled = 1;
    }
    RequestCancel(1);
}

void CWaitState::ClearCancelled() {
    std::lock_guard lock(mutex_);
    texts_.cancelled = 0;
}

void CWaitState::SetCancelHandler(CancelHandler handler) {
    std::lock_guard lock(mutex_);
    cancel_ = std::move(handler);
}

void CWaitState::RequestCancel(int on) {
    CancelHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = cancel_;
    }
    if (handler) handler(on);
}

void CWaitState::AttachWindow(HWND hwnd) {
    std::lock_guard lock(mutex_);
    window_ = hwnd;
    if (window_ && texts_.finished) postLocked(1);
}
