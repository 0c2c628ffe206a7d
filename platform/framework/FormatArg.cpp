/*
 * Expands printf-style formats from typed arguments, in wide or narrow characters from one
 * template. The formatter copies plain text and, at each percent sign, parses a conversion, takes
 * the next argument and hands both to the routine for its letter. Numbers are first written as
 * narrow digits and then widened, while strings and characters pass through code page 1252 when
 * their width differs from the output's. A conversion that cannot be done leaves a question mark
 * and formatting goes on. The format and arguments are only viewed, so they must outlive the call.
 */
#include "platform/framework/FormatArg.h"
#include "platform/framework/FormatUnsignedZero.h"

#include "platform/framework/CString.h"
#include "platform/system/WideText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

// Keeps a view, not a copy: the string must stay alive and unchanged as long as the argument is
// used.
FormatArg::FormatArg(const CString& s) : kind_(Kind::Wide), w_(s.view()) {}

namespace {

wchar_t widen(char c) {
    return pl::sys::FromCp1252(c);
}
char narrowChar(wchar_t w) {
    return pl::sys::ToCp1252(w);
}

struct Spec {
    std::string flags;
    // For width and precision, -1 means not given, which differs from 0: %f prints six decimals,
    // %.0f none.
    int width = -1;
    int precision = -1;
    std::string length;
    char conv = 0;
};

// Good for one run: run moves the output out and leaves the position at the format's end.
template <class Ch> class Formatter {
public:
    Formatter(std::basic_string_view<Ch> format, std::span<const FormatArg> args, bool unsignedZero = false)
        : f_(format), args_(args), unsignedZero_(unsignedZero) {}

    std::basic_string<Ch> run() {
        while (pos_ < f_.size()) {
            Ch c = f_[pos_++];
            if (c != Ch('%')) {
                out_ += c;
                continue;
            }
            conversion();
        }
        return std::move(out_);
    }

private:
    // Arguments are used strictly in order, and a '*' takes one too: %*d with 5 and 42 gives 42
    // padded to five places.
    const FormatArg* next() { return used_ < args_.size() ? &args_[used_++] : nullptr; }
    // False at the end of the format, so after a true answer the character at pos_ can be read
    // without another check.
    bool at(const char* set) const {
        if (pos_ >= f_.size()) return false;
        for (const char* p = set; *p; ++p)
            if (f_[pos_] == Ch(*p)) return true;
        return false;
    }
    void bad() { out_ += Ch('?'); }

    // Reads a width or precision: digits or '*'. Returns false when '*' has no integer.
    bool number(int& into) {
        if (at("*")) {
            ++pos_;
            const FormatArg* a = next();
            // The star and its argument are already used up here; the caller parses on, so the
            // whole conversion yields a single question mark.
            if (!a || !a->isInteger()) return false;
            into = int(a->asSigned());
            return true;
        }
        while (at("0123456789")) {
            if (into < 0) into = 0;
            // Digits past this bound are skipped rather than added, so the int cannot overflow:
            // 1234567 is read as 123456.
            if (into < 100000) into = into * 10 + int(f_[pos_] - Ch('0'));
            ++pos_;
        }
        return true;
    }

    void conversion() {
        Spec s;
        while (at("-+ #0'"))
            s.flags += char(f_[pos_++]);
        bool ok = number(s.width);
        // A negative width can only come from '*' and means left alignment: -5 becomes the '-'
        // flag and a width of 5.
        if (s.width < -1) {
            s.flags += '-';
            s.width = -s.width;
        }
        if (at(".")) {
            ++pos_;
            // A point without digits means a precision of zero. A negative one from '*' counts as
            // not given.
            s.precision = 0;
            // number comes first in the test so that the precision is still parsed when the width
            // has failed.
            ok = number(s.precision) && ok;
        }
        while (at("hlLqjztwI")) {
            if (f_[pos_] == Ch('I') && pos_ + 2 < f_.size() + 1) {
                // I64, I32 or a bare I
                s.length += 'I';
                ++pos_;
                // The digits belong to the length only as a full 64 or 32; %I64d gives the length
                // I64 and the letter d.
                if (at("6") && pos_ + 1 < f_.size() && f_[pos_ + 1] == Ch('4')) {
                    s.length += "64";
                    pos_ += 2;
                } else if (at("3") && pos_ + 1 < f_.size() && f_[pos_ + 1] == Ch('2')) {
                    s.length += "32";
                    pos_ += 2;
                }
                continue;
            }
            s.length += char(f_[pos_++]);
        }
        // The format ended inside a conversion, so "100%" comes out as "100?" and no argument is
        // taken.
        if (pos_ >= f_.size()) {
            bad();
            return;
        }
        s.conv = char(f_[pos_++]);
        if (s.conv == '%') {
            out_ += Ch('%');
            return;
        }
        // Taken even when the width or precision failed, so that later conversions still meet
        // their own arguments.
        const FormatArg* a = next();
        if (!ok || !a) {
            bad();
            return;
        }
        emit(s, *a);
    }

    // The lengths that keep all 64 bits of a negative number in an unsigned conversion. A plain l
    // is not among them.
    bool wide64(const Spec& s) const {
        return s.length == "ll" || s.length == "I64" || s.length == "q" || s.length == "j" ||
               s.length == "z" || s.length == "t" || s.length == "I";
    }

    void emit(const Spec& s, const FormatArg& a) {
        switch (s.conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            return integer(s, a);
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return real(s, a);
        case 'c':
        case 'C':
            return character(s, a);
        case 's':
        case 'S':
            return text(s, a);
        case 'p':
            return pointer(s, a);
        default:
            // Any other letter, %n included, ends here and never reaches snprintf.
            return bad();
        }
    }

    void appendNarrow(const std::string& t) {
        // Going through unsigned char keeps a byte above 127 from turning into a negative,
        // sign-extended character.
        for (char c : t)
            out_ += Ch(static_cast<unsigned char>(c));
    }

    // Rebuilds the conversion with the length the caller passes, not the format's, so that it
    // matches the type given to snprintf: %-6hd becomes %-6lld.
    std::string cspec(const Spec& s, const char* length, char conv) const {
        std::string spec = "%" + s.flags;
        if (s.width >= 0) spec += std::to_string(s.width);
        if (s.precision >= 0) spec += "." + std::to_string(s.precision);
        return spec + length + conv;
    }

    void printC(const std::string& spec, auto value) {
        char buf[512];
        int n = std::snprintf(buf, sizeof buf, spec.c_str(), value);
        if (n < 0) return bad();
        // snprintf returns the full length even when it had to cut. A width of 600 does not fit,
        // so it is printed again into 601 bytes, and the closing NUL is then dropped.
        if (size_t(n) < sizeof buf) return appendNarrow(std::string(buf, size_t(n)));
        std::string big(size_t(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), spec.c_str(), value);
        big.resize(size_t(n));
        appendNarrow(big);
    }

    void integer(const Spec& s, const FormatArg& a) {
        if (!a.isInteger()) return bad();
        std::string spec = cspec(s, "ll", s.conv);
        if (s.conv == 'd' || s.conv == 'i') {
            long long v = a.asSigned();
            // The value is always printed as long long, so a short length has to be applied here:
            // 70000 with %hd gives 4464.
            if (s.length == "h")
                v = static_cast<short>(v);
            else if (s.length == "hh")
                v = static_cast<signed char>(v);
            return printC(spec, v);
        }
        // With %x, -1 gives ffffffff, and with %llx sixteen f's. A signed value below the 32-bit
        // range keeps all its bits.
        unsigned long long v = a.asUnsigned();
        if (s.length == "h")
            v = static_cast<unsigned short>(v);
        else if (s.length == "hh")
            v = static_cast<unsigned char>(v);
        else if (!wide64(s) && a.kind() == FormatArg::Kind::Signed && a.asSigned() < 0 &&
                 a.asSigned() >= INT32_MIN)
            v = static_cast<std::uint32_t>(v); // a negative int shows as the handheld's 32 bits
        printC(spec, v);
    }

    void real(const Spec& s, const FormatArg& a) {
        // Integers are not converted: %f with an int argument gives a question mark.
        if (a.kind() != FormatArg::Kind::Real) return bad();
        if (plainFixed(s, a.real())) return;
        const std::string spec = cspec(s, "", s.conv);
        const bool fixed = s.conv == 'f' || s.conv == 'F';
        // The number is printed again as 0.0 instead of having its sign cut off, so that padding
        // stays right: -0.00001 with %8.3f fills eight places. Infinities and NaNs are left out
        // because their text has no digits either and would pass for zero.
        if (unsignedZero_ && fixed && std::signbit(a.real()) && std::isfinite(a.real()) &&
            roundsToZero(spec, a.real()))
            return printC(spec, 0.0);
        printC(spec, a.real());
    }

    // "%f" and "%.Nf" without flags or width, most of what files get, by to_chars: the same
    // correctly rounded digits as printf's, without a format of printf's own for each number.
    bool plainFixed(const Spec& s, double value) {
        // These limits bound the text: a sign, 17 digits, a point and 40 decimals make 59
        // characters, within the buffer below.
        constexpr int kMostDecimals = 40;
        constexpr double kLargest = 1e17;
        // A false return has written nothing, so the caller can print the number through printf
        // instead.
        if ((s.conv != 'f' && s.conv != 'F') || !s.flags.empty() || s.width >= 0 ||
            (!s.length.empty() && s.length != "l") || s.precision > kMostDecimals || !std::isfinite(value) ||
            std::fabs(value) >= kLargest)
            return false;
        char buf[96];
        const auto done = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed,
                                        s.precision < 0 ? 6 : s.precision);
        if (done.ec != std::errc()) return false;
        std::string_view digits(buf, size_t(done.ptr - buf));
        // No width applies on this path, so the sign can simply be dropped: -0.00004 at four
        // decimals becomes 0.0000.
        if (unsignedZero_ && digits.front() == '-' &&
            digits.find_first_of("123456789") == std::string_view::npos)
            digits.remove_prefix(1);
        for (char c : digits)
            out_ += Ch(c);
        return true;
    }

    // Judges the printed text, since the answer depends on the precision: -0.004 is zero at two
    // decimals but not at three. Text too long for the buffer counts as not zero and keeps its
    // sign.
    static bool roundsToZero(const std::string& spec, double value) {
        char buf[512];
        const int n = std::snprintf(buf, sizeof buf, spec.c_str(), value);
        if (n < 0 || size_t(n) >= sizeof buf) return false;
        return std::string_view(buf, size_t(n)).find_first_of("123456789") == std::string_view::npos;
    }

    // Fills with spaces only, whatever other flags are set, and never cuts a body longer than the
    // width.
    void pad(std::basic_string<Ch> body, const Spec& s) {
        bool left = s.flags.find('-') != std::string::npos;
        size_t width = s.width > 0 ? size_t(s.width) : 0;
        if (body.size() >= width) {
            out_ += body;
            return;
        }
        std::basic_string<Ch> fill(width - body.size(), Ch(' '));
        out_ += left ? body + fill : fill + body;
    }

    // In a wide format %s is wide and %S narrow; in a narrow format the other way round.
    bool wantsWide(const Spec& s) const {
        bool wideFormat = std::is_same_v<Ch, wchar_t>;
        bool upper = s.conv == 'S' || s.conv == 'C';
        // A length overrides the letter's case: %hs and %hS are both narrow, in either kind of
        // format.
        if (s.length == "l" || s.length == "w") return true;
        if (s.length == "h") return false;
        return wideFormat != upper;
    }

    void character(const Spec& s, const FormatArg& a) {
        if (!a.isInteger()) return bad();
        std::basic_string<Ch> body;
        auto v = a.asUnsigned();
        if constexpr (std::is_same_v<Ch, wchar_t>)
            body += wantsWide(s) ? wchar_t(v) : widen(char(v));
        else
            body += wantsWide(s) ? narrowChar(wchar_t(v)) : char(v);
        pad(body, s);
    }

    void text(const Spec& s, const FormatArg& a) {
        bool wide = wantsWide(s);
        // The argument's own kind must match; a narrow string given to %s in a wide format yields
        // a question mark.
        if (wide && a.kind() != FormatArg::Kind::Wide) return bad();
        if (!wide && a.kind() != FormatArg::Kind::Narrow) return bad();
        std::basic_string<Ch> body;
        // The precision counts characters of the source: %.3s of "abcdef" gives "abc".
        size_t limit = s.precision >= 0 ? size_t(s.precision) : SIZE_MAX;
        if (wide) {
            auto w = a.wide().substr(0, std::min(limit, a.wide().size()));
            if constexpr (std::is_same_v<Ch, wchar_t>)
                body.assign(w);
            else
                for (wchar_t c : w)
                    body += narrowChar(c);
        } else {
            auto n = a.narrow().substr(0, std::min(limit, a.narrow().size()));
            for (char c : n) {
                if constexpr (std::is_same_v<Ch, wchar_t>)
                    body += widen(c);
                else
                    body += c;
            }
        }
        pad(std::move(body), s);
    }

    void pointer(const Spec& s, const FormatArg& a) {
        if (a.kind() != FormatArg::Kind::Pointer && !a.isInteger()) return bad();
        char buf[32];
        // At least eight upper-case digits without a prefix, so 0x1A2B shows as 00001A2B; a longer
        // address shows in full.
        std::snprintf(buf, sizeof buf, "%08llX", static_cast<unsigned long long>(a.asUnsigned()));
        std::basic_string<Ch> body;
        for (const char* p = buf; *p; ++p)
            body += Ch(*p);
        pad(body, s);
    }

    std::basic_string_view<Ch> f_;
    std::span<const FormatArg> args_;
    // The next unread format character and, below, the next unused argument; neither ever moves
    // back.
    size_t pos_ = 0;
    size_t used_ = 0;
    bool unsignedZero_ = false;
    std::basic_string<Ch> out_;
};

} // namespace

// The header's templates add a spare zero to their list, so the array is never empty, but leave it
// out of the span; a missing argument is therefore still noticed.
std::wstring FormatWide(std::wstring_view format, std::span<const FormatArg> args) {
    return Formatter<wchar_t>(format, args).run();
}

std::wstring FormatWideUnsignedZero(std::wstring_view format, std::span<const FormatArg> args) {
    return Formatter<wchar_t>(format, args, true).run();
}

std::string FormatNarrow(std::string_view format, std::span<const FormatArg> args) {
    return Formatter<char>(format, args).run();
}
