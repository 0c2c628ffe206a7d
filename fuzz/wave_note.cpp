// A voice note file opened for playing: any bytes are refused or give a header we can play.
#include "FuzzFolder.h"
#include "program/ui/CSound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get().Write("Job/note.wav", data, size);
    CSound sound;
    sound.SetFolder(L"\\Job");
    sound.SetName(L"note");
    sound.OpenForRead();
    return 0;
}
