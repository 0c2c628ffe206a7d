// Replaying a day's raw file: 50,000 records (GNSS points with their statistics notes and epochs,
// stored points and sideshots) as text and as ".rae", in mode 2 (project open, every point
// already there), mode 3 (rebuild) and mode 4 (recompute every GNSS point through the engine
// with a geoid, appending AP records). Each replay is set against reading and splitting the same
// lines alone in the same iteration (x_read_split). For mode 2 of the text file ratio_to_limit is
// at most 1 within 3x of that, from the medians; the others, which do more than that floor
// stands for (deciphering, rebuilding, recomputing), against the surveyor's wait for an operation
// over a whole large file: the median replay on the thread's processor clock within 1 s.
#include "BenchReplayProject.h"
#include "Measure.h"
#include "outside/plmap/CsMap.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/projectmodel/CgPointCollectionQV.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/GeoidFiles.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr int kUnits = 10000; // five records each
constexpr double kLimitTimesReadSplit = 3.0;
constexpr double kWholeFileSeconds = 1.0; // the wait for an operation over a whole large file

std::vector<std::string> jobLines() {
    std::vector<std::string> lines = {"SP,PN0,N 5000.0000,E 1000.0000,EL100.0000,--base",
                                      "SP,PNB,N 5100.0000,E 1000.0000,EL100.0000,--bs", "LS,HI1.500,HR2.000",
                                      "BK,OP0,BPB,BS0.00000,BC0.00000"};
    char line[256];
    for (int i = 0; i < kUnits; ++i) {
        const double lat = 34.5 + i * 1e-5, lon = -117.5 + i * 1e-5;
        snprintf(line, sizeof line,
                 "--GNSS Statistics RT: Obs=5,Solution=RTK "
                 "Fixed,PDOPMax=1.50,SVMin=12,StdDevH=0.012m,StdDevV=0.020m");
        lines.emplace_back(line);
        snprintf(line, sizeof line,
                 "EP,TM10:00:00.0000,LA%.11f,LN%.11f,HT%.4f,RN0.0100,RE0.0100,RV0.0200,DH1.0,DV1.0,GM3,CL1",
                 lat, lon, 100.0 + i % 50);
        lines.emplace_back(line);
        snprintf(line, sizeof line, "GS,PNG%d,N %.4f,E %.4f,EL%.4f,--gnss", i, 3800000.0 + i, 450000.0 + i,
                 60.0);
        lines.emplace_back(line);
        snprintf(line, sizeof line, "SP,PNS%d,N %.4f,E %.4f,EL%.4f,--kerb", i, 5000.0 + i, 1000.0 + i, 100.0);
        lines.emplace_back(line);
        snprintf(line, sizeof line, "SS,OP0,FPT%d,AR%d.%02d000,ZE90.00000,SD%.4f,--tree", i, i % 360, i % 60,
                 10.0 + i % 100);
        lines.emplace_back(line);
    }
    return lines;
}

// NGS's .bin layout written from PROJ's egm96_15.gtx.
bool writeGeoid(const std::filesystem::path& to) {
    const auto grid = geodesytest::ReadGtx(geodesytest::kEgm96);
    if (!grid) return false;
    geodesytest::WriteNgsBin(*grid, to);
    return std::filesystem::exists(to);
}

// The project: points in the project's own id map, a set-up that reduces shots, the one engine.
class BenchReplay : public BenchReplayProject {
public:
    BenchReplay() { points.Reserve(4 * kUnits); }
    CGPSPosition* GetEngine() override { return engine; }
    CGPSPosition* engine = nullptr;
};

// The project's system with the geoid in the mapping folder.
class BenchGeodesy : public CGeodesyServices {
public:
    int GetVerticalModelKind() override { return CGPSPosition::kGeoidModel; }
    CString GetGeoidName() override { return L"egm96.bin"; }
    void ShowMessage(const CString&, const CString&) override {}
};

struct Fixture {
    Fixture() {
        char pattern[] = "/tmp/raw-replay-bench-XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root / "mapping");
        DeviceRoot::SetRoot(root);
        haveGeoid = writeGeoid(root / "mapping" / "egm96.bin");
        CGeodesyServices::Install(&geodesy);
        CReplayServices::Install(&replay);
        engine = std::make_unique<CGPSPosition>();
        engine->CheckDictionary(L"Benchmark");
        replay.engine = engine.get();
        const std::vector<std::string> lines = jobLines();
        std::ofstream text(root / "pristine.raw", std::ios::binary);
        text << "\xEF\xBB\xBF";
        for (const std::string& line : lines)
            text << line << "\r\n";
        text.close();
        CTDSRaw writer;
        writer.OpenAndReplay(L"\\pristine.rae", 1);
        writer.Open(1);
        writer.SetFlushAlways(0);
        for (const std::string& line : lines)
            writer.WriteRecord(L"%s", CString::FromUtf8(line));
        writer.Close();
    }
    ~Fixture() {
        CReplayServices::Install(nullptr);
        CGeodesyServices::Install(nullptr);
        // The engine lives to the end of the process: its lock belongs to the calling thread's
        // wait list, which is gone by the time static objects are destroyed.
        engine.release();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A fresh copy of the file (mode 4 appends to it) as the job's raw file.
    void Fresh(const char* name) {
        std::filesystem::copy_file(root / (std::string("pristine") + name),
                                   root / (std::string("job") + name),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::filesystem::path root;
    bool haveGeoid = false;
    BenchGeodesy geodesy;
    BenchReplay replay;
    std::unique_ptr<CGPSPosition> engine;
};

Fixture& fixture() {
    static Fixture made;
    return made;
}

// Reading the file's lines as the program's text (UTF-8 decoded to wide characters) and
// splitting each at its commas, nothing else.
double readAndSplit(const std::filesystem::path& file) {
    const double start = threadSeconds();
    std::ifstream in(file, std::ios::binary);
    std::size_t fields = 0;
    std::vector<std::wstring_view> parts;
    for (std::string line; std::getline(in, line);) {
        const std::wstring text = pl::sys::FromUtf8(line);
        parts.clear();
        std::wstring_view rest(text);
        for (std::size_t comma; (comma = rest.find(L',')) != std::wstring_view::npos;
             rest.remove_prefix(comma + 1))
            parts.push_back(rest.substr(0, comma));
        parts.push_back(rest);
        fields += parts.size();
    }
    benchmark::DoNotOptimize(fields);
    return threadSeconds() - start;
}

// range(0): 0 text, 1 ".rae"; range(1): the mode.
void BM_Replay(benchmark::State& state) {
    Fixture& f = fixture();
    const bool enciphered = state.range(0) == 1;
    const int mode = int(state.range(1));
    const char* extension = enciphered ? ".rae" : ".raw";
    const CString path = enciphered ? L"\\job.rae" : L"\\job.raw";
    if (mode == CTDSRaw::ReplayRecomputeGnss && !f.haveGeoid) {
        state.SkipWithError("egm96_15.gtx is missing");
        return;
    }
    CTDSRaw raw;
    f.Fresh(extension);
    raw.OpenAndReplay(path, CTDSRaw::ReplayRebuild);
    // Each replay is paired with a bare reading of the same file in the same iteration.
    std::vector<double> ours, bare;
    const bool againstFloor = !enciphered && mode == CTDSRaw::ReplayAddMissing;
    for (auto _ : state) {
        state.PauseTiming();
        f.Fresh(extension);
        state.ResumeTiming();
        const double start = threadSeconds();
        if (raw.ReplayFile(mode) != 1) state.SkipWithError("the replay failed");
        ours.push_back(threadSeconds() - start);
        state.PauseTiming();
        bare.push_back(readAndSplit(f.root / "pristine.raw"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kUnits * 5 + 4));
    state.counters["replay_ms"] = median(ours) * 1e3;
    state.counters["x_read_split"] = median(ours) / median(bare);
    state.counters["ratio_to_limit"] =
        againstFloor ? median(ours) / median(bare) / kLimitTimesReadSplit : median(ours) / kWholeFileSeconds;
}
BENCHMARK(BM_Replay)
    ->ArgsProduct({{0, 1}, {CTDSRaw::ReplayAddMissing, CTDSRaw::ReplayRebuild, CTDSRaw::ReplayRecomputeGnss}})
    ->Unit(benchmark::kMillisecond);

} // namespace
