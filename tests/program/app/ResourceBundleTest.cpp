// Resource and language bundles at start-up: the language over English, and the version rules
// of the language bundle (English instead) and of the main bundle (the start stops).
#include "AppTestSupport.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCModel.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

class ResourceBundleTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        bundle = folder / "resources";
        std::filesystem::copy(ResourceLibrary::DefaultFolder(), bundle,
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(bundle / "de");
        std::filesystem::copy(std::filesystem::path(PL_TEST_DATA) / "app" / "language-de" / "strings-app.xml",
                              bundle / "de" / "strings-app.xml");
    }
    void TearDown() override {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        ResourceLibrary::Instance().SetLanguage(L"");
        AppFolderTest::TearDown();
    }
    void version(const std::filesystem::path& where, const std::string& text) {
        std::ofstream(where / "version") << text << "\n";
    }
    // Starts the program on the bundle; the boxes it showed are counted.
    BOOL start(CQuovaleApp& app) {
        app.SetProgramHostFolder(folder);
        app.Settings().firstLoadLanguage = 0;
        app.SetResourceFolder(bundle);
        const BOOL started = app.InitInstance();
        boxes = int(ModalResponders::Unanswered().size());
        return started;
    }
    void stop(CQuovaleApp& app) {
        app.ShutDown();
        TestHarness::PumpUntilIdle();
        app.ExitInstance();
    }
    std::filesystem::path bundle;
    int boxes = 0;
};

TEST_F(ResourceBundleTest, TheLanguageBundleGoesOverEnglish) {
    writeIni("[SETTINGS]\nLanguage=de\n");
    CQuovaleApp app;
    ASSERT_TRUE(start(app));
    EXPECT_EQ(CString(CLoadStr(15001)), L"Verwalter");
    EXPECT_EQ(CString(CLoadStr(15002)), L"Administrator mode is off"); // English where it has none
    EXPECT_EQ(app.IsLanguageEnglish(), 0);
    EXPECT_EQ(boxes, 0);
    stop(app);
}

TEST_F(ResourceBundleTest, ALanguageOfAnotherVersionFallsBackToEnglishUnlessTheCheckIsOff) {
    version(bundle / "de", "0.0.99.99");
    for (const char* check : {"YES", "NO"}) {
        SCOPED_TRACE(check);
        ModalResponders::Clear();
        writeIni(std::string("[SETTINGS]\nLanguage=de\nCheckLanguageVersion=") + check + "\n");
        CQuovaleApp app;
        ASSERT_TRUE(start(app));
        const bool checked = std::string(check) == "YES";
        EXPECT_EQ(CString(CLoadStr(15001)), checked ? L"Administrator" : L"Verwalter");
        EXPECT_EQ(boxes, checked ? 1 : 0);
        stop(app);
    }
}

TEST_F(ResourceBundleTest, AMainBundleOfAnotherVersionStopsTheStartUnlessTheCheckIsOff) {
    version(bundle, "0.0.99.99");
    {
        CQuovaleApp app;
        EXPECT_FALSE(start(app));
        EXPECT_EQ(boxes, 1);
        app.ExitInstance();
    }
    ModalResponders::Clear();
    writeIni("[SETTINGS]\nCheckLanguageVersion=NO\n");
    CQuovaleApp app;
    EXPECT_TRUE(start(app));
    stop(app);
}

// The map draws every point whose code is no feature in the no-code style, its name the
// language's word: a language switch while the program runs renames the style drawn next.
TEST_F(ResourceBundleTest, TheNoCodeStyleFollowsALanguageSwitch) {
    const auto spanish = bundle / "strings-es.xml";
    std::ofstream(spanish) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<Strings><String id=\"22087\">Sin c\xC3\xB3"
                              "digo</String></Strings>\n";
    CQuovaleApp app;
    // In English the program's own word wins over the table's "No description".
    EXPECT_EQ(NDCModel::StoredPointStyle(L"", 0, nullptr, 0), "NoCode");
    ASSERT_TRUE(ResourceLibrary::Instance().SetLanguagePath(spanish));
    EXPECT_EQ(NDCModel::StoredPointStyle(L"UNKNOWN", 0, nullptr, 0), "Sin c\xC3\xB3"
                                                                     "digo");
    EXPECT_EQ(NDCModel::NoCodeWord(), L"Sin c\u00F3digo");
    ResourceLibrary::Instance().SetLanguage(L"");
    EXPECT_EQ(NDCModel::StoredPointStyle(L" ", 0, nullptr, 0), "NoCode");
}

} // namespace
