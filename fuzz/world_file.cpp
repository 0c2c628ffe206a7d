// A picture's world file: any text reads as at most six finite numbers, and a whole one maps pixels.
#include "program/map/WorldFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WorldFile world;
    const int read = world.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read < 0 || read > WorldFile::kNumbers) std::abort();
    if (read == WorldFile::kNumbers) {
        double e = 0, n = 0;
        world.Map(-0.5, -0.5, e, n);
        for (double v : {world.a, world.b, world.c, world.d, world.e, world.f})
            if (!std::isfinite(v)) std::abort();
    }
    return 0;
}
