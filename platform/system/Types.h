#pragma once
// The handheld's basic types, as the program's code names them.
#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = int;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using __int64 = std::int64_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using COLORREF = DWORD;

using TCHAR = wchar_t;
using WCHAR = wchar_t;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#ifndef _T
#define _T(x) L##x
#endif
#ifndef TEXT
#define TEXT(x) L##x
#endif

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

inline constexpr WORD MAKEWORD(BYTE lo, BYTE hi) {
    return WORD(lo | (WORD(hi) << 8));
}
inline constexpr LONG MAKELONG(WORD lo, WORD hi) {
    return LONG(DWORD(lo) | (DWORD(hi) << 16));
}
inline constexpr WORD LOWORD(DWORD_PTR v) {
    return WORD(v & 0xFFFF);
}
inline constexpr WORD HIWORD(DWORD_PTR v) {
    return WORD((v >> 16) & 0xFFFF);
}
inline constexpr BYTE LOBYTE(DWORD_PTR v) {
    return BYTE(v & 0xFF);
}
inline constexpr BYTE HIBYTE(DWORD_PTR v) {
    return BYTE((v >> 8) & 0xFF);
}
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return COLORREF(r | (g << 8) | (DWORD(b) << 16));
}
inline constexpr BYTE GetRValue(COLORREF c) {
    return BYTE(c & 0xFF);
}
inline constexpr BYTE GetGValue(COLORREF c) {
    return BYTE((c >> 8) & 0xFF);
}
inline constexpr BYTE GetBValue(COLORREF c) {
    return BYTE((c >> 16) & 0xFF);
}

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
