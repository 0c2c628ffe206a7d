#pragma once
// The cancellable wait screen of one long task run by a worker thread: title, status line, a
// cycling progress bar and an optional cancel button. The worker speaks to it only through the
// shared CWaitState; the final error or success text is shown in a box before the dialog ends.
#include "platform/framework/CBrush.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CProgressCtrl.h"
#include "platform/framework/CStatic.h"
#include "program/ui/CWaitState.h"
#include "shared-library/appbase/CBtn.h"

#include <memory>

class CWaitDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 2896;
    static constexpr UINT kPicture = 2933;
    static constexpr UINT kProgress = 2931;
    static constexpr UINT kMessage = 1270;
    static constexpr UINT kTitle = 2932;
    static constexpr UINT kCancel = 1501;
    static constexpr UINT kProgressTimer = 4;

    explicit CWaitDlg(CWnd* parent = nullptr);
    ~CWaitDlg() override;

    // Shared with the worker; it outlives the dialog for as long as the worker holds it.
    std::shared_ptr<CWaitState> GetState() const { return state_; }
    void SetTitle(const CString& title) { state_->SetTitle(title); }
    void SetMessage(const CString& message) { state_->SetMessage(message); }
    void SetCancelAllowed(int allowed) { cancelAllowed_ = allowed; }

    // 1 when the task ended without an error text, 2 with one.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;

    int GetProgressPosition() const { return progress_; }

protected:
    void OnTimer(UINT_PTR id);
    void OnCancelProcess();
    LRESULT OnWaitUpdate(WPARAM wp);
    LRESULT OnCtlColor(WPARAM dc);
    void ScaleLayout();
    void ScaleControlRect(UINT id, const CRect& oldWindow, const CRect& newWindow);

private:
    void showTexts();
    void createFonts();

    CWnd m_picture;
    CProgressCtrl m_progress;
    CString m_message;
    CString m_title;
    CStatic m_titleControl;
    CStatic m_messageControl;
    CBtn m_cancel;
    std::shared_ptr<CWaitState> state_;
    int cancelAllowed_ = 1;
    int progress_ = 0;
    CBrush background_;
    CFont boldFont_;
    CFont normalFont_;
    CRect windowRect_;
    int initialised_ = 0;
};
