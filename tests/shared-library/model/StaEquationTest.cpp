/*
 * Tests station equations, which make displayed stations jump at given internal stations.
 * Equations are added to an alignment's collection, which derives each back station from the
 * equations before it; the alignment then converts internal to displayed stations, and the
 * collection converts back. Other cases cover parsing station texts, XML output, sorting and
 * copying. One test compares the collection with a slow recursive definition written out here.
 */
#include "AlignmentTestSupport.h"
#include "ModelTestSupport.h"

#include "shared-library/model/AlignmentStation.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class StaEquationTest : public ::testing::Test {
protected:
    AlignmentProject project;
    TestAlignment alignment;

    // The equation is handed to the collection by pointer, and the returned pointer lets a test
    // refer to that same equation later.
    StaEquation* add(double internal, double ahead) {
        auto* equation = new StaEquation(alignment.staequation());
        equation->setStaInternal(internal);
        equation->setStaAhead(ahead);
        EXPECT_EQ(alignment.staequation()->AddStaEquation(equation), 1);
        return equation;
    }
};

// The plus joins its two parts into one number, and a leading minus applies to the whole: "-0+50"
// gives -50. More than one plus is rejected before the check for missing digits, so "++" and "+"
// give different errors. The unit is accepted as a small m only.
TEST_F(StaEquationTest, StationTexts) {
    const struct {
        const wchar_t* text;
        int result;
        double value;
        const wchar_t* error;
    } cases[] = {
        {L"12+345.678", 1, 12345.678, L""},
        {L"12+345.678m", 1, 12345.678, L""},
        {L"-0+50", 1, -50.0, L""},
        {L"1+2+3", 0, 0.0, L"#16149"},
        {L"++", 0, 0.0, L"#16149"},
        {L"+", 0, 0.0, L"#16150"},
        {L"", 0, 0.0, L"#16150"},
        {L"12 345", 0, 0.0, L"#16151"},
        {L"12+345.678M", 0, 0.0, L"#16151"},
        {L"1,5", 0, 0.0, L"#16151"},
        // Passes the character test, but the length parser cannot read it: never station 0.
        {L"1-2", 0, 0.0, L"Not a length"},
        {L"''", 0, 0.0, L"Not a length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The old value and the old error text show that both outputs are overwritten: failure
        // stores 0, and success empties the text.
        double value = 7.0;
        CString error = L"old";
        EXPECT_EQ(StaEquation::ConvertStationStr(c.text, &value, &error), c.result);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(StaEquation::ConvertStationStr(c.text, &value, nullptr), c.result);
    }
}

TEST_F(StaEquationTest, FillingAddingAndWriting) {
    StaEquation refused(alignment.staequation());
    EXPECT_EQ(alignment.staequation()->AddStaEquation(&refused), 0);
    // The failed station becomes 0 and the description is still taken, so the return value is what
    // tells a caller that the text was bad.
    EXPECT_EQ(refused.AssignFromXML(L"abc", L"100", L"x"), 0);
    EXPECT_DOUBLE_EQ(refused.getStaInternal(), 0.0);
    EXPECT_EQ(refused.getDesc(), L"x");
    EXPECT_EQ(refused.IsValid(), 1);

    StaEquation bare;
    bare.setStaAhead(5.0);
    EXPECT_EQ(written([&](FStream& s) { bare.toXml(s); }),
              "<StaEquation staAhead=\"5.00000000\"></StaEquation>");
    // An equation outside a collection, without an internal station, has no back station. It
    // returns this marker value, and toXml leaves the attribute out.
    EXPECT_DOUBLE_EQ(bare.getStaBack(), -99999999.0);
    AlignmentStation station;
    EXPECT_EQ(bare.GetStartStation(&station), 0);

    StaEquation* first = add(1050.0, 1000.0);
    add(1150.0, 1200.0);
    // The second back station includes the shift of the first equation: 1150 + (1000 - 1050) =
    // 1100.
    EXPECT_EQ(
        written([&](FStream& s) { alignment.staequation()->toXml(s); }),
        "<StaEquation staInternal=\"1050.00000000\" staBack=\"1050.00000000\" staAhead=\"1000.00000000\">"
        "</StaEquation><StaEquation staInternal=\"1150.00000000\" staBack=\"1100.00000000\" "
        "staAhead=\"1200.00000000\"></StaEquation>");
    ASSERT_EQ(first->GetStartStation(&station), 1);
    EXPECT_DOUBLE_EQ(station.GetDisplayStation(), 1000.0);
    EXPECT_EQ(alignment.staequation()->GetStaEquationByIdx(2), nullptr);
    // The collection does not hold this equation, so nothing is deleted; it is a local object that
    // must not be freed.
    EXPECT_EQ(alignment.staequation()->DeleteStaEquation(&refused), 0);
}

TEST_F(StaEquationTest, SortingByInternalStation) {
    // Added in descending order, with two stations only 5e-5 apart, so the sort has to tell them
    // apart.
    add(200.0, 0.0);
    add(100.00005, 0.0);
    add(100.0, 0.0);
    alignment.staequation()->Sort();
    const StaEquationCollection& list = *alignment.staequation();
    EXPECT_DOUBLE_EQ(list.GetStaEquationByIdx(0)->getStaInternal(), 100.0);
    EXPECT_DOUBLE_EQ(list.GetStaEquationByIdx(1)->getStaInternal(), 100.00005);
    EXPECT_DOUBLE_EQ(list.GetStaEquationByIdx(2)->getStaInternal(), 200.0);
    // The metric comparison sees 100 as less than 100.00005, while the imperial one treats the two
    // as equal. A null equation is never less than another.
    EXPECT_TRUE(
        StaEquation::CompareInternalStation_Metric(list.GetStaEquationByIdx(0), list.GetStaEquationByIdx(1)));
    EXPECT_FALSE(StaEquation::CompareInternalStation_Imperial(list.GetStaEquationByIdx(0),
                                                              list.GetStaEquationByIdx(1)));
    EXPECT_FALSE(StaEquation::CompareInternalStation_Metric(nullptr, list.GetStaEquationByIdx(1)));
}

TEST_F(StaEquationTest, AppliedInBothDirections) {
    // Added out of order: the arithmetic does not depend on a sort.
    StaEquation* forward = add(1150.0, 1200.0); // back 1100: a gap of 100
    add(1050.0, 1000.0);                        // back 1050: steps back 50
    alignment.setStaStart(1000.0);
    EXPECT_DOUBLE_EQ(alignment.ApplyStationEquations(1020.0, 0, nullptr), 1020.0);
    // Exactly at an equation the second argument picks the side: 1 gives the back station, 0 the
    // ahead station. Thus 1050 shows as 1050 or 1000.
    EXPECT_DOUBLE_EQ(alignment.ApplyStationEquations(1050.0, 1, nullptr), 1050.0);
    EXPECT_DOUBLE_EQ(alignment.ApplyStationEquations(1050.0, 0, nullptr), 1000.0);
    EXPECT_DOUBLE_EQ(alignment.ApplyStationEquations(1150.0, 1, nullptr), 1100.0);
    EXPECT_DOUBLE_EQ(alignment.ApplyStationEquations(1150.0, 0, nullptr), 1200.0);
    // The third argument leaves one equation out. Without the forward one only the shift of -50
    // remains, so 1160 becomes 1110 instead of 1210.
    EXPECT_DOUBLE_EQ(alignment.ApplyStationEquations(1160.0, 0, forward), 1110.0);
    EXPECT_DOUBLE_EQ(forward->getStaBack(), 1100.0);

    const StaEquationCollection& list = *alignment.staequation();
    using Stations = std::vector<double>;
    // Internal 1000 to 1050 shows unchanged, 1050 to 1150 shows 50 less, and from 1150 on 50 more.
    // Displayed 1030 therefore occurs twice, at 1030 and at 1080, while 1150 falls into the gap
    // between 1100 and 1200.
    EXPECT_EQ(list.InternalStations(1030.0, 1000.0, 1300.0), (Stations{1030.0, 1080.0}));
    EXPECT_EQ(list.InternalStations(1100.0, 1000.0, 1300.0), (Stations{1150.0}));
    EXPECT_EQ(list.InternalStations(1150.0, 1000.0, 1300.0), (Stations{}));
    EXPECT_EQ(list.InternalStations(1200.0, 1000.0, 1300.0), (Stations{1150.0}));
    // Stations beyond the given range are still converted, by extending the first or the last
    // stretch: 1400 - 50 = 1350.
    EXPECT_EQ(list.InternalStations(990.0, 1000.0, 1300.0), (Stations{990.0}));
    EXPECT_EQ(list.InternalStations(1400.0, 1000.0, 1300.0), (Stations{1350.0}));
}

// The back station of an equation as its definition gives it, through the equations before it.
double definedBack(const std::vector<std::pair<double, double>>& equations, size_t k) {
    // Each earlier equation adds its ahead station minus its own back station. The margin of 1e-6
    // keeps an equation from counting itself, and since every step goes to a smaller internal
    // station, the recursion ends. The number of calls doubles with each earlier equation, which
    // is acceptable for the dozen used below.
    double back = equations[k].first;
    for (size_t j = 0; j < equations.size(); ++j)
        if (equations[j].first < equations[k].first - 1e-6)
            back += equations[j].second - definedBack(equations, j);
    return back;
}

TEST_F(StaEquationTest, ManyEquationsAgreeWithTheirDefinition) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offsets(-30.0, 30.0);
    std::vector<std::pair<double, double>> equations;
    for (int i = 0; i < 12; ++i) {
        // Since 5 and 12 share no factor, i * 5 % 12 takes each value from 0 to 11 once: 0, 5, 10,
        // 3 and so on. The stations are therefore distinct, 37 apart and added out of order.
        const double internal = 1000.0 + 37.0 * ((i * 5) % 12);
        equations.push_back({internal, internal + offsets(random)});
        add(equations.back().first, equations.back().second);
    }
    // The results come in the order of adding, which is why index k can be compared directly.
    const std::vector<double> backs = alignment.staequation()->BackStations();
    for (size_t k = 0; k < equations.size(); ++k)
        EXPECT_NEAR(backs[k], definedBack(equations, k), 1e-9) << k;
}

TEST_F(StaEquationTest, CopiesKeepTheirSourcesParent) {
    add(100.0, 150.0);
    TestAlignment other;
    *other.staequation() = *alignment.staequation();
    ASSERT_EQ(other.staequation()->GetStaEquationCount(), 1u);
    // The copied equation sits in the other collection but still names the first as its parent, so
    // climbing from it leads back to the source.
    EXPECT_EQ(other.staequation()->GetStaEquationByIdx(0)->getParent(), alignment.staequation());
    EXPECT_TRUE(*other.staequation()->GetStaEquationByIdx(0) ==
                *alignment.staequation()->GetStaEquationByIdx(0));
}

} // namespace
