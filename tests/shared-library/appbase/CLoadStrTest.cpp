#include "TestApp.h"

#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/PointAttributeTexts.h"

#include <gtest/gtest.h>

class CLoadStrTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = CResourceModule::SetCurrent(&language_); }
    void TearDown() override { CResourceModule::SetCurrent(previous_); }

    TestApp app_;
    MapModule language_{{{1, L"Eins"}, {3, L"Drei"}}};
    MapModule english_{{{1, L"One"}, {2, L"Two"}, {3, L"Three"}}};
    CResourceModule* previous_ = nullptr;
};

TEST_F(CLoadStrTest, LanguageTextThenEnglishFallback) {
    app_.image = &english_;
    EXPECT_EQ(CLoadStr(1), L"Eins");
    EXPECT_EQ(CLoadStr(2), L"Two");
    // The English load puts the current module back.
    EXPECT_EQ(CResourceModule::Current(), &language_);
    EXPECT_EQ(CLoadStr(5), L"Resource string id : 5 unknown.");
}

TEST_F(CLoadStrTest, NoEnglishLibrary) {
    EXPECT_EQ(CLoadStr(2), L"Resource string id : 2 unknown.");
    EXPECT_EQ(CLoadStr(2, L"Fallback"), L"Fallback");
    EXPECT_EQ(CLoadStr(2, L""), L"Unknown resource string id : 2\n");
}

TEST_F(CLoadStrTest, EnglishSkipsTheSecondLookup) {
    app_.english = 1;
    app_.image = &english_;
    CResourceModule::SetCurrent(&english_);
    EXPECT_EQ(CLoadStr(5), L"Resource string id : 5 unknown.");
    // In English the code's fallback wins over the table; an empty one keeps the table's.
    EXPECT_EQ(CLoadStr(1, L"Uno"), L"Uno");
    EXPECT_EQ(CLoadStr(1, L""), L"One");
    EXPECT_EQ(CLoadStr(5, L"Five"), L"Five");
}

TEST_F(CLoadStrTest, OtherLanguageKeepsItsTableOverTheFallback) {
    app_.image = &english_;
    EXPECT_EQ(CLoadStr(3, L"Three!"), L"Drei");
    EXPECT_EQ(CLoadStr(2, L"Two!"), L"Two");
}

TEST(CLoadStr, WithoutApplication) {
    EXPECT_EQ(CLoadStr(1), L"Language resource file not loaded correctly.");
    EXPECT_EQ(CLoadStr(1, L"x"), L"Corrupt Installation, missing plresources.dll");
}

TEST(CLoadStr, InstalledEnglishTexts) {
    TestApp app;
    EXPECT_EQ(CLoadStr(22030), L"None");
    EXPECT_EQ(PointGeometryText(2), L"Curve");
    EXPECT_EQ(*CResourceModule::English()->LoadString(16262), L"Full");
}
