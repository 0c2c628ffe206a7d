#include "program/geodesy/CGeocsListDlg.h"

#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeoPredefDlg.h"
#include "program/geodesy/CGeocsCollection.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitle = 15474,
    kUserDefined = 15476,
    kPredefined = 15477,
    kNotRemoved = 15478,
    kAddTitle = 16615,
    kAddPredefined = 16616,
};

constexpr int kWayPredefined = 0;
const wchar_t* const kRemoveQuestion =
    L"The coordinate system selected for removal is a user defined system. Do you want to permanently "
    L"remove this system? (Press 'No' to keep the system but remove from this list)";

} // namespace

CGeocsListDlg::CGeocsListDlg(CWnd* parent)
    : CXGDialog(kTemplate, parent), collection_(std::make_unique<CGeocsCollection>()) {
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(false); });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(true); });
}

CGeocsListDlg::~CGeocsListDlg() = default;

void CGeocsListDlg::SetList(std::vector<CString>& keys, const CString& selected) {
    collection_->AddList(keys);
    selected_ = collection_->Find(selected);
}

int CGeocsListDlg::GetResult(std::vector<CString>* list, std::vector<CString>* removed,
                             CString* selected) const {
    if (list) {
        list->clear();
        for (int i = 0; i < collection_->GetCount(); ++i)
            if (CGeoCoordSys* system = collection_->GetAt(i)) list->push_back(system->GetKeyName());
    }
    if (removed) {
        std::vector<CString> keys;
        collection_->GetRemovedKeys(keys);
        for (const CString& key : keys)
            if (std::find(removed->begin(), removed->end(), key) == removed->end()) removed->push_back(key);
    }
    if (selected) {
        CGeoCoordSys* system = collection_->GetAt(selected_);
        *selected = system ? system->GetKeyName() : CString();
    }
    return 1;
}

BOOL CGeocsListDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    add_ = std::make_unique<CBtn>();
    add_->Initialize(this, kAdd, 0, L"Add", 1, 32, 1);
    remove_ = std::make_unique<CBtn>();
    remove_->Initialize(this, kRemove, 0, L"Remove", 1, 32, 1);
    // Placed now so that the selected row is scrolled into the grid's real size.
    CRect area;
    GetClientRect(&area);
    LayoutControls(area);
    OnLayout(area);
    SetLayoutPending();
    FillGrid();
    return TRUE;
}

void CGeocsListDlg::OnLayout(const CRect& body) {
    const int buttonHeight = Y(30);
    const int bottom = body.bottom - Y(4);
    grid_.MoveWindow(
        CRect(body.left + X(2), body.top + Y(2), body.right - X(2), bottom - buttonHeight - Y(4)));
    const int width = (body.Width() - X(12)) / 2;
    add_->MoveWindow(CRect(body.left + X(4), bottom - buttonHeight, body.left + X(4) + width, bottom));
    remove_->MoveWindow(CRect(body.right - X(4) - width, bottom - buttonHeight, body.right - X(4), bottom));
    grid_.ExpandLastColumn();
}

void CGeocsListDlg::FillGrid() {
    grid_.DeleteAllItems();
    grid_.SetRowCount(0);
    grid_.SetColumnCount(2);
    grid_.SetFixedRowCount(0);
    grid_.SetFixedColumnCount(0);
    grid_.SetSingleRowSelection(TRUE);
    grid_.SetEditable(FALSE);
    grid_.SetHeaderSort(FALSE);
    grid_.SetFixedRowSelection(FALSE);
    grid_.SetTrackFocusCell(FALSE);
    grid_.SetFrameFocusCell(FALSE);
    grid_.SetListMode(TRUE);
    for (int i = 0; i < collection_->GetCount(); ++i) {
        CGeoCoordSys* system = collection_->GetAt(i);
        if (!system) continue;
        const int row = grid_.InsertRow(system->GetKeyName());
        grid_.SetItemData(row, 0, LPARAM(i));
        grid_.SetItemText(row, 1, CLoadStr(system->IsUserDefined() == 1 ? kUserDefined : kPredefined));
        if (i == selected_) {
            grid_.SetSelectedRange(row, 0, row, 1);
            grid_.EnsureVisible(row, 0);
        }
    }
    grid_.SetColumnWidth(0, 10);
    grid_.SetColumnWidth(1, 10);
    grid_.AutoSizeColumn(0);
    grid_.ExpandLastColumn();
    grid_.Invalidate();
    grid_.ShowWindow(SW_SHOW);
    UpdateButtons();
}

void CGeocsListDlg::UpdateButtons() {
    remove_->EnableWindow(collection_->GetAt(selected_) != nullptr);
}

void CGeocsListDlg::onGridClick(bool doubleTap) {
    const CCellID cell = grid_.GetFocusCell();
    if (cell.row < 0 || cell.row >= grid_.GetRowCount()) return;
    selected_ = int(grid_.GetItemData(cell.row, 0));
    UpdateButtons();
    if (doubleTap) OnOK();
}

void CGeocsListDlg::OnAdd() {
    CMenu1Dlg menu(this);
    menu.SetTitle(CLoadStr(kAddTitle));
    menu.AddItem(CLoadStr(kAddPredefined), kWayPredefined, 0, 0, 1);
    if (menu.Run(0) != CMenu1Dlg::kPicked || menu.GetSelectedId() != kWayPredefined) return;
    std::vector<CString> removed;
    collection_->GetRemovedKeys(removed);
    CGeoPredefDlg chooser(this);
    chooser.SetExclusionList(&removed);
    if (chooser.DoModal() == IDOK && collection_->Add(chooser.GetSelectedKey()) == 1)
        selected_ = collection_->Find(chooser.GetSelectedKey());
    FillGrid();
}

void CGeocsListDlg::OnRemove() {
    CGeoCoordSys* system = collection_->GetAt(selected_);
    int forGood = 0;
    if (system && system->IsUserDefined() == 1) {
        CPrompt question(L"Delete", this);
        forGood = question.AskYesNo(kRemoveQuestion) == 1 ? 1 : 0;
    }
    if (collection_->RemoveAt(selected_, forGood) == 0) {
        CPrompt box(CLoadStr(kNotRemoved), this);
        box.ShowMessage(CString());
    }
    if (selected_ >= collection_->GetCount()) --selected_;
    FillGrid();
}
