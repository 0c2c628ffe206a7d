#include "outside/pldatabase/IndexFile4.h"

#include "platform/system/FileReplacement.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr const char* kHeader = "xbase-tags 1";
constexpr size_t kMaxFile = 64 * 1024;
constexpr size_t kMaxTags = 47;

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = line.find(sep, start)) != std::string::npos; start = at + 1)
        parts.push_back(line.substr(start, at - start));
    parts.push_back(line.substr(start));
    return parts;
}

bool plainText(const std::string& s) {
    for (char c : s)
        if ((unsigned char)c < 0x20) return false;
    return true;
}

} // namespace

namespace {

bool validName(const std::string& name, size_t longest) {
    if (name.empty() || name.size() > longest || !std::isalpha((unsigned char)name[0])) return false;
    for (char c : name)
        if (!std::isalnum((unsigned char)c) && c != '_') return false;
    return true;
}

} // namespace

bool validFieldName4(const std::string& name) {
    return validName(name, 10);
}

bool validTagName4(const std::string& name) {
    return validName(name, 32);
}

bool writeIndexFile4(const std::string& path, const std::vector<TagDef4>& tags) {
    std::string text = std::string(kHeader) + "\n";
    for (const TagDef4& t : tags) {
        if (!validTagName4(t.name) || !plainText(t.expression) || !plainText(t.filter)) return false;
        text += t.name + "\t" + t.expression + "\t" + t.filter + "\t" + std::to_string(t.unique) + "\t" +
                (t.descending ? "1" : "0") + "\n";
    }
    return pl::sys::ReplaceFile(path, text);
}

bool readIndexFile4(const std::string& path, std::vector<TagDef4>& tags) {
    tags.clear();
    pl::sys::RemoveStaleTemporaries(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text(kMaxFile + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxFile) return false;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) return false;
    while (std::getline(lines, line)) {
        std::vector<std::string> p = split(line, '\t');
        if (p.size() != 5 || !validTagName4(p[0]) || tags.size() == kMaxTags) return false;
        if ((p[3] != "0" && p[3] != "20") || (p[4] != "0" && p[4] != "1")) return false;
        tags.push_back(TagDef4{p[0], p[1], p[2], p[3] == "20" ? 20 : 0, p[4] == "1"});
    }
    return true;
}
