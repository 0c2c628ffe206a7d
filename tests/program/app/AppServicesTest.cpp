// The application's small services: the battery from power-supply files, the connection wait
// driven from a worker thread, and the sounds.
#include "AppTestSupport.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/Sound.h"
#include "program/app/BatteryStatus.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/ui/CWaitDlg.h"

#include <chrono>
#include <thread>

namespace {

// Each test builds its own CQuovaleApp on the folder and device root that the base fixture
// prepared, so nothing carries over from one test to the next through the application object.
class AppServicesTest : public AppFolderTest {
protected:
    // Lays out one supply as a folder with one small file per entry. Each text is followed by a
    // newline, so the reader has to recognise "Battery" and parse "57" with that newline behind
    // them.
    void supply(const std::string& name, const std::map<std::string, std::string>& files) {
        const auto dir = folder / "power" / name;
        std::filesystem::create_directories(dir);
        for (const auto& [file, text] : files)
            std::ofstream(dir / file) << text << "\n";
    }
};

TEST_F(AppServicesTest, TheBatteryIsReadFromThePowerSupplyFiles) {
    struct Case {
        const char* name;
        std::map<std::string, std::map<std::string, std::string>> supplies;
        int flag;
        int percent;
    };
    // 255 is the result where nothing can be told. Charging at 57 percent gives flag 8; a bare
    // capacity of 4, with neither a status nor a level file, still gives flag 4; a capacity of
    // "lots" leaves both values at 255 although the supply is a battery.
    const std::vector<Case> cases = {
        {"no folder", {}, 255, 255},
        {"mains only", {{"AC", {{"type", "Mains"}, {"online", "1"}}}}, 128, 255},
        {"charging", {{"BAT0", {{"type", "Battery"}, {"status", "Charging"}, {"capacity", "57"}}}}, 8, 57},
        {"low level",
         {{"BAT0",
           {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "12"}, {"capacity_level", "Low"}}}},
         2,
         12},
        {"critical from the percentage", {{"BAT1", {{"type", "Battery"}, {"capacity", "4"}}}}, 4, 4},
        {"nonsense capacity", {{"BAT0", {{"type", "Battery"}, {"capacity", "lots"}}}}, 255, 255},
        {"full",
         {{"BAT0",
           {{"type", "Battery"}, {"status", "Full"}, {"capacity", "100"}, {"capacity_level", "Full"}}}},
         1,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the AC supply of one case would still lie beside BAT0 in the next. It also
        // leaves the first case with no power folder at all, since supply() is what creates it.
        std::filesystem::remove_all(folder / "power");
        for (const auto& [name, files] : c.supplies)
            supply(name, files);
        const BatteryStatus status = BatteryStatus::Read(folder / "power");
        EXPECT_EQ(status.flag, c.flag);
        EXPECT_EQ(status.percent, c.percent);
    }
}

TEST_F(AppServicesTest, WaitTextsWithoutADialogReturnAtOnce) {
    CQuovaleApp app;
    const auto start = std::chrono::steady_clock::now();
    app.SetWaitStatusText(L"Connecting");
    app.SetWaitFailText(L"No answer");
    app.FinishWait(L"");
    // The bound proves that a fail text with no dialog to show it in does not hold the caller up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

// The harness ends a dialog whose loop finds nothing to do, so the worker is done before the loop
// runs: its posts are then waiting there, not still to come.
TEST_F(AppServicesTest, AWorkerThreadEndsTheConnectionWait) {
    CQuovaleApp app;
    ModalResponders::Add([](CDialog& d) { return dynamic_cast<CWaitDlg*>(&d) != nullptr; },
                         [&app](CDialog&) {
                             std::thread([&app] {
                                 app.SetWaitStatusText(L"Receiver found");
                                 app.FinishWait(L"");
                             }).join();
                         });
    EXPECT_EQ(app.ShowWaitDialog(L"GNSS", L"Connecting", 1), 1);
    // SetUp lets the harness end unanswered dialogs, so an empty list shows that the wait dialog
    // was met by the responder above and not closed that way.
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(AppServicesTest, SoundTypesPlayTheirResourcesAndOthersBeep) {
    std::vector<pl::sys::SoundEvent> sounds;
    // The hook writes into a local vector, so it has to be removed before this test returns.
    pl::sys::SetSoundHook([&sounds](const pl::sys::SoundEvent& e) { sounds.push_back(e); });
    CQuovaleApp app;
    for (int type : {1, 6, 12, 0, 13})
        app.playSound(type);
    // Removed ahead of the ASSERT, which returns from the test when it fails and would leave the
    // hook pointing at a dead vector.
    pl::sys::SetSoundHook(nullptr);
    // One event per call, in call order, lets the indexes below stand for types 1, 6, 12, 0 and
    // 13.
    ASSERT_EQ(sounds.size(), 5u);
    EXPECT_EQ(sounds[0].type, 69u);
    EXPECT_EQ(sounds[1].type, 65u);
    EXPECT_EQ(sounds[2].type, 619u);
    EXPECT_EQ(sounds[3].kind, pl::sys::SoundEvent::Kind::MessageBeep);
    EXPECT_EQ(sounds[4].kind, pl::sys::SoundEvent::Kind::MessageBeep);
}

TEST_F(AppServicesTest, TheHelpFolderIsTheFirstHelpFolderFoundAndIsSearchedUntilFound) {
    CQuovaleApp app;
    // An empty answer must not be remembered: the same object is asked again below, once the
    // folders exist.
    EXPECT_TRUE(app.GetHelpFolder().IsEmpty());
    std::ofstream(folder / "device" / "Help.txt") << "not a folder";
    std::filesystem::create_directories(folder / "device" / "Help_fr");
    std::filesystem::create_directories(folder / "device" / "Help_de");
    // Help_de wins although Help_fr was made first, and the plain file Help.txt is passed over.
    // The answer is relative to the device root, with a backslash at both ends.
    EXPECT_EQ(app.GetHelpFolder(), L"\\Help_de\\");
}

// The top folders the help may lie in are matched whatever their case, like every device path.
TEST_F(AppServicesTest, TheHelpFolderIsFoundUnderATopFolderNamedInAnotherCase) {
    CQuovaleApp app;
    std::filesystem::create_directories(folder / "device" / "Programs");
    std::filesystem::create_directories(folder / "device" / "PELLARIN QUOVALE HELP" / "Help_en");
    // The top folder comes back in the program's own spelling, not in the capitals it has on disk.
    EXPECT_EQ(app.GetHelpFolder(), L"\\Pellarin Quovale Help\\Help_en\\");
}

// Installs itself as the current instrument services for as long as it lives. Declare it before
// the application, so that it is destroyed after it and still there for any late trace text.
class TraceRecorder : public CInstrumentServices {
public:
    TraceRecorder() { Install(this); }
    ~TraceRecorder() override { Install(nullptr); }
    void WriteUserTrace(const CString& text) override { lines.push_back(text); }
    std::vector<CString> lines;
};

TEST_F(AppServicesTest, ProgressTextsReachTheTraceOnlyWhileViewDebugIsOn) {
    TraceRecorder trace;
    CQuovaleApp app;
    CProgressWnd progress;
    ASSERT_TRUE(progress.Create(nullptr, L"Connecting"));
    app.FollowProgressText(progress);
    progress.SetText(L"Opening the port");
    // The setting is read at each text, not when following starts: the text set before this line
    // is missing from the trace, the one after it arrives.
    app.Settings().viewDebug = 1;
    progress.SetText(L"Waiting for the receiver");
    EXPECT_EQ(trace.lines, (std::vector<CString>{L"Waiting for the receiver"}));
    progress.DestroyWindow();
}

TEST_F(AppServicesTest, SettingAccessorsKeepTheirRules) {
    CQuovaleApp app;
    struct Case {
        const wchar_t* min;
        const wchar_t* max;
        int result;
    };
    // A minimum equal to or above the maximum is refused. "5" to "10" passes, though as plain text
    // "5" sorts after "10", and an empty maximum is accepted.
    for (const Case& c :
         {Case{L"B", L"A", 0}, Case{L"A", L"A", 0}, Case{L"5", L"10", 1}, Case{L"A", L"", 1}}) {
        CString message = L"old";
        EXPECT_EQ(app.SetPointIDRange(c.min, c.max, &message), c.result);
        // Success has to clear the "old" text, while a refusal must leave a message that is not
        // empty.
        EXPECT_EQ(message.IsEmpty(), c.result == 1);
    }
    // The pair left in the settings is that of the last case, the open-ended range from "A".
    EXPECT_EQ(app.Settings().pointIdMin, L"A");
    EXPECT_TRUE(app.Settings().pointIdMax.IsEmpty());
    app.SetStationTextRotation(7);
    EXPECT_EQ(app.GetStationTextRotation(), 0u);
    app.SetStationTextSize(9);
    EXPECT_EQ(app.GetStationTextSize(), 2u);
    app.SetInstType(256);
    EXPECT_EQ(app.IsTotalStationInst(), 1);
    app.SetInstType(4);
    EXPECT_EQ(app.IsTotalStationInst(), 0);
}

TEST_F(AppServicesTest, TheMapTextColourContrastsWithTheMapColour) {
    CQuovaleApp app;
    app.Settings().displayTheme = 3;
    for (auto [mapColour, text] : {std::pair{1, RGB(255, 255, 255)}, std::pair{2, RGB(0, 0, 0)}}) {
        app.Settings().mapColour = mapColour;
        app.InitColours();
        EXPECT_EQ(app.GetAppColoursPtr()->colour[1], text);
        // COLORREF keeps red in the low byte, so this is red 0xC0, green 0xFF, blue 0x28; it stays
        // the same for both map colours.
        EXPECT_EQ(app.GetAppColoursPtr()->colour[5], COLORREF(0x28FFC0));
    }
    EXPECT_EQ(app.Settings().displayTheme, 0);
}

} // namespace
