// The exchange menus' entries through the menu services: the file each asks for, what reaches the
// exchange services, what is shown afterwards; and the COGO history file.
#include "ProjectTestSupport.h"
#include "program/app/CExchangeServices.h"
#include "program/ui/CFileBrowseQV.h"
#include "program/ui/CMenuServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <functional>

namespace {

// Records every call with its arguments and answers as told.
class FakeExchange : public CExchangeServices {
public:
    int ImportAscii(const CString& folder) override { return record("import " + folder.utf8()); }
    // Answers with specAnswer instead of answer, so a test can cancel the settings step without
    // touching the result of the export that would follow.
    int EditAsciiOutSpec(CSettingsXML&, CString* outputFormat) override {
        *outputFormat = format;
        calls.push_back("spec");
        return specAnswer;
    }
    // Both texts are filled whatever the answer is. A test can therefore tell that the caller
    // shows the result after a 1 and the error after a 0.
    int ExportAscii(CSettingsXML&, const CString& path, const CString& rawFile, CSvPnts* points,
                    CProgressWnd*, CString* result, CString* error) override {
        *result = L"12 points written";
        *error = L"no points chosen";
        return record("ascii " + path.utf8() + " from " + rawFile.utf8() + (points ? " with points" : ""));
    }
    // Gives back a count, not a success flag; the import test uses 0, 7 and -1 to cover nothing
    // imported, some data and a file that did not open.
    int ImportSima(const CString& path) override {
        calls.push_back("sima " + path.utf8());
        return simaCount;
    }
    // The error text is set even when the answer is 1, so a caller that showed it after a
    // successful write would be noticed in the prompts.
    int ExportSima(const CString& path, const CString& project, CString* error) override {
        *error = L"the write failed";
        return record("sima " + path.utf8() + " of " + project.utf8());
    }
    int ExportFbk(const CString& path, const CString& project) override {
        return record("fbk " + path.utf8() + " of " + project.utf8());
    }
    // The indexed flag is turned into a word of the recorded call, which is how the two CR5 menu
    // entries are told apart.
    int ExportCr5(CSvPnts* points, const CString& path, int indexed, CString* error) override {
        *error = L"no points to export";
        return record((indexed ? "cr5 indexed " : "cr5 sequential ") + path.utf8() +
                      (points ? " with points" : ""));
    }
    int ExportReport(const CString& path, const CString& heading, int option) override {
        return record("report " + path.utf8() + " " + heading.utf8() + " " + std::to_string(option));
    }
    int ExportDxf(const CString& folder) override { return record("dxf " + folder.utf8()); }
    int ExportShapefiles(int kind, int message) override {
        return record("shapefiles " + std::to_string(kind) + " " + std::to_string(message));
    }

    // Logs the call first and then gives the common answer, so a call that is told to fail still
    // appears in the list.
    int record(const std::string& call) {
        calls.push_back(call);
        return answer;
    }
    std::vector<std::string> calls;
    // Result of the calls that go through record(): 1 for done, 0 for failed or cancelled.
    int answer = 1;
    int specAnswer = 1;
    int simaCount = 0;
    CString format = L"TXT";
};

// What a browser showed, copied out as plain values so that it can be compared after the dialog
// has closed.
struct BrowserSeen {
    std::string title;
    UINT flags = 0;
    std::string folder;
};

// Runs menu entries against the fake services. The dialogs come up inside run(), so a test queues
// its answers first and calls run() afterwards.
class ExchangeMenuTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        CExchangeServices::Install(&exchange);
    }
    void TearDown() override {
        // The fake is a member of the fixture, so it is taken out before the fixture goes.
        CExchangeServices::Install(nullptr);
        ProjectTest::TearDown();
    }
    static int run(MenuOp op) { return CMenuServices::Current().Run(op); }
    // Queues a script for a dialog of class T. The script is copied into the responder, because it
    // runs only after this function has returned. Pending messages are handled before it, so that
    // it works on a dialog that has settled.
    template <class T> static void answer(std::function<void(T&)> script) {
        ModalResponders::AnswerDialogOfClass<T>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<T&>(d));
        });
    }
    // The next browser is looked at and cancelled.
    static void cancelBrowser(BrowserSeen* seen = nullptr) {
        answer<CFileBrowseQV>([seen](CFileBrowseQV& b) {
            // Everything is read before the tap, since the tap closes the browser. The pointer is
            // kept until then, so the caller's BrowserSeen must outlive the run.
            if (seen) *seen = {b.GetTitle().utf8(), b.GetFlags(), b.GetFolderPath().utf8()};
            TestHarness::Tap(&b, IDCANCEL);
        });
    }
    // The next save browser takes the typed name.
    static void saveAs(const wchar_t* name) {
        // Only the pointer to the name is captured, so the text must live until the browser opens;
        // the callers use literals. The name is typed without an extension, which the menu entry
        // has to add: "out" becomes "out.sim" for SIMA.
        answer<CFileBrowseQV>([name](CFileBrowseQV& b) {
            b.SetDlgItemText(CFileBrowseQV::kNameId, name);
            TestHarness::Tap(&b, IDOK);
        });
    }
    // The next open browser takes the first file listed.
    static void openFirstFile() {
        answer<CFileBrowseQV>([](CFileBrowseQV& b) {
            CRect r;
            ASSERT_TRUE(b.List().GetItemRect(0, &r, LVIR_BOUNDS));
            // A point inside the first row, ten pixels from its left edge and halfway down, turned
            // from list to screen coordinates before the tap.
            CPoint p(r.left + 10, r.CenterPoint().y);
            b.List().ClientToScreen(&p);
            TestHarness::TapAlone(p);
            TestHarness::Tap(&b, IDOK);
        });
    }
    // The next program box's message, closed.
    static void readBox(std::vector<std::string>* messages) {
        // The message is read before the tap closes the box. The vector is held by pointer and
        // must still exist when the box comes up.
        answer<CPrompt>([messages](CPrompt& box) {
            messages->push_back(TestHarness::Text(&box, CPrompt::kMessageId).utf8());
            TestHarness::Tap(&box, IDCANCEL);
        });
    }
    static std::string text(UINT id) { return CString(CLoadStr(id)).utf8(); }

    FakeExchange exchange;
};

TEST_F(ExchangeMenuTest, CogoHistoryIsAppendedInOrder) {
    // Without an open project this line has nowhere to go, and it must not turn up in the file
    // later.
    app.AppendCogoHistory(L"no project yet");
    openPoints();
    app.AppendCogoHistory(L"Inverse 1-2\r\nAz 45\u00b000'00\"");
    app.AppendCogoHistory(L"Area 12.5");
    // Each call adds one line end and keeps those inside its text. The degree sign is stored as
    // the UTF-8 bytes C2 B0. The literal is split after \xb0 because the digits that follow would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(readFile("CogoCalcs.txt"), "Inverse 1-2\r\nAz 45\xc2\xb0"
                                         "00'00\"\r\nArea 12.5\r\n");
}

TEST_F(ExchangeMenuTest, EachBrowserAsksInItsModeAndFolderAndACancelChangesNothing) {
    openPoints();
    const std::string data = "\\QV Projects\\", project = "\\QV Projects\\Job1\\";
    // The two imports start in the data folder with flags 2, the eight exports in the project's
    // own folder with flags 20.
    const struct {
        MenuOp op;
        std::string title;
        UINT flags;
        std::string folder;
    } cases[] = {
        {MenuOp::ImportSima, text(16327), 2, data},
        {MenuOp::ExportSima, text(16328), 20, project},
        {MenuOp::ExportSdr, text(22050), 20, project},
        {MenuOp::ExportFieldbook, text(22013), 20, project},
        {MenuOp::ExportCr5, text(16355), 20, project},
        {MenuOp::ExportCr5Points, text(16355), 20, project},
        {MenuOp::ExportGnssReport, "Export Survey Report", 20, project},
        {MenuOp::ExportAverageReport, "Export Average Point Report", 20, project},
        {MenuOp::ImportShapefile, text(15596), 2, data},
        {MenuOp::ExportKml, text(16354), 20, project},
    };
    for (const auto& c : cases) {
        BrowserSeen seen;
        // Queued anew for each entry, with a fresh BrowserSeen, so a browser that never came up
        // leaves an empty title and fails the comparison.
        cancelBrowser(&seen);
        EXPECT_EQ(run(c.op), 0) << c.title;
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.flags, c.flags) << c.title;
        EXPECT_EQ(seen.folder, c.folder) << c.title;
    }
    // Checked once for all ten entries: no dialog was left without an answer, and no cancelled
    // browser led to a service call or a prompt.
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    EXPECT_TRUE(exchange.calls.empty());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ExchangeMenuTest, TheImportAndDxfDialogsGiveTheirResultAndStartInTheirFolders) {
    openPoints();
    EXPECT_EQ(run(MenuOp::ImportCoordinates), 1);
    EXPECT_EQ(run(MenuOp::ExportDxf), 1);
    // A 0 from the service must come through as the entry's own result. The call is still logged,
    // which is why the DXF folder appears twice below.
    exchange.answer = 0;
    EXPECT_EQ(run(MenuOp::ExportDxf), 0);
    EXPECT_EQ(exchange.calls, (std::vector<std::string>{"import \\QV Projects\\", "dxf \\QV Projects\\Job1\\",
                                                        "dxf \\QV Projects\\Job1\\"}));
    CExchangeServices::Install(nullptr);
    EXPECT_EQ(run(MenuOp::ImportCoordinates), 0) << "without an importer the dialog counts as cancelled";
}

TEST_F(ExchangeMenuTest, SimaImportTellsTheCountEvenWhenNothingWasImported) {
    openPoints();
    // The import browser opens in the folder above the project, so the file has to lie there to be
    // the first one listed. The temporary stream closes at the end of the statement, before the
    // browser looks. The fake never reads the content.
    std::ofstream(projectHost().parent_path() / "site.sim") << "G00,4,Job\n";
    // Zero is told as a count like 7 is, while -1 becomes the message about opening the file. The
    // entry answers 1 in all three cases.
    for (int count : {0, 7, -1}) {
        exchange.simaCount = count;
        openFirstFile();
        EXPECT_EQ(run(MenuOp::ImportSima), 1);
    }
    EXPECT_EQ(exchange.calls, std::vector<std::string>(3, "sima \\QV Projects\\site.sim"));
    EXPECT_EQ(prompts.shown,
              (std::vector<std::string>{"0 data successfully imported.", "7 data successfully imported.",
                                        "The file could not be opened."}));
}

TEST_F(ExchangeMenuTest, WrittenFilesAreNamedAndFailedOnesTold) {
    openPoints();
    const struct {
        MenuOp op;
        const wchar_t* name;
        std::string call;
    } cases[] = {
        {MenuOp::ExportSima, L"out", "sima \\QV Projects\\Job1\\out.sim of Job1"},
        {MenuOp::ExportFieldbook, L"out", "fbk \\QV Projects\\Job1\\out.fbk of Job1"},
        {MenuOp::ExportCr5, L"out", "cr5 sequential \\QV Projects\\Job1\\out.cr5 with points"},
        {MenuOp::ExportCr5Points, L"pts", "cr5 indexed \\QV Projects\\Job1\\pts.cr5 with points"},
        {MenuOp::ExportGnssReport, L"gnss", "report \\QV Projects\\Job1\\gnss.html " + text(16377) + " 0"},
        {MenuOp::ExportAverageReport, L"av", "report \\QV Projects\\Job1\\av.html " + text(16519) + " 1"},
    };
    // The whole table runs once with writes that succeed and once with writes that fail. The entry
    // answers 1 both times, so success shows only in what is told to the user.
    for (int written : {1, 0}) {
        exchange.answer = written;
        for (const auto& c : cases) {
            exchange.calls.clear();
            prompts.shown.clear();
            std::vector<std::string> boxes;
            // Both answers are queued up front: the save browser comes first, and the box follows
            // only if the file was written.
            saveAs(c.name);
            readBox(&boxes);
            EXPECT_EQ(run(c.op), 1) << c.call;
            EXPECT_EQ(exchange.calls, std::vector<std::string>{c.call});
            if (written) {
                ASSERT_EQ(boxes.size(), 1u) << c.call;
                // The box must name the folder the file went to; the rest of its wording is left
                // open.
                EXPECT_NE(boxes[0].find("\\QV Projects\\Job1\\"), std::string::npos) << boxes[0];
                EXPECT_TRUE(prompts.shown.empty());
            } else {
                // The writer's own failure text alone, else the common one.
                const bool cr5 = c.call.rfind("cr5", 0) == 0, sima = c.call.rfind("sima", 0) == 0;
                // In this table only the CR5 and SIMA exports hand back an error text. The
                // fieldbook and report exports have none, so the common message stands in for
                // them.
                EXPECT_EQ(prompts.shown, std::vector<std::string>{cr5    ? "no points to export"
                                                                  : sima ? "the write failed"
                                                                         : "The file was not written."})
                    << c.call;
                // No box came up, so the answer queued by readBox() is still waiting. It points at
                // this round's vector and must go before that vector does.
                ModalResponders::Clear();
            }
        }
    }
}

TEST_F(ExchangeMenuTest, SdrExportReplaysTheRawFileAndTellsWhenNothingWasWritten) {
    openPoints();
    saveAs(L"field");
    // The entry answers 1 once a name has been chosen; that nothing was written shows only in the
    // prompt.
    EXPECT_EQ(run(MenuOp::ExportSdr), 1);
    EXPECT_EQ(prompts.shown, std::vector<std::string>{"The file was not written."})
        << "the SDR33 consumer writes nothing yet";
}

TEST_F(ExchangeMenuTest, AsciiExportKeepsTheEditedFormatsAndChoosesTheCstFilter) {
    openPoints();
    const auto settingsFile = folder / "device" / "Settings.xml";
    // The settings step is cancelled, so no browser is queued here: the entry has to stop with 0
    // before it would ask for a file.
    exchange.specAnswer = 0;
    EXPECT_EQ(run(MenuOp::ExportAscii), 0);
    EXPECT_FALSE(std::filesystem::exists(settingsFile)) << "cancelled export settings save nothing";

    exchange.specAnswer = 1;
    BrowserSeen seen;
    cancelBrowser(&seen);
    EXPECT_EQ(run(MenuOp::ExportAscii), 0);
    EXPECT_TRUE(std::filesystem::exists(settingsFile)) << "saved although the browser was cancelled";
    EXPECT_EQ(seen.title, text(16054));
    EXPECT_EQ(seen.flags, 20u);
    // One "spec" from the cancelled settings and one from the cancelled browser, and no "ascii"
    // call after either.
    EXPECT_EQ(exchange.calls, std::vector<std::string>(2, "spec"));

    // The format chosen in the settings decides the extension: CST gives out.cst and TXT gives
    // out.txt for the same typed name. The raw file is the project's own in both cases.
    for (const auto& [format, file] : {std::pair{L"CST", "out.cst"}, {L"TXT", "out.txt"}}) {
        exchange.calls.clear();
        exchange.format = format;
        saveAs(L"out");
        EXPECT_EQ(run(MenuOp::ExportAscii), 1);
        EXPECT_EQ(exchange.calls,
                  (std::vector<std::string>{"spec", std::string("ascii \\QV Projects\\Job1\\") + file +
                                                        " from \\QV Projects\\Job1\\Job1.raw"
                                                        " with points"}));
    }
    exchange.answer = 0;
    saveAs(L"out2");
    EXPECT_EQ(run(MenuOp::ExportAscii), 1);
    // The prompts were not cleared in between: two results from the loop, then the error of the
    // failed export. The fake filled in a result text that time too, and it must not be shown.
    EXPECT_EQ(prompts.shown,
              (std::vector<std::string>{"12 points written", "12 points written", "no points chosen"}));
}

TEST_F(ExchangeMenuTest, ShapefileExportWritesPointsThenFigures) {
    // One call of the application makes both exports, and their order is part of the check: kind
    // 11 with message 0 goes first, kind 13 with message 1 last.
    EXPECT_EQ(app.ExportShapefiles(), 1);
    EXPECT_EQ(exchange.calls, (std::vector<std::string>{"shapefiles 11 0", "shapefiles 13 1"}));
}

} // namespace
