#pragma once
// The program's text: wide characters over std::wstring, with the operations the code uses.
#include "platform/framework/FormatArg.h"
#include "platform/system/Types.h"

#include <algorithm>
#include <compare>
#include <cwchar>
#include <iosfwd>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const wchar_t* s) : s_(s ? s : L"") {}
    CString(const wchar_t* s, int length) : s_(s ? std::wstring(s, size_t(std::max(length, 0))) : L"") {}
    CString(const std::wstring& s) : s_(s) {}
    CString(std::wstring&& s) : s_(std::move(s)) {}
    CString(std::wstring_view s) : s_(s) {}
    CString(wchar_t c, int repeat = 1) : s_(size_t(std::max(repeat, 0)), c) {}
    // 8-bit text is the handheld's western code page.
    explicit CString(const char* s);
    explicit CString(const std::string& s);

    int GetLength() const { return int(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    void Empty() { s_.clear(); }
    wchar_t GetAt(int i) const { return inRange(i) ? s_[size_t(i)] : L'\0'; }
    void SetAt(int i, wchar_t c) {
        if (inRange(i)) s_[size_t(i)] = c;
    }
    wchar_t operator[](int i) const { return GetAt(i); }
    operator const wchar_t*() const { return s_.c_str(); }
    const wchar_t* GetString() const { return s_.c_str(); }
    const std::wstring& str() const { return s_; }
    std::wstring& str() { return s_; }
    std::wstring_view view() const { return s_; }
    // The text in the handheld's western code page.
    std::string narrow() const;
    // The text as UTF-8.
    std::string utf8() const;
    static CString FromUtf8(std::string_view s);

    CString& operator=(const wchar_t* s) {
        s_ = s ? s : L"";
        return *this;
    }
    CString& operator=(wchar_t c) {
        s_.assign(1, c);
        return *this;
    }
    CString& operator+=(const CString& o) {
        s_ += o.s_;
        return *this;
    }
    CString& operator+=(const wchar_t* s) {
        if (s) s_ += s;
        return *this;
    }
    CString& operator+=(wchar_t c) {
        s_ += c;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
    friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.s_ + (b ? b : L"")); }
    friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.s_); }
    friend CString operator+(const CString& a, wchar_t c) { return CString(a.s_ + c); }
    friend CString operator+(wchar_t c, const CString& b) { return CString(c + b.s_); }

    friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.s_ == (b ? b : L""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.s_ <=> b.s_; }

    int Compare(const wchar_t* s) const;
    int CompareNoCase(const wchar_t* s) const;
    int Collate(const wchar_t* s) const { return Compare(s); }
    int CollateNoCase(const wchar_t* s) const { return CompareNoCase(s); }

    CString Mid(int first) const { return Mid(first, GetLength()); }
    CString Mid(int first, int count) const;
    CString Left(int count) const { return Mid(0, count); }
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* set) const;
    CString SpanExcluding(const wchar_t* set) const;

    int Find(wchar_t c, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t c) const;
    int FindOneOf(const wchar_t* set) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(wchar_t from, wchar_t to);
    int Replace(const wchar_t* from, const wchar_t* to);
    int Remove(wchar_t c);
    int Insert(int index, wchar_t c);
    int Insert(int index, const wchar_t* s);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(wchar_t c);
    CString& Trim(const wchar_t* set);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t c);
    CString& TrimLeft(const wchar_t* set);
    CString& TrimRight();
    CString& TrimRight(wchar_t c);
    CString& TrimRight(const wchar_t* set);

    // Next token after pos delimited by any of set; pos becomes -1 at the end.
    CString Tokenize(const wchar_t* set, int& pos) const;

    template <class... A> void Format(const wchar_t* format, const A&... args) {
        s_ = FormatText(format ? format : L"", args...);
    }
    template <class... A> void AppendFormat(const wchar_t* format, const A&... args) {
        s_ += FormatText(format ? format : L"", args...);
    }

    // A writable buffer of at least minLength characters; ReleaseBuffer ends it at its first
    // terminator (or at newLength).
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    bool inRange(int i) const { return i >= 0 && size_t(i) < s_.size(); }
    std::wstring s_;
};

inline bool operator==(const wchar_t* a, const CString& b) {
    return b == a;
}

// How test failures and their messages show a text: as text, not as the bytes of the object.
void PrintTo(const CString& text, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const CString& text);

template <> struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};
