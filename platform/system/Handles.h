#pragma once
// Kernel object handles. A HANDLE names an entry in one process-wide table; the object lives
// while a handle or a running user (a thread, a wait) holds it, so closing a handle that another
// thread waits on is safe.
#include "platform/system/LastError.h"
#include "platform/system/Types.h"

#include <memory>

using HANDLE = void*;
using PHANDLE = HANDLE*;
using LPHANDLE = HANDLE*;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t(0));

struct SECURITY_ATTRIBUTES {
    DWORD nLength = sizeof(SECURITY_ATTRIBUTES);
    LPVOID lpSecurityDescriptor = nullptr;
    BOOL bInheritHandle = FALSE;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

BOOL CloseHandle(HANDLE handle);

namespace pl::sys {

// Base of everything a HANDLE can name. Reads and writes fail unless the object supports them,
// so ReadFile and WriteFile work on any object that does (files, ports).
class KernelObject {
public:
    virtual ~KernelObject() = default;
    virtual BOOL Read(void* buffer, DWORD size, DWORD* got) { return Fail(ERROR_INVALID_HANDLE); }
    virtual BOOL Write(const void* data, DWORD size, DWORD* written) { return Fail(ERROR_INVALID_HANDLE); }
};

// A new handle to object; null when the table is full.
HANDLE NewHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> ObjectOf(HANDLE handle);

template <class T> std::shared_ptr<T> ObjectAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(ObjectOf(handle));
}

} // namespace pl::sys
