/*
 * Keeps the notes in one function-local list that Reached appends to and Take empties.
 */
#include "program/ui/StandIns.h"

namespace {

std::vector<std::string>& notes() {
    static std::vector<std::string> kept;
    return kept;
}

} // namespace

void StandIns::Reached(const std::string& what) {
    std::vector<std::string>& kept = notes();
    // The 33rd note pushes out the first, so the list never exceeds kKept.
    if (kept.size() == kKept) kept.erase(kept.begin());
    kept.push_back(what);
}

std::vector<std::string> StandIns::Take() {
    std::vector<std::string> taken;
    taken.swap(notes());
    return taken;
}
