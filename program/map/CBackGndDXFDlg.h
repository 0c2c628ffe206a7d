#pragma once
// The drawing's properties: its name and whether its texts are shown. The node is written only
// when the dialog ends with OK.
#include "program/ui/CXGDialog.h"

struct RecTree;

class CBackGndDXFDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2853;
    static constexpr UINT kTextCheck = 1402;
    static constexpr UINT kLabel = 2823;

    explicit CBackGndDXFDlg(CWnd* parent = nullptr);
    ~CBackGndDXFDlg() override;
    // The dialog's result: IDOK when the node took the new text flag.
    INT_PTR Run(RecTree& drawing);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int m_textFlag = 1;
    CString m_label;

private:
    RecTree* node_ = nullptr;
};
