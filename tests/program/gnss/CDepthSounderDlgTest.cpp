// The echo sounder settings dialog: a stored rate its list lacks, the model resetting the unit,
// the port switch that stops a running sounder, OK as Start and Stop, the Bluetooth device
// choice, the water elevation, a failed start, the profile editor's default opening it, and the
// dialog at both handheld screens. The sounder is a real one on a pty whose far end keeps sending
// depths.
#include "program/gnss/CDepthSounderDlg.h"
#include "GnssProfileTestSupport.h"
#include "platform/comm/PortMap.h"
#include "program/gnss/framework/DepthSounder.h"
#include "program/link/CLinkServices.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CBtn.h"
#include "tests/program/ui/ChooserTestSupport.h"
#include "tests/support/OptionTreeInput.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ShownTreeTexts.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The profile's port and the device path of the far end both use this number; if they differed,
// the sounder would open something other than the pty.
constexpr int kSounderPort = 2;

// Serves both service interfaces from one object, so the dialog and the code below it see the same
// profiles, sounder and devices. The constructor and destructor handle the CLinkServices
// registration here.
class SounderServices : public FakeGnssServices, public CLinkServices {
public:
    SounderServices() { CLinkServices::Install(this); }
    ~SounderServices() override { CLinkServices::Install(nullptr); }
    CGPSConfig* GetProfileSet() override { return profiles; }
    DepthSounder* GetDepthSounder() override { return sounder; }
    CBTDeviceCollection* GetBTDeviceCollection() override { return &devices; }

    // Borrowed from the fixture, which sets them in SetUp. A null sounder stands for a receiver
    // without a driver.
    CGPSConfig* profiles = nullptr;
    DepthSounder* sounder = nullptr;
    CBTDeviceCollection devices{nullptr};
};

// A sounder's far end on the pty of COM2 that sends a depth every few milliseconds.
class TalkingSounder {
public:
    TalkingSounder() {
        // The path is mapped before the thread starts, so the port leads to the pty as soon as the
        // object exists.
        CPortMap::SetDevicePath(kSounderPort, pty.SlavePath());
        talker = std::thread([this] {
            while (!done) {
                pty.Send("$SDDPT,4.20,0.5\r");
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    // The thread must be joined before the members go: it uses pty and done, and destroying a
    // std::thread that is still joinable ends the program.
    ~TalkingSounder() {
        done = true;
        talker.join();
        CPortMap::ClearDevicePath(kSounderPort);
    }

private:
    PtyPair pty;
    std::atomic<bool> done{false};
    std::thread talker;
};

// Holds the profile, the sounder and the recorded message boxes for one test. Settings go straight
// into the current profile before run() opens the dialog, and the tests read the same profile
// again after it has closed.
class DepthSounderDialog : public ChooserTest {
protected:
    using ChooserTest::ChooserTest;
    void SetUp() override {
        ChooserTest::SetUp();
        services.profiles = &profiles;
        services.sounder = &sounder;
        settings().port.Port = kSounderPort;
        settings().port.Baud = 9600;
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) { answerBox(d); });
    }
    void TearDown() override {
        // A test may end with the sounder still running, and its TalkingSounder is a local that is
        // gone by now. The sounder is therefore closed before the base class tears down.
        sounder.Close();
        ChooserTest::TearDown();
    }
    structDepthSounderSettings& settings() { return profiles.CurrentProfile().depthSounder; }
    // Records the text of a box and closes it with 1. It then registers itself again, so that a
    // second box in the same test is answered too.
    void answerBox(CDialog& d) {
        boxes.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(1);
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& next) { answerBox(next); });
    }
    // Runs the dialog with the script, then closes it with Cancel when the script did not.
    void run(const std::function<void(CDepthSounderDlg&)>& script) {
        // The responder has to be registered before DoModal, which does not return until the
        // dialog is closed. Pumping first lets the dialog settle before the script touches it.
        ModalResponders::AnswerDialogOfClass<CDepthSounderDlg>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<CDepthSounderDlg&>(d));
            // A script that closed the dialog itself must not cancel it a second time; one that
            // left it open would keep DoModal from returning.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) static_cast<CDepthSounderDlg&>(d).OnCancel();
        });
        CDepthSounderDlg dialog;
        result = dialog.DoModal();
    }
    // Gives an empty caption when the footer has no OK button, so a comparison fails instead of
    // crashing.
    static CString okCaption(CDepthSounderDlg& d) {
        CString caption;
        if (CBtn* ok = d.GetFooterButton(IDOK)) ok->GetWindowText(caption);
        return caption;
    }
    static void addDevice(CBTDeviceCollection& devices, const wchar_t* user, const wchar_t* address) {
        auto* device = new CBTDevice;
        ASSERT_EQ(device->Set(user, L"Sounder", address, L"1234", L""), 1);
        ASSERT_EQ(devices.Add(device), 1);
    }

    SounderServices services;
    CGPSConfig profiles;
    DepthSounder sounder;
    std::vector<CString> boxes;
    INT_PTR result = 0;
};

// The rate 57600 appears as a sixth entry and stays selected. A rate of 0 is not added; the first
// entry, 4800, is selected in its place.
TEST_F(DepthSounderDialog, AStoredRateTheListLacksIsKeptAndNoRateAtAllTakesTheFirst) {
    settings().port.Port = 5;
    settings().port.Baud = 57600;
    run([&](CDepthSounderDlg& d) {
        EXPECT_EQ(d.GetPortList()->GetSelectedData(), 5);
        EXPECT_EQ(d.GetBaudList()->GetCount(), 6);
        EXPECT_EQ(d.GetBaudList()->GetSelectedData(), 57600);
    });
    EXPECT_EQ(settings().port.Baud, 57600);

    settings().port.Baud = 0;
    run([&](CDepthSounderDlg& d) { EXPECT_EQ(d.GetBaudList()->GetSelectedData(), 4800); });
    // The run ended with Cancel, and the rate is still stored: Cancel keeps the settings rather
    // than discarding them.
    EXPECT_EQ(settings().port.Baud, 4800);
}

TEST_F(DepthSounderDialog, SonarMiteResetsTheUnitToMeterAndBothListsStayReadOnly) {
    settings().model = 5; // a model of its own units
    // A unit other than 0 is needed here, or the reset to metres would go unseen.
    settings().unit = 3;
    run([&](CDepthSounderDlg& d) {
        EXPECT_EQ(d.GetUnitList()->IsReadOnly(), 0);
        ChooseTreeEntry(d.GetTree(), d.GetModelList(), DepthSounder::kModelSonarMite);
        EXPECT_EQ(d.GetUnitList()->GetSelectedData(), 0);
        // The model fixes the unit, so the list that was open for model 5 is locked as soon as the
        // choice is made.
        EXPECT_EQ(d.GetUnitList()->IsReadOnly(), 1);
        EXPECT_EQ(d.GetFrequencyList()->IsReadOnly(), 1);
    });
    EXPECT_EQ(settings().model, DepthSounder::kModelSonarMite);
    EXPECT_EQ(settings().unit, 0);
}

// The same button toggles the sounder, and its caption names what the next tap will do: 15186
// while stopped and 15187 while running. The far end lives through the whole run, so the port can
// be opened.
TEST_F(DepthSounderDialog, OkStartsThenStopsAndTheFooterFollows) {
    TalkingSounder far;
    run([&](CDepthSounderDlg& d) {
        EXPECT_EQ(okCaption(d), Text(15186));
        TestHarness::Tap(&d, IDOK);
        EXPECT_EQ(sounder.IsRunning(), 1);
        EXPECT_EQ(okCaption(d), Text(15187));
        TestHarness::Tap(&d, IDOK);
        EXPECT_EQ(sounder.IsRunning(), 0);
        EXPECT_EQ(okCaption(d), Text(15186));
        EXPECT_TRUE(d.IsWindowVisible()) << "OK keeps the dialog open";
    });
    // Two taps but one box: the start reports itself with text 16814.
    EXPECT_EQ(boxes, std::vector<CString>{Text(16814)}) << "a stop says nothing";
    EXPECT_EQ(services.saves, 3) << "both OKs and the Cancel save";
}

// Changes settings in turn while the sounder runs. The water elevation does not disturb it, a new
// port stops it, and closing the dialog with Cancel leaves it as it is.
TEST_F(DepthSounderDialog, SwitchingToBluetoothStopsARunningSounderButCancelLeavesItRunning) {
    TalkingSounder far;
    run([&](CDepthSounderDlg& d) {
        TestHarness::Tap(&d, IDOK);
        ASSERT_EQ(sounder.IsRunning(), 1);
        // The unit and the water elevation leave it running.
        TapTreeItem(d.GetTree(), d.GetWaterElevationCheck());
        EXPECT_EQ(sounder.IsRunning(), 1);
        EXPECT_EQ(d.GetBaudList()->IsReadOnly(), 0);
        EXPECT_EQ(d.GetDeviceList()->IsReadOnly(), 1);
        // Choosing Bluetooth also swaps the locks: the rate becomes read-only, while the device
        // list and the search open up.
        ChooseTreeEntry(d.GetTree(), d.GetPortList(), CDepthSounderDlg::kBluetoothPort);
        EXPECT_EQ(sounder.IsRunning(), 0);
        EXPECT_EQ(d.GetBaudList()->IsReadOnly(), 1);
        EXPECT_EQ(d.GetDeviceList()->IsReadOnly(), 0);
        EXPECT_EQ(d.GetSearchItem()->IsReadOnly(), 0);
        EXPECT_EQ(okCaption(d), Text(15186));
        // The sounder was stopped by the port change, so this OK is a start again and leaves it
        // running for the Cancel that follows.
        ChooseTreeEntry(d.GetTree(), d.GetPortList(), kSounderPort);
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_EQ(settings().port.Port, kSounderPort);
    EXPECT_EQ(settings().waterElevationApply, 1);
    EXPECT_EQ(sounder.IsRunning(), 1) << "Cancel leaves the sounder running";
}

TEST_F(DepthSounderDialog, TheLastDeviceOfTheProfilesUserNameIsSelectedAndAChoiceCopiesIt) {
    addDevice(services.devices, L"Boat", L"0x00A0960A0B0C");
    addDevice(services.devices, L"Dock", L"0x00A0960A0B0D");
    // The second Boat makes the name ambiguous. The devices are numbered from 0 in the order
    // added, so Boat stands at 0 and 2, and the dialog is expected to select 2.
    addDevice(services.devices, L"Boat", L"0x00A0960A0B0E");
    settings().port.Port = CDepthSounderDlg::kBluetoothPort;
    settings().port.BluetoothUserName = L"Nobody";
    // A stored name that matches no device leaves the list without a selection rather than falling
    // back to the first.
    run([&](CDepthSounderDlg& d) { EXPECT_EQ(d.GetDeviceList()->GetCurSel(), -1); });

    settings().port.BluetoothUserName = L"Boat";
    run([&](CDepthSounderDlg& d) {
        EXPECT_EQ(d.GetDeviceList()->GetSelectedData(), 2);
        ChooseTreeEntry(d.GetTree(), d.GetDeviceList(), 1);
    });
    // Choosing entry 1 copies the user name, address and PIN into the profile together, so the
    // three stay those of one device.
    EXPECT_EQ(settings().port.BluetoothUserName, L"Dock");
    EXPECT_EQ(settings().port.BluetoothAddress, L"0x00A0960A0B0D");
    EXPECT_EQ(settings().port.BluetoothPIN, L"1234");
}

TEST_F(DepthSounderDialog, TheWaterElevationIsEditableOnlyWhenAppliedAndReadInMetres) {
    settings().waterElevationValue = 2.5;
    run([&](CDepthSounderDlg& d) {
        COptionTreeItemEdit* edit = d.GetWaterElevationEdit();
        CString shown;
        edit->GetWindowText(shown);
        EXPECT_EQ(shown, L"2.500m");
        // The qualified call asks for the read-only state of the tree item, which is what the
        // check box switches.
        EXPECT_EQ(edit->COptionTreeItem::IsReadOnly(), 1);
        TapTreeItem(d.GetTree(), d.GetWaterElevationCheck());
        EXPECT_EQ(edit->COptionTreeItem::IsReadOnly(), 0);
        TapTreeItem(d.GetTree(), edit);
        // Selects the whole text, so the typed number replaces 2.500m instead of being inserted
        // into it.
        edit->SetSel(0, -1);
        TestHarness::TypeText(L"12.75");
        // Tapping another item takes the input away from the edit before the dialog closes, and
        // switches on the automatic connection checked below.
        TapTreeItem(d.GetTree(), d.GetAutoConnectCheck());
    });
    EXPECT_DOUBLE_EQ(settings().waterElevationValue, 12.75);
    EXPECT_EQ(settings().waterElevationApply, 1);
    EXPECT_EQ(settings().autoConnect, 1);
}

// Covers two ways for a start to fail, a port that does not open and no sounder at all. Both show
// text 16815.
TEST_F(DepthSounderDialog, AStartThatFailsSaysSoAndChangesNothing) {
    // A port that cannot be opened.
    settings().port.Port = 9;
    CPortMap::SetDevicePath(9, "/nonexistent/tty");
    run([&](CDepthSounderDlg& d) {
        TestHarness::Tap(&d, IDOK);
        EXPECT_EQ(okCaption(d), Text(15186));
    });
    EXPECT_EQ(boxes, std::vector<CString>{Text(16815)});
    EXPECT_EQ(sounder.IsRunning(), 0);
    EXPECT_EQ(settings().port.Port, 9);
    // The map is static and outlasts the test, so the entry is removed here to keep it from
    // reaching later ones.
    CPortMap::ClearDevicePath(9);

    // Without a receiver's driver there is no sounder to start.
    boxes.clear();
    services.sounder = nullptr;
    run([&](CDepthSounderDlg& d) { TestHarness::Tap(&d, IDOK); });
    EXPECT_EQ(boxes, std::vector<CString>{Text(16815)});
}

TEST_F(DepthSounderDialog, TheProfileEditorsDefaultScreenIsThisDialog) {
    // With no screen services installed, Current() falls back to the default ones, whose sounder
    // screen must open this dialog and pass on its result.
    CGnssScreenServices::Install(nullptr);
    bool shown = false;
    ModalResponders::AnswerDialogOfClass<CDepthSounderDlg>([&](CDialog& d) {
        shown = true;
        static_cast<CDepthSounderDlg&>(d).OnCancel();
    });
    EXPECT_EQ(CGnssScreenServices::Current().RunDepthSounder(), IDCANCEL);
    EXPECT_TRUE(shown);
}

using DepthSounderDialogShot = Shots<DepthSounderDialog>;

TEST_P(DepthSounderDialogShot, ScreenshotOfTheSettings) {
    addDevice(services.devices, L"Boat", L"0x00A0960A0B0C");
    settings().port.BluetoothUserName = L"Boat";
    settings().waterElevationApply = 1;
    settings().waterElevationValue = 101.25;
    bool saved = false;
    run([&](CDepthSounderDlg& d) {
        // The picture has to be taken inside the script, while the dialog is open; the outcome is
        // kept in saved and checked after the run.
        saved = harness.SavePng(ShotPath("gnss-depth-sounder"));
        const std::vector<CString> shown = ShownTreeTexts(*d.GetTree());
        EXPECT_TRUE(HasText(shown, L"9600"));
        EXPECT_TRUE(HasText(shown, L"101.25"));
        // A serial port: the rate is open, the Bluetooth device is not; OK starts the sounder.
        EXPECT_EQ(d.GetBaudList()->IsReadOnly(), 0);
        EXPECT_EQ(d.GetDeviceList()->IsReadOnly(), 1);
        EXPECT_EQ(okCaption(d), Text(15186));
    });
    EXPECT_TRUE(saved);
}

// Runs the screenshot test once for each entry of kScreens.
INSTANTIATE_TEST_SUITE_P(Screens, DepthSounderDialogShot, ::testing::ValuesIn(kScreens));

} // namespace
