#pragma once
// The defaults of the menus' and the frame's service interfaces stand in for subsystems that are
// not built yet. A default that a user's command reaches notes here what it stands in for, so that
// a command that reaches nothing can be found (the tests walk every menu entry with it) instead of
// doing nothing unseen. The last notes are kept, older ones dropped. User-interface thread.
#include <string>
#include <vector>

namespace StandIns {

inline constexpr std::size_t kKept = 32;

// A command reached the stand-in for what.
void Reached(const std::string& what);
// What was reached since the last call, oldest first; the notes are cleared.
std::vector<std::string> Take();

} // namespace StandIns
