#pragma once
// The user's coordinate-system list in a grid: add a predefined system, a new user-defined system
// or a user copy of a predefined one, edit a user-defined system, remove entries, a user-defined
// system optionally for good. Systems removed for good are only remembered here;
// the caller deletes them when it applies the list.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class CBtn;
class CGeocsCollection;

class CGeocsListDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 718;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kAdd = 1151;
    static constexpr UINT kEdit = 1157;
    static constexpr UINT kRemove = 1158;

    explicit CGeocsListDlg(CWnd* parent = nullptr);
    ~CGeocsListDlg() override;

    // Duplicates (ignoring case) are taken out of keys; keys that cannot be set up are left out.
    void SetList(std::vector<CString>& keys, const CString& selected);
    // After IDOK: the list in order, the keys removed for good appended to removed when new there,
    // and the selected key (empty when none); returns 1.
    int GetResult(std::vector<CString>* list, std::vector<CString>* removed, CString* selected) const;
    int WasStored() const { return stored_; }
    int GetSelectedIndex() const { return selected_; }
    CGridCtrl& GetGrid() { return grid_; }

    BOOL OnInitDialog() override;
    void FillGrid();
    void UpdateButtons();
    void OnAdd();
    void OnEdit();
    void OnRemove();

private:
    void onGridClick(bool doubleTap);
    void addPredefined();
    void addNewUserSystem();
    bool addUserCopy();
    void OnLayout(const CRect& body) override;

    CGridCtrl grid_;
    std::unique_ptr<CGeocsCollection> collection_;
    int selected_ = -1;
    std::unique_ptr<CBtn> add_;
    std::unique_ptr<CBtn> edit_;
    std::unique_ptr<CBtn> remove_;
    int stored_ = 0;
};
