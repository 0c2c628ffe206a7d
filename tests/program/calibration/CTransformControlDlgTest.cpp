// The GNSS control-point dialog driven by taps and typing: the pair list with its residuals and
// what a busy engine leaves out, pairs typed in both input kinds, the zero questions, deletion,
// OK and Cancel against the calibration, the measured position's match with a project point, the
// map pick, the first-layout wait, and the calibration's entry points.
#include "program/calibration/CTransformControlDlg.h"
#include "CalibrationScreenSupport.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/framework/WindowSystem.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CgPoints.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <cmath>
#include <filesystem>

namespace {

using Item = CTransformControlDlg::Item;

// Three WGS84 positions in zone 11 and a translation that makes their local points.
constexpr double kPositions[3][3] = {
    {34.50, -117.50, 300.0}, {34.51, -117.49, 310.0}, {34.505, -117.51, 305.0}};
// The order is east first, while the positions above start with latitude (north). Index 0
// therefore goes to x and index 1 to y. Mixing them up would move a point by 100 m on the wrong
// axis.
constexpr double kShift[3] = {100.0, -50.0, 2.0}; // east, north, elevation

// Stands in for the program around the dialog. It records what the dialog asks for and lets each
// test decide when a map pick ends and with which point.
class DialogServices : public FakeCalibrationServices {
public:
    CgPoints* GetProjectPoints() override { return &points; }
    CString GetProjectCoordSys() override { return L"UTM83-11"; }
    // Returns at once with the pick still pending. Nothing is chosen until the test calls the
    // stored callback itself, and a later pick replaces the callback of the one before.
    int SelectPointOnMap(const CString& prompt, std::function<void(int, CgPoint*)> done) override {
        pickPrompts.push_back(prompt);
        picked = std::move(done);
        return 1;
    }
    void EndPointSelection() override { ++pickEnds; }
    void ResumeMenus() override { ++menuResumes; }
    ProjectPoints points;
    std::vector<CString> pickPrompts;
    std::function<void(int, CgPoint*)> picked;
    int pickEnds = 0, menuResumes = 0;
};

// Opens the dialog on the base fixture's calibration and drives it through taps and keys. The
// screen is a parameter so that the screenshot tests at the end can reuse the fixture at other
// sizes; plain tests run at the quarter VGA default.
class TransformControlTest : public CalibrationScreenTest<DialogServices> {
protected:
    explicit TransformControlTest(const Screen& screen = kQuarterVga) : CalibrationScreenTest(screen) {}
    // The base set-up comes first because the calibration is written to right after it. A
    // similarity with Calculate at 1 is the state AddMeasuredControl gives a calibration without a
    // type, as the entry-point test shows.
    void SetUp() override {
        CalibrationScreenTest::SetUp();
        calibration->Type = CTransform::kTypeSimilarity;
        calibration->Similarity.Calculate = 1;
    }
    void TearDown() override {
        // The dialog was opened with a bare pointer to the calibration, so it goes before the base
        // fixture takes down what it works on. Left to the member's own destructor, it would
        // outlive the base TearDown.
        dialog.reset();
        CalibrationScreenTest::TearDown();
    }
    // The exact pairs of the three positions.
    void addExactPairs(int count = 3) {
        // Each local point is its grid position plus the same shift, so a pure translation fits
        // the pairs and no residual remains. A count of 2 leaves the third position free for a
        // test to type in.
        for (int i = 0; i < count; ++i) {
            double x, y, z;
            Grid(kPositions[i][0], kPositions[i][1], kPositions[i][2], x, y, z);
            CCtrlPnt pair;
            pair.ID.Format(L"C%d", i + 1);
            pair.Lat = kPositions[i][0], pair.Lon = kPositions[i][1], pair.Ellipsoid_Elv = kPositions[i][2];
            pair.Local_X = x + kShift[0], pair.Local_Y = y + kShift[1], pair.Local_Z = z + kShift[2];
            calibration->GnssControl.Add(&pair, 0);
        }
    }
    // The window is shown before Open because Open waits for the first layout; without a window
    // that wait ends only on the clock. Calling this again replaces the previous dialog, and the
    // pump lets pending messages finish before the test looks at anything.
    CTransformControlDlg& open() {
        dialog = std::make_unique<CTransformControlDlg>();
        dialog->ShowModeless(1);
        dialog->Open(calibration.get());
        TestHarness::PumpUntilIdle();
        return *dialog;
    }
    // Row 0 is the header, so the pair at index i of the working list stands in row i + 1.
    CString cell(int row, int column) { return dialog->GetList().GetItemText(row, column); }
    void tapRow(int row) {
        CGridCtrl& list = dialog->GetList();
        const CRect rect = list.GetCellRect(row, 0);
        POINT p{rect.CenterPoint().x, rect.CenterPoint().y};
        // The cell rectangle is in the list's client coordinates while the tap needs screen ones.
        // Without the conversion the tap would land off by the list's position on the screen.
        list.ClientToScreen(&p);
        TestHarness::TapAlone(p);
    }
    bool enabled(UINT id) { return dialog->GetDlgItem(int(id))->IsWindowEnabled(); }
    // The base name is spelled out because this one-argument version hides the two-argument one it
    // calls.
    void tapItem(COptionTreeItem* item) { CalibrationScreenTest::tapItem(dialog->GetTree(), item); }
    // Typed into a row and committed by a tap on the next row's label.
    void type(Item item, const CString& text) {
        // The row has to be a visible edit row, since the cast below is not checked. The tap comes
        // first so that the row is in editing when the text is selected.
        COptionTreeItem* row = dialog->GetItem(item);
        tapItem(row);
        // From 0 to -1 selects the whole text, so the typed characters replace the old value
        // instead of being added to it.
        static_cast<COptionTreeItemEdit*>(row)->SetSel(0, -1);
        TestHarness::TypeText(text);
        TestHarness::PressKey(VK_RETURN);
        TestHarness::PumpUntilIdle();
    }
    // Gives the text as the row displays it, in display units and rounding, and not the value held
    // in the pair. Only edit rows may be passed, as the cast is unchecked.
    CString shown(Item item) {
        return static_cast<COptionTreeItemEdit*>(dialog->GetItem(item))->GetEditText();
    }
    // The kind is the index in the combo box. Index 1 shows the grid rows and hides the latitude
    // row; a new pair starts the other way round.
    void chooseInputKind(int kind) {
        choose(dialog->GetTree(), static_cast<COptionTreeItemComboBox*>(dialog->GetItem(Item::InputKind)),
               kind);
    }
    // Takes north before east. The project's map gets only a bare pointer, and the vector below
    // owns the point. Moving the unique_ptr into the vector leaves the point at the same address,
    // so the map entry and the returned pointer stay good when the vector grows.
    CgPoint* addProjectPoint(const wchar_t* name, double north, double east) {
        auto point = std::make_unique<CgPoint>();
        point->setName(name);
        point->setNorthing(north);
        point->setEasting(east);
        screenServices.points.Members()[name] = point.get();
        projectPoints.push_back(std::move(point));
        return projectPoints.back().get();
    }

    std::unique_ptr<CTransformControlDlg> dialog;
    std::vector<std::unique_ptr<CgPoint>> projectPoints;
};

TEST_F(TransformControlTest, TheListShowsResidualsAndABusyEngineLeavesThemOut) {
    open();
    EXPECT_EQ(cell(0, 0), CLoadStr(20790));
    EXPECT_EQ(dialog->GetList().GetRowCount(), 1) << "only the header";
    // With no row selected there is nothing to edit or delete, so both buttons start disabled.
    EXPECT_FALSE(enabled(CTransformControlDlg::kEdit));
    EXPECT_FALSE(enabled(CTransformControlDlg::kDelete));
    dialog->DestroyModeless();

    addExactPairs();
    open();
    ASSERT_EQ(dialog->GetList().GetRowCount(), 4);
    // Columns 3 to 5 hold the residuals. They are read back from the displayed text, where
    // floating-point noise is already rounded away, so an exact comparison with zero works.
    for (int row = 1; row <= 3; ++row)
        for (int column = 3; column <= 5; ++column)
            EXPECT_EQ(std::fabs(std::wcstod(cell(row, column).GetString(), nullptr)), 0.0)
                << row << "," << column;
    EXPECT_EQ(cell(1, 0), L"C1");
    EXPECT_EQ(cell(1, 1), CLoadStr(22195));
    tapRow(2);
    // Row 2 is index 1 of the working pairs because of the header row.
    EXPECT_EQ(dialog->GetSelectedPair(), dialog->GetWorkingPairs().GetAt(1));
    EXPECT_TRUE(enabled(CTransformControlDlg::kEdit));
    dialog->DestroyModeless();

    // Without an engine the three residual columns and columns 12 to 14 show a replacement text.
    // Columns 6 and 9 come from values the pair already holds and stay filled.
    screenServices.engine = nullptr;
    open();
    for (int column : {3, 4, 5, 12, 13, 14})
        EXPECT_EQ(cell(1, column), CLoadStr(22987)) << column;
    EXPECT_FALSE(cell(1, 6).IsEmpty()) << "the local side is shown";
    EXPECT_FALSE(cell(1, 9).IsEmpty()) << "and the geodetic one";
}

TEST_F(TransformControlTest, APairTypedAsGridFillsItsGeodeticSideAndOkAddsIt) {
    // Two exact pairs are there beforehand, so the typed one becomes the third and must turn up at
    // index 2.
    addExactPairs(2);
    open();
    TestHarness::Tap(dialog.get(), CTransformControlDlg::kAdd);
    ASSERT_EQ(dialog->GetMode(), CTransformControlDlg::kAddMode);
    EXPECT_EQ(dialog->GetItem(Item::Grid0)->IsHidden(), 1);
    EXPECT_EQ(dialog->GetItem(Item::Latitude)->IsHidden(), 0);
    double x, y, z;
    Grid(kPositions[2][0], kPositions[2][1], kPositions[2][2], x, y, z);
    // The switch to grid input must precede the typing below, because the grid rows are hidden
    // until then.
    chooseInputKind(1);
    EXPECT_EQ(dialog->GetInputKind(), 1);
    EXPECT_EQ(dialog->GetItem(Item::Latitude)->IsHidden(), 1);
    EXPECT_EQ(dialog->GetItem(Item::Grid0)->IsHidden(), 0);
    type(Item::LocalId, L"C3");
    // The first grid and local rows take north and the second ones east, hence y before x. The
    // shift follows the same swap: Local0 gets kShift[1], the north part.
    type(Item::Grid0, CString(std::to_wstring(y).c_str()));
    type(Item::Grid1, CString(std::to_wstring(x).c_str()));
    type(Item::Grid2, CString(std::to_wstring(z).c_str()));
    type(Item::Local0, CString(std::to_wstring(y + kShift[1]).c_str()));
    type(Item::Local1, CString(std::to_wstring(x + kShift[0]).c_str()));
    type(Item::Local2, CString(std::to_wstring(z + kShift[2]).c_str()));
    // A tolerance of 1e-7 degree is about one centimetre on the ground, which leaves room for the
    // rounding of the typed and displayed coordinates.
    EXPECT_NEAR(dialog->GetWorkingPair().Lat, kPositions[2][0], 1e-7)
        << "the typed grid position gives the latitude";
    EXPECT_NEAR(dialog->GetWorkingPair().Lon, kPositions[2][1], 1e-7);
    TestHarness::Tap(dialog.get(), IDOK);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(dialog->GetMode(), CTransformControlDlg::kListMode);
    ASSERT_EQ(dialog->GetWorkingPairs().GetCount(), 3);
    EXPECT_EQ(dialog->GetWorkingPairs().GetAt(2)->ID, L"C3");
    // Typing the pair as grid does not mark it as a grid pair. The input kind is only a way to
    // enter it, and the geodetic position remains its source.
    EXPECT_EQ(dialog->GetWorkingPairs().GetAt(2)->SourceIsGrid, 0);
    EXPECT_EQ(dialog->HavePairsChanged(), 1);
    EXPECT_EQ(calibration->GnssControl.GetCount(), 2) << "the calibration waits for OK in the list";
}

// A coordinate, latitude or height typed as a text that is not one never becomes another number:
// the reader's box says so, the pair keeps its values and the row shows them again.
TEST_F(TransformControlTest, AnUnreadableCoordinateIsRefusedAndThePairKeepsItsValues) {
    addExactPairs(2);
    open();
    TestHarness::Tap(dialog.get(), CTransformControlDlg::kAdd);
    // This setting is global to the program, so the last line of the test switches it off again
    // for the tests that follow.
    CPrompt::InstallAsAppMessageBox(true); // the reader's box is a prompt, recorded
    const auto commit = [&](Item item, const CString& text) {
        type(item, text);
        tapItem(dialog->GetItem(Item::LocalId)); // the row is left
        TestHarness::PumpUntilIdle();
    };
    // Starting from a known value makes a wrong reading visible: a reader that stopped at the x in
    // "12x4" would turn 1234.5 into 12, and one that gave up with zero would show 0.
    commit(Item::Local0, L"1234.5");
    commit(Item::Height, L"12");
    // Collects both sides of the pair, so a refused text that changed some other field would be
    // noticed as well.
    const auto values = [&] {
        const CCtrlPnt& p = dialog->GetWorkingPair();
        return std::vector<double>{p.Local_X, p.Local_Y, p.Local_Z, p.Lat, p.Lon, p.Ellipsoid_Elv};
    };
    for (Item item : {Item::Local0, Item::Local2, Item::Latitude, Item::Height}) {
        SCOPED_TRACE(int(item));
        const std::vector<double> before = values();
        const CString was = shown(item);
        // Emptied for each row, so the count of 1 further down belongs to this row alone.
        boxes.clear();
        commit(item, L"12x4");
        EXPECT_EQ(values(), before);
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(shown(item), was);
    }
    CPrompt::InstallAsAppMessageBox(false);
}

// A project on California zone 5 in US feet: its grid side is typed and shown in the project's
// feet while the engine takes and gives metres, both ways against cs2cs.
TEST_F(TransformControlTest, OnAUsFeetSystemTheGridSideIsInTheProjectsFeet) {
    const geodesytest::FeetSystem& system = geodesytest::kUsFeetSystem;
    CString error;
    // The coordinate system and the display unit are set separately, and both before the dialog
    // opens: the engine works in metres while the rows follow the utility's length unit.
    ASSERT_EQ(engine->SetCoordSys(CString(system.key), 0, CString(), &error), 1);
    app.utility.SetUnitLen(system.lengthUnit, 0);
    // The reference comes from cs2cs, outside the engine, so an error made alike in both of the
    // engine's directions cannot cancel out. It is in metres with north first, and is divided by
    // the metres per foot to get what a user would type.
    const auto grid = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
    ASSERT_TRUE(grid) << "cs2cs failed or is not installed";
    const double north = (*grid)[0] / system.metresPerFoot, east = (*grid)[1] / system.metresPerFoot;
    const auto feet = [](double value) { return CString(std::to_wstring(value).c_str()); };
    open();
    TestHarness::Tap(dialog.get(), CTransformControlDlg::kAdd);
    chooseInputKind(1);
    type(Item::LocalId, L"F1");
    type(Item::Grid0, feet(north));
    type(Item::Grid1, feet(east));
    type(Item::Grid2, L"100");
    type(Item::Local0, feet(north));
    type(Item::Local1, feet(east));
    type(Item::Local2, L"100");
    EXPECT_NEAR(dialog->GetWorkingPair().Lat, system.latitude, 1e-8);
    EXPECT_NEAR(dialog->GetWorkingPair().Lon, system.longitude, 1e-8);
    // 100 US survey feet are about 30.48 m. A height passed on without conversion would stay at
    // 100 and miss by nearly 70 m.
    EXPECT_NEAR(dialog->GetWorkingPair().Ellipsoid_Elv, 100 * system.metresPerFoot, 1e-6);
    EXPECT_NEAR(dialog->GetWorkingPair().Local_Y, (*grid)[0], 2e-4) << "metres, at the display's precision";
    TestHarness::Tap(dialog.get(), IDOK);
    ASSERT_EQ(dialog->GetWorkingPairs().GetCount(), 1);

    // Opening the stored pair again checks the way back, from the metres kept in the pair to the
    // feet in the rows.
    tapRow(1);
    TestHarness::Tap(dialog.get(), CTransformControlDlg::kEdit);
    ASSERT_EQ(dialog->GetMode(), CTransformControlDlg::kEditMode);
    EXPECT_NEAR(std::wcstod(shown(Item::Grid0).GetString(), nullptr), north, 0.002);
    EXPECT_NEAR(std::wcstod(shown(Item::Grid1).GetString(), nullptr), east, 0.002);
    EXPECT_NEAR(std::wcstod(shown(Item::Grid2).GetString(), nullptr), 100, 0.002);
}

TEST_F(TransformControlTest, ZerosAskBothQuestionsAndANoKeepsTheDetailView) {
    open();
    TestHarness::Tap(dialog.get(), CTransformControlDlg::kAdd);
    // Answers yes to the first question and no to the second. Both boxes must therefore appear, in
    // this order, and the no must stop the pair from being added.
    answers = {1, 0};
    TestHarness::Tap(dialog.get(), IDOK);
    EXPECT_EQ(boxes, (std::vector<CString>{CLoadStr(16788), CLoadStr(16789)}));
    EXPECT_EQ(dialog->GetMode(), CTransformControlDlg::kAddMode);
    EXPECT_EQ(dialog->GetWorkingPairs().GetCount(), 0);
    TestHarness::Tap(dialog.get(), IDCANCEL);
    EXPECT_EQ(dialog->GetMode(), CTransformControlDlg::kListMode) << "nothing typed: no question";
}

TEST_F(TransformControlTest, OkAndCancelInTheListAgainstTheCalibration) {
    UseRaw();
    // Raw logging is connected before the dialog opens, so that even the first OK would leave its
    // notes where the count below finds them.
    screenServices.raw = &raw;
    addExactPairs();
    open();
    TestHarness::Tap(dialog.get(), IDOK);
    EXPECT_TRUE(std::filesystem::exists(root / "job.loc")) << "the localization file is saved";
    // Reads the raw file afresh on each call, so the same helper serves before and after the
    // change.
    const auto controlNotes = [this] {
        int n = 0;
        for (const std::string& line : RawLines())
            n += line.find("Local Transformation") != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(controlNotes(), 0) << "no change writes nothing to the raw file";
    dialog->DestroyModeless();

    open();
    tapRow(1);
    answers = {1};
    TestHarness::Tap(dialog.get(), CTransformControlDlg::kDelete);
    EXPECT_EQ(dialog->GetWorkingPairs().GetCount(), 2);
    // The selection has to go together with the deleted pair. Otherwise it would point to a pair
    // no longer in the list, and Delete would stay enabled for it.
    EXPECT_EQ(dialog->GetSelectedPair(), nullptr);
    EXPECT_FALSE(enabled(CTransformControlDlg::kDelete));
    // A no to the question about unsaved changes keeps the dialog open with its two working pairs.
    // The OK tapped afterwards relies on that to bring the calibration from 3 pairs to 2.
    answers = {0};
    TestHarness::Tap(dialog.get(), IDCANCEL);
    EXPECT_EQ(boxes.back(), CLoadStr(35635));
    EXPECT_EQ(calibration->GnssControl.GetCount(), 3) << "cancel changes nothing";
    TestHarness::Tap(dialog.get(), IDOK);
    EXPECT_EQ(calibration->GnssControl.GetCount(), 2);
    EXPECT_GT(controlNotes(), 0) << "a change is recorded";
}

TEST_F(TransformControlTest, AMeasuredPositionIsMatchedWithANearbyProjectPoint) {
    addExactPairs();
    double x, y, z;
    Grid(34.502, -117.502, 0.0, x, y, z);
    // FAR lies 11 m from the expected local position, just outside the 10 m radius. RAW sits on
    // the untransformed grid position, about 112 m away (100 east and 50 north), so it would win
    // only if the transformation were left out. NEAR is half a metre off, inside 10 m but outside
    // 0.1 m.
    addProjectPoint(L"FAR", y + kShift[1] + 11.0, x + kShift[0]);
    addProjectPoint(L"RAW", y, x);
    CgPoint* near = addProjectPoint(L"NEAR", y + kShift[1] + 0.5, x + kShift[0]);
    open();
    EXPECT_EQ(dialog->FindMatchingPoint(34.502, -117.502, 10.0), near);
    EXPECT_EQ(dialog->FindMatchingPoint(34.502, -117.502, 0.1), nullptr);

    answers = {1};
    dialog->OpenWithPosition(nullptr, 34.502, -117.502, 301.0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(L"\"NEAR\""), -1);
    EXPECT_EQ(dialog->GetMode(), CTransformControlDlg::kAddMode);
    EXPECT_EQ(dialog->GetWorkingPair().ID, L"NEAR");
    EXPECT_DOUBLE_EQ(dialog->GetWorkingPair().Ellipsoid_Elv, 301.0);

    // The pair took the id NEAR above, so the second position only replaces the coordinates. The
    // boxes are not cleared in between, which is why the count must still be 1.
    dialog->OpenWithPosition(nullptr, 34.503, -117.503, 302.0);
    EXPECT_EQ(boxes.size(), 1u) << "a pair with an id is not matched again";
    EXPECT_DOUBLE_EQ(dialog->GetWorkingPair().Lat, 34.503);
}

TEST_F(TransformControlTest, MapPicksFillTheirSideOrSayWhyNot) {
    open();
    TestHarness::Tap(dialog.get(), CTransformControlDlg::kAdd);
    tapItem(dialog->GetItem(Item::PickLocal));
    ASSERT_EQ(screenServices.pickPrompts, (std::vector<CString>{CLoadStr(22992)}));
    EXPECT_FALSE(dialog->IsWindowVisible()) << "hidden while picking";
    CgPoint* local = addProjectPoint(L"P7", 3800000.0, 450000.0);
    local->setElevation(12.5);
    // Plays the part of the map finishing a pick. The dialog must then show itself again, end the
    // selection and take the point's name and coordinates.
    screenServices.picked(CTransformControlDlg::kPointChosen, local);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(screenServices.pickEnds, 1);
    EXPECT_EQ(dialog->GetWorkingPair().ID, L"P7");
    EXPECT_DOUBLE_EQ(dialog->GetWorkingPair().Local_Z, 12.5);

    // The point has only grid coordinates so far. The GNSS side refuses it with a box and latitude
    // stays 0, until SetGeodetic gives the point a position and the same pick succeeds.
    tapItem(dialog->GetItem(Item::PickGnss));
    screenServices.picked(CTransformControlDlg::kPointChosen, local);
    ASSERT_EQ(boxes.size(), 1u) << "a point without a geodetic position";
    EXPECT_DOUBLE_EQ(dialog->GetWorkingPair().Lat, 0.0);
    local->SetGeodetic(34.5, -117.5, 300.0, 0, 0, 0);
    tapItem(dialog->GetItem(Item::PickGnss));
    screenServices.picked(CTransformControlDlg::kPointChosen, local);
    EXPECT_DOUBLE_EQ(dialog->GetWorkingPair().Lat, 34.5);
    tapItem(dialog->GetItem(Item::PickGnss));
    // Code 0 with a null point is how a cancelled pick arrives, so the dialog may not touch the
    // point before it has looked at the code.
    screenServices.picked(0, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible()) << "a cancelled pick brings the dialog back";
}

TEST_F(TransformControlTest, TheFirstLayoutWaitEndsOnTheSignalOrAfterTenSeconds) {
    open();
    dialog->DestroyModeless();
    // A dialog whose window does not exist is never laid out: the wait ends on the clock.
    dialog = std::make_unique<CTransformControlDlg>();
    // With manual time the clock moves only through Advance, so the test need not really wait out
    // the limit.
    MessageClock::UseManualTime();
    const DWORD start = MessageClock::Now();
    // Posted before Open because Open does not return until its wait is over. The task runs while
    // that wait handles messages, and moves the clock just far enough to end it.
    WindowSystem::PostTask([] { MessageClock::Advance(CTransformControlDlg::kFirstLayoutWaitMs); });
    dialog->Open(nullptr);
    // The difference of two DWORD values stays right even if the clock wraps past zero in between.
    EXPECT_GE(MessageClock::Now() - start, CTransformControlDlg::kFirstLayoutWaitMs);
    // The clock is shared, so leaving it on manual time would freeze it for later tests.
    MessageClock::UseRealTime();
}

TEST_F(TransformControlTest, TheCalibrationOpensOneDialogAndClosesIt) {
    // Undoes the type chosen in SetUp, because the switch to similarity is expected only for a
    // calibration that has no type yet.
    calibration->Type = CTransform::kTypeNone;
    calibration->AddMeasuredControl(34.5, -117.5, 300.0);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(calibration->Type, CTransform::kTypeSimilarity);
    EXPECT_EQ(calibration->Similarity.Calculate, 1);
    CTransformControlDlg* first = calibration->GetControlMatch();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMode(), CTransformControlDlg::kAddMode);
    calibration->ShowControlMatch();
    EXPECT_EQ(calibration->GetControlMatch(), first) << "one dialog";
    calibration->CloseControlMatch();
    EXPECT_EQ(calibration->GetControlMatch(), nullptr);
    EXPECT_EQ(screenServices.menuResumes, 1);
    calibration->CloseControlMatch();
    EXPECT_EQ(screenServices.menuResumes, 2) << "without a dialog only the menus";

    // A type that is already chosen must survive: adding a measured position to a Helmert
    // calibration leaves it Helmert.
    calibration->Type = CTransform::kTypeHelmert;
    calibration->AddMeasuredControl(34.5, -117.5, 300.0);
    EXPECT_EQ(calibration->Type, CTransform::kTypeHelmert);
    EXPECT_TRUE(calibration->IsActive());
    calibration->CloseControlMatch();
}

using TransformControlShot = Shots<TransformControlTest>;

TEST_P(TransformControlShot, TheListAndTheDetailView) {
    addExactPairs();
    open();
    // Edit works on the selected pair, so this tap also decides that C1 is the one shown in the
    // detail view.
    tapRow(1);
    harness.SavePng(ShotPath("gnss-control-list", GetParam()));
    const std::vector<CString> list = ShownTexts(dialog->GetSafeHwnd());
    for (const wchar_t* id : {L"C1", L"C2", L"C3"})
        EXPECT_TRUE(HasText(list, id));
    TestHarness::Tap(dialog.get(), CTransformControlDlg::kEdit);
    TestHarness::PumpUntilIdle();
    harness.SavePng(ShotPath("gnss-control-pair", GetParam()));
    EXPECT_EQ(shown(Item::LocalId), L"C1") << "the tapped pair in detail";
}

// The test above is a pattern with a screen as its parameter; this line makes one run of it for
// each entry of kScreens.
INSTANTIATE_TEST_SUITE_P(Screens, TransformControlShot, ::testing::ValuesIn(kScreens));

} // namespace
