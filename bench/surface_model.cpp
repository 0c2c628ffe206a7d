// A surface of 100,000 points and 200,000 faces through the model: the reader's callbacks as the
// project file reader makes them, the writer through FStream, and the walks that hand the
// surface to the surface library and the map.
#include "platform/system/DeviceRoot.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/DefinitionReader.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXPnts.h"
#include "shared-library/model/Surface.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPoints = 100000;
constexpr int kFaces = 200000;

class BenchSurface : public Surface {
public:
    using Surface::Surface;
    void toXml(FStream& stream) const override {
        if (getDefinition()) getDefinition()->toXml(stream);
    }
};

// Ids above 65,535 on purpose: the points of a large surface.
std::wstring pointId(int i) {
    return std::to_wstring(100000 + i);
}

// Three corners of a strip of triangles over the points.
std::wstring faceText(int f) {
    const int a = (f / 2) % (kPoints - 2);
    return pointId(a) + L" " + pointId(a + 1) + L" " + pointId(a + 2);
}

std::wstring pointText(int i) {
    return std::to_wstring(5000000.0 + i * 0.5) + L" " + std::to_wstring(2000000.0 + (i % 317) * 1.5) + L" " +
           std::to_wstring(100.0 + (i % 53) * 0.25);
}

void readSurface(BenchSurface& surface) {
    DefinitionReader reader(surface);
    const wchar_t* none[] = {nullptr};
    const wchar_t* definition[] = {L"surfType", L"TIN", nullptr};
    reader.StartElement(L"Definition", definition);
    reader.StartElement(L"Pnts", none);
    for (int i = 0; i < kPoints; ++i) {
        const std::wstring id = pointId(i);
        const wchar_t* attrs[] = {L"id", id.c_str(), nullptr};
        reader.StartElement(L"P", attrs);
        reader.EndElement(L"P", pointText(i).c_str());
    }
    reader.EndElement(L"Pnts", L"");
    const wchar_t* faces[] = {L"name", L"TIN", nullptr};
    reader.StartElement(L"Faces", faces);
    for (int f = 0; f < kFaces; ++f) {
        reader.StartElement(L"F", none);
        reader.EndElement(L"F", faceText(f).c_str());
    }
    reader.EndElement(L"Faces", L"");
    reader.EndElement(L"Definition", L"");
}

void BM_ReadSurfaceThroughCallbacks(benchmark::State& state) {
    for (auto _ : state) {
        BenchSurface surface;
        readSurface(surface);
        benchmark::DoNotOptimize(surface.getDefinition()->getPnts()->getP().GetCount());
    }
    state.SetItemsProcessed(state.iterations() * (kPoints + kFaces));
}
BENCHMARK(BM_ReadSurfaceThroughCallbacks)->Unit(benchmark::kMillisecond);

void BM_WriteSurface(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / ("pl-bench-surface-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    DeviceRoot::SetRoot(folder);
    BenchSurface surface;
    readSurface(surface);
    for (auto _ : state) {
        FStream stream(L"\\surface.xml");
        surface.toXml(stream);
        if (!stream.Close()) state.SkipWithError("the surface could not be written");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(std::filesystem::file_size(folder / "surface.xml")));
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * (kPoints + kFaces));
}
BENCHMARK(BM_WriteSurface)->Unit(benchmark::kMillisecond);

void BM_WalkPointsAndFaces(benchmark::State& state) {
    BenchSurface surface;
    readSurface(surface);
    LXPnts* points = surface.getDefinition()->getPnts();
    ::Faces* faces = nullptr;
    surface.getDefinition()->Faces().Lookup(L"TIN", faces);
    for (auto _ : state) {
        int id = 0, a = 0, b = 0, c = 0, d = 0;
        double n = 0, e = 0, z = 0, sum = 0;
        for (int more = points->PListStart(); more && points->GetNextP(&id, &n, &e, &z);)
            sum += z;
        for (int more = faces->FListStart(); more && faces->GetNextFList(&a, &b, &c, &d);)
            sum += points->LookupP(a, &n, &e, &z);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (kPoints + kFaces));
}
BENCHMARK(BM_WalkPointsAndFaces)->Unit(benchmark::kMillisecond);

} // namespace
