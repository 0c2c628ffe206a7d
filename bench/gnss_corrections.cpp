// A receiver's correction stream and the per-fix GNSS work: framing and decoding a 1 MB mixed
// RTCM 3 stream (observations, station records and now and then the transformation messages) in
// the network's 1000-byte chunks, against the floor of the same work in the same iteration: a bare
// CRC-24Q pass over the same bytes (bare_ms) and PROJ itself building the datum operations the
// store builds on the way, from the same definitions (proj_ms). ratio_to_limit is at most 1 within
// 2x of the floor, from the medians. And one occupation epoch and one declination, each done for
// every epoch, against the 16 ms of an epoch (ratio_to_limit from the median).
#include "bench/Measure.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CMagneticFieldModel.h"
#include "program/geodesy/CRTCMFramer.h"
#include "program/geodesy/CRTCMTransformaitonMessages.h"
#include "program/gnssdata/CGPSToleranceMode.h"
#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/G2DataStatistics.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr std::size_t kStreamBytes = 1 << 20;
constexpr std::size_t kChunk = 1000;
constexpr double kLimitTimesFloor = 2.0;
constexpr double kEpochSeconds = 0.016;

std::vector<std::uint8_t> frame(int number, std::size_t bodyBytes, std::uint32_t& seed) {
    std::vector<std::uint8_t> f = {0xD3, static_cast<std::uint8_t>(bodyBytes >> 8),
                                   static_cast<std::uint8_t>(bodyBytes)};
    f.push_back(static_cast<std::uint8_t>(number >> 4));
    f.push_back(static_cast<std::uint8_t>((number & 0xF) << 4));
    for (std::size_t i = 2; i < bodyBytes; ++i) {
        seed = seed * 1664525u + 1013904223u;
        f.push_back(static_cast<std::uint8_t>(seed >> 24));
    }
    const std::uint32_t crc = CRTCMFramer::Crc24q(f.data(), f.size());
    f.push_back(static_cast<std::uint8_t>(crc >> 16));
    f.push_back(static_cast<std::uint8_t>(crc >> 8));
    f.push_back(static_cast<std::uint8_t>(crc));
    return f;
}

// One second of a network reference station, repeated: MSM7 of four systems, the station
// record, and every tenth second the transformation messages.
const std::vector<std::uint8_t>& stream() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> s;
        std::uint32_t seed = 7;
        for (int second = 0; s.size() < kStreamBytes; ++second) {
            for (int number : {1077, 1087, 1097, 1127}) {
                const auto f = frame(number, 300 + second % 200, seed);
                s.insert(s.end(), f.begin(), f.end());
            }
            const auto station = frame(1005, 19, seed);
            s.insert(s.end(), station.begin(), station.end());
            if (second % 10 != 0) continue;
            for (int number = 1021; number <= 1027; ++number) {
                const auto f = frame(number, 120, seed);
                s.insert(s.end(), f.begin(), f.end());
            }
        }
        s.resize(kStreamBytes);
        return s;
    }();
    return bytes;
}

// Each frame's CRC checked and nothing else: the floor under any framing and decoding.
double bareCrcPassSeconds(const std::vector<std::uint8_t>& s) {
    const double start = threadSeconds();
    std::uint32_t sum = 0;
    std::size_t at = 0;
    while (at + 6 <= s.size()) {
        const std::size_t length = ((s[at + 1] & 0x03) << 8) | s[at + 2];
        if (at + length + 6 > s.size()) break;
        sum ^= CRTCMFramer::Crc24q(s.data() + at, length + 3);
        at += length + 6;
    }
    benchmark::DoNotOptimize(sum);
    return threadSeconds() - start;
}

// The PROJ definitions of the datum messages the store builds an operation for, in the order
// met: one whenever a 1021's or a 1022's definition changes. Found by feeding the stream frame
// by frame to a store of its own.
const std::vector<std::string>& builtDefinitions() {
    static const std::vector<std::string> definitions = [] {
        const auto& s = stream();
        CRTCMTransformaitonMessages store;
        std::vector<std::string> found;
        std::string last1021, last1022;
        const auto note = [&found](const CRTCMDatumShift& message, std::string& last) {
            std::string definition = message.Definition();
            if (definition.empty() || definition == last) return;
            last = definition;
            found.push_back(std::move(definition));
        };
        for (std::size_t at = 0; at + 6 <= s.size();) {
            const std::size_t length = ((s[at + 1] & 0x03) << 8) | s[at + 2];
            if (at + length + 6 > s.size()) break;
            store.AddData(s.data() + at, length + 6);
            const auto messages = store.Messages();
            note(messages->m1021, last1021);
            note(messages->m1022, last1022);
            at += length + 6;
        }
        return found;
    }();
    return definitions;
}

// PROJ building and freeing each operation, in a context made beforehand.
double projBuildSeconds(PJ_CONTEXT* context, const std::vector<std::string>& definitions) {
    const double start = threadSeconds();
    int built = 0;
    for (const std::string& definition : definitions) {
        PJ* operation = proj_create(context, definition.c_str());
        built += operation != nullptr;
        proj_destroy(operation);
    }
    benchmark::DoNotOptimize(built);
    return threadSeconds() - start;
}

void AddDataMixedStream(benchmark::State& state) {
    const auto& s = stream();
    const auto& definitions = builtDefinitions();
    if (definitions.empty()) state.SkipWithError("the stream builds no datum operation");
    PJ_CONTEXT* context = proj_context_create();
    proj_log_level(context, PJ_LOG_NONE);
    std::vector<double> ours, bare, proj, floor;
    for (auto _ : state) {
        const double start = threadSeconds();
        CRTCMTransformaitonMessages store;
        for (std::size_t at = 0; at < s.size(); at += kChunk)
            store.AddData(s.data() + at, std::min(kChunk, s.size() - at));
        benchmark::DoNotOptimize(store.GetUsableFlags());
        ours.push_back(threadSeconds() - start);
        state.PauseTiming();
        bare.push_back(bareCrcPassSeconds(s));
        proj.push_back(projBuildSeconds(context, definitions));
        floor.push_back(bare.back() + proj.back());
        state.ResumeTiming();
    }
    proj_context_destroy(context);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size()));
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["proj_ms"] = median(proj) * 1e3;
    state.counters["operations"] = double(definitions.size());
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
}
BENCHMARK(AddDataMixedStream)->Unit(benchmark::kMillisecond);

CGPSPosition& engine() {
    static CGPSPosition* position = [] {
        // Removed when the benchmark ends.
        static const measure::BenchFolder folder("gnss-bench-");
        std::filesystem::create_directories(folder.path() / "mapping");
        auto* made = new CGPSPosition();
        made->CheckDictionary(L"Benchmark");
        if (made->InitCoordSys(0, 0) != 1) std::abort();
        return made;
    }();
    return *position;
}

void ProcessEpoch(benchmark::State& state) {
    CGPSToleranceMode mode;
    mode.realTime = 1;
    mode.observations = 1000000000;
    mode.solution = 2048;
    mode.svComputed = 5;
    mode.pdop = 4;
    mode.stdDevHorz = 0.05;
    mode.stdDevVert = 0.1;
    mode.correctionAge = 10;
    engine().StartOccupation(mode);
    G2Data fix;
    fix.position.solutionType = 4096;
    fix.satellites.satellitesUsed = 14;
    fix.satellites.pdop = 1.4;
    fix.position.geodetic = {34.5, -117.5, 250, 0.01, 0.01, 0.02};
    G2DataStatistics statistics;
    int i = 0;
    std::vector<double> epochs;
    for (auto _ : state) {
        const double start = threadSeconds();
        fix.position.geodetic.latitude = 34.5 + 1e-8 * (i++ % 7);
        benchmark::DoNotOptimize(engine().ProcessEpoch(&fix, &statistics, 0, 0));
        epochs.push_back(threadSeconds() - start);
    }
    state.counters["ratio_to_limit"] = median(epochs) / kEpochSeconds;
}
BENCHMARK(ProcessEpoch)->Unit(benchmark::kMicrosecond);

void GetDeclination(benchmark::State& state) {
    CMagneticFieldModel model;
    if (!model.IsLoaded()) state.SkipWithError("the coefficient table is missing");
    double declination = 0, change = 0;
    int i = 0;
    std::vector<double> calls;
    for (auto _ : state) {
        const double start = threadSeconds();
        benchmark::DoNotOptimize(model.GetDeclination(2027, 6, 1 + i % 28, 47.0 + 0.01 * (i % 100), 8.5, 400,
                                                      declination, change));
        calls.push_back(threadSeconds() - start);
        ++i;
    }
    state.counters["ratio_to_limit"] = median(calls) / kEpochSeconds;
}
BENCHMARK(GetDeclination)->Unit(benchmark::kMicrosecond);

} // namespace
