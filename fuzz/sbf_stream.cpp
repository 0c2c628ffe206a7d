// An Altus receiver's stream into the drivers of both generations through the link's framing (SBF blocks and
// text lines ended by CR or the prompt), in the cuts the input chooses. The input is a list of pieces, each a
// tag byte and a length byte: tag 0 raw bytes, tag 1 an SBF block with the ID of the next two bytes and a
// correct CRC-16 around the rest (so that the fuzzer reaches every block decoder), tag 2 a text line, tag 3 a
// command to wait for. Every published fix must be finite. The drivers are made once and reset between
// inputs.
#include "fuzz/FuzzReceiver.h"
#include "fuzz/FuzzReuse.h"
#include "program/gnss/drivers/G2Altus.h"
#include "program/gnss/drivers/G2Altus2.h"
#include "program/gnss/drivers/SbfBlock.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/link/CMessageFramer.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The values beyond the position that the driver must publish finite.
bool finite(const G2Data& d) {
    return FuzzAllFinite(
        {d.position.speed, d.position.course, d.position.geodetic.sdNorth, d.satellites.pdop});
}

class ToDrivers : public CMessageFramer::Sink {
public:
    ToDrivers(G2Base& first, G2Base& second) : drivers_{&first, &second} {}
    void OnFrame(const BYTE* bytes, int length, LinkMessageKind) override {
        for (G2Base* driver : drivers_) {
            int verdict = G2Base::kNoAnswer;
            driver->ParseData(reinterpret_cast<const char*>(bytes), length, verdict);
            if (verdict < 0 || verdict > 2) std::abort();
            verdicts += char('0' + verdict);
        }
    }
    std::string verdicts;

private:
    G2Base* drivers_[2];
};

struct Drivers {
    explicit Drivers(structProfileG2& profile) : first(profile, 0x40000004), second(profile, 0x80200001) {}
    G2Altus first;
    G2Altus2 second;
};

struct Input {
    std::string stream, pending;
    std::vector<std::size_t> cuts;
};

Input split(const std::uint8_t* data, std::size_t size) {
    Input input;
    for (std::size_t at = 0; at + 2 <= size;) {
        const int tag = data[at] % 4;
        const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
        const char* piece = reinterpret_cast<const char*>(data + at + 2);
        input.cuts.push_back(std::size_t(data[at]) * 5 + 1);
        at += 2 + n;
        if (tag == 0) input.stream.append(piece, n);
        if (tag == 1 && n >= 2)
            input.stream +=
                SbfBlock::Build(std::uint16_t(std::uint8_t(piece[0]) | std::uint8_t(piece[1]) << 8),
                                std::string(piece + 2, n - 2));
        if (tag == 2) input.stream.append(piece, n).append("\r");
        if (tag == 3) input.pending.assign(piece, n);
    }
    return input;
}

// What the drivers made of the input: their verdicts and published fixes. Kept drivers are reset first.
std::string run(Drivers& drivers, bool kept, const Input& input, FuzzFixCheck& check) {
    check.seen.clear();
    if (kept) {
        drivers.first.ResetParsing();
        drivers.second.ResetParsing();
    }
    // No restart of a modem link: the fuzz input may report one terminated.
    drivers.first.SetCancel(1);
    G2BaseTestAccess::SetPending(drivers.first, input.pending.data(), int(input.pending.size()));
    G2BaseTestAccess::SetPending(drivers.second, input.pending.data(), int(input.pending.size()));
    CMessageFramer framer;
    framer.SetMode(32);
    ToDrivers sink(drivers.first, drivers.second);
    const std::string& stream = input.stream;
    std::size_t cut = 0;
    for (std::size_t at = 0; at < stream.size(); ++cut) {
        const std::size_t n = std::min(
            input.cuts.empty() ? stream.size() : input.cuts[cut % input.cuts.size()], stream.size() - at);
        framer.Feed(reinterpret_cast<const BYTE*>(stream.data() + at), n, sink);
        at += n;
    }
    if (drivers.first.Restarting()) std::abort();
    return sink.verdicts + "\n" + check.seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFixCheck check(finite);
    G2DriverServices::Install(&check);
    static Drivers* kept = new Drivers(FuzzRoverProfile()); // its threads run to the end of the process
    const Input input = split(data, size);
    const std::string seen = run(*kept, true, input, check);
    if (FuzzReuse::Checking()) {
        Drivers fresh(FuzzRoverProfile());
        FuzzReuse::Compare(seen, run(fresh, false, input, check), "the SBF drivers");
    }
    G2DriverServices::Install(nullptr);
    return 0;
}
