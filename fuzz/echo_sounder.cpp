// Echo-sounder lines as the sounder's link delivers them, one line at a time, read as both models:
// a reading is always a finite depth with a known quality.
#include "program/gnss/framework/DepthSounder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find_first_of("\r\n");
        const std::string_view line = input.substr(0, end);
        for (int model : {DepthSounder::kModelNmea, DepthSounder::kModelSonarMite, 2}) {
            double depth = 0;
            CString status;
            int quality = -1;
            if (DepthSounder::ParseLine(model, line, depth, status, quality) != 1) continue;
            if (!std::isfinite(depth) || quality < 0 || quality > 2) std::abort();
        }
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return 0;
}
