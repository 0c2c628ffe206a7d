#include "platform/system/DeviceRoot.h"

#include "platform/system/WideText.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::mutex& RootMutex() {
    static std::mutex m;
    return m;
}

std::optional<fs::path>& RootSetting() {
    static std::optional<fs::path> root;
    return root;
}

fs::path DefaultRoot() {
    if (const char* env = std::getenv("PL_DEVICE_ROOT"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec) / "device";
    return exe.parent_path() / "device";
}

// Splits a device path into its components, resolving "." and "..". False when ".." leaves the root.
// Every path opened passes here: the separators are searched for, not each character tested.
bool SplitComponents(std::wstring_view path, std::vector<std::wstring>& parts) {
    if (path.find(L'\0') != std::wstring_view::npos) return false;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find_first_of(L"\\/", start), path.size());
        const std::wstring_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == L".") continue;
        if (part == L"..") {
            if (parts.empty()) return false;
            parts.pop_back();
            continue;
        }
        parts.emplace_back(part);
    }
    return true;
}

struct Match {
    fs::path path;
    bool folder = false;
};

// The existing entry of dir named like name but for case, the exact name when none matches; and
// whether it is a folder. Every component of every path opened passes here: one status call each.
Match MatchComponent(const fs::path& dir, const std::wstring& name) {
    fs::path exact = dir / pl::sys::ToUtf8(name);
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(exact, ec).type();
    if (type == fs::file_type::symlink) {
        const bool folder = fs::is_directory(exact, ec);
        return {std::move(exact), folder};
    }
    if (type != fs::file_type::not_found) return {std::move(exact), type == fs::file_type::directory};
    std::optional<std::wstring> best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::wstring candidate = pl::sys::FromUtf8(it->path().filename().string());
        if (!pl::sys::EqualNoCase(candidate, name)) continue;
        // Several entries may differ only in case; take the same one every time.
        if (!best || candidate < *best) best = candidate;
    }
    if (!best) return {std::move(exact), false};
    fs::path found = dir / pl::sys::ToUtf8(*best);
    const bool folder = fs::is_directory(found, ec);
    return {std::move(found), folder};
}

} // namespace

void DeviceRoot::SetRoot(const fs::path& path) {
    std::lock_guard lock(RootMutex());
    RootSetting() = path;
}

fs::path DeviceRoot::Root() {
    std::lock_guard lock(RootMutex());
    if (!RootSetting()) RootSetting() = DefaultRoot();
    return *RootSetting();
}

std::optional<fs::path> DeviceRoot::ToHost(std::wstring_view devicePath) {
    std::vector<std::wstring> parts;
    if (!SplitComponents(devicePath, parts)) return std::nullopt;
    fs::path host = Root();
    // A path of folders and a name that is there as written is its own match (every folder on the
    // way is there as written too): one status call for the whole path instead of one for each
    // component. A name alone costs one either way, and a missing one would cost one more.
    if (parts.size() > 1) {
        fs::path written = host;
        for (const std::wstring& part : parts)
            written /= pl::sys::ToUtf8(part);
        std::error_code ec;
        if (fs::exists(written, ec)) return written;
    }
    bool matching = true;
    for (const std::wstring& part : parts) {
        if (!matching) {
            host /= pl::sys::ToUtf8(part);
            continue;
        }
        Match match = MatchComponent(host, part);
        host = std::move(match.path);
        matching = match.folder;
    }
    return host;
}

std::optional<std::wstring> DeviceRoot::ToDevice(const fs::path& hostPath) {
    fs::path root = Root().lexically_normal();
    fs::path rel = hostPath.lexically_normal().lexically_relative(root);
    if (rel.empty()) return std::nullopt;
    std::wstring device;
    for (const fs::path& part : rel) {
        std::string s = part.string();
        if (s == "..") return std::nullopt;
        if (s == "." || s.empty()) continue;
        device += L'\\';
        device += pl::sys::FromUtf8(s);
    }
    return device.empty() ? std::wstring(L"\\") : device;
}
