// A text file shown in the results window: any bytes give the UTF-8 text of the bytes kept, or one
// character per byte when they are not UTF-8.
#include "FuzzFolder.h"
#include "program/cogo/CDlgResults.h"

#include <algorithm>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get().Write("shown.txt", data, size);
    const CString text = CDlgResults::ReadText(L"\\shown.txt");
    // What is kept: each 1024-byte block up to its first zero byte.
    std::string kept;
    for (std::size_t at = 0; at < size; at += 1024) {
        const std::string block(reinterpret_cast<const char*>(data) + at,
                                std::min<std::size_t>(1024, size - at));
        kept += block.substr(0, block.find('\0'));
    }
    CString bytes;
    for (char c : kept)
        bytes += wchar_t(static_cast<unsigned char>(c));
    if (text.utf8() != kept && text != bytes) std::abort();
    if (CDlgResults::ShownText(text).GetLength() > CDlgResults::kShownLimit + 200) std::abort();
    return 0;
}
