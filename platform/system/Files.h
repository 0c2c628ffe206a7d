#pragma once
// The handheld's file calls over the device root: device paths ("\Temp\a.txt") are mapped by
// DeviceRoot, so ".." cannot leave the root and names match without regard to case when the
// exact one does not exist. Sharing modes are accepted but not enforced.
#include "platform/system/DeviceRoot.h"
#include "platform/system/Handles.h"
#include "platform/system/SystemTime.h"

#include <string_view>

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    LONGLONG QuadPart;
};
using PLARGE_INTEGER = LARGE_INTEGER*;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x00000100;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
inline constexpr DWORD FILE_SHARE_DELETE = 0x00000004;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD dwOID = 0;
    WCHAR cFileName[MAX_PATH] = {};
};
using WIN32_FIND_DATAW = WIN32_FIND_DATA;
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
};
enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard };

struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

DWORD GetFileAttributes(LPCTSTR path);
BOOL GetFileAttributesEx(LPCTSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info);
// Only FILE_ATTRIBUTE_READONLY has an effect.
BOOL SetFileAttributes(LPCTSTR path, DWORD attributes);
BOOL CreateDirectory(LPCTSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectory(LPCTSTR path);
BOOL DeleteFile(LPCTSTR path);
// The copy is written to a temporary file and renamed into place, keeping the last write time.
BOOL CopyFile(LPCTSTR existing, LPCTSTR target, BOOL failIfExists);
// Fails with ERROR_ALREADY_EXISTS when the target exists (other than a change of case).
BOOL MoveFile(LPCTSTR existing, LPCTSTR target);

// Entries come in name order without regard to case; "." and ".." are not listed. Wildcards:
// "*" any run of characters, "?" one character, "*.*" everything.
HANDLE FindFirstFile(LPCTSTR pattern, LPWIN32_FIND_DATA data);
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE find);

HANDLE CreateFile(LPCTSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES attributes,
                  DWORD disposition, DWORD flags, HANDLE templateFile);
// overlapped must be null.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite);
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess,
                 const FILETIME* lastWrite);

inline DWORD GetFileAttributesW(LPCWSTR path) {
    return GetFileAttributes(path);
}
inline BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES a) {
    return CreateDirectory(path, a);
}
inline BOOL RemoveDirectoryW(LPCWSTR path) {
    return RemoveDirectory(path);
}
inline BOOL DeleteFileW(LPCWSTR path) {
    return DeleteFile(path);
}
inline BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
    return CopyFile(existing, target, failIfExists);
}
inline BOOL MoveFileW(LPCWSTR existing, LPCWSTR target) {
    return MoveFile(existing, target);
}
inline HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATA data) {
    return FindFirstFile(pattern, data);
}
inline BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATA data) {
    return FindNextFile(find, data);
}
inline HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES a, DWORD disposition,
                          DWORD flags, HANDLE templateFile) {
    return CreateFile(path, access, share, a, disposition, flags, templateFile);
}

namespace pl::sys {

// The handheld's wildcard match, without regard to case.
bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name);

// CopyFile between host paths, for a program that lies outside the device root.
BOOL CopyHostFile(const std::filesystem::path& existing, const std::filesystem::path& target,
                  bool failIfExists);

} // namespace pl::sys
