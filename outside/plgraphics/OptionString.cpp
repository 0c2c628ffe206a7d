#include "outside/plgraphics/OptionString.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>

namespace plg {

std::string Trim(std::string_view text) {
    std::size_t a = 0;
    std::size_t b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1])))
        --b;
    return std::string(text.substr(a, b - a));
}

namespace {

std::string NormalName(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : Trim(text)) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool ParseOne(std::string_view text, Option& option) {
    const std::size_t eq = text.find('=');
    std::string name = NormalName(text.substr(0, eq));
    if (name.rfind("no ", 0) == 0) {
        option.negated = true;
        name = name.substr(3);
    }
    if (name.empty()) return false;
    option.name = name;
    if (eq != std::string_view::npos) {
        option.hasValue = true;
        option.value = Trim(text.substr(eq + 1));
    }
    return true;
}

} // namespace

bool OptionString::Parse(std::string_view text, std::vector<Option>& options, std::string& error) {
    options.clear();
    if (text.size() > kMaxLength) {
        error = "option string too long";
        return false;
    }
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ',';
        if (c == '(') {
            if (++depth > kMaxDepth) {
                error = "option string nested too deeply";
                return false;
            }
        } else if (c == ')') {
            if (--depth < 0) break;
        } else if (c == ',' && depth == 0) {
            const std::string_view piece = text.substr(start, i - start);
            start = i + 1;
            if (Trim(piece).empty() && i == text.size() && !options.empty()) continue;
            Option option;
            if (!ParseOne(piece, option)) {
                error = "option without a name in \"" + std::string(text.substr(0, 80)) + "\"";
                return false;
            }
            if (options.size() == kMaxOptions) {
                error = "too many options";
                return false;
            }
            options.push_back(std::move(option));
        }
    }
    if (depth != 0) {
        error = "unbalanced brackets in option string";
        return false;
    }
    return true;
}

bool OptionString::ParseNumber(std::string_view text, float& number) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, number);
    return ec == std::errc() && end == last;
}

bool OptionString::ParseNumbers(std::string_view text, std::vector<float>& numbers, std::size_t count) {
    std::string t = Trim(text);
    if (!t.empty() && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
    numbers.clear();
    std::size_t start = 0;
    while (start <= t.size() && numbers.size() <= count) {
        std::size_t comma = t.find(',', start);
        if (comma == std::string::npos) comma = t.size();
        float n = 0;
        if (!ParseNumber(std::string_view(t).substr(start, comma - start), n)) return false;
        numbers.push_back(n);
        start = comma + 1;
    }
    return numbers.size() == count;
}

bool OptionString::ParseSwitch(const Option& option, bool& on) {
    if (!option.hasValue) {
        on = !option.negated;
        return true;
    }
    const std::string v = NormalName(option.value);
    if (v == "on" || v == "v") {
        on = !option.negated;
        return true;
    }
    if (v == "off") {
        on = option.negated;
        return true;
    }
    return false;
}

} // namespace plg
