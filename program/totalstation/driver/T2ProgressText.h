#pragma once
// Shows a text in the driver's progress window for a scope and puts the former one back; nothing
// without a window.
#include "platform/framework/CString.h"
#include "platform/kits/CProgressWnd.h"

class T2ProgressText {
public:
    T2ProgressText(CProgressWnd* progress, const CString& text) : progress_(progress) {
        if (!progress_) return;
        saved_ = progress_->GetText();
        progress_->SetText(text.GetString());
    }
    ~T2ProgressText() {
        if (progress_) progress_->SetText(saved_.GetString());
    }
    T2ProgressText(const T2ProgressText&) = delete;
    T2ProgressText& operator=(const T2ProgressText&) = delete;

private:
    CProgressWnd* progress_;
    CString saved_;
};
