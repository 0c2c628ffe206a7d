// The point notes dialog driven by taps: the voice-note and photo buttons follow the files in the
// project folder, the note keeps what a point holds, and Cancel takes nothing but the files over.
#include "program/app/CNoteDlg.h"
#include "platform/display/WaveDevice.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/AppStorePointServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Pnt.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

namespace {

// Hands every queued buffer back empty when reset; refuses to open when told to.
class SilentWaveDevice : public WaveDevice {
public:
    class Stream : public WaveStream {
    public:
        explicit Stream(WaveDone done) : done_(std::move(done)) {}
        bool Queue(WaveBuffer* b) override {
            std::lock_guard lock(mutex_);
            // Marks the buffer as holding no sound, so a recording made with this device contains
            // no samples.
            b->bytesRecorded = 0;
            queued_.push_back(b);
            return true;
        }
        // Does nothing, so no buffer completes by itself; they all wait in the queue until Reset.
        void Start() override {}
        void Reset() override {
            // The queue is emptied under the lock, but the callbacks run after it is released. A
            // callback that queues its buffer again would otherwise block on the same mutex. It
            // also lands in the emptied member queue and not in the list being walked, so the loop
            // ends.
            std::deque<WaveBuffer*> all;
            {
                std::lock_guard lock(mutex_);
                all.swap(queued_);
            }
            for (auto* b : all)
                done_(b);
        }

    private:
        WaveDone done_;
        std::mutex mutex_;
        std::deque<WaveBuffer*> queued_;
    };
    std::unique_ptr<WaveStream> OpenInput(const WaveFormat&, WaveDone done, std::wstring& error) override {
        // The comma expression first stores the error text and then returns a null stream.
        if (refuse) return error = L"no device", nullptr;
        return std::make_unique<Stream>(std::move(done));
    }
    std::unique_ptr<WaveStream> OpenOutput(const WaveFormat&, WaveDone done, std::wstring& error) override {
        if (refuse) return error = L"no device", nullptr;
        return std::make_unique<Stream>(std::move(done));
    }
    // Looked at on each open, so a test can set it after the device has been installed.
    bool refuse = false;
};

// Gives each test its own device root with one project folder, a silent wave device and a point P1
// with the note "kerb". Much of what SetUp changes is global and points at members of the fixture,
// so TearDown has to undo it before they are destroyed.
class CNoteDlgTest : public ::testing::Test {
protected:
    static constexpr const wchar_t* kProject = L"\\QV Projects\\Job1";

    explicit CNoteDlgTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = TestOutputPath((std::string("notes-") + info->name()).c_str());
        // Files from an earlier run would change which buttons are enabled, so the folder starts
        // empty.
        std::filesystem::remove_all(root);
        // Remembered before the root is replaced, because TearDown puts it back.
        previousRoot = DeviceRoot::Root();
        DeviceRoot::SetRoot(root);
        app.SetLandscape(screen.width > screen.height ? 1 : 0);
        app.SetScreenSize(screen.width, screen.height);
        app.GetHiDpi()->InitScaling();
        // No document template exists here. The address of doc is passed off as one, and this
        // lookup casts it back to a document, so the pointer must never be used as a real
        // template.
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        doc.GetProjectFiles().SetProjectFile(kProject);
        // Needs both the device root and the project file set above, since the host path is worked
        // out from the two.
        const auto folder = DeviceRoot::ToHost(doc.GetProjectFolder().str());
        ASSERT_TRUE(folder);
        project = *folder;
        std::filesystem::create_directories(project);
        WaveDevice::Install(&device);
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        // The id also names the point's files: P1.wav for the voice note and P1.jpg for the photo.
        point.idTxt = L"P1";
        point.note = L"kerb";
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        WaveDevice::Install(nullptr);
        app.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
        DeviceRoot::SetRoot(previousRoot);
    }
    // One byte will do, as the tests look only at whether a file is there. The temporary stream
    // closes at the end of the statement, so the file is complete before the next tap.
    void touch(const char* name) const { std::ofstream(project / name, std::ios::binary) << "x"; }
    bool exists(const char* name) const { return std::filesystem::exists(project / name); }
    static bool enabled(CNoteDlg& d, UINT id) { return ::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), id)); }
    // The voice buttons as play, delete voice, record, stop.
    static std::vector<bool> voiceState(CNoteDlg& d) {
        return {enabled(d, CNoteDlg::kPlay), enabled(d, CNoteDlg::kDeleteVoice),
                enabled(d, CNoteDlg::kRecord), enabled(d, CNoteDlg::kStop)};
    }
    // Runs the dialog on the point with the script; the dialog's result.
    INT_PTR run(CNoteDlg& dialog, std::function<void(CNoteDlg&)> script) {
        dialog.SetPoint(&point);
        ModalResponders::AnswerDialogOfClass<CNoteDlg>([script](CDialog& d) {
            // Lets the messages from opening the dialog be handled first, so the script sees the
            // buttons in their settled state.
            TestHarness::PumpUntilIdle();
            script(static_cast<CNoteDlg&>(d));
        });
        return dialog.DoModal();
    }
    // Answers the next question box with its first (1) or second (0) button.
    static void answer(int first) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([first](CDialog& d) { d.EndDialog(first ? 1 : 0); });
    }

    Screen screen;
    TestHarness harness;
    CQuovaleApp app;
    CQuovaleDoc doc;
    SilentWaveDevice device;
    Pnt point;
    std::filesystem::path root, previousRoot, project;
};

TEST_F(CNoteDlgTest, TheVoiceButtonsFollowTheFileAndDeletingAsksFirst) {
    // Created before the dialog opens, so the first button state already reflects it: play and
    // delete are on, record is off.
    touch("P1.wav");
    CNoteDlg dialog;
    const INT_PTR result = run(dialog, [&](CNoteDlg& d) {
        EXPECT_EQ(d.GetTitle(), CString(L"Notes of point P1"));
        EXPECT_EQ(voiceState(d), (std::vector<bool>{true, true, false, false}));
        EXPECT_FALSE(enabled(d, CNoteDlg::kPhoto));
        EXPECT_FALSE(enabled(d, CNoteDlg::kPhotoView));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d.GetSafeHwnd(), CNoteDlg::kHidden)));
        // The same button is tapped twice with different answers. The second button of the
        // question keeps the file; the first one deletes it, after which record is the only voice
        // button left enabled.
        answer(0);
        TestHarness::Tap(&d, CNoteDlg::kDeleteVoice);
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(exists("P1.wav"));
        answer(1);
        TestHarness::Tap(&d, CNoteDlg::kDeleteVoice);
        TestHarness::PumpUntilIdle();
        EXPECT_FALSE(exists("P1.wav"));
        EXPECT_EQ(voiceState(d), (std::vector<bool>{false, false, true, false}));
        d.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(CNoteDlgTest, ARecordingThatCannotStartLeavesNoFileAndTheButtonUp) {
    // Makes OpenInput fail, so the tap on record ends in an error message instead of a running
    // recording.
    device.refuse = true;
    CNoteDlg dialog;
    run(dialog, [&](CNoteDlg& d) {
        answer(1); // the recorder's own message
        TestHarness::Tap(&d, CNoteDlg::kRecord);
        TestHarness::PumpUntilIdle();
        // Record works as a check button that stays down while recording, so a failed start has to
        // release it again.
        EXPECT_EQ(d.GetButton(CNoteDlg::kRecord).GetCheck(), 0);
        EXPECT_FALSE(exists("P1.wav"));
        EXPECT_EQ(voiceState(d), (std::vector<bool>{false, false, true, false}));
        d.OnCancel();
    });
}

// Cancels in the middle of a recording with text typed into the note. Closing the dialog must stop
// the recorder and keep P1.wav, while the point still holds "kerb".
TEST_F(CNoteDlgTest, ARecordingStaysAfterCancelButTheNoteIsNotTaken) {
    CNoteDlg dialog;
    const INT_PTR result = run(dialog, [&](CNoteDlg& d) {
        TestHarness::Tap(&d, CNoteDlg::kRecord);
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(d.GetButton(CNoteDlg::kRecord).GetCheck(), 1);
        EXPECT_TRUE(enabled(d, CNoteDlg::kStop));
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), CNoteDlg::kNote));
        TestHarness::TypeText(L" left");
        d.OnCancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(dialog.GetSound().IsRecording());
    EXPECT_TRUE(exists("P1.wav"));
    EXPECT_EQ(point.note, CString(L"kerb"));
}

TEST_F(CNoteDlgTest, TheNoteKeepsAllThirtyTwoCharactersAndOkTakesTheKeepSwitch) {
    // Ten digits and the letters a to v make 10 + 22 = 32 characters, exactly the limit. The test
    // types 35, and the last three must be dropped. The field is cleared beforehand because "kerb"
    // would take up four of the places.
    const CString full(L"0123456789abcdefghijklmnopqrstuv");
    ASSERT_EQ(full.GetLength(), CNoteDlg::kNoteLength);
    CNoteDlg dialog;
    const INT_PTR result = run(dialog, [&](CNoteDlg& d) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), CNoteDlg::kNote));
        ::SetDlgItemText(d.GetSafeHwnd(), CNoteDlg::kNote, L"");
        TestHarness::TypeText(full + L"xyz");
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), CNoteDlg::kKeepNote));
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(TestHarness::Text(&d, CNoteDlg::kNote), full);
        TestHarness::Tap(&d, CNoteDlg::kKeepNote);
        TestHarness::PumpUntilIdle();
        d.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetNote(), full);
    EXPECT_EQ(dialog.GetKeepNote(), 1);
    // A point must accept a note of the full length too, or the dialog would allow text that
    // cannot be stored.
    Pnt stored;
    EXPECT_EQ(stored.SetNote(dialog.GetNote(), nullptr), 1);
}

TEST_F(CNoteDlgTest, TheDeletePhotoButtonFollowsThePhotoFile) {
    CNoteDlg dialog;
    run(dialog, [&](CNoteDlg& d) {
        EXPECT_FALSE(enabled(d, CNoteDlg::kDeletePhoto));
        // The file appears while the dialog is open, so the delete button stays off until
        // something makes the dialog look at the folder again.
        touch("P1.jpg");
        TestHarness::Tap(&d, CNoteDlg::kPhotoView); // disabled: the tap does nothing
        // Sending the command straight to the dialog gets past the disabled button and runs its
        // handler, after which the delete button follows the new file.
        d.SendMessage(WM_COMMAND, CNoteDlg::kPhotoView);
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(enabled(d, CNoteDlg::kDeletePhoto));
        answer(1);
        TestHarness::Tap(&d, CNoteDlg::kDeletePhoto);
        TestHarness::PumpUntilIdle();
        EXPECT_FALSE(exists("P1.jpg"));
        EXPECT_FALSE(enabled(d, CNoteDlg::kDeletePhoto));
        d.OnCancel();
    });
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(CNoteDlgTest, APointIdCannotNameAFileOutsideTheProjectFolder) {
    // Taken literally, two steps up from \\QV Projects\\Job1 would lead to the device root,
    // outside the project.
    point.idTxt = L"..\\..\\Pellaro";
    CNoteDlg dialog;
    // The dialog is never shown: setting the point is enough for it to work out both paths.
    dialog.SetPoint(&point);
    const auto photo = DeviceRoot::ToHost(dialog.GetPhotoPath().str());
    const auto voice = DeviceRoot::ToHost(dialog.GetVoicePath().str());
    ASSERT_TRUE(photo && voice);
    // Both files must sit directly in the project folder, whatever separators the id contains. The
    // right side is that folder's normalised path, so only the location is compared.
    EXPECT_EQ(photo->parent_path(), project.lexically_normal().parent_path() / project.filename());
    EXPECT_EQ(voice->parent_path(), photo->parent_path());
}

// Calls EditNote three times on one services object, because the remembered note and the switch
// have to carry over from one call to the next.
TEST_F(CNoteDlgTest, TheStoreDialogTakesTheNoteOnOkAndKeepsItWhileAsked) {
    AppStorePointServices services(app);
    // Prepares the answer to the next note dialog: the text, the state of the keep switch, and OK
    // or Cancel. Values are captured by copy since the script runs later, inside EditNote.
    auto answerNote = [](const wchar_t* text, int keep, int ok) {
        ModalResponders::AnswerDialogOfClass<CNoteDlg>([=](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& dialog = static_cast<CNoteDlg&>(d);
            ::SetDlgItemText(d.GetSafeHwnd(), CNoteDlg::kNote, text);
            ::SendDlgItemMessage(d.GetSafeHwnd(), CNoteDlg::kKeepNote, BM_SETCHECK, keep, 0);
            ok ? dialog.OnOK() : dialog.OnCancel();
        });
    };
    CString note = L"kerb";
    // Cancel wins over the switch: although it is turned on, the caller's note stays as it was and
    // nothing is remembered.
    answerNote(L"gone", 1, 0);
    EXPECT_EQ(services.EditNote(L"P1", note), 0);
    EXPECT_EQ(note, CString(L"kerb"));
    EXPECT_EQ(services.GetRememberedNote(), CString());

    answerNote(L"hedge", 1, 1);
    EXPECT_EQ(services.EditNote(L"P1", note), 1);
    EXPECT_EQ(note, CString(L"hedge"));
    EXPECT_EQ(services.GetRememberedNote(), CString(L"hedge"));

    // The switch comes back as it was left; turned off, nothing is kept.
    ModalResponders::AnswerDialogOfClass<CNoteDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(TestHarness::CheckState(&d, CNoteDlg::kKeepNote), 1);
        ::SendDlgItemMessage(d.GetSafeHwnd(), CNoteDlg::kKeepNote, BM_SETCHECK, 0, 0);
        static_cast<CNoteDlg&>(d).OnOK();
    });
    // OK with the switch off still returns 1, but it clears the "hedge" remembered from the call
    // before.
    EXPECT_EQ(services.EditNote(L"P2", note), 1);
    EXPECT_EQ(services.GetRememberedNote(), CString());
}

using CNoteDlgShot = Shots<CNoteDlgTest>;

// Takes the picture for each screen and checks the opening state with a photo but no voice note.
TEST_P(CNoteDlgShot, ShowsTheNoteAndTheButtons) {
    touch("P1.jpg");
    CNoteDlg dialog;
    bool saved = false;
    run(dialog, [&](CNoteDlg& d) {
        // Saved before anything is touched, so the picture shows the dialog as it opens. The
        // result is kept in a local and checked once the dialog has closed.
        saved = harness.SavePng(ShotPath("point-notes", GetParam()));
        EXPECT_EQ(d.GetTitle(), CString(L"Notes of point P1"));
        EXPECT_TRUE(Shows(d.GetSafeHwnd(), L"kerb"));
        // No voice file yet: only recording can start; the photo can be deleted.
        EXPECT_EQ(voiceState(d), (std::vector<bool>{false, false, true, false}));
        EXPECT_TRUE(enabled(d, CNoteDlg::kDeletePhoto));
        d.OnCancel();
    });
    EXPECT_TRUE(saved);
}

// Wider than it is high, added here beside the two shared screens.
constexpr Screen kLandscape{320, 240, 96, "320x240"};
const Screen kNoteScreens[] = {kQuarterVga, kVga, kLandscape};

INSTANTIATE_TEST_SUITE_P(Screens, CNoteDlgShot, ::testing::ValuesIn(kNoteScreens));

} // namespace
