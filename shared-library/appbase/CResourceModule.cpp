/*
 * Supplies texts by number from the current module, or from the resource library when none is set.
 * Both built-in modules ask the library on each load, so they keep no texts of their own.
 */
#include "shared-library/appbase/CResourceModule.h"

#include "platform/resources/ResourceLibrary.h"

#include <atomic>

namespace {

CResourceModule* g_current = nullptr;
// The changes the library does not count; added to its own generation, both only grow.
std::atomic<std::uint64_t> g_changes{0};

class LibraryModule : public CResourceModule {
public:
    explicit LibraryModule(bool englishOnly) : englishOnly_(englishOnly) {}
    std::optional<CString> LoadString(UINT id) const override {
        const ResourceLibrary& library = ResourceLibrary::Instance();
        const auto text = englishOnly_ ? library.EnglishString(id) : library.String(id);
        if (!text) return std::nullopt;
        return CString(*text);
    }

private:
    bool englishOnly_;
};

} // namespace

CResourceModule* CResourceModule::English() {
    static LibraryModule english(true);
    return &english;
}

CResourceModule* CResourceModule::Current() {
    static LibraryModule library(false);
    return g_current ? g_current : &library;
}

CResourceModule* CResourceModule::SetCurrent(CResourceModule* module) {
    CResourceModule* previous = g_current;
    // The module is not owned here: it must outlive its time as the current one. Setting the same
    // module again leaves the generation alone.
    g_current = module;
    if (module != previous) TextsChanged();
    return previous;
}

std::uint64_t CResourceModule::Generation() {
    // Since neither counter falls, a step in either raises the sum: 3 + 5 becomes 9 whichever one
    // moves.
    return ResourceLibrary::Instance().Generation() + g_changes.load(std::memory_order_acquire);
}

void CResourceModule::TextsChanged() {
    g_changes.fetch_add(1, std::memory_order_release);
}
