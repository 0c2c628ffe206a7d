// The rotate, translate and scale page's run on a small point group: which operations a run
// chooses, the order of its passes, the records it writes and the one undo it keeps.
#include "program/cogo/CPageRotTrans.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/cogo/CRotTransServices.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CgPoint.h"
#include "tests/program/raw/RawTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Applies CPageRotTrans to four points held in memory and compares the resulting coordinates, the
// stored attributes and the lines added to a raw file. FakeRotTrans is installed as the page's
// services, so the page's stores land in its group and its log. The run helper hands inputs and a
// point range to the page and calls Apply; expectAt then reads the group again, and written
// returns the lines added since SetUp. Page and group last for a whole test, so a later run starts
// from where the earlier one left the points.
constexpr double kTight = 1e-9;

// One call of StorePoint as the page made it, including a call that was made to fail.
struct Stored {
    CString id;
    int role, dtm, surveyType, zone;
};

// The point store over the group: a store writes the record and its attributes into the point.
class FakeRotTrans : public CRotTransServices {
public:
    FakeRotTrans() { Install(this); }
    ~FakeRotTrans() override { Install(nullptr); }

    CgPointsQV* GetPointGroup() override { return &group; }
    int StorePoint(Pnt& p, int role, int dtm, int surveyType, int zone) override {
        // The call is logged before it can fail, so failAt counts from 1 and the failing call is
        // itself in the list. With failAt at 3, two points are written and the third is refused.
        // At 0 it never matches, because the list already holds an entry here.
        stores.push_back({p.GetIdTxt(), role, dtm, surveyType, zone});
        CgPoint* point = nullptr;
        if (int(stores.size()) == failAt || !group.GetPointMap().Lookup(p.GetIdTxt(), point, 1)) return 0;
        point->setEasting(p.east);
        point->setNorthing(p.north);
        point->setElevation(p.elev);
        point->setRole(role);
        point->setDTMAttribute(dtm);
        point->setPntSurv(surveyType);
        point->setZoneNumber(UINT(zone));
        return 1;
    }
    CTDSRaw* GetRawFile() override { return raw; }
    int IsSetupPoint(const CString& id) override { return id == setupPoint ? 1 : 0; }
    void RedrawFigures() override { ++redraws; }

    CgPoint& Add(const wchar_t* id, double e, double n, double z) {
        auto* point = new CgPoint(&group);
        point->setName(id);
        point->setEasting(e);
        point->setNorthing(n);
        point->setElevation(z);
        // Role, terrain attribute, survey type and zone get four different values, so a mix-up
        // between them in the page shows in the log.
        point->setRole(1);
        point->setDTMAttribute(3);
        point->setPntSurv(2);
        point->setZoneNumber(54);
        group.GetPointMap().SetAt(id, point);
        return *point;
    }

    CgPointsQV group{nullptr};
    CTDSRaw* raw = nullptr;
    std::vector<Stored> stores;
    int failAt = 0;
    CString setupPoint;
    int redraws = 0;
};

class RotTransTest : public RawFileTest {
protected:
    RotTransTest() : harness(240, 320, 96) {}
    void SetUp() override {
        RawFileTest::SetUp();
        // Roles and attributes live in the project document's attribute table.
        app.SetFirstDocumentLookup(
            [](CSingleDocTemplate* docTemplate) { return reinterpret_cast<CQVBaseDoc*>(docTemplate); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        UseRaw("job.raw");
        fake.raw = &raw;
        ModalResponders::SetEndUnanswered(true);
        answerPrompts();
        fake.Add(L"1", 100.0, 100.0, 10.0);
        fake.Add(L"2", 100.0, 110.0, 11.0);
        fake.Add(L"3", 110.0, 100.0, 12.0);
        fake.Add(L"4", 120.0, 120.0, UNDEFINED_VALUE);
        // The raw file already has lines at this point. Their number is kept so that written can
        // leave them out and return only what the page added.
        header = Lines("job.raw").size();
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        // The application forgets the document here, because doc is a member and is destroyed soon
        // after TearDown.
        app.SetProjectDocTemplate(nullptr);
        app.SetFirstDocumentLookup(nullptr);
        RawFileTest::TearDown();
    }
    // Every box is answered with the next answer (yes when none is left) and its text kept.
    void answerPrompts() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
            int answer = 1;
            // Each answer is used once and removed. Answers must be queued after any earlier run
            // whose closing message would otherwise consume them.
            if (!answers.empty()) answer = answers.front(), answers.erase(answers.begin());
            d.EndDialog(answer);
            answerPrompts();
        });
    }
    // Takes a snapshot of a point as it stands now and links it to its project point. The id has
    // to exist in the group, since the lookup's result is used directly. The link matters:
    // rotation and scaling leave a Pnt without one unmoved.
    Pnt projectPnt(const wchar_t* id) {
        CgPoint* point = nullptr;
        fake.group.GetPointMap().Lookup(id, point, 1);
        Pnt p;
        point->getPnt(&p);
        p.cgPoint = point;
        return p;
    }
    CPageRotTrans::RunResult run(const CPageRotTrans::Inputs& in, const wchar_t* range = L"1-4") {
        page.SetInputs(in);
        page.SetRange(range);
        return page.Apply();
    }
    std::vector<std::string> written() const {
        std::vector<std::string> lines = Lines("job.raw");
        return {lines.begin() + long(header), lines.end()};
    }
    void expectAt(const wchar_t* id, double e, double n, double z) {
        const Pnt p = projectPnt(id);
        EXPECT_NEAR(p.east, e, 1e-6) << CString(id).utf8();
        EXPECT_NEAR(p.north, n, 1e-6) << CString(id).utf8();
        // An undefined elevation cannot be compared as a number, so passing UNDEFINED_VALUE
        // demands that the point has none.
        if (defined(z))
            EXPECT_NEAR(p.elev, z, 1e-9) << CString(id).utf8();
        else
            EXPECT_FALSE(defined(p.elev)) << CString(id).utf8();
    }

    TestHarness harness;
    CQVBaseDoc doc;
    // Declared before page, so the services are installed before the page is built and stay
    // installed until after it is destroyed.
    FakeRotTrans fake;
    CPageRotTrans page;
    std::vector<CString> messages;
    std::vector<int> answers;
    size_t header = 0;
};

TEST_F(RotTransTest, EachOperationRunsOnlyBeyondItsThreshold) {
    // Each pair of values lies on both sides of one limit. A scale is judged by its distance from
    // 1, so 1.00000002 runs and 1.000000009 does not. A shift of exactly 1e-6 still counts as
    // none.
    struct Case {
        const char* name;
        double rotation, scale, shiftEast;
        bool moves;
    } cases[] = {
        {"rotation 0.00002", 0.00002, 1.0, 0.0, true},
        {"rotation 0.000009", 0.000009, 1.0, 0.0, false},
        {"scale 1.00000002", 0.0, 1.00000002, 0.0, true},
        {"scale 1.000000009", 0.0, 1.000000009, 0.0, false},
        {"shift 2e-6", 0.0, 1.0, 2e-6, true},
        {"shift 1e-6", 0.0, 1.0, 1e-6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Log and messages are emptied for each case. The points keep their tiny moves, which does
        // not matter because no coordinates are compared here.
        fake.stores.clear();
        messages.clear();
        CPageRotTrans::Inputs in;
        in.pivot = projectPnt(L"1");
        in.scaleBase = projectPnt(L"1");
        in.rotation = c.rotation;
        in.scale = c.scale;
        in.deltaEast = c.shiftEast;
        const auto result = run(in);
        EXPECT_EQ(result.chosen, c.moves ? 1 : 0);
        EXPECT_EQ(!fake.stores.empty(), c.moves);
        // A run that moves points ends with one message; a run with nothing to do ends silently.
        EXPECT_EQ(messages.size(), c.moves ? 1u : 0u);
    }
}

TEST_F(RotTransTest, PassesRunInOrderOnTheMovedReferencePoints) {
    // Rotate 90 degrees clockwise about 1, translate from 2 to 3, then scale by 2 about 3.
    CPageRotTrans::Inputs in;
    in.pivot = projectPnt(L"1");
    in.rotation = 90.0;
    // These copies are taken before the run, but the page must follow the points as they move.
    // Taken from the old positions, the shift from 2 to 3 would be (10,-10) instead of (-10,-10).
    in.fromPnt = projectPnt(L"2");
    in.toPnt = projectPnt(L"3");
    in.scaleBase = projectPnt(L"3");
    in.scale = 2.0;
    const auto result = run(in, L"1-3");
    // Three passes over three points still count as three, because processed counts points and not
    // stores.
    EXPECT_EQ(result.processed, 3);
    EXPECT_EQ(result.failed, 0);
    // After the rotation: 1 (100,100), 2 (110,100), 3 (100,90). Start 2 and end 3 give the shift
    // (-10,-10): 1 (90,90), 2 (100,90), 3 (90,80). Scaling about 3 leaves 3 where it is.
    expectAt(L"1", 90.0, 100.0, 10.0);
    expectAt(L"2", 110.0, 100.0, 11.0);
    expectAt(L"3", 90.0, 80.0, 12.0);
    expectAt(L"4", 120.0, 120.0, UNDEFINED_VALUE);
    EXPECT_EQ(messages.back(), L"3 points moved and stored.");
}

TEST_F(RotTransTest, PivotAndBaseStayAndElevationsFollowOnlyTheTypedShift) {
    CPageRotTrans::Inputs in;
    in.pivot = projectPnt(L"1");
    in.rotation = 180.0;
    in.scaleBase = projectPnt(L"1");
    in.scale = 0.5;
    // The elevation shift alone is enough to make the translation pass run. Rotation and scaling
    // leave elevations as they are, so each defined one rises by exactly 1.5.
    in.deltaElev = 1.5;
    run(in);
    expectAt(L"1", 100.0, 100.0, 11.5);
    // Point 2 starts 10 north of the pivot. The half turn takes it to (100,90), and halving the
    // distance gives (100,95).
    expectAt(L"2", 100.0, 95.0, 12.5);
    expectAt(L"3", 95.0, 100.0, 13.5);
    // An undefined elevation stays undefined under an elevation shift.
    expectAt(L"4", 90.0, 90.0, UNDEFINED_VALUE);
}

TEST_F(RotTransTest, RotationByAzimuthsTurnsByTheirDifference) {
    for (auto [from, to, expected] : {std::tuple{350.0, 10.0, 20.0}, std::tuple{10.0, 350.0, -20.0}}) {
        SCOPED_TRACE(from);
        CgPoint* two = nullptr;
        fake.group.GetPointMap().Lookup(L"2", two, 1);
        // The first round has moved point 2, so it is put back 10 north of the pivot before the
        // next one.
        two->setEasting(100.0), two->setNorthing(110.0);
        CPageRotTrans::Inputs in;
        in.pivot = projectPnt(L"1");
        in.byAzimuths = 1;
        in.azimuthFrom = from;
        in.azimuthTo = to;
        run(in, L"2");
        // A positive angle turns clockwise from north, hence the sine for the easting and the
        // cosine for the northing. For 350 to 10 degrees the turn is +20, which puts point 2 near
        // (103.42,109.40).
        const double radians = expected * std::acos(-1.0) / 180.0;
        expectAt(L"2", 100.0 + 10.0 * std::sin(radians), 100.0 + 10.0 * std::cos(radians), 11.0);
    }
}

TEST_F(RotTransTest, StartAndEndOfOnePointGiveNoTranslation) {
    CPageRotTrans::Inputs in;
    in.fromPnt = projectPnt(L"2");
    in.toPnt = projectPnt(L"2");
    EXPECT_EQ(run(in).chosen, 0);
    EXPECT_TRUE(fake.stores.empty());
    // Since no operation is chosen, not even the heading note reaches the raw file.
    EXPECT_TRUE(written().empty());
}

TEST_F(RotTransTest, NotesAndAddPointRecordsDescribeTheRun) {
    CPageRotTrans::Inputs in;
    in.pivot = projectPnt(L"1");
    in.rotation = 90.0;
    in.scaleBase = projectPnt(L"1");
    in.scale = 2.0;
    // The range may be a list with commas, and a blank after a comma is accepted.
    run(in, L"1,2, 3");
    // The notes come first and then one AP record for each point with its final position, not one
    // for each pass. Point 2 is turned to (110,100) and then scaled to (120,100), and only the
    // latter is written.
    const std::vector<std::string> expected = {
        "--Rotate/Translate/Scale points",
        "--Rotate about point: 1",
        "--Rotation angle: 90\u00B000'00\"",
        "--Scale about point: 1",
        "--Scale factor: 2.000000",
        "AP,PN1,N 100.0000,E 100.0000,EL10.0000,--",
        "AP,PN2,N 100.0000,E 120.0000,EL11.0000,--",
        "AP,PN3,N 80.0000,E 100.0000,EL12.0000,--",
    };
    EXPECT_EQ(written(), expected);
}

TEST_F(RotTransTest, TranslationNotesNameThePointsAndEveryShiftColumn) {
    CPageRotTrans::Inputs in;
    in.fromPnt = projectPnt(L"1");
    in.toPnt = projectPnt(L"2");
    // The typed shift is added to the one between the two points. From 1 to 2 is (0,10), so with 1
    // more to the east point 3 goes from (110,100) to (111,110).
    in.deltaEast = 1.0;
    run(in, L"3");
    const std::vector<std::string> lines = written();
    // The count is checked with a fatal assertion because the lines below index the list directly.
    // Seven lines are the heading, the two point names, three shift notes and the AP record.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "--Translate from point: 1");
    EXPECT_EQ(lines[2], "--Translate to point: 2");
    EXPECT_EQ(lines[3].rfind("--Shift ", 0), 0u);
    EXPECT_EQ(lines[6], "AP,PN3,N 110.0000,E 111.0000,EL12.0000,--");
}

TEST_F(RotTransTest, UndoPutsBackTheLastRunOnlyWithItsAttributes) {
    CPageRotTrans::Inputs in;
    in.deltaEast = 5.0;
    run(in, L"1-2");
    CgPoint* three = nullptr;
    fake.group.GetPointMap().Lookup(L"3", three, 1);
    // The attributes are changed after the first run and before the second. Undo must bring back
    // these values, which it can only do if they were saved when the second run began.
    three->setRole(7), three->setDTMAttribute(2), three->setPntSurv(1), three->setZoneNumber(9);
    in.deltaEast = 0.0;
    in.deltaNorth = -3.0;
    run(in, L"3");
    ASSERT_EQ(page.CanUndo(), 1);
    fake.stores.clear();
    EXPECT_EQ(page.Undo(), 1);
    // The second run replaced the undo list, so point 1 keeps the 5 that the first run added and
    // only point 3 goes back.
    expectAt(L"1", 105.0, 100.0, 10.0);
    expectAt(L"3", 110.0, 100.0, 12.0);
    ASSERT_EQ(fake.stores.size(), 1u);
    EXPECT_EQ(fake.stores[0].role, 7);
    EXPECT_EQ(fake.stores[0].dtm, 2);
    EXPECT_EQ(fake.stores[0].surveyType, 1);
    EXPECT_EQ(fake.stores[0].zone, 9);
    EXPECT_EQ(written().back(), "AP,PN3,N 100.0000,E 110.0000,EL12.0000,--");
    EXPECT_EQ(messages.back(), L"1 points put back.");
    // A successful undo uses the list up, so a second call changes nothing, returns 0 and explains
    // itself in a message.
    EXPECT_EQ(page.CanUndo(), 0);
    EXPECT_EQ(page.Undo(), 0);
    EXPECT_EQ(messages.back(), L"There is no transformation to undo.");
}

TEST_F(RotTransTest, DecliningTheUndoKeepsTheList) {
    CPageRotTrans::Inputs in;
    in.deltaNorth = 1.0;
    run(in, L"1");
    // The refusal is queued after the run, so it goes to the undo's question and not to the run's
    // closing message.
    answers = {0};
    EXPECT_EQ(page.Undo(), 0);
    EXPECT_EQ(page.CanUndo(), 1);
    expectAt(L"1", 100.0, 101.0, 10.0);
}

TEST_F(RotTransTest, ARunThatMovesNothingKeepsTheUndo) {
    CPageRotTrans::Inputs in;
    in.deltaNorth = 1.0;
    run(in, L"1");
    // Neither a run without an operation nor one whose range matches no point may replace the
    // list; the earlier move must stay reversible.
    run(CPageRotTrans::Inputs{}, L"1-4");
    run(in, L"99");
    EXPECT_EQ(page.GetUndoList().size(), 1u);
    EXPECT_EQ(page.GetUndoList()[0].pnt.GetIdTxt(), L"1");
}

TEST_F(RotTransTest, AFailedStoreStopsTheRunAndUndoRevertsWhatMoved) {
    CPageRotTrans::Inputs in;
    in.pivot = projectPnt(L"1");
    in.rotation = 90.0;
    in.deltaEast = 1.0;
    fake.failAt = 3;
    const auto result = run(in, L"1-3");
    EXPECT_EQ(result.failed, 1);
    // The rotation stored 1 and 2 and failed on 3; the translation did not run.
    EXPECT_EQ(fake.stores.size(), 3u);
    expectAt(L"2", 110.0, 100.0, 11.0);
    expectAt(L"3", 110.0, 100.0, 12.0);
    // The failure is reported by its own message, in place of the count of moved points.
    EXPECT_EQ(messages.back(), CString(CLoadStr(CPageRotTrans::kTextStoreFailed)));
    // Points stored before the failure still get their AP records. The last one is for point 2, so
    // point 3, which did not move, has none.
    EXPECT_EQ(written().back(), "AP,PN2,N 100.0000,E 110.0000,EL11.0000,--");
    fake.failAt = 0;
    EXPECT_EQ(page.Undo(), 1);
    expectAt(L"2", 100.0, 110.0, 11.0);
}

TEST_F(RotTransTest, MovingASetUpPointIsNoted) {
    fake.setupPoint = L"2";
    CPageRotTrans::Inputs in;
    in.deltaEast = 1.0;
    run(in, L"1");
    EXPECT_EQ(page.IsSetupTouched(), 0);
    // What counts is whether the run itself moves the set-up point: the first range left 2 out and
    // kept the flag at 0.
    run(in, L"1-2");
    EXPECT_EQ(page.IsSetupTouched(), 1);
}

TEST_F(RotTransTest, ControlPointMatchingFillsTheSameUndo) {
    CPageRotTrans::Inputs in;
    in.deltaEast = 1.0;
    run(in, L"1-2");
    // The list still holds the two points of the run. It has to be cleared first, or the new entry
    // would join them.
    page.ClearPointList();
    Pnt three = projectPnt(L"3");
    page.AddUndoPoint(&three);
    page.AddUndoPoint(nullptr);
    ASSERT_EQ(page.GetUndoList().size(), 1u);
    // AddUndoPoint fetches role and zone from the project point behind the Pnt, which is why the
    // Pnt needs its link. A null pointer is ignored and adds no entry.
    EXPECT_EQ(page.GetUndoList()[0].role, 1);
    EXPECT_EQ(page.GetUndoList()[0].zone, 54);
    // The saved copy drops the link, so an entry identifies its point by id and cannot be left
    // with a stale pointer.
    EXPECT_EQ(page.GetUndoList()[0].pnt.cgPoint, nullptr);
}

TEST(RotTransOperations, PointsWithoutAProjectPointAreNotRotatedOrScaled) {
    Pnt pivot(0.0, 0.0, 0.0), loose(10.0, 0.0, 5.0);
    // With a project point this quarter turn would take (10,0) to (0,-10). A Pnt without one stays
    // put under rotation and scaling, while translation still applies to it.
    CPageRotTrans::RotatePoint(loose, pivot, 90.0);
    CPageRotTrans::ScalePoint(loose, pivot, 3.0);
    EXPECT_NEAR(loose.east, 10.0, kTight);
    CPageRotTrans::TranslatePoint(loose, 1.0, 2.0, 3.0);
    EXPECT_NEAR(loose.east, 11.0, kTight);
    EXPECT_NEAR(loose.north, 2.0, kTight);
    EXPECT_NEAR(loose.elev, 8.0, kTight);
}

} // namespace

namespace {

TEST_F(RotTransTest, ModeButtonsShowTheirGroup) {
    page.ShowModeless(1);
    // Visibility is read only after pending messages have been handled, here and after each tap.
    TestHarness::PumpUntilIdle();
    const auto shown = [this](UINT id) { return page.GetDlgItem(int(id))->IsWindowVisible() != FALSE; };
    EXPECT_TRUE(shown(CPageRotTrans::kPivot));
    EXPECT_FALSE(shown(CPageRotTrans::kStartPoint));
    TestHarness::Tap(&page, int(CPageRotTrans::kTranslateMode));
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(page.GetMode(), CPageRotTrans::kModeTranslate);
    EXPECT_FALSE(shown(CPageRotTrans::kPivot));
    EXPECT_TRUE(shown(CPageRotTrans::kStartPoint));
    TestHarness::Tap(&page, int(CPageRotTrans::kScaleMode));
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(shown(CPageRotTrans::kScaleBase));
    EXPECT_FALSE(shown(CPageRotTrans::kStartPoint));
    // The window is destroyed while the page object is still whole, before the fixture's members
    // go.
    page.DestroyModeless();
}

} // namespace
