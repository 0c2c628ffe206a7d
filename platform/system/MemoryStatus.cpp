#include "platform/system/MemoryStatus.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace pl::sys {

namespace {

// "Key:   1234 kB" as bytes, or nullopt when the line holds another key.
std::optional<std::uint64_t> Field(std::string_view line, std::string_view key) {
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':')
        return std::nullopt;
    std::string_view rest = line.substr(key.size() + 1);
    size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, err] = std::from_chars(rest.data() + start, rest.data() + rest.size(), value);
    if (err != std::errc()) return std::nullopt;
    bool kilobytes = std::string_view(end, rest.data() + rest.size()).find("kB") != std::string_view::npos;
    return kilobytes ? value * 1024 : value;
}

DWORD Saturated(std::uint64_t bytes) {
    return DWORD(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
}

} // namespace

MemoryInfo ParseMemInfo(std::string_view text) {
    MemoryInfo info;
    std::optional<std::uint64_t> available, free;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (auto v = Field(line, "MemTotal")) info.totalPhysical = *v;
        if (auto v = Field(line, "MemAvailable")) available = v;
        if (auto v = Field(line, "MemFree")) free = v;
        if (auto v = Field(line, "SwapTotal")) info.totalSwap = *v;
        if (auto v = Field(line, "SwapFree")) info.freeSwap = *v;
    }
    info.availablePhysical = available.value_or(free.value_or(0));
    return info;
}

MEMORYSTATUS ToMemoryStatus(const MemoryInfo& info) {
    MEMORYSTATUS s;
    s.dwTotalPhys = Saturated(info.totalPhysical);
    s.dwAvailPhys = Saturated(info.availablePhysical);
    if (info.totalPhysical > 0) {
        std::uint64_t used = info.totalPhysical - std::min(info.availablePhysical, info.totalPhysical);
        s.dwMemoryLoad = DWORD(used * 100 / info.totalPhysical);
    }
    s.dwTotalPageFile = Saturated(info.totalSwap);
    s.dwAvailPageFile = Saturated(info.freeSwap);
    // The handheld's 2 GiB user address space; a 64-bit host never runs short of it.
    s.dwTotalVirtual = 0x7FFE0000;
    s.dwAvailVirtual = 0x7FFE0000;
    return s;
}

} // namespace pl::sys

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
    if (!status) return;
    // Read with plain calls into one buffer: a replay asks at every step of its progress.
    std::string text;
    const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char chunk[4096];
        for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            text.append(chunk, size_t(n));
        }
        ::close(fd);
    }
    *status = pl::sys::ToMemoryStatus(pl::sys::ParseMemInfo(text));
}
