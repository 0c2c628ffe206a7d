// Screen scripts of headless runs: every line read, unknown steps refused.
#include "platform/display/HeadlessDisplay.h"
#include "program/app/CScreenScript.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static HeadlessDisplay screen(16, 16);
    CScreenScript script(screen, ".", nullptr);
    std::string error;
    script.Parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
