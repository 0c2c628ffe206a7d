#include "platform/display/DesktopModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

constexpr const char* kModuleFile = "libplatform_sdl.so";

// The module's handle, loaded once from the folder of this library: always by its full path, so
// a library of that name found through the search path is never loaded.
void* module() {
    static void* handle = []() -> void* {
        Dl_info self{};
        if (!dladdr(reinterpret_cast<void*>(&DesktopModule::DefaultWaveDevice), &self) || !self.dli_fname)
            return nullptr;
        const auto path = std::filesystem::path(self.dli_fname).parent_path() / kModuleFile;
        return path.is_absolute() ? dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    }();
    return handle;
}

template <class Entry> Entry entry(const char* name) {
    void* handle = module();
    return handle ? reinterpret_cast<Entry>(dlsym(handle, name)) : nullptr;
}

} // namespace

namespace DesktopModule {

std::unique_ptr<ScreenDisplay> OpenWindow(const DesktopWindowOptions& options) {
    const auto open = entry<DesktopOpenWindow>("pl_DesktopOpenWindow");
    return std::unique_ptr<ScreenDisplay>(open ? open(&options) : nullptr);
}

WaveDevice* DefaultWaveDevice() {
    const auto device = entry<DesktopWaveDevice>("pl_DesktopWaveDevice");
    return device ? device() : nullptr;
}

} // namespace DesktopModule
