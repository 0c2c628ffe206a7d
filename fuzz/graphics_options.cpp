// Option strings and number lists of the graphics engine: the first byte picks the parser.
#include "outside/plgraphics/OptionString.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        std::vector<float> numbers;
        plg::OptionString::ParseNumbers(text, numbers, 1 + data[0] % 16);
        return 0;
    }
    std::vector<plg::Option> options;
    std::string error;
    plg::OptionString::Parse(text, options, error);
    return 0;
}
