/*
 * Owns station equations and converts between internal and display stations. The conversions all
 * run over jumps(), which builds a sorted snapshot with the back station of each equation. It is
 * built anew on each call, so the results need no prior Sort and reflect edits at once, at the
 * cost of a pass over all equations per query.
 */
#include "shared-library/model/StaEquationCollection.h"

#include "shared-library/model/StaEquation.h"

#include <algorithm>
#include <cmath>

// One equation as the station arithmetic needs it.
struct StaEquationCollection::Jump {
    const StaEquation* equation;
    size_t index; // position in the collection
    double internal;
    double ahead;
    double tol;
    double back = 0.0;
};

StaEquationCollection::StaEquationCollection(Object* parent) : Object(parent) {
    setType(kStaEquationCollection);
}

// The present equations are deleted first and null entries are skipped. This collection's own
// parent is not touched.
StaEquationCollection& StaEquationCollection::operator=(const StaEquationCollection& other) {
    if (this == &other) return *this;
    DeleteContents();
    for (const StaEquation* equation : other.equations_)
        if (equation) equations_.push_back(new StaEquation(*equation));
    return *this;
}

StaEquationCollection::~StaEquationCollection() {
    DeleteContents();
}

void StaEquationCollection::toXml(FStream& stream) const {
    for (const StaEquation* equation : equations_)
        equation->toXml(stream);
}

// The equation's parent is left as it is; unless it is this collection or another one under an
// alignment, getStaBack finds no alignment. Add a pointer only once, since DeleteContents deletes
// every entry.
int StaEquationCollection::AddStaEquation(StaEquation* equation) {
    if (!equation || !equation->IsValid()) return 0;
    equations_.push_back(equation);
    return 1;
}

StaEquation* StaEquationCollection::GetStaEquationByIdx(unsigned index) const {
    return index < equations_.size() ? equations_[index] : nullptr;
}

int StaEquationCollection::DeleteStaEquation(StaEquation* equation) {
    auto found = std::find(equations_.begin(), equations_.end(), equation);
    if (!equation || found == equations_.end()) return 0;
    equations_.erase(found);
    delete equation;
    return 1;
}

void StaEquationCollection::DeleteContents() {
    for (StaEquation* equation : equations_)
        delete equation;
    equations_.clear();
}

void StaEquationCollection::Sort() {
    // Plain order of the internal stations: equations within the tolerance of each other may
    // come in either order, and this order never breaks the tolerance comparison.
    std::stable_sort(equations_.begin(), equations_.end(), [](const StaEquation* a, const StaEquation* b) {
        return a->getStaInternal() < b->getStaInternal();
    });
}

// Example: A at internal 100 with ahead 500 has back 100 and a jump of 400. B at internal 300 with
// ahead 50 then has back 300 + 400 = 700 and a jump of -650.
std::vector<StaEquationCollection::Jump> StaEquationCollection::jumps() const {
    std::vector<Jump> jumps;
    jumps.reserve(equations_.size());
    for (size_t i = 0; i < equations_.size(); ++i) {
        const StaEquation* equation = equations_[i];
        jumps.push_back(
            {equation, i, equation->getStaInternal(), equation->getStaAhead(), equation->GetLinearTol()});
    }
    std::stable_sort(jumps.begin(), jumps.end(),
                     [](const Jump& a, const Jump& b) { return a.internal < b.internal; });
    // The back station of an equation adds the jumps of those more than the tolerance before
    // it: in station order those form a growing prefix, so one pass computes them all.
    double sum = 0.0;
    size_t counted = 0;
    for (Jump& jump : jumps) {
        // Only entries earlier in the order can pass this test, so the back station read here is
        // already final.
        while (counted < jumps.size() && jumps[counted].internal < jump.internal - jumps[counted].tol) {
            sum += jumps[counted].ahead - jumps[counted].back;
            ++counted;
        }
        jump.back = jump.internal + sum;
    }
    return jumps;
}

// With A and B from jumps(), internal 400 displays as 400 + 400 - 650 = 150. At 300 itself mode 1
// gives 700 and mode 0 gives 50. leaveOut drops only that equation's own jump; the back stations
// of later ones still include it.
double StaEquationCollection::ApplyStationEquations(double internal, int mode,
                                                    const StaEquation* leaveOut) const {
    double display = internal;
    for (const Jump& jump : jumps()) {
        if (jump.equation == leaveOut) continue;
        const bool before =
            mode == 1 ? jump.internal < internal - jump.tol : jump.internal < internal + jump.tol;
        if (before) display += jump.ahead - jump.back;
    }
    return display;
}

std::vector<double> StaEquationCollection::BackStations() const {
    std::vector<double> backs(equations_.size());
    for (const Jump& jump : jumps())
        backs[jump.index] = jump.back;
    return backs;
}

// Walks the stretches between equations, each with a constant offset. With A and B on an alignment
// from 0 to 1000, display 600 occurs at 200 and at 850. Display 800 lies past the end, which
// displays 750, and gives 1050. A display station skipped by a forward jump gives an empty list.
std::vector<double> StaEquationCollection::InternalStations(double display, double start, double end) const {
    const double tol = GetLinearTol();
    std::vector<double> found;
    auto add = [&](double station) {
        for (double listed : found)
            if (std::fabs(listed - station) < tol) return;
        found.push_back(station);
    };
    // Before the alignment display and internal stations agree.
    if (display < start - tol) found.push_back(display);
    double regionStart = start;
    double offset = 0.0;
    auto region = [&](double regionEnd) {
        const double displayStart = regionStart + offset;
        const double displayEnd = regionEnd + offset;
        if (display > displayStart - tol && display < displayEnd - tol)
            add(regionStart + (display - displayStart));
        // The stretch test above leaves out its far end, so the back station at an equation is
        // matched here: 700 gives B's internal 300.
        if (std::fabs(display - displayEnd) < tol) add(regionEnd);
    };
    for (const Jump& jump : jumps()) {
        region(jump.internal);
        regionStart = jump.internal;
        offset += jump.ahead - jump.back;
    }
    region(end);
    if (display > end + offset - tol) add(end + (display - (end + offset)));
    return found;
}
