// The receiver snapshot on the driver's monitor thread: G2Data::CopyFrom of a snapshot with 100
// satellites on every publication, against a plain copy of the same bytes, and the GSV/GSA
// parsing of one hour of 5 Hz NMEA (GPS, GLONASS and Galileo in view) against a bare NMEA
// checksum pass over the same sentences, each timed in turns with its floor in the same
// iteration on the thread's processor clock. The copy must stay within 3x of the plain copy
// without a heap allocation, the parsing within 4x of the checksum pass: ratio_to_limit is at
// most 1 within those, from the medians.
#include "bench/CountAllocations.h"
#include "bench/Measure.h"
#include "platform/system/WideText.h"
#include "program/gnss/framework/G2GsaGsvParser.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2Data.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kSatellites = 100;
constexpr int kEpochs = 3600 * 5;

G2Data publishedSnapshot() {
    G2Data data;
    data.position.solutionType = 32768;
    data.position.geodetic = {47.1, 8.3, 512.3, 0.01, 0.01, 0.02};
    data.correction.format = L"RTCM3";
    data.correction.linkStatus = L"Receiving data";
    data.correction.stationId = L"0042";
    data.lband.trackingState = L"Locked";
    data.radio.protocol = L"Pacific Crest GMSK";
    for (int i = 0; i < kSatellites; ++i) {
        G2DataSatellite s;
        s.prn = i % 32 + 1;
        s.constellation = 4 << (i / 32);
        s.elevation = i % 90;
        s.azimuth = (i * 37) % 360;
        for (double& snr : s.snr)
            snr = 30 + i % 20;
        s.used = i % 3 != 0;
        data.satellites.AddSatellite(s, 0);
    }
    return data;
}

// The snapshot's copy against a plain copy of the same bytes (the snapshot and its satellites,
// copied without looking at them), in turns of kCopies each on the thread's processor clock.
void CopyFrom(benchmark::State& state) {
    constexpr int kCopies = 1000;
    G2Data source = publishedSnapshot();
    G2Data target;
    target.CopyFrom(source); // the published snapshot has held one as large
    const std::size_t bytes = sizeof(G2Data) + kSatellites * sizeof(G2DataSatellite);
    std::vector<unsigned char> plainSource(bytes, 1), plainTarget(bytes);
    std::vector<double> copies, plain;
    copies.reserve(std::size_t(state.max_iterations)); // no allocation of ours inside the count
    plain.reserve(std::size_t(state.max_iterations));
    const long before = measure::allocations;
    for (auto _ : state) {
        double start = measure::threadSeconds();
        for (int i = 0; i < kCopies; ++i) {
            target.CopyFrom(source);
            benchmark::DoNotOptimize(target);
        }
        copies.push_back(measure::threadSeconds() - start);
        start = measure::threadSeconds();
        for (int i = 0; i < kCopies; ++i) {
            std::memcpy(plainTarget.data(), plainSource.data(), bytes);
            benchmark::DoNotOptimize(plainTarget.data());
            benchmark::ClobberMemory();
        }
        plain.push_back(measure::threadSeconds() - start);
    }
    state.counters["allocs/call"] =
        double(measure::allocations - before) / double(state.iterations() * kCopies);
    state.counters["copy_ns"] = measure::median(copies) / kCopies * 1e9;
    state.counters["plain_copy_ns"] = measure::median(plain) / kCopies * 1e9;
    state.counters["x_plain_copy"] = measure::median(copies) / measure::median(plain);
    state.counters["ratio_to_limit"] = measure::median(copies) / measure::median(plain) / 3.0;
}
BENCHMARK(CopyFrom)->Iterations(200);

std::string sentence(const std::string& body) {
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

// One hour at 5 Hz: per epoch a GSA for each of three constellations and GPS, GLONASS and Galileo
// GSV series of 12, 8 and 8 satellites.
const std::vector<std::string>& hourOfNmea() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        const struct {
            const char* talker;
            int first, count, id;
        } groups[] = {{"GP", 1, 12, 1}, {"GL", 65, 8, 2}, {"GA", 1, 8, 3}};
        char body[256];
        for (int epoch = 0; epoch < kEpochs; ++epoch) {
            for (const auto& g : groups) {
                std::string gsa = "GNGSA,A,3";
                for (int slot = 0; slot < 12; ++slot) {
                    gsa += ',';
                    if (slot < g.count - 2) {
                        std::snprintf(body, sizeof body, "%02d", g.first + slot);
                        gsa += body;
                    }
                }
                std::snprintf(body, sizeof body, ",1.4,0.8,1.1,%d", g.id);
                out.push_back(sentence(gsa + body));
            }
            for (const auto& g : groups) {
                const int messages = (g.count + 3) / 4;
                for (int m = 0; m < messages; ++m) {
                    std::string gsv;
                    std::snprintf(body, sizeof body, "%sGSV,%d,%d,%02d", g.talker, messages, m + 1, g.count);
                    gsv = body;
                    for (int k = 4 * m; k < std::min(g.count, 4 * m + 4); ++k) {
                        std::snprintf(body, sizeof body, ",%02d,%02d,%03d,%02d", g.first + k,
                                      (k * 7 + epoch / 600) % 90, (k * 29) % 360, 30 + k % 20);
                        gsv += body;
                    }
                    out.push_back(sentence(gsv));
                }
            }
        }
        return out;
    }();
    return lines;
}

// Each sentence as the link hands it over: its bytes widened into the parser's text (NMEA is
// ASCII) as the drivers widen receiver text, in one buffer that stays in the cache as a driver's
// does.
template <class Parse> void parseEach(const std::vector<std::string>& lines, Parse parse) {
    std::wstring text;
    text.reserve(128);
    for (const std::string& line : lines) {
        pl::sys::FromLatin1(line, text);
        parse(line, std::wstring_view(text));
    }
}

// The satellites-in-view list's own GSV and GSA parsing, with its expiry once per epoch (after
// the Galileo series, the last of an epoch).
void listHour(const std::vector<std::string>& lines) {
    G2DataSatelliteList list;
    std::uint32_t now = 0;
    parseEach(lines, [&](std::string_view bytes, std::wstring_view line) {
        list.ParseGSV(line);
        list.ParseGSA(line, 1);
        if (bytes.substr(1, 5) == "GAGSV" && bytes[7] == bytes[9]) {
            list.ExpireUsedFlags(now);
            now += 200;
        }
    });
    benchmark::DoNotOptimize(list.pdop);
}

// The drivers' shared GSA/GSV parser.
void sharedParserHour(const std::vector<std::string>& lines) {
    G2GsaGsvParser parser;
    G2DataSatelliteList working;
    int verdict = 0;
    std::uint32_t now = 0;
    parseEach(lines, [&](std::string_view, std::wstring_view line) {
        parser.ParseGSAGSV(line, working, 0, verdict, nullptr, now);
        now += 10;
    });
    benchmark::DoNotOptimize(working.satellitesUsed);
}

void checksumHour(const std::vector<std::string>& lines) {
    int accepted = 0;
    for (const std::string& line : lines)
        accepted += G2Codec::VerifyChecksum(reinterpret_cast<const std::uint8_t*>(line.c_str()), line.size());
    benchmark::DoNotOptimize(accepted);
}

// The three in turns, each turn timed on the thread's processor clock, so that the others' load
// on a shared machine moves parse and checksum alike; the ratios of the medians. ratio_to_limit
// is at most 1 while both parsers stay within 4x of the checksum pass.
void ParsingAgainstChecksum(benchmark::State& state) {
    const std::vector<std::string>& lines = hourOfNmea();
    std::vector<double> list, shared, checksum;
    const auto timed = [](std::vector<double>& into, auto&& run) {
        const double start = measure::threadSeconds();
        run();
        into.push_back(measure::threadSeconds() - start);
    };
    for (auto _ : state) {
        timed(list, [&] { listHour(lines); });
        timed(shared, [&] { sharedParserHour(lines); });
        timed(checksum, [&] { checksumHour(lines); });
    }
    const double pass = measure::median(checksum);
    state.counters["sentences"] = double(lines.size());
    state.counters["list_ms"] = measure::median(list) * 1e3;
    state.counters["shared_ms"] = measure::median(shared) * 1e3;
    state.counters["checksum_ms"] = pass * 1e3;
    state.counters["x_checksum_list"] = measure::median(list) / pass;
    state.counters["x_checksum_shared"] = measure::median(shared) / pass;
    state.counters["ratio_to_limit"] = std::max(measure::median(list), measure::median(shared)) / pass / 4.0;
}
BENCHMARK(ParsingAgainstChecksum)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
