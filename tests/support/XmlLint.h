#pragma once
// The outside checks of written XML files by xmllint, which scripts/setup installs: well-formedness,
// and namespace-aware XPath. A test asserts outside::Program("xmllint") before it asks.
#include "tests/support/OutsideTools.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace xmllint {

// Whether xmllint takes the file as well-formed XML.
inline bool Accepts(const std::filesystem::path& file) {
    return std::system(("xmllint --noout '" + file.string() + "' 2>&1").c_str()) == 0;
}

// The numbers that numeric XPath expressions give over the file, with the namespace uri bound to
// the prefix, in xmllint's own words ("3"); one entry per expression that gave a number.
inline std::vector<std::string> Numbers(const std::filesystem::path& file, const std::string& prefix,
                                        const std::string& uri, const std::vector<std::string>& expressions) {
    const std::filesystem::path script = file.string() + ".xpath";
    {
        std::ofstream out(script);
        out << "setns " << prefix << "=" << uri << "\n";
        for (const std::string& expression : expressions)
            out << "xpath " << expression << "\n";
    }
    std::vector<std::string> numbers;
    const std::string command = "xmllint --shell '" + file.string() + "' < '" + script.string() + "' 2>&1";
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        const std::string marker = "Object is a number : ";
        char line[4096];
        while (std::fgets(line, sizeof line, pipe)) {
            const std::string text(line);
            const size_t at = text.find(marker);
            if (at != std::string::npos)
                numbers.push_back(text.substr(at + marker.size(), text.find('\n') - at - marker.size()));
        }
        pclose(pipe);
    }
    std::filesystem::remove(script);
    return numbers;
}

} // namespace xmllint
