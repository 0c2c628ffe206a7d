#pragma once
// The stake elevation dialog: a design elevation typed or taken from a project point, then
// elevation staking starts and the stake bar shows every position's cut or fill against it. It
// keeps the last elevation between openings, and shows the dialog it was opened from again when
// it closes. Elevations in the project unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CStakeHgtDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2908;
    enum Control : UINT { kPickPoint = 1151, kElevation = 2958 };

    CStakeHgtDlg();

    // Shown modeless; returnWnd (or none) is shown again when the dialog closes.
    void Show(CXGDialog* returnWnd);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPickPoint();
    void OnElevationKillFocus();
    void ShowElevation();

    CBtn m_btnPickPoint;
    CEditEx m_edtElevation;
    CString m_strElevation;
    double m_dElevation = 0.0;
    CXGDialog* m_pReturnWnd = nullptr;

private:
    void OnLayout(const CRect& body) override;
    void close();
};
