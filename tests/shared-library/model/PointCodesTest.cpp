#include "shared-library/model/PointCodes.h"

#include "PointTestSupport.h"

namespace {

using PointCodes = PointTest;

TEST_F(PointCodes, IdsThroughThePointStore) {
    CgPoint point;
    point.setName(L"P7");
    app().doc.store.points[7] = &point;
    long id = 7, missing = 8, zero = 0;
    EXPECT_EQ(crds_idToStr(&id), L"P7");
    EXPECT_EQ(crds_pntExists(&id), 1);
    EXPECT_EQ(crds_idToStr(&missing), L"");
    EXPECT_EQ(crds_pntExists(&missing), 0);
    EXPECT_EQ(crds_pntExists(&zero), 0);
    EXPECT_EQ(crds_pntExists(nullptr), 0);
    app().CloseDocument();
    EXPECT_EQ(crds_pntExists(&id), 0);
}

} // namespace
