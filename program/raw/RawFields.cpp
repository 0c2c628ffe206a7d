#include "program/raw/RawFields.h"

#include <cerrno>
#include <cmath>
#include <cwchar>
#include <limits>

namespace {

bool hasLineEnd(std::wstring_view text) {
    return text.find_first_of(L"\r\n") != std::wstring_view::npos;
}

// The value as a terminated text: a number reader stops at the field's end by itself (a comma or
// the record's end) unless the value holds a line end, which must go first.
CString numberText(std::wstring_view text) {
    CString out{std::wstring(text)};
    out.Remove(L'\r');
    out.Remove(L'\n');
    return out;
}

} // namespace

RawFields::RawFields(const CString& record) : record_(record) {
    const std::wstring_view text = record.view();
    if (text.empty() || text[0] == L'\n' || text[0] == L'\r') {
        blank_ = true;
        return;
    }
    if (text.substr(0, 2) == std::wstring_view(L"--")) {
        note_ = true;
        return;
    }
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == L',')
            ++at;
        if (at >= text.size()) break;
        const size_t end = std::min(text.find(L',', at), text.size());
        const std::wstring_view field = text.substr(at, end - at);
        if (count_ < kInline)
            first_[count_] = field;
        else
            overflow_.push_back(field);
        ++count_;
        at = end;
    }
}

bool RawFields::value(int index, const wchar_t* tag, int tagCheck, std::wstring_view& text,
                      int& matches) const {
    matches = 1;
    text = {};
    if (blank_) return true;
    if (note_) {
        text = index == 0 ? std::wstring_view(L"--") : record_.view().substr(2);
        return true;
    }
    if (index < 0 || size_t(index) >= count_) {
        matches = 0;
        return false;
    }
    const std::wstring_view field = size_t(index) < kInline ? first_[size_t(index)] : overflow_[size_t(index) - kInline];
    if (tagCheck != 1) {
        text = field;
        return true;
    }
    text = field.size() > 2 ? field.substr(2) : std::wstring_view();
    const std::wstring_view wanted = tag ? std::wstring_view(tag) : std::wstring_view();
    if (!wanted.empty() && field.substr(0, 2) != wanted)
        matches = CString(std::wstring(field.substr(0, 2))).CompareNoCase(tag) == 0 ? 1 : 0;
    return true;
}

int RawFields::Text(int index, const wchar_t* tag, CString& out, int tagCheck) const {
    std::wstring_view text;
    int matches = 0;
    value(index, tag, tagCheck, text, matches);
    out = CString(text);
    if (hasLineEnd(text)) {
        out.Remove(L'\r');
        out.Remove(L'\n');
    }
    return matches;
}

int RawFields::Double(int index, const wchar_t* tag, double& out, int tagCheck) const {
    std::wstring_view text;
    int matches = 0;
    value(index, tag, tagCheck, text, matches);
    if (text.empty()) return 0;
    const CString copy = hasLineEnd(text) ? numberText(text) : CString();
    const wchar_t* start = copy.IsEmpty() ? text.data() : copy.GetString();
    wchar_t* end = nullptr;
    errno = 0;
    const double number = std::wcstod(start, &end);
    if (end == start || errno == ERANGE || !std::isfinite(number)) return 0;
    out = number;
    return matches;
}

int RawFields::Int(int index, const wchar_t* tag, int& out, int tagCheck) const {
    std::wstring_view text;
    int matches = 0;
    value(index, tag, tagCheck, text, matches);
    if (text.empty()) return 0;
    const CString copy = hasLineEnd(text) ? numberText(text) : CString();
    const wchar_t* start = copy.IsEmpty() ? text.data() : copy.GetString();
    wchar_t* end = nullptr;
    errno = 0;
    const long number = std::wcstol(start, &end, 10);
    if (end == start || errno == ERANGE || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return 0;
    out = int(number);
    return matches;
}

CString RawFields::Code() const {
    CString code;
    Text(0, nullptr, code, 0);
    return code;
}
