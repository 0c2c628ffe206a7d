#pragma once
// The station equations of an alignment, owned, in the order of adding until sorted.
#include "shared-library/model/Object.h"

#include <vector>

class StaEquation;

class StaEquationCollection : public Object {
public:
    explicit StaEquationCollection(Object* parent = nullptr);
    StaEquationCollection(const StaEquationCollection&) = delete;
    // Deep copy; the copies keep their sources' parent.
    StaEquationCollection& operator=(const StaEquationCollection& other);
    ~StaEquationCollection() override;

    void toXml(FStream& stream) const override;
    unsigned GetStaEquationCount() const { return unsigned(equations_.size()); }
    // Takes over a valid equation: 1, or 0 (the caller keeps it) for null or invalid.
    int AddStaEquation(StaEquation* equation);
    StaEquation* GetStaEquationByIdx(unsigned index) const;
    // Removes and deletes an equation held here: 1, or 0 when it is not held.
    int DeleteStaEquation(StaEquation* equation);
    void DeleteContents();
    // Ascending by internal station.
    void Sort();

    // The display station of an internal station: the station plus the jump (ahead minus back)
    // of every equation before it, leaving out one. An equation counts when it lies more than the
    // linear tolerance before the station (mode 1, behind the equation) or less than the
    // tolerance after it (any other mode). Linear in the number of equations once sorted.
    double ApplyStationEquations(double internal, int mode, const StaEquation* leaveOut) const;
    // The back station of every equation, as ApplyStationEquations(staInternal, 1) of each.
    std::vector<double> BackStations() const;
    // The internal stations at which a display station occurs on an alignment from start to end
    // (internal stations), in order along it; equations that step back repeat display stations.
    std::vector<double> InternalStations(double display, double start, double end) const;

private:
    struct Jump;
    std::vector<Jump> jumps() const;

    std::vector<StaEquation*> equations_;
};
