// The raw file editor over a day's raw file of 50,000 records: loading and showing the rows and
// rewriting the file from them (with its numbered backup), set against reading and writing the
// same lines with the text file layer alone: ratio_to_limit is at most 1 within 2x.
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/raw/CRawToolbar.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/computation/CTextFile.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr int kRecords = 50000;

class Fixture {
public:
    Fixture() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-raw-editor-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // From here a device path such as \job.raw names the file that Fresh() copies into root.
        DeviceRoot::SetRoot(root);
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        std::ofstream out(root / "pristine.raw", std::ios::binary);
        // The file starts with the UTF-8 byte order mark; binary mode keeps that and the CR LF
        // line ends exactly as written.
        out << "\xEF\xBB\xBF";
        char line[256];
        for (int i = 0; i < kRecords; ++i) {
            // Each five records hold one SP, one note and three SS lines. Record 62 is an SS line
            // with FPT62, AR62.02000 and SD72.0000.
            if (i % 5 == 0)
                snprintf(line, sizeof line, "SP,PNS%d,N %.4f,E %.4f,EL100.0000,--kerb", i, 5000.0 + i,
                         1000.0 + i);
            else if (i % 5 == 1)
                snprintf(line, sizeof line,
                         "--GNSS Statistics RT: Obs=5,Solution=RTK Fixed,PDOPMax=1.50,SVMin=12");
            else
                snprintf(line, sizeof line, "SS,OP0,FPT%d,AR%d.%02d000,ZE90.00000,SD%.4f,--tree", i, i % 360,
                         i % 60, 10.0 + i % 100);
            out << line << "\r\n";
        }
    }
    ~Fixture() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // The job's raw file afresh, without the backups of an earlier run.
    void Fresh() {
        for (const auto& entry : std::filesystem::directory_iterator(root))
            if (entry.path().filename().string().find("_bak") != std::string::npos)
                std::filesystem::remove(entry.path());
        // job.raw is still there from the previous iteration, so the copy must be allowed to
        // replace it.
        std::filesystem::copy_file(root / "pristine.raw", root / "job.raw",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path root;
};

// The same lines read and written through the text file layer, nothing else.
double readAndWrite() {
    const double start = threadSeconds();
    std::vector<CString> lines;
    auto in = CTextFile::Open(L"\\pristine.raw", L"r");
    // A failed open ends the loop at once, with no lines read.
    for (CString line; in && in->ReadLine(line, 1024);)
        lines.push_back(line);
    in.reset();
    auto out = CTextFile::Open(L"\\copy.raw", L"wc,ccs=UTF-8");
    for (const CString& line : lines)
        out->Write(line);
    // Closing comes before the clock is read, so its cost is part of the floor.
    out->Close();
    return threadSeconds() - start;
}

void BM_EditorLoadShowRewrite(benchmark::State& state) {
    static Fixture f;
    TestHarness harness(240, 320, 96);
    SurveyUtilityTestApp app;
    app.GetHiDpi()->InitScaling();
    CTDSRaw raw;
    // job.raw does not exist until this copy is made, so it has to come before OpenAndReplay.
    f.Fresh();
    raw.OpenAndReplay(L"\\job.raw", CTDSRaw::ReplayPlain);
    CRawToolbar editor(raw);
    editor.ShowModeless(1);
    std::vector<double> ours, bare;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration rewrote job.raw and left a backup, so both are reset outside the
        // benchmark's timing.
        f.Fresh();
        state.ResumeTiming();
        const double start = threadSeconds();
        editor.Load();
        // RDW_UPDATENOW paints before the call returns, which puts the drawing inside the timed
        // span.
        editor.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // BackupFile is the timed rewrite as well as a check. It runs only when the row count is
        // right, since the || stops at a mismatch.
        if (editor.GetRowCount() != kRecords || raw.BackupFile(nullptr) != 1)
            state.SkipWithError("load or rewrite failed");
        ours.push_back(threadSeconds() - start);
        state.PauseTiming();
        bare.push_back(readAndWrite());
        state.ResumeTiming();
    }
    editor.DestroyModeless();
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["x_text_file"] = median(ours) / median(bare);
    // A median load and rewrite of 1.5 times the bare pass gives 0.75 here.
    state.counters["ratio_to_limit"] = median(ours) / median(bare) / 2.0;
}
BENCHMARK(BM_EditorLoadShowRewrite)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
