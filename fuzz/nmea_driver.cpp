// A plain NMEA receiver's stream, one line at a time, into the driver without a link: every
// published fix must be finite. The driver is made once and reset between inputs.
#include "fuzz/FuzzReceiver.h"
#include "fuzz/FuzzReuse.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/framework/G2NMEA.h"
#include "program/gnssdata/structProfileG2.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The values beyond the position that the driver must publish finite.
bool finite(const G2Data& d) {
    return FuzzAllFinite({d.position.speed, d.position.course, d.satellites.pdop});
}

// What the driver published from the input. A kept driver is reset first.
std::string run(G2NMEA& driver, bool kept, std::string_view bytes, FuzzFixCheck& check) {
    check.seen.clear();
    if (kept) driver.ResetParsing();
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        driver.ParseSentence(bytes.substr(start, end - start));
        start = end + 1;
    }
    return check.seen;
}

structProfileG2& profile() {
    static structProfileG2 profile;
    return profile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFixCheck check(finite);
    G2DriverServices::Install(&check);
    static G2NMEA* kept = new G2NMEA(profile(), 0x400001); // its threads run to the end of the process
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string seen = run(*kept, true, bytes, check);
    if (FuzzReuse::Checking()) {
        G2NMEA fresh(profile(), 0x400001);
        FuzzReuse::Compare(seen, run(fresh, false, bytes, check), "the NMEA driver");
    }
    G2DriverServices::Install(nullptr);
    return 0;
}
