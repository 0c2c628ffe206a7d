// The resource library and the text file reader over any file: the bytes are a strings file, a
// language file and a dialogs file of a library folder, and a text file read line by line.
#include "fuzz/FuzzFolder.h"
#include "platform/resources/ResourceLibrary.h"
#include "shared-library/computation/CTextFile.h"

namespace {
// One-character pieces read through the whole of a 4 KB file took half the run.
constexpr int kShortPieces = 256;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzFolder& folder = FuzzFolder::Get();
    folder.Write("library/en/strings.xml", data, size);
    folder.Write("library/dialogs/dialogs.xml", data, size);
    const auto language = folder.Write("library/fr/strings.xml", data, size);

    // Read on demand, the file's numbers come from a scan of its bytes: the texts and dialogs
    // must be those read whole.
    ResourceLibrary whole, onDemand;
    whole.Open(folder.Root() / "library");
    onDemand.Open(folder.Root() / "library", ResourceLibrary::Reading::OnDemand);
    for (unsigned id : {0u, 1u, 2u, 5u, 100u, 556u}) {
        if (onDemand.String(id) != whole.String(id)) __builtin_trap();
        const auto a = onDemand.Dialog(id), b = whole.Dialog(id);
        if (a.has_value() != b.has_value() ||
            (a && (a->caption != b->caption || a->controls.size() != b->controls.size())))
            __builtin_trap();
    }
    // Then the same bytes as the language file of the library read whole (one open fewer).
    whole.SetLanguagePath(language);
    for (unsigned id : {0u, 1u, 2u, 100u, 556u})
        if (whole.Dialog(id)) whole.String(id);
    whole.Errors();

    folder.Write("text.txt", data, size);
    for (const wchar_t* mode : {L"r", L"rb", L"r,ccs=UTF-8", L"r,ccs=UTF-16LE"}) {
        auto file = CTextFile::Open(L"\\text.txt", mode);
        if (!file) continue;
        CString line;
        // Pieces of one character over a stretch (a short file's end among them), the rest of the
        // file in longer ones, then all of it in lines.
        for (int pieces = 0; pieces < kShortPieces && file->ReadLine(line, 2); ++pieces) {
        }
        while (file->ReadLine(line, 2000)) {
        }
        for (file->Rewind(); file->ReadLine(line, 2000);) {
        }
    }
    return 0;
}
