#pragma once
// Reading the numbers of an element's text ("N E Z" of a point, the corners of a face) as a
// "%lf %lf ..." or "%d %d ..." scan reads them, without the locale and without a scan per call:
// blanks before each number, then the longest number; the first text that is no number ends it.
#include <cstddef>

namespace NumberList {

// How many of up to max numbers were read into values. The narrow forms read UTF-8 text as the
// wide forms read its decoded text.
int ReadDoubles(const wchar_t* text, double* values, int max);
int ReadDoubles(const char* text, double* values, int max);
int ReadIntegers(const wchar_t* text, int* values, int max);
int ReadIntegers(const char* text, int* values, int max);

} // namespace NumberList
