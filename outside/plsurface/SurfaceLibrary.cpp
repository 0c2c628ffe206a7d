#include "outside/plsurface/SurfaceLibrary.h"

#include "outside/plsurface/SurfaceRegistry.h"

#include <optional>
#include <string>

namespace {

// Library names are plain ASCII; a wider character can only belong to a name we refuse.
std::optional<std::string> asciiName(const CString& name) {
    std::string out;
    out.reserve(size_t(name.GetLength()));
    for (wchar_t c : name.str()) {
        if (c <= 0 || c > 0x7F) return std::nullopt;
        out += char(c);
    }
    return out;
}

SurfaceRegistry::AddResult addSurface(const CString& name, SurfaceRegistry::Source source) {
    const auto ascii = asciiName(name);
    if (!ascii) return SurfaceRegistry::AddResult::InvalidName;
    return SurfaceRegistry::Instance().Add(*ascii, source);
}

} // namespace

int tzAddXMLSurface(CString name, unsigned* errId) {
    const auto result = addSurface(name, SurfaceRegistry::Source::LandXml);
    if (result == SurfaceRegistry::AddResult::Added) return 1;
    if (errId && !name.IsEmpty())
        *errId = result == SurfaceRegistry::AddResult::AlreadyHeld ? kSurfaceTextAlreadyHeld
                                                                   : kSurfaceTextInvalidName;
    return 0;
}

int tzAddUserSurface(CString name) {
    return addSurface(name, SurfaceRegistry::Source::User) == SurfaceRegistry::AddResult::Added ? 1 : 0;
}

int tzClearSurface(const char* name) {
    if (name) SurfaceRegistry::Instance().Remove(name);
    return 1;
}
