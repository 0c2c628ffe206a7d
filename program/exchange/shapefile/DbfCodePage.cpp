/*
 * Turns the code page named for an attribute table into an iconv character set and converts the
 * table's texts to UTF-8 with it. The constructor settles the name once through CharsetName and
 * opens one converter, which each Decode call reuses and the destructor closes.
 */
#include "program/exchange/shapefile/DbfCodePage.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

constexpr const char* kDefaultCharset = "CP1252";

struct Driver {
    int mark;
    const char* charset;
};
// The language-driver marks in common use.
constexpr Driver kDrivers[] = {
    {0x01, "CP437"},  {0x02, "CP850"},  {0x03, "CP1252"}, {0x13, "CP932"},
    {0x4D, "CP936"},  {0x4E, "CP949"},  {0x4F, "CP950"},  {0x57, "CP1252"},
    {0x64, "CP852"},  {0x65, "CP866"},  {0x7D, "CP1255"}, {0x7E, "CP1256"},
    {0xC8, "CP1250"}, {0xC9, "CP1251"}, {0xCA, "CP1254"}, {0xCB, "CP1253"},
};

// Removes surrounding white space, such as a line end after the name, which would keep the name
// from being recognised. The casts matter because isspace is undefined for negative char values.
std::string trimmed(const char* text) {
    std::string value(text);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    std::size_t start = 0;
    while (start < value.size() && std::isspace(static_cast<unsigned char>(value[start])))
        ++start;
    return value.substr(start);
}

bool allDigits(const std::string& text) {
    // An empty name must not pass as a number, or it would become the bare "CP".
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string fromDriver(const std::string& mark) {
    const int value = std::atoi(mark.c_str());
    for (const auto& driver : kDrivers)
        if (driver.mark == value) return driver.charset;
    return kDefaultCharset;
}

// Opening a converter is the test itself, so a name is accepted exactly when iconv can convert
// from it to UTF-8.
bool convertible(const std::string& charset) {
    iconv_t probe = iconv_open("UTF-8", charset.c_str());
    if (probe == iconv_t(-1)) return false;
    iconv_close(probe);
    return true;
}

} // namespace

std::string DbfCodePage::CharsetName(const char* codePage) {
    const std::string name = trimmed(codePage ? codePage : "");
    std::string charset = kDefaultCharset;
    // "LDID/201" gives 201, which is 0xC9 and so CP1251; "1251" gives CP1251 as well; "UTF-8" is
    // taken as it stands.
    if (name.rfind("LDID/", 0) == 0)
        charset = fromDriver(name.substr(5));
    else if (allDigits(name))
        charset = "CP" + name;
    else if (!name.empty())
        charset = name;
    return convertible(charset) ? charset : kDefaultCharset;
}

DbfCodePage::DbfCodePage(const char* codePage) : charset_(CharsetName(codePage)) {
    iconv_t converter = iconv_open("UTF-8", charset_.c_str());
    // iconv_open reports failure as -1, not null; keeping null instead lets Decode and the
    // destructor use a plain test.
    if (converter != iconv_t(-1)) converter_ = converter;
}

DbfCodePage::~DbfCodePage() {
    if (converter_) iconv_close(iconv_t(converter_));
}

CString DbfCodePage::Decode(const char* bytes) {
    std::string input(bytes ? bytes : "");
    if (!converter_) return CString(input.c_str());
    iconv_t converter = iconv_t(converter_);
    // Returns the shared converter to its initial state, so that a text that ended badly does not
    // affect the next one.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // Leaves four bytes, the longest UTF-8 sequence, for each input byte.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == std::size_t(-1)) {
        // iconv stops with in at the offending byte, so the loop can step over it and go on with
        // the rest. Any other error ends the loop and keeps what was converted so far.
        if (errno != EILSEQ && errno != EINVAL) break;
        // A byte that is not valid in the character set is left out.
        ++in;
        --inLeft;
    }
    output.resize(output.size() - outLeft);
    return CString::FromUtf8(output);
}
