#pragma once
// The progress window kit: a small window over its parent (the main window when none is given)
// with a title, a status text, a progress bar and an optional cancel button. Long operations call
// PeekAndPump between steps so the screen stays alive and a cancel can be seen. Its window class
// is "CProgressWnd".
#include "platform/framework/CWnd.h"

#include <functional>

class CProgressWnd : public CWnd {
public:
    static constexpr const wchar_t* kClassName = L"CProgressWnd";
    static constexpr int kCancelId = 2; // IDCANCEL

    CProgressWnd();
    CProgressWnd(CWnd* parent, LPCTSTR title, BOOL smooth = FALSE);
    ~CProgressWnd() override;

    BOOL Create(CWnd* parent, LPCTSTR title, BOOL smooth = FALSE);
    // Before Create: the window stays hidden until the work has gone on this long (checked as it
    // pumps), so that work done sooner shows, lays out and draws no window at all.
    void SetShowDelay(DWORD milliseconds) { showDelay_ = milliseconds; }
    // The delay the program's loads of project data use.
    static constexpr DWORD kLoadShowDelay = 300;
    BOOL GoModal(LPCTSTR title = L"Progress", BOOL smooth = FALSE) { return Create(nullptr, title, smooth); }

    void SetTitle(LPCTSTR title);
    CString GetTitle() const { return title_; }
    void SetText(LPCTSTR text);
    CString GetText() const { return text_; }
    void Clear();
    void Hide();
    void Show();
    void ShowCancelButton(BOOL show);

    void SetRange(int lower, int upper, int step = 1);
    int SetPos(int pos);
    int OffsetPos(int delta) { return SetPos(pos_ + delta); }
    int SetStep(int step);
    int StepIt() { return SetPos(pos_ + step_); }
    int GetPos() const { return pos_; }
    int GetLower() const { return lower_; }
    int GetUpper() const { return upper_; }
    int GetStep() const { return step_; }
    // Percent done, 0 to 100.
    int GetPercent() const;

    // Runs the waiting messages; false once the user cancelled (the button, or Escape when asked).
    BOOL PeekAndPump(BOOL cancelOnEscape = TRUE);
    BOOL Cancelled() const { return cancelled_; }
    void CancelledReset() { cancelled_ = FALSE; }
    // Sees every status text (for traces).
    void SetTextListener(std::function<void(const CString&)> listener) { listener_ = std::move(listener); }

private:
    void paint();
    void layout();
    void redraw();

    CString title_;
    CString text_;
    int lower_ = 0;
    int upper_ = 100;
    int pos_ = 0;
    int step_ = 10;
    BOOL smooth_ = FALSE;
    BOOL cancelled_ = FALSE;
    BOOL showCancel_ = FALSE;
    DWORD showDelay_ = 0;
    DWORD createdAt_ = 0;
    bool waitingToShow_ = false;
    CWnd cancel_;
    std::function<void(const CString&)> listener_;
};
