// How fast the Altus parsers of both generations take a receiver's SBF output: one hour of 5 Hz epochs
// (PVTGeodetic, PosCovGeodetic, PosCart, a 30-satellite ChannelStatus and EndOfPVT every 0.2 s, BaseStation
// and InputLink every 5 s) as the link frames them, against a bare CRC-16 pass over the same bytes.
// ratio_to_limit is at most 1 when the parse stays within twice the CRC pass.
#include "Measure.h"
#include "program/gnss/drivers/G2Altus.h"
#include "program/gnss/drivers/G2Altus2.h"
#include "program/gnss/drivers/SbfBlock.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CMessageFramer.h"
#include "tests/support/SbfBytes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

namespace sb = SbfBytes;
using measure::median;

// One hour at 5 Hz: 3600 × 5 = 18,000 epochs.
constexpr int kEpochs = 3600 * 5;
constexpr double kLimitTimesCrc = 2.0;

class Collect : public CMessageFramer::Sink {
public:
    // The string copies the bytes, so the messages kept here do not depend on the framer's buffer
    // once the call returns.
    void OnFrame(const BYTE* bytes, int length, LinkMessageKind) override {
        messages.emplace_back(reinterpret_cast<const char*>(bytes), std::size_t(length));
    }
    std::vector<std::string> messages;
};

// The hour as the link hands it to the parser, one message each.
const std::vector<std::string>& hour() {
    // Built on the first call and kept for the life of the process, so both benchmarks read the
    // same bytes and the returned reference stays valid.
    static const std::vector<std::string> messages = [] {
        std::vector<sb::Channel> channels;
        // Channels 0 to 14 get satellite numbers 1 to 15, and channels 15 to 29 get 156 to 170.
        // The last field is 0 for each third channel, so 10 channels carry 0 and 20 carry 2.
        for (int i = 0; i < 30; ++i)
            channels.push_back({std::uint8_t(i < 15 ? i + 1 : 141 + i), std::uint16_t(i * 12),
                                std::int8_t(10 + i), 0, std::uint16_t(i % 3 ? 2 : 0)});
        const std::string satellites = sb::channelStatus(channels);
        std::string stream;
        sb::Pvt p;
        for (int e = 0; e < kEpochs; ++e) {
            // Time moves on before the block is built, so the first epoch already lies 200 ms past
            // the default time of week.
            p.towMs += 200;
            p.latitude += 1e-9;
            stream += sb::pvtGeodetic(p);
            stream += sb::posCovGeodetic(0.0004f, 0.0009f, 0.0016f);
            stream += sb::posCart(120.5, -40.25, 33.0);
            stream += satellites;
            stream += sb::endOfPvt();
            // 25 epochs of 0.2 s make 5 s; counting from epoch 0, the pair is added 720 times in
            // the hour.
            if (e % 25 == 0) {
                stream += sb::baseStation(17, 8, 4331297.0, 567555.0, 4633133.0);
                stream += sb::inputLink({{97, std::uint32_t(e)}});
            }
        }
        CMessageFramer framer;
        framer.SetMode(32);
        Collect sink;
        framer.Feed(reinterpret_cast<const BYTE*>(stream.data()), stream.size(), sink);
        return sink.messages;
    }();
    return messages;
}

// Folding each CRC into a sum that is handed to DoNotOptimize keeps the compiler from dropping the
// pass as unused work.
double crcSeconds(const std::vector<std::string>& messages) {
    const double start = measure::threadSeconds();
    std::uint32_t sum = 0;
    for (const std::string& m : messages)
        sum ^= SbfBlock::Crc16(reinterpret_cast<const std::uint8_t*>(m.data()), m.size());
    benchmark::DoNotOptimize(sum);
    return measure::threadSeconds() - start;
}

// The caller builds the driver, so its construction stays outside this time. The driver keeps its
// state from one message to the next.
double parseSeconds(G2Base& driver, const std::vector<std::string>& messages) {
    int verdict = G2Base::kNoAnswer;
    const double start = measure::threadSeconds();
    for (const std::string& m : messages)
        driver.ParseData(m.data(), int(m.size()), verdict);
    return measure::threadSeconds() - start;
}

// The second generation's epochs also carry the modem's CellularStatus.
const std::vector<std::string>& hourWithCellStatus() {
    static const std::vector<std::string> messages = [] {
        std::vector<std::string> out;
        const std::string cell = sb::cellularStatus(4, 0);
        for (const std::string& m : hour()) {
            out.push_back(m);
            // The block ID sits in bytes 4 and 5, low byte first: 0x21 and 0x17 give 0x1721 =
            // 5921, the EndOfPVT block. The unsigned casts stop a byte above 0x7F from being
            // sign-extended, and the size test guards both reads.
            if (m.size() > 5 && (std::uint8_t(m[4]) | std::uint8_t(m[5]) << 8) == 5921) out.push_back(cell);
        }
        return out;
    }();
    return messages;
}

template <class Driver>
void hourAt5Hz(benchmark::State& state, const std::vector<std::string>& messages, std::uint32_t model) {
    std::size_t bytes = 0;
    for (const std::string& m : messages)
        bytes += m.size();
    structProfileG2 profile;
    std::vector<double> parsing, crc;
    unsigned published = 0, dropped = 0;
    for (auto _ : state) {
        // A new driver for each iteration, so no run starts with the epochs or counts of the run
        // before. The two counters reported below are therefore those of the last run, not totals.
        Driver driver(profile, model);
        parsing.push_back(parseSeconds(driver, messages));
        crc.push_back(crcSeconds(messages));
        published = driver.PublishedEpochs();
        dropped = driver.DroppedBlocks();
    }
    // With medians of 15 ms for parsing and 10 ms for the CRC, times_crc is 1.5 and ratio_to_limit
    // 0.75. The library's own time per iteration covers both passes, so read the parser's speed
    // from the counters.
    const double ratio = median(parsing) / median(crc);
    state.counters["MB_per_s"] = double(bytes) / median(parsing) / 1e6;
    state.counters["times_crc"] = ratio;
    state.counters["ratio_to_limit"] = ratio / kLimitTimesCrc;
    state.counters["published"] = published;
    state.counters["dropped"] = dropped;
}

void BM_HourAt5Hz(benchmark::State& state) {
    // The messages are built while the argument is evaluated, before the timed loop starts.
    hourAt5Hz<G2Altus>(state, hour(), 0x40000004);
}
BENCHMARK(BM_HourAt5Hz)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SecondGenerationHourAt5Hz(benchmark::State& state) {
    hourAt5Hz<G2Altus2>(state, hourWithCellStatus(), 0x80200001);
}
BENCHMARK(BM_SecondGenerationHourAt5Hz)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
