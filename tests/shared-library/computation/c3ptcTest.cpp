#include "shared-library/computation/c3ptc.h"

#include "shared-library/computation/AppAlerts.h"
#include "shared-library/computation/Pnt.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct CurveInfo {
    int result;
    double radius, length;
    int direction, longArc;
};

CurveInfo curveInfo() {
    CurveInfo info{0, 0, 0, 0, 0};
    info.result = c3ptc_getCurveInfo(&info.radius, &info.length, &info.direction, &info.longArc);
    return info;
}

struct CurveCase {
    Pnt pc, poc, pt;
    double centreE, centreN, radius, length;
    int direction, longArc;
};

TEST(ThreePointCurve, CentreAndCurveData) {
    const CurveCase cases[] = {
        {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}, 5, 0, 5, 15.708, 1, 0},
        {{0, 0, 0}, {5, -5, 0}, {10, 0, 0}, 5, 0, 5, 15.708, -1, 0},
        {{0, 0, 0}, {5, -10, 0}, {10, 0, 0}, 5, -3.75, 6.25, 27.68, -1, 1},
        {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 5, 0, 5, 31.416, 1, 1},
    };
    for (const auto& c : cases) {
        Pnt centre;
        ASSERT_EQ(tsc3ptc_calc3PntCurve(0, &c.pc, &c.poc, &c.pt, &centre), 1)
            << c.poc.east << "," << c.poc.north;
        EXPECT_NEAR(centre.east, c.centreE, 1e-9);
        EXPECT_NEAR(centre.north, c.centreN, 1e-9);
        const CurveInfo info = curveInfo();
        ASSERT_EQ(info.result, 1);
        EXPECT_NEAR(info.radius, c.radius, 1e-9);
        EXPECT_NEAR(info.length, c.length, 0.005);
        EXPECT_EQ(info.direction, c.direction);
        EXPECT_EQ(info.longArc, c.longArc);
    }
}

TEST(ThreePointCurve, CallersRecordsMayChangeAfterTheComputation) {
    Pnt pc(0, 0, 0), poc(5, 5, 0), pt(10, 0, 0), centre;
    ASSERT_EQ(tsc3ptc_calc3PntCurve(0, &pc, &poc, &pt, &centre), 1);
    pc.SetCoords(UNDEFINED_VALUE, UNDEFINED_VALUE, UNDEFINED_VALUE);
    centre.east = 1000;
    const CurveInfo info = curveInfo();
    ASSERT_EQ(info.result, 1);
    EXPECT_NEAR(info.radius, 5, 1e-9);
}

class ThreePointFaults : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetAppMessageBoxHandler([this](const CString& text, UINT) {
            boxes_.push_back(text);
            return 1;
        });
    }
    void TearDown() override { SetAppMessageBoxHandler(previous_); }

    MessageBoxHandler previous_;
    std::vector<CString> boxes_;
};

TEST_F(ThreePointFaults, SamePointsShowOneBoxWhenAsked) {
    const Pnt pc(0, 0, 0), pt(10, 0, 0);
    Pnt centre(1, 1, 1);
    EXPECT_EQ(tsc3ptc_calc3PntCurve(1, &pc, &pc, &pt, &centre), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Find(L"PC and POC"), 0);
    EXPECT_GT(boxes_[0].Find(L"ARE SAME POINTS"), 0);
    EXPECT_EQ(centre.east, UNDEFINED_VALUE);
    EXPECT_EQ(centre.elev, UNDEFINED_VALUE);
    EXPECT_EQ(curveInfo().result, 0);

    EXPECT_EQ(tsc3ptc_calc3PntCurve(1, &pc, &pt, &pt, &centre), 0);
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].Find(L"POC and PT"), 0);
}

TEST_F(ThreePointFaults, CollinearPointsAreRefusedQuietlyWithoutShow) {
    const Pnt pc(0, 0, 0), poc(5, 0.0005, 0), pt(10, 0, 0);
    Pnt centre;
    EXPECT_EQ(tsc3ptc_calc3PntCurve(0, &pc, &poc, &pt, &centre), 0);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(centre.east, UNDEFINED_VALUE);
    EXPECT_EQ(curveInfo().result, 0);
    EXPECT_EQ(tsc3ptc_calc3PntCurve(1, &pc, &poc, &pt, &centre), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_GT(boxes_[0].Find(L"Pnts are colinear."), 0);
}

} // namespace
