#include "outside/pldatabase/NameOrder4.h"

#include "platform/system/WideText.h"

std::string nameKey4(std::string_view name, size_t width) {
    if (name.size() >= width) return std::string(name.substr(0, width));
    return std::string(width - name.size(), ' ') + std::string(name);
}

std::string nameKeyOfUtf8(const char* utf8) {
    return nameKey4(pl::sys::ToCp1252(pl::sys::FromUtf8(utf8 ? utf8 : "")));
}

int mycharcmp(const char* utf8a, const char* utf8b) {
    const int c = nameKeyOfUtf8(utf8a).compare(nameKeyOfUtf8(utf8b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
