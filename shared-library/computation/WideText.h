#pragma once
// Short names for the wide-character text, number and file operations, and the library's own
// path splitting and joining and 8-bit conversions. Writes into a caller's buffer always take
// its size (an array destination gives it by itself).
#include "platform/framework/CString.h"

#include <cstddef>
#include <cstdio>

wchar_t* tstrncpy(wchar_t* dst, const wchar_t* src, size_t count);
// Copy and append stop at the destination's size and always terminate.
wchar_t* tstrcpy(wchar_t* dst, size_t dstSize, const wchar_t* src);
wchar_t* tstrcat(wchar_t* dst, size_t dstSize, const wchar_t* src);
template <size_t N> wchar_t* tstrcpy(wchar_t (&dst)[N], const wchar_t* src) {
    return tstrcpy(dst, N, src);
}
template <size_t N> wchar_t* tstrcat(wchar_t (&dst)[N], const wchar_t* src) {
    return tstrcat(dst, N, src);
}
size_t tstrlen(const wchar_t* text);
int tstrcmp(const wchar_t* a, const wchar_t* b);
int tstricmp(const wchar_t* a, const wchar_t* b);
int tstrcmpi(const wchar_t* a, const wchar_t* b);
const wchar_t* tstrchr(const wchar_t* text, wchar_t c);
const wchar_t* tstrrchr(const wchar_t* text, wchar_t c);
const wchar_t* tstrstr(const wchar_t* text, const wchar_t* pattern);
const wchar_t* tstrpbrk(const wchar_t* text, const wchar_t* set);
size_t tstrspn(const wchar_t* text, const wchar_t* set);
size_t tstrcspn(const wchar_t* text, const wchar_t* set);
// The tokenizer's position is shared by all its users.
wchar_t* tstrtok(wchar_t* text, const wchar_t* separators);
wchar_t* t_strupr(wchar_t* text);
wchar_t* t_strlwr(wchar_t* text);
wchar_t* t_strnset(wchar_t* text, wchar_t c, size_t count);
wchar_t ttoupper(wchar_t c);
int tisdigit(wchar_t c);
int tisupper(wchar_t c);
int tisalpha(wchar_t c);
int tisprint(wchar_t c);
long tatoi(const wchar_t* text);
long tatol(const wchar_t* text);
double tatof(const wchar_t* text);

// Byte streams of the C library on the host path of the file name.
FILE* tfopen(const wchar_t* name, const wchar_t* mode);
// One line of at most count - 1 characters (8-bit text widened), line feed included.
wchar_t* tfgets(wchar_t* buffer, int count, FILE* stream);
wchar_t* tgets(wchar_t* buffer, int count);
int tremove(const wchar_t* name);
int t_chmod(const wchar_t* name, int mode);
// Length in bytes (low 32 bits) of the open file of a descriptor; -1 for none.
long filelength(int fd);
// A new unique file name in "\Temp\" starting with "tmp"; empty when none can be made.
CString ttmpnam();

void wce_bytesToWideStr(wchar_t* dst, size_t dstSize, const char* src);
void wce_wideToByteStr(char* dst, size_t dstSize, const wchar_t* src);
template <size_t N> void wce_bytesToWideStr(wchar_t (&dst)[N], const char* src) {
    wce_bytesToWideStr(dst, N, src);
}
template <size_t N> void wce_wideToByteStr(char (&dst)[N], const wchar_t* src) {
    wce_wideToByteStr(dst, N, src);
}
// Splits a path into folder (separator kept), name and extension (dot kept); the drive is
// always empty. Each output may be null; each part holds at most 255 characters.
void wce_splitPath(const wchar_t* path, CString* drive, CString* folder, CString* name, CString* ext);
CString wce_makePath(const wchar_t* drive, const wchar_t* folder, const wchar_t* name, const wchar_t* ext);
void t_splitpath(const wchar_t* path, CString* drive, CString* folder, CString* name, CString* ext);
CString t_makepath(const wchar_t* drive, const wchar_t* folder, const wchar_t* name, const wchar_t* ext);
