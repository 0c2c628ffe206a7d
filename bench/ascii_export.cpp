// The ASCII export and the GNSS report, where the user waits on a progress window.
// BM_AsciiExport: a project of n points with a raw file of n GNSS point records through an own
// format (the raw file is read and merged), set against reading that raw file with
// CRawFileReader and writing as many lines through CTextFile, timed before each export:
// ratio_to_limit is at most 1 within 3x; exponent is how the export's time grows from 10^5 to 10^6
// points (time as the points to that power; floor_exponent the floor's), exponent_to_limit at most 1
// within 1.1. BM_GnssReport: the GNSS report of a 10 MB raw file set
// against the bare report-mode replay of that file, interleaved, each report writing a new page:
// ratio_to_limit is at most 1 within 2x. x_page_floor is what no report gets under: the bare
// replay and writing the same page through the report base, over the bare replay.
#include "Measure.h"
#include "platform/system/DeviceRoot.h"
#include "program/exchange/CExportServices.h"
#include "program/exchange/ascii/CAsciiOutEngine.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "program/exchange/gnssreport/CExportGnssReport.h"
#include "program/raw/CRawFileReader.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using measure::threadSeconds;

constexpr std::uintmax_t kReportBytes = 10u << 20;

class BenchPoints : public CExportPoints {
public:
    explicit BenchPoints(int count) {
        points_.reserve(size_t(count));
        index_.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            auto point = std::make_unique<CgPoint>();
            point->setName(FormatText(L"%d", i));
            point->setNorthing(5000.0 + i), point->setEasting(1000.0 + i), point->setElevation(100.0);
            index_.emplace(point->getName(), point.get());
            points_.push_back(std::move(point));
        }
    }
    CgPoint* FindPoint(const CString& id) const override {
        const auto found = index_.find(id);
        return found == index_.end() ? nullptr : found->second;
    }
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) const override {
        for (const auto& point : points_)
            visit(*point);
    }

private:
    // Hashed as the project's point index hashes, keeping each id's hash in the table.
    struct IdHash {
        size_t operator()(const CString& id) const { return std::hash<CString>()(id); }
    };
    std::vector<std::unique_ptr<CgPoint>> points_;
    std::unordered_map<CString, CgPoint*, IdHash> index_;
};

const std::filesystem::path& folder() {
    static const measure::BenchFolder root("pl-bench-export-");
    return root.path();
}

void writeExportRaw(int count) {
    std::ofstream out(folder() / "export.raw", std::ios::binary);
    char line[160];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "GS,PN%d,N %.4f,E %.4f,EL100.0000,--gnss\r\n", i, 5000.0 + i,
                      1000.0 + i);
        out << line;
    }
}

// Reading the raw file and writing as many lines of the same fields.
double readAndWrite(int count) {
    const double start = threadSeconds();
    CRawFileReader reader;
    reader.Open(L"\\export.raw", nullptr);
    std::unique_ptr<CTextFile> file = CTextFile::Open(L"\\bare.txt", L"w");
    CString record;
    int lines = 0;
    while (reader.Read(record) == CRawFileReader::kRecord) {
        file->Write(record + L"\n");
        ++lines;
    }
    file->Close();
    benchmark::DoNotOptimize(lines == count);
    return threadSeconds() - start;
}

// The export grows linearly with the points, within the noise: from 10^5 to 10^6 points its time's
// exponent is at most 1.1.
constexpr double kLinearExponent = 1.1;

void BM_AsciiExport(benchmark::State& state) {
    const int count = int(state.range(0));
    folder();
    writeExportRaw(count);
    const BenchPoints points(count);
    CAsciiOutFormatCollection formats(nullptr);
    auto own = std::make_unique<CAsciiOutFormat>();
    const std::vector<int> kinds = {1, 2, 3, 4, 5};
    own->Set(L"Own", &kinds, 0, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kGpsTime);
    formats.Add(std::move(own));
    CAsciiOutSpec spec(&formats);
    spec.SetOutputFormat(L"Own");
    // Each export is timed beside a floor of its own, so that a change in the machine's load
    // between them moves both.
    std::vector<double> ours, bare;
    for (auto _ : state) {
        bare.push_back(readAndWrite(count));
        CAsciiOutEngine engine;
        CString message, error;
        const double start = threadSeconds();
        if (engine.Export(L"\\export.txt", L"\\export.raw", &spec, &points, &message, &error, nullptr) != 1)
            state.SkipWithError("the export failed");
        ours.push_back(threadSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * count);
    const double ratio = measure::median(ours) / measure::median(bare);
    state.counters["x_read_write"] = ratio;
    state.counters["ratio_to_limit"] = ratio / 3.0;
    // How the time grows from the smaller size to this one: 1 where it grows as the points do.
    static std::map<int, std::pair<double, double>> medians;
    medians[count] = {measure::median(ours), measure::median(bare)};
    if (const auto smaller = medians.find(count / 10); smaller != medians.end()) {
        const double exponent = std::log10(measure::median(ours) / smaller->second.first);
        state.counters["exponent"] = exponent;
        state.counters["floor_exponent"] = std::log10(measure::median(bare) / smaller->second.second);
        state.counters["exponent_to_limit"] = exponent / kLinearExponent;
    }
}
BENCHMARK(BM_AsciiExport)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

class ReportServices : public CExportServices {
public:
    ReportServices() { Install(this); }
    ~ReportServices() override { Install(nullptr); }
    CTDSRaw* GetRawFile() override { return &raw; }
    CString GetProjectCoordSys() override { return CString(); }
    CString GetVerticalModelText() override { return CString(); }
    CTDSRaw raw;
};

void writeReportRaw() {
    std::ofstream out(folder() / "report.raw", std::ios::binary);
    out << "JB,NMBENCH,DT06-15-2024,TM08:00:00\r\nMO,AD0,UN1,SF1.0000000000,EC0,EO0.0,AU0\r\n";
    char line[1024];
    for (int i = 0; std::uintmax_t(out.tellp()) < kReportBytes; ++i) {
        std::snprintf(
            line, sizeof line,
            "--GNSS Statistics RT: Obs=5,Solution=RTK Fixed,PDOPMax=1.50,SVMin=12,StdDevH=0.012m,"
            "StdDevV=0.020m,RefID=B1,RefLat=49:07:05N,RefLon=123:00:00W,RefHgt=50.0,RefFormat=RTCM3,"
            "MountPoint=MP%d\r\nAH,DC0,MA1.8,ME2,RA0.000\r\n"
            "--Antenna: Desc=ANT,True=1.850m,Meas=1.800m,ARP_V=50.0mm,ARP_H=0.0mm,NGS_ID=\"A %d\","
            "NGS_L1=1.0mm,NGS_L2=2.0mm\r\n"
            "EP,TM10:00:00.0000,LA49.10000000000,LN-123.00000000000,HT100.0000,RN0.0100,RE0.0100,"
            "RV0.0200,DH1.0,DV1.0,GM3,CL1\r\nGS,PNG%d,N %.4f,E %.4f,EL60.0000,--gnss\r\n",
            i / 50, i / 200, i, 3800000.0 + i, 450000.0 + i);
        out << line;
    }
}

// A written page's lines put again through the report base, under the same title.
class PageCopy : public CExportReportBase {
public:
    explicit PageCopy(const std::filesystem::path& page) {
        std::ifstream in(page, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t start = text.find("<pre>\n", text.find("</h1>")) + 6;
        const size_t end = text.rfind("</pre>\n</div>");
        for (size_t at = start, feed; at < end && (feed = text.find('\n', at)) < end; at = feed + 1)
            lines_.emplace_back(text, at, feed - at);
    }
    int Write(const CString& path, const CString& title) {
        m_title = title;
        if (!BeginPage(path)) return 0;
        for (const std::string& line : lines_)
            PutHtml(line), EndLine();
        return EndPage();
    }

private:
    std::vector<std::string> lines_;
};

void BM_GnssReport(benchmark::State& state) {
    folder();
    writeReportRaw();
    ReportServices services;
    services.raw.OpenAndReplay(L"\\report.raw", CTDSRaw::ReplayRebuild);
    std::vector<double> ours, bare;
    for (auto _ : state) {
        double start = threadSeconds();
        services.raw.ReplayFile(CTDSRaw::ReplayReport, CString(), 1);
        bare.push_back(threadSeconds() - start);
        // A report is made once of a day's job: each run writes a new page.
        std::filesystem::remove(folder() / "report.html");
        CExportGnssReport report;
        start = threadSeconds();
        if (report.Export(L"\\report.html", L"GNSS report", 0) != 1) state.SkipWithError("the report failed");
        ours.push_back(threadSeconds() - start);
    }
    state.SetBytesProcessed(state.iterations() *
                            std::int64_t(std::filesystem::file_size(folder() / "report.raw")));
    PageCopy copy(folder() / "report.html");
    std::vector<double> pageWrites;
    for (int i = 0; i < 3; ++i) {
        std::filesystem::remove(folder() / "copy.html");
        const double start = threadSeconds();
        if (copy.Write(L"\\copy.html", L"GNSS report") != 1) state.SkipWithError("the page copy failed");
        pageWrites.push_back(threadSeconds() - start);
    }
    const double ratio = measure::median(ours) / measure::median(bare);
    state.counters["x_replay"] = ratio;
    state.counters["x_page_floor"] =
        (measure::median(bare) + measure::median(pageWrites)) / measure::median(bare);
    state.counters["ratio_to_limit"] = ratio / 2.0;
}
BENCHMARK(BM_GnssReport)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
