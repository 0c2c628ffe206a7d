// The application's coordinate-system state: keys the dictionaries do not know are kept and
// reported, the recently used list is never empty; in the running program the menu exports and
// restores the user's own systems with their backup, and the start offers to restore lost ones.
#include "AppTestSupport.h"
#include "RunningAppSupport.h"
#include "platform/system/FileReplacement.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/CCoordSysServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeocsCollection.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/ui/CFileBrowseQV.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "tests/support/ScreenInput.h"

namespace {

class Dictionaries : public CCoordSysServices {
public:
    Dictionaries() { Install(this); }
    ~Dictionaries() override { Install(nullptr); }
    int IsKnown(const CString& key) override { return key == L"LL84" || key == L"UTM83-11"; }
};

class CoordSysStateTest : public AppFolderTest {
protected:
    // Declared before the application because members are built in this order and destroyed in
    // reverse: the dictionary is installed before the application exists and outlasts it.
    Dictionaries dictionaries;
    CQuovaleApp app;
};

TEST_F(CoordSysStateTest, UnknownKeysAreKeptAndReported) {
    struct Case {
        const wchar_t* key;
        int unknown;
    };
    // The empty key is expected to report 0 although the dictionary above does not know it either:
    // having no system is not the same as having an unknown one.
    for (const Case& c : {Case{L"LL84", 0}, Case{L"OLD-ZONE", 1}, Case{L"", 0}}) {
        // Starts at a value that neither outcome has, so a call that leaves the flag unwritten is
        // noticed.
        int unknown = -1;
        app.SetProjectCoordSys(c.key);
        EXPECT_EQ(app.GetProjectCoordSys(&unknown), CString(c.key));
        EXPECT_EQ(unknown, c.unknown);
        EXPECT_EQ(app.GetProjectCoordSys(nullptr), CString(c.key)); // still kept
        app.Settings().geoCalcHorz2 = c.key;
        EXPECT_EQ(app.GetGeoCalcHorz2(&unknown), CString(c.key));
        EXPECT_EQ(unknown, c.unknown);
    }
    app.Settings().datumHorz = L"MY-GRID";
    int unknown = 0;
    EXPECT_EQ(app.GetDefaultCoordSys(&unknown), L"MY-GRID");
    EXPECT_EQ(unknown, 1);
}

TEST_F(CoordSysStateTest, TheRecentlyUsedListIsSeededOnlyWhenEmpty) {
    // An empty setting yields one default entry. The second half uses a key the dictionary does
    // not know, to show that a filled list is returned as it stands.
    EXPECT_EQ(app.GetCoordSysList(), (std::vector<CString>{L"UTM83-11"}));
    app.Settings().coordSysList = {L"OLD-ZONE"};
    EXPECT_EQ(app.GetCoordSysList(), (std::vector<CString>{L"OLD-ZONE"}));
}

TEST_F(CoordSysStateTest, TheGeodesyScreensReachTheSettingsThroughTheHandlers) {
    AppServiceHandlers handlers(app);
    CGeodesyServices& services = CGeodesyServices::Current();
    services.SetCoordSysList({L"LL84", L"UTM83-11"});
    EXPECT_EQ(app.Settings().coordSysList, (std::vector<CString>{L"LL84", L"UTM83-11"}));
    services.SetDefaultCoordSys(L"LL84", 3, L"g.bin");
    EXPECT_EQ(app.Settings().datumHorz, L"LL84");
    // Kind and geoid file share one setting, joined by a colon: 3 and g.bin become 3:g.bin, and
    // the getter below has to split them again.
    EXPECT_EQ(app.Settings().datumVert, L"3:g.bin");
    CString key, geoid;
    int kind = -1;
    services.GetDefaultCoordSys(key, kind, geoid);
    EXPECT_EQ(key, L"LL84");
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(geoid, L"g.bin");
    services.SetProjectCoordSys(L"UTM83-11");
    services.SetVerticalModel(0, CString());
    EXPECT_EQ(services.GetProjectCoordSys(), L"UTM83-11");
    EXPECT_EQ(services.GetVerticalModelKind(), 0);
}

} // namespace

namespace {

namespace fs = std::filesystem;

// A user-defined system in the dictionaries of the program folder's "\mapping".
void defineUserSystem(const wchar_t* key) {
    // A failed assertion in here returns only from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The key is given without a colon, yet the tests
    // look the system up as SITE: with one.
    CGeoCoordSys system;
    ASSERT_EQ(system.CreateUserDefinition(key, L"Site grid"), 1);
    system.SetProjectionParameters(3, {20, 22}, {9.0, 1.0});
    system.SetEllipsoidParameters({204, 205}, {6378137.0, 6356752.3});
    ASSERT_EQ(system.SaveToDictionary(nullptr), 1);
}

class CoordSysMenuTest : public RunningAppTest {
protected:
    // The user coordinate-system file menu shown and the entry picked; the file browser is
    // answered by the script, and every box it shows is recorded and closed.
    void pick(int command, std::function<void(CFileBrowseQV&)> browse) {
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([command](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& menu = static_cast<CMenu1Dlg&>(d);
            // Select takes a row while the caller gives a command, so the row is searched for. If
            // no row has the command, the menu is cancelled so that its modal loop still ends.
            for (int i = 0; i < menu.GetCount(); ++i) {
                if (menu.GetCommand(i) == command) return menu.Select(i);
            }
            d.EndDialog(IDCANCEL);
        });
        ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([browse](CDialog& d) {
            TestHarness::PumpUntilIdle();
            browse(static_cast<CFileBrowseQV&>(d));
        });
        // One responder is queued for each pick, and the recorded texts add up over the picks of a
        // test.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            TestHarness::PumpUntilIdle();
            boxes.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
            // A box with a visible Cancel button is declined; one without it can only be closed
            // with OK.
            TestHarness::Tap(&d, d.GetDlgItem(IDCANCEL)->IsWindowVisible() ? IDCANCEL : IDOK);
        });
        CMenuApp& menus = *app.GetMenuApp();
        // Emptied first, so that the file menu is the only one on the stack when the menus run.
        menus.ClearMenuStack();
        menus.PushMenu(kCoordSysFileMenu);
        menus.Run();
    }
    static void saveAs(CFileBrowseQV& browser, const wchar_t* name) {
        ::SetWindowText(::GetDlgItem(browser.GetSafeHwnd(), CFileBrowseQV::kNameId), name);
        TestHarness::Tap(&browser, IDOK);
    }
    static void open(CFileBrowseQV& browser, const wchar_t* name) {
        CListCtrl& list = browser.List();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            // Compares the name in the first column. If no row matches, the failure is recorded
            // and the browser is still closed, as the test would otherwise hang in its modal loop.
            if (list.GetItemText(row, 0) != name) continue;
            ASSERT_TRUE(screeninput::TapListViewRow(list, row));
            TestHarness::Tap(&browser, IDOK);
            return;
        }
        ADD_FAILURE() << "not listed";
        browser.EndDialog(IDCANCEL);
    }
    fs::path mapping() const { return programs() / "mapping"; }

    static constexpr int kCoordSysFileMenu = 16;
    static constexpr int kImport = 0;
    static constexpr int kExport = 1;
    std::vector<CString> boxes;
};

TEST_F(CoordSysMenuTest, AUserSystemGoesOutToAFileAndComesBackWithItsBackup) {
    ASSERT_NO_FATAL_FAILURE(defineUserSystem(L"SITE"));
    CCoordSysServices& dictionaries = CCoordSysServices::Current();
    ASSERT_EQ(dictionaries.IsKnown(L"SITE:"), 1);

    pick(kExport, [](CFileBrowseQV& b) { saveAs(b, L"users.csmap"); });
    const fs::path exported = device() / "QV Projects" / "Demo" / "users.csmap";
    ASSERT_TRUE(fs::exists(exported)) << "the export starts in the project folder";
    // Five bytes besides exactly one record: a file with no system or with two would have another
    // size.
    EXPECT_EQ(fs::file_size(exported), 5 + CGeocsCollection::kRecordSize);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].Find(L"1"), 0) << boxes[0].utf8();

    // The dictionaries are replaced and the system is lost; the file comes from the card.
    CGeoCoordSys lost;
    // The colon belongs to the key here, as in the IsKnown lookups; the check after the deletion
    // proves that the later import really brings the system back.
    lost.SetKeyName(L"SITE:");
    ASSERT_EQ(lost.DeleteFromDictionary(nullptr), 1);
    ASSERT_EQ(dictionaries.IsKnown(L"SITE:"), 0);
    // The import script can only pick a row that the browser lists, so the file is placed in the
    // mapping folder before the menu is opened.
    fs::copy_file(exported, mapping() / "users.csmap");

    pick(kImport, [](CFileBrowseQV& b) { open(b, L"users.csmap"); });
    EXPECT_EQ(dictionaries.IsKnown(L"SITE:"), 1);
    // Two boxes in total, one from the export and one from the import, because the list is not
    // cleared in between.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GE(boxes[1].Find(L"1"), 0) << boxes[1].utf8();
    const fs::path backup = mapping() / "BackupUserCoordSys.csmap";
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(fs::file_size(backup), 5 + CGeocsCollection::kRecordSize);
    EXPECT_TRUE(ModalResponders::Unanswered().empty()) << "each pick closed the menus";
}

TEST_F(CoordSysMenuTest, ABackupThatCannotBeWrittenIsReportedAsAFailure) {
    ASSERT_NO_FATAL_FAILURE(defineUserSystem(L"SITE"));
    // Proves that a backup succeeds without the fault, so that the 0 further down can be put down
    // to the failed rename.
    EXPECT_EQ(app.BackupUserCoordSys(), 1);
    // A backup that changes nothing leaves the file alone; this one adds a system.
    ASSERT_NO_FATAL_FAILURE(defineUserSystem(L"SITE2"));
    // The hook makes only the rename step fail, with EIO; returning 0 lets the other steps go on.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const fs::path&) {
        return step == pl::sys::DurableStep::Rename ? EIO : 0;
    });
    EXPECT_EQ(app.BackupUserCoordSys(), 0);
    // The hook is not tied to this fixture and would also hit later tests. The check above is an
    // EXPECT, so this line is reached even when it fails.
    pl::sys::SetDurableFaultHook(nullptr);
}

// At the start, a recently used system that the dictionaries lost is offered for restoring from
// the backup and leaves the list whatever the answer.
class CoordSysStartTest : public AppFolderTest {};

TEST_F(CoordSysStartTest, ALostSystemIsOfferedAtTheStartAndLeavesTheList) {
    const fs::path programs = folder / "device" / "Programs";
    fs::create_directories(programs);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts. The count of 2 matches the entries 00 and 01.
    std::ofstream(programs / "Pellaro.ini")
        << "[COORDSYSLIST]\nCSListCount=2\nCSList00=GONE:\nCSList01=UTM83-11\n";
    std::vector<CString> asked;
    // Answers a single box with Cancel, so the restore is declined and the lost key has to leave
    // the list all the same.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&asked](CDialog& d) {
        TestHarness::PumpUntilIdle();
        asked.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        TestHarness::Tap(&d, IDCANCEL);
    });
    ScriptedStart start;
    CQuovaleApp running;
    // Set before InitInstance, so that the start works with the folder holding the settings file
    // written above.
    running.SetProgramHostFolder(programs);
    running.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(running.InitInstance());
    TestHarness::PumpUntilIdle();
    // One question for two listed systems: only GONE: is asked about, and UTM83-11 stays in the
    // list without one.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_GE(asked[0].Find(L"GONE:"), 0) << asked[0].utf8();
    EXPECT_GE(asked[0].Find(L"\\Programs\\mapping\\BackupUserCoordSys.csmap?"), 0) << asked[0].utf8();
    EXPECT_EQ(running.GetCoordSysList(), (std::vector<CString>{L"UTM83-11"}));
    running.ExitInstance();
}

} // namespace
