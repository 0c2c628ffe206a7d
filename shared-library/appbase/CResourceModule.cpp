#include "shared-library/appbase/CResourceModule.h"

#include "platform/resources/ResourceLibrary.h"

namespace {

CResourceModule* g_current = nullptr;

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
    g_current = module;
    return previous;
}
