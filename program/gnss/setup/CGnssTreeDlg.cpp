/*
 * Holds the common life cycle of dialogs built round an option tree. A derived dialog calls
 * finishInit from its OnInitDialog, which creates the tree window and calls BuildSettingsTree.
 * Later changes in the tree arrive through OnNotify and reach onItemChanged, while the registered
 * message leads to OnG2Message, where a derived class can rebuild outside the tree's own notice.
 */
#include "program/gnss/setup/CGnssTreeDlg.h"

#include "platform/system/RegisteredMessage.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"

CGnssTreeDlg::CGnssTreeDlg(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager), tree_(std::make_unique<COptionTree>()) {
    // The same string yields the same message number throughout the session, so a poster needs
    // just the name.
    g2Message_ = RegisterWindowMessage(L"G2_Message");
    MapMessage(g2Message_, [this](WPARAM, LPARAM) -> LRESULT {
        OnG2Message();
        return 0;
    });
}

CGnssTreeDlg::~CGnssTreeDlg() {
    // The window goes first, while the tree object that serves it is still alive; tree_ itself is
    // released after this body.
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

BOOL CGnssTreeDlg::finishInit(bool read, int inset) {
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(inset, inset);
    const DWORD options = COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems |
                          COptionTree::kNotify | COptionTree::kShowInfoWindow;
    // read is tested first, so no tree window is made for a record that was not read.
    if (!read || !tree_->Create(WS_CHILD | WS_VISIBLE, client, this, options, kTree)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    tree_->SetNotify(1, this);
    BuildSettingsTree();
    SetLayoutPending();
    return TRUE;
}

COptionTree& CGnssTreeDlg::emptyTree() {
    tree_->ShowWindow(SW_HIDE);
    tree_->DeleteAllItems();
    tree_->MoveItems();
    return *tree_;
}

void CGnssTreeDlg::showTree() {
    tree_->ExpandAllItems();
    tree_->ShowWindow(SW_SHOW);
    tree_->SendUpdateMessage();
}

BOOL CGnssTreeDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    // Notices from other controls, or without data, belong to the base class.
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (note->opItem && int(note->hdr.code) == COptionTree::kItemChanged) onItemChanged(note->opItem);
    return TRUE;
}

COptionTreeItemComboBox* CGnssTreeDlg::insertList(COptionTree& tree, COptionTreeItem* parent,
                                                  const CString& label) {
    auto* item = tree.Insert<COptionTreeItemComboBox>(parent, label);
    item->CreateComboItem(0);
    return item;
}

COptionTreeItemEdit* CGnssTreeDlg::insertField(COptionTree& tree, COptionTreeItem* parent,
                                               const CString& label, const CString& text, DWORD options) {
    auto* item = tree.Insert<COptionTreeItemEdit>(parent, label);
    item->CreateEditItem(options, 0, 0);
    item->SetWindowText(text);
    return item;
}

void CGnssTreeDlg::setHidden(COptionTreeItem* item, bool hidden) {
    if (item) item->SetHidden(hidden ? 1 : 0);
}

int CGnssTreeDlg::selectedData(const COptionTreeItemComboBox* list, int fallback) {
    // A negative selection index means no choice, and GetSelectedData is not asked then.
    return list && list->GetCurSel() >= 0 ? list->GetSelectedData() : fallback;
}
