/*
 * Edits a mode list joined by '+' in lower case, first appending what is lacking and then erasing
 * what is unwanted, so a mode named in both lists ends up taken out.
 */
#include "program/gnss/drivers/AltusPvtModes.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Empty pieces are dropped: "a++b" gives a and b, and an empty list gives nothing. Without a
// further '+', end becomes the list's size and the next start lies past it, which ends the loop.
std::vector<std::string> splitPlus(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find('+', start), list.size());
        if (end > start) out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

std::string AltusPvtModes::Edit(const std::string& receiverList, const std::string& add,
                                const std::string& remove, bool& changed) {
    std::string list = lower(receiverList);
    changed = false;
    for (const std::string& mode : splitPlus(lower(add))) {
        if (list.find(mode) != list.npos) continue;
        list += "+" + mode;
        changed = true;
    }
    for (const std::string& mode : splitPlus(lower(remove))) {
        if (list.find(mode) == list.npos) continue;
        const std::string needle = "+" + mode;
        for (std::size_t at; (at = list.find(needle)) != list.npos;)
            list.erase(at, needle.size());
        changed = true;
    }
    return list;
}
