// The motorised instrument's dialogs against the GeoCOM and "/D" simulators: the joystick's key
// sequences with a stop on every close, the turn-to-angle buttons, and the instrument settings page
// read and written with its units and only the changed values sent.
#include "TsPagesTestSupport.h"
#include "platform/framework/VirtualKeys.h"
#include "program/totalstation/screens/CT2JoystickDlg.h"
#include "program/totalstation/screens/CT2SetAngleDlg.h"
#include "program/totalstation/screens/CT2SettingDlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "tests/support/DpDmSimulator.h"
#include "tests/support/GeoComSimulator.h"

#include <algorithm>

namespace {

// Runs the joystick and turn-to-angle dialogs against a GeoCOM simulator. Each test drives an open
// dialog by script, then compares the dialog's own state with what reached the simulator: the
// logged requests, or the circle and zenith it was left at.
class RobotDialogs : public TsPagesTest {
protected:
    void SetUp() override {
        simulator.SetPrism(300.0, 80.0, 30.0);
        ASSERT_EQ(connect(0x10001), 1);
        // Drops whatever connecting sent, so the joystick test can demand an empty log right after
        // its dialog opens.
        simulator.ClearRequests();
    }
    // Counts since the last ClearRequests(). The whole string has to match, so a 6002 request with
    // another argument is not a stop.
    int stops() {
        const std::vector<std::string> sent = simulator.Requests();
        return int(std::count(sent.begin(), sent.end(), std::string("6002:0")));
    }
    // Constructed with the fixture, so it is already there when SetUp() connects.
    GeoComSimulator simulator{pty};
};

using Joystick = CT2JoystickDlg;

// A key as the message loop hands it to the dialog; true when the dialog consumed it.
bool press(Joystick& d, UINT key) {
    MSG msg{d.GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
    // The return value is ignored: a consumed key shows in the message itself, which the dialog
    // sets to 0. An untouched one still holds WM_KEYDOWN.
    d.PreTranslateMessage(&msg);
    return msg.message == 0;
}

// One dialog carries its state through the whole script, and the request log is not cleared on the
// way, so the stop counts are running totals and the order of the key presses matters.
TEST_F(RobotDialogs, TheJoysticksKeysCycleTheStepsAndAnyOtherArrowStops) {
    runModal<Joystick>([&](Joystick& d) {
        EXPECT_TRUE(d.IsStopped());
        EXPECT_TRUE(simulator.Requests().empty()) << "nothing is sent on opening";
        // Step and button focused after each left arrow. The fourth entry repeats the first
        // because step 3 is followed by step 1.
        const std::vector<std::pair<int, UINT>> left = {{1, 1154}, {2, 1161}, {3, 1162}, {1, 1154}};
        for (const auto& [step, button] : left) {
            EXPECT_TRUE(press(d, VK_LEFT));
            EXPECT_EQ(d.GetDirection(), Joystick::kLeft);
            EXPECT_EQ(d.GetStep(), step);
            EXPECT_EQ(TestHarness::FocusId(), int(button));
        }
        EXPECT_TRUE(press(d, VK_UP));
        EXPECT_EQ(d.GetDirection(), 0) << "another arrow while turning stops";
        EXPECT_EQ(TestHarness::FocusId(), int(Joystick::kStopButton));
        EXPECT_EQ(stops(), 1);
        // The previous up arrow only stopped the left turn. This second one starts from rest,
        // hence direction up at step 1.
        press(d, VK_UP);
        EXPECT_EQ(d.GetDirection(), Joystick::kUp);
        EXPECT_EQ(d.GetStep(), 1);
        // The first Enter ends the upward turn and the second finds nothing turning, yet both send
        // a stop: 1 from the arrow plus 2 makes 3.
        press(d, VK_RETURN);
        press(d, VK_RETURN);
        EXPECT_EQ(stops(), 3) << "Enter stops, also while stopped";
        // A click enters the left turn directly at step 3, without passing 1 and 2, so the next
        // left arrow has to wrap.
        click(d, 1162);
        EXPECT_EQ(d.GetStep(), 3);
        press(d, VK_LEFT);
        EXPECT_EQ(d.GetStep(), 1) << "3 wraps to 1";
        EXPECT_FALSE(press(d, 'A')) << "other keys go on";
    });
}

TEST_F(RobotDialogs, EveryCloseStopsARunningTurnAndAStoppedOneSendsNothing) {
    struct Case {
        bool turning;
        bool ok;
        int stops;
    };
    // Cancel while turning, OK while turning, and Cancel at rest. Unlike Enter in the dialog,
    // closing at rest must not send a stop.
    for (const Case c : {Case{true, false, 1}, Case{true, true, 1}, Case{false, false, 0}}) {
        simulator.ClearRequests();
        runModal<Joystick>([&](Joystick& d) {
            if (c.turning) click(d, 1153);
            // Clears again after the turn has started, so that only requests caused by the close
            // are counted.
            simulator.ClearRequests();
            c.ok ? d.OnOK() : d.OnCancel();
        });
        EXPECT_EQ(stops(), c.stops) << c.turning << c.ok;
    }
}

TEST_F(RobotDialogs, TurningToByAndAcrossTheCircle) {
    struct Case {
        double fromHz, fromV;
        const wchar_t* hz;
        const wchar_t* zenith;
        UINT button;
        double toHz, toV;
    };
    // An empty field means 0 for the horizontal angle and 90 for the zenith when turning to, but
    // no movement when turning by. The quarter turns wrap at the full circle: 300 + 90 = 390 gives
    // 30, and 30 - 90 = -60 gives 300. Changing face adds 180 to the circle and mirrors the
    // zenith: 10 becomes 190, and 80 becomes 360 - 80 = 280.
    for (const Case& c : {Case{300, 80, L"", L"", CT2SetAngleDlg::kTurnTo, 0, 90},
                          Case{300, 80, L"", L"85", CT2SetAngleDlg::kTurnTo, 0, 85},
                          Case{300, 80, L"", L"", CT2SetAngleDlg::kClockwise, 30, 80},
                          Case{30, 80, L"", L"", CT2SetAngleDlg::kCounterClockwise, 300, 80},
                          Case{10, 80, L"", L"", CT2SetAngleDlg::kFace, 190, 280},
                          Case{100, 80, L"", L"", CT2SetAngleDlg::kTurnBy, 100, 80}}) {
        simulator.SetPrism(c.fromHz, c.fromV, 30.0);
        runModal<CT2SetAngleDlg>([&](CT2SetAngleDlg& d) {
            EXPECT_TRUE(enabled(d, c.button));
            // type() also leaves the field, so the dialog has taken over both angles before the
            // button is clicked.
            type(d, CT2SetAngleDlg::kHorzField, c.hz);
            type(d, CT2SetAngleDlg::kZenithField, c.zenith);
            click(d, c.button);
        });
        EXPECT_NEAR(simulator.CircleReading(), c.toHz, 0.05) << c.button << " from " << c.fromHz;
        EXPECT_NEAR(simulator.ZenithPointed(), c.toV, 0.05) << c.button << " from " << c.fromHz;
    }
    // The typed value itself is checked here, with no turn. Clearing the field must not keep the
    // 85 or turn it into 0, since an empty field has a meaning of its own in the cases above.
    runModal<CT2SetAngleDlg>([&](CT2SetAngleDlg& d) {
        type(d, CT2SetAngleDlg::kZenithField, L"85");
        EXPECT_DOUBLE_EQ(d.GetZenith(), 85.0);
        EXPECT_FALSE(text(d, CT2SetAngleDlg::kZenithField).IsEmpty()) << "shown back in the project's unit";
        type(d, CT2SetAngleDlg::kZenithField, L"");
        EXPECT_EQ(d.GetZenith(), CT2SetAngleDlg::kUndefined) << "a cleared field is undefined again";
    });
    // The dialog is opened anew after disconnecting, so the buttons' state on opening is what is
    // tested.
    driver.Disconnect(1);
    runModal<CT2SetAngleDlg>([&](CT2SetAngleDlg& d) {
        for (UINT id : {973u, 974u, 976u, 978u, 980u, 832u, 751u})
            EXPECT_FALSE(enabled(d, id)) << id;
    });
}

// Runs the settings page against the "/D" simulator. Edits are made on the tree items and
// committed by hand, and the commands logged by the simulator show what was sent and when.
class SettingsPage : public TsPagesTest {
protected:
    void SetUp() override { ASSERT_EQ(connect(0x100004), 1); }
    // The "/D" settings commands sent (queries left out).
    std::vector<std::string> sets() {
        std::vector<std::string> out;
        // rfind with position 0 is a starts-with test. The blank belongs to the prefix, so a
        // command that continues differently after its two letters is left out.
        for (const std::string& c : simulator.Peer().Commands())
            if (c.rfind("/De ", 0) == 0 || c.rfind("/Dn ", 0) == 0 || c.rfind("/Do ", 0) == 0)
                out.push_back(c);
        return out;
    }
    // A field's text committed as the tree commits it.
    static void commit(CT2SettingDlg& d, COptionTreeItem* item) {
        // The tests set an item's text or selection in code, so the change is announced to the
        // dialog explicitly.
        d.GetTree()->SendNotify(COptionTree::kItemChanged, item);
        TestHarness::PumpUntilIdle();
    }
    static void chooseUnit(CT2SettingDlg& d, COptionTreeItemComboBox* list, int unit) {
        list->SelectItemData(unit, 1);
        commit(d, list);
    }
    static CString shown(COptionTreeItemEdit* field) { return field->GetEditText(); }
    DpDmSimulator simulator{pty};
};

TEST_F(SettingsPage, AnUntouchedPageSendsNothingAndAUnitSwitchKeepsTheValue) {
    // Declared outside the run so that its units can still be read after the page has closed.
    CT2SettingDlg dialog;
    // Guards the script below, which uses the tree items unchecked; on a model without a page the
    // temperature item is null.
    ASSERT_EQ(CT2SettingDlg::PageOf(driver.GetModelCode()), CT2SettingDlg::Page::A);
    run<CT2SettingDlg>([&] { return dialog.DoModal(); },
                       [&](CT2SettingDlg& d) {
                           // Put straight into the driver's settings and loaded by RefreshPage(),
                           // so the page shows a known 20 that nobody typed.
                           driver.GetInstrumentSettings().temperature = 20;
                           d.RefreshPage(0);
                           simulator.Peer().ClearCommands();
                           EXPECT_EQ(shown(d.TemperatureItem()), CString(L"20"));
                           chooseUnit(d, d.TemperatureUnitItem(), 1);
                           // 20 * 9 / 5 + 32 = 68. Switching back below must give exactly 20
                           // again, and neither switch may count as a changed value.
                           EXPECT_EQ(shown(d.TemperatureItem()), CString(L"68"));
                           chooseUnit(d, d.PressureUnitItem(), CT2SettingDlg::kInHg);
                           EXPECT_GE(shown(d.PressureItem()).Find(L'.'), 0) << "inHg with decimals";
                           chooseUnit(d, d.TemperatureUnitItem(), 0);
                           EXPECT_EQ(shown(d.TemperatureItem()), CString(L"20"));
                           d.OnCancel();
                       });
    // The streamed front() is evaluated only when the check fails, that is, when the list has an
    // entry.
    EXPECT_TRUE(sets().empty()) << sets().front();
    EXPECT_EQ(dialog.GetPressureUnit(), CT2SettingDlg::kInHg) << "the units last with the object";
}

TEST_F(SettingsPage, ATypedColdTemperatureIsSentAtOnceAndTheCompensatorOnClose) {
    run<CT2SettingDlg>(
        [] {
            CT2SettingDlg dialog;
            return dialog.DoModal();
        },
        [&](CT2SettingDlg& d) {
            simulator.Peer().ClearCommands();
            d.TemperatureItem()->SetWindowText(L"-5");
            commit(d, d.TemperatureItem());
            // A failing ASSERT leaves only this script; run() then closes the dialog. It also
            // protects the index on the next line.
            ASSERT_EQ(sets().size(), 1u);
            EXPECT_EQ(sets()[0].rfind("/De 0.000,0.000,-5,", 0), 0u) << sets()[0];
            // Removes the temperature command, so the final comparison also shows that closing
            // does not send it a second time.
            simulator.Peer().ClearCommands();
            d.CompensatorItem()->SelectItemData(2, 1);
            commit(d, d.CompensatorItem());
            EXPECT_TRUE(sets().empty()) << "the compensator waits for the close";
            // Cancel does not discard the pending compensator choice: the entry with data 2 goes
            // out as the 2 in "/Do 4,2".
            d.OnCancel();
        });
    EXPECT_EQ(sets(), std::vector<std::string>({"/Do 4,2\r\n"}));
    EXPECT_DOUBLE_EQ(driver.GetInstrumentSettings().temperature, -5);
}

TEST_F(SettingsPage, AModelWithoutAPageOpensEmpty) {
    // The model is switched while connected and before the dialog exists, as the page is chosen
    // from the driver's model.
    ASSERT_EQ(driver.SelectModel(0x4000020, 0), 1);
    run<CT2SettingDlg>(
        [] {
            CT2SettingDlg dialog;
            return dialog.DoModal();
        },
        [&](CT2SettingDlg& d) {
            EXPECT_EQ(d.TemperatureItem(), nullptr);
            simulator.Peer().ClearCommands();
            // Closing has to cope with the missing items and still send nothing.
            d.OnCancel();
        });
    EXPECT_TRUE(sets().empty());
}

} // namespace
