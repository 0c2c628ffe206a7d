// The surface manager: taps on the tree's icons, the images of each state, the surface file's
// loading, unloading and writing with their refusals, the surface lists it fills and its project
// INI entries.
#include "SurfaceFixture.h"
#include "platform/framework/CComboBox.h"
#include "program/ui/CFileBrowseQV.h"
#include "tests/support/ScreenInput.h"

namespace {

// The three display switches of a surface as one value, so one comparison checks them together.
// Their order is that of the display items in the tree: 0 contour, 1 tin, 2 face.
struct Flags {
    bool contour, tin, face;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const SurfaceQV& s) {
    return {bool(s.linesVisible()), bool(s.edgesVisible()), bool(s.facesVisible())};
}

// The commands under test open modal dialogs and do not return until these are closed, so a test
// queues its answers with the helpers below, in the order the dialogs come, before it calls the
// command.
class SurfaceMgrTest : public SurfaceTest {
public:
    // The next file browser picks the file of its start folder by name, or types it in save mode.
    void pickFile(const wchar_t* name) {
        // The lambda runs later, when the browser opens, and keeps just the pointer to the name;
        // the string must live until then, as the literals passed here do.
        ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([name](CDialog& d) {
            auto& browser = static_cast<CFileBrowseQV&>(d);
            TestHarness::PumpUntilIdle();
            bool picked = false;
            for (int row = 0; row < browser.List().GetItemCount() && !picked; ++row)
                if (browser.List().GetItemText(row, 0) == name)
                    picked = screeninput::TapListViewRow(browser.List(), row);
            // Reached with nothing picked both when no row has the name, as for a new file, and
            // when the tap on the row failed.
            if (!picked) TestHarness::TypeText(name);
            TestHarness::Tap(&d, IDOK);
        });
    }
    void answerText(const wchar_t* text) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([text](CDialog& d) {
            TestHarness::TypeText(text);
            TestHarness::Tap(&d, IDOK);
        });
    }
    // Answers a message box and keeps its text in prompts, so a test can tell which message came.
    // The text is read before EndDialog closes the box.
    void answerBox() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            prompts.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(IDOK);
        });
    }
    // A surface file of the pyramid in the folder.
    void writeSurfaceFile(const wchar_t* path) {
        ASSERT_TRUE(pyramid->BuildFromDefinition(nullptr, 0));
        // The surface is stored as Ground and not under its own name, so a test can tell it from
        // the project's Pyramid once loaded.
        ASSERT_EQ(vfWriteVFBfile(pyramid->getNameChar(), path, "Ground"), 1);
        // The library is emptied after the file is written, and the loaded mark is taken back with
        // it; otherwise the pyramid would still claim to be in a library that no longer holds it.
        vfClearManager();
        pyramid->setSurfaceLoaded(false);
    }
    StkManagerBase& stake() { return *app.GetStakeManagerBase(); }
};

// The steps build on each other, so their order matters. From all on, a tap on item 1 leaves
// contour and face, a tap on item 0 leaves face, and a tap on the surface then clears the rest
// because one display was still on.
TEST_F(SurfaceMgrTest, IconTapsSwitchTheDisplayAndTheCurrentSurface) {
    struct Step {
        const char* name;
        int item; // -1 the surface, 0 to 2 a display item, 3 the set
        Flags flags;
        const wchar_t* current;
        int stake;
        int image;
    };
    const Step steps[] = {
        {"all off: all on and current", -1, {true, true, true}, L"Pyramid", 1, CSurfaceMgrDlg::kImageOn},
        {"one display item off", 1, {true, false, true}, L"Pyramid", 1, CSurfaceMgrDlg::kImageSome},
        {"two off", 0, {false, false, true}, L"Pyramid", 1, CSurfaceMgrDlg::kImageSome},
        {"one on: all off and none current", -1, {false, false, false}, L"", 0, CSurfaceMgrDlg::kImageOff},
        {"a display item alone leaves the current surface",
         2,
         {false, false, true},
         L"",
         0,
         CSurfaceMgrDlg::kImageSome},
        {"the set switches nothing", 3, {false, false, true}, L"", 0, CSurfaceMgrDlg::kImageSome},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const HTREEITEM item = s.item < 0   ? manager().FindSurfaceItem(pyramid)
                               : s.item < 3 ? displayItem(pyramid, s.item)
                                            : manager().FindSetItem(set);
        // TapIcon returns 1 where the tap switched something and 0 for the set, which has no
        // display of its own.
        EXPECT_EQ(manager().TapIcon(item), s.item == 3 ? 0 : 1);
        EXPECT_EQ(flagsOf(*pyramid), s.flags);
        EXPECT_EQ(surfaceServices.GetCurrentSurface(), CString(s.current));
        EXPECT_EQ(stake().GetStakeSurface(), s.stake);
        EXPECT_EQ(manager().GetItemImage(manager().FindSurfaceItem(pyramid)), s.image);
        for (int d = 0; d < 3; ++d) {
            const bool on = d == 0 ? s.flags.contour : d == 1 ? s.flags.tin : s.flags.face;
            EXPECT_EQ(manager().GetItemImage(displayItem(pyramid, d)),
                      on ? CSurfaceMgrDlg::kImageOn : CSurfaceMgrDlg::kImageOff);
        }
        EXPECT_EQ(manager().GetItemImage(manager().FindSetItem(set)), CSurfaceMgrDlg::kImageSet);
        // Holds after the tap on the set too: it does not replace the surface clicked before.
        EXPECT_EQ(manager().GetClickedSurface(), pyramid);
    }
    // Built while shown: the map's surface and the library's.
    EXPECT_TRUE(pyramid->getSurfaceLoaded());
    EXPECT_EQ(flagsOf(*plane), (Flags{false, false, false}));
}

TEST_F(SurfaceMgrTest, OnlyAPressOnTheIconSwitches) {
    const HTREEITEM item = manager().FindSurfaceItem(pyramid);
    CRect text;
    // TRUE asks for the rectangle of the label alone, without the icon to its left. Its left edge
    // is thus the border: 4 to the right hits the text, 8 to the left hits the icon.
    ASSERT_TRUE(tree().GetItemRect(item, &text, TRUE));
    auto press = [&](int x) {
        MSG msg{};
        msg.hwnd = tree().GetSafeHwnd();
        msg.message = WM_LBUTTONDOWN;
        msg.lParam = MAKELPARAM(x, (text.top + text.bottom) / 2);
        manager().PreTranslateMessage(&msg);
    };
    press(text.left + 4);
    EXPECT_EQ(flagsOf(*pyramid), (Flags{false, false, false}));
    press(text.left - 8);
    EXPECT_EQ(flagsOf(*pyramid), (Flags{true, true, true}));
}

TEST_F(SurfaceMgrTest, SurfaceFilesLoadOneAtATimeAndNamesWithABlankHyphenAreRefused) {
    writeSurfaceFile(L"\\Card\\a -b.vfb");
    writeSurfaceFile(L"\\Card\\a-b.vfb");
    writeSurfaceFile(L"\\Card\\site.vfb");
    // The refusal comes after the file is chosen, so the browser's answer is queued first and the
    // box's second.
    pickFile(L"a -b.vfb");
    answerBox();
    manager().OnLoad();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], CString(CLoadStr(26560)));
    EXPECT_EQ(manager().GetSurfaceFile(0), CString());

    pickFile(L"a-b.vfb"); // a hyphen alone is accepted
    manager().OnLoad();
    EXPECT_EQ(manager().GetSurfaceFile(0), CString(L"\\Card\\a-b.vfb"));
    ASSERT_NE(manager().FindSetItem(services.project.GetSurfaces().Find(L"a-b.vfb")), nullptr);

    // No file is queued here: with one loaded, the box comes in place of the browser.
    answerBox();
    manager().OnLoad();
    EXPECT_EQ(prompts.back(), CString(CSurfaceMgrDlg::kOneFileOnly));

    // Unloading makes way for the next file, and drops the set's items and the surfaces chosen.
    Surfaces* loaded = services.project.GetSurfaces().Find(L"a-b.vfb");
    const HTREEITEM fileSurface = tree().GetChildItem(manager().FindSetItem(loaded));
    manager().TapIcon(fileSurface);
    EXPECT_EQ(surfaceServices.GetCurrentSurface(), CString(L"Ground"));
    tree().SelectItem(manager().FindSetItem(loaded));
    manager().OnUnload();
    EXPECT_EQ(manager().FindSetItem(loaded), nullptr);
    EXPECT_EQ(manager().GetClickedSurface(), nullptr);
    EXPECT_EQ(surfaceServices.GetCurrentSurface(), CString());
    EXPECT_EQ(stake().GetStakeSurface(), 0);
    pickFile(L"site.vfb");
    manager().OnLoad();
    EXPECT_EQ(manager().GetSurfaceFile(0), CString(L"\\Card\\site.vfb"));

    tree().SelectItem(nullptr);
    answerBox();
    manager().OnUnload();
    EXPECT_EQ(prompts.back(), CString(CLoadStr(28845)));
}

TEST_F(SurfaceMgrTest, ExportRefusesNamesWithABlankHyphenAndAsksForAnotherFile) {
    // Switching the pyramid on also builds it, and an export needs a built surface.
    manager().TapIcon(manager().FindSurfaceItem(pyramid));
    tree().SelectItem(displayItem(pyramid, 1)); // a display item stands for its surface
    answerText(L"x -y");
    answerBox();
    manager().OnExport();
    EXPECT_EQ(prompts.back(), CString(CLoadStr(26562)));

    // Five dialogs in a row: the name, the refused file, its message, the second file and the
    // closing message. The name is not asked for again after the file is refused.
    answerText(L"Stored");
    pickFile(L"bad -name");
    answerBox();
    pickFile(L"good");
    answerBox(); // the file was written
    manager().OnExport();
    // The closing message is the last entry, so the refusal is the one before it.
    EXPECT_EQ(prompts[prompts.size() - 2], CString(CLoadStr(26561)));
    EXPECT_FALSE(std::filesystem::exists(root / "Proj" / "bad -name.vfb"));
    std::vector<std::string> names;
    ASSERT_EQ(vfReadVfb(L"\\Proj\\good.vfb", names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"Stored"});

    // No surface selected, or one not built: the command says so.
    tree().SelectItem(manager().FindSetItem(set));
    answerBox();
    manager().OnExport();
    EXPECT_EQ(prompts.back(), CString(CLoadStr(28792)));
    tree().SelectItem(manager().FindSurfaceItem(plane));
    answerBox();
    manager().OnExport();
    EXPECT_EQ(prompts.back(), CString(CLoadStr(28791)));
}

TEST_F(SurfaceMgrTest, SurfaceListsHoldTheBuiltSurfacesWithTheCurrentOneChosen) {
    CDialog host;
    ASSERT_TRUE(TestHarness::CreateHost(host));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &host, 100));
    manager().FillSurfaceCombo(combo);
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_FALSE(combo.IsWindowEnabled());

    buildBoth();
    surfaceServices.SetCurrentSurface(L"Plane");
    manager().FillSurfaceCombo(combo);
    ASSERT_EQ(combo.GetCount(), 2);
    EXPECT_TRUE(combo.IsWindowEnabled());
    // An entry carries its surface's address as item data, so the choice is checked by identity
    // rather than by its text.
    EXPECT_EQ(reinterpret_cast<SurfaceQV*>(combo.GetItemData(combo.GetCurSel())), plane);
    // A current name that matches no entry falls back to the first one.
    surfaceServices.SetCurrentSurface(L"Other");
    manager().FillSurfaceCombo(combo);
    EXPECT_EQ(combo.GetCurSel(), 0);

    // A list registered for a refill is refilled when the manager closes, unless withdrawn.
    manager().SetComboToRefill(&combo);
    // Emptied first, so that a count of 2 can come from the refill alone.
    combo.ResetContent();
    manager().OnCancel();
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(services.iniWrites, 1);
    manager().SetComboToRefill(&combo);
    manager().ReleaseCombo(&combo);
    combo.ResetContent();
    manager().OnCancel();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(SurfaceMgrTest, ProjectIniEntriesAreRelativeInsideTheProjectAndTheLastSurfaceWins) {
    std::filesystem::create_directories(root / "Proj" / "sub");
    writeSurfaceFile(L"\\Proj\\sub\\a.vfb");
    writeSurfaceFile(L"\\Card\\b.vfb");
    manager().LoadSurfaceFile(L"\\Proj\\sub\\a.vfb", L"a.vfb", L".vfb", L"Contour=off,TIN=on,TINFace=off");
    EXPECT_EQ(manager().GetSurfaceFile(0), CString(L"sub\\a.vfb"));
    EXPECT_EQ(manager().GetSurfaceFileConf(0), CString(L"Contour=off,TIN=on,TINFace=off"));
    auto* fileSet = static_cast<SurfacesQV*>(services.project.GetSurfaces().Find(L"a.vfb"));
    ASSERT_NE(fileSet, nullptr);
    ASSERT_EQ(SurfacesOf(fileSet).size(), 1u);
    EXPECT_TRUE(SurfacesOf(fileSet)[0]->getSurfaceLoaded());
    // A second surface in the set, all shown: it comes last and gives the value.
    auto* second = new SurfaceQV(fileSet);
    second->setName(L"Second");
    second->setSourceType(SurfaceQV::kLibraryFile);
    second->setLinesVisible(), second->setEdgesVisible(), second->setFacesVisible();
    fileSet->GetSurfaces().Adopt(L"Second", second);
    // The first surface still has TIN on alone, so three times on can come just from the second.
    EXPECT_EQ(manager().GetSurfaceFileConf(0), CString(L"Contour=on,TIN=on,TINFace=on"));
    // One file is loaded, so index 1 is past the end and gives empty text instead of failing.
    EXPECT_EQ(manager().GetSurfaceFile(1), CString());
    EXPECT_EQ(manager().GetSurfaceFileConf(1), CString());

    // Outside the project folder the whole path is kept; an unreadable file adds no set.
    services.project.GetSurfaces().RemoveFileSurfaces(SurfaceQV::kLibraryFile);
    manager().LoadSurfaceFile(L"\\Card\\b.vfb", L"b.vfb", L".vfb", L"");
    EXPECT_EQ(manager().GetSurfaceFile(0), CString(L"\\Card\\b.vfb"));
    EXPECT_EQ(manager().GetSurfaceFileConf(0), CString(L"Contour=off,TIN=off,TINFace=off"));
    services.project.GetSurfaces().RemoveFileSurfaces(SurfaceQV::kLibraryFile);
    manager().LoadSurfaceFile(L"\\Card\\none.vfb", L"none.vfb", L".vfb", L"TIN=on");
    EXPECT_EQ(services.project.GetSurfaces().Find(L"none.vfb"), nullptr);
}

TEST_F(SurfaceMgrTest, ARefillDropsTheSetsThatAreGone) {
    manager().TapIcon(manager().FindSurfaceItem(pyramid));
    // RemoveKey takes the set out of the collection without deleting it, so until the refill the
    // tree holds items of a set the project no longer has.
    services.project.GetSurfaces().RemoveKey(L"Design");
    manager().Refresh();
    EXPECT_EQ(manager().FindSetItem(set), nullptr);
    EXPECT_EQ(manager().GetClickedSurface(), nullptr);
    // Deleted after the checks, since FindSetItem above still takes its address; the pointer is
    // then cleared so that nothing uses the freed set.
    delete set;
    set = nullptr;
}

} // namespace
