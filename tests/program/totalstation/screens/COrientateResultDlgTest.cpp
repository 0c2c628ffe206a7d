// The backsight result: the differences marked by their size against the profile's tolerances,
// undefined values, the circle choice of an instrument that cannot set it and the reciprocal box.
#include "program/totalstation/screens/COrientateResultDlg.h"
#include "InstrumentDialogsTestSupport.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "tests/program/measure/SetupTestSupport.h"

namespace {

class OrientateResultDlgTest : public InstrumentDialogFixture {
protected:
    // The backsight lies 100 north of the station and 2 above it. Index 6 takes the distance
    // tolerance of 0.01 and index 5 the angle tolerance of 20 seconds.
    OrientateResultDlgTest() {
        points.Add(L"STN", 1000, 2000, 50);
        points.Add(L"BS", 1000, 2100, 52);
        driver.SetTolerance(0.01, 6);
        driver.SetTolerance(20, 5);
    }
    // The record of a backsight at the distance, checked by the controller, shown by the dialog.
    void show(double slope, const std::function<void(COrientateResultDlg&)>& look) {
        structOrientate r;
        r.m_orientate = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
        r.m_orientate.m_backsightShot.InitShot(0, 90, slope, 1.5);
        // The check fills in the differences and has to run after the shot is in the record and
        // before the dialog gets its copy.
        controller.ComputeBacksightCheck(r);
        // DoModal returns only after the dialog closes, so the look at it is arranged beforehand
        // and runs inside the modal loop. Closing it here is what lets show() return.
        ModalResponders::AnswerDialogOfClass<COrientateResultDlg>([look](CDialog& d) {
            look(static_cast<COrientateResultDlg&>(d));
            d.EndDialog(IDCANCEL);
        });
        COrientateResultDlg dialog;
        dialog.m_record = r;
        dialog.DoModal();
    }

    SetupPoints points;
    TraverseCtrl controller;
};

TEST_F(OrientateResultDlgTest, DistanceDifferencesAreMarkedByTheirSize) {
    // The known distance is 2100 - 2000 = 100. 100.005 and 99.995 are off by 0.005 and stay plain.
    // 100.01 is off by 0.01 and is marked, and so is 99.98, short by 0.02: the size counts, not
    // the sign.
    const struct {
        double slope;
        bool marked;
    } cases[] = {{100.005, false}, {100.01, true}, {99.98, true}, {99.995, false}};
    for (const auto& c : cases)
        show(c.slope, [&c](COrientateResultDlg& d) { EXPECT_EQ(d.IsDistanceMarked(), c.marked) << c.slope; });
}

TEST_F(OrientateResultDlgTest, TheHeightCheckMarksAnAngleBeyondTheTolerance) {
    // A level sight from 50 + 1.5 - 1.5 finds 50 against a known 52: far beyond 20 seconds.
    show(100, [](COrientateResultDlg& d) {
        // A height error of 2 over 100 is an angle of about 1.15 degrees, or some 4100 seconds.
        EXPECT_TRUE(d.IsElevationMarked());
        EXPECT_NE(TestHarness::Text(&d, COrientateResultDlg::kElevation), L"N/A");
    });
}

TEST_F(OrientateResultDlgTest, UndefinedValuesShowNotAvailable) {
    // Gives the backsight an undefined height. Together with the undefined distance, no difference
    // can be formed, and a missing difference must not be marked as a large one.
    points.Add(L"BS", 1000, 2100, UNDEFINED_VALUE);
    show(UNDEFINED_VALUE, [](COrientateResultDlg& d) {
        for (UINT id : {COrientateResultDlg::kKnownDistance, COrientateResultDlg::kDistanceDiff,
                        COrientateResultDlg::kElevation, COrientateResultDlg::kElevationDiff})
            EXPECT_EQ(TestHarness::Text(&d, id), L"N/A") << id;
        EXPECT_FALSE(d.IsElevationMarked());
        EXPECT_FALSE(d.IsDistanceMarked());
    });
}

TEST_F(OrientateResultDlgTest, AnInstrumentThatCannotSetItsCircleLeavesIt) {
    // The dialog must put the record on "left" itself, because the disabled choice gives the user
    // no way to do so.
    driver.canSet = 0;
    show(100, [](COrientateResultDlg& d) {
        EXPECT_EQ(d.m_record.m_circleMode, structOrientate::kCircleLeft);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), COrientateResultDlg::kCircle)));
    });
}

TEST_F(OrientateResultDlgTest, TheReciprocalBoxNeedsTheOptionAndATraverseLeg) {
    // The leg runs from BS to STN, the reverse of the set-up on STN that looks back to BS, so the
    // new backsight can serve as its reciprocal sight.
    TravStat& leg = controller.GetState().travStat;
    leg.stationPnt.SetIdTxt(L"BS", nullptr);
    leg.forePnt.SetIdTxt(L"STN", nullptr);
    leg.foreShot.InitShot(180, 90, 100, 1.5);
    auto enabled = [](COrientateResultDlg& d) {
        return ::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), COrientateResultDlg::kReciprocal)) != 0;
    };
    show(100, [&](COrientateResultDlg& d) { EXPECT_FALSE(enabled(d)) << "the option is off"; });
    *controller.Option(L"TraverseReciprocate") = 1;
    // With the leg unchanged, the option alone makes the difference. The tap must reach the record
    // at once, as the dialog is then closed with Cancel.
    show(100, [&](COrientateResultDlg& d) {
        EXPECT_TRUE(enabled(d));
        TestHarness::Tap(&d, COrientateResultDlg::kReciprocal);
        EXPECT_EQ(d.m_record.m_storeReciprocal, 1);
    });
}

} // namespace
