#pragma once
// The picture's properties: its name, size in pixels, corners in project units and its percentage
// value (0 to 100, kept with the layer). The node is written only when the dialog ends with OK.
#include "platform/framework/CSpinButtonCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

struct RecTree;

class CBackGndImageDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2852;
    static constexpr UINT kLabel = 2823;
    static constexpr UINT kPercent = 2847;
    static constexpr UINT kSpin = 1085;
    static constexpr UINT kSize = 2854;
    static constexpr UINT kUpperLeftEast = 2851;
    static constexpr UINT kUpperLeftNorth = 2850;
    static constexpr UINT kLowerRightEast = 2853;
    static constexpr UINT kLowerRightNorth = 2852;

    explicit CBackGndImageDlg(CWnd* parent = nullptr);
    ~CBackGndImageDlg() override;
    INT_PTR Run(RecTree& image);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int m_percent = 100;
    CString m_label, m_size, m_upperLeftEast, m_upperLeftNorth, m_lowerRightEast, m_lowerRightNorth;

private:
    RecTree* node_ = nullptr;
    CEditEx percentEdit_;
    CSpinButtonCtrl spin_;
};
