#include "outside/plimage/StbApi.h"

#include "platform/system/LateLibrary.h"

namespace plimage {
namespace {

StbApi bound(pl::sys::LateLibrary& library, bool& complete) {
    StbApi api{};
    complete = true;
    library.Bind(api.Info, "stbi_info", complete);
    library.Bind(api.InfoFromMemory, "stbi_info_from_memory", complete);
    library.Bind(api.Load, "stbi_load", complete);
    library.Bind(api.LoadFromMemory, "stbi_load_from_memory", complete);
    return api;
}

} // namespace

const StbApi* Stb() {
    return pl::sys::LateTable<StbApi>(PL_STB_LIBRARY, bound);
}

} // namespace plimage
