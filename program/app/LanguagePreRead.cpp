#include "program/app/LanguagePreRead.h"

#include "platform/system/FilePrefix.h"
#include "platform/system/WideText.h"

#include <sstream>
#include <string>

namespace {

// Far beyond any settings file; the keys read here lie near its start.
constexpr std::size_t kMaxIniBytes = 16 * 1024 * 1024;

std::wstring decode(const std::string& bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return pl::sys::FromUtf8(std::string_view(bytes).substr(3));
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        // UTF-16LE; characters beyond the basic plane are not used in the keys read here.
        std::wstring text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(wchar_t((unsigned char)bytes[i] | ((unsigned char)bytes[i + 1] << 8)));
        return text;
    }
    return pl::sys::FromCp1252(bytes);
}

// The value of "key=" at the start of the line, trimmed; false when the line is another key's.
bool valueOf(const CString& line, const wchar_t* key, CString& value) {
    const CString prefix = CString(key) + L"=";
    if (line.Left(prefix.GetLength()) != prefix) return false;
    value = line.Mid(prefix.GetLength());
    value.Trim();
    return true;
}

} // namespace

LanguagePreRead LanguagePreRead::Read(const std::filesystem::path& iniFile) {
    LanguagePreRead result;
    std::string bytes;
    if (!pl::sys::ReadFilePrefix(iniFile, kMaxIniBytes, bytes)) return result;
    std::wistringstream lines(decode(bytes));
    bool haveLanguage = false, haveCheck = false;
    for (std::wstring raw; (!haveLanguage || !haveCheck) && std::getline(lines, raw);) {
        CString line = raw.c_str();
        line.Remove(L'\r');
        CString value;
        if (!haveLanguage && valueOf(line, L"Language", value)) {
            result.language = value;
            haveLanguage = true;
        } else if (!haveCheck && valueOf(line, L"CheckLanguageVersion", value)) {
            // "NO" (in capitals) or "0" anywhere in the value switches the check off.
            if (value.Find(L"NO") >= 0 || value.Find(L"0") >= 0) result.checkVersion = 0;
            haveCheck = true;
        }
    }
    return result;
}
