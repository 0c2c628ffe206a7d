// DwgConvert -InputFile=<path> -OutputFile=<path>: see DwgConvert.h.
#include "converter/DwgConvert.h"

// The status doubles as the exit code; arguments that do not parse end with 2 before any
// conversion.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto request = dwgconvert::ParseArguments(arguments);
    if (!request) return dwgconvert::kBadArguments;
    return dwgconvert::Run(*request);
}
