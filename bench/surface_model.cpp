// A surface of 100,000 points and 200,000 faces through the model: the reader's callbacks as the
// project file reader makes them, the writer through FStream, and the walks that hand the
// surface to the surface library and the map.
#include "Measure.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/DefinitionReader.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXPnts.h"
#include "shared-library/model/Surface.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using measure::median;
using measure::residentBytes;
using measure::threadSeconds;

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
std::wstring faceText(int f, int points = kPoints) {
    const int a = (f / 2) % (points - 2);
    return pointId(a) + L" " + pointId(a + 1) + L" " + pointId(a + 2);
}

std::wstring pointText(int i) {
    return std::to_wstring(5000000.0 + i * 0.5) + L" " + std::to_wstring(2000000.0 + (i % 317) * 1.5) + L" " +
           std::to_wstring(100.0 + (i % 53) * 0.25);
}

void readSurface(BenchSurface& surface, int pointCount = kPoints, int faceCount = kFaces) {
    DefinitionReader reader(surface);
    const wchar_t* none[] = {nullptr};
    const wchar_t* definition[] = {L"surfType", L"TIN", nullptr};
    reader.StartElement(L"Definition", definition);
    reader.StartElement(L"Pnts", none);
    for (int i = 0; i < pointCount; ++i) {
        const std::wstring id = pointId(i);
        const wchar_t* attrs[] = {L"id", id.c_str(), nullptr};
        reader.StartElement(L"P", attrs);
        reader.EndElement(L"P", pointText(i).c_str());
    }
    reader.EndElement(L"Pnts", L"");
    const wchar_t* faces[] = {L"name", L"TIN", nullptr};
    reader.StartElement(L"Faces", faces);
    for (int f = 0; f < faceCount; ++f) {
        reader.StartElement(L"F", none);
        reader.EndElement(L"F", faceText(f, pointCount).c_str());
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
    const measure::BenchFolder folder("pl-bench-surface-");
    BenchSurface surface;
    readSurface(surface);
    for (auto _ : state) {
        FStream stream(L"\\surface.xml");
        surface.toXml(stream);
        if (!stream.Close()) state.SkipWithError("the surface could not be written");
    }
    state.SetBytesProcessed(state.iterations() *
                            int64_t(std::filesystem::file_size(folder.path() / "surface.xml")));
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

// A file of a surface with 500,000 points and 1,000,000 faces, written once through the model and
// removed when the program ends.
class SurfaceFile {
public:
    SurfaceFile() : folder_("pl-bench-surface-file-") {
        BenchSurface surface;
        readSurface(surface, 500000, 1000000);
        FStream stream(L"\\surface.xml");
        surface.toXml(stream);
        stream.Close();
        path_ = (folder_.path() / "surface.xml").string();
    }
    SurfaceFile(const SurfaceFile&) = delete;
    SurfaceFile& operator=(const SurfaceFile&) = delete;
    const std::string& path() const { return path_; }

private:
    measure::BenchFolder folder_;
    std::string path_;
};

const std::string& surfaceFile() {
    static const SurfaceFile file;
    return file.path();
}

// Feeds the file to an expat parser in chunks of 64 KiB.
bool parseInChunks(XML_Parser parser, const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    bool ok = true;
    for (bool last = false; ok && !last;) {
        void* chunk = XML_GetBuffer(parser, 64 * 1024);
        const size_t n = std::fread(chunk, 1, 64 * 1024, f);
        last = n < 64 * 1024;
        ok = XML_ParseBuffer(parser, int(n), last) == XML_STATUS_OK;
    }
    std::fclose(f);
    return ok;
}

// The floor: expat alone, counting elements and text bytes.
double bareExpatParse(const std::string& file) {
    struct Counts {
        long elements = 0, text = 0;
    } counts;
    const double start = threadSeconds();
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &counts);
    XML_SetElementHandler(
        parser, [](void* c, const char*, const char**) { ++static_cast<Counts*>(c)->elements; },
        [](void*, const char*) {});
    XML_SetCharacterDataHandler(parser,
                                [](void* c, const char*, int n) { static_cast<Counts*>(c)->text += n; });
    parseInChunks(parser, file);
    XML_ParserFree(parser);
    benchmark::DoNotOptimize(counts.elements);
    return threadSeconds() - start;
}

// The model's side of a project file reader: element kinds looked up by name, attributes and
// each element's text handed to the definition's reader as UTF-8, the file parsed in chunks.
class SurfaceFileDriver {
public:
    explicit SurfaceFileDriver(Surface& surface) : reader_(surface) {}

    bool read(const std::string& file) {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &start, &end);
        XML_SetCharacterDataHandler(parser, &characters);
        const bool ok = parseInChunks(parser, file);
        XML_ParserFree(parser);
        return ok;
    }

private:
    // The attributes and text go as UTF-8, as the project's reader hands them to the points and
    // faces.
    static void start(void* self, const char* name, const char** atts) {
        auto* d = static_cast<SurfaceFileDriver*>(self);
        d->text_.clear();
        d->open_.push_back(LandXMLElemTypeOf(std::string_view(name)));
        d->reader_.StartElement(d->open_.back(), atts);
    }
    static void end(void* self, const char*) {
        auto* d = static_cast<SurfaceFileDriver*>(self);
        d->reader_.EndElement(d->open_.back(), d->text_.c_str());
        d->open_.pop_back();
        d->text_.clear();
    }
    static void characters(void* self, const char* text, int n) {
        static_cast<SurfaceFileDriver*>(self)->text_.append(text, size_t(n));
    }

    DefinitionReader reader_;
    std::vector<LandXMLElemType> open_; // the kinds of the elements open, innermost last
    std::string text_;
};

// The 1,000,000-face surface read from its file through the model, against a bare expat parse
// of the same file in the same iteration, on the thread's processor clock; ratio_to_limit is at
// most 1 within twice the bare parse. rss_x_file is the memory the read surface holds, over the file's size
// (limit 3): taken on the first read, while a surface read before it holds the room that the surface pools
// kept.
void BM_ReadSurfaceFile(benchmark::State& state) {
    const std::string& file = surfaceFile();
    const double fileBytes = double(std::filesystem::file_size(file));
    std::vector<double> ours, bare;
    BenchSurface held;
    SurfaceFileDriver(held).read(file);
    long added = 0;
    for (auto _ : state) {
        const long before = residentBytes();
        const double start = threadSeconds();
        {
            BenchSurface surface;
            SurfaceFileDriver driver(surface);
            if (!driver.read(file) || !surface.getDefinition()) {
                state.SkipWithError("the surface file did not read");
                return;
            }
            benchmark::DoNotOptimize(surface.getDefinition()->getPnts()->getP().GetCount());
            ours.push_back(threadSeconds() - start);
            if (ours.size() == 1) added = residentBytes() - before;
        }
        state.PauseTiming();
        bare.push_back(bareExpatParse(file));
        state.ResumeTiming();
    }
    state.counters["x_expat"] = median(ours) / median(bare);
    state.counters["ratio_to_limit"] = median(ours) / median(bare) / 2.0;
    state.counters["rss_x_file"] = double(added) / fileBytes;
    state.counters["file_MB"] = fileBytes / 1e6;
}
BENCHMARK(BM_ReadSurfaceFile)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace
