// A user coordinate-system file (".csmap") read from bytes, without asking anything.
#include "FuzzFolder.h"
#include "program/geodesy/CGeocsCollection.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get();
    CGeocsCollection collection;
    std::vector<CString> skipped;
    collection.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), 0, &skipped);
    return 0;
}
