#include "program/app/DemoDevice.h"

#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace DemoDevice {

int LayOut(const fs::path& source, const fs::path& root) {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        std::fprintf(stderr, "QVTervo: the demo files are missing from %s.\n", source.string().c_str());
        return 0;
    }
    fs::create_directories(root, ec);
    int result = 1;
    for (const fs::directory_entry& top : fs::directory_iterator(source, ec)) {
        const fs::path target = root / top.path().filename();
        if (fs::exists(target, ec)) continue;
        fs::copy(top.path(), target, fs::copy_options::recursive, ec);
        if (!ec) continue;
        std::fprintf(stderr, "QVTervo: %s could not be laid out: %s.\n", target.string().c_str(),
                     ec.message().c_str());
        result = 0;
    }
    return result;
}

} // namespace DemoDevice
