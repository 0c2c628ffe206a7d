#pragma once
// The whole content of a small text file named by its device path: only a regular file that opens
// and is read whole, of at most kMaxBytes. No exception leaves it: a folder, a file that
// vanished or a failed read is none.
#include "platform/framework/CString.h"

#include <cstddef>
#include <optional>
#include <string>

namespace smallfile {

constexpr std::size_t kMaxBytes = 16u << 20;

std::optional<std::string> Read(const CString& devicePath);

} // namespace smallfile
