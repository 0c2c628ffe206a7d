#pragma once
// The administrator dialog: the access word switches administrator mode on, and an administrator
// opens the program settings from here. The status line is red while the mode is off, green on.
#include "program/ui/CStaticEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CAdminDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3040;
    static constexpr int kStatusId = 1084;
    static constexpr int kSettingsId = 1151;
    static constexpr int kWordId = 744;
    static constexpr int kTextTitle = 15001;
    static constexpr int kTextOff = 15002;
    static constexpr int kTextOn = 15003;
    static constexpr int kTextClose = 26296;
    static constexpr COLORREF kColourOff = 255;
    static constexpr COLORREF kColourOn = 0x8000;

    explicit CAdminDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    COLORREF GetStatusColour() const { return statusColour_; }

private:
    void refresh();
    void onWordChanged();
    void onSettings();

    CStaticEx m_status;
    CBtn m_settings;
    CEditEx m_wordField;
    CString m_word;
    CString m_statusText;
    COLORREF statusColour_ = kColourOff;
    int initialised_ = 0;
};
