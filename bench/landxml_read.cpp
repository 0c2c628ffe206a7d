// Reading a LandXML project file with a large surface (500,000 points, 1,000,000 faces) through
// the project file reader, against a bare expat parse of the same file (ratio_to_limit at most 1
// within 1.5x), and the element-name lookup against a linear case-insensitive scan of the names
// table (within 2x), each with its floor in the same iteration, from the medians.
#include "Measure.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/LandXML.h"
#include "program/ui/CProjectPromptServices.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <strings.h>
#include <vector>

namespace {

using measure::median;
using measure::peakResidentBytes;
using measure::residentBytes;
using measure::seconds;

constexpr int kColumns = 1000;
constexpr int kRows = 500;
constexpr int kFaces = 1000000;

// A project file holding one surface of a point grid and its faces, written once and removed
// when the program ends.
class SurfaceProjectFile {
public:
    SurfaceProjectFile() : folder_("pl-bench-landxml-read-") {
        path_ = folder_.path() / "surface.xml";
        std::FILE* out = std::fopen(path_.c_str(), "wb");
        std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\"><Surfaces>"
                   "<Surface name=\"Ground\"><Definition surfType=\"TIN\"><Pnts>\n",
                   out);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                std::fprintf(out, "<P id=\"%d\">%.4f %.4f %.4f</P>\n", r * kColumns + c + 1,
                             5000.0 + r * 1.25, 2000.0 + c * 1.25,
                             100.0 + (r % 37) * 0.125 + (c % 23) * 0.0625);
        std::fputs("</Pnts><Faces>\n", out);
        const int cells = (kRows - 1) * (kColumns - 1);
        for (int f = 0; f < kFaces; ++f) {
            const int cell = (f / 2) % cells;
            const int p = (cell / (kColumns - 1)) * kColumns + cell % (kColumns - 1) + 1;
            if (f % 2 == 0)
                std::fprintf(out, "<F>%d %d %d</F>\n", p, p + 1, p + kColumns);
            else
                std::fprintf(out, "<F>%d %d %d</F>\n", p + 1, p + kColumns + 1, p + kColumns);
        }
        std::fputs("</Faces></Definition></Surface></Surfaces></LandXML>\n", out);
        std::fclose(out);
    }
    SurfaceProjectFile(const SurfaceProjectFile&) = delete;
    SurfaceProjectFile& operator=(const SurfaceProjectFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    measure::BenchFolder folder_;
    std::filesystem::path path_;
};

const SurfaceProjectFile& surfaceFile() {
    static const SurfaceProjectFile file;
    return file;
}

// The floor: expat alone over the same blocks, counting elements and text bytes.
double bareExpatParse(const std::filesystem::path& path) {
    struct Counts {
        long elements = 0, text = 0;
    } counts;
    const auto start = std::chrono::steady_clock::now();
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &counts);
    XML_SetElementHandler(
        parser, [](void* c, const char*, const char**) { ++static_cast<Counts*>(c)->elements; },
        [](void*, const char*) {});
    XML_SetCharacterDataHandler(parser,
                                [](void* c, const char*, int n) { static_cast<Counts*>(c)->text += n; });
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::vector<char> block(LandXML::kBlockSize);
    for (bool final = false; in && !final;) {
        const size_t n = std::fread(block.data(), 1, block.size(), in);
        final = n < block.size();
        if (XML_Parse(parser, block.data(), int(n), final) != XML_STATUS_OK) break;
    }
    if (in) std::fclose(in);
    XML_ParserFree(parser);
    benchmark::DoNotOptimize(counts.elements);
    return seconds(start);
}

class SilentPrompts : public CProjectPromptServices {
public:
    void ShowMessage(const CString&, const CString&) override {}
};

// The surface file read into a design document, against a bare expat parse of the same file in
// the same iteration (the median of the iterations' ratios); ratio_to_limit is at most 1 within
// 1.5 times the bare parse. rss_x_file is what the process's first read document holds over the
// file's size (later reads reuse the room that the surface pools kept); peak_MB the process's
// peak resident size.
void BM_LoadSurfaceProjectFile(benchmark::State& state) {
    const std::filesystem::path& path = surfaceFile().path();
    const double fileBytes = double(std::filesystem::file_size(path));
    SilentPrompts prompts;
    CProjectPromptServices::Install(&prompts);
    std::vector<double> ours, bare, ratios;
    static long added = 0;
    for (auto _ : state) {
        const long before = residentBytes();
        const auto start = std::chrono::steady_clock::now();
        {
            LXDocQV doc;
            LandXML reader;
            CString error;
            if (!reader.LoadDocument(L"\\surface.xml", &doc, nullptr, &error)) {
                state.SkipWithError("the surface file did not read");
                break;
            }
            ours.push_back(seconds(start));
            if (added == 0) added = residentBytes() - before;
        }
        state.PauseTiming();
        bare.push_back(bareExpatParse(path));
        ratios.push_back(ours.back() / bare.back());
        state.ResumeTiming();
    }
    CProjectPromptServices::Install(nullptr);
    // Each read is set against the bare parse right after it, which ran under the same load.
    state.counters["x_expat"] = median(ratios);
    state.counters["ratio_to_limit"] = median(ratios) / 1.5;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["rss_x_file"] = double(added) / fileBytes;
    state.counters["peak_MB"] = double(peakResidentBytes()) / 1e6;
    state.counters["file_MB"] = fileBytes / 1e6;
}
BENCHMARK(BM_LoadSurfaceProjectFile)->Unit(benchmark::kMillisecond)->Iterations(7);

// Every name of the table in its own, upper and lower case, and a few names that are none of them.
const std::vector<std::string>& lookupNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 0; i < LandXML::kNameCount; ++i) {
            std::string name = LandXML::ElementName(i), upper = name, lower = name;
            std::transform(name.begin(), name.end(), upper.begin(), ::toupper);
            std::transform(name.begin(), name.end(), lower.begin(), ::tolower);
            all.insert(all.end(), {name, upper, lower});
        }
        for (const char* other : {"Feature", "Property", "lx:Alignment", "SurveyHeader", "InstrumentSetup"})
            all.emplace_back(other);
        return all;
    }();
    return names;
}

int linearIndex(const char* name) {
    for (int i = 0; i < LandXML::kNameCount; ++i)
        if (strcasecmp(name, LandXML::ElementName(i)) == 0) return i;
    return LandXML::kNameCount;
}

// The lookup against the linear scan over the same names, in turns on the thread's processor
// clock; ratio_to_limit is at most 1 within 2 times the scan, from the medians.
void BM_ElementLookup(benchmark::State& state) {
    const std::vector<std::string>& names = lookupNames();
    std::vector<double> lookups, scans;
    for (auto _ : state) {
        double start = measure::threadSeconds();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(LandXML::ElementIndex(std::string_view(name)));
        lookups.push_back(measure::threadSeconds() - start);
        start = measure::threadSeconds();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(linearIndex(name.c_str()));
        scans.push_back(measure::threadSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * long(names.size()));
    state.counters["lookup_ns"] = median(lookups) / double(names.size()) * 1e9;
    state.counters["linear_scan_ns"] = median(scans) / double(names.size()) * 1e9;
    state.counters["x_linear_scan"] = median(lookups) / median(scans);
    state.counters["ratio_to_limit"] = median(lookups) / median(scans) / 2.0;
}
BENCHMARK(BM_ElementLookup)->Iterations(2000);

} // namespace
