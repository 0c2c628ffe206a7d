// The surface library's surface file: any bytes are refused or read whole, and a surface read
// answers its queries, one by one and walking from one to the next.
#include "outside/plsurface/SurfaceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<StoredSurface> surfaces;
    if (!DecodeSurfaceFile(data, size, surfaces)) return 0;
    for (const auto& s : surfaces) {
        const auto e = s.tin.Extents();
        double z;
        s.tin.ElevationAt((e[0] + e[3]) / 2, (e[1] + e[4]) / 2, z);
        // Along the diagonal, each query walking from the last one's triangle over whatever
        // triangles the file joined.
        Tin::Hint hint;
        for (int k = 0; k <= 16; ++k)
            s.tin.ElevationAt(e[0] + (e[3] - e[0]) * k / 16, e[1] + (e[4] - e[1]) * k / 16, z, hint);
        s.tin.BoundaryLength();
    }
    return 0;
}
