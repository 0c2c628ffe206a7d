#pragma once
// Beeps and sounds go to one hook, silent unless the program (or a test) installs one, so that
// headless runs make no noise and tests can see what would have sounded.
#include "platform/system/Types.h"

#include <functional>

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;

// type is MB_OK (0xFFFFFFFF also means the default beep) or an MB_ICON value.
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
