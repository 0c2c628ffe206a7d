#pragma once
// Both generations of the SBF driver treat a position no receiver reports as no fix and keep the
// last one: the same cases through either driver's feed.
#include "program/gnssdata/G2DataPosition.h"
#include "tests/support/SbfBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

inline void ExpectUnreportablePvtsAreNoFix(const std::function<void(const std::string&)>& feed,
                                           const std::function<const G2DataPosition&()>& fix) {
    namespace sb = SbfBytes;
    feed(sb::pvtGeodetic());
    for (const sb::UnreportablePvt& c : sb::unreportablePvts()) {
        feed(sb::pvtGeodetic(c.pvt));
        EXPECT_EQ(fix().solutionType, G2Solution::kNone) << c.what;
        EXPECT_NEAR(fix().geodetic.latitude, 47.5, 1e-9) << c.what << ": the last position stays";
        EXPECT_NEAR(fix().geodetic.longitude, 8.25, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(fix().geodetic.height, 450.0) << c.what;
    }
}
