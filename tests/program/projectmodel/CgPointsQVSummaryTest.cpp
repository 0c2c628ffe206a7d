// The point summary: the count, the coordinate ranges without undefined values, and the used
// and free whole-number ids as range lists.
#include "program/app/CQuovaleApp.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/PointIdRanges.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "tests/program/app/AppTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Ids go in as text, the other ids first and then the numbers in the order given.
PointIdRanges ranges(std::initializer_list<int> from, std::initializer_list<const wchar_t*> others = {}) {
    PointIdRanges ids;
    for (const wchar_t* id : others)
        ids.Add(id);
    for (int id : from) {
        CString text;
        text.Format(L"%d", id);
        ids.Add(text);
    }
    return ids;
}

TEST(PointIdRangesTest, UsedAndFreeRanges) {
    std::initializer_list<int> three = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 15,
                                        16, 17, 18, 19, 20, 30, 31, 32, 33, 34, 35};
    const PointIdRanges ids = ranges(three);
    // The ids form three runs. The free list holds the gaps between them, 11-14 and 21-29, and
    // ends with an open range from the highest id plus one.
    EXPECT_EQ(ids.GetUsed(), L"  1-10,\r\n  15-20,\r\n  30-35");
    EXPECT_EQ(ids.GetFree(), L"  11-14,\r\n  21-29,\r\n  36-");

    // Only 7 counts here. A1 is no number, and 07 and blank-3 are not written as the number itself
    // would be, so 3 still lies in the free range 1-6.
    const PointIdRanges mixed = ranges({7}, {L"A1", L"07", L" 3"});
    EXPECT_EQ(mixed.GetUsed(), L"  7");
    EXPECT_EQ(mixed.GetFree(), L"  1-6,\r\n  8-");

    const PointIdRanges gaps = ranges({5, 3, 1});
    EXPECT_EQ(gaps.GetUsed(), L"  1,\r\n  3,\r\n  5") << "table order does not matter";
    EXPECT_EQ(gaps.GetFree(), L"  2,\r\n  4,\r\n  6-");

    // Without a whole-number id the free list is empty too; it does not become an open range from
    // 1.
    const PointIdRanges none = ranges({}, {L"A"});
    EXPECT_TRUE(none.GetUsed().IsEmpty());
    EXPECT_TRUE(none.GetFree().IsEmpty());
}

class SummaryTest : public AppFolderTest {
protected:
    void add(const wchar_t* id, double n, double e, double z) {
        auto* p = new CgPoint(&group);
        p->setName(id);
        p->setNorthing(n);
        p->setEasting(e);
        p->setElevation(z);
        ASSERT_EQ(group.StorePoint(p, 0, 1), 1);
    }
    CQuovaleApp app;
    // Declared after app, so it is destroyed before the application object.
    CgPointsQV group{nullptr};
};

TEST_F(SummaryTest, RangesLeaveUndefinedValuesOut) {
    ASSERT_EQ(group.OpenTable(L"\\a.dbf"), 1);
    EXPECT_EQ(group.GetSummaryText(), CString(CLoadStr(27614)));
    add(L"1", 100, 200, 10);
    // This value marks an undefined elevation. The point still counts for north and east, its 180
    // being the lowest east, but the elevations run from 5 to 10.
    add(L"2", 150, 180, -99999999.0);
    add(L"A1", 120, 250, 5);
    const std::string text = group.GetSummaryText().utf8();
    EXPECT_EQ(text.rfind("Points: 3\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("Minimum\r\n  North 100.000m\r\n  East 180.000m\r\n  Elev 5.000m\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Maximum\r\n  North 150.000m\r\n  East 250.000m\r\n  Elev 10.000m\r\n"),
              std::string::npos)
        << text;
    // A1 is among the three points counted above but not among the ids.
    EXPECT_NE(text.find("Used ids\r\n  1-2\r\nFree ids\r\n  3-"), std::string::npos) << text;
}

} // namespace
