#pragma once
// The list a drop-down field shows while it is dropped: a top-level window of its own.
#include "platform/framework/WindowSystem.h"

inline HWND DroppedList() {
    for (HWND top : WindowSystem::TopLevelWindows())
        if (WindowSystem::Find(top)->className == L"ComboLBox") return top;
    return nullptr;
}
