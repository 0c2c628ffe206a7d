#include "platform/system/LateLibrary.h"

#include <dlfcn.h>

namespace pl::sys {

namespace {

// Whether every loaded object allocates through the C and C++ runtimes' own functions: no
// replacement of the global operator new (which C++ applies to the whole program) and no
// sanitizer runtime in front of malloc.
bool runtimeAllocation() {
    void* cxx = ::dlopen("libstdc++.so.6", RTLD_LAZY | RTLD_NOLOAD);
    void* c = ::dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    bool own = cxx && c;
    for (const char* name : {"_Znwm", "_ZdlPv", "_ZdlPvm"})
        own = own && ::dlsym(RTLD_DEFAULT, name) == ::dlsym(cxx, name);
    for (const char* name : {"malloc", "free"})
        own = own && ::dlsym(RTLD_DEFAULT, name) == ::dlsym(c, name);
    if (cxx) ::dlclose(cxx);
    if (c) ::dlclose(c);
    return own;
}

// Bound lazily: such a library (and the dozens behind it) has thousands of calls of its own of
// which the program makes few; binding them all at the open was most of its cost. Its own
// references are looked up among the libraries it brings first: most are to its own vtables and
// type information, which the global search would look for in every library the program loaded
// before finding them there. Where something replaces the allocation functions the global
// search stays, so that the library's allocations go through the replacement too.
int openMode() {
    static const int mode = RTLD_LAZY | RTLD_LOCAL | (runtimeAllocation() ? RTLD_DEEPBIND : 0);
    return mode;
}

} // namespace

bool LateLibrary::IsLoaded() {
    std::call_once(opened_, [this] { handle_ = ::dlopen(name_, openMode()); });
    return handle_ != nullptr;
}

void* LateLibrary::symbol(const char* name) {
    return IsLoaded() ? ::dlsym(handle_, name) : nullptr;
}

} // namespace pl::sys
