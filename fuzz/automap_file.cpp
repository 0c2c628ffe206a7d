// The project's automap file, read by both readers of it: the feature-code library and the
// project model's automap collection.
#include "FuzzFolder.h"
#include "program/points/CEdFcfDoc.h"
#include "program/projectmodel/AutomapCollectionQV.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get().Write("Job/Site_automap.csv", data, size);
    CEdFcfDoc library;
    library.LoadAutomapFile(L"\\Job\\Site_automap.csv");
    AutomapCollectionQV collection;
    collection.Load(L"\\Job\\Site_automap.csv");
    return 0;
}
