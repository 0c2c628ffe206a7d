#pragma once
// The host file-system path of a path in the handheld's form, under the device root; nullopt
// for a path that would leave the root.
#include <filesystem>
#include <optional>
#include <string_view>

std::optional<std::filesystem::path> HostPath(std::wstring_view devicePath);
