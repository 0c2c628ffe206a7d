/*
 * Provides text, number, file and path helpers on wide characters. Many are thin calls to the C
 * library or the platform's character functions; the bounded copies, the line reader and the path
 * functions do their own work. File names go through HostPath first, and when it yields nothing
 * the open or remove fails. The tokenizer and the temporary-name generator keep static state
 * between calls.
 */
#include "shared-library/computation/WideText.h"

#include "shared-library/computation/HostPath.h"

#include "platform/system/CharacterType.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <random>
#include <sys/stat.h>

namespace {

constexpr size_t kPartLength = 255;

CString cut(const std::wstring& s) {
    return CString(s.substr(0, kPartLength));
}

} // namespace

// As with wcsncpy, dst stays unterminated when src has count characters or more; a shorter src is
// padded with zeros up to count.
wchar_t* tstrncpy(wchar_t* dst, const wchar_t* src, size_t count) {
    return std::wcsncpy(dst, src, count);
}

wchar_t* tstrcpy(wchar_t* dst, size_t dstSize, const wchar_t* src) {
    if (!dst || dstSize == 0) return dst;
    // Emptying dst first lets tstrcat do the bounded copy, and a null src then leaves an empty
    // string. src must not be dst itself, since its text would be gone before the copy.
    dst[0] = L'\0';
    return tstrcat(dst, dstSize, src);
}

wchar_t* tstrcat(wchar_t* dst, size_t dstSize, const wchar_t* src) {
    if (!dst || dstSize == 0 || !src) return dst;
    size_t at = std::wcslen(dst);
    // One place stays reserved for the terminator: with dstSize 4 and "ab" in dst, appending "cde"
    // gives "abc".
    while (*src && at + 1 < dstSize)
        dst[at++] = *src++;
    dst[at] = L'\0';
    return dst;
}

size_t tstrlen(const wchar_t* text) {
    return std::wcslen(text);
}

int tstrcmp(const wchar_t* a, const wchar_t* b) {
    return std::wcscmp(a, b);
}

int tstricmp(const wchar_t* a, const wchar_t* b) {
    return pl::sys::CompareLowered(a, b);
}

int tstrcmpi(const wchar_t* a, const wchar_t* b) {
    return tstricmp(a, b);
}

const wchar_t* tstrchr(const wchar_t* text, wchar_t c) {
    return std::wcschr(text, c);
}

const wchar_t* tstrrchr(const wchar_t* text, wchar_t c) {
    return std::wcsrchr(text, c);
}

const wchar_t* tstrstr(const wchar_t* text, const wchar_t* pattern) {
    return std::wcsstr(text, pattern);
}

const wchar_t* tstrpbrk(const wchar_t* text, const wchar_t* set) {
    return std::wcspbrk(text, set);
}

size_t tstrspn(const wchar_t* text, const wchar_t* set) {
    return std::wcsspn(text, set);
}

size_t tstrcspn(const wchar_t* text, const wchar_t* set) {
    return std::wcscspn(text, set);
}

// The first call passes the text and later ones pass null. Separators in the text are overwritten
// with terminators, and starting a second text loses the place in the first.
wchar_t* tstrtok(wchar_t* text, const wchar_t* separators) {
    static wchar_t* position = nullptr;
    return std::wcstok(text, separators, &position);
}

wchar_t* t_strupr(wchar_t* text) {
    for (wchar_t* p = text; p && *p; ++p)
        *p = pl::sys::ToUpperChar(*p);
    return text;
}

wchar_t* t_strlwr(wchar_t* text) {
    for (wchar_t* p = text; p && *p; ++p)
        *p = pl::sys::ToLowerChar(*p);
    return text;
}

wchar_t* t_strnset(wchar_t* text, wchar_t c, size_t count) {
    // Stops at the terminator even when count is larger, so the text keeps its length.
    for (size_t i = 0; text && i < count && text[i]; ++i)
        text[i] = c;
    return text;
}

wchar_t ttoupper(wchar_t c) {
    return pl::sys::ToUpperChar(c);
}

int tisdigit(wchar_t c) {
    return c >= L'0' && c <= L'9' ? 1 : 0;
}

int tisupper(wchar_t c) {
    return pl::sys::IsUpperChar(c) ? 1 : 0;
}

int tisalpha(wchar_t c) {
    return pl::sys::IsAlphaChar(c) ? 1 : 0;
}

int tisprint(wchar_t c) {
    return pl::sys::IsPrintChar(c) ? 1 : 0;
}

long tatoi(const wchar_t* text) {
    return tatol(text);
}

long tatol(const wchar_t* text) {
    // Leading blanks are skipped and reading stops at the first non-digit, so "12ab" gives 12; a
    // number too large for long is clamped to its limits.
    return text ? std::wcstol(text, nullptr, 10) : 0;
}

double tatof(const wchar_t* text) {
    // wcstod reads what "%lf" reads, without the scanner's set-up on every call.
    if (!text) return 0.0;
    wchar_t* end = nullptr;
    const double value = std::wcstod(text, &end);
    return end == text ? 0.0 : value;
}

FILE* tfopen(const wchar_t* name, const wchar_t* mode) {
    if (!name || !mode) return nullptr;
    const auto host = HostPath(name);
    return host ? std::fopen(host->c_str(), CString(mode).narrow().c_str()) : nullptr;
}

wchar_t* tfgets(wchar_t* buffer, int count, FILE* stream) {
    if (!buffer || count <= 0 || !stream) return nullptr;
    std::string line;
    int c = 0;
    // A line longer than count - 1 bytes is handed out in pieces over successive calls. With count
    // 1 nothing can be read and the result is null, just as at the end of the file.
    while (int(line.size()) < count - 1 && (c = std::fgetc(stream)) != EOF) {
        line += char(c);
        if (c == '\n') break;
    }
    if (line.empty()) return nullptr;
    const CString wide(line);
    std::wcsncpy(buffer, wide.GetString(), size_t(count - 1));
    // wcsncpy writes no terminator when the line fills all count - 1 places, so it is set here.
    buffer[std::min(size_t(wide.GetLength()), size_t(count - 1))] = L'\0';
    return buffer;
}

wchar_t* tgets(wchar_t* buffer, int count) {
    wchar_t* line = tfgets(buffer, count, stdin);
    if (line) {
        const size_t n = std::wcslen(line);
        // Unlike tfgets, the line feed is dropped. A line cut short by count has none to drop.
        if (n && line[n - 1] == L'\n') line[n - 1] = L'\0';
    }
    return line;
}

int tremove(const wchar_t* name) {
    const auto host = HostPath(name ? name : L"");
    return host && std::remove(host->c_str()) == 0 ? 0 : 1;
}

int t_chmod(const wchar_t*, int) {
    return 0;
}

long filelength(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return -1;
    // A file of 5000000000 bytes is reported as 705032704.
    return long(std::uint32_t(st.st_size));
}

CString ttmpnam() {
    static std::mt19937_64 random{std::random_device{}()};
    // Only a name is chosen and no file is created, so the name counts as taken only once the
    // caller has made the file. After 100 names already in use the result is empty.
    for (int attempt = 0; attempt < 100; ++attempt) {
        CString name;
        name.Format(L"\\Temp\\tmp%08x", unsigned(random() & 0xffffffffu));
        const auto host = HostPath(name.view());
        std::error_code ec;
        if (host && !std::filesystem::exists(*host, ec)) return name;
    }
    return CString();
}

void wce_bytesToWideStr(wchar_t* dst, size_t dstSize, const char* src) {
    if (!dst || dstSize == 0) return;
    size_t i = 0;
    for (; src && src[i] && i + 1 < dstSize; ++i)
        dst[i] = wchar_t(static_cast<unsigned char>(src[i]));
    dst[i] = L'\0';
}

void wce_wideToByteStr(char* dst, size_t dstSize, const wchar_t* src) {
    // A null src leaves dst untouched, whereas wce_bytesToWideStr turns it into an empty string.
    if (!dst || !src || dstSize == 0) return;
    size_t i = 0;
    for (; src[i] && i + 1 < dstSize; ++i)
        dst[i] = char(src[i] & 0xff);
    dst[i] = '\0';
}

void wce_splitPath(const wchar_t* path, CString* drive, CString* folder, CString* name, CString* ext) {
    if (drive) drive->Empty();
    const std::wstring p = path ? path : L"";
    const size_t sep = p.find_last_of(L"/\\");
    const size_t fileStart = sep == std::wstring::npos ? 0 : sep + 1;
    const std::wstring file = p.substr(fileStart);
    // The dot is looked for after the last separator, so dots in folder names do not count.
    // "\Jobs.old\site.v2.job" gives "\Jobs.old\", "site.v2" and ".job".
    const size_t dot = file.rfind(L'.');
    if (folder) *folder = cut(p.substr(0, fileStart));
    if (name) *name = cut(dot == std::wstring::npos ? file : file.substr(0, dot));
    if (ext) *ext = cut(dot == std::wstring::npos ? std::wstring() : file.substr(dot));
}

CString wce_makePath(const wchar_t* drive, const wchar_t* folder, const wchar_t* name, const wchar_t* ext) {
    CString path;
    if (drive && *drive) {
        // Only the first character of drive is used, so "C" and "C:" give the same start.
        path += drive[0];
        path += L':';
    }
    if (folder && *folder) {
        path += folder;
        const wchar_t last = folder[std::wcslen(folder) - 1];
        // The separator and the dot are added only where they are lacking: "Jobs", "site" and
        // "job" give "Jobs\site.job", as do "Jobs\", "site" and ".job".
        if (last != L'/' && last != L'\\') path += L'\\';
    }
    if (name) path += name;
    if (ext) {
        if (*ext && *ext != L'.') path += L'.';
        path += ext;
    }
    return path;
}

void t_splitpath(const wchar_t* path, CString* drive, CString* folder, CString* name, CString* ext) {
    wce_splitPath(path, drive, folder, name, ext);
}

CString t_makepath(const wchar_t* drive, const wchar_t* folder, const wchar_t* name, const wchar_t* ext) {
    return wce_makePath(drive, folder, name, ext);
}
