/*
 * Decides whether kept and fresh results are to be compared, and stops the process at the first
 * difference.
 */
#include "fuzz/FuzzReuse.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool FuzzReuse::Checking() {
    // Read once, on the first call; later changes to the environment have no effect.
    static const bool checking = [] {
        const char* value = std::getenv("PL_FUZZ_CHECK_REUSE");
        return value && std::strcmp(value, "1") == 0;
    }();
    return checking;
}

void FuzzReuse::Compare(const std::string& kept, const std::string& fresh, const char* what) {
    if (kept == fresh) return;
    std::fprintf(stderr, "%s: the kept objects gave\n%s\nfresh ones gave\n%s\n", what, kept.c_str(),
                 fresh.c_str());
    std::abort();
}
