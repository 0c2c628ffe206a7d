#pragma once
// What the GNSS set-up dialogs that show a driver record in an option tree share: the GNSS
// manager, the tree filling the dialog and its change notices, the registered "G2_Message" the
// dialog posts to itself to rebuild after a change, and the tree's rows as the dialogs insert them.
#include "program/ui/CXGDialog.h"

#include <memory>

class COptionTree;
class COptionTreeItem;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class G2;

class CGnssTreeDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2890;
    static constexpr UINT kTree = 2578;

    CGnssTreeDlg(G2& manager, CWnd* parent);
    ~CGnssTreeDlg() override;

    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

    virtual void BuildSettingsTree() = 0;
    // The registered "G2_Message" the dialog posts to itself.
    virtual void OnG2Message() = 0;
    COptionTree* GetTree() const { return tree_.get(); }

    // A list row (its choices added by the caller) and an edit row with its text.
    static COptionTreeItemComboBox* insertList(COptionTree& tree, COptionTreeItem* parent,
                                               const CString& label);
    static COptionTreeItemEdit* insertField(COptionTree& tree, COptionTreeItem* parent, const CString& label,
                                            const CString& text, DWORD options = 0);
    static void setHidden(COptionTreeItem* item, bool hidden);
    // The list's chosen data, or the fallback without a list or a choice.
    static int selectedData(const COptionTreeItemComboBox* list, int fallback);

protected:
    // After CXGDialog::OnInitDialog: the tree inset by `inset` on each side, filled; the dialog ends
    // when the driver's record was not read or the tree cannot be made.
    BOOL finishInit(bool read, int inset);
    virtual void onItemChanged(COptionTreeItem* item) = 0;
    // The tree hidden and emptied for a new build, and shown again with every item expanded.
    COptionTree& emptyTree();
    void showTree();

    G2& manager_;
    std::unique_ptr<COptionTree> tree_;
    UINT g2Message_ = 0;
};
