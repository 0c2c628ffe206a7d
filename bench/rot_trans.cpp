// Rotate, translate and scale of 50,000 points named by a range of three comma parts: three
// passes, an undo copy per point, a store per point and pass, an AP record per point (flush-through
// off). The yardstick is the same points stored in place once each with their AP records; the
// printed ratio_to_limit is the run's time over twice the yardstick's.
#include "Measure.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "program/cogo/CPageRotTrans.h"
#include "program/cogo/CRotTransServices.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

constexpr int kPoints = 50000;
constexpr const wchar_t* kRange = L"1-20000, 20001..40000, 40001-50000";

// The point store: the id is looked up and the record written into the point, as the project's
// store does.
class BenchServices : public CRotTransServices {
public:
    CgPointsQV* GetPointGroup() override { return &group; }
    int StorePoint(Pnt& p, int role, int dtm, int surveyType, int zone) override {
        CgPoint* point = nullptr;
        if (!group.GetPointMap().Lookup(p.GetIdTxt(), point, 1)) return 0;
        point->setEasting(p.east);
        point->setNorthing(p.north);
        point->setElevation(p.elev);
        point->setRole(role);
        point->setDTMAttribute(dtm);
        point->setPntSurv(surveyType);
        point->setZoneNumber(UINT(zone));
        return 1;
    }
    CTDSRaw* GetRawFile() override { return raw; }

    CgPointsQV group{nullptr};
    CTDSRaw* raw = nullptr;
};

class RotTransFixture {
public:
    RotTransFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-bench-rottrans-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
        DeviceRoot::SetRoot(root_);
        raw_.OpenAndReplay(L"\\job.raw", 1);
        // The project keeps its raw file open while it is open.
        raw_.Open(1);
        raw_.SetFlushAlways(0);
        services_.raw = &raw_;
        CRotTransServices::Install(&services_);
        ModalResponders::SetEndUnanswered(true);
        services_.group.GetPointMap().Reserve(kPoints);
        for (int i = 1; i <= kPoints; ++i) {
            auto* point = new CgPoint(&services_.group);
            const CString id(std::to_wstring(i).c_str());
            point->setName(id);
            point->setEasting(1000.0 + i % 300), point->setNorthing(2000.0 + i / 300),
                point->setElevation(50.0);
            services_.group.GetPointMap().SetAt(id, point);
        }
        CgPoint* pivot = nullptr;
        services_.group.GetPointMap().Lookup(L"1", pivot, 1);
        CPageRotTrans::Inputs in;
        pivot->getPnt(&in.pivot);
        in.pivot.cgPoint = pivot;
        in.scaleBase = in.pivot;
        in.rotation = 0.5;
        in.scale = 1.0001;
        in.deltaEast = 0.25;
        in.deltaNorth = -0.5;
        page_.SetInputs(in);
        page_.SetRange(kRange);
    }
    ~RotTransFixture() {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        CRotTransServices::Install(nullptr);
        raw_.Close();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    double RunSeconds() {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(page_.Apply());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The points of the range stored where they are, each with its AP record.
    double StoreInPlaceSeconds() {
        const auto start = std::chrono::steady_clock::now();
        CPntNames names;
        std::vector<CPntNames::Pair> pairs;
        names.ParseRange(kRange, &pairs);
        std::vector<CgPoint*> points;
        services_.group.GetPointMap().ForEach([&](const CString& id, CgPoint* point) {
            if (names.IsInPairs(id, pairs)) points.push_back(point);
        });
        for (CgPoint* point : points) {
            Pnt p;
            point->getPnt(&p);
            services_.StorePoint(p, point->getRole(), point->getDTMAttribute(), point->getPntSurv(),
                                 int(point->getZoneNumber()));
            raw_.WriteAddPoint(p);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    TestHarness harness_{240, 320};
    std::filesystem::path root_;
    CTDSRaw raw_;
    BenchServices services_;
    CPageRotTrans page_;
};

void RotateTranslateScale(benchmark::State& state) {
    RotTransFixture fixture;
    std::vector<double> runs, stored;
    for (auto _ : state) {
        stored.push_back(fixture.StoreInPlaceSeconds());
        runs.push_back(fixture.RunSeconds());
    }
    state.counters["ratio_to_limit"] = measure::median(runs) / (2.0 * measure::median(stored));
    state.SetItemsProcessed(state.iterations() * kPoints);
}

} // namespace

BENCHMARK(RotateTranslateScale)->Unit(benchmark::kMillisecond)->Iterations(5);
