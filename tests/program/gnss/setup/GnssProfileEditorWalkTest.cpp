// The profile editor and the task menu reach the set-up screens: every page of a rover's and of a
// reference station's editor opens in turn, and the task menu's caster entry opens the mountpoint
// choice.
#include "GnssSetupTestSupport.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"
#include "program/gnss/setup/CPageGPSCfgAnt.h"
#include "program/gnss/setup/CPageGPSCfgAuto.h"
#include "program/gnss/setup/CPageGPSCfgRef.h"
#include "program/gnss/setup/CPageGPSCfgSen.h"
#include "program/gnss/setup/CPageGPSCfgTol.h"
#include "program/ui/CMenu1Dlg.h"

namespace {

// Each test queues its answers first and then makes one call that opens the dialogs, so a whole
// walk runs inside that call. The names gathered in opened, in order, are the result that gets
// checked.
class EditorWalk : public GnssSetupTest {
protected:
    // Registers an answer for one opening of a dialog of class T: it lets the page settle, notes
    // the name and ends it with IDOK. One call is needed per expected opening, which is why the
    // rover walk registers the tolerance page twice.
    template <class T> void close(const char* name) {
        ModalResponders::AnswerDialogOfClass<T>([this, name](CDialog& d) {
            TestHarness::PumpUntilIdle();
            opened.push_back(name);
            d.EndDialog(IDOK);
        });
    }
    // The editor's menu picks the entries of these captions in turn, then is left.
    void pickInTurn(std::vector<CString> captions) {
        // Works by recursion, one caption per showing of the menu: three captions take three
        // menus, and a fourth menu, met with an empty list, is cancelled so that the editor
        // returns.
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this, captions](CDialog& d) {
            auto& menu = static_cast<CMenu1Dlg&>(d);
            if (captions.empty()) {
                menu.OnCancel();
                return;
            }
            // The caption has to begin with the wanted text, so an entry may carry more text after
            // it. The first match from the top is taken.
            for (int i = 0; i < menu.GetCount(); ++i)
                if (menu.GetCaption(i).Find(captions.front()) == 0) {
                    // The answer for the next menu is registered before Select, so it is in place
                    // by the time the editor shows its menu again.
                    pickInTurn({captions.begin() + 1, captions.end()});
                    menu.Select(i);
                    return;
                }
            // An absent caption is reported as a failure and the menu is cancelled, so the test
            // ends instead of waiting in the modal loop.
            ADD_FAILURE() << "no entry " << captions.front().utf8();
            menu.OnCancel();
        });
    }
    // A member of the derived fixture, so it is built after the base's manager and gone before it.
    CGnssSetupScreensHolder screens{manager};
    std::vector<std::string> opened;
};

TEST_F(EditorWalk, ARoversEditorOpensEveryPage) {
    close<CPageGPSCfgSen>("receiver");
    close<CPageGPSCfgTol>("tolerance");
    close<CPageGPSCfgTol>("tolerance");
    close<CPageGPSCfgAnt>("antenna");
    close<CPageGPSCfgAuto>("auto record");
    // The captions stand in the order in which the pages were registered above, with the tolerance
    // entry picked twice.
    pickInTurn({Text(26515), Text(26516), Text(26516), Text(26519), Text(26517)});
    manager.Profiles().EditProfile(nullptr);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"receiver", "tolerance", "tolerance", "antenna", "auto record"}));
    expectSettingsFileRoundTrip();
}

TEST_F(EditorWalk, AReferenceStationsEditorOpensTheReferencePage) {
    profile().profileType = structProfileG2::kTypeReference;
    close<CPageGPSCfgRef>("reference");
    close<CPageGPSCfgAnt>("antenna");
    pickInTurn({Text(26524), Text(26519)});
    manager.Profiles().EditProfile(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"reference", "antenna"}));
}

TEST_F(EditorWalk, TheTaskMenusCasterEntryOpensTheMountpointChoice) {
    // The fetch answers 1 without adding any mountpoint. With no fetch set the scripted driver
    // would answer 0.
    adoptDriver().fetch = [](ScriptedDriver&) { return 1; };
    close<CGPSDlgNTRIP>("mountpoints");
    manager.RunTaskAction(13);
    EXPECT_EQ(opened, std::vector<std::string>{"mountpoints"});
}

} // namespace
