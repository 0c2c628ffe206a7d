// A kept text follows every change that can change it: the resource library's language, the
// current module and the application.
#include "TestApp.h"

#include "platform/resources/ResourceLibrary.h"
#include "shared-library/appbase/CachedLoadStr.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

constexpr UINT kNoCode = 22087; // "No description" in the English table

class CachedLoadStrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "strings-fr.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                    "<Strings><String id=\"22087\">Sans description</String>"
                                                    "</Strings>\n";
    }
    void TearDown() override { ResourceLibrary::Instance().SetLanguage(L""); }

    std::filesystem::path folder = TestOutputPath("cached-load-str");
};

TEST_F(CachedLoadStrTest, FollowsALanguageSwitch) {
    TestApp app;
    CachedLoadStr text(kNoCode, L"NoCode");
    EXPECT_EQ(text.Text(), L"No description");
    ASSERT_TRUE(ResourceLibrary::Instance().SetLanguagePath(folder / "strings-fr.xml"));
    EXPECT_EQ(text.Text(), L"Sans description");
    EXPECT_EQ(text.Utf8(), "Sans description");
    ASSERT_TRUE(ResourceLibrary::Instance().SetLanguage(L"en"));
    EXPECT_EQ(text.Utf8(), "No description");
    EXPECT_EQ(text.Text(), L"No description");
}

TEST_F(CachedLoadStrTest, FollowsTheCurrentModuleAndTheApplication) {
    CachedLoadStr text(kNoCode, L"NoCode");
    EXPECT_EQ(text.Text(), L"Corrupt Installation, missing plresources.dll");
    {
        TestApp english;
        english.english = 1;
        EXPECT_EQ(text.Text(), L"NoCode");
    }
    TestApp app;
    EXPECT_EQ(text.Text(), L"No description");
    MapModule module({{kNoCode, L"Kein Code"}});
    CResourceModule* previous = CResourceModule::SetCurrent(&module);
    EXPECT_EQ(text.Text(), L"Kein Code");
    CResourceModule::SetCurrent(previous);
    EXPECT_EQ(text.Text(), L"No description");
}

// A text the language lacks comes from the English library, which is no change of the texts:
// the kept text stays kept.
TEST_F(CachedLoadStrTest, AnEnglishFallbackKeepsTheGeneration) {
    TestApp app;
    MapModule language({});
    MapModule english({{kNoCode, L"No code"}});
    app.image = &english;
    CResourceModule* previous = CResourceModule::SetCurrent(&language);
    CachedLoadStr text(kNoCode, L"NoCode");
    const std::uint64_t generation = CResourceModule::Generation();
    EXPECT_EQ(text.Text(), L"No code");
    EXPECT_EQ(CResourceModule::Generation(), generation);
    EXPECT_EQ(CResourceModule::Current(), &language);
    CResourceModule::SetCurrent(previous);
}

} // namespace
