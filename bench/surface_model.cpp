// A surface of 100,000 points and 200,000 faces through the model: the reader's callbacks as the
// project file reader makes them and the writer through FStream, each against the surveyor's wait
// of 1 s for an operation over a whole large surface (ratio_to_limit from the median); and the
// walks that hand the surface to the surface library and the map, against the same walks over
// plain arrays of the same points and faces with a hash map of the point ids, in the same
// iteration (ratio_to_limit at most 1 within 2x of them, from the medians). All on the thread's
// processor clock.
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
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using measure::median;
using measure::residentBytes;
using measure::threadSeconds;

constexpr int kPoints = 100000;
constexpr int kFaces = 200000;
constexpr double kWaitSeconds = 1.0;
constexpr double kLimitTimesPlain = 2.0;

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
    std::vector<double> reads;
    for (auto _ : state) {
        const double start = threadSeconds();
        {
            BenchSurface surface;
            readSurface(surface);
            benchmark::DoNotOptimize(surface.getDefinition()->getPnts()->getP().GetCount());
        }
        reads.push_back(threadSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * (kPoints + kFaces));
    state.counters["ratio_to_limit"] = median(reads) / kWaitSeconds;
}
BENCHMARK(BM_ReadSurfaceThroughCallbacks)->Unit(benchmark::kMillisecond);

void BM_WriteSurface(benchmark::State& state) {
    const measure::BenchFolder folder("pl-bench-surface-");
    BenchSurface surface;
    readSurface(surface);
    std::vector<double> writes;
    for (auto _ : state) {
        const double start = threadSeconds();
        FStream stream(L"\\surface.xml");
        surface.toXml(stream);
        if (!stream.Close()) state.SkipWithError("the surface could not be written");
        writes.push_back(threadSeconds() - start);
    }
    state.counters["ratio_to_limit"] = median(writes) / kWaitSeconds;
    state.SetBytesProcessed(state.iterations() *
                            int64_t(std::filesystem::file_size(folder.path() / "surface.xml")));
    state.SetItemsProcessed(state.iterations() * (kPoints + kFaces));
}
BENCHMARK(BM_WriteSurface)->Unit(benchmark::kMillisecond);

// The surface's points and faces copied out of the model into plain arrays.
struct PlainSurface {
    struct Point {
        int id;
        double n, e, z;
    };
    std::vector<Point> points;
    std::vector<std::array<int, 4>> faces;
    std::unordered_map<int, std::size_t> index; // point id to its place in points

    PlainSurface(LXPnts& from, ::Faces& with) {
        Point p{};
        for (int more = from.PListStart(); more && from.GetNextP(&p.id, &p.n, &p.e, &p.z);) {
            index.emplace(p.id, points.size());
            points.push_back(p);
        }
        std::array<int, 4> f{};
        for (int more = with.FListStart(); more && with.GetNextFList(&f[0], &f[1], &f[2], &f[3]);)
            faces.push_back(f);
    }

    // The model's walk done plainly: each point's elevation, then each face's first corner looked up.
    double walkSeconds() const {
        const double start = threadSeconds();
        double sum = 0;
        for (const Point& p : points)
            sum += p.z;
        for (const auto& f : faces) {
            const auto found = index.find(f[0]);
            if (found == index.end()) continue;
            benchmark::DoNotOptimize(points[found->second]);
            sum += 1;
        }
        benchmark::DoNotOptimize(sum);
        return threadSeconds() - start;
    }
};

void BM_WalkPointsAndFaces(benchmark::State& state) {
    BenchSurface surface;
    readSurface(surface);
    LXPnts* points = surface.getDefinition()->getPnts();
    ::Faces* faces = nullptr;
    surface.getDefinition()->Faces().Lookup(L"TIN", faces);
    const PlainSurface plain(*points, *faces);
    if (plain.points.size() != std::size_t(kPoints) || plain.faces.size() != std::size_t(kFaces))
        state.SkipWithError("the surface was not read whole");
    std::vector<double> ours, floor;
    for (auto _ : state) {
        const double start = threadSeconds();
        int id = 0, a = 0, b = 0, c = 0, d = 0;
        double n = 0, e = 0, z = 0, sum = 0;
        for (int more = points->PListStart(); more && points->GetNextP(&id, &n, &e, &z);)
            sum += z;
        for (int more = faces->FListStart(); more && faces->GetNextFList(&a, &b, &c, &d);)
            sum += points->LookupP(a, &n, &e, &z);
        benchmark::DoNotOptimize(sum);
        ours.push_back(threadSeconds() - start);
        state.PauseTiming();
        floor.push_back(plain.walkSeconds());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kPoints + kFaces));
    state.counters["plain_ms"] = median(floor) * 1e3;
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesPlain;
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
