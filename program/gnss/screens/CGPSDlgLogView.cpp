#include "program/gnss/screens/CGPSDlgLogView.h"

#include "program/gnss/G2.h"
#include "program/gnss/screens/GnssLogModel.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kTitle = 26855,
    kDeleteCaption = 26856,
    kListFailed = 26858,
    kNameHeading = 26859,
    kSizeHeading = 26860,
    kDateHeading = 26861,
    kTimeHeading = 26862,
    kSizeFormat = 26863,
    kDeleteFailed = 26864,
    kStillLogging = 26827,
    kDeleteAllQuestion = 26828,
    kSelectOne = 26868,
    kDeleteQuestion = 26869,
};
constexpr const wchar_t* kDeleteAll = L"Delete All";
constexpr int kNameWidth = 115, kDateWidth = 100;
constexpr int kFirstDatedYear = 1980;
constexpr int kBits[] = {G2DataFileList::kColumnName, G2DataFileList::kColumnSize,
                         G2DataFileList::kColumnDate, G2DataFileList::kColumnTime};

} // namespace

CGPSDlgLogView::CGPSDlgLogView(G2& manager, CWnd* parent) : CXGDialog(kTemplate, parent), manager_(manager) {
    MapCommand(CPrompt::kThirdResult, [this] { OnDeleteAll(); });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR*, LRESULT*) { OnDelete(); });
}

int CGPSDlgLogView::ColumnOf(int bit) const {
    if ((columns_ & bit) == 0) return -1;
    int column = 0;
    for (int b : kBits) {
        if (b == bit) return column;
        if (columns_ & b) ++column;
    }
    return -1;
}

BOOL CGPSDlgLogView::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(4);
    SetOkButton(CLoadStr(kDeleteCaption), 0, 0);
    SetThirdButton(kDeleteAll, 0, 0);
    SetCancelButton(m_standardCaptions[3]);
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    const GnssLogModel model(manager_.Profiles().CurrentModel());
    if (CBtn* one = GetFooterButton(IDOK)) one->EnableWindow(model.deleteOne ? TRUE : FALSE);
    if (CBtn* all = GetFooterButton(CPrompt::kThirdResult)) all->EnableWindow(model.deleteAll ? TRUE : FALSE);
    G2Base* driver = manager_.Driver();
    columns_ = driver ? driver->files.columns : G2DataFileList::kColumnName;
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    int count = 0;
    for (int bit : kBits)
        if (columns_ & bit) ++count;
    grid_.SetColumnCount(count);
    grid_.SetRowCount(1);
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(0);
    grid_.SetReadOnlyList();
    const std::pair<int, std::pair<UINT, int>> headings[] = {
        {G2DataFileList::kColumnName, {kNameHeading, kNameWidth}},
        {G2DataFileList::kColumnSize, {kSizeHeading, 0}},
        {G2DataFileList::kColumnDate, {kDateHeading, kDateWidth}},
        {G2DataFileList::kColumnTime, {kTimeHeading, 0}}};
    for (const auto& [bit, heading] : headings) {
        const int column = ColumnOf(bit);
        if (column < 0) continue;
        grid_.SetItemText(0, column, CLoadStr(heading.first));
        if (heading.second > 0) grid_.SetColumnWidth(column, dlgscale::X(heading.second));
    }
    FillList();
    return TRUE;
}

void CGPSDlgLogView::OnLayout(const CRect& body) {
    grid_.MoveWindow(body.left + 2, body.top + 2, body.Width() - 4, body.Height() - 4);
    grid_.ExpandLastColumn();
}

void CGPSDlgLogView::FillList() {
    G2Base* driver = manager_.Driver();
    G2Services& services = G2Services::Current();
    services.WaitCursor(1);
    const int listed = driver ? driver->ListFiles() : 0;
    services.WaitCursor(0);
    if (listed != 1) {
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kListFailed));
        EndDialog(1);
        return;
    }
    G2DataFileList& files = driver->files;
    grid_.SetRowCount(files.GetCount() + 1);
    const CString sizeFormat = CLoadStr(kSizeFormat);
    for (int i = 0; i < files.GetCount(); ++i) {
        const G2DataFile& f = *files.GetFileAt(i);
        const int row = i + 1;
        const bool dated =
            f.dateTime.GetStatus() == COleDateTime::valid && f.dateTime.GetYear() > kFirstDatedYear;
        auto put = [&](int bit, const CString& text) {
            if (const int column = ColumnOf(bit); column >= 0) grid_.SetItemText(row, column, text);
        };
        put(G2DataFileList::kColumnName, f.name);
        CString size;
        if (f.size != -1) size.Format(sizeFormat.GetString(), f.size);
        put(G2DataFileList::kColumnSize, size);
        put(G2DataFileList::kColumnDate, dated ? FormatText(L"%4d-%02d-%02d", f.dateTime.GetYear(),
                                                            f.dateTime.GetMonth(), f.dateTime.GetDay())
                                               : CString());
        put(G2DataFileList::kColumnTime, dated ? FormatText(L"%02d:%02d:%02d", f.dateTime.GetHour(),
                                                            f.dateTime.GetMinute(), f.dateTime.GetSecond())
                                               : CString());
        grid_.SetItemData(row, 0, LPARAM(i));
    }
    grid_.Invalidate();
}

void CGPSDlgLogView::OnOK() {
    OnDelete();
}

void CGPSDlgLogView::OnDelete() {
    const CCellRange range = grid_.GetSelectedCellRange();
    const int row = range.GetMinRow();
    if (!range.IsValid() || row < 1 || row != range.GetMaxRow() || row >= grid_.GetRowCount()) {
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kSelectOne));
        return;
    }
    const CString name = grid_.GetItemText(row, 0);
    CString question;
    question.Format(CLoadStr(kDeleteQuestion).GetString(), name.GetString());
    if (CPrompt(GetTitle(), this).AskYesNo(question, 1) != 1) return;
    G2Base* driver = manager_.Driver();
    if (!driver || driver->DeleteFiles(name, row - 1) != 1)
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kDeleteFailed));
    FillList();
}

void CGPSDlgLogView::OnDeleteAll() {
    const GnssLogModel model(manager_.Profiles().CurrentModel());
    if (!model.reportsLogFile && manager_.Profiles().CurrentProfile().rawLoggingActive == 1) {
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kStillLogging));
        return;
    }
    if (CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kDeleteAllQuestion), 0) != 1) return;
    G2Services& services = G2Services::Current();
    G2Base* driver = manager_.Driver();
    services.WaitCursor(1);
    const int deleted = driver ? driver->DeleteFiles(L"*", -1) : 0;
    services.WaitCursor(0);
    if (deleted != 1) CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kDeleteFailed));
    FillList();
}
