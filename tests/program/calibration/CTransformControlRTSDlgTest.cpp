// The total-station matching driven by taps and map picks: the buttons with and without pairs,
// three picked pairs giving the known rotation and shift, a pair with one side missing, Clear all
// and Cancel, the points that moved since their pairs were made, and Apply storing the chosen
// points with their AP records, clearing the set-up when one of its points moved.
#include "program/calibration/CTransformControlRTSDlg.h"
#include "CalibrationScreenSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/calibration/CTransformSelectDlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CgPoints.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Keeps the map callback for the test to call and logs what Apply stores. The tests set setupPoint
// to name the point that the instrument's set-up uses.
class RtsServices : public FakeCalibrationServices {
public:
    CgPoints* GetProjectPoints() override { return &points; }
    int SelectPointOnMap(const CString&, std::function<void(int, CgPoint*)> done) override {
        picked = std::move(done);
        return 1;
    }
    // The position is recorded before the answer is decided, so the list holds each attempt in the
    // order it was made. With refused left empty, every point that has a name is accepted.
    int StoreMovedPoint(const CgPoint& point, const Pnt& moved) override {
        stored.push_back(moved);
        return point.getName() == refused ? 0 : 1;
    }
    int IsSetupPoint(const CString& name) override { return name == setupPoint ? 1 : 0; }
    void ClearMenuStack() override { ++menuClears; }
    ProjectPoints points;
    std::function<void(int, CgPoint*)> picked;
    std::vector<Pnt> stored;
    CString refused, setupPoint;
    int menuClears = 0;
};

// Runs the total-station dialog on the base fixture's calibration, with project points it makes
// and owns itself.
class TransformControlRTSTest : public CalibrationScreenTest<RtsServices> {
protected:
    explicit TransformControlRTSTest(const Screen& screen = kQuarterVga) : CalibrationScreenTest(screen) {}
    void TearDown() override {
        // As in the GNSS fixture, the dialog goes first because it holds a bare pointer to the
        // calibration.
        dialog.reset();
        CalibrationScreenTest::TearDown();
    }
    // Takes east before north, the opposite of addProjectPoint in the GNSS test. The map keeps a
    // bare pointer and the vector owns the point, in order of creation; tests rely on that order
    // when they reach points through owned.
    CgPoint* point(const wchar_t* name, double east, double north, double elevation) {
        auto p = std::make_unique<CgPoint>();
        p->setName(name);
        p->setEasting(east), p->setNorthing(north), p->setElevation(elevation);
        rts.points.Members()[name] = p.get();
        owned.push_back(std::move(p));
        return owned.back().get();
    }
    CTransformControlRTSDlg& open() {
        dialog = std::make_unique<CTransformControlRTSDlg>();
        dialog->ShowModeless(1);
        dialog->Open(calibration.get(), nullptr);
        TestHarness::PumpUntilIdle();
        return *dialog;
    }
    bool enabled(UINT id) { return dialog->GetDlgItem(int(id))->IsWindowEnabled(); }
    // Tapping the row makes the dialog hand its callback to the services, and calling that
    // callback ends the pick. A failed assertion leaves only this helper, not the test that called
    // it.
    void pick(CTransformControlRTSDlg::Item item, CgPoint* chosen) {
        tapItem(dialog->GetTree(), dialog->GetItem(item));
        ASSERT_TRUE(rts.picked) << "the pick started";
        rts.picked(CControlMatchDlg::kPointChosen, chosen);
        // Cleared so that the assertion in the next pick can pass only if that tap really started
        // a new one.
        rts.picked = nullptr;
        TestHarness::PumpUntilIdle();
    }
    // Measured points turned by 30 degrees and shifted onto their local points.
    void addTurnedPairs() {
        // The turn is clockwise: M1 at east 1000, north 2000 becomes 866.03 + 1000 + 500 = 2366.03
        // east and -500 + 1732.05 + 80 = 1312.05 north. Elevation rises by 1.5.
        const double t = 30.0 * kPi / 180.0;
        // The three points form a right angle with legs of 100 and 150. Since they are not in one
        // line, they fix the turn and the shift clearly.
        const double sources[3][2] = {{1000, 2000}, {1100, 2000}, {1000, 2150}};
        for (int i = 0; i < 3; ++i) {
            const double x = sources[i][0], y = sources[i][1];
            CString m, l;
            m.Format(L"M%d", i + 1);
            l.Format(L"L%d", i + 1);
            // Each round adds the measured point and then its local one, so owned holds M1, L1,
            // M2, L2, M3, L3, and owned[1] is L1.
            CgPoint* measured = point(m, x, y, 50.0);
            CgPoint* local = point(l, x * std::cos(t) + y * std::sin(t) + 500,
                                   -x * std::sin(t) + y * std::cos(t) + 80, 51.5);
            // Needs the dialog open in its list view. The OK at the end of the round returns
            // there, which lets the next round tap Add again.
            TestHarness::Tap(dialog.get(), CControlMatchDlg::kAdd);
            pick(CTransformControlRTSDlg::Item::PickMeasured, measured);
            pick(CTransformControlRTSDlg::Item::PickLocal, local);
            TestHarness::Tap(dialog.get(), IDOK);
        }
    }

    RtsServices& rts = screenServices;
    std::unique_ptr<CTransformControlRTSDlg> dialog;
    std::vector<std::unique_ptr<CgPoint>> owned;
};

TEST_F(TransformControlRTSTest, ThreePickedPairsGiveTheTurnAndShift) {
    open();
    for (UINT id : {CTransformControlRTSDlg::kClearAll, CTransformControlRTSDlg::kSettings,
                    CTransformControlRTSDlg::kApply})
        EXPECT_FALSE(enabled(id)) << id;
    addTurnedPairs();
    ASSERT_EQ(dialog->GetMode(), CControlMatchDlg::kListMode);
    ASSERT_EQ(dialog->GetWorkingPairs().GetCount(), 3);
    // Pairs made here come from grid coordinates and are marked so, unlike those of the GNSS
    // dialog, which carry 0.
    EXPECT_EQ(dialog->GetWorkingPairs().GetAt(0)->SourceIsGrid, 1);
    EXPECT_TRUE(enabled(CTransformControlRTSDlg::kApply));
    // The residuals start at column 4 here, one further right than in the GNSS list. Less than
    // 0.0005 means that they vanish at millimetre precision.
    for (int row = 1; row <= 3; ++row)
        for (int column = 4; column <= 6; ++column)
            EXPECT_LT(std::fabs(std::wcstod(dialog->GetList().GetItemText(row, column).GetString(), nullptr)),
                      0.0005)
                << row << "," << column;
    TestHarness::Tap(dialog.get(), IDOK);
    // The rotation checked next may come out negative. Adding 360 before taking the remainder
    // brings -330 to 30, so both forms of the same turn pass.
    EXPECT_EQ(calibration->RtsControl.GetCount(), 3) << "OK keeps the pairs";
    // The pairs carry the millimetres they were shown with.
    EXPECT_NEAR(std::fmod(calibration->RtsSimilarity.Rotation + 360.0, 360.0), 30.0, 1e-3);
    EXPECT_EQ(rts.menuClears, 1);
}

TEST_F(TransformControlRTSTest, APairNeedsBothSides) {
    open();
    TestHarness::Tap(dialog.get(), CControlMatchDlg::kAdd);
    // Only the local side is filled, so OK must refuse the pair. The message is a template that
    // gets the name of the missing side inserted, and the detail view stays open for it.
    pick(CTransformControlRTSDlg::Item::PickLocal, point(L"L1", 10, 20, 0));
    TestHarness::Tap(dialog.get(), IDOK);
    CString expected;
    expected.Format(CLoadStr(23478).GetString(), CLoadStr(23476).GetString());
    EXPECT_EQ(boxes, (std::vector<CString>{expected}));
    EXPECT_EQ(dialog->GetMode(), CControlMatchDlg::kAddMode);
}

TEST_F(TransformControlRTSTest, ClearAllThenCancelLeavesTheCalibrationAndMovedPointsAreNamed) {
    open();
    addTurnedPairs();
    TestHarness::Tap(dialog.get(), IDOK);
    dialog->DestroyModeless();

    // The pair still carries the coordinates L1 had when it was picked, so a shift of 0.05 is what
    // Open must notice and report by name.
    owned[1]->setEasting(owned[1]->getEasting() + 0.05); // L1 moved since its pair was made
    open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CLoadStr(22975) + L"L1");
    TestHarness::Tap(dialog.get(), CTransformControlRTSDlg::kClearAll);
    EXPECT_EQ(dialog->GetWorkingPairs().GetCount(), 0);
    // Clear all has emptied only the dialog's working list. Cancel therefore finds a change to ask
    // about, while the calibration still has the 3 pairs from the earlier OK.
    TestHarness::Tap(dialog.get(), IDCANCEL);
    EXPECT_EQ(boxes.back(), CLoadStr(35635));
    EXPECT_EQ(calibration->RtsControl.GetCount(), 3) << "the calibration keeps its pairs";
}

TEST_F(TransformControlRTSTest, ApplyStoresTheChosenPointsAndClearsAMovedSetUp) {
    UseRaw();
    rts.raw = &raw;
    open();
    addTurnedPairs();
    // Point 100 has the coordinates of M1, so its result is already known. Point 102 lies outside
    // the range typed below, so it must not be among the stored ones.
    point(L"100", 1000, 2000, 50);
    point(L"101", 1010, 2000, 50);
    point(L"102", 1020, 2000, 50);
    rts.setupPoint = L"101";
    // Registered before Apply is tapped, because Apply does not return while the selection dialog
    // is open, and the answer has to come from inside that wait.
    ModalResponders::AnswerDialogOfClass<CTransformSelectDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, CTransformSelectDlg::kRangePoints);
        TestHarness::Tap(&d, CTransformSelectDlg::kRange);
        TestHarness::TypeText(L"100-101");
        TestHarness::Tap(&d, IDOK);
    });
    boxes.clear();
    TestHarness::Tap(dialog.get(), CTransformControlRTSDlg::kApply);
    ASSERT_EQ(rts.stored.size(), 2u);
    // Looks the point up by name because the order in which the points are stored is not part of
    // what is tested.
    const Pnt& first = rts.stored[0].idTxt == L"100" ? rts.stored[0] : rts.stored[1];
    EXPECT_NEAR(first.east, owned[1]->getEasting(), 0.01) << "100 lands where M1's local point is";
    EXPECT_NEAR(first.north, owned[1]->getNorthing(), 0.01);
    CString count;
    count.Format(CLoadStr(23433).GetString(), 2);
    // The first box reports two stored points. The second appears because 101, the set-up point,
    // was one of them.
    EXPECT_EQ(boxes, (std::vector<CString>{count, CLoadStr(23445)}));
    EXPECT_EQ(rts.orientationResets, 1) << "the set-up is cleared";
    int added = 0, notes = 0;
    for (const std::string& line : RawLines()) {
        // Searching backwards from position 0 matches only at the start of a line, so an "AP,"
        // further inside another record is not counted.
        added += line.rfind("AP,", 0) == 0 ? 1 : 0;
        notes += line.find("Calculated Similarity Transformation") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(added, 2);
    // The transformation is noted once for the whole run, whereas each stored point gets its own
    // AP record.
    EXPECT_EQ(notes, 1);

    // A cancelled choice moves nothing, shows no count and still closes.
    rts.stored.clear();
    boxes.clear();
    open();
    // Ends the selection dialog as a user's Cancel would. Apply must then stop before it stores a
    // point or shows a box.
    ModalResponders::AnswerDialogOfClass<CTransformSelectDlg>([](CDialog& d) { d.EndDialog(IDCANCEL); });
    TestHarness::Tap(dialog.get(), CTransformControlRTSDlg::kApply);
    EXPECT_TRUE(rts.stored.empty());
    EXPECT_TRUE(boxes.empty());
}

using TransformControlRTSShot = Shots<TransformControlRTSTest>;

TEST_P(TransformControlRTSShot, TheListAndAPair) {
    open();
    addTurnedPairs();
    harness.SavePng(ShotPath("rts-control-list", GetParam()));
    const std::vector<CString> list = ShownTexts(dialog->GetSafeHwnd());
    for (const wchar_t* id : {L"M1", L"L1", L"M3", L"L3"})
        EXPECT_TRUE(HasText(list, id));
    // Starts a fourth pair, so the second picture shows one with only its measured side filled.
    // The picked owned[0] is M1.
    TestHarness::Tap(dialog.get(), CControlMatchDlg::kAdd);
    pick(CTransformControlRTSDlg::Item::PickMeasured, owned[0].get());
    harness.SavePng(ShotPath("rts-control-pair", GetParam()));
    EXPECT_EQ(static_cast<COptionTreeItemEdit*>(dialog->GetItem(CTransformControlRTSDlg::Item::MeasuredId))
                  ->GetEditText(),
              L"M1")
        << "the picked measured point in the new pair";
}

// Runs the picture test above once for each entry of kScreens.
INSTANTIATE_TEST_SUITE_P(Screens, TransformControlRTSShot, ::testing::ValuesIn(kScreens));

} // namespace
