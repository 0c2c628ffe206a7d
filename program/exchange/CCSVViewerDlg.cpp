#include "program/exchange/CCSVViewerDlg.h"

#include "program/exchange/DelimitedText.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"

#include <charconv>
#include <cwchar>
#include <string>
#include <system_error>

namespace {

constexpr UINT kTextOpenTitle = 20826;
constexpr UINT kTextNotOpened = 20827;
constexpr UINT kTextTitle = 20829;
constexpr UINT kTextClose = 26296;
// A read takes at most this many characters with the terminating zero.
constexpr int kReadChars = 1999;

// Empty fields made visible: a blank before a leading delimiter and between two in a row.
void padEmpty(std::wstring& line, wchar_t delimiter) {
    if (delimiter == L' ') return;
    if (!line.empty() && line[0] == delimiter) line.insert(0, 1, L' ');
    for (size_t i = line.find({delimiter, delimiter}); i != std::wstring::npos;
         i = line.find({delimiter, delimiter}, i))
        line.insert(i + 1, 1, L' ');
}

} // namespace

CCSVViewerDlg::CCSVViewerDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {}

void CCSVViewerDlg::SetFile(const CString& path, wchar_t delimiter, int headerRows, int precision) {
    m_path = path;
    m_delimiter = delimiter;
    m_headerRows = headerRows;
    m_precision = precision;
    m_fileName = CProjectFiles::GetFileNameFromPath(path);
    CString title;
    title.Format(CLoadStr(kTextTitle).GetString(), m_fileName.GetString());
    SetTitle(title);
}

std::vector<CString> CCSVViewerDlg::SplitFields(const CString& text, wchar_t delimiter) {
    std::wstring line = text.str();
    padEmpty(line, delimiter);
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r'))
        line.pop_back();
    return SplitTokens(line, delimiter);
}

CString CCSVViewerDlg::FormatNumber(const CString& text, int precision) {
    if (precision < 0) return text;
    if (!text.IsEmpty() && !std::wcschr(L"0123456789+-.", text[0])) return text;
    wchar_t* end = nullptr;
    double value = std::wcstod(text.GetString(), &end);
    if (end == text.GetString()) value = 0.0;
    // The same digits as "%.*f", without the formatting machinery for every cell of a long sheet.
    char digits[128];
    const auto [last, failed] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    if (failed != std::errc()) return FormatText(L"%.*f", precision, value);
    CString formatted;
    formatted.str().assign(digits, last);
    return formatted;
}

BOOL CCSVViewerDlg::OnInitDialog() {
    SetButtonLayout(2);
    SetCancelButton(CLoadStr(kTextClose));
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    std::vector<std::vector<CString>> rows;
    int columns = 0;
    if (!readFile(rows, columns)) {
        CPrompt prompt(CLoadStr(kTextOpenTitle), this);
        prompt.ShowSingleChoice(CLoadStr(kTextNotOpened) + m_fileName + L"'");
        EndDialog(IDCANCEL);
        return TRUE;
    }
    fillGrid(rows, columns);
    return TRUE;
}

// The file is read once; its lines are split as they come.
bool CCSVViewerDlg::readFile(std::vector<std::vector<CString>>& rows, int& columns) const {
    std::unique_ptr<CTextFile> file = OpenTextByMark(m_path);
    if (!file) return false;
    columns = 0;
    for (CString line; file->ReadLine(line, kReadChars);) {
        rows.push_back(SplitFields(line, m_delimiter));
        columns = std::max(columns, int(rows.back().size()));
    }
    return true;
}

void CCSVViewerDlg::fillGrid(const std::vector<std::vector<CString>>& rows, int columns) {
    grid_.DeleteAllItems();
    grid_.SetRowCount(int(rows.size()));
    grid_.SetColumnCount(columns);
    grid_.SetFixedRowCount(std::min(m_headerRows, int(rows.size())));
    grid_.SetEditable(FALSE);
    grid_.SetListMode(FALSE);
    grid_.SetFixedRowSelection(FALSE);
    grid_.SetFixedColumnSelection(FALSE);
    grid_.SetTrackFocusCell(FALSE);
    grid_.SetHeaderSort(m_headerRows != 0);
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t col = 0; col < rows[row].size(); ++col)
            grid_.SetItemText(int(row), int(col), FormatNumber(rows[row][col], m_precision));
    grid_.AutoSizeColumns();
    grid_.Refresh();
}

void CCSVViewerDlg::OnLayout(const CRect& body) {
    if (!grid_.GetSafeHwnd()) return;
    CRect area = body;
    area.DeflateRect(2, 1);
    grid_.MoveWindow(&area);
}
