#pragma once
// A caster's source table read plainly with the standard library: the floor under the program's
// source table readers. Each "STR" line is split at ';' into its fields, kept as strings, and the
// record is kept unless its mount point was kept already.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace measure {

class PlainSourcetable {
public:
    // One line without its line end; any but an "STR" record is passed over.
    void addLine(std::string_view line) {
        if (!line.starts_with("STR;")) return;
        std::vector<std::string> fields;
        for (std::size_t at = 0;;) {
            const std::size_t semicolon = line.find(';', at);
            fields.emplace_back(line.substr(at, semicolon - at));
            if (semicolon == std::string_view::npos) break;
            at = semicolon + 1;
        }
        if (mountpoints_.insert(fields[1]).second) records_.push_back(std::move(fields));
    }
    std::size_t size() const { return records_.size(); }
    void clear() {
        records_.clear();
        mountpoints_.clear();
    }

private:
    std::vector<std::vector<std::string>> records_;
    std::unordered_set<std::string> mountpoints_;
};

} // namespace measure
