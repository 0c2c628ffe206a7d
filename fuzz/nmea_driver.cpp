// A plain NMEA receiver's stream, one line at a time, into the driver without a link: every
// published fix must be finite.
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/framework/G2NMEA.h"
#include "program/gnss/structProfileG2.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

class FiniteCheck : public G2DriverServices {
public:
    void OnPositionUpdate(G2Data& data, int, int) override {
        const G2DataPosition& p = data.position;
        if (!std::isfinite(p.geodetic.latitude) || !std::isfinite(p.geodetic.longitude) ||
            !std::isfinite(p.geodetic.height) || !std::isfinite(p.speed) || !std::isfinite(p.course) ||
            !std::isfinite(data.satellites.pdop))
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FiniteCheck check;
    G2DriverServices::Set(&check);
    structProfileG2 profile;
    G2NMEA driver(profile, 0x400001);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        driver.ParseSentence(bytes.substr(start, end - start));
        start = end + 1;
    }
    G2DriverServices::Set(nullptr);
    return 0;
}
