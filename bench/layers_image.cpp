// Background pictures: an 8192 x 8192 JPEG and TIFF loaded as an image layer (world file, decode,
// the layer's buffer, the map's texture and shell) against the bare decode of the same file, timed
// in the same iteration. The "ratio" counter is the layer's time over the decode's (within 1.5 is
// the aim), and ratio_to_limit is that over 1.5 (at most 1 within); "peak_copies" is the peak
// resident memory the step added, in sizes of the picture's RGB bytes: the layer keeps one copy,
// the graphics' own (4 bytes a pixel, so 4/3 of a size), beside the JPEG's decoded bytes or the
// TIFF's mapped file while it is built. "decode_peak_copies" is the same for the bare decode.
#include "Measure.h"
#include "outside/plimage/CxImage.h"
#include "platform/framework/TestHarness.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/map/CBackGndMgrDlg.h"
#include "program/map/CBackGndServices.h"
#include "tests/support/PictureFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 8192;
constexpr double kRgbBytes = double(kSide) * kSide * 3;
constexpr double kLimitTimesDecode = 1.5;

struct Folder {
    Folder() : root("bench-image-") {
        const std::filesystem::path& path = root.path();
        const auto rgb = pictures::Pattern(kSide, kSide);
        pictures::WriteJpeg(path / "ortho.jpg", kSide, kSide, rgb);
        pictures::WriteTiff(path / "ortho.tif", kSide, kSide, rgb);
        for (const char* world : {"ortho.jgw", "ortho.tfw"})
            std::ofstream(path / world) << "0.1\n0\n0\n-0.1\n431000.05\n5120819.15\n";
    }
    measure::BenchFolder root;
};

const Folder& Files() {
    static const Folder folder;
    return folder;
}

long ResidentKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == field && status >> kb) return kb;
    return 0;
}

// The peak resident size is counted afresh from here.
long ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return ResidentKb("VmRSS:");
}

class ModelServices : public CMapServices {
public:
    ModelServices() { model.Init(); }
    NDCModel* GetMapModel() override { return &model; }
    NDCModel model;
};

double DecodeSeconds(const char* name, double* copies) {
    const std::filesystem::path file = Files().root.path() / name;
    const long base = ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    CxImage picture;
    if (!picture.Load(file)) return 0;
    const double seconds = measure::seconds(start);
    if (copies) *copies = double(measure::peakResidentBytes() - base * 1024) / kRgbBytes;
    return seconds;
}

void BM_ImageLayer(benchmark::State& state, const char* name, const wchar_t* extension) {
    TestHarness harness(240, 320);
    ModelServices map;
    CMapServices::Install(&map);
    const CString path = CString(L"\\") + CString(std::wstring(name, name + std::strlen(name)));
    std::vector<double> layer, decode;
    double copies = 0, decodeCopies = 0;
    for (auto _ : state) {
        // The decode alone beside every layer load, so the ratio sees the same machine load.
        decode.push_back(DecodeSeconds(name, &decodeCopies));
        CBackGndMgrDlg manager;
        manager.EnsureWindow();
        const long base = ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        manager.LoadLayer(path, CBackGndMgrDlg::FileNameOf(path), extension, L"1,100");
        const double seconds = measure::seconds(start);
        copies = double(measure::peakResidentBytes() - base * 1024) / kRgbBytes;
        if (manager.CountImageLayers() != 1) state.SkipWithError("the picture was not loaded");
        layer.push_back(seconds);
        state.SetIterationTime(seconds);
        state.PauseTiming();
        for (const auto& node : manager.Nodes())
            if (node->kind == RecTree::kImageNode) manager.RemoveImageGraphics(*node);
        manager.ClearLayers();
        state.ResumeTiming();
    }
    const double ratio = layer.empty() ? 0 : measure::median(layer) / measure::median(decode);
    state.counters["ratio"] = ratio;
    state.counters["ratio_to_limit"] = ratio / kLimitTimesDecode;
    state.counters["decode_ms"] = measure::median(decode) * 1000;
    state.counters["peak_copies"] = copies;
    state.counters["decode_peak_copies"] = decodeCopies;
    CMapServices::Install(nullptr);
}

BENCHMARK_CAPTURE(BM_ImageLayer, jpeg, "ortho.jpg", L".jpg")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ImageLayer, tiff, "ortho.tif", L".tif")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
