// The Bluetooth device dialogs: naming a device, the list with its masked PINs, edit, delete and
// a search through the module, and the settings file written on the way out.
#include "program/ui/CBTDeviceDlg.h"
#include "program/ui/CBTDeviceListDlg.h"

#include "DialogTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "program/settings/CBTDevice.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CSettingsXML.h"
#include "program/ui/CPrompt.h"
#include "tests/program/link/LinkTestSupport.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Returns a new record that the caller owns; the tests pass it to the collection's Add and do not
// delete it themselves.
CBTDevice* device(const wchar_t* user, const wchar_t* name, const wchar_t* address, const wchar_t* pin) {
    auto* d = new CBTDevice;
    d->Set(user, name, address, pin, CString());
    return d;
}

// Gives each test its own settings object and a device root in the temporary folder. The process
// id in the folder name keeps test programs running side by side apart.
class BTDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("btdlg-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        DeviceRoot::SetRoot(root_);
        OpenResources();
        // Borrowed from settings, so it is good only as long as that object lives.
        devices = settings.GetBTDeviceCollection();
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void fill() {
        // Index 0 has a PIN and index 1 has none; the tests below rely on this order.
        devices->Add(device(L"Rover", L"GNSS 1", L"0x0012F3A4B5C6", L"1234"));
        devices->Add(device(L"Base", L"GNSS 2", L"0x00AABBCCDDEE", L""));
    }
    // Runs the list dialog with a script; answers the result and the selected index.
    std::pair<INT_PTR, int> runList(int selected, const std::function<void(CBTDeviceListDlg&)>& script,
                                    CGPSSerial* link = nullptr) {
        CBTDeviceListDlg dialog;
        dialog.SetDevices(devices, selected, link);
        // Registered before DoModal, which does not return until the dialog closes; the script
        // runs while the dialog is open.
        ModalResponders::AnswerDialogOfClass<CBTDeviceListDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<CBTDeviceListDlg&>(d));
            // Closes the list after each script, so a script need not do so itself.
            TestHarness::Tap(&d, IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        // Seeded with a value that is no index, so a result of 0 must have come from the dialog.
        int index = -1;
        dialog.GetSelectedIndex(index);
        return {result, index};
    }

    TestHarness harness{240, 320};
    DialogTestApp app;
    RecordingServices services;
    std::filesystem::path root_;
    CSettingsXML settings;
    CBTDeviceCollection* devices = nullptr;
};

TEST_F(BTDialogTest, EmptyListShowsTheHeaderAndStillSaves) {
    bool editEnabled = true, deleteEnabled = true;
    int rows = 0;
    const auto [result, index] = runList(0, [&](CBTDeviceListDlg& d) {
        rows = d.GetGrid().GetRowCount();
        editEnabled = d.GetDlgItem(CBTDeviceListDlg::kEdit)->IsWindowEnabled();
        deleteEnabled = d.GetDlgItem(CBTDeviceListDlg::kDelete)->IsWindowEnabled();
    });
    // The list was left by its Cancel button, yet the result is IDOK: leaving it counts as
    // accepting.
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, index);
    // With no devices the one row is the header.
    EXPECT_EQ(1, rows);
    EXPECT_FALSE(editEnabled);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_TRUE(std::filesystem::exists(root_ / "Settings.xml"));
}

TEST_F(BTDialogTest, ListMasksPinsAndDeletingMovesTheSelection) {
    fill();
    CString pinShown;
    const auto [result, index] = runList(1, [&](CBTDeviceListDlg& d) {
        // The header takes row 0, so row 1 is device 0, Rover, whose PIN is 1234. The selection is
        // on the other device.
        pinShown = d.GetGrid().GetItemText(1, 2);
        TestHarness::Tap(&d, CBTDeviceListDlg::kDelete); // the last row: the selection moves up
    });
    EXPECT_EQ(devices->GetAt(0)->GetMaskedPIN(), pinShown);
    // The real PIN begins with 1, so a 1 in the cell would mean the digits show through.
    EXPECT_EQ(-1, pinShown.Find(L'1'));
    // Index 1 of two was deleted; one device is left, so the selection falls back to 0.
    EXPECT_EQ(0, index);
    ASSERT_EQ(1, devices->GetCount());
    EXPECT_EQ(CString(L"Rover"), devices->GetAt(0)->GetUserName());

    const auto [again, only] =
        runList(0, [&](CBTDeviceListDlg& d) { TestHarness::Tap(&d, CBTDeviceListDlg::kDelete); });
    EXPECT_EQ(0, devices->GetCount());
    // The index is 0 even with the list empty, so it does not prove that a device exists; check
    // the count as well.
    EXPECT_EQ(0, only);
}

TEST_F(BTDialogTest, EditTakesANameAnotherRecordHas) {
    fill();
    ModalResponders::AnswerDialogOfClass<CBTDeviceDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        // Editing locks the device's own name; the user's name and the PIN stay open to change.
        EXPECT_FALSE(d.GetDlgItem(CBTDeviceDlg::kName)->IsWindowEnabled());
        d.SetDlgItemText(CBTDeviceDlg::kUserName, L"Rover");
        d.SetDlgItemText(CBTDeviceDlg::kPin, L"");
        TestHarness::Tap(&d, IDOK);
    });
    // Edit opens the second dialog from within the list, so its responder had to be registered
    // beforehand. Index 1 is Base, which takes the name that index 0 already has.
    runList(1, [](CBTDeviceListDlg& d) { TestHarness::Tap(&d, CBTDeviceListDlg::kEdit); });
    EXPECT_EQ(CString(L"Rover"), devices->GetAt(1)->GetUserName());
    EXPECT_TRUE(devices->GetAt(1)->GetPIN().IsEmpty());
}

// Unlike an edit, a new device may not take a name already in the list. Each case runs a fresh
// dialog against the same two records.
TEST_F(BTDialogTest, NewDeviceNameRules) {
    fill();
    struct Case {
        const wchar_t* user;
        const wchar_t* pin;
        bool accepted;
    } cases[] = {
        {L"rover", L"", false}, // differs from "Rover" only in case
        {L"", L"", false},      // no name
        {L"Third", L"12 34", false},
        {L"Third", L"", true}, // an empty PIN is accepted
    };
    for (const auto& c : cases) {
        CBTDevice found;
        found.Set(L"GNSS 3", L"GNSS 3", L"0x001122334455", CString(), CString());
        CBTDeviceDlg dialog;
        dialog.SetDevice(CBTDeviceDlg::kModeNew, &found, devices);
        // Stays empty unless a prompt opens, which is how the test tells a refusal.
        CString refusal;
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            refusal = static_cast<CPrompt&>(d).GetTitle();
            d.EndDialog(1);
        });
        ModalResponders::AnswerDialogOfClass<CBTDeviceDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            d.SetDlgItemText(CBTDeviceDlg::kUserName, c.user);
            d.SetDlgItemText(CBTDeviceDlg::kPin, c.pin);
            TestHarness::Tap(&d, IDOK);
            // A refused OK leaves the dialog open, so it is ended here or DoModal would not
            // return. That makes IDCANCEL the mark of a refused case.
            if (d.IsWindowVisible()) d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(c.accepted ? IDOK : IDCANCEL, dialog.DoModal()) << CString(c.user).narrow();
        EXPECT_EQ(!c.accepted, !refusal.IsEmpty()) << CString(c.user).narrow();
        // The responders hold references to locals of this pass and must be gone before the next
        // one.
        ModalResponders::Clear();
    }
}

} // namespace

namespace {

TEST(BTDeviceListShots, MaskedPinsAtBothScreens) {
    for (const Screen& screen : kScreens) {
        // The screen size is fixed at construction, so each size gets its own harness, with the
        // app and settings built after it.
        TestHarness harness(screen.width, screen.height, screen.dpi);
        OpenResources();
        DialogTestApp app;
        RecordingServices services;
        CSettingsXML settings;
        CBTDeviceCollection* devices = settings.GetBTDeviceCollection();
        devices->Add(device(L"Rover", L"GNSS 1", L"0x0012F3A4B5C6", L"1234"));
        devices->Add(device(L"Base", L"GNSS 2", L"0x00AABBCCDDEE", L""));
        CBTDeviceListDlg dialog;
        dialog.SetDevices(devices, 0, nullptr);
        std::vector<CString> shown;
        ModalResponders::AnswerDialogOfClass<CBTDeviceListDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            // The picture and the texts are taken inside the responder, while the dialog is still
            // on the screen.
            harness.SavePng(ShotPath("bt-device-list", screen));
            shown = ShownTexts(d.GetSafeHwnd());
            d.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_TRUE(HasText(shown, L"Rover")) << screen.name;
        EXPECT_TRUE(HasText(shown, L"Base")) << screen.name;
        EXPECT_FALSE(HasText(shown, L"1234")) << "the PIN is masked at " << screen.name;
    }
}

} // namespace
