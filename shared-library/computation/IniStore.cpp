#include "shared-library/computation/IniStore.h"

#include "shared-library/computation/CTextFile.h"
#include "shared-library/computation/TextFunctions.h"

#include "platform/system/CharacterType.h"

#include <algorithm>
#include <cassert>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kLineBuffer = 2000;
constexpr size_t kCharValueMax = 999;

// Hashes a key and the view of one alike, so that a lookup builds no string.
struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>{}(text); }
};

struct Group {
    CString name;
    std::vector<CString> lines;
    // Item name (blanks before its '=' dropped) to its line, so a group loads in linear time.
    std::unordered_map<std::wstring, size_t, ViewHash, std::equal_to<>> items;
};

struct Store {
    CString fileName;
    std::unique_ptr<CTextFile> file;
    // A file opened for reading, cleaned once: a group's search reads it up to twice, and the
    // program loads its groups one at a time.
    std::vector<CString> cleaned;
    size_t nextLine = 0;
    bool writeFailed = false;
    std::vector<std::unique_ptr<Group>> groups;
    std::unordered_map<std::wstring, Group*> groupsByName; // lower case
    std::wstring groupLookup; // the name looked up, lowered; kept to keep its storage
    Group* current = nullptr;
    const CString* pendingHeader = nullptr; // the header that ended the last group read
};

Store& store() {
#ifndef NDEBUG
    static const std::thread::id owner = std::this_thread::get_id();
    assert(owner == std::this_thread::get_id() && "the INI store belongs to the user-interface thread");
#endif
    static Store s;
    return s;
}

// Blanks and returns before the '[' are cleaned off the line, so they do not hide a header either.
bool startsHeader(std::wstring_view line) {
    const size_t first = line.find_first_not_of(L" \t\r");
    return first != std::wstring_view::npos && line[first] == L'[';
}

// Where a comment starts: the first ';' outside double quotes; npos for none. Quotes count from
// the first '=' on, where a value starts, so a quote in an item's name cannot hide one; a group
// header holds no quoted text.
size_t commentStart(std::wstring_view text) {
    const size_t eq = text.find(L'=');
    const size_t quotesFrom = startsHeader(text) ? text.size() : eq == std::wstring_view::npos ? 0 : eq + 1;
    bool quoted = false;
    // Only the quotes and semicolons matter: the text between them is skipped in one search each.
    for (size_t i = text.find_first_of(L";\""); i != std::wstring_view::npos;
         i = text.find_first_of(L";\"", i + 1)) {
        if (text[i] == L'"' && i >= quotesFrom) quoted = !quoted;
        if (text[i] == L';' && !quoted) return i;
    }
    return std::wstring_view::npos;
}

// A quoted value loses its quotes; a quote inside it is written doubled.
void stripQuotes(CString& line) {
    const int eq = line.Find(L'=');
    const int open = eq + 1;
    const int close = line.GetLength() - 1;
    if (eq < 0 || open >= close || line[open] != L'"' || line[close] != L'"') return;
    CString value = line.Mid(open + 1, close - open - 1);
    value.Replace(L"\"\"", L"\"");
    line = line.Left(open) + value;
}

bool isHeader(const CString& line) {
    return line.GetAt(0) == L'[';
}

// Every line of the file without its comment, blanks and quotes; none for a line that held only a
// comment. Every line of a file passes here: it is cut as a view and copied once.
void cleanLines(CTextFile& file, std::vector<CString>& cleaned) {
    cleaned.clear();
    std::wstring_view line;
    while (file.ReadLineView(line, kLineBuffer)) {
        line = line.substr(0, commentStart(line));
        if (line.empty()) continue;
        if (line.back() == L'\n') line.remove_suffix(1);
        // A carriage return left before a comment ends the line too.
        const size_t first = line.find_first_not_of(L" \t\r");
        line = first == std::wstring_view::npos ? std::wstring_view() : line.substr(first);
        line = line.substr(0, line.find_last_not_of(L" \t\r") + 1);
        cleaned.emplace_back(line);
        if (!isHeader(cleaned.back())) stripQuotes(cleaned.back());
    }
}

// The next cleaned line of the open file, valid while it is open; null at its end.
const CString* readLine(Store& s) {
    if (s.pendingHeader) return std::exchange(s.pendingHeader, nullptr);
    if (!s.file || s.nextLine >= s.cleaned.size()) return nullptr;
    return &s.cleaned[s.nextLine++];
}

CString headerName(const CString& line) {
    return line.Mid(1, line.GetLength() - 2);
}

// Lowered as CompareNoCase lowers, so the index and the current group agree on every letter.
void lowerInto(std::wstring& key, const wchar_t* name) {
    key.assign(name);
    for (wchar_t& c : key)
        c = pl::sys::ToLowerChar(c);
}

std::wstring groupKey(const wchar_t* name) {
    std::wstring key;
    lowerInto(key, name);
    return key;
}

Group* findGroup(Store& s, const wchar_t* name) {
    if (!name) return nullptr;
    if (s.current && s.current->name.CompareNoCase(name) == 0) return s.current;
    lowerInto(s.groupLookup, name);
    const auto found = s.groupsByName.find(s.groupLookup);
    return s.current = found == s.groupsByName.end() ? nullptr : found->second;
}

Group* createGroup(Store& s, const wchar_t* name) {
    s.groups.push_back(std::make_unique<Group>(Group{CString(name), {}, {}}));
    s.groupsByName.emplace(groupKey(name), s.groups.back().get());
    return s.current = s.groups.back().get();
}

std::wstring_view withoutTrailingBlanks(std::wstring_view text) {
    return text.substr(0, text.find_last_not_of(L' ') + 1);
}

// The item a line sets, without the blanks before its '='; none for a line that sets nothing.
std::optional<std::wstring_view> itemOf(const CString& line) {
    const std::wstring_view text = line.view();
    const size_t eq = text.find(L'=');
    if (eq == std::wstring_view::npos || text.find(L';') < eq) return std::nullopt;
    return withoutTrailingBlanks(text.substr(0, eq));
}

void storeLine(Group& g, CString line) {
    const auto item = itemOf(line);
    if (!item) {
        g.lines.push_back(std::move(line));
        return;
    }
    if (const auto found = g.items.find(*item); found != g.items.end()) {
        g.lines[found->second] = std::move(line);
        return;
    }
    g.items.emplace(std::wstring(*item), g.lines.size());
    g.lines.push_back(std::move(line));
}

// The line that sets exactly this item (no blank before its '='), or null.
const CString* itemLine(const Group& g, const wchar_t* item) {
    const auto found = g.items.find(withoutTrailingBlanks(item));
    if (found == g.items.end()) return nullptr;
    const CString& line = g.lines[found->second];
    const size_t length = std::wcslen(item);
    return size_t(line.GetLength()) > length && line[int(length)] == L'=' ? &line : nullptr;
}

void loadLines(Store& s, Group& g) {
    while (const CString* line = readLine(s)) {
        if (isHeader(*line)) {
            s.pendingHeader = line;
            return;
        }
        if (!line->IsEmpty()) storeLine(g, *line);
    }
}

const CString* nextHeader(Store& s) {
    while (const CString* line = readLine(s))
        if (isHeader(*line)) return line;
    return nullptr;
}

// Reads on to the group's header (once more from the start of the file) and loads its lines.
bool searchAndLoad(Store& s, Group& g) {
    for (int pass = 0; pass < 2; ++pass) {
        while (const CString* header = nextHeader(s)) {
            if (headerName(*header).CompareNoCase(g.name) == 0) {
                loadLines(s, g);
                return true;
            }
        }
        s.nextLine = 0;
        s.pendingHeader = nullptr;
    }
    return false;
}

int openFile(int flags) {
    Store& s = store();
    if (s.fileName.IsEmpty()) s.fileName = L"PELLARO.INI";
    config_closeFile();
    s.writeFailed = false;
    return file_open(s.fileName, flags, &s.file) ? 1 : 0;
}

// The line as written: a value that a re-read would cut or change (a ';', a quote, a blank at its
// end) goes in double quotes, with its own quotes doubled.
void appendForFile(std::wstring& out, const CString& line) {
    const std::wstring_view text = line.view();
    const size_t eq = text.find(L'=');
    const std::wstring_view value = eq == std::wstring_view::npos ? std::wstring_view() : text.substr(eq + 1);
    const bool plain =
        eq == std::wstring_view::npos || (value.find_first_of(L";\"") == std::wstring_view::npos &&
                                          (value.empty() || !std::iswspace(value.back())));
    if (plain) {
        out += text;
        return;
    }
    out += text.substr(0, eq + 1);
    out += L'"';
    for (const wchar_t c : value) {
        out += c;
        if (c == L'"') out += c;
    }
    out += L'"';
}

// A group goes to the file in one write.
bool writeGroup(Store& s, const Group& g) {
    std::wstring text = L"[" + g.name.str() + L"]\n";
    for (const CString& line : g.lines) {
        appendForFile(text, line);
        text += L'\n';
    }
    text += L'\n';
    const bool ok = s.file->Write(CString(std::move(text)));
    if (!ok) s.writeFailed = true;
    return ok;
}

} // namespace

int config_setIniFileName(const CString* name) {
    store().fileName = name ? *name : CString(L"PELLARO.INI");
    return 1;
}

int config_openIniFile() {
    if (!openFile(FILE_MUST_EXIST | FILE_READ)) return 0;
    Store& s = store();
    cleanLines(*s.file, s.cleaned);
    return 1;
}

int config_openIniFileForWrite(bool ownerOnly) {
    return openFile(FILE_WRITE | FILE_TRUNCATE | (ownerOnly ? FILE_OWNER_ONLY : 0));
}

int config_loadAllGroups() {
    Store& s = store();
    if (!s.file) return 0;
    while (const CString* header = nextHeader(s)) {
        const CString name = headerName(*header);
        Group* g = findGroup(s, name);
        if (!g) g = createGroup(s, name);
        loadLines(s, *g);
    }
    return 1;
}

int config_loadGroup(const wchar_t* group) {
    Store& s = store();
    if (!s.file || !group) return 0;
    Group* g = findGroup(s, group);
    if (!g) g = createGroup(s, group);
    searchAndLoad(s, *g);
    return 1;
}

int config_loadGroupTest(const wchar_t* group) {
    Store& s = store();
    if (!s.file) return 0;
    Group* g = findGroup(s, group);
    if (!g) return 0;
    searchAndLoad(s, *g);
    return 1;
}

int config_groupCount() {
    return int(store().groups.size());
}

int config_ItemValid(const wchar_t* group, const wchar_t* item) {
    Group* g = findGroup(store(), group);
    return g && item && itemLine(*g, item) ? 1 : 0;
}

CString config_getItemValue(const wchar_t* group, const wchar_t* item) {
    Group* g = findGroup(store(), group);
    const CString* line = g && item ? itemLine(*g, item) : nullptr;
    return line ? line->Mid(int(std::wcslen(item)) + 1) : CString();
}

std::string config_getItemCharValue(const wchar_t* group, const wchar_t* item) {
    std::string bytes;
    const CString value = config_getItemValue(group, item);
    for (const wchar_t c : value.str()) {
        if (bytes.size() == kCharValueMax) break;
        bytes += char(c & 0xff);
    }
    return bytes;
}

int config_getItemIntValue(const wchar_t* group, const wchar_t* item, int* found) {
    const CString value = config_getItemValue(group, item);
    if (found) *found = value.IsEmpty() ? 0 : 1;
    int number = 0;
    if (std::swscanf(value.GetString(), L"%d", &number) != 1) return 0;
    return number;
}

long config_getItemLongValue(const wchar_t* group, const wchar_t* item) {
    const CString value = config_getItemValue(group, item);
    if (value.IsEmpty()) return -1;
    long number = 0;
    if (std::swscanf(value.GetString(), L"%ld", &number) != 1) return 0;
    return number;
}

double config_getItemDblValue(const wchar_t* group, const wchar_t* item) {
    const CString value = config_getItemValue(group, item);
    if (value.IsEmpty()) return -99999999.0;
    double number = 0.0;
    if (std::swscanf(value.GetString(), L"%lf", &number) != 1) return 0.0;
    return number;
}

int config_getItemStrValue(wchar_t* buffer, int n, const wchar_t* group, const wchar_t* item) {
    if (!buffer || n < 0) return 1;
    const CString value = config_getItemValue(group, item);
    const int count = std::min(n, value.GetLength());
    std::wmemcpy(buffer, value.GetString(), size_t(count));
    buffer[count] = L'\0';
    buffer[n] = L'\0';
    return 1;
}

int config_getItemBoolValue(const wchar_t* group, const wchar_t* item) {
    const CString value = config_getItemValue(group, item);
    if (value.IsEmpty()) return -1;
    for (const wchar_t* yes : {L"YES", L"ON", L"OK", L"TRUE"})
        if (value.CompareNoCase(yes) == 0) return 1;
    return value.Find(L"OKAY") >= 0 ? 1 : 0;
}

void config_setItemValue(const wchar_t* group, const wchar_t* item, const wchar_t* value) {
    if (!group || !item) return;
    Store& s = store();
    Group* g = findGroup(s, group);
    if (!g) g = createGroup(s, group);
    const std::wstring_view name(item), text(value ? value : L"");
    std::wstring line;
    line.reserve(name.size() + 1 + text.size()); // one allocation, not one for each part
    line.append(name).append(1, L'=').append(text);
    storeLine(*g, CString(std::move(line)));
}

void config_setItemCharValue(const wchar_t* group, const wchar_t* item, const char* value) {
    CString wide;
    for (size_t i = 0; value && value[i] && i < kCharValueMax; ++i)
        wide += wchar_t(static_cast<unsigned char>(value[i]));
    config_setItemValue(group, item, value ? wide.GetString() : nullptr);
}

void config_setItemLongValue(const wchar_t* group, const wchar_t* item, long value) {
    config_setItemValue(group, item, FormatText(L"%ld", value).c_str());
}

void config_setItemIntValue(const wchar_t* group, const wchar_t* item, int value) {
    config_setItemValue(group, item, FormatText(L"%d", value).c_str());
}

void config_setItemBoolValue(const wchar_t* group, const wchar_t* item, int flag) {
    config_setItemValue(group, item, flag ? L"YES" : L"NO");
}

void config_setItemDblValue(const wchar_t* group, const wchar_t* item, double value) {
    config_setItemValue(group, item, FormatText(L"%.10lf", value).c_str());
}

int config_wrtGroupToIniFile(const wchar_t* group) {
    Store& s = store();
    if (!s.file) return 0;
    Group* g = findGroup(s, group);
    if (!g) return 0;
    return writeGroup(s, *g) ? 1 : 0;
}

int config_wrtAllGroupsToIniFile() {
    Store& s = store();
    if (!s.file || s.groups.empty()) return 0;
    bool ok = true;
    for (const auto& g : s.groups)
        ok = writeGroup(s, *g) && ok;
    return ok ? 1 : 0;
}

int config_closeFile() {
    Store& s = store();
    s.pendingHeader = nullptr;
    s.cleaned.clear();
    s.nextLine = 0;
    if (!s.file) return s.writeFailed ? 0 : 1;
    const bool closed = s.file->Close();
    s.file.reset();
    if (!closed) s.writeFailed = true;
    return s.writeFailed ? 0 : 1;
}

void config_freeAll() {
    Store& s = store();
    config_closeFile();
    s.groups.clear();
    s.groupsByName.clear();
    s.current = nullptr;
    s.fileName.Empty();
    s.writeFailed = false;
}
