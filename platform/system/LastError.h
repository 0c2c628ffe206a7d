/*
 * Declares the error codes together with the calls that store and read them. A call that fails
 * stores its code through Fail or FailWithErrno and returns FALSE; the caller on the same thread
 * then asks GetLastError for the reason.
 */
#pragma once
// The handheld's error codes and the per-thread last error.
#include "platform/system/Types.h"

inline constexpr DWORD ERROR_SUCCESS = 0;
// Same value as ERROR_SUCCESS, so one switch cannot have a case for both.
inline constexpr DWORD NO_ERROR = 0;
inline constexpr DWORD ERROR_INVALID_FUNCTION = 1;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_OUTOFMEMORY = 14;
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_READ_FAULT = 30;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
// ErrorFromErrno does not produce this one: EEXIST becomes ERROR_ALREADY_EXISTS, 183.
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
inline constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
inline constexpr DWORD ERROR_BAD_PATHNAME = 161;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_MORE_DATA = 234;
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
inline constexpr DWORD ERROR_DIRECTORY = 267;
inline constexpr DWORD ERROR_NOT_OWNER = 288;
inline constexpr DWORD ERROR_OPERATION_ABORTED = 995;
inline constexpr DWORD ERROR_KEY_DELETED = 1018;
inline constexpr DWORD ERROR_TIMEOUT = 1460;

// Reading does not clear the code, and a call that succeeds may leave an older one in place, as
// CloseHandle does. Ask only after a call has reported failure.
DWORD GetLastError();
void SetLastError(DWORD error);

namespace pl::sys {
// The handheld's code for a POSIX errno value.
DWORD ErrorFromErrno(int err);
// Sets the last error from errno (or err) and returns FALSE, for the common failure path.
BOOL FailWithErrno(int err);
// For failures found without errno: CloseHandle on an unknown handle returns
// Fail(ERROR_INVALID_HANDLE), which leaves 6 as the last error.
BOOL Fail(DWORD error);
} // namespace pl::sys
