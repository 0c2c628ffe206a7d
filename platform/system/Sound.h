#pragma once
// Beeps and sounds go to one hook, silent unless the program (or a test) installs one, so that
// headless runs make no noise and tests can see what would have sounded.
#include "platform/system/Types.h"

#include <functional>

// type is 0 or 0xFFFFFFFF for the default beep, or an MB_ICON value of the window layer.
BOOL MessageBeep(UINT type);
BOOL Beep(DWORD frequency, DWORD milliseconds);

namespace pl::sys {

struct SoundEvent {
    enum class Kind { MessageBeep, Beep, Resource };
    Kind kind = Kind::MessageBeep;
    UINT type = 0; // MessageBeep type, or the resource id
    DWORD frequency = 0;
    DWORD milliseconds = 0;
};

using SoundHook = std::function<void(const SoundEvent&)>;
// Installs the hook (an empty one silences); called on the thread that asks for the sound.
void SetSoundHook(SoundHook hook);
// For other layers' sounds (resource sounds of the framework) to reach the same hook.
void EmitSound(const SoundEvent& event);

} // namespace pl::sys
