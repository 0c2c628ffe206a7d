#include "launcher/AutostartList.h"

#include "launcher/LauncherNames.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"

#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kLine = L"\\NandFlash\\Pellarin Quovale\\Programs\\SplashTervo.exe,Quovale,1";
// A list is a few lines; anything larger is not one.
constexpr std::uintmax_t kMostBytes = 1 << 20;

std::optional<std::string> ReadList(const fs::path& list) {
    std::error_code ec;
    const auto size = fs::file_size(list, ec);
    if (ec || size > kMostBytes || ::access(list.c_str(), R_OK | W_OK) != 0) return std::nullopt;
    std::ifstream in(list, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), std::streamsize(size))) return std::nullopt;
    return bytes;
}

// Characters of the basic plane as UTF-16LE.
std::string Utf16(std::wstring_view text) {
    std::string bytes;
    for (wchar_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char((c >> 8) & 0xFF);
    }
    return bytes;
}

bool NamesTheProduct(const std::string& bytes, bool utf16) {
    if (!utf16) return bytes.find(pl::sys::ToUtf8(launcher::kProductName)) != std::string::npos;
    return bytes.find(Utf16(launcher::kProductName), 2) != std::string::npos;
}

} // namespace

int AddToAutostartList(const fs::path& list) {
    const auto bytes = ReadList(list);
    if (!bytes) return 0;
    const bool utf16 = bytes->size() >= 2 && (*bytes)[0] == '\xFF' && (*bytes)[1] == '\xFE';
    if (NamesTheProduct(*bytes, utf16)) return 1;
    const std::wstring line = std::wstring(L"\r\n") + kLine;
    const std::string added = utf16 ? Utf16(line) : pl::sys::ToCp1252(line + L"\r\n");
    return pl::sys::ReplaceFile(list, *bytes + added) ? 1 : 0;
}
