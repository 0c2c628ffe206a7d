// Opening a point table: open, build the name tag, sort a list column and page 20 rows, against
// shapelib reading the same table's names and northings, sorting the names and taking the 20
// greatest northings, timed in the same iteration on the thread's processor clock:
// ratio_to_limit is at most 1 within 2 times that floor, from the medians.
#include "Measure.h"
#include "outside/pldatabase/Codebase.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

// Twice the floor is allowed: medians of 6 ms here and 4 ms for shapelib give 1.5, and a
// ratio_to_limit of 0.75.
constexpr double kLimitTimesFloor = 2.0;
constexpr int kPage = 20;

const FIELD4INFO kFields[] = {{"NAME", 'C', 32, 0, 0}, {"DESC", 'C', 32, 0, 0},   {"NORTH", 'N', 16, 6, 0},
                              {"EAST", 'N', 16, 6, 0}, {"DESC_U", 'W', 64, 0, 0}, {}};
// The filter keeps deleted records out of the tag, which is why the floor skips them as well.
const TAG4INFO kTags[] = {{"NAME_TAG", "NAME", ".NOT. DELETED()", r4unique, 0}, {}};

const std::filesystem::path& root() {
    static const measure::BenchFolder folder("xbase-bench-");
    return folder.path();
}

// Builds the table once for each size; a later call finds the file and returns its name at once.
// The name starts with a backslash, which substr(1) drops to find the file under root().
std::string tableFor(long n) {
    std::string device = "\\points" + std::to_string(n) + ".dbf";
    if (std::filesystem::exists(root() / device.substr(1))) return device;
    Code4 cb;
    Data4 d;
    d.create(cb, device.c_str(), kFields, kTags);
    Field4 name(d, "NAME"), desc(d, "DESC"), north(d, "NORTH"), east(d, "EAST"), wide(d, "DESC_U");
    char text[40];
    for (long i = 0; i < n; ++i) {
        d.appendStart();
        d.blank();
        // 7919 is prime and divides neither table size, so each number from 1 to n comes once, in
        // scattered order: with n = 10000 the first three are 1, 7920 and 5839. Padding to the
        // field's 32 characters makes text order equal number order.
        std::snprintf(text, sizeof text, "%32ld", (i * 7919) % n + 1);
        name.assign(text);
        std::snprintf(text, sizeof text, "code %ld", i % 97);
        desc.assign(text);
        wide.assignUnicode(L"\u00e9dge");
        // The northings are scattered in the same way and do not repeat: with n = 10000, record 1
        // gets 5000 + 4729 / 3 = 6576.333333.
        north.assignDouble(5000.0 + double((i * 104729) % n) / 3.0);
        east.assignDouble(1000.0 + double(i));
        d.append();
    }
    d.close();
    return device;
}

double openIndexSortPage(const std::string& path) {
    const double start = threadSeconds();
    Code4 cb;
    cb.autoOpen = 0;
    Data4 d;
    d.open(cb, path.c_str());
    Index4 index;
    index.open(d);
    // Builds the tag anew in every run, so its cost is in the measured time even though the table
    // was created with it.
    d.reindex();
    d.select("NAME_TAG");
    // The sort expression below names the table by this alias, so it has to be set first.
    d.alias("Alias");
    Relate4set rel(d);
    rel.skipEnable(1);
    rel.sortSet("DESCEND(Alias->NORTH)");
    Field4 north(d, "NORTH");
    double sum = 0;
    int rc = rel.top();
    for (int row = 0; row < kPage && rc == r4success; ++row, rc = rel.skip(1))
        sum += north.getDouble();
    benchmark::DoNotOptimize(sum);
    // Closing comes before the clock is read, so its cost counts too.
    d.close();
    return threadSeconds() - start;
}

// The floor: the names read and sorted as the tag orders them, the northings read and the page's
// worth of the greatest taken.
double shapelibSortPage(const std::filesystem::path& file) {
    const double start = threadSeconds();
    DBFHandle dbf = DBFOpen(file.c_str(), "rb");
    const int name = DBFGetFieldIndex(dbf, "NAME"), north = DBFGetFieldIndex(dbf, "NORTH");
    const int count = DBFGetRecordCount(dbf);
    std::vector<std::string> names;
    std::vector<double> northings;
    names.reserve(size_t(count));
    northings.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        if (DBFIsRecordDeleted(dbf, i)) continue;
        // shapelib hands out a buffer that its next read reuses; emplace_back copies the text in
        // time.
        names.emplace_back(DBFReadStringAttribute(dbf, i, name));
        northings.push_back(DBFReadDoubleAttribute(dbf, i, north));
    }
    DBFClose(dbf);
    std::sort(names.begin(), names.end());
    // A table with fewer than 20 records gives a shorter page instead of an iterator past the end.
    const auto page = northings.begin() + std::min<std::ptrdiff_t>(kPage, std::ssize(northings));
    std::partial_sort(northings.begin(), page, northings.end(), std::greater<>());
    double sum = 0;
    for (auto at = northings.begin(); at != page; ++at)
        sum += *at;
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(names.data());
    return threadSeconds() - start;
}

void BM_OpenIndexSortPage(benchmark::State& state) {
    const long n = long(state.range(0));
    // The table is made before the loop, so creating it is in neither measurement.
    const std::string path = tableFor(n);
    const std::filesystem::path file = root() / path.substr(1);
    std::vector<double> ours, floor;
    // Both sides run in each iteration, so a slow spell of the machine tends to hit both, and the
    // medians drop single outliers.
    for (auto _ : state) {
        ours.push_back(openIndexSortPage(path));
        floor.push_back(shapelibSortPage(file));
    }
    state.SetComplexityN(n);
    state.counters["shapelib_ms"] = median(floor) * 1e3;
    state.counters["x_shapelib"] = median(ours) / median(floor);
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
}

} // namespace

// The time and the N log N fit that the library reports cover both sides together; the counters
// tell them apart.
BENCHMARK(BM_OpenIndexSortPage)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Complexity(benchmark::oNLogN);
