/*
 * Adds and clears named surfaces through the tz calls, then reads the outcome back from the
 * registry they fill. Adding takes wide names while clearing and registry lookups take narrow
 * ones, so the tests also rely on both forms meeting at one entry. Adds return 1 or 0, and the XML
 * add also reports a text number through its second argument.
 */
#include "outside/plsurface/SurfaceLibrary.h"
#include "outside/plsurface/SurfaceRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SurfaceLibraryTest : public ::testing::Test {
protected:
    // The registry is one shared instance, so an entry left by another test could make an add
    // under the same name return 0.
    void SetUp() override { registry().Clear(); }
    void TearDown() override { registry().Clear(); }
    static SurfaceRegistry& registry() { return SurfaceRegistry::Instance(); }
};

TEST_F(SurfaceLibraryTest, XmlSurfaceIsHeldUntilCleared) {
    unsigned err = 0;
    EXPECT_EQ(1, tzAddXMLSurface(L"Lot7Top", &err));
    EXPECT_EQ(0u, err);
    SurfaceRegistry::Source source;
    ASSERT_TRUE(registry().SourceOf("Lot7Top", source));
    EXPECT_EQ(SurfaceRegistry::Source::LandXml, source);

    EXPECT_EQ(1, tzClearSurface("Lot7Top"));
    EXPECT_FALSE(registry().Contains("Lot7Top"));
}

TEST_F(SurfaceLibraryTest, NamesDifferingOnlyInCaseOrSuffixAreSeparateEntries) {
    unsigned err = 0;
    EXPECT_EQ(1, tzAddXMLSurface(L"Ground", &err));
    EXPECT_EQ(1, tzAddXMLSurface(L"ground", &err));
    EXPECT_EQ(1, tzAddUserSurface(L"Ground_2"));
    // Names are expected in character-code order: 'G' (71) comes before 'g' (103), and Ground
    // before the longer Ground_2.
    EXPECT_EQ((std::vector<std::string>{"Ground", "Ground_2", "ground"}), registry().Names());

    tzClearSurface("ground");
    EXPECT_TRUE(registry().Contains("Ground"));
    EXPECT_TRUE(registry().Contains("Ground_2"));
}

TEST_F(SurfaceLibraryTest, SecondSurfaceUnderOneNameIsRefusedWithItsText) {
    unsigned err = 0;
    ASSERT_EQ(1, tzAddUserSurface(L"Design"));
    EXPECT_EQ(0, tzAddXMLSurface(L"Design", &err));
    EXPECT_EQ(unsigned(kSurfaceTextAlreadyHeld), err);
    SurfaceRegistry::Source source;
    ASSERT_TRUE(registry().SourceOf("Design", source));
    EXPECT_EQ(SurfaceRegistry::Source::User, source) << "the first surface keeps its entry";
}

TEST_F(SurfaceLibraryTest, UnsafeNamesAreRefused) {
    const std::wstring tooLong(SurfaceRegistry::kMaxNameLength + 1, L'a');
    const wchar_t* names[] = {L"..\\up",    L"a/b",       L"Lot 7",       L"x.y",
                              L"Gr\u00fcn", L"tab\there", tooLong.c_str()};
    for (const wchar_t* name : names) {
        // Starts at 0 for each name, so a code left by the previous one can't satisfy the check.
        unsigned err = 0;
        EXPECT_EQ(0, tzAddXMLSurface(name, &err)) << CString(name).utf8();
        EXPECT_EQ(unsigned(kSurfaceTextInvalidName), err);
        EXPECT_EQ(0, tzAddUserSurface(name));
    }
    EXPECT_EQ(0u, registry().Count());

    // The limit is inclusive: kMaxNameLength characters pass, one more is refused above.
    const std::wstring longest(SurfaceRegistry::kMaxNameLength, L'a');
    unsigned err = 0;
    EXPECT_EQ(1, tzAddXMLSurface(longest.c_str(), &err));
}

TEST_F(SurfaceLibraryTest, EmptyNameIsRefusedWithoutText) {
    unsigned err = 0;
    EXPECT_EQ(0, tzAddXMLSurface(L"", &err));
    // A refusal can leave err at 0, so the return value is what tells failure.
    EXPECT_EQ(0u, err);
    EXPECT_EQ(0, tzAddXMLSurface(L"", nullptr));
}

TEST_F(SurfaceLibraryTest, ClearingUnknownOrMissingNamesIsHarmless) {
    ASSERT_EQ(1, tzAddUserSurface(L"Kept"));
    EXPECT_EQ(1, tzClearSurface("NeverAdded"));
    EXPECT_EQ(1, tzClearSurface(""));
    EXPECT_EQ(1, tzClearSurface(nullptr));
    // Clearing returns 1 even when nothing matched, so the count is what shows that Kept survived.
    EXPECT_EQ(1u, registry().Count());
}

} // namespace
