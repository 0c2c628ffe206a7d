/*
 * Turns handles into key paths and carries out each registry call on a vector of keys held in
 * memory. Reads go through Load, which parses the text only when the file's stamps differ from
 * those it kept; a call that makes a change edits its own copy and hands it to Save, which writes
 * the whole store and then keeps that copy. Handles stand for paths, not for pointers into the
 * store, so they survive a reload. One mutex guards both the kept store and the table of open
 * handles; the helpers don't lock, so the public functions take it before using them.
 */
#include "platform/system/Registry.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <vector>

using namespace pl::sys;

namespace {

constexpr const char* StoreFileName = "registry.reg";

// One named value. An empty name is the key's default value, written as @ in the file.
struct Value {
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Keys lie in one flat list; the hierarchy exists only in their paths, so finding subkeys means
// comparing path prefixes.
struct Key {
    std::wstring path;         // "HKEY_LOCAL_MACHINE\SOFTWARE\..." as first created
    std::vector<Value> values; // in the order they were first set
};

using Store = std::vector<Key>;

// Allocated once and never destroyed, so that calls made while static objects are being destroyed
// can still lock it. It isn't recursive: code that holds it must not call a public function here
// that locks it again.
std::mutex& StoreMutex() {
    static auto* m = new std::mutex;
    return *m;
}

// Handle numbers mapped to full key paths. next only grows, so the number of a closed handle isn't
// given to a later key and keeps failing as a bad handle.
struct OpenKeys {
    std::map<std::uintptr_t, std::wstring> paths;
    std::uintptr_t next = 0x1000;
};

OpenKeys& Opened() {
    static auto* keys = new OpenKeys;
    return *keys;
}

// --- Text form -----------------------------------------------------------------------------

std::string Quote(const std::wstring& text) {
    std::string out = "\"";
    // Works on UTF-8 bytes: those of a character outside ASCII are all 0x80 or above, so none is
    // mistaken for a character to escape. Line ends must be escaped because Parse reads one value
    // per line.
    for (char c : ToUtf8(text)) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// Reads a quoted text at line[pos]; pos ends after the closing quote.
bool Unquote(const std::string& line, size_t& pos, std::wstring& text) {
    if (pos >= line.size() || line[pos] != '"') return false;
    std::string raw;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            text = FromUtf8(raw);
            return true;
        }
        if (c != '\\') {
            raw += c;
            continue;
        }
        // A backslash at the end of the line has nothing to escape, so the text counts as damaged.
        // Apart from n, r and t, an escaped character stands for itself, which covers the
        // backslash and the quote.
        if (++pos >= line.size()) return false;
        char e = line[pos];
        raw += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
    }
    return false;
}

// Stops at the first zero unit, or takes all whole units when there is none, since find then gives
// npos. Bytes left over after the last whole unit are dropped.
std::wstring TextOf(const Value& v) {
    const wchar_t* units = reinterpret_cast<const wchar_t*>(v.data.data());
    size_t count = v.data.size() / sizeof(wchar_t);
    std::wstring text(units, count);
    return text.substr(0, text.find(L'\0'));
}

std::vector<BYTE> BytesOfText(const std::wstring& text) {
    // The extra unit stays zero and becomes the terminator: "AB" gives three units, an empty text
    // gives one.
    std::vector<BYTE> bytes((text.size() + 1) * sizeof(wchar_t), 0);
    std::memcpy(bytes.data(), text.c_str(), text.size() * sizeof(wchar_t));
    return bytes;
}

// Writes what ParseValue reads back. A REG_DWORD of 10 becomes dword:0000000a, and a REG_BINARY
// value of the bytes 01 ff becomes hex(3):01,ff. A REG_DWORD whose data isn't the size of a DWORD
// takes the hex form too, so its bytes are kept as they are.
std::string FormatValue(const Value& v) {
    std::string line = v.name.empty() ? "@" : Quote(v.name);
    line += '=';
    if (v.type == REG_SZ) return line + Quote(TextOf(v));
    // The longest text put here is the hex prefix with an eight-digit type: 14 characters and the
    // terminator, 15 of the 16.
    char buffer[16];
    if (v.type == REG_DWORD && v.data.size() == sizeof(DWORD)) {
        DWORD d;
        std::memcpy(&d, v.data.data(), sizeof d);
        std::snprintf(buffer, sizeof buffer, "%08x", d);
        return line + "dword:" + buffer;
    }
    std::snprintf(buffer, sizeof buffer, "hex(%x):", v.type);
    line += buffer;
    for (size_t i = 0; i < v.data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x", v.data[i]);
        line += buffer;
    }
    return line;
}

// At most eight digits, so the number fits in 32 bits. Anything left unread after the digits makes
// it fail.
bool ParseHex(const std::string& text, unsigned long& out) {
    if (text.empty() || text.size() > 8) return false;
    char* end = nullptr;
    out = std::strtoul(text.c_str(), &end, 16);
    return *end == '\0';
}

// On failure v may be partly filled, so the caller must drop it, as Parse does.
bool ParseValue(const std::string& line, Value& v) {
    size_t pos = 0;
    if (line.compare(0, 2, "@=") == 0) {
        // Left on the equals sign, where Unquote also leaves pos after a quoted name, so that one
        // check below serves both forms.
        pos = 1;
    } else if (!Unquote(line, pos, v.name)) {
        return false;
    }
    if (pos >= line.size() || line[pos++] != '=') return false;
    if (pos < line.size() && line[pos] == '"') {
        std::wstring text;
        if (!Unquote(line, pos, text)) return false;
        v.type = REG_SZ;
        v.data = BytesOfText(text);
        return true;
    }
    std::string rest = line.substr(pos);
    unsigned long number = 0;
    if (rest.compare(0, 6, "dword:") == 0) {
        if (!ParseHex(rest.substr(6), number)) return false;
        DWORD d = DWORD(number);
        v.type = REG_DWORD;
        v.data.resize(sizeof d);
        std::memcpy(v.data.data(), &d, sizeof d);
        return true;
    }
    // For hex(3):01,ff close is 5: the type is the text from 4 up to it, and the bytes start at 7.
    // No bytes after the colon is valid and gives empty data.
    size_t close = rest.find("):");
    if (rest.compare(0, 4, "hex(") != 0 || close == std::string::npos) return false;
    if (!ParseHex(rest.substr(4, close - 4), number)) return false;
    v.type = DWORD(number);
    std::stringstream bytes(rest.substr(close + 2));
    for (std::string b; std::getline(bytes, b, ',');) {
        if (b.size() != 2 || !ParseHex(b, number)) return false;
        v.data.push_back(BYTE(number));
    }
    return true;
}

// --- The file ------------------------------------------------------------------------------

std::filesystem::path StorePath() {
    return DeviceRoot::Root() / StoreFileName;
}

// What identifies one version of the file: a save renames a new file over it and an edit in
// place moves its times, so a store read at these stamps is the file's content still.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileStamp StampOf(const std::filesystem::path& file) {
    struct stat status {};
    // A file that can't be examined gives the default stamp. Two such stamps are equal, so a
    // missing file is also remembered, as an empty store, without trying to read it each time.
    if (::stat(file.c_str(), &status) != 0) return {};
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// The store as last read or saved, kept so that a call costs one stat while the file stays as
// it was; another process's save or an edit gives the file new stamps and it is read again.
struct KeptStore {
    std::filesystem::path path;
    FileStamp stamp;
    bool valid = false;
    Store store;
    // The store files whose stale temporaries were removed: once a process is enough, as every
    // save removes them again.
    std::set<std::filesystem::path> cleaned;
};

KeptStore& Kept() {
    static auto* kept = new KeptStore;
    return *kept;
}

// A damaged line is skipped, so a torn or hand-edited file never stops the program.
Store Parse(const std::filesystem::path& file) {
    Store store;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Value lines begin with a quote or @, so a leading bracket is enough to tell a key line.
        // Values belong to the last key read; those before the first key are dropped.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            store.push_back(Key{FromUtf8(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        Value v;
        if (!store.empty() && ParseValue(line, v)) store.back().values.push_back(std::move(v));
    }
    return store;
}

// The store as the file holds it now.
const Store& Load() {
    KeptStore& kept = Kept();
    const std::filesystem::path path = StorePath();
    if (kept.cleaned.insert(path).second) RemoveStaleTemporaries(path);
    // Stamped before reading, so that a change made during the read shows up as a difference in
    // the second stamp below.
    const FileStamp stamp = StampOf(path);
    if (kept.valid && kept.path == path && kept.stamp == stamp) return kept.store;
    kept.store = stamp.exists ? Parse(path) : Store();
    kept.path = path;
    // A file that changed while it was read is read again at the next call.
    kept.stamp = stamp;
    kept.valid = StampOf(path) == stamp;
    return kept.store;
}

// Writes all keys and values anew, not just the changed one. Returns false if the file could not
// be replaced; the caller's changes are then not kept.
bool Save(const Store& store) {
    std::string text;
    for (const Key& key : store) {
        text += "[" + ToUtf8(key.path) + "]\n";
        for (const Value& v : key.values)
            text += FormatValue(v) + "\n";
        text += "\n";
    }
    std::filesystem::path target = StorePath();
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    KeptStore& kept = Kept();
    // Cleared before the file is touched, so that after a failed replacement the next Load reads
    // the file again instead of relying on the old stamp.
    kept.valid = false;
    if (!ReplaceFile(target, text, 0600)) return false;
    kept.store = store;
    kept.path = target;
    kept.stamp = StampOf(target);
    kept.valid = kept.stamp.exists;
    return true;
}

// --- Keys ----------------------------------------------------------------------------------

const wchar_t* RootName(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) return L"HKEY_CLASSES_ROOT";
    if (key == HKEY_CURRENT_USER) return L"HKEY_CURRENT_USER";
    if (key == HKEY_LOCAL_MACHINE) return L"HKEY_LOCAL_MACHINE";
    if (key == HKEY_USERS) return L"HKEY_USERS";
    return nullptr;
}

// The full path of an open or predefined key; nullopt for a bad handle.
std::optional<std::wstring> PathOf(HKEY key) {
    if (const wchar_t* root = RootName(key)) return std::wstring(root);
    auto& opened = Opened().paths;
    auto it = opened.find(reinterpret_cast<std::uintptr_t>(key));
    if (it == opened.end()) return std::nullopt;
    return it->second;
}

// parent + "\" + subKey, with empty components dropped.
std::wstring Join(const std::wstring& parent, LPCTSTR subKey) {
    std::wstring path = parent;
    std::wstring part;
    auto flush = [&] {
        if (!part.empty()) path += L"\\" + part;
        part.clear();
    };
    for (const wchar_t* p = subKey ? subKey : L""; *p; ++p) {
        if (*p == L'\\')
            flush();
        else
            part += *p;
    }
    flush();
    return path;
}

bool IsRootPath(const std::wstring& path) {
    return path.find(L'\\') == std::wstring::npos;
}

// Key* in a store being changed, const Key* in the one kept.
template <class S> auto FindKey(S& store, const std::wstring& path) -> decltype(&store.front()) {
    for (auto& k : store)
        if (EqualNoCase(k.path, path)) return &k;
    return nullptr;
}

// The predefined roots exist even when the file has no entry for them.
bool KeyExists(const Store& store, const std::wstring& path) {
    return IsRootPath(path) || FindKey(store, path);
}

Key& AddKey(Store& store, const std::wstring& path) {
    if (Key* k = FindKey(store, path)) return *k;
    size_t cut = path.rfind(L'\\');
    // Missing parents are added first, down from the one below the root: adding HKEY_USERS\A\B to
    // an empty store adds HKEY_USERS\A, then the key itself. Growing the vector moves its keys, so
    // pointers found earlier must not be used after this.
    if (cut != std::wstring::npos && !IsRootPath(path.substr(0, cut))) AddKey(store, path.substr(0, cut));
    store.push_back(Key{path, {}});
    return store.back();
}

template <class K> auto FindValue(K& key, LPCTSTR name) -> decltype(&key.values.front()) {
    // A null name means the same as an empty one, the default value.
    std::wstring_view wanted = name ? name : L"";
    for (auto& v : key.values)
        if (EqualNoCase(v.name, wanted)) return &v;
    return nullptr;
}

HKEY OpenHandle(const std::wstring& path) {
    auto& o = Opened();
    std::uintptr_t id = o.next;
    o.next += 4;
    o.paths.emplace(id, path);
    return reinterpret_cast<HKEY>(id);
}

} // namespace

// Options and access rights are ignored. An empty subKey opens another handle to the same key, to
// be closed on its own.
LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(StoreMutex());
    auto parent = PathOf(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    std::wstring path = Join(*parent, subKey);
    const Store& store = Load();
    if (!KeyExists(store, path)) return ERROR_FILE_NOT_FOUND;
    // Keep the spelling stored, so handles agree however the caller wrote the name.
    if (const Key* k = FindKey(store, path)) path = k->path;
    *result = OpenHandle(path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(StoreMutex());
    auto parent = PathOf(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    std::wstring path = Join(*parent, subKey);
    Store store = Load();
    bool existed = KeyExists(store, path);
    // Only a new key causes a write; opening one that exists leaves the file alone. The handle is
    // made after the save, so a failed save leaves none behind.
    if (!existed) {
        AddKey(store, path);
        if (!Save(store)) return ERROR_WRITE_FAULT;
    }
    if (Key* k = FindKey(store, path)) path = k->path;
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = OpenHandle(path);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, LPCTSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(StoreMutex());
    auto path = PathOf(key);
    if (!path) return ERROR_INVALID_HANDLE;
    const Store& store = Load();
    const Key* k = FindKey(store, *path);
    // A root has an entry only once a value was set on it, so a root without one merely lacks the
    // value. Any other path was there when its handle was opened, so the key has been deleted
    // since.
    if (!k) return IsRootPath(*path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    const Value* v = FindValue(*k, name);
    if (!v) return ERROR_FILE_NOT_FOUND;
    // Set before the size check, so the caller learns the type even when the buffer is too small.
    // With 4 bytes stored and *size 2, *size becomes 4 and nothing is copied.
    if (type) *type = v->type;
    DWORD needed = DWORD(v->data.size());
    if (!size) return ERROR_SUCCESS;
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data) std::memcpy(data, v->data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCTSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(StoreMutex());
    auto path = PathOf(key);
    if (!path) return ERROR_INVALID_HANDLE;
    Store store = Load();
    Key* k = FindKey(store, *path);
    if (!k && !IsRootPath(*path)) return ERROR_KEY_DELETED;
    // The first value set on a root creates the root's entry. Other keys aren't brought back
    // through an old handle.
    if (!k) k = &AddKey(store, *path);
    Value* v = FindValue(*k, name);
    if (!v) {
        k->values.push_back(Value{name ? name : L"", REG_NONE, {}});
        v = &k->values.back();
    }
    v->type = type;
    v->data.assign(data, data + size);
    // Text is kept up to its terminating zero, and always ends with one.
    if (type == REG_SZ) v->data = BytesOfText(TextOf(*v));
    return Save(store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteValue(HKEY key, LPCTSTR name) {
    std::lock_guard lock(StoreMutex());
    auto path = PathOf(key);
    if (!path) return ERROR_INVALID_HANDLE;
    Store store = Load();
    Key* k = FindKey(store, *path);
    Value* v = k ? FindValue(*k, name) : nullptr;
    if (!v) return ERROR_FILE_NOT_FOUND;
    // Turns the pointer FindValue returned into an index, as erase needs an iterator.
    k->values.erase(k->values.begin() + (v - k->values.data()));
    return Save(store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteKey(HKEY key, LPCTSTR subKey) {
    std::lock_guard lock(StoreMutex());
    auto parent = PathOf(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    std::wstring path = Join(*parent, subKey);
    if (IsRootPath(path)) return ERROR_ACCESS_DENIED;
    Store store = Load();
    if (!FindKey(store, path)) return ERROR_FILE_NOT_FOUND;
    // The trailing backslash keeps siblings apart: deleting HKEY_USERS\App removes
    // HKEY_USERS\App\X but leaves HKEY_USERS\Apple.
    std::wstring prefix = path + L"\\";
    std::erase_if(store, [&](const Key& k) {
        return EqualNoCase(k.path, path) ||
               (k.path.size() > prefix.size() &&
                EqualNoCase(std::wstring_view(k.path).substr(0, prefix.size()), prefix));
    });
    return Save(store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegCloseKey(HKEY key) {
    // Predefined keys are not in the table, so closing one succeeds and changes nothing.
    if (RootName(key)) return ERROR_SUCCESS;
    std::lock_guard lock(StoreMutex());
    return Opened().paths.erase(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Changes are saved before the call that makes them returns, so nothing is left to write and only
// the handle is checked.
LONG RegFlushKey(HKEY key) {
    std::lock_guard lock(StoreMutex());
    return PathOf(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
