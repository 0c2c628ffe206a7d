// Apply of the total-station calibration: every chosen point is moved by the fitted similarity,
// stored again and recorded with its AP record in the raw file (flush-through off). The same walk
// storing the points where they are is the yardstick; the printed ratio_to_limit is the move's
// time over twice the yardstick's.
#include "Measure.h"
#include "platform/system/DeviceRoot.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/calibration/CalibrationPointMove.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 10000;

// The point store: the moved coordinates go back into the point.
class BenchServices : public CCalibrationServices {
public:
    CTDSRaw* GetRawFile() override { return raw; }
    int StoreMovedPoint(const CgPoint& point, const Pnt& moved) override {
        auto& target = const_cast<CgPoint&>(point);
        target.setEasting(moved.east);
        target.setNorthing(moved.north);
        target.setElevation(moved.elev);
        return 1;
    }
    CTDSRaw* raw = nullptr;
};

class ApplyFixture {
public:
    ApplyFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-bench-apply-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
        DeviceRoot::SetRoot(root_);
        raw_.OpenAndReplay(L"\\job.raw", 1);
        raw_.SetFlushAlways(0);
        services_.raw = &raw_;
        CCalibrationServices::Install(&services_);
        for (int i = 0; i < kPoints; ++i) {
            auto p = std::make_unique<CgPoint>();
            p->setName(CString(std::to_wstring(i).c_str()));
            p->setEasting(1000.0 + i), p->setNorthing(2000.0 + i), p->setElevation(50.0);
            walk_.push_back(p.get());
            points_.push_back(std::move(p));
        }
        similarity_.Rotation = 30.0, similarity_.TransX = 500.0, similarity_.TransY = 80.0,
        similarity_.Scale = 1.0001;
    }
    ~ApplyFixture() {
        CCalibrationServices::Install(nullptr);
        raw_.Close();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    double Seconds(const CTransSimilarity* similarity) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(calibration::MovePoints(similarity, walk_, nullptr));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const CTransSimilarity* Similarity() const { return &similarity_; }

private:
    std::filesystem::path root_;
    CTDSRaw raw_;
    BenchServices services_;
    std::vector<std::unique_ptr<CgPoint>> points_;
    std::vector<CgPoint*> walk_;
    CTransSimilarity similarity_;
};

void ApplyCalibration(benchmark::State& state) {
    ApplyFixture fixture;
    std::vector<double> moved, stored;
    for (auto _ : state) {
        stored.push_back(fixture.Seconds(nullptr));
        moved.push_back(fixture.Seconds(fixture.Similarity()));
    }
    state.counters["ratio_to_limit"] = measure::median(moved) / (2.0 * measure::median(stored));
    state.SetItemsProcessed(state.iterations() * kPoints);
}

} // namespace

BENCHMARK(ApplyCalibration)->Unit(benchmark::kMillisecond)->Iterations(5);
