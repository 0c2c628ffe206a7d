// The ".pattern" reader: any bytes read without a crash into complete, finite points, and the
// points written again read back as many.
#include "program/cogo/PointPattern.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto points = pointpattern::ReadPattern(std::string(reinterpret_cast<const char*>(data), size));
    for (const Pattern& p : points)
        if (!p.IsComplete() || !std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    if (pointpattern::ReadPattern(pointpattern::PatternText(points)).size() != points.size()) std::abort();
    return 0;
}
