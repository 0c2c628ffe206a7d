#pragma once
// Adds sets to a robotic run whose planned sets are complete: how many, and whether they run with
// automatic turning or by hand. Modeless; the multiple-sets screens make it once and keep it, so
// it keeps the last number typed.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CMultiSetAddSetDlg : public CXGDialog {
public:
    static constexpr UINT kTemplateLandscape = 3775;
    static constexpr UINT kTemplate = 3776;
    static constexpr UINT kSets = 3774;
    static constexpr UINT kAddAuto = 3772;
    static constexpr UINT kAddManual = 3773;

    CMultiSetAddSetDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Footer 1: the question whether to end the sets; footer 2: back to the completion menu.
    void OnOK() override;
    void OnCancel() override;
    void OnLayout(const CRect& body) override;

    // The whole sets to add in the text as last exchanged; none below 0.
    int GetSetsToAdd() const;

private:
    void onAdd(int manual);

    CEditEx m_setsField;
    CString m_setsText = L"1";
};
