#pragma once
// The order of point names in the point table: each name is its key in the NAME field, the
// Windows-1252 text right-aligned in the field width, and keys compare by their bytes. So a
// shorter name comes first and names of one length order by their bytes ("9" < "A" < "10").
#include <string>
#include <string_view>

constexpr size_t kNameKeyWidth4 = 32;

// The key of an 8-bit name: blanks in front up to the width; a longer name keeps its first bytes.
std::string nameKey4(std::string_view name, size_t width = kNameKeyWidth4);

// The key of a UTF-8 name, as the point table stores it in Windows-1252.
std::string nameKeyOfUtf8(const char* utf8);

// Two UTF-8 names in point-table order: -1, 0 or 1.
int mycharcmp(const char* utf8a, const char* utf8b);
