#pragma once
// The files of one project: the raw data file (its name, plain or enciphered, or a replacement
// taken from elsewhere, with the recalculate and overwrite choices), the automap file (its name,
// or a copy of a template) and the feature file. It reviews the files of a project being opened
// or open (mode 0), or of a new project (mode 1). Callers fill it from a file set, run it and on
// OK write the choices back into the same file set.
#include "platform/system/SystemTime.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CProjectFiles;

class CProjFilesDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3412;
    static constexpr int kModeReview = 0;
    static constexpr int kModeNewProject = 1;
    static constexpr UINT kEncipher = 1401;
    static constexpr UINT kRawName = 746;
    static constexpr UINT kUseReplacement = 1421;
    static constexpr UINT kChooseReplacement = 1158;
    static constexpr UINT kReplacementName = 1235;
    static constexpr UINT kUseTemplate = 1417;
    static constexpr UINT kChooseTemplate = 1157;
    static constexpr UINT kTemplateName = 772;
    static constexpr UINT kAutomapName = 744;
    static constexpr UINT kFeatureFile = 747;
    static constexpr UINT kChooseFeature = 1151;
    static constexpr UINT kDatedName = 1159;
    // Raw-file settings of a file set.
    static constexpr UINT kRawNone = 1;
    static constexpr UINT kRawEnciphered = 2;
    static constexpr UINT kRawPlain = 3;

    explicit CProjFilesDlg(CWnd* parent = nullptr);
    ~CProjFilesDlg() override;

    void SetProjectFiles(CProjectFiles& files, int mode);
    int GetProjectFiles(CProjectFiles& files) const;

    // "name_yyyy-mm-dd_hhmmss" with ".rae" when enciphered, else ".raw".
    static CString MakeDatedRawName(const CString& project, const SYSTEMTIME& now, int encipher);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int GetMode() const { return m_mode; }
    int GetEncipher() const { return m_encipher; }
    const CString& GetRawName() const { return m_rawName; }
    const CString& GetAutomapName() const { return m_automapName; }
    const CString& GetReplacement() const { return m_replacement; }
    int GetUseReplacement() const { return m_useReplacement; }
    int GetUseTemplate() const { return m_useTemplate; }
    const CString& GetAutomapTemplate() const { return m_automapTemplate; }
    const CString& GetFeatureFile() const { return m_featureFile; }
    int GetRawCalculate() const { return m_rawCalculate; }
    int GetRawOverwrite() const { return m_rawOverwrite; }

private:
    int checkOnOk();
    bool ask(const CString& title, const CString& text);
    void tell(const CString& title, const CString& text);
    void refresh();
    void onEncipher();
    void onUseTemplate();
    void onChooseReplacement();
    void onUseReplacement();
    void onChooseTemplate();
    void onChooseFeature();
    void onDatedName();
    bool browseReplacement();
    bool browse(UINT title, UINT flags, const CString& folder, const CString& filter, const CString& pattern,
                CString* path);

    int m_mode = kModeReview;
    CString m_projectFolder;
    CString m_projectName;
    CString m_dataFolder;
    int m_encipher = 0;
    int m_rawCalculate = 0;
    int m_rawOverwrite = 0;
    CString m_rawName;
    CString m_replacement;
    int m_useReplacement = 0;
    CString m_automapName;
    int m_useTemplate = 0;
    CString m_automapTemplate;
    CString m_featureFile;
    CString m_replacementShown;
    CString m_templateShown;
    CBtn m_dated, m_chooseReplacement, m_chooseTemplate, m_chooseFeature;
    CEditEx m_rawField, m_automapField, m_featureField;
};
