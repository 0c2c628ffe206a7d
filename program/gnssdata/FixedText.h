#pragma once
// An 8-bit text of a fixed width as the GNSS profile keeps it: N bytes holding at most N - 1
// Windows-1252 characters and a NUL. Every way in cuts a longer text at N - 1 characters (and at
// an embedded NUL), so the text can never run past its width.
//
// SecretText is the same for passwords, PINs and PUKs: screens show it through Masked() and
// traces through Traced(), so that no code path needs to know which fields are secret.
#include "platform/framework/CString.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

template <std::size_t N> class FixedText {
    static_assert(N >= 2, "a fixed text holds at least one character and its NUL");

public:
    static constexpr std::size_t kWidth = N;
    static constexpr std::size_t kMaxLength = N - 1;

    FixedText() = default;
    explicit FixedText(std::string_view text) { Set(text); }

    // The bytes up to the first NUL, cut at kMaxLength.
    void Set(std::string_view text) {
        const std::size_t length = std::min({text.find('\0'), text.size(), kMaxLength});
        std::copy_n(text.data(), length, m_bytes.begin());
        std::fill(m_bytes.begin() + std::ptrdiff_t(length), m_bytes.end(), '\0');
    }
    // Wide text in Windows-1252; characters the code page lacks become '?'.
    void Set(const CString& text) { Set(pl::sys::ToCp1252(text.view())); }
    void Clear() { m_bytes.fill('\0'); }

    const char* c_str() const { return m_bytes.data(); }
    std::string_view View() const { return {m_bytes.data(), Length()}; }
    std::size_t Length() const {
        return std::size_t(std::find(m_bytes.begin(), m_bytes.end(), '\0') - m_bytes.begin());
    }
    bool IsEmpty() const { return m_bytes[0] == '\0'; }
    CString GetText() const { return CString(pl::sys::FromCp1252(View())); }

    bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> m_bytes{};
};

template <std::size_t N> class SecretText : public FixedText<N> {
public:
    using FixedText<N>::FixedText;

    // One '*' a character, as password fields show it.
    CString Masked() const { return CString(L'*', int(this->Length())); }
    // What a trace or a log writes in its place.
    static constexpr std::string_view Traced() { return "***"; }
};
