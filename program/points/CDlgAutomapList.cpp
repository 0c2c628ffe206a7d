#include "program/points/CDlgAutomapList.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/VirtualKeys.h"
#include "program/points/CAutomapImages.h"
#include "program/points/CDlgAutomapAttr.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigureServices.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/FeatureSettings.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/model/FeatureControl.h"

#include <algorithm>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kDeleteQuestion = 15023,
    kNewCodePrompt = 21030,
    kCannotAdd = 21031,
    kExists = 21032,
    kTitle = 21036,
    kNewTitle = 21037,
    kAddQuestion = 21038,
    kDescriptionHeader = 21040,
    kLayerHeader = 21042,
    kCodeHeader = 21044,
    kNoCodeLabel = 22087,
    kNoDescLabel = 22088,
};

constexpr int kMatchLength = 32;
// The grid's code, description and layer columns, base pixels before they are stretched.
constexpr int kColumns = 3;
constexpr int kColumnWidths[kColumns] = {50, 50, 40};
constexpr int kInputOption = 49;

} // namespace

int CDlgAutomapList::usedOnlyFilter = 0;

CDlgAutomapList::CDlgAutomapList(CEdFcfDoc& library, CWnd* parent)
    : CXGDialog(kTemplate, parent), library_(library) {
    MapCommand(kNew, [this] { onNewCode(); });
    MapCommand(kEdit, [this] { onEditCode(); });
    MapCommand(kDelete, [this] { onDeleteCode(); });
    MapControl(BN_CLICKED, kUsedOnly, [this] { onUsedOnly(); });
    MapControl(EN_CHANGE, kCode, [this] { onCodeChange(); });
    MapControl(EN_SETFOCUS, kCode, [this] { leftCodeField_ = 0; });
    MapControl(EN_KILLFOCUS, kCode, [this] { leftCodeField_ = 1; });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(false); });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(true); });
}

CDlgAutomapList::~CDlgAutomapList() = default;

int CDlgAutomapList::SelectCode(const CString& code) {
    const bool none = code.IsEmpty() || code == CLoadStr(kNoCodeLabel) || code == CLoadStr(kNoDescLabel);
    typedCode_ = none ? CString() : code;
    startCode_ = none ? 0 : 1;
    return DoModal() == IDOK ? 1 : 0;
}

BOOL CDlgAutomapList::OnInitDialog() {
    SetButtonLayout(3);
    SetOkButton(CString());
    SetCancelButton(CString());
    SetHelpPage(L"automap_library.htm");
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    const CString file = library_.GetAutomap().GetFileName();
    SetTitle(CLoadStr(kTitle) +
             (file.IsEmpty() ? CString(L"None") : CProjectFiles::GetFileNameFromPath(file)));
    codeField_.SubclassDlgItem(kCode, this);
    codeField_.Init(CEditEx::kKeypad, this);
    usedOnly_.SubclassDlgItem(kUsedOnly, this);
    usedOnly_.SetCheck(usedOnlyFilter ? BST_CHECKED : BST_UNCHECKED);
    automapimages::BuildSymbols(symbols_, X(16));
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    grid_.SetImageList(&symbols_);
    grid_.SetColumnCount(kColumns);
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(0);
    grid_.SetReadOnlyList();
    grid_.SetItemText(0, 0, CLoadStr(kCodeHeader));
    grid_.SetItemText(0, 1, CLoadStr(kDescriptionHeader));
    grid_.SetItemText(0, 2, CLoadStr(kLayerHeader));
    for (int column = 0; column < kColumns; ++column)
        grid_.SetColumnWidth(column, X(kColumnWidths[column]));
    layout();
    FillList();
    const CString start = typedCode_;
    showCode(CString(), -1);
    if (startCode_) SelectByText(start);
    codeField_.SetFocus();
    codeField_.SetSel(0, -1);
    return FALSE;
}

void CDlgAutomapList::FillList() {
    std::vector<AutomapObjectQV*> shown;
    for (AutomapObjectQV* entry : library_.GetAutomap().Entries()) {
        FeatureControl* f = entry->getFeature();
        if (!f || (usedOnlyFilter && feature::drawKey(*f) == 0)) continue;
        shown.push_back(entry);
    }
    std::sort(shown.begin(), shown.end(), [](const AutomapObjectQV* a, const AutomapObjectQV* b) {
        return a->getFeature()->code.str() < b->getFeature()->code.str();
    });
    grid_.DeleteNonFixedRows();
    grid_.SetRowCount(int(shown.size()) + 1);
    for (int row = 1; row <= int(shown.size()); ++row) {
        FeatureControl& f = *shown[size_t(row - 1)]->getFeature();
        grid_.SetItemText(row, 0, f.code);
        grid_.SetItemImage(row, 0, feature::symbolIndex(f));
        grid_.SetItemData(row, 0, LPARAM(shown[size_t(row - 1)]));
        grid_.SetItemText(row, 1, f.description);
        grid_.SetItemText(row, 2, feature::lineLayer(f));
    }
    widenToTexts();
    grid_.ExpandColumnsToFit();
    grid_.Invalidate();
}

void CDlgAutomapList::widenToTexts() {
    // The description and the layer take the width of their longest text before the columns are
    // stretched: a description cut at the column's edge reads as another word. The code column
    // keeps its width, which holds the symbol beside the code.
    for (int column = 1; column < kColumns; ++column) {
        grid_.AutoSizeColumn(column);
        grid_.SetColumnWidth(column, std::max(grid_.GetColumnWidth(column), X(kColumnWidths[column])));
    }
}

int CDlgAutomapList::rowOf(const CString& code) const {
    for (int row = 1; row < grid_.GetRowCount(); ++row)
        if (grid_.GetItemText(row, 0) == code) return row;
    return -1;
}

void CDlgAutomapList::selectRow(int row) {
    grid_.SetSelectedRange(row, 0, row, 2, TRUE);
    grid_.EnsureVisible(row, 0);
}

// Puts the text into the field; with selectFrom not negative, the part from there is selected,
// else the caret goes to the end.
void CDlgAutomapList::showCode(const CString& code, int selectFrom) {
    updating_ = true;
    codeField_.SetWindowText(code);
    updating_ = false;
    typedCode_ = code;
    if (selectFrom >= 0)
        codeField_.SetSel(selectFrom, code.GetLength());
    else
        codeField_.SetSel(code.GetLength(), code.GetLength());
}

void CDlgAutomapList::SelectByText(const CString& typed) {
    const CString text = typed.Left(kMatchLength);
    if (completing_ && !text.IsEmpty()) {
        for (int row = 1; row < grid_.GetRowCount(); ++row) {
            const CString code = grid_.GetItemText(row, 0);
            if (code.Left(text.GetLength()) != text) continue;
            selectRow(row);
            showCode(code, text.GetLength());
            return;
        }
    }
    showCode(text, -1);
    grid_.SetSelectedRange(-1, -1, -1, -1, TRUE);
    grid_.Invalidate();
}

void CDlgAutomapList::onCodeChange() {
    if (updating_) return;
    CString text;
    codeField_.GetWindowTextW(text);
    text.MakeUpper();
    SelectByText(text);
}

BOOL CDlgAutomapList::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) completing_ = msg->wParam == VK_BACK || msg->wParam == VK_DELETE ? 0 : 1;
    const bool gridArrow = msg->message == WM_KEYDOWN && (msg->wParam == VK_UP || msg->wParam == VK_DOWN) &&
                           msg->hwnd == grid_.GetSafeHwnd();
    const BOOL handled = CXGDialog::PreTranslateMessage(msg);
    if (gridArrow) {
        const CCellRange range = grid_.GetSelectedCellRange();
        if (range.IsValid()) showCode(grid_.GetItemText(range.GetMinRow(), 0), -1);
    }
    if (msg->message == WM_KEYUP && leftCodeField_ && GetSafeHwnd()) {
        OnOK();
        return TRUE;
    }
    return handled;
}

void CDlgAutomapList::onGridClick(bool doubleTap) {
    leftCodeField_ = 0;
    const CCellRange range = grid_.GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() < 1) return;
    showCode(grid_.GetItemText(range.GetMinRow(), 0), -1);
    if (doubleTap) OnOK();
}

void CDlgAutomapList::onUsedOnly() {
    usedOnlyFilter = usedOnly_.GetCheck() == BST_CHECKED ? 1 : 0;
    FillList();
}

AutomapObjectQV* CDlgAutomapList::selectedEntry() const {
    const CCellRange range = grid_.GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() < 1) return nullptr;
    return reinterpret_cast<AutomapObjectQV*>(grid_.GetItemData(range.GetMinRow(), 0));
}

void CDlgAutomapList::afterLibraryChange(const CString& select) {
    CFigureServices::Current().RelinkAndRedrawPoints();
    FillList();
    const int row = rowOf(select);
    if (row > 0) selectRow(row);
    showCode(select, -1);
}

void CDlgAutomapList::validateCode() {
    CString code;
    codeField_.GetWindowTextW(code);
    typedCode_ = code;
    if (code.IsEmpty() || library_.FindFeatNotDefault(code)) return;
    if (CFigureServices::Current().GetSetting(L"PromptNewDesc", 0) != 1) return;
    CPrompt ask(CLoadStr(kNewTitle), this);
    if (ask.AskYesNo(code + CLoadStr(kAddQuestion)) != 1) return;
    AutomapCollectionQV& automap = library_.GetAutomap();
    AutomapObjectQV* entry = automap.GetOrAdd(code, library_);
    if (!entry) {
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kCannotAdd));
        return;
    }
    entry->LoadFromFeature();
    automap.Save();
    FillList();
    if (const int row = rowOf(code); row > 0) selectRow(row);
}

void CDlgAutomapList::OnOK() {
    if (leftCodeField_) validateCode();
    CFigureServices::Current().SetCurrentCode(typedCode_);
    CXGDialog::OnOK();
}

void CDlgAutomapList::OnCancel() {
    leftCodeField_ = 0;
    CXGDialog::OnCancel();
}

void CDlgAutomapList::onNewCode() {
    CPrompt ask(GetTitle(), this);
    if (ask.AskText(CLoadStr(kNewCodePrompt), CString(), kInputOption) != 1) return;
    CString code = ask.GetInputText();
    if (library_.FindFeatNotDefault(code) && !code.IsEmpty()) {
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kExists));
        return;
    }
    code.MakeUpper();
    AutomapCollectionQV& automap = library_.GetAutomap();
    AutomapObjectQV* entry = automap.GetOrAdd(code, library_);
    if (!entry) {
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kCannotAdd));
        return;
    }
    entry->LoadFromFeature();
    CDlgAutomapAttr attributes(automap, this);
    if (attributes.Edit(entry) != IDOK) {
        // Nothing was saved yet; the definition stays listed until the next load.
        std::unique_ptr<AutomapObjectQV> dropped = automap.Take(entry);
        library_.RemoveFeature(dropped->getFeature());
        return;
    }
    attributes.Apply(entry);
    automap.Save();
    afterLibraryChange(code);
}

void CDlgAutomapList::onEditCode() {
    AutomapObjectQV* entry = selectedEntry();
    if (!entry) return;
    const CString code = entry->getFeature()->code;
    CDlgAutomapAttr attributes(library_.GetAutomap(), this);
    if (attributes.Edit(entry) == IDOK) attributes.Apply(entry);
    FillList();
    if (const int row = rowOf(code); row > 0) selectRow(row);
    showCode(code, -1);
}

void CDlgAutomapList::onDeleteCode() {
    AutomapObjectQV* entry = selectedEntry();
    if (!entry) return;
    CString question;
    question.Format(CLoadStr(kDeleteQuestion), entry->getFeature()->code.GetString());
    if (CPrompt(GetTitle(), this).AskYesNo(question) != 1) return;
    library_.DeleteCode(entry);
    library_.GetAutomap().Save();
    afterLibraryChange(CString());
}

void CDlgAutomapList::layout() {
    CRect area;
    GetClientRect(&area);
    LayoutControls(area);
    OnLayout(area);
}

void CDlgAutomapList::OnLayout(const CRect& area) {
    CRect field;
    codeField_.GetWindowRect(&field);
    ScreenToClient(&field);
    field.right = area.right - X(10);
    codeField_.MoveWindow(&field);
    CRect check;
    usedOnly_.GetWindowRect(&check);
    ScreenToClient(&check);
    const int checkHeight = check.Height();
    check.bottom = area.bottom - Y(2);
    check.top = check.bottom - checkHeight;
    usedOnly_.MoveWindow(&check);
    grid_.MoveWindow(CRect(area.left + X(2), Y(49), area.right - X(2), check.top - Y(2)));
    // The footer row in five slots: OK, new, edit, delete, Cancel.
    CBtn* ok = GetFooterButton(IDOK);
    CBtn* cancel = GetFooterButton(IDCANCEL);
    if (ok && cancel) {
        CRect row;
        ok->GetWindowRect(&row);
        ScreenToClient(&row);
        CRect client;
        GetClientRect(&client);
        const int slot = client.Width() / 5;
        const UINT ids[] = {IDOK, kNew, kEdit, kDelete};
        for (int i = 0; i < 4; ++i)
            GetDlgItem(ids[i])->MoveWindow(client.left + i * slot, row.top, slot, row.Height());
        cancel->MoveWindow(client.left + 4 * slot, row.top, client.right - 4 * slot, row.Height());
    }
    grid_.ExpandColumnsToFit();
}
