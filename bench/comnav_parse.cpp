// How fast the ComNav parser cuts a receiver's stream: one hour of 5 Hz output (best position,
// velocity and DOP logs every 0.2 s, satellites and reference station every 5 s, the baseline
// line every second) in the link's read blocks, against a bare CRC-32 pass over the same blocks;
// and the worst case, 40 KB of noise (random bytes, and printable bytes without a line end).
// ratio_to_limit is at most 1 when the parse stays within twice the CRC pass.
#include "Measure.h"
#include "program/gnss/drivers/G2ComNav.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/support/NovatelLogBytes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

namespace nb = NovatelLogBytes;
using measure::median;

constexpr std::size_t kReadSize = 1999; // what the serial reader takes at a time
constexpr int kEpochs = 3600 * 5;
constexpr double kLimitTimesCrc = 2.0;

const std::string& hour() {
    static const std::string stream = [] {
        std::vector<nb::Satellite> sats;
        for (int i = 0; i < 30; ++i)
            sats.push_back({std::uint8_t(i < 15 ? i + 1 : 141 + i), std::uint16_t(i * 12),
                            std::uint8_t(10 + i), std::uint8_t(35 + i % 10)});
        std::string s;
        for (int e = 0; e < kEpochs; ++e) {
            const std::uint32_t ms = 345600000u + std::uint32_t(e) * 200u;
            nb::BestPos p;
            p.latitude += e * 1e-9;
            s += nb::str(nb::frame(42, nb::bestPos(p), 2100, ms));
            s += nb::str(nb::frame(99, nb::bestVel(0.01, 90.0), 2100, ms));
            s += nb::str(nb::frame(174, nb::psrDop(1.8f, 0.9f), 2100, ms));
            if (e % 5 == 0) s += "$GPNTR,123519.00,4,1234.567,3.000,4.000,12.000,0001*4F\r\n";
            if (e % 25 == 0) {
                s += nb::str(nb::frame(911, nb::satellites(sats, 0xC0 | 50), 2100, ms));
                s += nb::str(
                    nb::frame(175, nb::refStation(4331297.0, 567555.0, 4633133.0, 4, "0007    "), 2100, ms));
            }
        }
        return s;
    }();
    return stream;
}

const std::string& noise() {
    static const std::string bytes = [] {
        std::mt19937 random(11);
        std::string s(20000, 0);
        for (char& c : s)
            c = char(random());
        s += std::string(20000, 'x');
        return s;
    }();
    return bytes;
}

double crcSeconds(const std::string& data) {
    const double start = measure::threadSeconds();
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < data.size(); at += kReadSize)
        sum ^= G2Codec::CalcCRC32(std::min(kReadSize, data.size() - at),
                                  reinterpret_cast<const std::uint8_t*>(data.data() + at));
    benchmark::DoNotOptimize(sum);
    return measure::threadSeconds() - start;
}

double parseSeconds(G2ComNav& driver, const std::string& data) {
    int verdict = G2Base::kNoAnswer;
    const double start = measure::threadSeconds();
    for (std::size_t at = 0; at < data.size(); at += kReadSize)
        driver.ParseData(data.data() + at, int(std::min(kReadSize, data.size() - at)), verdict);
    return measure::threadSeconds() - start;
}

// Each iteration parses the stream and runs the CRC pass once, so both see the same load; both
// are timed in the thread's processor time.
void run(benchmark::State& state, const std::string& data) {
    structProfileG2 profile;
    std::vector<double> parsing, crc;
    unsigned published = 0;
    for (auto _ : state) {
        G2ComNav driver(profile, 0x80120002);
        parsing.push_back(parseSeconds(driver, data));
        crc.push_back(crcSeconds(data));
        published = driver.PublishedPositions();
    }
    const double ratio = median(parsing) / median(crc);
    state.counters["MB_per_s"] = double(data.size()) / median(parsing) / 1e6;
    state.counters["times_crc"] = ratio;
    state.counters["ratio_to_limit"] = ratio / kLimitTimesCrc;
    state.counters["published"] = published;
}

void BM_HourAt5Hz(benchmark::State& state) {
    run(state, hour());
}
BENCHMARK(BM_HourAt5Hz)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Noise40KB(benchmark::State& state) {
    run(state, noise());
}
BENCHMARK(BM_Noise40KB)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
