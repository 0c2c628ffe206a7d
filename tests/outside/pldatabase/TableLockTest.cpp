// One writer a table: a second opening for writing is refused in another session of the process
// as in another process, and the first writer's appends stay.
#include "XbaseFixture.h"

TEST_F(XbaseTest, ATableOneSessionWritesIsRefusedToAnotherSession) {
    Data4 d = createPoints();
    ASSERT_EQ(add(d, "P1", 1), r4success);
    Code4 other;
    other.errOpen = 0;
    Data4 second;
    EXPECT_EQ(second.open(other, "\\pts.dbf"), e4lock);
    EXPECT_EQ(other.errorCode, e4lock);
    EXPECT_FALSE(second.isValid());
    ASSERT_EQ(add(d, "P2", 2), r4success);
    ASSERT_EQ(d.close(), r4success);

    ASSERT_EQ(second.open(other, "\\pts.dbf"), r4success) << "free once the first session let go";
    EXPECT_EQ(second.recCount(), 2);
    ASSERT_EQ(add(second, "P3", 3), r4success);
    EXPECT_EQ(d.open(cb, "\\pts.dbf"), e4lock) << "and then held by the second";
    ASSERT_EQ(second.close(), r4success);
    ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
    EXPECT_EQ(d.recCount(), 3);
}
