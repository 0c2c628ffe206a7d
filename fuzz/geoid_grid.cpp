// The geoid grids of the three kinds (the first byte chooses one, or the file's extension through
// Open): any bytes are refused or give a grid whose separations, inside it and around its edges,
// are finite.
#include "FuzzFolder.h"
#include "outside/plmap/GeoidGrid.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using plmap::GeoidGrid;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    std::unique_ptr<GeoidGrid> grid;
    switch (data[0] & 3) {
    case 0:
        grid = GeoidGrid::FromByn(bytes, error);
        break;
    case 1:
        grid = GeoidGrid::FromNgsBin(bytes, error);
        break;
    case 2:
        grid = GeoidGrid::FromGeoText(bytes, error);
        break;
    default:
        static const char* const kNames[] = {"g.byn", "g.BIN", "g.geo", "g.gtx"};
        grid = GeoidGrid::Open(FuzzFolder::Get().Write(kNames[(data[0] >> 2) & 3], bytes), error);
        break;
    }
    if (!grid) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (double lat = -90.0; lat <= 90.0; lat += 7.5) {
        for (double lng = -540.0; lng <= 540.0; lng += 11.25) {
            double separation = 0.0;
            if (grid->Separation(lng, lat, separation) && !std::isfinite(separation)) std::abort();
        }
    }
    return 0;
}
