#include "program/exchange/CCSVViewerDlg.h"

#include "program/exchange/DelimitedText.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"

#include <algorithm>
#include <charconv>
#include <cwchar>
#include <deque>
#include <string>
#include <system_error>

namespace {

constexpr UINT kTextOpenTitle = 20826;
constexpr UINT kTextNotOpened = 20827;
constexpr UINT kTextTitle = 20829;
constexpr UINT kTextClose = 26296;
// A read takes at most this many characters with the terminating zero.
constexpr int kReadChars = 1999;

// Where the line's first empty field is, a delimiter leading it or after another; the line's size
// when none, as for most lines. A blank delimiter has no empty fields.
size_t firstEmpty(std::wstring_view line, wchar_t delimiter) {
    if (delimiter == L' ') return line.size();
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == delimiter && (i == 0 || line[i - 1] == delimiter)) return i;
    return line.size();
}

// Empty fields made visible: a blank before a leading delimiter and between two in a row.
void padEmpty(std::wstring& line, wchar_t delimiter) {
    const size_t first = firstEmpty(line, delimiter);
    if (first == line.size()) return;
    const auto empty = [&](size_t i) { return line[i] == delimiter && (i == 0 || line[i - 1] == delimiter); };
    std::wstring padded(line, 0, first);
    for (size_t i = first; i < line.size(); ++i) {
        if (empty(i)) padded += L' ';
        padded += line[i];
    }
    line.swap(padded);
}

// The line ready to split: its empty fields padded, in a copy kept in padded for the few lines
// that have any, and its line end dropped. The view is into the line or that copy.
std::wstring_view prepared(std::wstring_view line, wchar_t delimiter, std::deque<std::wstring>& padded) {
    if (firstEmpty(line, delimiter) < line.size()) {
        std::wstring& copy = padded.emplace_back(line);
        padEmpty(copy, delimiter);
        line = copy;
    }
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r'))
        line.remove_suffix(1);
    return line;
}

// A plain decimal written as "%.*f" writes it: an optional minus, digits without a leading zero
// (but for a single one), the point and exactly that many decimals (none and no point for 0).
// Such a number is shown as it stands: it has too few digits to read back as another text.
bool isFixedForm(std::wstring_view text, int precision) {
    const auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    size_t at = !text.empty() && text[0] == L'-' ? 1 : 0;
    const size_t start = at;
    while (at < text.size() && digit(text[at]))
        ++at;
    const size_t whole = at - start;
    if (whole == 0 || (whole > 1 && text[start] == L'0')) return false;
    if (whole + size_t(precision) > 15) return false;
    if (precision == 0) return at == text.size();
    if (at == text.size() || text[at] != L'.') return false;
    ++at;
    const size_t decimals = text.size() - at;
    if (decimals != size_t(precision)) return false;
    return std::all_of(text.begin() + std::ptrdiff_t(at), text.end(), digit);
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
    std::deque<std::wstring> padded;
    std::vector<std::wstring_view> fields;
    SplitTokens(prepared(text.view(), delimiter, padded), delimiter, fields);
    return {fields.begin(), fields.end()};
}

CString CCSVViewerDlg::FormatNumber(const CString& text, int precision) {
    CString formatted;
    appendNumber(formatted.str(), text.view(), precision);
    return formatted;
}

void CCSVViewerDlg::appendNumber(std::wstring& out, std::wstring_view text, int precision) {
    // A first zero character counts as the end of the text, as it did for the C library.
    if (precision < 0 || (!text.empty() && !std::wcschr(L"0123456789+-.", text[0]))) {
        out.append(text);
        return;
    }
    if (isFixedForm(text, precision)) {
        out.append(text);
        return;
    }
    const double value = leadingNumber(text);
    // The same digits as "%.*f", without the formatting machinery for every cell of a long sheet.
    char digits[128];
    const auto [last, failed] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    if (failed != std::errc()) {
        out += FormatText(L"%.*f", precision, value);
        return;
    }
    out.append(digits, last);
}

// The number the text starts with as wcstod reads it, 0 for none. The plain decimal forms of a
// sheet are read from a narrow copy; the rare others (hexadecimal, infinity, not-a-number, out of
// range, very long) by wcstod itself.
double CCSVViewerDlg::leadingNumber(std::wstring_view text) {
    char narrow[64];
    size_t length = 0;
    for (; length < text.size() && length < sizeof narrow; ++length) {
        const wchar_t c = text[length];
        if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'+' || c == L'-' || c == L'e' || c == L'E'))
            break;
        narrow[length] = char(c);
    }
    const size_t sign = length > 0 && (narrow[0] == '+' || narrow[0] == '-') ? 1 : 0;
    const wchar_t after = sign < text.size() ? text[sign] : L'\0';
    const bool hex = after == L'0' && sign + 1 < text.size() && (text[sign + 1] | 0x20) == L'x';
    const bool special = std::wcschr(L"iInN", after) != nullptr && after != L'\0';
    if (length == sizeof narrow || hex || special) {
        const CString copy(text);
        wchar_t* end = nullptr;
        const double value = std::wcstod(copy.GetString(), &end);
        return end == copy.GetString() ? 0.0 : value;
    }
    // A plus sign is the C library's alone; a second sign after it is no number.
    const char* first = narrow;
    if (sign && narrow[0] == '+') {
        ++first;
        if (first < narrow + length && (*first == '+' || *first == '-')) return 0.0;
    }
    double value = 0.0;
    const auto [end, failed] = std::from_chars(first, narrow + length, value);
    if (failed == std::errc::invalid_argument) return 0.0;
    if (failed != std::errc()) {
        const CString copy(text);
        return std::wcstod(copy.GetString(), nullptr);
    }
    return value;
}

BOOL CCSVViewerDlg::OnInitDialog() {
    SetButtonLayout(2);
    SetCancelButton(CLoadStr(kTextClose));
    CXGDialog::OnInitDialog();
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    Sheet sheet;
    if (!readFile(sheet)) {
        CPrompt prompt(CLoadStr(kTextOpenTitle), this);
        prompt.ShowSingleChoice(CLoadStr(kTextNotOpened) + m_fileName + L"'");
        EndDialog(IDCANCEL);
        return TRUE;
    }
    fillGrid(sheet);
    return TRUE;
}

// The lines are views into the open file's text, or into the padded copies of the few that need
// them; the fields are kept as places in their lines.
bool CCSVViewerDlg::readFile(Sheet& sheet) const {
    sheet.file = OpenTextByMark(m_path);
    if (!sheet.file) return false;
    std::vector<std::wstring_view> fields;
    for (std::wstring_view line; sheet.file->ReadLineView(line, kReadChars);) {
        const std::wstring_view kept = prepared(line, m_delimiter, sheet.padded);
        SplitTokens(kept, m_delimiter, fields);
        sheet.lines.push_back(kept);
        sheet.lineFields.push_back(sheet.fields.size());
        for (const std::wstring_view field : fields) {
            sheet.fields.push_back(std::uint32_t(field.data() - kept.data()));
            sheet.fields.push_back(std::uint32_t(field.size()));
        }
        sheet.columns = std::max(sheet.columns, int(fields.size()));
    }
    sheet.lineFields.push_back(sheet.fields.size());
    return true;
}

void CCSVViewerDlg::fillGrid(const Sheet& sheet) {
    const std::vector<std::wstring_view>& lines = sheet.lines;
    const int columns = sheet.columns;
    grid_.DeleteAllItems();
    grid_.SetRowCount(int(lines.size()));
    grid_.SetColumnCount(columns);
    grid_.SetFixedRowCount(std::min(m_headerRows, int(lines.size())));
    grid_.SetEditable(FALSE);
    grid_.SetListMode(FALSE);
    grid_.SetFixedRowSelection(FALSE);
    grid_.SetFixedColumnSelection(FALSE);
    grid_.SetTrackFocusCell(FALSE);
    grid_.SetHeaderSort(m_headerRows != 0);
    std::vector<std::wstring_view> fields, texts;
    std::vector<size_t> ends;
    std::wstring shown;
    for (size_t row = 0; row < lines.size(); ++row) {
        const std::wstring_view line = lines[row];
        fields.clear();
        for (size_t at = sheet.lineFields[row]; at < sheet.lineFields[row + 1]; at += 2)
            fields.push_back(line.substr(sheet.fields[at], sheet.fields[at + 1]));
        if (m_precision < 0) {
            grid_.SetRowTexts(int(row), fields);
            continue;
        }
        // The row's shown texts one after another, then handed over as one.
        shown.clear();
        ends.clear();
        for (const std::wstring_view field : fields) {
            appendNumber(shown, field, m_precision);
            ends.push_back(shown.size());
        }
        texts.clear();
        for (size_t col = 0, start = 0; col < ends.size(); start = ends[col++])
            texts.push_back(std::wstring_view(shown).substr(start, ends[col] - start));
        grid_.SetRowTexts(int(row), texts);
    }
    grid_.AutoSizeColumns();
    grid_.Refresh();
}

void CCSVViewerDlg::OnLayout(const CRect& body) {
    if (!grid_.GetSafeHwnd()) return;
    CRect area = body;
    area.DeflateRect(2, 1);
    grid_.MoveWindow(&area);
}
