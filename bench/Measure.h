#pragma once
// Timing and memory figures the benchmarks report beside Google Benchmark's own, and the folder
// they work in.
#include "platform/system/DeviceRoot.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace measure {

inline double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The thread's processor time: on a shared machine the wall clock also counts the others' turns.
inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each iteration of the body timed on the thread's processor clock; ratio_to_limit is their median
// over the limit.
template <class Body> void timeEach(benchmark::State& state, double limitSeconds, Body&& body) {
    std::vector<double> times;
    for (auto _ : state) {
        const double start = threadSeconds();
        body();
        times.push_back(threadSeconds() - start);
    }
    state.counters["ratio_to_limit"] = median(times) / limitSeconds;
}

inline long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The process's peak resident size (VmHWM), in bytes.
inline long peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
    return 0;
}

// Sets the process's peak resident size back to its present size, so that peakResidentBytes
// then tells the peak of what runs next.
inline void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A device root of the benchmark's own: a folder under the temporary directory named after the
// prefix and the process, removed with its files on destruction.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& prefix)
        : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
        DeviceRoot::SetRoot(path_);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace measure
