// The resource library and the text file reader over any file: the bytes are a strings file, a
// language file and a dialogs file of a library folder, and a text file read line by line.
#include "fuzz/FuzzFolder.h"
#include "platform/resources/ResourceLibrary.h"
#include "shared-library/computation/CTextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzFolder& folder = FuzzFolder::Get();
    folder.Write("library/en/strings.xml", data, size);
    folder.Write("library/dialogs/dialogs.xml", data, size);
    const auto language = folder.Write("library/fr/strings.xml", data, size);

    ResourceLibrary library;
    library.Open(folder.Root() / "library");
    library.SetLanguagePath(language);
    for (unsigned id : {0u, 1u, 2u, 100u, 556u})
        if (library.Dialog(id)) library.String(id);
    library.Errors();

    folder.Write("text.txt", data, size);
    for (const wchar_t* mode : {L"r", L"rb", L"r,ccs=UTF-8", L"r,ccs=UTF-16LE"}) {
        auto file = CTextFile::Open(L"\\text.txt", mode);
        if (!file) continue;
        CString line;
        for (int max : {2, 2000})
            for (file->Rewind(); file->ReadLine(line, max);) {
            }
    }
    return 0;
}
