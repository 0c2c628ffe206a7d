#pragma once
// The new project's name with a summary of its settings; the settings button opens a menu of the
// engine's four editors on a working copy, which OK keeps and Cancel drops. OK checks the name
// rules and the automap template before handing the name to the engine.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CNewProjEngine;

class CNewProjNameDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3405;
    static constexpr UINT kTemplateLandscape = 3406;
    static constexpr UINT kName = 744;
    static constexpr UINT kSummary = 1015;

    explicit CNewProjNameDlg(CWnd* parent = nullptr);

    // The engine is lent; it switches to using the automap template.
    void SetEngine(CNewProjEngine* engine);
    void UpdateSummary();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    const CString& GetSummaryText() const { return summary_; }

private:
    void readName();
    void onNameLeft();
    void onSettings();

    CString m_projectName;
    CString summary_;
    CEditEx m_nameField;
    CEditEx m_summaryField;
    CNewProjEngine* engine_ = nullptr;
};
