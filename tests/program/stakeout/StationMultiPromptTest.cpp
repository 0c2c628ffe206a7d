/*
 * Checks how the prompt words the stretch of an alignment in which a candidate station lies. The
 * fixture owns the alignment and its equations, and describe() asks a fresh prompt for the four
 * texts each time. Comparing the texts of neighbouring stretches shows that the right equation is
 * named without fixing its whole wording.
 */
#include "program/stakeout/CStationMultiPrompt.h"

#include "program/projectmodel/AlignmentQV.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <gtest/gtest.h>

namespace {

// The texts l1 and l3 word the two ends of the stretch; l2 and l4 name the equation at that end
// and are empty where the alignment itself starts or ends.
struct Stretch {
    CString l1, l2, l3, l4;
};

class StationMultiPromptTest : public ::testing::Test {
protected:
    void addEquation(double internal, double ahead) {
        auto* equation = new StaEquation(alignment.staequation());
        equation->setStaInternal(internal);
        equation->setStaAhead(ahead);
        alignment.staequation()->AddStaEquation(equation);
    }
    Stretch describe(double candidate) {
        CStationMultiPrompt prompt;
        prompt.SetData(candidate, nullptr, &alignment);
        Stretch s;
        EXPECT_EQ(prompt.DescribeStretch(candidate, &s.l1, &s.l2, &s.l3, &s.l4), 1);
        return s;
    }

    SurveyUtilityTestApp app;
    AlignmentQV alignment;
};

TEST_F(StationMultiPromptTest, StretchesBeforeBetweenAndAfterTheEquations) {
    // Internal stations 100 and 200 cut the alignment into three stretches, and the candidates 50,
    // 150 and 250 fall into one each.
    addEquation(100.0, 50.0);
    addEquation(200.0, 120.0);
    const Stretch before = describe(50.0);
    EXPECT_EQ(before.l1, L"Between Start of Alignment");
    EXPECT_EQ(before.l2, L"");
    EXPECT_EQ(before.l3, L"and Station Equation:");
    EXPECT_NE(before.l4.Find(L"Back"), -1);
    const Stretch between = describe(150.0);
    EXPECT_EQ(between.l1, L"Between Station Equation:");
    EXPECT_EQ(between.l3, L"and Station Equation:");
    EXPECT_NE(between.l2, between.l4) << "the first and the second equation";
    EXPECT_EQ(between.l2, before.l4);
    const Stretch after = describe(250.0);
    EXPECT_EQ(after.l1, L"Between Station Equation:");
    EXPECT_EQ(after.l2, between.l4) << "the last equation";
    EXPECT_EQ(after.l3, L"and End of Alignment");
    EXPECT_EQ(after.l4, L"");
    // On an equation's internal station (within the tolerance) the candidate lies before it.
    const Stretch on = describe(100.0 + 1e-7);
    EXPECT_EQ(on.l1, L"Between Start of Alignment");
    EXPECT_EQ(on.l4, before.l4);
}

TEST_F(StationMultiPromptTest, WithoutEquationsTheWholeAlignmentIsTheStretch) {
    const Stretch s = describe(10.0);
    EXPECT_EQ(s.l1, L"Between Start of Alignment");
    EXPECT_EQ(s.l3, L"and End of Alignment");
    CStationMultiPrompt prompt;
    CString l1, l3;
    // This prompt has had no SetData yet, so it has no alignment; the outputs not wanted are
    // passed as null.
    EXPECT_EQ(prompt.DescribeStretch(10.0, &l1, nullptr, &l3, nullptr), 0) << "no alignment, no outputs";
    const std::vector<double> none;
    prompt.SetData(5.0, &none, &alignment);
    // The list is empty, so the result is 0 and not the candidate 5.
    EXPECT_EQ(prompt.GetSelectedStation(), 0.0) << "a selection outside the list";
}

} // namespace
