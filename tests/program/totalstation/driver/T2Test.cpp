// The total-station driver object: which profile is current by instrument type, the families of
// the current model, the measuring target kind, tolerances and the other profile accessors, a new
// model's profile defaults, the reset, and the configuration menu by instrument type.
#include "T2TestSupport.h"
#include "platform/framework/CComboBox.h"
#include "program/settings/CSettingsXML.h"
#include "program/totalstation/CTarget.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2ModelTable.h"
#include "program/ui/CMenu1Dlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/ui/ChooserTestSupport.h"
#include "tests/support/ShownTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives a T2 object directly, with no port behind it: a test picks an instrument type in services
// and a model by its code, then reads back what the driver derives from the two. LinkedT2 turns
// the link check into the plain field linkAlive, so a test claims a connection by setting it to 1.
// SelectModel with 1 as second argument loads the model's defaults, while 0 keeps the profile's
// values. The screen tests queue an answer for each menu before ShowConfiguration opens it,
// because that call returns only when the menu has been left.
class T2Test : public ::testing::Test {
protected:
    // Declared before the driver, so the services are installed before the driver is built and are
    // removed only after it is destroyed.
    FakeT2Services services;
    LinkedT2 driver;
};

// Being current takes both the Disto type and a model of the Disto profile. With the Disto type
// and code 0x10001 the total-station profile stays current, although the instrument name is
// already the Disto profile's.
TEST_F(T2Test, TheDistoProfileIsCurrentOnlyForTheDistoTypeWithAModel) {
    struct Case {
        int instType;
        std::uint32_t selected;
        bool disto;
    };
    for (const Case& c : {Case{T2::kInstDisto, 0x10001, false}, Case{T2::kInstDisto, 0x20000004, true},
                          Case{T2::kInstDisto, 0x1000004, true},
                          Case{T2::kInstTotalStation, 0x20000004, false}, Case{T2::kInstDemo, 0x1, false}}) {
        services.instType = c.instType;
        ASSERT_EQ(driver.SelectModel(c.selected, 0), 1);
        // Two different names, so that a mix-up of the profiles shows in GetInstrumentName.
        driver.GetTSProfile()->SetDescription(L"Robot");
        driver.GetDistoProfile()->SetDescription(L"Meter");
        const CProfileBase* expected = c.disto ? static_cast<CProfileBase*>(driver.GetDistoProfile())
                                               : static_cast<CProfileBase*>(driver.GetTSProfile());
        EXPECT_EQ(driver.GetCurrentProfile(), expected) << std::hex << c.selected;
        EXPECT_EQ(driver.GetPortSettings(0), expected->GetPortSettings(0));
        EXPECT_EQ(driver.GetModelCode(), expected->GetModelCode());
        EXPECT_EQ(driver.GetInstrumentName(), c.instType == T2::kInstDisto ? L"Meter" : L"Robot")
            << "the Disto type names its Disto profile even without a model";
    }
    // A profile has port settings at the indexes 0 and 1. From 2 on the getter gives null, and the
    // copy below returns 0.
    EXPECT_EQ(driver.GetPortSettings(2), nullptr);
    structPortSettings copy;
    // A value that no default has, so that 9600 afterwards proves the copy was written.
    copy.Baud = 1;
    EXPECT_EQ(driver.CopyPortSettings(1, &copy), 1);
    EXPECT_EQ(copy.Baud, 9600);
    EXPECT_EQ(driver.CopyPortSettings(5, &copy), 0);
}

TEST_F(T2Test, ANewModelGivesTheProfileItsDefaults) {
    // Values unlike the defaults, set before the selection: reading index 0 and level 3 later
    // shows that both were overwritten.
    driver.GetTSProfile()->edmModeIndex = 4;
    driver.GetTSProfile()->settings.eglLevel = 1;
    ASSERT_EQ(driver.SelectModel(0x20008, 1), 1);
    // The model's own line settings, here 1200 baud with 7 data bits, go to the first link only.
    const structPortSettings& port = *driver.GetTSProfile()->GetPortSettings(0);
    EXPECT_EQ(port.Baud, 1200);
    EXPECT_EQ(port.DataBits, 7);
    EXPECT_EQ(port.Parity, 2);
    EXPECT_EQ(driver.GetTSProfile()->GetPortSettings(1)->Baud, 9600)
        << "the second link keeps the general ones";
    EXPECT_EQ(driver.GetEdmModeIndex(), 0);
    EXPECT_EQ(driver.GetGuideLightLevel(), 3);
    EXPECT_EQ(driver.GetTSProfile()->settings.search.mode, 32);

    struct Case {
        std::uint32_t code;
        int search;
    };
    for (const Case& c :
         {Case{0x10001, 64}, Case{0x10002, 32}, Case{0x20001, 4096}, Case{0x40002, 2048}, Case{0x10008, 0}}) {
        ASSERT_EQ(driver.SelectModel(c.code, 1), 1);
        EXPECT_EQ(driver.GetTSProfile()->settings.search.mode, c.search) << std::hex << c.code;
    }
    // The loop ended on 0x10008, whose search mode is 0, so this must be read before the next
    // selection.
    EXPECT_EQ(driver.IsSearchMode64(), 0);
    ASSERT_EQ(driver.SelectModel(0x10001, 1), 1);
    EXPECT_EQ(driver.IsSearchMode64(), 1);
    EXPECT_EQ(driver.IsSearchMode64Or8192(), 1);

    // Without the defaults the profile keeps what it has; a Disto profile's model leaves the
    // total-station profile without one.
    driver.GetTSProfile()->edmModeIndex = 2;
    ASSERT_EQ(driver.SelectModel(0x10002, 0), 1);
    EXPECT_EQ(driver.GetEdmModeIndex(), 2);
    ASSERT_EQ(driver.SelectModel(0x1000004, 1), 1);
    EXPECT_EQ(driver.GetDistoProfile()->GetModelCode(), 0x1000004u);
    EXPECT_EQ(driver.GetTSProfile()->GetModelCode(), kT2NoModel);
    // The selection above asked for defaults, yet index 2 is still there: the total-station
    // profile lost its model but kept its EDM mode.
    EXPECT_EQ(driver.GetEdmModeIndex(), 2);
}

// The family comes from the type and the code together: 0x10001 gives family 1 as a total station
// but 0 in the demo, and 0x10002 gives 6 in the demo.
TEST_F(T2Test, TheTargetFamilyAndRemoteControlFollowTheTypeAndModel) {
    struct Case {
        int instType;
        std::uint32_t code;
        int family;
        int remote;
    };
    for (const Case& c :
         {Case{T2::kInstTotalStation, 0x10001, 1, 1}, Case{T2::kInstTotalStation, 0x10008, 1, 0},
          Case{T2::kInstTotalStation, 0x10000008, 2, 1}, Case{T2::kInstTotalStation, 0x10000001, 3, 0},
          Case{T2::kInstTotalStation, 0x10000004, 4, 0}, Case{T2::kInstTotalStation, 0x10400, 5, 0},
          Case{T2::kInstDemo, 0x10002, 6, 0}, Case{T2::kInstTotalStation, 0x40002, 7, 1},
          Case{T2::kInstTotalStation, 0x20001, 0, 0}, Case{T2::kInstDemo, 0x10001, 0, 0},
          Case{T2::kInstDisto, 0x20000004, 0, 1}}) {
        services.instType = c.instType;
        ASSERT_EQ(driver.SelectModel(c.code, 0), 1);
        EXPECT_EQ(driver.GetTargetProtocol(), c.family) << std::hex << c.code;
        EXPECT_EQ(driver.IsRemoteCapable(0), c.remote) << std::hex << c.code;
    }
    // These four checks rely on the state left by the last row of the loop, the Disto type with
    // 0x20000004. A row added after it would change what they test.
    EXPECT_EQ(driver.IsRemoteCapable(1), 1) << "the 3D Disto";
    EXPECT_EQ(driver.IsDistoMode(), 1);
    EXPECT_EQ(driver.IsDistoSelected(), 1);
    EXPECT_EQ(driver.IsDistoModelCode(), 1);

    // Remote control of the Disto kind is never a total station's.
    services.instType = T2::kInstTotalStation;
    // Runs through the whole model table, Disto models included, so a new row is covered without a
    // change here.
    for (const T2ModelRecord& r : T2ModelTable::Models()) {
        ASSERT_EQ(driver.SelectModel(r.code, 0), 1);
        EXPECT_EQ(driver.IsRemoteCapable(1), 0) << std::hex << r.code;
        EXPECT_EQ(driver.IsDistoMode(), 0);
    }
}

TEST_F(T2Test, AMeasureTargetKindOfThreeKeepsTheOneBefore) {
    driver.SetMeasureTargetKind(T2::kBacksight);
    driver.SetMeasureTargetKind(T2::kOtherTarget);
    // The second call is the point of the test: if it also remembered the current kind, the
    // restore would give kOtherTarget instead of the backsight.
    driver.SetMeasureTargetKind(T2::kOtherTarget);
    EXPECT_EQ(driver.GetMeasureTargetKind(), T2::kOtherTarget);
    driver.RestoreMeasureTargetKind();
    EXPECT_EQ(driver.GetMeasureTargetKind(), T2::kBacksight);
    driver.SetMeasureTargetKind(T2::kForesight);
    driver.RestoreMeasureTargetKind();
    EXPECT_EQ(driver.GetMeasureTargetKind(), T2::kBacksight) << "the kind before the foresight";
}

// Kind 1 keeps its sign, so -2 stays -2, while kinds 4 and 6 store the magnitude: -12 becomes 12
// and -0.05 becomes 0.05. Kinds 0 and 10 lie outside the range; setting them is ignored and they
// read as 0.
TEST_F(T2Test, TolerancesByKind) {
    struct Case {
        int kind;
        double initial, set, stored;
    };
    for (const Case& c : {Case{1, 0.0, -2.0, -2.0}, Case{2, 10000.0, 500.0, 500.0}, Case{3, 0.01, 0.02, 0.02},
                          Case{4, 30.0, -12.0, 12.0}, Case{6, 0.01, -0.05, 0.05}, Case{9, 0.01, 0.03, 0.03},
                          Case{0, 0.0, 7.0, 0.0}, Case{10, 0.0, 7.0, 0.0}}) {
        EXPECT_EQ(driver.GetTolerance(c.kind), c.initial) << c.kind;
        driver.SetTolerance(c.set, c.kind);
        EXPECT_EQ(driver.GetTolerance(c.kind), c.stored) << c.kind;
    }
    // The named getters read the same store: this one is kind 4, the next one kind 9, both as the
    // loop left them.
    EXPECT_EQ(driver.GetTolHorzAngle(), 12.0);
    EXPECT_EQ(driver.GetTolMultiSetDistance(), 0.03);
}

TEST_F(T2Test, GuideLightLevelsNeedTheirCommand) {
    ASSERT_EQ(driver.SelectModel(0x20001, 0), 1) << "off and high only";
    // A level is accepted only if the selected model has a command for it, so level 1 is refused
    // here while level 2 works on 0x10002 below.
    EXPECT_EQ(driver.SetGuideLightLevel(1), 0);
    EXPECT_EQ(driver.SetGuideLightLevel(3), 1);
    EXPECT_EQ(driver.SetGuideLightLevel(4), 0);
    ASSERT_EQ(driver.SelectModel(0x10002, 0), 1);
    EXPECT_EQ(driver.SetGuideLightLevel(2), 1);
    EXPECT_EQ(driver.GetGuideLightLevel(), 2);
    EXPECT_EQ(driver.SetGuideLightLevel(0), 0);
    // A refused level leaves the stored one alone, so 2 is still in force after the attempt with
    // 0.
    EXPECT_EQ(driver.GetGuideLightLevel(), 2);
}

// SingleModeOfLoop gives the single mode that belongs to a loop mode, for example 13 to 10, and -1
// for everything else. Mode 10 is itself a single mode and so also gives -1.
TEST_F(T2Test, LoopModesAndTheContinuousModeTest) {
    struct Case {
        int loop, single;
    };
    for (const Case& c : {Case{3, 0}, Case{4, 2}, Case{8, 5}, Case{9, 7}, Case{13, 10}, Case{14, 12},
                          Case{0, -1}, Case{10, -1}, Case{15, -1}})
        EXPECT_EQ(T2::SingleModeOfLoop(c.loop), c.single) << c.loop;

    ASSERT_EQ(driver.SelectModel(0x100008, 0), 1);
    driver.GetTSProfile()->edmModeIndex = 13;
    EXPECT_EQ(driver.IsContinuousEdmMode(), 1);
    driver.GetTSProfile()->edmModeIndex = 10;
    EXPECT_EQ(driver.IsContinuousEdmMode(), 0);
    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    // Index 4 counts as a loop mode in the list above, but the answer also depends on the model's
    // row, and 0x10001 has no loop modes.
    driver.GetTSProfile()->edmModeIndex = 4;
    EXPECT_EQ(driver.IsContinuousEdmMode(), 0) << "no row of the loop modes";

    // Only the two rows with loop modes switch the measuring target back, and only connected with a
    // target collection.
    ASSERT_EQ(driver.SelectModel(0x100008, 0), 1);
    EXPECT_EQ(driver.ResetLoopEdmTarget(), 0) << "no target collection";
    CSettingsXML settings;
    // The settings file gets its target collection through these owners, so they must be in place
    // before the collection is asked for.
    DriverSettingsOwners owners(driver, services);
    services.settings = &settings;
    CTargetCollection* targets = services.GetTargetCollection();
    ASSERT_NE(targets, nullptr);
    targets->AddBuiltInTargets();
    CTarget* foresight = targets->GetCurrentTarget(T2::kForesight, 0);
    ASSERT_NE(foresight, nullptr);
    // Loop mode 13 is planted once and must survive both refusals below, not connected and wrong
    // model, before the reset finally changes it.
    foresight->SetEdmMode(13, 0, nullptr);
    EXPECT_EQ(driver.ResetLoopEdmTarget(), 0) << "not connected";
    driver.linkAlive = 1;
    ASSERT_EQ(driver.SelectModel(0x4000008, 0), 1);
    EXPECT_EQ(driver.ResetLoopEdmTarget(), 0);
    EXPECT_EQ(foresight->GetEdmMode(), 13) << "a row without loop modes keeps the target's mode";
    ASSERT_EQ(driver.SelectModel(0x100008, 0), 1);
    // The reset works on the target of the current measuring kind, so the kind has to name the
    // foresight whose mode is checked.
    driver.SetMeasureTargetKind(T2::kForesight);
    EXPECT_EQ(driver.ResetLoopEdmTarget(), 1);
    EXPECT_EQ(foresight->GetEdmMode(), 10) << "loop mode 13 goes back to its single mode 10";
    // The result 1 does not mean that a mode was changed: the target is already at 10 here and the
    // call still returns 1.
    EXPECT_EQ(driver.ResetLoopEdmTarget(), 1) << "a single mode stays";
    EXPECT_EQ(foresight->GetEdmMode(), 10);
    // The settings object is local to this test, while the services live on until the fixture is
    // destroyed, so the pointer must not outlast it.
    services.settings = nullptr;
}

TEST_F(T2Test, RangefindersLevelsAndPlummets) {
    ASSERT_EQ(driver.SelectModel(0x1000010, 0), 1);
    EXPECT_EQ(driver.IsLaserRangefinder(0), 1) << "the angle encoder counts";
    // The argument decides whether the angle encoder is included: the same model gives 1 for 0 and
    // 0 for 1.
    EXPECT_EQ(driver.IsLaserRangefinder(1), 0);
    EXPECT_EQ(driver.HasElectronicLevel(), 0);
    ASSERT_EQ(driver.SelectModel(0x100008, 0), 1);
    EXPECT_EQ(driver.HasElectronicLevel(), 1) << "the compensator setting is not 3";
    ASSERT_EQ(driver.SelectModel(0x10020, 0), 1);
    EXPECT_EQ(driver.HasElectronicLevel(), 1);
    EXPECT_EQ(driver.HasLaserPlummet(), 1);
    ASSERT_EQ(driver.SelectModel(0x10000004, 0), 1);
    EXPECT_EQ(driver.HasLaserPlummet(), 1);
    ASSERT_EQ(driver.SelectModel(0x10008, 0), 1);
    EXPECT_EQ(driver.HasLaserPlummet(), 0);
}

// Each value is first moved away from its cleared state, since a reset that did nothing would
// otherwise pass.
TEST_F(T2Test, TheResetPutsTheMeasuringStateBack) {
    ASSERT_EQ(driver.SelectModel(0x10001, 1), 1);
    driver.GetTSProfile()->SetDescription(L"Robot");
    driver.SetMeasureTargetKind(T2::kBacksight);
    driver.SetMeasureError(64, 7);
    driver.SetDefaultHeight2(1.5);
    driver.SetForesightTargetIndex(3);
    // A made-up handle, there only to give the reset something other than null to clear.
    driver.SetListenerWnd(reinterpret_cast<HWND>(1));
    // The setter returns the previous state, so 0 here means the live read-out was off until now.
    EXPECT_EQ(driver.SetLiveUpdate(1), 0);
    driver.Reset();
    // Starts at -1 so that the 0 below proves GetMeasureError wrote to it.
    int code = -1;
    EXPECT_EQ(driver.GetMeasureError(&code), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(driver.GetMeasureTargetKind(), T2::kForesight);
    EXPECT_EQ(driver.GetDefaultHeight2(), 0.0);
    EXPECT_EQ(driver.GetForesightTargetIndex(), 0);
    EXPECT_EQ(driver.GetListenerWnd(), nullptr);
    EXPECT_EQ(driver.GetLiveUpdate(), 1) << "the live read-out is not the reset's";
    EXPECT_EQ(driver.GetModel().code, kT2NoModel);
    EXPECT_EQ(driver.IsRobotic(), 0);
    EXPECT_TRUE(driver.GetTSProfile()->GetDescription().IsEmpty());
    EXPECT_EQ(driver.GetTSProfile()->GetModelCode(), 0u);
    Pnt last;
    EXPECT_EQ(driver.GetLastPoint(&last), 0);
    // The conversion swaps 1 and 2, keeps 3 and turns an unknown kind such as 7 into 0. It is
    // static and does not depend on the reset.
    EXPECT_EQ(T2::ToScanAreaKind(1), 2);
    EXPECT_EQ(T2::ToScanAreaKind(2), 1);
    EXPECT_EQ(T2::ToScanAreaKind(3), 3);
    EXPECT_EQ(T2::ToScanAreaKind(7), 0);
}

TEST_F(T2Test, ADisconnectEndsTheConnection) {
    driver.linkAlive = 1;
    EXPECT_EQ(driver.IsConnected(), 1);
    // IsConnected follows this field, which Disconnect cannot change, so the link has to be
    // dropped by hand first.
    driver.linkAlive = 0;
    driver.Disconnect(1);
    EXPECT_EQ(driver.IsConnected(), 0);
    EXPECT_EQ(driver.IsTracking(), 0);
}

// The configuration menu and the plummet list on a headless screen.
class T2ScreensTest : public ChooserTest {
protected:
    explicit T2ScreensTest(const Screen& screen = kQuarterVga) : ChooserTest(screen) {}
    // Records the next menu's captions and picks the entry of caption text pick (0 leaves).
    void answerMenu(UINT pick) {
        // Each call queues the answer to one menu. The menu opens again after a page, so a test
        // needs one answer for every time it is shown.
        Script<CMenu1Dlg>([this, pick](CMenu1Dlg& menu) {
            titles.push_back(menu.GetTitle());
            std::vector<UINT> shown;
            for (int i = 0; i < menu.GetCount(); ++i) {
                // Entries are recognised by their text and recorded in the order of the menu, so
                // comparing the list checks the order as well.
                for (UINT id : {35003u, 28849u, 35004u, 35005u, 35006u})
                    if (menu.GetCaption(i) == CLoadStr(id)) shown.push_back(id);
                // A pick returns before the captions are stored. Only a menu that is left adds to
                // captions, whereas titles grows with every menu.
                if (pick && menu.GetCaption(i) == CLoadStr(pick)) return menu.Select(i);
            }
            captions.push_back(shown);
            menu.OnCancel();
        });
    }
    FakeT2Services services;
    LinkedT2 driver;
    std::vector<CString> titles;
    std::vector<std::vector<UINT>> captions;
};

TEST_F(T2ScreensTest, TheConfigurationMenuOffersThePagesOfTheInstrumentType) {
    struct Case {
        int instType;
        UINT title;
        std::vector<UINT> entries;
    };
    for (const Case& c :
         {Case{T2::kInstTotalStation, 35001, {35003, 28849, 35004, 35005, 35006}},
          Case{T2::kInstDemo, 35001, {28849, 35004, 35005}}, Case{T2::kInstDisto, 15561, {35003, 35005}}}) {
        services.instType = c.instType;
        titles.clear();
        captions.clear();
        answerMenu(0);
        driver.ShowConfiguration(&main);
        // Stops the test before the indexing below if the menu never opened.
        ASSERT_EQ(captions.size(), 1u) << c.instType;
        EXPECT_EQ(captions[0], c.entries) << c.instType;
        EXPECT_EQ(titles[0], CLoadStr(c.title));
    }
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
}

TEST_F(T2ScreensTest, PagesRunUntilTheMenuIsLeft) {
    // The target manager must report 1 for the driver to apply the current target, which gives the
    // extra "apply target" entry.
    services.targetsAnswer = 1;
    // Five picks and one exit make six menus. The link stays down throughout, so the make and
    // model page does not end the loop here.
    for (UINT pick : {28849u, 35004u, 35005u, 35006u, 35003u, 0u})
        answerMenu(pick);
    driver.ShowConfiguration(&main);
    EXPECT_EQ(services.pages,
              (std::vector<std::string>{"targets", "apply target", "edm", "tolerance", "search", "make"}));
    EXPECT_EQ(titles.size(), 6u);

    // A make and model page that connects the instrument closes the menu.
    services.pages.clear();
    titles.clear();
    services.makeModel = [this] { driver.linkAlive = 1; };
    answerMenu(35003);
    // A spare answer: if the menu did open again, it would be answered and show up as a second
    // title.
    answerMenu(0);
    driver.ShowConfiguration(&main);
    EXPECT_EQ(titles.size(), 1u);
    EXPECT_EQ(services.pages, std::vector<std::string>{"make"});
    // Drops the spare answer, which stayed in the queue because the menu closed by itself.
    ModalResponders::Clear();
}

TEST_F(T2ScreensTest, ThePlummetListHasTheIntensitiesOfTheModel) {
    CComboBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &main, 100));
    struct Case {
        std::uint32_t code;
        std::vector<int> values;
    };
    for (const Case& c :
         {Case{0x10400, {100, 80, 60, 40, 20, 0}}, Case{0x10000004, {4, 3, 2, 1}}, Case{0x20001, {}}}) {
        ASSERT_EQ(driver.SelectModel(c.code, 0), 1);
        // The same list is filled for each case, so four entries after six also show that the old
        // ones are removed first.
        driver.FillPlummetIntensityList(list);
        std::vector<int> values;
        for (int i = 0; i < list.GetCount(); ++i)
            values.push_back(int(list.GetItemData(i)));
        EXPECT_EQ(values, c.values) << std::hex << c.code;
    }
    ASSERT_EQ(driver.SelectModel(0x10000004, 0), 1);
    driver.FillPlummetIntensityList(list);
    // The text and the item data differ: the first entry reads 100% while its data is the
    // instrument's level 4.
    CString first;
    list.GetLBText(0, first);
    EXPECT_EQ(first, L"100%");
    list.DestroyWindow();
}

using T2ScreensShot = Shots<T2ScreensTest>;

TEST_P(T2ScreensShot, ScreenshotOfTheConfigurationMenu) {
    services.instType = T2::kInstTotalStation;
    bool saved = false;
    std::vector<CString> shown;
    Script<CMenu1Dlg>([&](CMenu1Dlg& menu) {
        // Lets pending painting finish, otherwise the picture could show a half-drawn menu.
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("t2-configuration"));
        // Texts are collected while the menu is still open, as its window is gone once
        // ShowConfiguration returns.
        shown = ShownTexts(menu.GetSafeHwnd());
        menu.OnCancel();
    });
    driver.ShowConfiguration(&main);
    EXPECT_TRUE(saved);
    // The five pages of a total station, each on a button in sight.
    for (UINT id : {35003u, 28849u, 35004u, 35005u, 35006u})
        EXPECT_TRUE(HasText(shown, CString(CLoadStr(id)))) << id;
}

INSTANTIATE_TEST_SUITE_P(Screens, T2ScreensShot, ::testing::ValuesIn(kScreens));

} // namespace
