#pragma once
// The project's horizontal coordinate system and vertical model: chosen from the user's
// coordinate-system list, stored as the default for new projects, and applied to the project
// (settings, engine, raw data file). Callers construct, SetSelection, run modally and, after
// IDOK, ApplySelection; nothing reaches the project before ApplySelection.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class CBtn;
class CGPSPosition;

class CGeoSelectDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2790;
    static constexpr UINT kVerticalModels = 1278;
    static constexpr UINT kSystems = 2787;
    static constexpr UINT kDescription = 1346;
    static constexpr UINT kDetails = 1151;
    static constexpr UINT kEditList = 1163;
    // Mode 0: the project has no usable system, so the dialog cannot simply be cancelled.
    static constexpr int kRequired = 0;
    static constexpr int kNormal = 1;

    explicit CGeoSelectDlg(CWnd* parent = nullptr);
    ~CGeoSelectDlg() override;

    // A null list takes the application's coordinate-system list.
    void SetSelection(int mode, const CString& message, const std::vector<CString>* list, const CString& key,
                      int verticalKind, const CString& geoidName);
    // 0 when one of the outputs is missing.
    int GetSelection(std::vector<CString>* list, CString* key, int* verticalKind, CString* geoidName) const;
    // 1 when the settings (and, when due, the backup of user systems) were written.
    int ApplySelection();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void UpdateControls();
    void OnSystemChanged();
    void OnVerticalModelChanged();
    void OnSetDefault();
    void OnDetails();
    void OnEditList();

    const std::vector<CString>& GetList() const { return list_; }
    const CString& GetKey() const { return key_; }
    int GetVerticalKind() const { return verticalKind_; }
    const CString& GetGeoidName() const { return geoidName_; }
    const CString& GetDescriptionText() const { return description_; }

private:
    CGPSPosition& engine();
    void writeParameterNotes();

    CComboEx verticalModels_;
    CComboBox systems_;
    CString description_;
    CString key_;
    int verticalKind_ = 0;
    CString geoidName_;
    int mode_ = kNormal;
    std::vector<CString> list_;
    std::vector<CString> removedKeys_;
    std::unique_ptr<CBtn> details_;
    std::unique_ptr<CBtn> editList_;
    CString message_;
    int notesDue_ = 1;
    int stored_ = 0;
    // Used only when the application has no engine of its own.
    std::unique_ptr<CGPSPosition> ownEngine_;
};
