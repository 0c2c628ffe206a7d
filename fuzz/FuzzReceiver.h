#pragma once
// What the receiver-stream targets share: the rover profile their drivers get, made once per
// process, and the check on the fixes the drivers publish.
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/structProfileG2.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

inline structProfileG2& FuzzRoverProfile() {
    static structProfileG2 profile = [] {
        structProfileG2 rover;
        rover.profileType = structProfileG2::kTypeRover;
        return rover;
    }();
    return profile;
}

inline bool FuzzAllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Every published position, and the values the target names for its driver, must be finite; each
// fix is kept so that a kept driver's run can be compared with a fresh one's.
class FuzzFixCheck : public G2DriverServices {
public:
    using Values = bool (*)(const G2Data& data);
    explicit FuzzFixCheck(Values finite) : finite_(finite) {}
    void OnPositionUpdate(G2Data& data, int, int) override {
        const G2DataPosition& p = data.position;
        if (!FuzzAllFinite({p.geodetic.latitude, p.geodetic.longitude, p.geodetic.height}) || !finite_(data))
            std::abort();
        seen += std::to_string(p.geodetic.latitude) + " " + std::to_string(p.geodetic.longitude) + "\n";
    }
    std::string seen; // what the driver published

private:
    Values finite_;
};
