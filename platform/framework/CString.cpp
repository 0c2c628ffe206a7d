#include "platform/framework/CString.h"

#include "platform/system/CharacterType.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <ostream>

namespace {

bool inSet(wchar_t c, const wchar_t* set) {
    return set && std::wcschr(set, c) && c != L'\0';
}

const wchar_t* kWhite = L" \t\r\n\v\f";

} // namespace

CString::CString(const char* s) : s_(pl::sys::FromCp1252(s ? s : "")) {}
CString::CString(const std::string& s) : s_(pl::sys::FromCp1252(s)) {}

std::string CString::narrow() const {
    return pl::sys::ToCp1252(s_);
}

std::string CString::utf8() const {
    return pl::sys::ToUtf8(s_);
}

void PrintTo(const CString& text, std::ostream* out) {
    *out << "L\"" << text.utf8() << '"';
}

std::ostream& operator<<(std::ostream& out, const CString& text) {
    return out << '"' << text.utf8() << '"';
}

CString CString::FromUtf8(std::string_view s) {
    return CString(pl::sys::FromUtf8(s));
}

int CString::Compare(const wchar_t* s) const {
    int r = s_.compare(s ? s : L"");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const wchar_t* s) const {
    const int r = pl::sys::CompareLowered(s_.c_str(), s ? s : L"");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

CString CString::Mid(int first, int count) const {
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (size_t(first) >= s_.size()) return CString();
    return CString(s_.substr(size_t(first), size_t(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(s_.substr(s_.size() - size_t(count)));
}

CString CString::SpanIncluding(const wchar_t* set) const {
    size_t n = 0;
    while (n < s_.size() && inSet(s_[n], set))
        ++n;
    return CString(s_.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* set) const {
    size_t n = 0;
    while (n < s_.size() && !inSet(s_[n], set))
        ++n;
    return CString(s_.substr(0, n));
}

int CString::Find(wchar_t c, int start) const {
    if (start < 0 || size_t(start) > s_.size()) return -1;
    auto p = s_.find(c, size_t(start));
    return p == std::wstring::npos ? -1 : int(p);
}

int CString::Find(const wchar_t* sub, int start) const {
    if (!sub || start < 0 || size_t(start) > s_.size()) return -1;
    auto p = s_.find(sub, size_t(start));
    return p == std::wstring::npos ? -1 : int(p);
}

int CString::ReverseFind(wchar_t c) const {
    auto p = s_.rfind(c);
    return p == std::wstring::npos ? -1 : int(p);
}

int CString::FindOneOf(const wchar_t* set) const {
    if (!set) return -1;
    // A set of ASCII characters is looked up in a bit mask: the library searches the set once per
    // character of the text.
    std::uint64_t mask[2] = {0, 0};
    for (const wchar_t* c = set; *c; ++c) {
        if (std::uint32_t(*c) >= 128) {
            auto p = s_.find_first_of(set);
            return p == std::wstring::npos ? -1 : int(p);
        }
        mask[*c >> 6] |= std::uint64_t(1) << (*c & 63);
    }
    for (size_t i = 0; i < s_.size(); ++i) {
        const std::uint32_t c = std::uint32_t(s_[i]);
        if (c < 128 && (mask[c >> 6] >> (c & 63) & 1)) return int(i);
    }
    return -1;
}

CString& CString::MakeUpper() {
    for (auto& c : s_)
        c = pl::sys::ToUpperChar(c);
    return *this;
}

CString& CString::MakeLower() {
    for (auto& c : s_)
        c = pl::sys::ToLowerChar(c);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(s_.begin(), s_.end());
    return *this;
}

int CString::Replace(wchar_t from, wchar_t to) {
    int n = 0;
    for (auto& c : s_)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const wchar_t* from, const wchar_t* to) {
    if (!from || !*from) return 0;
    std::wstring_view f(from);
    std::wstring_view t(to ? to : L"");
    int n = 0;
    std::wstring out;
    size_t pos = 0;
    for (size_t hit; (hit = s_.find(f, pos)) != std::wstring::npos; pos = hit + f.size(), ++n) {
        out.append(s_, pos, hit - pos);
        out += t;
    }
    if (n == 0) return 0;
    out.append(s_, pos, std::wstring::npos);
    s_ = std::move(out);
    return n;
}

int CString::Remove(wchar_t c) {
    auto before = s_.size();
    std::erase(s_, c);
    return int(before - s_.size());
}

int CString::Insert(int index, wchar_t c) {
    index = std::clamp(index, 0, GetLength());
    s_.insert(s_.begin() + index, c);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* s) {
    index = std::clamp(index, 0, GetLength());
    if (s) s_.insert(size_t(index), s);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0 || count <= 0 || size_t(index) >= s_.size()) return GetLength();
    s_.erase(size_t(index), size_t(count));
    return GetLength();
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}
CString& CString::Trim(wchar_t c) {
    return TrimRight(c).TrimLeft(c);
}
CString& CString::Trim(const wchar_t* set) {
    return TrimRight(set).TrimLeft(set);
}
CString& CString::TrimLeft() {
    return TrimLeft(kWhite);
}
CString& CString::TrimRight() {
    return TrimRight(kWhite);
}

CString& CString::TrimLeft(wchar_t c) {
    const wchar_t set[2] = {c, L'\0'};
    return TrimLeft(set);
}

CString& CString::TrimRight(wchar_t c) {
    const wchar_t set[2] = {c, L'\0'};
    return TrimRight(set);
}

CString& CString::TrimLeft(const wchar_t* set) {
    size_t n = 0;
    while (n < s_.size() && inSet(s_[n], set))
        ++n;
    s_.erase(0, n);
    return *this;
}

CString& CString::TrimRight(const wchar_t* set) {
    while (!s_.empty() && inSet(s_.back(), set))
        s_.pop_back();
    return *this;
}

CString CString::Tokenize(const wchar_t* set, int& pos) const {
    if (pos < 0) return CString();
    size_t p = size_t(pos);
    while (p < s_.size() && inSet(s_[p], set))
        ++p;
    if (p >= s_.size()) {
        pos = -1;
        return CString();
    }
    size_t end = p;
    while (end < s_.size() && !inSet(s_[end], set))
        ++end;
    pos = int(end) + (end < s_.size() ? 1 : 0);
    return CString(s_.substr(p, end - p));
}

wchar_t* CString::GetBuffer(int minLength) {
    size_t want = std::max(s_.size(), size_t(std::max(minLength, 0)));
    s_.resize(want, L'\0');
    return s_.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
    s_.resize(size_t(std::max(length, 0)), L'\0');
    return s_.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        auto end = s_.find(L'\0');
        if (end != std::wstring::npos) s_.resize(end);
        return;
    }
    s_.resize(std::min(s_.size(), size_t(newLength)));
}
