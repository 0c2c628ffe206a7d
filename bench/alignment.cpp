// Stakeout asks for the point at a station and the station of a point on every measurement; the
// display of every station applies the alignment's equations; the map marks the current
// alignment's stations when it is shown. Each prints ratio_to_limit, its time on the thread's
// processor clock over the surveyor's wait, at most 1 within it: 16 ms, an epoch, for what a
// measurement or a shown station asks, and 100 ms, the answer to a tap, for the marks. The
// marks are timed one run at a time, their median; the calls of a microsecond or so by the
// mean of the whole run, which timing each call would swamp.
#include "shared-library/model/Alignment.h"
#include "Measure.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CoordGeom.h"
#include "shared-library/model/Curve.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Line.h"
#include "shared-library/model/Spiral.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using measure::timeEach;

constexpr double kEpochSeconds = 0.016;
constexpr double kTapSeconds = 0.100;

// The whole run timed; its mean over the limit.
template <class Body> void timeRun(benchmark::State& state, double limitSeconds, Body&& body) {
    const double start = measure::threadSeconds();
    for (auto _ : state)
        body();
    const double mean = (measure::threadSeconds() - start) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["ratio_to_limit"] = mean / limitSeconds;
}

class BenchAlignment : public Alignment {
public:
    BenchAlignment() : Alignment(nullptr) {}
    void toXml(FStream&) const override {}
    CoordGeomType* GetElementByIdx(int index) override {
        return index >= 0 && index < GetElementCount() ? elements[size_t(index)].get() : nullptr;
    }
    int GetElementCount() override { return int(elements.size()); }
    std::vector<std::unique_ptr<CoordGeomType>> elements;
    std::vector<double> starts;
};

// Lines, entering spirals and curves in turn, each starting where the one before ended; their
// lengths and radius grow with the scale.
void buildElements(BenchAlignment& alignment, int count, double scale) {
    double e = 0.0, n = 0.0, dir = 0.0, station = 0.0;
    for (int i = 0; i < count; ++i) {
        const int rot = (i / 3) % 2 ? EnumClockwise::kCcw : EnumClockwise::kCw;
        std::unique_ptr<CoordGeomType> element;
        if (i % 3 == 0) {
            auto line = std::make_unique<Line>();
            line->getStart()->setEasting(e);
            line->getStart()->setNorthing(n);
            line->getEnd()->setEasting(e + 80.0 * scale * std::sin(dir * M_PI / 180.0));
            line->getEnd()->setNorthing(n + 80.0 * scale * std::cos(dir * M_PI / 180.0));
            line->Validate();
            element = std::move(line);
        } else if (i % 3 == 1) {
            auto spiral = std::make_unique<Spiral>();
            spiral->Init();
            spiral->getStart()->setEasting(e);
            spiral->getStart()->setNorthing(n);
            spiral->setDirStart(dir);
            spiral->setRot(rot);
            spiral->setLength(40.0 * scale);
            spiral->setRadiusEnd(300.0 * scale);
            spiral->CalcSpiral(nullptr);
            dir = spiral->getDirEnd();
            element = std::move(spiral);
        } else {
            auto curve = std::make_unique<Curve>();
            curve->getStart()->setEasting(e);
            curve->getStart()->setNorthing(n);
            curve->setDirStart(dir);
            curve->setRot(rot);
            curve->setRadius(300.0 * scale);
            curve->setLength(30.0 * scale);
            curve->CalcCurv();
            dir = curve->getDirEnd();
            element = std::move(curve);
        }
        e = element->getEnd()->getEasting();
        n = element->getEnd()->getNorthing();
        alignment.starts.push_back(station);
        station += element->getLength();
        alignment.elements.push_back(std::move(element));
    }
    alignment.starts.push_back(station);
}

constexpr int kQueryElements = 1000;

BenchAlignment& alignmentOf1000() {
    static BenchAlignment alignment;
    if (alignment.elements.empty()) buildElements(alignment, kQueryElements, 1.0);
    return alignment;
}

// The same elements in a project alignment.
void copyInto(AlignmentQV& project, const BenchAlignment& from) {
    CoordGeom* geometry = project.CoordGeoms().GetFirst();
    for (const auto& element : from.elements) {
        CoordGeomType* copy = nullptr;
        if (auto* line = dynamic_cast<Line*>(element.get())) copy = new Line(*line);
        if (auto* spiral = dynamic_cast<Spiral*>(element.get())) copy = new Spiral(*spiral);
        if (auto* curve = dynamic_cast<Curve*>(element.get())) copy = new Curve(*curve);
        copy->setParent(geometry);
        geometry->GeomList().AddTail(copy);
    }
}

// The element holding a distance, as the project model finds it.
size_t elementAt(const BenchAlignment& a, double distance) {
    size_t i = 0;
    while (i + 2 < a.starts.size() && a.starts[i + 1] <= distance)
        ++i;
    return i;
}

void PointAtStation(benchmark::State& state) {
    BenchAlignment& a = alignmentOf1000();
    const double length = a.starts.back();
    double distance = 0.0;
    Pnt point;
    timeRun(state, kEpochSeconds, [&] {
        const size_t i = elementAt(a, distance);
        benchmark::DoNotOptimize(a.elements[i]->getPntAtDistanceOffset(&point, distance - a.starts[i], 2.5));
        distance += 7.31;
        if (distance > length) distance -= length;
    });
}
BENCHMARK(PointAtStation);

void StationOfPoint(benchmark::State& state) {
    BenchAlignment& a = alignmentOf1000();
    std::vector<Pnt> targets;
    for (double d = 1.0; d < a.starts.back(); d += 13.7) {
        const size_t i = elementAt(a, d);
        Pnt point;
        a.elements[i]->getPntAtDistanceOffset(&point, d - a.starts[i], -1.5);
        targets.push_back(point);
    }
    size_t next = 0;
    timeEach(state, kEpochSeconds, [&] {
        // Every element is asked until one holds the point, as a stake epoch does.
        const Pnt& target = targets[next++ % targets.size()];
        for (auto& element : a.elements) {
            double along = 0.0, offset = 0.0;
            if (element->getDistanceOffsetAtPnt(&along, &offset, target.east, target.north) && along >= 0.0 &&
                along <= element->getLength())
                break;
        }
    });
}
BENCHMARK(StationOfPoint)->Unit(benchmark::kMillisecond);

// The project's alignment weighs every element for the best offset, passing over those that lie
// farther away than the best so far.
AlignmentQV& projectAlignmentOf1000() {
    static AlignmentQV alignment;
    if (alignment.GetElementCount() == 0) copyInto(alignment, alignmentOf1000());
    return alignment;
}

void ProjectStationOfPoint(benchmark::State& state) {
    BenchAlignment& a = alignmentOf1000();
    AlignmentQV& project = projectAlignmentOf1000();
    std::vector<Pnt> targets;
    for (double d = 1.0; d < a.starts.back(); d += 13.7) {
        Pnt point;
        project.StationOffsetToPoint(d, -1.5, &point);
        targets.push_back(point);
    }
    size_t next = 0;
    timeEach(state, kEpochSeconds, [&] {
        double station = 0.0, offset = 0.0;
        benchmark::DoNotOptimize(
            project.PointToStationOffset(targets[next++ % targets.size()], &station, &offset));
    });
}
BENCHMARK(ProjectStationOfPoint)->Unit(benchmark::kMillisecond);

// Marks and labels counted, not drawn: element ends and every 20 m, labels along the normal.
class CountingDisplay : public CAlignmentDisplayServices {
public:
    int ElementStationLabels() override { return 1; }
    unsigned StationMarkInterval() override { return 20; }
    unsigned StationTextRotation() override { return 0; }
    unsigned StationTextSize() override { return 1; }
    int UseLegacyBitmaps() override { return 1; }
    void ClearMarkers(int) override {}
    void InsertMark(const Mark&) override { ++marks; }
    long marks = 0;
};

// A 50 km alignment of range(0) elements: the time should follow marks plus elements, so it barely
// changes with the element count.
void StationMarksOf50km(benchmark::State& state) {
    const int count = int(state.range(0));
    BenchAlignment elements;
    buildElements(elements, count, 50000.0 / (50.0 * count));
    AlignmentQV alignment;
    alignment.setStaStart(0.0);
    copyInto(alignment, elements);
    CountingDisplay display;
    CAlignmentDisplayServices::Install(&display);
    timeEach(state, kTapSeconds, [&] {
        display.marks = 0;
        alignment.DrawStationMarks(0);
    });
    CAlignmentDisplayServices::Install(nullptr);
    state.counters["marks"] = double(display.marks);
    state.counters["length_km"] = alignment.GetLength() / 1000.0;
}
BENCHMARK(StationMarksOf50km)->Arg(150)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond);

void ApplyFiftyStationEquations(benchmark::State& state) {
    static BenchAlignment alignment;
    StaEquationCollection* equations = alignment.staequation();
    if (equations->GetStaEquationCount() == 0) {
        for (int i = 0; i < 50; ++i) {
            auto* equation = new StaEquation(equations);
            equation->setStaInternal(100.0 * (50 - i));
            equation->setStaAhead(100.0 * (50 - i) + (i % 2 ? 25.0 : -10.0));
            equations->AddStaEquation(equation);
        }
    }
    double station = 0.0;
    timeRun(state, kEpochSeconds, [&] {
        benchmark::DoNotOptimize(alignment.ApplyStationEquations(station, 0, nullptr));
        station = station > 5100.0 ? 0.0 : station + 37.0;
    });
}
BENCHMARK(ApplyFiftyStationEquations);

} // namespace
