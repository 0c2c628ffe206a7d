/*
 * Builds a working measurement environment for each test and runs the real measurement dialog
 * inside it. MeasureTest::SetUp sets up a temporary device root, the coordinate engine, the
 * manager and its receiver in that order, and TearDown takes them apart from the top down. A test
 * calls measure(), whose script runs inside the modal dialog and pushes epochs in with feed().
 * Whatever the dialog asks of its services lands in the fakes, which answer from plain fields set
 * by the test and keep what they were given. Message boxes are answered by answerBox, so no test
 * waits for a user.
 */
#pragma once
// The GNSS measurement screens on a headless screen: the conversion engine on a UTM project
// system, the GNSS manager with a scriptable receiver, recording manager services, and fake
// measurement services that record every store, figure and calibration hand-over. Epochs go
// through the manager's real fan-out; a test pumps the message loop to deliver them.
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGPSMeasureDlg.h"
#include "program/gnss/screens/CGnssMeasureScreens.h"
#include "program/gnss/screens/CGnssMeasureServices.h"
#include "program/gnss/screens/CGnssStakeStepServices.h"
#include "program/ui/CPrompt.h"
#include "tests/program/geodesy/GeodesyTestSupport.h"
#include "tests/program/gnss/G2TestSupport.h"
#include "tests/program/ui/ChooserTestSupport.h"
#include "tests/support/FakeReceiver.h"

#include <cmath>
#include <memory>
#include <vector>

// Installs itself on construction and installs null on destruction, so just one instance should
// live at a time: a second would replace the first, and its end would leave none installed. Fields
// such as dialogAnswer or figure are answers to set beforehand; the vectors and counters are
// records to read afterwards.
class FakeMeasureServices : public CGnssMeasureServices {
public:
    FakeMeasureServices() { CGnssMeasureServices::Install(this); }
    ~FakeMeasureServices() override { CGnssMeasureServices::Install(nullptr); }

    // Both store paths fill this by position, so a new field in the middle would shift the values
    // after it. StorePoint fills kind and lineCommand and leaves dialog 0; StoreWithDialog fills
    // flags and sets dialog to 1.
    struct Store {
        CString id, code;
        int kind = 0, lineCommand = 0, flags = 0, dialog = 0;
        double east = 0, north = 0, elevation = 0;
    };
    void SetReady(int on) override { ready = on; }
    void PlaySound(int type) override { sounds.push_back(type); }
    // Shifts east and north by the same amount and leaves the elevation alone. With the default
    // shift of 0 the point comes back unchanged.
    void TransformPoint(double& e, double& n, double&) override {
        e += calibrationShift;
        n += calibrationShift;
    }
    // Only the latitude is kept, which is enough to count the calls and tell the points apart.
    void AddMeasuredControl(double lat, double, double) override { controls.push_back(lat); }
    void SetReferencePosition(double lat, double, double) override { references.push_back(lat); }
    // Shares its counter with ClearPromptAndResetBar, so barResets is the sum of both calls.
    void ResetBarMode() override { ++barResets; }
    CString GetBarCode() override { return barCode; }
    int GetLineCommand() override { return lineCommand; }
    void SetLineCommand(int command) override { lineCommand = command; }
    int AddToFigure(const Pnt&, int, const CString&, int) override { return figure; }
    void SetJobFigure(int number) override { jobFigure = number; }
    CString GetNextPointId() override { return FormatText(L"%d", nextId); }
    // Takes the ID as the one just used and moves on by one: after "105", GetNextPointId answers
    // "106". A text without leading digits reads as 0, so the next ID becomes 1.
    void SetNextPointId(const CString& id) override {
        nextId = int(std::wcstol(id.GetString(), nullptr, 10)) + 1;
    }
    // An empty highestId means no upper bound. Otherwise the numbers are compared, not the texts:
    // with highestId "99", "100" is refused although it sorts first as text. The low bound is
    // reported but not compared.
    int IsIdInRange(const CString& id, CString& low, CString& high) override {
        low = L"1";
        high = highestId;
        return highestId.IsEmpty() ||
               std::wcstol(id.GetString(), nullptr, 10) <= std::wcstol(high, nullptr, 10);
    }
    int StorePoint(Pnt& p, int kind, int command) override {
        stores.push_back({p.idTxt, p.desc, kind, command, 0, 0, p.east, p.north, p.elev});
        return 1;
    }
    // Any answer other than kStored returns before a number is used or a record is made, so nextId
    // and stores stay as they were. On success the new ID goes into both the point and the output
    // parameter.
    int StoreWithDialog(Pnt& p, int flags, const GnssObservation&, int, CString& id, int& antenna) override {
        if (dialogAnswer != kStored) return dialogAnswer;
        p.idTxt = FormatText(L"%d", nextId++);
        id = p.idTxt;
        antenna = 0;
        stores.push_back({p.idTxt, p.desc, 0, 0, flags, 1, p.east, p.north, p.elev});
        return kStored;
    }
    // The ID and description are filled in whatever the answer is, so a caller that is refused
    // still finds them changed.
    int NamePointEvent(Pnt& p) override {
        p.idTxt = eventId;
        p.desc = eventDescription;
        return eventAnswer;
    }
    int GroupCodesOn() override { return groupCodes; }
    int GroupMultiCode() override { return multiCode; }
    std::vector<GnssGroupItem> GroupItems() override { return items; }
    void SelectGroupItem(int index) override { currentItem = index; }
    // currentItem must be a valid index into items whenever the list is not empty; an empty list
    // gives an empty code.
    CString GroupCurrentCode() override {
        return items.empty() ? CString() : items[std::size_t(currentItem)].code;
    }
    void OnGroupPointStored() override { ++groupStores; }
    int HasPickedPoint() override { return pickedPoint; }
    int RunCheckShot(const Pnt&) override { return checkShotStores; }
    void ClearPromptAndResetBar() override { ++barResets; }
    void WriteNote(const CString& text) override { notes.push_back(text); }
    // Keeps one mean tilt per call, so the size of gnssPoints is the number of points written.
    void WriteGnssPoint(const Pnt& p, double, double, double, const G2DataStatistics& s) override {
        gnssPoints.push_back(s.meanTilt);
    }
    void WriteStorePoint(const Pnt& p) override { storePoints.push_back(p); }

    int ready = 1;
    std::vector<int> sounds;
    double calibrationShift = 0;
    std::vector<double> controls, references;
    int barResets = 0;
    CString barCode = L"TREE";
    int lineCommand = 0;
    int figure = 0, jobFigure = 0;
    int nextId = 100;
    CString highestId;
    std::vector<Store> stores;
    int dialogAnswer = kStored;
    CString eventId = L"P1", eventDescription = L"KERB";
    int eventAnswer = kStored;
    int groupCodes = 0, multiCode = 0, currentItem = 0, groupStores = 0;
    std::vector<GnssGroupItem> items;
    int pickedPoint = 0, checkShotStores = 0;
    std::vector<CString> notes;
    std::vector<double> gnssPoints;
    std::vector<Pnt> storePoints;
};

// Follows the same install and remove pattern as the measurement services. The review answers
// kCancel until a test sets another value, so a staked point is accepted only where the test asks
// for it.
class FakeStakeSteps : public CGnssStakeStepServices {
public:
    FakeStakeSteps() { CGnssStakeStepServices::Install(this); }
    ~FakeStakeSteps() override { CGnssStakeStepServices::Install(nullptr); }
    int ReviewStakedPoint(const Pnt&) override { return review; }
    void PrepareStoredPoint(Pnt& p) override { p.idTxt = L"S1"; }
    void UpdateStake(const Pnt&, int final) override { updates.push_back(final); }
    void AfterStore() override { ++afterStores; }
    int review = kCancel;
    std::vector<int> updates;
    int afterStores = 0;
};

inline constexpr double kMeasureLat = 34.5, kMeasureLon = -117.5, kMeasureHeight = 250.0;

// A fixed RTK epoch, offset north and east by metres.
inline G2Data RtkEpoch(double north = 0, double east = 0, double sd = 0.01) {
    // One degree is taken as 111 km. Meridians converge, so the east offset is also divided by the
    // cosine of the latitude: 1 m is about 0.0000090 degrees north but 0.0000109 degrees east.
    // This is good for small offsets, not for exact positions.
    constexpr double kMetreInDegrees = 1.0 / 111000.0;
    G2Data fix;
    fix.position.solutionType = G2Solution::kFixed;
    fix.satellites.satellitesUsed = 12;
    fix.satellites.pdop = 1.5;
    fix.correction.age = 1;
    // The vertical deviation is twice the horizontal one: sd 0.04 gives 0.04 north, 0.04 east and
    // 0.08 up.
    fix.position.geodetic = {kMeasureLat + north * kMetreInDegrees,
                             kMeasureLon + east * kMetreInDegrees / std::cos(kMeasureLat * M_PI / 180),
                             kMeasureHeight,
                             sd,
                             sd,
                             2 * sd};
    fix.position.grid.status = 1;
    fix.position.fixTime = COleDateTime(2026, 12, 27, 10, 30, 15);
    return fix;
}

// The fakes are members, so they are installed before SetUp runs and outlive the manager, which
// TearDown destroys.
class MeasureTest : public ChooserTest {
protected:
    explicit MeasureTest(const Screen& screen = kQuarterVga) : ChooserTest(screen) {}
    void SetUp() override {
        ChooserTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-measure-XXXXXX").string();
        // mkdtemp writes the unique name into the string itself, so root can be taken from pattern
        // only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::create_directories(root / "mapping");
        DeviceRoot::SetRoot(root);
        ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
        ASSERT_EQ(CS_geoctrSetUp("WGS84", nullptr), 0);
        CGeodesyServices::Install(&geodesy);
        engine = std::make_unique<CGPSPosition>();
        ASSERT_EQ(engine->CheckDictionary(L"Test"), 1);
        ASSERT_EQ(engine->InitCoordSys(0, 0), 1);
        g2 = std::make_unique<G2>(engine.get());
        g2->Profiles().CurrentModel().postProcessing = 1;
        auto fake = std::make_unique<FakeReceiver>(g2->Profiles().CurrentProfile(), 0x400001);
        // The manager takes ownership on the next line. The raw pointer is kept for feed() and is
        // no longer valid once g2 is reset.
        receiver = fake.get();
        g2->AdoptDriver(std::move(fake));
        screens = std::make_unique<CGnssMeasureScreens>(*g2);
        CGnssScreenServices::Install(screens.get());
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) { answerBox(d); });
    }
    void TearDown() override {
        // The order matters: the screens are withdrawn before they are destroyed, they go before
        // the manager they refer to, and the manager goes before the engine whose raw pointer it
        // was given.
        CGnssScreenServices::Install(nullptr);
        screens.reset();
        g2.reset();
        engine.reset();
        CGeodesyServices::Install(nullptr);
        CS_recvr();
        DeviceRoot::SetRoot({});
        std::error_code ec;
        // The error code overload keeps a failed clean-up from throwing out of TearDown.
        std::filesystem::remove_all(root, ec);
        ChooserTest::TearDown();
    }
    // Every box is answered with boxAnswer (1 the first button, 0 the second) and its text kept.
    void answerBox(CDialog& d) {
        boxes.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(boxAnswer);
        // The responder arms itself again, so that a second box in the same test is answered too.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& next) { answerBox(next); });
    }
    // Returns a reference into the current profile, so a test's changes apply directly to what the
    // screens read.
    structToleranceG2& tolerance() {
        structProfileG2& p = g2->Profiles().CurrentProfile();
        return p.tolerances[std::size_t(p.selectedTolerance)];
    }
    // One epoch through the fan-out, delivered.
    void feed(const G2Data& epoch, int notify = 0) {
        // The receiver's working data is set before it publishes, so both the receiver and the
        // manager carry this epoch. The pump then delivers it, and a caller can check the dialog
        // right after feed returns.
        G2Data copy = epoch;
        receiver->WorkingData() = copy;
        receiver->PublishPosition(1, 0);
        g2->OnPositionUpdate(copy, 1, notify);
        TestHarness::PumpUntilIdle();
    }
    // Runs the measurement command with the script inside the dialog; the script closes it or
    // the test's end does (OK).
    int measure(int code, const std::function<void(CGPSMeasureDlg&)>& script) {
        // Must be registered before the command runs, because RunMeasureCommand does not return
        // until the dialog has closed.
        ModalResponders::AnswerDialogOfClass<CGPSMeasureDlg>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& dialog = static_cast<CGPSMeasureDlg&>(d);
            script(dialog);
            // The script may already have closed the dialog, so the window and its modal state are
            // checked before OK is pressed.
            if (d.GetSafeHwnd() && d.IsWindowVisible() && dialog.IsModalRunning()) dialog.OnOK();
            // An occupation that is not complete refuses OK: the test's end leaves it.
            if (d.GetSafeHwnd() && dialog.IsModalRunning()) d.EndDialog(IDCANCEL);
        });
        return g2->RunMeasureCommand(unsigned(code));
    }
    static bool okEnabled(CGPSMeasureDlg& d) {
        CBtn* ok = d.GetFooterButton(IDOK);
        return ok && ok->IsWindowEnabled();
    }

    std::filesystem::path root;
    RecordingServices geodesy;
    RecordingG2Services g2services;
    FakeMeasureServices services;
    FakeStakeSteps stake;
    std::unique_ptr<CGPSPosition> engine;
    std::unique_ptr<G2> g2;
    FakeReceiver* receiver = nullptr;
    std::unique_ptr<CGnssMeasureScreens> screens;
    std::vector<CString> boxes;
    int boxAnswer = 1;
};
