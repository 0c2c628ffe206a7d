#pragma once
// The outside well-formedness check of written XML files: xmllint where it is installed.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace xmllint {

inline bool Installed() {
    return std::system("command -v xmllint > /dev/null 2>&1") == 0;
}

// Whether xmllint takes the file as well-formed XML.
inline bool Accepts(const std::filesystem::path& file) {
    return std::system(("xmllint --noout '" + file.string() + "' 2>&1").c_str()) == 0;
}

} // namespace xmllint
