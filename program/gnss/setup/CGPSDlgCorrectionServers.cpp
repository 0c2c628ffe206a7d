#include "program/gnss/setup/CGPSDlgCorrectionServers.h"

#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/G2CorrectionServerList.h"
#include "program/gnss/setup/GnssFieldCheck.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeCheckButton.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

namespace {

enum Text : UINT {
    kTitleCaster = 15950,
    kTitleServer = 15951,
    kTitleUserStation = 16546,
    kDeleteQuestion = 15952,
    kChoose = 15953,
    kDescription = 15942,
    kAddress = 15954,
    kPort = 15955,
    kUsername = 15956,
    kPassword = 15957,
    kUserId = 16544,
    kStationId = 16545,
    kGgaOn = 15938,
    kGgaOff = 15939,
    kBadUserIdLength = 16547,
    kBadStationIdLength = 16548,
    kBadStationId = 16549,
    kBadUserIdNumber = 16550,
};
// The edit tree's heading (15958 names another screen's text).
constexpr const wchar_t* kHeading = L"Server";
constexpr int kOkIcon = 594, kOkDisabledIcon = 628, kCancelIcon = 595, kCancelDisabledIcon = 3153;
constexpr int kTreeInset = 20;
constexpr int kTreeOptions = 24;
constexpr int kTextLimit = 199, kUserLimit = 99, kUserIdLength = 7, kStationIdLength = 3;
constexpr int kLargestId = 255;

CString masked(const CString& secret) {
    return CString(L'*', secret.GetLength());
}

int leadingInt(const CString& text) {
    return ClampedIntegerOf<int>(CSurveyUtility::LeadingNumber(text));
}

} // namespace

CGPSDlgCorrectionServers::CGPSDlgCorrectionServers(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager), tree_(std::make_unique<COptionTree>()) {
    MapCommand(kNew, [this] { onNew(); });
    MapCommand(kEdit, [this] { onEdit(); });
    MapCommand(kDelete, [this] { onDelete(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(false); });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(true); });
}

CGPSDlgCorrectionServers::~CGPSDlgCorrectionServers() {
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

CBtn& CGPSDlgCorrectionServers::Button(UINT id) {
    return id == kNew ? new_ : id == kEdit ? edit_ : delete_;
}

G2CorrectionServer* CGPSDlgCorrectionServers::ChooseServer(int type) {
    type_ = std::clamp(type, int(G2CorrectionServer::kCaster), int(G2CorrectionServer::kUserStation));
    page_ = kList;
    selected_ = nullptr;
    return DoModal() == IDOK ? selected_ : nullptr;
}

BOOL CGPSDlgCorrectionServers::OnInitDialog() {
    const UINT titles[] = {kTitleCaster, kTitleServer, kTitleUserStation};
    SetTitle(CLoadStr(titles[type_ - 1]));
    SetButtonLayout(3);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    for (UINT id : {kNew, kEdit, kDelete})
        Button(id).Initialize(this, id, id, CString(), 0, 32, 1);
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    if (tree_->Create(WS_CHILD | WS_VISIBLE, client, this, kTreeOptions, kTree)) tree_->SetNotify(1, this);
    SetPage(kList);
    EnableButtons();
    return TRUE;
}

void CGPSDlgCorrectionServers::SetPage(int page) {
    page_ = page;
    const bool list = page == kList;
    if (list) {
        FillGrid();
        SetOkButton(CLoadStr(kChoose), 0, 0);
        SetCancelButton(CString(), kCancelIcon, kCancelDisabledIcon);
    } else {
        FillEditTree();
        SetOkButton(m_standardCaptions[0], kOkIcon, kOkDisabledIcon);
        SetCancelButton(m_standardCaptions[1], kCancelIcon, kCancelDisabledIcon);
    }
    grid_.ShowWindow(list ? SW_SHOW : SW_HIDE);
    for (UINT id : {kNew, kEdit, kDelete})
        Button(id).ShowWindow(list ? SW_SHOW : SW_HIDE);
    if (tree_->GetSafeHwnd()) tree_->ShowWindow(list ? SW_HIDE : SW_SHOW);
    UpdateButtons();
    EnableButtons();
    SetLayoutPending();
    Invalidate();
}

void CGPSDlgCorrectionServers::EnableButtons() {
    const BOOL on = selected_ || page_ != kList ? TRUE : FALSE;
    if (CWnd* ok = GetFooterButton(IDOK)) ok->EnableWindow(on);
    edit_.EnableWindow(on);
    delete_.EnableWindow(on);
    if (CWnd* cancel = GetFooterButton(IDCANCEL)) cancel->EnableWindow(TRUE);
    new_.EnableWindow(TRUE);
}

void CGPSDlgCorrectionServers::FillGrid() {
    G2CorrectionServerList& servers = manager_.Servers();
    const int count = servers.CountByType(type_);
    std::vector<CString> headers = {CLoadStr(kDescription), CLoadStr(kAddress), CLoadStr(kPort)};
    if (type_ == G2CorrectionServer::kUserStation) {
        headers.insert(headers.end(), {CLoadStr(kUserId), CLoadStr(kStationId)});
    } else {
        if (type_ == G2CorrectionServer::kTcpServer) headers.push_back(L"GGA");
        headers.insert(headers.end(), {CLoadStr(kUsername), CLoadStr(kPassword)});
    }
    grid_.DeleteAllItems();
    grid_.SetRowCount(count + 1);
    grid_.SetColumnCount(int(headers.size()));
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(0);
    grid_.SetReadOnlyList();
    grid_.SetRowResize(FALSE);
    for (int c = 0; c < int(headers.size()); ++c)
        grid_.SetItemText(0, c, headers[std::size_t(c)]);
    int selectedRow = -1;
    for (int i = 0; i < count; ++i) {
        const G2CorrectionServer& s = *servers.GetAt(i, type_);
        std::vector<CString> cells = {s.description, s.address, GnssFieldCheck::PortText(s.port)};
        if (type_ == G2CorrectionServer::kUserStation) {
            cells.insert(cells.end(), {s.userId, s.stationId});
        } else {
            if (type_ == G2CorrectionServer::kTcpServer) cells.push_back(CLoadStr(s.gga ? kGgaOn : kGgaOff));
            cells.insert(cells.end(), {s.username, masked(s.password)});
        }
        for (int c = 0; c < int(cells.size()); ++c)
            grid_.SetItemText(i + 1, c, cells[std::size_t(c)]);
        grid_.SetItemData(i + 1, 0, LPARAM(i));
        if (&s == selected_) selectedRow = i + 1;
    }
    if (selectedRow > 0) {
        grid_.SetSelectedRange(selectedRow, 0, selectedRow, grid_.GetColumnCount() - 1);
        grid_.EnsureVisible(selectedRow, 0);
    } else {
        grid_.SetSelectedRange(-1, -1, -1, -1);
    }
    grid_.AutoSizeColumns();
    grid_.ExpandLastColumn();
    grid_.Invalidate();
}

G2CorrectionServer* CGPSDlgCorrectionServers::GetSelectedServer() {
    const int row = grid_.GetSelectedCellRange().GetMinRow();
    if (row < 1 || row >= grid_.GetRowCount()) return nullptr;
    return manager_.Servers().GetAt(int(grid_.GetItemData(row, 0)), type_);
}

void CGPSDlgCorrectionServers::FillEditTree() {
    if (!tree_->GetSafeHwnd()) return;
    COptionTree& tree = *tree_;
    tree.DeleteAllItems();
    fields_.fill(nullptr);
    gga_ = nullptr;
    COptionTreeItem* heading = tree.InsertItem(new COptionTreeItem, nullptr, kHeading);
    if (!selected_) return;
    const G2CorrectionServer& s = *selected_;
    auto edit = [&](int index, UINT label, DWORD options, int limit, const CString& text) {
        auto* item = static_cast<COptionTreeItemEdit*>(
            tree.InsertItem(new COptionTreeItemEdit, heading, CLoadStr(label)));
        item->CreateEditItem(options, 0, limit);
        item->SetWindowText(text);
        fields_[std::size_t(index)] = item;
    };
    edit(0, kDescription, 0, kTextLimit, s.description);
    edit(1, kAddress, 0, kTextLimit, s.address);
    edit(2, kPort, COptionTreeItemEdit::kNumber, 5, GnssFieldCheck::PortText(s.port));
    if (type_ == G2CorrectionServer::kUserStation) {
        edit(3, kUserId, 0, kUserIdLength, s.userId);
        edit(4, kStationId, 0, kStationIdLength, s.stationId);
    } else {
        if (type_ == G2CorrectionServer::kTcpServer) {
            gga_ = static_cast<COptionTreeItemCheckBox*>(
                tree.InsertItem(new COptionTreeItemCheckBox, heading, L"GGA"));
            gga_->CreateCheckBoxItem(s.gga, COptionTreeCheckButton::kShowCheck);
        }
        edit(3, kUsername, 0, kUserLimit, s.username);
        edit(4, kPassword, COptionTreeItemEdit::kPassword, kUserLimit, s.password);
    }
    tree.ExpandAllItems();
    tree.SendUpdateMessage();
}

int CGPSDlgCorrectionServers::StoreEdits() {
    if (!selected_) return 1;
    tree_->SetFocusedItem(nullptr);
    G2CorrectionServer& s = *selected_;
    auto text = [this](int i) {
        return fields_[std::size_t(i)] ? fields_[std::size_t(i)]->GetEditText() : CString();
    };
    s.description = text(0);
    s.address = text(1);
    CString why;
    UINT message = 0;
    GnssTcpPort port = s.port;
    const bool portTaken = GnssFieldCheck::ParsePort(text(2), port, &why) == 1;
    if (portTaken) s.port = port;
    if (type_ == G2CorrectionServer::kUserStation) {
        s.userId = text(3);
        s.stationId = text(4);
    } else {
        s.username = text(3);
        s.password = text(4);
        if (gga_) s.gga = gga_->GetCheck();
    }
    if (portTaken && type_ == G2CorrectionServer::kUserStation) {
        if (s.userId.GetLength() != kUserIdLength)
            message = kBadUserIdLength;
        else if (s.stationId.GetLength() != kStationIdLength)
            message = kBadStationIdLength;
        else if (leadingInt(s.stationId) > kLargestId)
            message = kBadStationId;
        else if (leadingInt(s.userId.Right(3)) > kLargestId)
            message = kBadUserIdNumber;
    }
    if (portTaken && message == 0) return 1;
    CPrompt(GetTitle(), this).ShowMessage(message ? CString(CLoadStr(message)) : why);
    return 0;
}

void CGPSDlgCorrectionServers::saveSettings() {
    CGnssServices::Current().SaveSettingsFile();
}

void CGPSDlgCorrectionServers::OnOK() {
    switch (page_) {
    case kList:
        if (!selected_) return;
        saveSettings();
        CXGDialog::OnOK();
        return;
    case kEditPage:
        if (StoreEdits() == 1) SetPage(kList);
        return;
    default:
        if (StoreEdits() != 1) return;
        selected_ = manager_.Servers().AddCopy(*unsaved_);
        unsaved_.reset();
        SetPage(kList);
    }
}

void CGPSDlgCorrectionServers::OnCancel() {
    switch (page_) {
    case kList:
        selected_ = nullptr;
        saveSettings();
        CXGDialog::OnCancel();
        return;
    case kEditPage:
        SetPage(kList);
        return;
    default:
        unsaved_.reset();
        selected_ = nullptr;
        SetPage(kList);
    }
}

void CGPSDlgCorrectionServers::onGridClick(bool doubleTap) {
    if (page_ != kList) return;
    const CCellID cell = grid_.GetFocusCell();
    if (cell.row < 1) return;
    if (G2CorrectionServer* server = GetSelectedServer()) selected_ = server;
    EnableButtons();
    if (doubleTap && selected_) OnOK();
}

void CGPSDlgCorrectionServers::onNew() {
    unsaved_ = std::make_unique<G2CorrectionServer>();
    unsaved_->type = type_;
    selected_ = unsaved_.get();
    SetPage(kNewPage);
}

void CGPSDlgCorrectionServers::onEdit() {
    if (selected_) SetPage(kEditPage);
}

void CGPSDlgCorrectionServers::onDelete() {
    if (!selected_) return;
    if (CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kDeleteQuestion), 1) != 1) return;
    manager_.Servers().RemoveServer(selected_);
    selected_ = nullptr;
    SetPage(kList);
}

void CGPSDlgCorrectionServers::OnLayout(const CRect& body) {
    grid_.MoveWindow(CRect(body.left + 1, body.top + 1, body.right - 1, body.bottom - 1));
    if (tree_->GetSafeHwnd())
        tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                            SWP_NOZORDER);
    if (page_ != kList) return;
    CWnd* ok = GetFooterButton(IDOK);
    CWnd* cancel = GetFooterButton(IDCANCEL);
    if (!ok || !cancel) return;
    CRect footer;
    ok->GetWindowRect(&footer);
    ScreenToClient(&footer);
    const int width = body.Width() / 5;
    int left = body.left + 1;
    for (CWnd* button :
         {ok, static_cast<CWnd*>(&new_), static_cast<CWnd*>(&edit_), static_cast<CWnd*>(&delete_)}) {
        button->MoveWindow(CRect(left, footer.top, left + width - 1, footer.top + GetButtonHeight()));
        left += width;
    }
    cancel->MoveWindow(CRect(left, footer.top, body.right - 1, footer.top + GetButtonHeight()));
}
