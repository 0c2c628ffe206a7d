/*
 * Packs each beep request into an event and passes it to the one installed hook, if there is one;
 * the beep functions return TRUE either way.
 */
#include "platform/system/Sound.h"

#include <mutex>

namespace pl::sys {

namespace {

std::mutex& HookMutex() {
    static auto* m = new std::mutex;
    return *m;
}

SoundHook& Hook() {
    static auto* hook = new SoundHook;
    return *hook;
}

} // namespace

void SetSoundHook(SoundHook hook) {
    std::lock_guard lock(HookMutex());
    Hook() = std::move(hook);
}

void EmitSound(const SoundEvent& event) {
    SoundHook hook;
    {
        // Copied under the lock but called after it is released, so a hook may itself install
        // another hook or emit a sound without deadlock.
        std::lock_guard lock(HookMutex());
        hook = Hook();
    }
    if (hook) hook(event);
}

} // namespace pl::sys

BOOL MessageBeep(UINT type) {
    pl::sys::SoundEvent e;
    e.kind = pl::sys::SoundEvent::Kind::MessageBeep;
    e.type = type;
    pl::sys::EmitSound(e);
    return TRUE;
}

BOOL Beep(DWORD frequency, DWORD milliseconds) {
    pl::sys::SoundEvent e;
    e.kind = pl::sys::SoundEvent::Kind::Beep;
    e.frequency = frequency;
    e.milliseconds = milliseconds;
    pl::sys::EmitSound(e);
    return TRUE;
}
