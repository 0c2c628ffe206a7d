#include "platform/system/LateLibrary.h"

#include <dlfcn.h>

namespace pl::sys {

bool LateLibrary::IsLoaded() {
    // Bound lazily: such a library (and the dozens behind it) has thousands of calls of its own
    // of which the program makes few; binding them all at the open was most of its cost.
    std::call_once(opened_, [this] { handle_ = ::dlopen(name_, RTLD_LAZY | RTLD_LOCAL); });
    return handle_ != nullptr;
}

void* LateLibrary::symbol(const char* name) {
    return IsLoaded() ? ::dlsym(handle_, name) : nullptr;
}

} // namespace pl::sys
