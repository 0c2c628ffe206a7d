#include "program/exchange/csvviewer/CCSVViewerDlg.h"

#include "program/exchange/common/DelimitedText.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/CTextFile.h"

#include <algorithm>
#include <charconv>
#include <cwchar>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <utility>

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

// The fields split from the line leave an empty one out where a delimiter leads the line or
// follows another: where a field does not start right after the delimiter ending the one before,
// or where more than one delimiter trails the last. A blank delimiter has no empty fields.
bool leavesEmptyOut(std::wstring_view line, std::span<const std::wstring_view> fields, wchar_t delimiter) {
    if (delimiter == L' ') return false;
    size_t next = 0;
    for (const std::wstring_view field : fields) {
        if (size_t(field.data() - line.data()) != next) return true;
        next = size_t(field.data() - line.data()) + field.size() + 1;
    }
    return line.size() > next;
}

// The fields of a record with quotes, as RFC 4180 reads them, copied one after another into a
// copy kept in padded, an empty one as one blank.
void splitQuoted(std::wstring_view record, wchar_t delimiter, std::deque<std::wstring>& padded,
                 std::vector<std::wstring_view>& fields) {
    DelimitedRecord split(delimiter);
    split.Split(record);
    std::wstring& copy = padded.emplace_back();
    std::vector<std::pair<size_t, size_t>> spans;
    for (const std::wstring_view field : split.Fields()) {
        const size_t start = copy.size();
        copy.append(field.empty() ? std::wstring_view(L" ") : field);
        spans.emplace_back(start, copy.size() - start);
    }
    for (const auto& [start, length] : spans)
        fields.emplace_back(copy.data() + start, length);
}

// The line's fields, its line end dropped, appended to fields. A line with empty fields, as few
// are, is split from a copy kept in padded, its empty fields padded; the fields are views into
// the line or that copy.
void splitLine(std::wstring_view line, wchar_t delimiter, std::deque<std::wstring>& padded,
               std::vector<std::wstring_view>& fields) {
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r'))
        line.remove_suffix(1);
    if (line.find(L'"') != std::wstring_view::npos) return splitQuoted(line, delimiter, padded, fields);
    const size_t first = fields.size();
    AppendTokens(line, delimiter, fields);
    if (!leavesEmptyOut(line, std::span(fields).subspan(first), delimiter)) return;
    fields.resize(first);
    std::wstring& copy = padded.emplace_back(line);
    padEmpty(copy, delimiter);
    AppendTokens(copy, delimiter, fields);
}

// A plain decimal written as "%.*f" writes it: an optional minus, digits without a leading zero
// (but for a single one), the point and exactly that many decimals (none and no point for 0).
// Such a number is shown as it stands: it has too few digits to read back as another text.
bool isFixedForm(std::wstring_view text, int precision) {
    const size_t start = !text.empty() && text[0] == L'-' ? 1 : 0;
    const size_t tail = precision > 0 ? size_t(precision) + 1 : 0;
    if (text.size() < start + tail + 1) return false;
    // The point's place is fixed by the decimals; every other character is a digit.
    const size_t whole = text.size() - start - tail;
    if ((whole > 1 && text[start] == L'0') || whole + size_t(precision) > 15) return false;
    const size_t point = start + whole;
    for (size_t i = start; i < text.size(); ++i)
        if (i != point && (text[i] < L'0' || text[i] > L'9')) return false;
    return tail == 0 || text[point] == L'.';
}

// A whole number of up to 15 digits, an optional minus and no leading zero, as "%.*f" writes it:
// its digits, then the point and the decimals as zeros. False for any other text.
bool appendWhole(std::wstring& out, std::wstring_view text, int precision) {
    constexpr int kMostDecimals = 20;
    const size_t start = !text.empty() && text[0] == L'-' ? 1 : 0;
    const size_t digits = text.size() - start;
    if (digits == 0 || digits > 15 || precision > kMostDecimals) return false;
    if (digits > 1 && text[start] == L'0') return false;
    if (!std::all_of(text.begin() + std::ptrdiff_t(start), text.end(),
                     [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return false;
    out.append(text);
    if (precision > 0) {
        out += L'.';
        out.append(size_t(precision), L'0');
    }
    return true;
}

// A text that is no number (by its first character; a first zero character counts as the end of
// the text, as it did for the C library), or a number in the form it is shown in.
bool shownAsItStands(std::wstring_view text, int precision) {
    if (precision < 0) return true;
    const wchar_t first = text.empty() ? L'\0' : text[0];
    const bool number =
        (first >= L'0' && first <= L'9') || first == L'+' || first == L'-' || first == L'.' || first == L'\0';
    return !number || isFixedForm(text, precision);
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
    splitLine(text.view(), delimiter, padded, fields);
    return {fields.begin(), fields.end()};
}

CString CCSVViewerDlg::FormatNumber(const CString& text, int precision) {
    CString formatted;
    appendNumber(formatted.str(), text.view(), precision);
    return formatted;
}

void CCSVViewerDlg::appendNumber(std::wstring& out, std::wstring_view text, int precision) {
    if (shownAsItStands(text, precision)) {
        out.append(text);
        return;
    }
    if (appendWhole(out, text, precision)) return;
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
    auto sheet = std::make_shared<Sheet>();
    if (!readFile(*sheet)) {
        CPrompt prompt(CLoadStr(kTextOpenTitle), this);
        prompt.ShowSingleChoice(CLoadStr(kTextNotOpened) + m_fileName + L"'");
        EndDialog(IDCANCEL);
        return TRUE;
    }
    formatNumbers(*sheet);
    fillGrid(sheet);
    return TRUE;
}

// The fields are views into the open file's text, or into the padded copies of the few lines
// that need them. The lines keep their carriage returns, so that a quoted field's line break is
// shown as the file holds it (CR LF or LF), as the coordinate import stores it; splitLine drops
// a line's own end.
bool CCSVViewerDlg::readFile(Sheet& sheet) const {
    sheet.file = OpenTextByMark(m_path, true);
    if (!sheet.file) return false;
    const DelimitedRecord quotes(m_delimiter);
    std::wstring record;
    for (std::wstring_view line; sheet.file->ReadLineView(line, kReadChars);) {
        // A quoted field that holds a line break goes on in the next lines.
        if (line.find(L'"') != std::wstring_view::npos && quotes.EndsInQuotes(line, false)) {
            record.assign(line);
            for (std::wstring_view more;
                 record.size() < DelimitedRecords::kMaxChars && sheet.file->ReadLineView(more, kReadChars);) {
                record += more;
                if (!quotes.EndsInQuotes(more, true)) break;
            }
            line = record;
        }
        const size_t first = sheet.fields.size();
        splitLine(line, m_delimiter, sheet.padded, sheet.fields);
        sheet.lineFields.push_back(first);
        sheet.columns = std::max(sheet.columns, int(sheet.fields.size() - first));
    }
    sheet.lineFields.push_back(sheet.fields.size());
    return true;
}

// The numbers are written one after another first, and the fields shown in their place point to
// them once they are all written.
void CCSVViewerDlg::formatNumbers(Sheet& sheet) const {
    if (m_precision < 0) return;
    std::vector<std::pair<size_t, size_t>> formatted;
    for (size_t i = 0; i < sheet.fields.size(); ++i) {
        if (shownAsItStands(sheet.fields[i], m_precision)) continue;
        formatted.emplace_back(i, sheet.numbers.size());
        appendNumber(sheet.numbers, sheet.fields[i], m_precision);
    }
    const std::wstring_view numbers(sheet.numbers);
    for (size_t i = 0; i < formatted.size(); ++i) {
        const size_t end = i + 1 < formatted.size() ? formatted[i + 1].second : numbers.size();
        const auto [field, start] = formatted[i];
        sheet.fields[field] = numbers.substr(start, end - start);
    }
}

void CCSVViewerDlg::fillGrid(const std::shared_ptr<const Sheet>& sheet) {
    const size_t lines = sheet->lineFields.size() - 1;
    grid_.DeleteAllItems();
    grid_.SetRowCount(int(lines));
    grid_.SetColumnCount(sheet->columns);
    grid_.SetFixedRowCount(std::min(m_headerRows, int(lines)));
    grid_.SetEditable(FALSE);
    grid_.SetListMode(FALSE);
    grid_.SetFixedRowSelection(FALSE);
    grid_.SetFixedColumnSelection(FALSE);
    grid_.SetTrackFocusCell(FALSE);
    grid_.SetHeaderSort(m_headerRows != 0);
    const std::vector<size_t>& starts = sheet->lineFields;
    for (size_t row = 0; row < lines; ++row)
        grid_.SetRowTextViews(
            int(row), std::span(sheet->fields.data() + starts[row], starts[row + 1] - starts[row]), sheet);
    grid_.AutoSizeColumns();
    grid_.Refresh();
}

void CCSVViewerDlg::OnLayout(const CRect& body) {
    if (!grid_.GetSafeHwnd()) return;
    CRect area = body;
    area.DeflateRect(2, 1);
    grid_.MoveWindow(&area);
}
