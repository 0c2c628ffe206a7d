#pragma once
// Type-checked printf-style formatting with the handheld's meaning of a wide format:
// %s is a wide string, %S a narrow one, %c a wide character. A conversion that does not fit
// its argument, or a missing argument, comes out as "?" so a bad format cannot crash us.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class CString;

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Real, Wide, Narrow, Pointer };

    template <std::integral T> FormatArg(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            kind_ = Kind::Signed;
            i_ = v ? 1 : 0;
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = v;
        } else {
            kind_ = Kind::Unsigned;
            u_ = v;
        }
    }
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}
    FormatArg(float v) : kind_(Kind::Real), d_(v) {}
    FormatArg(double v) : kind_(Kind::Real), d_(v) {}
    FormatArg(long double v) : kind_(Kind::Real), d_(double(v)) {}
    FormatArg(const wchar_t* s) : kind_(Kind::Wide), w_(s ? s : L"(null)") {}
    FormatArg(wchar_t* s) : FormatArg(static_cast<const wchar_t*>(s)) {}
    FormatArg(const std::wstring& s) : kind_(Kind::Wide), w_(s) {}
    FormatArg(std::wstring_view s) : kind_(Kind::Wide), w_(s) {}
    FormatArg(const CString& s);
    FormatArg(const char* s) : kind_(Kind::Narrow), n_(s ? s : "(null)") {}
    FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}
    FormatArg(const std::string& s) : kind_(Kind::Narrow), n_(s) {}
    FormatArg(std::string_view s) : kind_(Kind::Narrow), n_(s) {}
    FormatArg(const void* p) : kind_(Kind::Pointer), u_(reinterpret_cast<std::uintptr_t>(p)) {}
    FormatArg(std::nullptr_t) : kind_(Kind::Pointer), u_(0) {}

    Kind kind() const { return kind_; }
    bool isInteger() const { return kind_ == Kind::Signed || kind_ == Kind::Unsigned; }
    std::int64_t asSigned() const { return kind_ == Kind::Signed ? i_ : std::int64_t(u_); }
    std::uint64_t asUnsigned() const { return kind_ == Kind::Signed ? std::uint64_t(i_) : u_; }
    double real() const { return d_; }
    std::wstring_view wide() const { return w_; }
    std::string_view narrow() const { return n_; }

private:
    Kind kind_;
    std::int64_t i_ = 0;
    std::uint64_t u_ = 0;
    double d_ = 0;
    std::wstring_view w_;
    std::string_view n_;
};

// Formats with the arguments given; never reads past them.
std::wstring FormatWide(std::wstring_view format, std::span<const FormatArg> args);
// Narrow form: %s is narrow there, as in the C library.
std::string FormatNarrow(std::string_view format, std::span<const FormatArg> args);

template <class... A> std::wstring FormatText(std::wstring_view format, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatWide(format, std::span<const FormatArg>(list, sizeof...(A)));
}

template <class... A> std::string FormatTextA(std::string_view format, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatNarrow(format, std::span<const FormatArg>(list, sizeof...(A)));
}
