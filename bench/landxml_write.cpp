// Writing a project's points as LandXML through FStream: the save a surveyor waits for.
#include "platform/system/DeviceRoot.h"
#include "shared-library/model/DoubleCollection.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/IntegerObject.h"
#include "shared-library/model/StringObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kPoints = 100000;

// One point element as the point writers put it out: tag, a few attributes, coordinates.
void writePoint(FStream& stream, int id, const DoubleCollection& coordinates, const CString& desc) {
    stream.write(L"<CgPoint name=\"");
    IntegerObject::streamOut(id, stream);
    stream.write(L"\" desc=\"");
    StringObject::streamOut(desc, stream);
    stream.write(L"\" state=\"existing\">");
    coordinates.toStream(stream);
    stream.write(L"</CgPoint>");
}

void BM_WritePoints(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / ("pl-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    DeviceRoot::SetRoot(folder);
    const CString path = L"\\points.xml";
    const CString desc = L"EP & curb";
    DoubleCollection coordinates;
    int64_t bytes = 0;
    for (auto _ : state) {
        FStream stream(path);
        stream.write(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><LandXML><CgPoints>");
        for (int i = 0; i < kPoints; ++i) {
            coordinates.setNorthing(5000000.0 + i * 0.731);
            coordinates.setEasting(400000.0 + i * 1.137);
            coordinates.setElevation(100.0 + (i % 1000) * 0.01);
            writePoint(stream, i + 1, coordinates, desc);
        }
        stream.write(L"</CgPoints></LandXML>");
        if (!stream.Close()) state.SkipWithError("save failed");
        bytes += int64_t(std::filesystem::file_size(folder / "points.xml"));
    }
    state.SetBytesProcessed(bytes);
    state.counters["points"] = kPoints;
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_WritePoints)->Unit(benchmark::kMillisecond);
