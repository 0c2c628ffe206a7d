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
    std::error_code listing;
    for (fs::directory_iterator it(source, listing), end; !listing && it != end; it.increment(listing)) {
        const fs::path target = root / it->path().filename();
        if (fs::exists(target, ec)) continue;
        fs::copy(it->path(), target, fs::copy_options::recursive, ec);
        if (!ec) continue;
        std::fprintf(stderr, "QVTervo: %s could not be laid out: %s.\n", target.string().c_str(),
                     ec.message().c_str());
        result = 0;
    }
    if (listing) {
        std::fprintf(stderr, "QVTervo: the demo files in %s could not be read: %s.\n",
                     source.string().c_str(), listing.message().c_str());
        result = 0;
    }
    return result;
}

} // namespace DemoDevice
