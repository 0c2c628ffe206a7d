#pragma once
// The outside well-formedness check of written XML files by xmllint, which scripts/setup installs;
// a test asserts outside::Program("xmllint") before it asks.
#include "tests/support/OutsideTools.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace xmllint {

// Whether xmllint takes the file as well-formed XML.
inline bool Accepts(const std::filesystem::path& file) {
    return std::system(("xmllint --noout '" + file.string() + "' 2>&1").c_str()) == 0;
}

} // namespace xmllint
