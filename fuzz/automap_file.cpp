// The project's automap file, read by the feature-code library into its definitions and the
// automap collection.
#include "FuzzFolder.h"
#include "program/points/CEdFcfDoc.h"
#include "program/projectmodel/AutomapCollectionQV.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get().Write("Job/Site_automap.csv", data, size);
    AutomapCollectionQV automapLibrary;
    CEdFcfDoc library{automapLibrary};
    library.LoadAutomapFile(L"\\Job\\Site_automap.csv");
    return 0;
}
