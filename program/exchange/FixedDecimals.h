#pragma once
// Numbers as the C library's "%f" writes them (six decimals), for the exports that write a million
// of them.
#include <string>

// Appends value as "%f" gives it.
void AppendFixedDecimals(std::wstring& out, double value);
