// Loading a project rebuilds the point attribute table through one write per attribute per
// point; with many distinct descriptions the lookup of an equal record must stay constant-time.
// The floor is the same writes into a plain table of the same records, kept in a deque and found
// through a standard hash map, timed in the same iteration on the thread's processor clock:
// ratio_to_limit is at most 1 within 2 times the floor, from the medians.
#include "Measure.h"
#include "shared-library/model/CEPDManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cwchar>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr double kLimitTimesFloor = 2.0;
const wchar_t* const kCodes[] = {L"FENCE", L"CP", L"WALL", L"TREE", L"EP"};

// The record's values as the program's record holds them: its texts, numbers and flags.
struct PlainRecord {
    std::array<std::wstring, 8> texts; // desc, code, and the six the load leaves empty
    std::array<int, 6> numbers{};      // state, geometry, DTM attribute, role, ...
    unsigned flags = 0;
    bool operator==(const PlainRecord&) const = default;
};

// Records are found by their values through the pointers the map keeps.
struct PlainHash {
    size_t operator()(const PlainRecord* r) const {
        size_t seed = std::hash<unsigned>()(r->flags);
        const auto mix = [&seed](size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
        for (const std::wstring& text : r->texts)
            mix(std::hash<std::wstring>()(text));
        for (int n : r->numbers)
            mix(std::hash<int>()(n));
        return seed;
    }
};

struct PlainEqual {
    bool operator()(const PlainRecord* a, const PlainRecord* b) const { return *a == *b; }
};

// Points hold an index; a write copies the point's record, changes it and points the index at
// an equal record, appending the copy when there is none.
class PlainTable {
public:
    PlainTable() { positions_.emplace(&records_.emplace_back(), 0); }
    template <class Change> void write(int& index, Change change) {
        PlainRecord changed = records_[size_t(index < 0 ? 0 : index)];
        change(changed);
        if (index >= 0 && changed == records_[size_t(index)]) return;
        if (const auto found = positions_.find(&changed); found != positions_.end()) {
            index = found->second;
            return;
        }
        index = int(records_.size());
        positions_.emplace(&records_.emplace_back(std::move(changed)), index);
    }
    size_t size() const { return records_.size(); }

private:
    std::deque<PlainRecord> records_;
    std::unordered_map<const PlainRecord*, int, PlainHash, PlainEqual> positions_;
};

// Every point has its own description up to half the points, then descriptions repeat; a few
// codes and roles are shared by all.
double loadTable(int points) {
    const double start = threadSeconds();
    const int distinct = points / 2;
    CEPDManager table;
    std::vector<int> indexes(size_t(points), -1);
    for (int i = 0; i < points; ++i) {
        int* index = &indexes[size_t(i)];
        table.EPDM_SetDesc(index, CString(FormatText(L"point description %d", i % distinct)));
        table.EPDM_SetCode(index, kCodes[i % 5]);
        table.EPDM_SetRole(index, 1 + i % 3);
        table.EPDM_SetDTMAttribute(index, 12);
    }
    benchmark::DoNotOptimize(table.GetRecordCount());
    return threadSeconds() - start;
}

double loadPlainTable(int points) {
    const double start = threadSeconds();
    const int distinct = points / 2;
    PlainTable table;
    std::vector<int> indexes(size_t(points), -1);
    wchar_t text[64];
    for (int i = 0; i < points; ++i) {
        int& index = indexes[size_t(i)];
        std::swprintf(text, 64, L"point description %d", i % distinct);
        const std::wstring desc(text);
        table.write(index, [&](PlainRecord& r) { r.texts[0] = desc, r.flags |= 1u; });
        table.write(index, [&](PlainRecord& r) { r.texts[1] = kCodes[i % 5], r.flags |= 2u; });
        table.write(index, [&](PlainRecord& r) { r.numbers[3] = 1 + i % 3, r.flags |= 4u; });
        table.write(index, [&](PlainRecord& r) { r.numbers[2] = 12, r.flags |= 8u; });
    }
    benchmark::DoNotOptimize(table.size());
    return threadSeconds() - start;
}

void LoadPoints(benchmark::State& state) {
    const int points = int(state.range(0));
    std::vector<double> ours, plain;
    for (auto _ : state) {
        ours.push_back(loadTable(points));
        plain.push_back(loadPlainTable(points));
    }
    state.SetItemsProcessed(state.iterations() * points);
    state.counters["plain_ms"] = median(plain) * 1e3;
    state.counters["x_plain"] = median(ours) / median(plain);
    state.counters["ratio_to_limit"] = median(ours) / median(plain) / kLimitTimesFloor;
}

} // namespace

BENCHMARK(LoadPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
