#pragma once
// Message numbers registered by name: one number from 0xC000 up per name for the whole process,
// the same number for every caller that registers the same name (names compare without case).
// Safe to call from static initialisation and from any thread.
#include "platform/system/Types.h"

// 0 when name is null or empty, or when all numbers are taken.
UINT RegisterWindowMessage(LPCTSTR name);
inline UINT RegisterWindowMessageW(LPCWSTR name) {
    return RegisterWindowMessage(name);
}
