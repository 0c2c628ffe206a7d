#pragma once
// The two settings the start-up needs before the INI store is read: the language library's name
// and whether versions are checked. The file may be plain text, or UTF-8 or UTF-16LE with a
// byte-order mark; lines end in LF or CRLF. Keys are matched at the start of a line, case and all;
// a "CheckLanguageVersion" value holding "NO" or "0" anywhere switches the check off.
#include "platform/framework/CString.h"

#include <filesystem>

struct LanguagePreRead {
    CString language;
    int checkVersion = 1;

    // A file that cannot be read gives no language and leaves the check on.
    static LanguagePreRead Read(const std::filesystem::path& iniFile);
};
