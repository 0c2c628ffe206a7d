// Writes that fail in the running program are told: the raw file's records, the figure table, the
// settings file, the site calibration and the automap file. One action that fails gives one
// message of each kind, shown once it is back in the message loop.
#include "RunningAppSupport.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/calibration/CTransform.h"
#include "program/cogo/CCalculatorDlg.h"
#include "program/gnss/CGnssServices.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CTopoToolbarServices.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/computation/Pnt.h"
#include "tests/support/FileSizeLimit.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

class WriteFailureNoticeTest : public RunningAppTest {
protected:
    // A folder where the program writes its file: open, append and replace all fail, as root too.
    void folderInPlaceOf(const std::filesystem::path& file) {
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
        folders.push_back(file);
    }
    void TearDown() override {
        for (const auto& folder : folders)
            std::filesystem::remove_all(folder);
        RunningAppTest::TearDown();
    }
    void clearPrompts() {
        prompts.shown.clear();
        prompts.titles.clear();
    }
    std::filesystem::path rawFile() const { return demoProject() / "Demo.raw"; }
    CTDSRaw& raw() { return *app.GetRawFile(); }
    size_t shownAfterPump() {
        TestHarness::PumpUntilIdle();
        return prompts.shown.size();
    }
    std::vector<std::filesystem::path> folders;
    static Pnt point(const wchar_t* id) {
        Pnt p(5000, 1000, 10);
        p.idTxt = id;
        return p;
    }
};

TEST_F(WriteFailureNoticeTest, ARawFileThatCannotBeWrittenIsToldOncePerAction) {
    clearPrompts();
    raw().Close();
    folderInPlaceOf(rawFile());

    // The measuring bar's store writes its record; an action writing two records says it once.
    CTopoToolbarServices::Current().WriteStorePoint(point(L"901"));
    EXPECT_EQ(raw().WriteNote(L"after the store"), 0);
    EXPECT_TRUE(prompts.shown.empty()) << "told once the action is done";
    ASSERT_EQ(shownAfterPump(), 1u);
    EXPECT_EQ(prompts.titles[0], "Raw File");
    EXPECT_NE(prompts.shown[0].find("\\QV Projects\\Demo\\Demo.raw could not be written"), std::string::npos)
        << prompts.shown[0];

    // The next action that fails is told again.
    CTopoToolbarServices::Current().WriteStorePoint(point(L"902"));
    EXPECT_EQ(shownAfterPump(), 2u);

    // A bulk writer (an import) is told when it is done, whatever it lost.
    raw().SetFlushAlways(0);
    for (const wchar_t* id : {L"903", L"904", L"905"})
        raw().WriteStorePoint(point(id));
    EXPECT_EQ(shownAfterPump(), 2u) << "nothing while the import runs";
    raw().SetFlushAlways(1);
    EXPECT_EQ(shownAfterPump(), 3u);

    // Once the file can be written again, nothing is said.
    std::filesystem::remove(rawFile());
    folders.clear();
    CTopoToolbarServices::Current().WriteStorePoint(point(L"906"));
    EXPECT_EQ(shownAfterPump(), 3u);
    raw().Close();
    EXPECT_TRUE(std::filesystem::is_regular_file(rawFile()));
}

// A raw file that cannot be opened when the project opens (a folder in its place: no mode bits
// the superuser would pass over) is told at the open, and each later store says that its record
// was not written, as a file that fails in the middle of the session does.
class RawFileUnopenableAtOpenTest : public WriteFailureNoticeTest {
protected:
    void beforeOpening() override { folderInPlaceOf(rawFile()); }
};

TEST_F(RawFileUnopenableAtOpenTest, IsToldAtOpenAndAtEachStore) {
    TestHarness::PumpUntilIdle();
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.titles[0], "Raw File");
    EXPECT_EQ(prompts.shown[0], "Cannot use the raw file \\QV Projects\\Demo\\Demo.raw.");

    for (const wchar_t* id : {L"901", L"902"}) {
        clearPrompts();
        CTopoToolbarServices::Current().WriteStorePoint(point(id));
        ASSERT_EQ(shownAfterPump(), 1u);
        EXPECT_NE(prompts.shown[0].find("\\QV Projects\\Demo\\Demo.raw could not be written"),
                  std::string::npos)
            << prompts.shown[0];
    }

    // Once the file can be made, the session's next records go into it.
    std::filesystem::remove(rawFile());
    folders.clear();
    clearPrompts();
    CTopoToolbarServices::Current().WriteStorePoint(point(L"903"));
    EXPECT_EQ(shownAfterPump(), 0u);
    raw().Close();
    std::ifstream in(rawFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("PN903"), std::string::npos) << text;
}

// The same full disk for a raw file that is held open between records.
TEST_F(WriteFailureNoticeTest, AFullDiskUnderAnOpenRawFileIsTold) {
    clearPrompts();
    ASSERT_EQ(raw().Open(1), 1);
    {
        FileSizeLimit full(std::filesystem::file_size(rawFile()));
        EXPECT_EQ(raw().WriteNote(L"no room for this note"), 0);
    }
    // With room again the file, still open, takes the next records.
    EXPECT_EQ(raw().WriteNote(L"room again"), 1);
    EXPECT_EQ(raw().WriteNote(L"and again"), 1);
    EXPECT_EQ(raw().Close(), 1);
    ASSERT_EQ(shownAfterPump(), 1u);
    EXPECT_NE(prompts.shown[0].find("Demo.raw could not be written"), std::string::npos);
}

// The other writers whose callers let their result go, each told through its owner.
TEST_F(WriteFailureNoticeTest, TheOtherFilesThatCannotBeWrittenAreTold) {
    auto* figures = dynamic_cast<CFigures*>(CQuovaleDoc::Current()->GetFiguresBase());
    auto* library = dynamic_cast<CEdFcfDoc*>(CFigureServices::Current().GetFeatureLibrary());
    ASSERT_NE(figures, nullptr);
    ASSERT_NE(library, nullptr);
    CSvPnts& store = *CQuovaleDoc::Current()->GetPoints();
    Pnt tree;
    ASSERT_EQ(store.GetPnt(&tree, L"3"), 1);
    const std::filesystem::path figureTable = demoProject() / "Demo_figures.dbf";
    ASSERT_TRUE(std::filesystem::exists(figureTable));

    struct Case {
        const char* what;
        std::function<void()> act; // makes the file unwritable and writes it
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"a new figure on a full disk",
         [&] {
             FileSizeLimit full(std::filesystem::file_size(figureTable));
             figures->AddPoint(tree, CFigures::kStraight, nullptr, nullptr, 0);
         },
         "Figures", "The figure table could not be written"},
        {"the settings file of a receiver's profile",
         [&] {
             folderInPlaceOf(programs() / "Settings.xml");
             EXPECT_EQ(CGnssServices::Current().SaveSettingsFile(), 0);
         },
         "Settings", "Settings.xml; the previous file is kept."},
        {"the site calibration",
         [&] {
             folderInPlaceOf(demoProject() / "Demo.loc");
             EXPECT_EQ(app.GetTransform()->Save(CString()), 0);
         },
         "Calibration", "The site calibration could not be written to \\QV Projects\\Demo\\Demo.loc."},
        {"the automap file",
         [&] {
             folderInPlaceOf(demoProject() / "Demo_automap.csv");
             EXPECT_EQ(library->GetAutomap().Save(), 0);
         },
         "Automap file", "The automap file could not be saved."},
        {"the calculator's stack",
         [&] {
             folderInPlaceOf(programs() / "CalcStack.bin");
             CCalculatorDlg calculator;
             calculator.SetStackFile(1, L"\\Programs");
             ModalResponders::AnswerDialogOfClass<CCalculatorDlg>(
                 [](CDialog& d) { static_cast<CCalculatorDlg&>(d).RunKey(CCalculatorDlg::kCancelKey); });
             calculator.DoModal();
         },
         "Calculator", "CalcStack.bin could not be written"},
    };
    for (const Case& c : cases) {
        clearPrompts();
        c.act();
        TestHarness::PumpUntilIdle();
        ASSERT_EQ(prompts.shown.size(), 1u) << c.what;
        EXPECT_EQ(prompts.titles[0], c.title) << c.what;
        EXPECT_NE(prompts.shown[0].find(c.message), std::string::npos) << c.what << ": " << prompts.shown[0];
    }
}

} // namespace
