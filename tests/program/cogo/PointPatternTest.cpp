// The point pattern file and the placing of its offsets about a base point.
#include "program/cogo/PointPattern.h"

#include "shared-library/computation/Pnt.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Writes the points as "(x y)" with the stream's default format, so 1e12 comes out as "1e+12" and
// -1.5 as "-1.5". The two flags that follow x and y in a Pattern are not shown, and an empty list
// gives an empty string.
std::string listed(const std::vector<Pattern>& points) {
    std::ostringstream out;
    for (const Pattern& p : points)
        out << "(" << p.x << " " << p.y << ")";
    return out.str();
}

TEST(PointPatternTest, ReaderSkipsTheFirstLineAndTakesTwoNumbersPerLine) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    };
    // In the last case 296 blanks and "1,2" fill the first 299 characters of the line. The cut
    // falls there, so "3,4" is read as a line of its own and one line yields two points.
    const Case cases[] = {
        {"header only", "Point pattern version=1\n", ""},
        {"the first line is skipped whatever it holds", "1,2\n3,4\n", "(3 4)"},
        {"blanks, three values, letters", "Point pattern version=1\n5 6\n7,8,9\nabc\n", "(5 6)(7 8)"},
        {"tabs, a CR LF, signs and exponents", "x\r\n-1.5\t+2\r\n1e1,.5\r\n\r\n", "(-1.5 2)(10 0.5)"},
        {"one number is no point", "x\n12\n12,\n", ""},
        {"not finite is no point", "x\nnan,1\ninf,2\n1,2\n", "(1 2)"},
        {"too far off to write back is no point", "x\n1e203,2\n3,-1e13\n1e12,-1e12\n", "(1e+12 -1e+12)"},
        {"a longer line is cut into pieces", "x\n" + std::string(296, ' ') + "1,23,4\n", "(1 2)(3 4)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(pointpattern::ReadPattern(c.bytes)), c.expected) << c.name;
}

TEST(PointPatternTest, WriterKeepsOnlyCompletePointsWithThreeDecimals) {
    // The second point is left out because its last flag is 0, the fourth because 1e203 is too
    // large to write although both of its flags are set.
    const std::vector<Pattern> points = {{1.23456, -2, 1, 1}, {4, 0, 1, 0}, {0, 0, 1, 1}, {1e203, 0, 1, 1}};
    EXPECT_EQ(pointpattern::PatternText(points), "Point pattern version=1\n1.235,-2.000\n0.000,0.000\n");
}

TEST(PointPatternTest, PlacingTurnsTheYAxisToTheRotation) {
    struct Case {
        Pattern offset;
        double rotation;
        double east, north;
    };
    // A positive rotation turns clockwise. At 90 degrees the offset (0, 10) goes 10 to the east
    // and (10, 0) goes 10 to the south, from north 2000 to 1990.
    const Case cases[] = {
        {{0, 10, 1, 1}, 0.0, 1000, 2010},
        {{0, 10, 1, 1}, 90.0, 1010, 2000},
        {{10, 0, 1, 1}, 90.0, 1000, 1990},
        {{0, 0, 1, 1}, 33.0, 1000, 2000},
    };
    const Pnt base(1000, 2000, 50);
    for (const Case& c : cases) {
        const Pnt placed = pointpattern::Place(base, c.offset, c.rotation);
        EXPECT_NEAR(placed.east, c.east, 1e-9) << c.offset.x << " " << c.offset.y << " at " << c.rotation;
        EXPECT_NEAR(placed.north, c.north, 1e-9) << c.offset.x << " " << c.offset.y << " at " << c.rotation;
        EXPECT_EQ(placed.elev, 50.0);
    }
}

} // namespace
