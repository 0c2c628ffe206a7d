// What the surveyor waits for at each shot and at the averaging report, each against its floor
// timed in the same iteration on the thread's processor clock, ratio_to_limit at most 1 within 2
// times the floor (medians): a sideshot stored by the measurement controller in a project whose
// 10^5 ids run without a gap, against the point store storing at an id known to be free; and the
// point-averaging report of 1,000 averaged points of 10 observations each, against a plain loop
// that works out the same spreads and differences, formats the same numbers into as many lines
// in columns with std::to_chars and writes them with stdio. write_lines_ms is the report's own lines written
// one by one through the text file layer.
#include "BenchProject.h"
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/CPntAverageReport.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bench_project::kRun;
using measure::median;
using measure::threadSeconds;

constexpr double kLimitTimesFloor = 2.0;

T2& reducingDriver() {
    static T2 driver;
    return driver;
}

bench_project::Project& project() {
    static bench_project::Project p("measure-store", reducingDriver());
    return p;
}

// Each iteration stores a sideshot, which checks its id is still free, stores and moves the id
// on past the run; then the store alone at an id nobody uses.
void BM_SideshotAfterARunOfIds(benchmark::State& state) {
    TraverseCtrl& controller = *project().App().GetTraverseCtrl();
    controller.SetNextPointId(L"1", 0, 0);
    CStorePointServices& store = CStorePointServices::Current();
    StoreAttributes measured;
    measured.role = 1;
    long id = 10 * kRun;
    Shot shot;
    shot.InitShot(45, 90, 12.5, 1.5);
    int stored = 0;
    std::vector<double> sideshots, stores;
    for (auto _ : state) {
        double start = threadSeconds();
        stored += controller.StoreSideshot(shot);
        sideshots.push_back(threadSeconds() - start);
        Pnt p(1012.3, 2045.6, 50.0);
        p.SetIdTxt(CString(FormatText(L"%ld", ++id)), nullptr);
        start = threadSeconds();
        store.StorePoint(p, 0, measured, 0);
        stores.push_back(threadSeconds() - start);
    }
    state.SetItemsProcessed(stored);
    state.counters["store_us"] = median(stores) * 1e6;
    state.counters["x_store"] = median(sideshots) / median(stores);
    state.counters["ratio_to_limit"] = median(sideshots) / median(stores) / kLimitTimesFloor;
}
BENCHMARK(BM_SideshotAfterARunOfIds)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// 1,000 averaged points of 10 observations, once.
void averagers() {
    static bool made = false;
    if (made) return;
    made = true;
    CCoordAv_CollectionManager& manager = project().App().GetCoordAvManager();
    for (int i = 1; i <= 1000; ++i) {
        auto averager =
            std::make_unique<CCoordAverager>(project().Doc().GetPoints()->GetPoint(FormatText(L"%d", i)));
        for (int k = 0; k < 10; ++k) {
            Pnt o(1000.0 + i % 1000 + k * 0.001, 2000.0 + i / 1000 - k * 0.001, 50.0 + k * 0.002);
            averager->AddObservation(o, k % 4 ? 1 : 0, k % 2 ? 1 : 2, L"2026-12-27T10:20:30");
        }
        manager.AddAverager(averager);
    }
}

// An averaged point as the floor of the report reads it: the project point and its observations.
struct PlainAverage {
    std::string id; // UTF-8, as the file holds it
    double north = 0, east = 0, elevation = 0;
    struct Observation {
        std::string stamp;
        double north = 0, east = 0, elevation = 0;
    };
    std::vector<Observation> observations;
};

std::vector<PlainAverage> plainAverages() {
    std::vector<PlainAverage> plain;
    const CCoordAv_CollectionManager& manager = project().App().GetCoordAvManager();
    for (int i = 0; i < manager.GetCount(); ++i) {
        const CCoordAverager& averager = *manager.GetAt(i);
        Pnt p;
        averager.GetPoint()->getPnt(&p);
        PlainAverage& a = plain.emplace_back(
            PlainAverage{pl::sys::ToUtf8(p.GetIdTxt().view()), p.north, p.east, p.elev, {}});
        for (int k = 0; k < averager.GetCount(); ++k) {
            const CCoordAv_Point& o = *averager.GetObservation(k);
            a.observations.push_back({pl::sys::ToUtf8(o.GetTimeStamp().view()), o.GetPnt()->north,
                                      o.GetPnt()->east, o.GetPnt()->elev});
        }
    }
    return plain;
}

// Appends the value with three decimals, a blank before it when it is not negative.
void appendFixed(std::string& line, double value, bool signColumn) {
    if (signColumn && value >= 0) line += ' ';
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3).ptr;
    line.append(digits, end);
}

// Appends the text padded with blanks to the width.
void appendPadded(std::string& line, std::string_view text, size_t width) {
    line += text;
    if (text.size() < width) line.append(width - text.size(), ' ');
}

// The floor of the report: for each point its coordinates and spreads, then a line an observation
// with its time and its three differences in columns as wide as their widest, formatted with
// std::to_chars and written with stdio.
double plainReport(const std::vector<PlainAverage>& averages, const std::string& path) {
    const double start = threadSeconds();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::string line;
    std::vector<std::string> differences;
    const auto put = [out, &line] {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
        line.clear();
    };
    const char* const labels[] = {"North", "East", "Elevation"};
    for (const PlainAverage& a : averages) {
        double sums[3] = {0, 0, 0};
        for (const auto& o : a.observations) {
            const double d[3] = {o.north - a.north, o.east - a.east, o.elevation - a.elevation};
            for (int axis = 0; axis < 3; ++axis)
                sums[axis] += d[axis] * d[axis];
        }
        const double n = double(a.observations.size());
        appendPadded(line, "Point:", 11);
        appendPadded(line, a.id, 13);
        line += "Description";
        put();
        const double values[] = {a.north, a.east, a.elevation};
        for (int axis = 0; axis < 3; ++axis) {
            appendPadded(line, labels[axis], 11);
            appendFixed(line, values[axis], false);
            line += "   SD ";
            appendPadded(line, labels[axis], 11);
            appendFixed(line, std::sqrt(sums[axis] / n), false);
            put();
        }
        line += "Status:    Weighted";
        put();
        // The differences formatted first: their columns are as wide as the widest.
        differences.clear();
        size_t widths[3] = {0, 0, 0};
        for (const auto& o : a.observations) {
            const double d[3] = {a.north - o.north, a.east - o.east, a.elevation - o.elevation};
            for (int axis = 0; axis < 3; ++axis) {
                std::string& text = differences.emplace_back();
                appendFixed(text, d[axis], true);
                widths[axis] = std::max(widths[axis], text.size());
            }
        }
        const char* const marks[] = {" dN:", " dE:", " dZ:"};
        for (size_t i = 0; i < a.observations.size(); ++i) {
            line += "-- Obs ";
            line += std::to_string(i + 1);
            line += " (";
            line += a.observations[i].stamp;
            line += ')';
            for (int axis = 0; axis < 3; ++axis) {
                line += marks[axis];
                appendPadded(line, differences[3 * i + size_t(axis)], widths[axis] + 1);
            }
            put();
        }
        put();
    }
    std::fclose(out);
    return threadSeconds() - start;
}

// The report's own lines written one by one through the text file layer.
double linesThroughTheTextFileLayer(const std::vector<CString>& lines) {
    const double start = threadSeconds();
    std::unique_ptr<CTextFile> file = CTextFile::Open(L"\\QV Projects\\lines.txt", L"w+c,ccs=UTF-8");
    for (const CString& line : lines)
        file->Write(line + L"\n");
    benchmark::DoNotOptimize(file->Close());
    return threadSeconds() - start;
}

void BM_AverageReport(benchmark::State& state) {
    averagers();
    const std::vector<PlainAverage> plain = plainAverages();
    CPntAverageReport built;
    built.BuildLines();
    const std::vector<CString> lines = built.GetLines();
    const std::string plainPath = (DeviceRoot::Root() / "QV Projects" / "plain.txt").string();
    std::vector<double> reports, floor, written;
    for (auto _ : state) {
        const double start = threadSeconds();
        {
            CPntAverageReport report;
            benchmark::DoNotOptimize(report.Export(L"\\QV Projects\\average.html", L"Average report", 1));
        }
        reports.push_back(threadSeconds() - start);
        floor.push_back(plainReport(plain, plainPath));
        written.push_back(linesThroughTheTextFileLayer(lines));
    }
    state.counters["lines"] = double(lines.size());
    state.counters["plain_ms"] = median(floor) * 1e3;
    state.counters["write_lines_ms"] = median(written) * 1e3;
    state.counters["x_plain"] = median(reports) / median(floor);
    state.counters["ratio_to_limit"] = median(reports) / median(floor) / kLimitTimesFloor;
}
BENCHMARK(BM_AverageReport)->Unit(benchmark::kMillisecond);

} // namespace
