// The LandXML model readers over any document: alignments with their geometry, profiles,
// templates, road groups and profile surfaces, and surface definitions, each read as the
// project file reader hands elements to the model, then stationed and written again.
#include "tests/shared-library/model/AlignmentTestSupport.h"
#include "tests/shared-library/model/ModelTestSupport.h"
#include "tests/shared-library/model/RoadsTestSupport.h"
#include "tests/shared-library/model/SurfaceTestSupport.h"

#include "fuzz/FuzzFolder.h"

namespace {

// Written into the fuzz folder, in memory: a scratch folder on disk per write spent the run on
// making folders and syncing files.
void writeOut(const std::function<void(FStream&)>& writer) {
    FStream stream(deviceName(FuzzFolder::Get().Root() / "out.xml"));
    writer(stream);
    stream.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Get();
    static AlignmentProject project;
    const std::string xml(reinterpret_cast<const char*>(data), size);

    for (auto& alignment : readAlignments(xml)) {
        double east = 0, north = 0, station = 0, offset = 0;
        alignment->pointAt(alignment->getStaStart(), 1.0, &east, &north);
        alignment->stationOf(east, north, &station, &offset);
        writeOut([&](FStream& stream) { alignment->toXml(stream); });
    }
    RoadElements roads = readRoadElements(xml);
    for (auto& profile : roads.profiles)
        writeOut([&](FStream& stream) { profile->toXml(stream); });

    SurfaceLibraryScope library;
    TestDoc doc;
    SurfaceFileReader reader(doc);
    reader.parse(xml);
    for (auto& surface : reader.surfaces)
        writeOut([&](FStream& stream) { surface->toXml(stream); });
    return 0;
}
