// The pacing of a recorded receiver file: any lines, at any moments, release whole groups.
#include "program/link/CDemoReplay.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDemoReplay replay;
    replay.BeginPass();
    std::uint64_t now = 0;
    std::string line;
    CDemoReplay::Release release;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\n') {
            line += char(data[i]);
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        CDemoReplay::IsZda(line);
        CDemoReplay::ZdaSeconds(line);
        // The clock moves on by the line's first byte in tenths of a second; a form feed starts
        // a new pass, as the end of the file does.
        now += line.empty() ? 0 : std::uint64_t(static_cast<unsigned char>(line[0])) * 100;
        if (line == "\f") replay.BeginPass();
        replay.Feed(line, now, release);
        line.clear();
    }
    return 0;
}
