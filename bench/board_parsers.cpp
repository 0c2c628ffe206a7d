// How fast the parsers of the board-framed receivers take one hour of 5 Hz output: the "$$"-frame
// receiver's "RG" pieces (one call per frame, as its link delivers them) carrying GSOF messages or
// NovAtel-style logs and NMEA sentences, and the controller board's byte stream (read blocks of any cut)
// carrying the same, each against a bare CRC-32 pass over the same calls' bytes. ratio_to_limit is at most 1
// when the parse stays within twice the checksum pass.
#include "Measure.h"
#include "program/gnss/drivers/G2CHC.h"
#include "program/gnss/drivers/G2Vinsk.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"
#include "tests/support/CHCStandIn.h"
#include "tests/support/NovatelLogBytes.h"
#include "tests/support/VinskStandIn.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

namespace nb = NovatelLogBytes;
using measure::median;

constexpr std::size_t kReadSize = 1999;
constexpr int kEpochs = 3600 * 5;
constexpr double kLimitTimesCrc = 2.0;

// One epoch's GSOF records: position time, position, velocity, DOP, sigmas and 20 satellites.
std::string gsofEpoch(int e) {
    std::string r = CHCStandIn::PositionRecords(47.5 + e * 1e-9);
    r += std::string{8, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    r += std::string{9, 16, 0x3F, char(0x80), 0, 0, 0x3F, 0, 0, 0, 0x3F, 0x40, 0, 0, 0, 0, 0, 0};
    r += std::string{12, 38} + std::string(38, 0);
    std::string sats{48, char(3 + 200), 1, 0x10, 20};
    for (int i = 0; i < 20; ++i)
        sats += std::string{char(i + 1), char(i % 3 == 0 ? 2 : 0), 0x40, 0, 30, 0, 90, char(160), 0, 0};
    return r + sats;
}

// One epoch of what each driver asks its NovAtel-style engine for: best positions every epoch; for
// the "$$"-frame receiver DOP and GGA every second, compressed ranges of 40 channels every 5 s,
// satellites in view and the reference station every 10 s; for the controller board DOP and the
// baseline every second, the satellites used every 2 s and in view every 10 s.
std::vector<std::string> novatelEpoch(int e, bool board) {
    const std::uint32_t ms = 345600000u + std::uint32_t(e) * 200u;
    nb::BestPos p;
    p.latitude += e * 1e-9;
    std::vector<std::string> logs{nb::str(nb::frame(42, nb::bestPos(p), 2100, ms))};
    auto log = [&](int id, std::size_t size) {
        logs.push_back(nb::str(nb::frame(id, nb::Bytes(size, 0), 2100, ms)));
    };
    if (e % 5 == 0) logs.push_back(nb::str(nb::frame(174, nb::psrDop(1.8f, 0.9f), 2100, ms)));
    if (!board) {
        if (e % 5 == 0)
            logs.push_back(
                "$GPGGA,123519.00,4730.0000,N,00815.0000,E,4,12,0.9,420.0,M,48.0,M,1.0,0007*4F\r\n");
        if (e % 25 == 0) log(140, 4 + 40 * 24);
        if (e % 50 == 0) {
            for (int k = 1; k <= 3; ++k)
                logs.push_back("$GPGSV,3," + std::to_string(k) +
                               ",12,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75\r\n");
            logs.push_back(nb::str(
                nb::frame(175, nb::refStation(4331297.0, 567555.0, 4633133.0, 4, "0007    "), 2100, ms)));
        }
        return logs;
    }
    if (e % 5 == 0) log(686, 56);
    if (e % 10 == 0) log(1194, 4 + 16 * 20);
    if (e % 50 == 0) log(1043, 16 + 40 * 20);
    return logs;
}

// The "$$" frames (without CR LF) of an hour: each board message in pieces of 200 bytes.
const std::vector<std::string>& chcHour(int family) {
    static std::vector<std::string> hours[2];
    std::vector<std::string>& frames = hours[family - 1];
    if (!frames.empty()) return frames;
    for (int e = 0; e < kEpochs; ++e) {
        std::vector<std::string> messages;
        if (family == 1) {
            const std::string records = gsofEpoch(e);
            messages = {CHCStandIn::GsofPacket(records.substr(0, 200), e & 0xFF, 0, 1),
                        CHCStandIn::GsofPacket(records.substr(200), e & 0xFF, 1, 1)};
        } else {
            messages = novatelEpoch(e, false);
        }
        for (const std::string& m : messages)
            for (std::size_t at = 0; at < m.size(); at += 200) {
                const std::string f = CHCStandIn::FrameBytes("RG", m.substr(at, 200));
                frames.push_back(f.substr(0, f.size() - 2));
            }
    }
    return frames;
}

// The board's byte stream of an hour, in read blocks.
const std::vector<std::string>& vinskHour(int protocol) {
    static std::vector<std::string> hours[2];
    std::vector<std::string>& blocks = hours[protocol - 1];
    if (!blocks.empty()) return blocks;
    std::string stream;
    for (int e = 0; e < kEpochs; ++e) {
        if (protocol == 1) {
            const std::string records = gsofEpoch(e);
            stream += CHCStandIn::GsofPacket(records.substr(0, 200), e & 0xFF, 0, 1);
            stream += CHCStandIn::GsofPacket(records.substr(200), e & 0xFF, 1, 1);
        } else {
            for (const std::string& m : novatelEpoch(e, true))
                stream += m;
        }
        if (e % 5 == 0) stream += VinskStandIn::CaretFrame(117, std::string(37, 0));
    }
    for (std::size_t at = 0; at < stream.size(); at += kReadSize)
        blocks.push_back(stream.substr(at, kReadSize));
    return blocks;
}

double crcSeconds(const std::vector<std::string>& calls) {
    const double start = measure::threadSeconds();
    std::uint32_t sum = 0;
    for (const std::string& c : calls)
        sum ^= G2Codec::CalcCRC32(c.size(), reinterpret_cast<const std::uint8_t*>(c.data()));
    benchmark::DoNotOptimize(sum);
    return measure::threadSeconds() - start;
}

template <class Driver> double parseSeconds(Driver& driver, const std::vector<std::string>& calls) {
    int verdict = G2Base::kNoAnswer;
    const double start = measure::threadSeconds();
    for (const std::string& c : calls)
        driver.ParseData(c.data(), int(c.size()), verdict);
    return measure::threadSeconds() - start;
}

// Sets the board family or engine protocol as the identity or board command 6 would.
void identify(G2CHC& driver, int family) {
    std::string b(128, 0);
    b[90] = char(family == 1 ? 2 : 1);
    const std::string ask = CHCStandIn::FrameBytes("SI", "");
    G2BaseTestAccess::SetPending(driver, ask.data(), int(ask.size()));
    int verdict = 0;
    for (const std::string& part : {b.substr(0, 55), b.substr(55, 55), b.substr(110, 18)}) {
        const std::string f = CHCStandIn::FrameBytes("SI", part);
        driver.ParseData(f.data(), int(f.size()) - 2, verdict);
    }
    G2BaseTestAccess::SetPending(driver, "", 0);
}

void identify(G2Vinsk& driver, int protocol) {
    const std::string ask = VinskStandIn::CaretFrame(6, "");
    G2BaseTestAccess::SetPending(driver, ask.data(), int(ask.size()));
    const std::string reply = VinskStandIn::CaretFrame(6, std::string(1, char(protocol == 1 ? 0 : 1)));
    int verdict = 0;
    driver.ParseData(reply.data(), int(reply.size()), verdict);
    G2BaseTestAccess::SetPending(driver, "", 0);
}

template <class Driver>
void run(benchmark::State& state, std::uint32_t model, int kind, const std::vector<std::string>& calls) {
    structProfileG2 profile;
    std::vector<double> parsing, crc;
    unsigned published = 0;
    for (auto _ : state) {
        Driver driver(profile, model);
        identify(driver, kind);
        parsing.push_back(parseSeconds(driver, calls));
        crc.push_back(crcSeconds(calls));
        published = driver.PublishedPositions();
    }
    const double ratio = median(parsing) / median(crc);
    state.counters["times_crc"] = ratio;
    state.counters["ratio_to_limit"] = ratio / kLimitTimesCrc;
    state.counters["published"] = published;
}

void BM_CHCGsofHour(benchmark::State& state) {
    run<G2CHC>(state, 0x80080001, 1, chcHour(1));
}
BENCHMARK(BM_CHCGsofHour)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CHCNovatelHour(benchmark::State& state) {
    run<G2CHC>(state, 0x80080001, 2, chcHour(2));
}
BENCHMARK(BM_CHCNovatelHour)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_VinskGsofHour(benchmark::State& state) {
    run<G2Vinsk>(state, 0x40000080, 1, vinskHour(1));
}
BENCHMARK(BM_VinskGsofHour)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_VinskNovatelHour(benchmark::State& state) {
    run<G2Vinsk>(state, 0x40000080, 2, vinskHour(2));
}
BENCHMARK(BM_VinskNovatelHour)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
