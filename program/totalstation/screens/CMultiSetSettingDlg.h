#pragma once
// The first screen of the robotic multiple sets: the number of sets, the face order of a set and
// whether the instrument turns and reads by itself, with the multiple-set tolerances a tap away.
// Footer 1 leaves the mode keeping the saved options; footer 2 stores them and starts the station
// set-up from which the robotic sets start. Modal.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CMultiSetSettingDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3752;
    static constexpr UINT kTemplateLandscape = 3753;
    static constexpr UINT kSets = 3754;
    static constexpr UINT kTolerances = 3755;
    static constexpr UINT kMethod = 2779;
    static constexpr UINT kAutoRun = 3782;
    static constexpr UINT kAutoRead = 3783;
    static constexpr int kMenuResult = 3;

    explicit CMultiSetSettingDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Footer 1, captioned as Cancel.
    void OnOK() override;
    // Footer 2, captioned as the go-on button.
    void OnCancel() override;

private:
    int typedSets() const;
    int selectedMethod();
    void onMethodChange();
    void onAutoRun();
    void onTolerances();
    void onMenu();

    CEditEx m_setsField;
    CString m_setsText;
    CBtn m_toleranceButton;
    CComboEx m_method;
    int m_autoRun = 1;
    int m_autoRead = 1;
};
