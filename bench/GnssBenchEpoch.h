#pragma once
// What the GNSS benchmarks share: a conversion engine on the project system UTM83-11 in a device
// folder of its own, and an RTK fixed epoch with 100 satellites that moves a little each call.
#include "Measure.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnssdata/G2Data.h"

#include <cstdlib>
#include <filesystem>

namespace gnssbench {

inline constexpr int kSatellites = 100;

inline CGPSPosition& Engine() {
    static CGPSPosition* position = [] {
        // Removed when the benchmark ends.
        static const measure::BenchFolder folder("gnss-bench-");
        std::filesystem::create_directories(folder.path() / "mapping");
        auto* made = new CGPSPosition();
        made->CheckDictionary(L"Benchmark");
        CString error;
        if (!made->SetCoordSys(L"UTM83-11", CGPSPosition::kEllipsoidWgs84, CString(), &error)) std::abort();
        return made;
    }();
    return *position;
}

// The satellites are added once: later calls only move the fix.
inline void FillEpoch(G2Data& data, int epoch) {
    data.position.solutionType = G2Solution::kFixed;
    data.position.geodetic = {34.5 + epoch * 1e-7, -117.5, 512.3, 0.01, 0.01, 0.02};
    data.position.speed = -99.0;
    data.position.course = -99.0;
    if (data.satellites.GetCount() == kSatellites) return;
    for (int i = 0; i < kSatellites; ++i) {
        G2DataSatellite s;
        s.prn = i % 32 + 1;
        s.constellation = 4 << (i / 32);
        s.elevation = i % 90;
        s.azimuth = (i * 37) % 360;
        s.used = i % 3 != 0;
        data.satellites.AddSatellite(s, 0);
    }
}

} // namespace gnssbench
