/*
 * Runs a dialog over a collection of coordinate systems, with a grid row for each and buttons to
 * add, edit or remove entries. The caller passes keys in through SetList and reads the list, the
 * removed keys and the selection back through GetResult. The selection is kept as an index into
 * the collection, not as a grid row. Handlers change the collection and that index, then FillGrid
 * rebuilds the rows and button states from them.
 */
#include "program/geodesy/CGeocsListDlg.h"

#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeoPredefDlg.h"
#include "program/geodesy/CGeocsCollection.h"
#include "program/geodesy/CGeocsDetailsDlg.h"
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
    kAddNew = 16617,
    kAddCopy = 16618,
    kCopyRefusedTitle = 15552,
    kCopyRefused = 15553,
};

constexpr int kWayPredefined = 0;
constexpr int kWayNew = 1;
constexpr int kWayCopy = 2;
const wchar_t* const kRemoveQuestion =
    L"The coordinate system selected for removal is a user defined system. Do you want to permanently "
    L"remove this system? (Press 'No' to keep the system but remove from this list)";

} // namespace

CGeocsListDlg::CGeocsListDlg(CWnd* parent)
    : CXGDialog(kTemplate, parent), collection_(std::make_unique<CGeocsCollection>()) {
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kEdit, [this] { OnEdit(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(false); });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(true); });
}

CGeocsListDlg::~CGeocsListDlg() = default;

// Keys go in before the lookup, because the selection is an index into the filled collection.
void CGeocsListDlg::SetList(std::vector<CString>& keys, const CString& selected) {
    collection_->AddList(keys);
    selected_ = collection_->Find(selected);
}

// A null pointer skips that output. The list is replaced, but removed is added to without repeats:
// A, B joined with removed keys B, C becomes A, B, C.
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
    // The size is a placeholder that OnLayout replaces. The grid and all three buttons must exist
    // before OnLayout and FillGrid run, as both use them.
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    add_ = std::make_unique<CBtn>();
    add_->Initialize(this, kAdd, 0, L"Add", 1, 32, 1);
    edit_ = std::make_unique<CBtn>();
    edit_->Initialize(this, kEdit, 0, L"Edit", 1, 32, 1);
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
    const int gap = X(4);
    // Three buttons need four gaps: a width of 316 with a gap of 4 gives buttons of 100 at offsets
    // 4, 108 and 212, with 4 left on the right.
    const int width = (body.Width() - 4 * gap) / 3;
    int left = body.left + gap;
    for (CBtn* button : {add_.get(), edit_.get(), remove_.get()}) {
        button->MoveWindow(CRect(left, bottom - buttonHeight, left + width, bottom));
        left += width + gap;
    }
    grid_.ExpandLastColumn();
}

void CGeocsListDlg::FillGrid() {
    grid_.DeleteAllItems();
    grid_.SetRowCount(0);
    grid_.SetColumnCount(2);
    grid_.SetFixedRowCount(0);
    grid_.SetFixedColumnCount(0);
    grid_.SetReadOnlyList();
    for (int i = 0; i < collection_->GetCount(); ++i) {
        CGeoCoordSys* system = collection_->GetAt(i);
        if (!system) continue;
        const int row = grid_.InsertRow(system->GetKeyName());
        // The collection index travels with the row because skipped empty entries shift the rows:
        // if index 1 is empty, index 2 sits in row 1.
        grid_.SetItemData(row, 0, LPARAM(i));
        grid_.SetItemText(row, 1, CLoadStr(system->IsUserDefined() == 1 ? kUserDefined : kPredefined));
        if (i == selected_) {
            grid_.SetSelectedRange(row, 0, row, 1);
            grid_.EnsureVisible(row, 0);
        }
    }
    // Both columns start narrow; the first then grows to fit its keys and the last takes the
    // remaining width.
    grid_.SetColumnWidth(0, 10);
    grid_.SetColumnWidth(1, 10);
    grid_.AutoSizeColumn(0);
    grid_.ExpandLastColumn();
    grid_.Invalidate();
    grid_.ShowWindow(SW_SHOW);
    UpdateButtons();
}

// Predefined systems can be taken off the list but not edited; with no system selected both
// buttons are disabled.
void CGeocsListDlg::UpdateButtons() {
    CGeoCoordSys* system = collection_->GetAt(selected_);
    edit_->EnableWindow(system && system->IsUserDefined() == 1);
    remove_->EnableWindow(system != nullptr);
}

// A click outside the rows keeps the old selection. The index is stored before OnOK, so a double
// click confirms the row just clicked.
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
    menu.AddItem(CLoadStr(kAddNew), kWayNew, 0, 0, 1);
    menu.AddItem(CLoadStr(kAddCopy), kWayCopy, 0, 0, 1);
    if (menu.Run(0) != CMenu1Dlg::kPicked) return;
    switch (menu.GetSelectedId()) {
    case kWayPredefined:
        addPredefined();
        break;
    case kWayNew:
        addNewUserSystem();
        break;
    case kWayCopy:
        // A refused or cancelled copy keeps the rows until the next refill.
        if (!addUserCopy()) return;
        break;
    default:
        return;
    }
    FillGrid();
}

void CGeocsListDlg::addPredefined() {
    std::vector<CString> removed;
    collection_->GetRemovedKeys(removed);
    CGeoPredefDlg chooser(this);
    // The chooser gets the removed keys by address, so that vector must stay alive until DoModal
    // returns.
    chooser.SetExclusionList(&removed);
    if (chooser.DoModal() == IDOK && collection_->Add(chooser.GetSelectedKey()) == 1)
        selected_ = collection_->Find(chooser.GetSelectedKey());
}

void CGeocsListDlg::addNewUserSystem() {
    CGeocsDetailsDlg details(this);
    details.SetCoordSys(nullptr, 0, 0);
    if (details.DoModal() != IDOK) return;
    // Only the key goes into the collection here; the built object is deleted when this if
    // statement ends.
    if (std::unique_ptr<CGeoCoordSys> result = details.GetResult();
        result && collection_->Add(result->GetKeyName()) == 1)
        selected_ = collection_->Find(result->GetKeyName());
    // Later additions that store nothing leave an earlier 1 in place.
    if (details.WasStored() == 1) stored_ = 1;
}

// The chosen system is added first and the user copy then takes over its index, so the selection
// needs no second lookup. False tells OnAdd to skip the refill.
bool CGeocsListDlg::addUserCopy() {
    std::vector<CString> removed;
    collection_->GetRemovedKeys(removed);
    CGeoPredefDlg chooser(this);
    chooser.SetExclusionList(&removed);
    if (chooser.DoModal() != IDOK || collection_->Add(chooser.GetSelectedKey()) != 1) return false;
    selected_ = collection_->Find(chooser.GetSelectedKey());
    CGeoCoordSys* system = collection_->GetAt(selected_);
    if (!system) return false;
    // Checked before the details dialog opens, so a system with an unsupported datum method or
    // projection does not get that far.
    if (CGeoCoordSys::IsSupportedDatumMethod(system->GetDatumMethod()) != 1 ||
        CGeoCoordSys::IsSupportedProjection(system->GetProjectionCode()) != 1) {
        CPrompt box(CLoadStr(kCopyRefusedTitle), this);
        box.ShowMessage(CLoadStr(kCopyRefused));
        return false;
    }
    CGeocsDetailsDlg details(this);
    details.SetCopyMode(1);
    details.SetCoordSys(system, 0, 0);
    if (details.DoModal() != IDOK) return false;
    // After release nothing here deletes the object; it is the collection's from then on. A null
    // result leaves the chosen system in place.
    if (std::unique_ptr<CGeoCoordSys> result = details.GetResult())
        collection_->SetAt(selected_, result.release());
    return true;
}

void CGeocsListDlg::OnEdit() {
    CGeoCoordSys* system = collection_->GetAt(selected_);
    if (!system) return;
    CGeocsDetailsDlg details(this);
    details.SetCoordSys(system, 0, 0);
    if (details.DoModal() == IDOK)
        if (std::unique_ptr<CGeoCoordSys> result = details.GetResult())
            collection_->SetAt(selected_, result.release());
    // The edited system keeps its index, so the selection holds while the row takes up a changed
    // key.
    FillGrid();
}

void CGeocsListDlg::OnRemove() {
    CGeoCoordSys* system = collection_->GetAt(selected_);
    int forGood = 0;
    if (system && system->IsUserDefined() == 1) {
        CPrompt question(L"Delete", this);
        // Only a Yes asks for permanent removal; any other answer passes 0, as does a predefined
        // system, for which no question is shown.
        forGood = question.AskYesNo(kRemoveQuestion) == 1 ? 1 : 0;
    }
    if (collection_->RemoveAt(selected_, forGood) == 0) {
        CPrompt box(CLoadStr(kNotRemoved), this);
        box.ShowMessage(CString());
    }
    // Taking out the last of three entries leaves index 2 with a count of 2, so it moves to 1.
    // Removing the only entry gives -1.
    if (selected_ >= collection_->GetCount()) --selected_;
    FillGrid();
}
