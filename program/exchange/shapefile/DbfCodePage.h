#pragma once
// The character set of an attribute table's texts, as its reader reports it: the ".cpg" file's
// name for it, else "LDID/n" from the table's language-driver mark; Windows-1252 when neither
// names one that can be converted.
#include "platform/framework/CString.h"

#include <string>

class DbfCodePage {
public:
    explicit DbfCodePage(const char* codePage);
    ~DbfCodePage();
    DbfCodePage(const DbfCodePage&) = delete;
    DbfCodePage& operator=(const DbfCodePage&) = delete;

    CString Decode(const char* bytes);
    const std::string& GetCharset() const { return charset_; }

    // The iconv name of a code page as a ".cpg" file or a language-driver mark gives it.
    static std::string CharsetName(const char* codePage);

private:
    std::string charset_;
    void* converter_ = nullptr; // iconv_t
};
