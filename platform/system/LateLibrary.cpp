#include "platform/system/LateLibrary.h"

#include <dlfcn.h>

namespace pl::sys {

bool LateLibrary::IsLoaded() {
    std::call_once(opened_, [this] { handle_ = ::dlopen(name_, RTLD_NOW | RTLD_LOCAL); });
    return handle_ != nullptr;
}

void* LateLibrary::symbol(const char* name) {
    return IsLoaded() ? ::dlsym(handle_, name) : nullptr;
}

} // namespace pl::sys
