#pragma once
// The coordinate import dialog: the file, its column layout and delimiter, the role of the new
// points, overwriting existing points and writing raw records. OK imports the file and tells how
// many points were stored.
#include "program/exchange/coords/CCoordImport.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CDlgImportXYZ : public CXGDialog {
public:
    static constexpr UINT kTemplate = 43;
    static constexpr UINT kTemplateLandscape = 44;
    static constexpr UINT kRole = 2779;
    static constexpr UINT kDelimiter = 2649;
    static constexpr UINT kFile = 2648;
    static constexpr UINT kFormat = 2650;
    static constexpr UINT kOverwrite = 1383;
    static constexpr UINT kBrowse = 1384;
    static constexpr UINT kWriteRaw = 1402;

    explicit CDlgImportXYZ(CWnd* parent = nullptr);

    void SetFolder(const CString& folder) { m_strFolder = folder; }
    // Where the import stores and records; raw and engine may be null.
    void SetTargets(CImportPoints* points, CTDSRaw* raw, CGPSPosition* engine);
    // The file to import, as a browse would choose it.
    void SetPath(const CString& path);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    // The number of points stored.
    int ImportFile();
    int GetStoredCount() const { return stored_; }

    CString m_strFolder;
    CString m_strPath;
    int m_bOverwrite = 0;
    int m_bWriteRaw = 0;
    int m_nFormat = CCoordImport::kSimple;
    wchar_t m_chDelimiter = L',';

private:
    void readControls();

    CComboEx role_;
    CComboEx delimiter_;
    CComboEx format_;
    CEditEx file_;
    CBtn browse_;
    CImportPoints* points_ = nullptr;
    CTDSRaw* raw_ = nullptr;
    CGPSPosition* engine_ = nullptr;
    int stored_ = 0;
};
