#pragma once
// Engines, documents and resources a target keeps from one input to the next, so that its run is
// spent on the parser rather than on setting up. With PL_FUZZ_CHECK_REUSE=1 in the environment
// (the corpus replay sets it) a target also runs each input on fresh objects and aborts when the
// results differ: the reset between inputs must leave nothing behind that changes the next one.
#include <string>

class FuzzReuse {
public:
    static bool Checking();
    // Aborts, saying what differed, when the kept objects gave another result than fresh ones.
    static void Compare(const std::string& kept, const std::string& fresh, const char* what);
};
