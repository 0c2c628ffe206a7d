#include "shared-library/appbase/CResourceModule.h"

#include "Version.h"
#include "shared-library/appbase/CXmlStringModule.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

CResourceModule* g_current = nullptr;

// The installed English texts: PL_RESOURCE_DIR, else the source tree's resources.
std::filesystem::path englishFolder() {
    if (const char* dir = std::getenv("PL_RESOURCE_DIR"); dir && *dir)
        return std::filesystem::path(dir) / "en";
    if (const char* root = std::getenv("PL_SOURCE_ROOT"); root && *root)
        return std::filesystem::path(root) / "resources" / "en";
    return std::filesystem::path(PL_SOURCE_ROOT) / "resources" / "en";
}

} // namespace

CResourceModule* CResourceModule::English() {
    static std::unique_ptr<CXmlStringModule> english = [] {
        auto module = std::make_unique<CXmlStringModule>(englishFolder());
        return module->IsEmpty() ? nullptr : std::move(module);
    }();
    return english.get();
}

CResourceModule* CResourceModule::Current() {
    return g_current ? g_current : English();
}

CResourceModule* CResourceModule::SetCurrent(CResourceModule* module) {
    CResourceModule* previous = g_current;
    g_current = module;
    return previous;
}
