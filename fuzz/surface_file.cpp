// The surface library's surface file: any bytes are refused or read whole, and a surface read
// answers its queries.
#include "outside/plsurface/SurfaceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<StoredSurface> surfaces;
    if (!DecodeSurfaceFile(data, size, surfaces)) return 0;
    for (const auto& s : surfaces) {
        const auto e = s.tin.Extents();
        double z;
        s.tin.ElevationAt((e[0] + e[3]) / 2, (e[1] + e[4]) / 2, z);
        s.tin.BoundaryLength();
    }
    return 0;
}
