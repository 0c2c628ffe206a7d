#pragma once
// The driver's three default target heights (prisms, reflectorless and tape targets, the other
// measuring kind) and, for instruments without a target family, whether the profile's prism
// offsets apply.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CTargetHeightDefaults : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3388;
    static constexpr UINT kHeight1 = 744;
    static constexpr UINT kHeight2 = 747;
    static constexpr UINT kHeight3 = 772;
    static constexpr UINT kApplyOffsets = 3300;

    explicit CTargetHeightDefaults(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Metres.
    double m_height1 = 0.0;
    double m_height2 = 0.0;
    double m_height3 = 0.0;
    int m_applyPrismOffset = 0;

private:
    void show();
    void onLeft(int field);

    CEditEx m_editHeight1;
    CEditEx m_editHeight2;
    CEditEx m_editHeight3;
    CString m_textHeight1;
    CString m_textHeight2;
    CString m_textHeight3;
    int m_valid1 = 1;
    int m_valid2 = 1;
    int m_valid3 = 1;
};
