#pragma once
// Option strings such as "everything=off, markers=on, no related selection limit": a bounded parser of
// text that comes from callers and files.
#include <string>
#include <string_view>
#include <vector>

namespace plg {

struct Option {
    std::string name;     // lower case, inner blanks collapsed to one
    std::string value;    // as written, outer blanks removed; empty when no "="
    bool negated = false; // written with a leading "no "
    bool hasValue = false;
};

class OptionString {
public:
    static constexpr std::size_t kMaxLength = 4096;
    static constexpr std::size_t kMaxOptions = 64;
    static constexpr int kMaxDepth = 4;

    // False (with the reason) for text that is too long, too many options, unbalanced brackets or an
    // option without a name.
    static bool Parse(std::string_view text, std::vector<Option>& options, std::string& error);
    // "(a, b)" or "a, b" into numbers; false unless exactly count numbers are found.
    static bool ParseNumbers(std::string_view text, std::vector<float>& numbers, std::size_t count);
    static bool ParseNumber(std::string_view text, float& number);
    // "on"/"off" (and a bare name, which is "on").
    static bool ParseSwitch(const Option& option, bool& on);
};

std::string Trim(std::string_view text);

} // namespace plg
