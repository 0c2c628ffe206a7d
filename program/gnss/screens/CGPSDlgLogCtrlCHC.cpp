#include "program/gnss/screens/CGPSDlgLogCtrlCHC.h"

#include "program/gnss/G2.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kTitle = 26804,
    kNumberHeading = 16359,
    kNameHeading = 16360,
    kOptionHeading = 16362,
    kOn = 16364,
    kOff = 16365,
    kOtherState = 16366,
    kEditCaption = 16367,
    kSlotHeading = 16368,
    kIntervalLabel = 16369,
    kFormatLabel = 16370,
};
// The state heading's number names another screen's text.
constexpr const wchar_t* kStateHeading = L"State";
constexpr int kOkIcon = 594, kOkDisabledIcon = 628, kCancelIcon = 595, kCancelDisabledIcon = 3153;
constexpr int kTreeInset = 20;
constexpr DWORD kTreeOptions = 24;
constexpr int kIntervals[] = {16, 32, 64, 128, 256, 512, 1024};

CString stateText(int state) {
    return CLoadStr(state == 0 ? kOff : state == 1 ? kOn : kOtherState);
}

} // namespace

CString CGPSDlgLogCtrlCHC::IntervalText(int code) {
    switch (code) {
    case 16:
        return L"1 s";
    case 32:
        return L"2 s";
    case 64:
        return L"5 s";
    case 128:
        return L"10 s";
    case 256:
        return L"15 s";
    case 512:
        return L"30 s";
    case 1024:
        return L"60 s";
    default:
        return CString();
    }
}

CString CGPSDlgLogCtrlCHC::FormatText(int format) {
    return format == 1 ? L"HCN" : format == 2 ? L"RINEX 2.11" : format == 3 ? L"RINEX 3.02" : L"";
}

CGPSDlgLogCtrlCHC::CGPSDlgLogCtrlCHC(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager), tree_(std::make_unique<COptionTree>()) {
    MapMessage(kReadMessage, [this](WPARAM, LPARAM) -> LRESULT {
        OnReadSlots();
        return 0;
    });
    MapNotify(NM_CLICK, kGrid,
              [this](NMHDR*, LRESULT*) { SelectRow(grid_.GetSelectedCellRange().GetMinRow(), false); });
    MapNotify(NM_DBLCLK, kGrid,
              [this](NMHDR*, LRESULT*) { SelectRow(grid_.GetSelectedCellRange().GetMinRow(), true); });
}

CGPSDlgLogCtrlCHC::~CGPSDlgLogCtrlCHC() {
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

G2DataFileCHC* CGPSDlgLogCtrlCHC::slot(int index) {
    G2Base* driver = manager_.Driver();
    return driver && index >= 0 ? driver->sessions.GetFileAt(index) : nullptr;
}

int CGPSDlgLogCtrlCHC::slotCount() {
    G2Base* driver = manager_.Driver();
    return driver ? driver->sessions.GetCount() : 0;
}

BOOL CGPSDlgLogCtrlCHC::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    tree_->Create(WS_CHILD, client, this, kTreeOptions, kTree);
    SetPage(kList);
    return TRUE;
}

void CGPSDlgLogCtrlCHC::OnLayout(const CRect& body) {
    grid_.MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 2);
    if (tree_->GetSafeHwnd())
        tree_->MoveWindow(body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3);
    grid_.ExpandLastColumn();
    PostMessage(kReadMessage, 0, 0);
}

void CGPSDlgLogCtrlCHC::OnReadSlots() {
    if (read_) return;
    read_ = 1;
    G2Services::Current().WaitCursor(1);
    if (G2Base* driver = manager_.Driver()) driver->QueryLogEntries();
    G2Services::Current().WaitCursor(0);
    if (slotCount() == 1) {
        selected_ = 0;
        SetPage(kEdit);
    } else {
        SetPage(kList);
    }
}

void CGPSDlgLogCtrlCHC::SetPage(int page) {
    page_ = page;
    if (page == kList) {
        FillGrid();
        SetOkButton(CLoadStr(kEditCaption));
        SetCancelButton(m_standardCaptions[3], kCancelIcon, kCancelDisabledIcon);
    } else {
        FillEditTree();
        SetOkButton(m_standardCaptions[0], kOkIcon, kOkDisabledIcon);
        SetCancelButton(m_standardCaptions[1], kCancelIcon, kCancelDisabledIcon);
    }
    grid_.ShowWindow(page == kList ? SW_SHOW : SW_HIDE);
    if (tree_->GetSafeHwnd()) tree_->ShowWindow(page == kEdit ? SW_SHOW : SW_HIDE);
    UpdateButtons();
    EnableButtons();
    SetLayoutPending();
    Invalidate();
}

void CGPSDlgLogCtrlCHC::EnableButtons() {
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(page_ == kEdit || selected_ >= 0 ? TRUE : FALSE);
    if (CBtn* cancel = GetFooterButton(IDCANCEL)) cancel->EnableWindow(TRUE);
}

void CGPSDlgLogCtrlCHC::FillGrid() {
    grid_.DeleteAllItems();
    grid_.SetColumnCount(4);
    grid_.SetRowCount(1);
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(0);
    grid_.SetReadOnlyList();
    grid_.SetItemText(0, 0, CLoadStr(kNumberHeading));
    grid_.SetItemText(0, 1, CLoadStr(kNameHeading));
    grid_.SetItemText(0, 2, kStateHeading);
    grid_.SetItemText(0, 3, CLoadStr(kOptionHeading));
    const int count = slotCount();
    grid_.SetRowCount(count + 1);
    for (int i = 0; i < count; ++i) {
        const G2DataFileCHC& s = *slot(i);
        grid_.SetItemText(i + 1, 0, CString(::FormatText(L"%d", s.number)));
        grid_.SetItemText(i + 1, 1, s.name);
        grid_.SetItemText(i + 1, 2, stateText(s.state));
        grid_.SetItemText(i + 1, 3, CLoadStr(s.flag == 1 ? kOn : kOff));
        grid_.SetItemData(i + 1, 0, LPARAM(i));
    }
    if (count == 1) selected_ = 0;
    if (selected_ >= 0 && selected_ < count) {
        grid_.SetSelectedRange(selected_ + 1, 0, selected_ + 1, 3);
        grid_.EnsureVisible(selected_ + 1, 0);
    } else {
        grid_.SetSelectedRange(-1, -1, -1, -1);
    }
    grid_.AutoSizeColumns();
    grid_.ExpandLastColumn();
    grid_.Invalidate();
}

void CGPSDlgLogCtrlCHC::FillEditTree() {
    state_ = format_ = interval_ = option_ = nullptr;
    name_ = nullptr;
    if (!tree_->GetSafeHwnd()) return;
    COptionTree& tree = *tree_;
    tree.DeleteAllItems();
    const G2DataFileCHC* s = slot(selected_);
    CString heading;
    heading.Format(CLoadStr(kSlotHeading).GetString(), s ? s->number : 0);
    COptionTreeItem* root = tree.InsertItem(new COptionTreeItem, nullptr, heading);
    if (!s) return;
    auto list = [&tree, root](const CString& label) {
        auto* item = tree.Insert<COptionTreeItemComboBox>(root, label);
        item->CreateComboItem(0);
        return item;
    };
    state_ = list(kStateHeading);
    state_->AddItem(CLoadStr(kOn), 1);
    state_->AddItem(CLoadStr(kOff), 0);
    state_->SelectItemData(s->state, 1);
    name_ = tree.Insert<COptionTreeItemEdit>(root, CLoadStr(kNameHeading));
    name_->CreateEditItem(COptionTreeItemEdit::kReadOnly, 0, kNameLength);
    name_->SetWindowText(s->name.Left(kNameLength));
    format_ = list(CLoadStr(kFormatLabel));
    for (int f = 1; f <= 3; ++f)
        format_->AddItem(FormatText(f), f);
    format_->SelectItemData(s->format, 1);
    interval_ = list(CLoadStr(kIntervalLabel));
    for (int code : kIntervals)
        interval_->AddItem(IntervalText(code), code);
    interval_->SelectItemData(s->interval, 1);
    option_ = list(CLoadStr(kOptionHeading));
    option_->AddItem(CLoadStr(kOn), 1);
    option_->AddItem(CLoadStr(kOff), 0);
    option_->SelectItemData(s->flag, 1);
    tree.ExpandAllItems();
    tree.SendUpdateMessage();
}

void CGPSDlgLogCtrlCHC::StoreEdits() {
    G2DataFileCHC* s = slot(selected_);
    if (!s) return;
    auto chosen = [](const COptionTreeItemComboBox* item) {
        return item && item->GetCurSel() >= 0 ? item->GetSelectedData() : -1;
    };
    s->state = chosen(state_);
    if (name_) name_->GetWindowText(s->name);
    s->format = chosen(format_);
    s->interval = chosen(interval_);
    s->flag = chosen(option_);
}

void CGPSDlgLogCtrlCHC::SelectRow(int row, bool open) {
    if (page_ != kList || row < 1 || row >= grid_.GetRowCount()) return;
    selected_ = int(grid_.GetItemData(row, 0));
    EnableButtons();
    if (open) OnOK();
}

void CGPSDlgLogCtrlCHC::OnOK() {
    if (page_ == kList) {
        if (selected_ >= 0) SetPage(kEdit);
        return;
    }
    StoreEdits();
    G2Services::Current().WaitCursor(1);
    if (G2Base* driver = manager_.Driver()) driver->ApplyLogEntry();
    G2Services::Current().WaitCursor(0);
    if (slotCount() == 1) return CXGDialog::OnCancel();
    SetPage(kList);
}

void CGPSDlgLogCtrlCHC::OnCancel() {
    if (page_ == kEdit && slotCount() != 1) return SetPage(kList);
    CXGDialog::OnCancel();
}
