#include "shared-library/appbase/CachedLoadStr.h"

#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CResourceModule.h"

const CString& CachedLoadStr::Text() {
    refresh();
    return text_;
}

const std::string& CachedLoadStr::Utf8() {
    refresh();
    return utf8_;
}

void CachedLoadStr::refresh() {
    // Taken before the text: a switch while it loads leaves the text to be loaded again.
    const std::uint64_t generation = CResourceModule::Generation();
    if (generation == generation_) return;
    text_ = CLoadStr(id_, fallback_);
    utf8_ = text_.utf8();
    generation_ = generation;
}
