// An Altus receiver's stream into the drivers of both generations through the link's framing (SBF blocks and
// text lines ended by CR or the prompt), in the cuts the input chooses. The input is a list of pieces, each a
// tag byte and a length byte: tag 0 raw bytes, tag 1 an SBF block with the ID of the next two bytes and a
// correct CRC-16 around the rest (so that the fuzzer reaches every block decoder), tag 2 a text line, tag 3 a
// command to wait for. Every published fix must be finite.
#include "program/gnss/drivers/G2Altus.h"
#include "program/gnss/drivers/G2Altus2.h"
#include "program/gnss/drivers/SbfBlock.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/structProfileG2.h"
#include "program/link/CMessageFramer.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FiniteCheck : public G2DriverServices {
public:
    void OnPositionUpdate(G2Data& data, int, int) override {
        const G2DataPosition& p = data.position;
        if (!std::isfinite(p.geodetic.latitude) || !std::isfinite(p.geodetic.longitude) ||
            !std::isfinite(p.geodetic.height) || !std::isfinite(p.speed) || !std::isfinite(p.course) ||
            !std::isfinite(p.geodetic.sdNorth) || !std::isfinite(data.satellites.pdop))
            std::abort();
    }
};

class ToDrivers : public CMessageFramer::Sink {
public:
    ToDrivers(G2Base& first, G2Base& second) : drivers_{&first, &second} {}
    void OnFrame(const BYTE* bytes, int length, LinkMessageKind) override {
        for (G2Base* driver : drivers_) {
            int verdict = G2Base::kNoAnswer;
            driver->ParseData(reinterpret_cast<const char*>(bytes), length, verdict);
            if (verdict < 0 || verdict > 2) std::abort();
        }
    }

private:
    G2Base* drivers_[2];
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FiniteCheck check;
    G2DriverServices::Set(&check);
    structProfileG2 profile;
    profile.profileType = structProfileG2::kTypeRover;
    G2Altus driver(profile, 0x40000004);
    // No restart of a modem link: the fuzz input may report one terminated.
    driver.SetCancel(1);
    G2Altus2 second(profile, 0x80200001);
    std::string stream, pending;
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; at + 2 <= size;) {
        const int tag = data[at] % 4;
        const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
        const char* piece = reinterpret_cast<const char*>(data + at + 2);
        cuts.push_back(std::size_t(data[at]) * 5 + 1);
        at += 2 + n;
        if (tag == 0) stream.append(piece, n);
        if (tag == 1 && n >= 2)
            stream += SbfBlock::Build(std::uint16_t(std::uint8_t(piece[0]) | std::uint8_t(piece[1]) << 8),
                                      std::string(piece + 2, n - 2));
        if (tag == 2) stream.append(piece, n).append("\r");
        if (tag == 3) pending.assign(piece, n);
    }
    G2BaseTestAccess::SetPending(driver, pending.data(), int(pending.size()));
    G2BaseTestAccess::SetPending(second, pending.data(), int(pending.size()));
    CMessageFramer framer;
    framer.SetMode(32);
    ToDrivers sink(driver, second);
    std::size_t cut = 0;
    for (std::size_t at = 0; at < stream.size(); ++cut) {
        const std::size_t n =
            std::min(cuts.empty() ? stream.size() : cuts[cut % cuts.size()], stream.size() - at);
        framer.Feed(reinterpret_cast<const BYTE*>(stream.data() + at), n, sink);
        at += n;
    }
    if (driver.Restarting()) std::abort();
    G2DriverServices::Set(nullptr);
    return 0;
}
