#pragma once
// Memory figures from the proc file system, in the handheld's record. Figures above 4 GiB read
// as 0xFFFFFFFF, so "is there enough" checks stay right on large hosts.
#include "platform/system/Types.h"

#include <cstdint>
#include <string_view>

struct MEMORYSTATUS {
    DWORD dwLength = sizeof(MEMORYSTATUS);
    DWORD dwMemoryLoad = 0; // percent in use
    DWORD dwTotalPhys = 0;
    DWORD dwAvailPhys = 0;
    DWORD dwTotalPageFile = 0;
    DWORD dwAvailPageFile = 0;
    DWORD dwTotalVirtual = 0;
    DWORD dwAvailVirtual = 0;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

void GlobalMemoryStatus(LPMEMORYSTATUS status);

namespace pl::sys {

struct MemoryInfo {
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0; // MemAvailable, else MemFree
    std::uint64_t totalSwap = 0;
    std::uint64_t freeSwap = 0;
};

// The figures of a /proc/meminfo text, in bytes; missing lines read as 0.
MemoryInfo ParseMemInfo(std::string_view text);
MEMORYSTATUS ToMemoryStatus(const MemoryInfo& info);

} // namespace pl::sys
