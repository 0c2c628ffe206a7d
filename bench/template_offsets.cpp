// A template's cross-section is drawn and staked by the offsets of every zone edge at a station;
// each offset walks the zones outward by priority, so the cost grows with the square of the zones.
// One station's offsets are what a cross-section drawn at a step of the station needs: ratio_to_limit
// is the median run of 1,000 stations, on the thread's processor clock, per station over a 16 ms
// frame, at most 1 within it.
#include "Measure.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Zone.h"
#include "shared-library/model/ZoneSlope.h"
#include "shared-library/model/ZoneWidth.h"
#include "shared-library/model/Zones.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kZones = 30;
constexpr int kStations = 1000;
constexpr double kLength = 1000.0;
constexpr double kFrameSeconds = 0.016;

// Thirty zones listed outermost first, so the priority search cannot stop early, each with a
// widening and a slope entry over the middle of the road.
Zones& thirtyZoneTemplate() {
    static Zones zones;
    if (zones.zone().GetCount()) return zones;
    for (int i = 0; i < kZones; ++i) {
        auto* zone = new Zone(&zones);
        zone->setPriority(kZones - i);
        zone->setStaStart(0);
        zone->setStaEnd(kLength);
        zone->setStartWidth(1.0 + i % 4);
        zone->setEndWidth(1.5 + i % 3);
        zone->setStartVertValue(i % 2 ? -2.0 : 0.05);
        zone->setEndVertValue(i % 2 ? -3.0 : 0.10);
        zone->setStartVertType(i % 2 ? EnumZoneVertType::kSlope : EnumZoneVertType::kVertDistance);
        zone->setEndVertType(zone->getStartVertType());
        auto* width = new ZoneWidth(zone);
        width->setStaStart(400);
        width->setStaEnd(600);
        width->setStartWidth(2);
        width->setEndWidth(3);
        zone->zonewidth().AddTail(width);
        auto* slope = new ZoneSlope(zone);
        slope->setStaStart(300);
        slope->setStaEnd(700);
        slope->setStartVertValue(-2);
        slope->setStartVertType(EnumZoneVertType::kSlope);
        slope->setEndVertValue(-4);
        slope->setEndVertType(EnumZoneVertType::kSlope);
        zone->zoneslope().AddTail(slope);
        zones.zone().AddTail(zone);
    }
    return zones;
}

// Horizontal and vertical offsets of every zone edge at 1,000 stations, at the station's widths
// and slopes (mode 1) and of the nominal template (mode 0).
void ZoneEdgeOffsets(benchmark::State& state) {
    const Zones& zones = thirtyZoneTemplate();
    const int mode = int(state.range(0));
    std::vector<double> runs;
    for (auto _ : state) {
        const double start = measure::threadSeconds();
        for (int s = 0; s < kStations; ++s) {
            const double station = kLength * s / kStations;
            for (int i = 0; i < kZones; ++i) {
                const Zone* zone = zones.zone().GetAt(i);
                double inner = 0.0;
                benchmark::DoNotOptimize(zones.getZoneOffset(zone, station, mode));
                benchmark::DoNotOptimize(zones.getZoneVertOffset(zone, station, &inner, mode));
            }
        }
        runs.push_back(measure::threadSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * kStations * kZones);
    state.counters["ratio_to_limit"] = measure::median(runs) / kStations / kFrameSeconds;
}
BENCHMARK(ZoneEdgeOffsets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
