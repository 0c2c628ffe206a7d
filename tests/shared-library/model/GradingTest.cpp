/*
 * Checks how grading elements take their attributes, own their start point and ask for a graphics
 * segment. The elements are wrapped in a recorder that stands in for the writing and graphics
 * overrides, so the tests feed attribute lists straight to OnStartElement and then look at values,
 * flags and recorded names.
 */
#include "ModelTestSupport.h"

#include "shared-library/model/Enumerations.h"
#include "shared-library/model/GradeModel.h"
#include "shared-library/model/GradeSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <class Base> struct Recording : Base {
    using Base::Base;
    void toXml(FStream&) const override {}
    // Keeps the name in place of making a segment, so a test can count the requests.
    void CreateNDCSegment(const CString& name) override { names.push_back(name); }
    std::vector<CString> names;
};

// The match is case-sensitive. "Subgrade" and "null" both leave the value 0, and only the has flag
// tells a refused text from an accepted one.
TEST(GradingTest, SurfaceTypeIsReadExactly) {
    const struct {
        const wchar_t* text;
        bool has;
        int value;
    } cases[] = {
        {L"subgrade", true, 2}, {L"Subgrade", false, 0}, {L"null", true, 0}, {L"finalSurface", true, 1}};
    for (const auto& c : cases) {
        Recording<GradeSurface> surface;
        const wchar_t* attrs[] = {L"surfaceType", c.text, L"surfaceRef", L"Design", nullptr};
        surface.OnStartElement(attrs);
        EXPECT_EQ(c.has, surface.hasValue_SurfaceType()) << CString(c.text).utf8();
        EXPECT_EQ(c.value, surface.getSurfaceType());
        EXPECT_EQ(CString(L"Design"), surface.getSurfaceRef());
    }
}

TEST(GradingTest, NewSurfaceHasItsStartPointAndGradingFlags) {
    Recording<GradeSurface> surface;
    EXPECT_EQ(5u, surface.loadAny());
    EXPECT_FALSE(surface.hasValue_SurfaceType());
    ASSERT_NE(nullptr, surface.getStart());
    EXPECT_EQ(&surface, surface.getStart()->getParent());
    EXPECT_EQ(kNoElemType, surface.getType());
}

// The surface keeps one Start for good: setStart copies values into it, so its address and parent
// stay the same and later changes to the source do not reach it.
TEST(GradingTest, SetStartCopiesThePoint) {
    Recording<GradeSurface> surface;
    Start* owned = surface.getStart();
    surface.setStart(nullptr);
    EXPECT_FALSE(owned->hasValue_Northing());

    Start mine;
    mine.setNorthing(100.0);
    mine.setName(L"S1");
    surface.setStart(&mine);
    mine.setNorthing(200.0);
    EXPECT_EQ(owned, surface.getStart());
    EXPECT_EQ(100.0, surface.getStart()->getNorthing());
    EXPECT_EQ(CString(L"S1"), surface.getStart()->getName());
    EXPECT_EQ(&surface, surface.getStart()->getParent());
}

TEST(GradingTest, SegmentIsAskedForOnceAcrossRepeatedStartTags) {
    Recording<GradeModel> model;
    const wchar_t* attrs[] = {L"name", L"Road 1", L"state", L"proposed", nullptr};
    model.OnStartElement(attrs);
    model.OnEndElement();
    model.OnStartElement(attrs);
    EXPECT_EQ(std::vector<CString>{L"Road 1"}, model.names);
    EXPECT_EQ(EnumStateType::kProposed, model.getState());
    EXPECT_EQ(0xDu, model.loadAny());

    // Resetting clears only the flag; the text stays readable.
    model.resetValue_Name();
    EXPECT_FALSE(model.hasValue_Name());
    EXPECT_EQ(CString(L"Road 1"), model.getName());
}

} // namespace
