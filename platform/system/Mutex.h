#pragma once
// A mutex reached through its object rather than its handle, for a caller that takes it at a high
// rate and holds a handle to it as long as it uses the object: the calls below skip the handle
// table. Same semantics as WaitForSingleObject and ReleaseMutex on the handle.
#include "platform/system/Handles.h"

#include <memory>

namespace pl::sys {

class Mutex;

// The mutex a handle names, or null.
std::shared_ptr<Mutex> MutexOf(HANDLE handle);
DWORD WaitForMutex(Mutex& mutex, DWORD milliseconds);
BOOL ReleaseMutex(Mutex& mutex);

} // namespace pl::sys
