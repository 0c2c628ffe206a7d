#pragma once
// The choice of the surface to stake to among the built surfaces; from it the surface manager can
// be opened to switch surfaces on, and the list is filled again when the manager closes.
#include "platform/framework/CComboBox.h"
#include "program/ui/CXGDialog.h"

class CSurfaceSelectDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2848;
    static constexpr UINT kList = 2779;

    explicit CSurfaceSelectDlg(CWnd* parent = nullptr);
    // The manager must not refill the list once the dialog is gone.
    ~CSurfaceSelectDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnManager();

    CComboBox& GetList() { return list_; }

private:
    CComboBox list_;
};
