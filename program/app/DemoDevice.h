#pragma once
// The demo's device folder: "\Programs" with settings that choose the total-station demo, and
// "\QV Projects" beside it with a small project, copied from the repository's tree on the first
// run. A folder that exists already is left as it is, so the user's work survives.
#include <filesystem>

namespace DemoDevice {

// Copies each top folder of source that root does not hold yet. 1 when everything is in place,
// 0 when a copy failed (told on stderr) or source is not a folder.
int LayOut(const std::filesystem::path& source, const std::filesystem::path& root);

} // namespace DemoDevice
