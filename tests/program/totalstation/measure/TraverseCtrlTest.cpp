// The measurement controller: the next point id, sideshots and stores through the dialog with
// their raw records, traverse points, running offsets, list icons, the set-up in the map and the
// program options.
#include "TraverseCtrlTestSupport.h"
#include "program/raw/CRawWriterServices.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using TraverseCtrlTest = TraverseCtrlFixture;

// Each row sets up the store, resets, then sets up to two ids before reading the next one. With
// 100 and 101 taken, giving 100 lands on 102, because taken ids are stepped over. With interval 5
// and 20 taken, giving 20 lands on 25, so the step is the interval and not one.
TEST_F(TraverseCtrlTest, TheNextIdStartsAtTheRangeMinimumAndSkipsUsedIds) {
    const struct {
        const wchar_t* rangeMin;
        std::vector<const wchar_t*> used;
        const wchar_t* current;
        const wchar_t* given;
        long interval;
        const wchar_t* next;
    } cases[] = {
        {L"100", {}, L"", L"", 1, L"100"},
        {L"100", {L"100", L"101"}, L"", L"100", 1, L"102"},
        {L"1", {L"10"}, L"10", L"", 1, L"11"},
        {L"1", {}, L"7", L"A9", 1, L"7"}, // refused by the store: the current id stays
        {L"1", {L"20"}, L"", L"20", 5, L"25"},
        {L"", {}, L"", L"", 1, L""},
    };
    for (const auto& c : cases) {
        store.points.clear();
        // Only the key matters here: a default point under an id is enough to make that id count
        // as used.
        for (const wchar_t* id : c.used)
            store.points[id] = Pnt();
        store.rangeMin = c.rangeMin;
        store.interval = c.interval;
        // The reset must follow the new range minimum, interval and points, since it derives the
        // starting id from them. It also drops the id left by the previous row.
        controller.ResetNextPointId();
        if (*c.current) controller.SetNextPointId(c.current, 0, 0);
        if (*c.given) controller.SetNextPointId(c.given, 0, 0);
        EXPECT_EQ(controller.GetNextPointId(), CString(c.next)) << c.rangeMin << " " << c.given;
    }
    EXPECT_EQ(screens.barIds.back(), CString()) << "the reset shows the id in the bar";
}

// The station is at 1000, 2000, 50 with the backsight due north of it, so an angle of 90 and a
// distance of 10 give east 1010 and an unchanged north. The id moves from 100 to 101 only as a
// result of the store.
TEST_F(TraverseCtrlTest, ASideshotIsStoredAtOnceWithItsRecordAndMovesTheIdOn) {
    store.rangeMin = L"100";
    store.code = L"TREE";
    controller.ResetNextPointId();
    ASSERT_EQ(controller.StoreSideshot(shot(90, 10)), 1);
    ASSERT_EQ(store.points.count(L"100"), 1u);
    const Pnt& p = store.points[L"100"];
    EXPECT_NEAR(p.east, 1010, 1e-6);
    EXPECT_NEAR(p.north, 2000, 1e-6);
    EXPECT_NEAR(p.elev, 50, 1e-6);
    EXPECT_EQ(p.GetDesc(), L"TREE");
    EXPECT_EQ(store.roles.back(), 1) << "a measured point";
    EXPECT_EQ(controller.GetNextPointId(), L"101");
    const auto ss = records("SS");
    ASSERT_EQ(ss.size(), 1u);
    // A search with rfind from position 0 that returns 0 is a prefix test. The description is
    // checked separately, so the fields between the angle and the distance may change without
    // breaking this test.
    EXPECT_EQ(ss[0].rfind("SS,OPSTN,FP100,AR90", 0), 0u) << ss[0];
    EXPECT_NE(ss[0].find(",SD10.0000,--TREE"), std::string::npos) << ss[0];
}

TEST_F(TraverseCtrlTest, ASideshotNeverOverwritesAPointThatTookItsIdMeanwhile) {
    store.rangeMin = L"100";
    controller.ResetNextPointId();
    // The points are added after the reset, so the controller still holds 100 as its next id when
    // the store begins. The id therefore has to be checked again at store time: 100 and 101 are
    // taken, the shot goes to 102 and the next id becomes 103.
    Pnt control(5, 6, 7);
    control.SetDesc(L"CONTROL", nullptr);
    store.points[L"100"] = control;
    store.points[L"101"] = control;
    ASSERT_EQ(controller.StoreSideshot(shot(0, 10)), 1);
    EXPECT_EQ(store.points[L"100"].GetDesc(), L"CONTROL");
    EXPECT_EQ(store.points[L"101"].GetDesc(), L"CONTROL");
    ASSERT_EQ(store.points.count(L"102"), 1u);
    EXPECT_NEAR(store.points[L"102"].north, 2010, 1e-6);
    EXPECT_EQ(controller.GetNextPointId(), L"103");
}

TEST_F(TraverseCtrlTest, RefusedAndFailedSideshotsStoreAndRecordNothing) {
    struct Prompts : CProjectPromptServices {
        Prompts() { Install(this); }
        ~Prompts() override { Install(nullptr); }
        // Records the message and answers 0, so the test can count how often the user was asked
        // without a real dialog.
        int ShowSingleChoice(const CString&, const CString& message, const CString&, int) override {
            shown.push_back(message);
            return 0;
        }
        std::vector<CString> shown;
    } prompts;
    store.rangeMin = L"100";
    store.rangeMax = L"199";
    controller.ResetNextPointId();
    // Setting an id outside 100 to 199 is accepted; the range is enforced only when a sideshot is
    // stored. The refusal shows one prompt and leaves 200 as the next id, so the user can correct
    // it.
    controller.SetNextPointId(L"200", 0, 0);
    EXPECT_EQ(controller.StoreSideshot(shot(0, 10)), 0) << "outside the id range";
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(controller.GetNextPointId(), L"200");

    controller.SetNextPointId(L"150", 0, 0);
    store.storeWorks = 0;
    EXPECT_EQ(controller.StoreSideshot(shot(0, 10)), 0) << "the store failed";
    // An empty set-up replaces the fixture's one, and the store is made to work again, so the
    // missing set-up is the only reason left for the third refusal.
    controller.SetSetup(COrientate());
    store.storeWorks = 1;
    EXPECT_EQ(controller.StoreSideshot(shot(0, 10)), 0) << "no set-up to reduce with";
    // Checked once after all three attempts: none of them may leave a point or a record behind,
    // and the last valid id, 150, is still unused.
    EXPECT_TRUE(store.points.empty());
    EXPECT_TRUE(records("SS").empty());
    EXPECT_EQ(controller.GetNextPointId(), L"150");
}

TEST_F(TraverseCtrlTest, ACancelledStoreKeepsTheIdYetWritesTheSideshotAsANote) {
    store.rangeMin = L"100";
    controller.ResetNextPointId();
    screens.answer = CTraverseCtrlServices::kCancelled;
    // The return value is 1 although the dialog was cancelled, so a caller can't take it as proof
    // that a point exists. The id argument is empty, and the note shows that the controller's own
    // next id, 100, was used.
    EXPECT_EQ(controller.StoreObservation(shot(90, 10), TraverseCtrl::kKindPlain, CString()), 1);
    EXPECT_TRUE(store.points.empty());
    EXPECT_EQ(controller.GetNextPointId(), L"100");
    EXPECT_TRUE(records("SS").empty());
    // The cancelled shot keeps the same fields as a stored sideshot, but the leading dashes make
    // the record a note.
    const auto notes = records("--SS");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind("--SS,OPSTN,FP100,AR90", 0), 0u) << notes[0];
    EXPECT_EQ(controller.GetState().state, TraverseCtrl::kKindPlain);
    EXPECT_EQ(screens.barRefreshes, 1);
}

// A planar shot keeps the id the user gave and records its plane; a manually entered distance
// is noted as such.
TEST_F(TraverseCtrlTest, PlanarAndManualDistanceStoresWriteTheirOwnRecords) {
    raw.WriteNote(L"job"); // the file's first line carries its byte-order mark
    // The two ids come back as PA and PB in the plane record, so they must be in the state before
    // the planar store.
    controller.GetState().pntA.SetIdTxt(L"W1", nullptr);
    controller.GetState().pntB.SetIdTxt(L"W2", nullptr);
    const struct {
        int kind;
        int flags;
        const char* record;
    } cases[] = {
        {TraverseCtrl::kKindPlanar, 273, "--VS,PAW1,PBW2"},
        {TraverseCtrl::kKindManualDistance, 17, "--Manual distance"},
    };
    for (const auto& c : cases) {
        records();
        screens.editFlags.clear();
        ASSERT_EQ(controller.StoreObservation(shot(90, 10), c.kind, CString()), 1) << c.kind;
        // The list is cleared for each row, so comparing it with a single element also proves that
        // the dialog opened just once. The planar value 273 is 17 plus 256, one more bit than the
        // manual distance passes.
        EXPECT_EQ(screens.editFlags, std::vector<int>{c.flags}) << c.kind;
        EXPECT_EQ(records(c.record).size(), 1u) << c.kind;
    }
    // The records are read from the whole file, not just from the last store, so the one plane
    // found here is the planar row's.
    EXPECT_EQ(records("--VS").size(), 1u) << "the manual distance writes no plane";
}

TEST_F(TraverseCtrlTest, ATraversePointRecordsTheLegAndEmptiesTheClosingPoints) {
    // Both closing points start with real coordinates; otherwise the later checks that they are
    // undefined would pass even if the store never touched them.
    controller.GetState().travStat.closePnt = Pnt(1, 2, 3);
    controller.GetState().travStat.closeBackPnt = Pnt(1, 2, 3);
    // Answering no to the sideshot question turns the same call into a traverse store: it writes a
    // TR record instead of an SS one and fills the traverse state with the occupied, fore and back
    // points.
    screens.answerSideshot = 0;
    Pnt stored;
    const Shot leg = shot(90, 25, 1.3);
    ASSERT_EQ(controller.StoreObservation(leg, TraverseCtrl::kKindPlain, L"500", &stored), 1);
    EXPECT_EQ(stored.GetIdTxt(), L"500");
    const TravStat& t = controller.GetState().travStat;
    EXPECT_EQ(t.stationPnt.GetIdTxt(), L"STN");
    EXPECT_EQ(t.forePnt.GetIdTxt(), L"500");
    EXPECT_NEAR(t.forePnt.east, 1025, 1e-6);
    EXPECT_EQ(t.foreShot.slopeDist, 25);
    EXPECT_EQ(t.backPnt.GetIdTxt(), L"BS");
    EXPECT_EQ(t.instHgt, 1.5);
    EXPECT_FALSE(defined(t.closePnt.east));
    EXPECT_FALSE(defined(t.closeBackPnt.east));
    EXPECT_TRUE(records("SS").empty());
    const auto tr = records("TR");
    ASSERT_EQ(tr.size(), 1u);
    EXPECT_EQ(tr[0].rfind("TR,OPSTN,FP500,AR90", 0), 0u) << tr[0];
}

TEST_F(TraverseCtrlTest, ATargetHeightChangedInTheDialogGoesToTheInstrument) {
    struct OtherTargetBar : CMeasuringBarServices {
        OtherTargetBar() { Install(this); }
        ~OtherTargetBar() override { Install(nullptr); }
        // The height is kept per target kind, so the driver must be asked for the same kind that
        // the bar reports here.
        int GetTargetKind() override { return T2::kOtherTarget; }
    } bar;
    screens.editTargetHeight = 2.0;
    EXPECT_EQ(controller.RecordObservation(TraverseCtrl::kKindPlain, shot(0, 10, 2.0), 1.5, Pnt(), 1, 0), 1);
    controller.StoreObservation(shot(0, 10, 1.5), TraverseCtrl::kKindPlain, L"1");
    EXPECT_NEAR(driver.GetTargetHeight(T2::kOtherTarget), 2.0, 1e-9);
    screens.editTargetHeight.reset();
    // 1.7 differs both from the shot's 1.5 and from the 2.0 edited before. If the store sent a
    // height without an edit, the driver would no longer hold 1.7.
    driver.SetTargetHeight(1.7, T2::kOtherTarget);
    controller.StoreObservation(shot(0, 10, 1.5), TraverseCtrl::kKindPlain, L"2");
    EXPECT_NEAR(driver.GetTargetHeight(T2::kOtherTarget), 1.7, 1e-9) << "an unchanged height is not sent";
}

// The running offsets correct only the group-code modes' shots (45 to 47), so only their stores
// record them; a shot of another mode, say the distance offset's, keeps the offsets on unused.
TEST_F(TraverseCtrlTest, OneShotOffsetsServeOneStoreAndRunningOffsetsEvery) {
    struct ModeBar : CMeasuringBarServices {
        ModeBar() { Install(this); }
        ~ModeBar() override { Install(nullptr); }
        int GetMeasureMode() override { return mode; }
        int mode = 45;
    } bar;
    controller.GetState().hzDistOffset = 1.25;
    // State 0 applies to each store, state 1 to one store, after which it becomes 2, and state 2
    // means off. Two shots in mode 45 thus give two offset records, and one-shot in mode 46 gives
    // one. In modes 8 and 2 nothing is recorded, and a pending one-shot stays at 1.
    const struct {
        int barMode;
        int state;
        int stateAfter;
        size_t offsetRecords;
    } cases[] = {{45, 0, 0, 2}, {46, 1, 2, 1}, {47, 2, 2, 0}, {8, 0, 0, 0}, {8, 1, 1, 0}, {2, 0, 0, 0}};
    for (const auto& c : cases) {
        bar.mode = c.barMode;
        records();
        // The raw file is closed, deleted and opened afresh for each row, because the offset
        // records are counted over the whole file and earlier rows would add to the count.
        raw.Close();
        std::filesystem::remove(folder.root / "job.rw5");
        raw.OpenAndReplay(L"\\job.rw5", 1);
        store.points.clear();
        controller.ResetNextPointId();
        controller.SetNextPointId(L"1", 0, 0);
        screens.offsetState = c.state;
        ASSERT_EQ(controller.StoreSideshot(shot(0, 10)), 1);
        ASSERT_EQ(controller.StoreSideshot(shot(0, 20)), 1);
        EXPECT_EQ(screens.offsetState, c.stateAfter) << c.barMode << " " << c.state;
        EXPECT_EQ(records("OF,HD1.2500").size(), c.offsetRecords) << c.barMode << " " << c.state;
    }
}

TEST_F(TraverseCtrlTest, ListIconsFollowTheRoleUnlessThePointIsOfTheCompleteSetUp) {
    // Roles live in the point table; these points answer their own.
    struct RolePoint : CgPoint {
        explicit RolePoint(const wchar_t* name) { setName(name); }
        int getRole() const override { return role; }
        void setRole(int value) override { role = value; }
        int role = 0;
    } stn(L"STN"), bs(L"BS"), other(L"P1");
    // The columns are the role, then the icon for an unrelated point, the station and the
    // backsight. Station and backsight keep 10 and 11 whatever their role, while roles 5 and 0
    // have no icon of their own and give -1.
    const struct {
        int role;
        int other, station, backsight;
    } complete[] = {{1, 39, 10, 11}, {2, 16, 10, 11}, {3, 35, 10, 11}, {4, 38, 10, 11}, {5, -1, 10, 11},
                    {6, 40, 10, 11}, {7, 36, 10, 11}, {8, 34, 10, 11}, {0, -1, 10, 11}};
    for (const auto& c : complete) {
        for (CgPoint* p : {&stn, &bs, &other})
            p->setRole(c.role);
        EXPECT_EQ(controller.DetermineListIcon(&other), c.other) << c.role;
        EXPECT_EQ(controller.DetermineListIcon(&stn), c.station) << c.role;
        EXPECT_EQ(controller.DetermineListIcon(&bs), c.backsight) << c.role;
    }
    // CopySetup returns a copy, so the change takes effect only once it is set back. Without an
    // observed backsight the set-up is incomplete, and station and backsight fall back to the icon
    // of role 1, which is 39.
    COrientate incomplete = controller.CopySetup();
    incomplete.m_backsightObserved = 0;
    controller.SetSetup(incomplete);
    for (CgPoint* p : {&stn, &bs, &other})
        p->setRole(1);
    EXPECT_EQ(controller.DetermineListIcon(&stn), 39);
    EXPECT_EQ(controller.DetermineListIcon(&bs), 39);
    EXPECT_EQ(controller.DetermineListIcon(nullptr), -1);
}

TEST_F(TraverseCtrlTest, TheSetUpIsDrawnOnlyWhileConnected) {
    COrientate byAzimuth = controller.CopySetup();
    byAzimuth.SetBacksightPoint(L"");
    byAzimuth.m_backsightAzimuth = 90;
    CSurveyUtility& units = services.utility;
    // Kind 1 draws to the backsight point, kind 2 along the azimuth, here due east. That line is
    // 20 metres long, ending at 1020, or about 1065.6 when the unit is feet. An area reaching to
    // 5000 extends it to that edge; an edge only 5 away, or an area that does not contain the
    // station, leaves it at 20 metres.
    const struct {
        int connected, legacy, byAzimuth;
        std::optional<std::array<double, 4>> area;
        int lengthUnit;
        int kind, image;
        double east, north;
    } cases[] = {
        {0, 0, 0, std::nullopt, 1, 0, 0, 0, 0},
        {1, 0, 0, std::nullopt, 1, 1, 2867, 1000, 2100},
        {1, 1, 0, std::nullopt, 1, 1, 3188, 1000, 2100},
        {1, 0, 1, std::nullopt, 1, 2, 0, 1020, 2000},
        {1, 0, 1, std::array<double, 4>{0, 0, 5000, 5000}, 1, 2, 0, 5000, 2000},
        {1, 0, 1, std::array<double, 4>{990, 1990, 1005, 2010}, 1, 2, 0, 1020, 2000},
        {1, 0, 1, std::array<double, 4>{2000, 0, 3000, 100}, 1, 2, 0, 1020, 2000},
        {1, 0, 1, std::nullopt, 2, 2, 0, 1000 + 20 / 0.3048, 2000},
    };
    for (const auto& c : cases) {
        screens.drawings.clear();
        driver.connected = c.connected;
        screens.legacy = c.legacy;
        screens.area = c.area;
        units.SetUnitLen(c.lengthUnit, 0);
        controller.DrawOrientation(c.byAzimuth ? &byAzimuth : nullptr);
        // One drawing is handed over even when disconnected, with kind 0. The other fields are not
        // checked then, which is why the loop moves on.
        ASSERT_EQ(screens.drawings.size(), 1u);
        const SetupDrawing& d = screens.drawings[0];
        EXPECT_EQ(d.kind, c.kind) << c.connected << c.byAzimuth;
        if (c.kind == 0) continue;
        EXPECT_EQ(d.occupiedEast, 1000);
        EXPECT_EQ(d.backsightImage, c.image);
        EXPECT_NEAR(d.otherEast, c.east, 1e-6) << c.lengthUnit;
        EXPECT_NEAR(d.otherNorth, c.north, 1e-6);
        EXPECT_EQ(d.otherElevation, c.kind == 2 ? 50 : 52)
            << "the azimuth line keeps the station's elevation";
    }
    screens.map = 0;
    screens.drawings.clear();
    controller.DrawOrientation();
    EXPECT_TRUE(screens.drawings.empty()) << "no map view, nothing drawn";
}

TEST_F(TraverseCtrlTest, MeasuringWithoutASetUpAsksForOne) {
    struct Prompts : CProjectPromptServices {
        Prompts() { Install(this); }
        ~Prompts() override { Install(nullptr); }
        void ShowMessage(const CString&, const CString&) override { ++messages; }
        // The comma operator counts the question and then returns the prepared answer.
        int AskYesNo(const CString&, const CString&) override { return ++questions, yes; }
        int messages = 0, questions = 0, yes = 0;
    } prompts;
    services.instType = 4;
    EXPECT_EQ(controller.RequireOrientation(0), 1) << "a GNSS rover needs no set-up";
    services.instType = 2;
    services.setupInForce = controller.CopySetup();
    EXPECT_EQ(controller.RequireOrientation(0), 1);
    services.setupInForce = COrientate();
    // With argument 1 the user only gets a message; with 0 the user is asked whether to set up.
    // Both return 0, so measuring must not go on.
    EXPECT_EQ(controller.RequireOrientation(1), 0);
    EXPECT_EQ(prompts.messages, 1);
    EXPECT_EQ(controller.RequireOrientation(0), 0);
    EXPECT_TRUE(screens.setupCodes.empty()) << "no: no set-up";
    prompts.yes = 1;
    // Even after a yes the result is 0, because the dialog has only been opened and no set-up
    // exists yet. The caller has to ask again once it is done.
    EXPECT_EQ(controller.RequireOrientation(0), 0) << "the set-up dialog is modeless";
    EXPECT_EQ(screens.setupCodes, std::vector<int>{0});
    EXPECT_EQ(prompts.questions, 2);
}

TEST_F(TraverseCtrlTest, OptionsAreTakenFromTheIniOnlyWhenValid) {
    const struct {
        const wchar_t* mode;
        int expected;
    } cases[] = {{L"1", 1}, {L"3", 2}, {L"0", 2}, {L"", 2}, {L"2", 2}};
    for (const auto& c : cases) {
        // Without this reset, the valid 1 of the first row would survive into the rows whose
        // values are refused, and they could not show the default of 2.
        controller.ResetSettings();
        controller.ReadOptions([&](const CString& key) -> std::optional<CString> {
            if (key == L"DefaultMeasureMode") return CString(c.mode);
            if (key == L"QuickMeasureMode") return CString(L"1");
            return std::nullopt;
        });
        EXPECT_EQ(controller.GetDefaultMeasureMode(), c.expected) << c.mode;
        EXPECT_EQ(controller.GetQuickMeasureMode(), 1);
        EXPECT_EQ(controller.GetShowUseLastSetup(), 1) << "a missing key keeps the default";
    }
    std::map<CString, CString> written;
    controller.WriteOptions([&](const CString& key, const CString& value) { written[key] = value; });
    // The last row left the mode at its default, so 2 is written. All five keys are written,
    // including those still at their defaults.
    EXPECT_EQ(written[L"DefaultMeasureMode"], L"2");
    EXPECT_EQ(written[L"UseAssistantOnOpen"], L"0");
    EXPECT_EQ(written.size(), 5u);
}

} // namespace

namespace {

// The raw records as another program's RW5 reader computes them: the stored sideshot and the
// traverse point come back at the coordinates the controller stored.
TEST_F(TraverseCtrlTest, SideshotAndTraverseRecordsReadBackInAnotherReader) {
    ASSERT_TRUE(outside::Program("totalopenstation-cli-parser"));
    struct Heights : CRawWriterServices {
        Heights() { Install(this); }
        ~Heights() override { Install(nullptr); }
        double GetInstrumentHeight() override { return 1.5; }
    } heights;
    COrientate setup = controller.CopySetup();
    raw.WriteMode(0, 1, 6, 1.0, 0);
    raw.WriteSetup(setup.GetStationPnt(), setup.GetBacksightPnt(), 0, setup.m_backsightShot, 0);
    store.rangeMin = L"100";
    controller.ResetNextPointId();
    ASSERT_EQ(controller.StoreSideshot(shot(90, 10)), 1);
    screens.answerSideshot = 0;
    // An angle of 180 over 30 from the station puts point 200 at east 1000, north 1970, so the two
    // points test both coordinate axes.
    ASSERT_EQ(controller.StoreObservation(shot(180, 30), TraverseCtrl::kKindPlain, L"200"), 1);
    // The reader takes no byte-order mark, and reads a backsight reading "BR" as a foresight.
    std::string content;
    for (const std::string& line : records())
        if (line.rfind("BR,", 0) != 0) content += line + "\n";
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
    raw.Close();
    const std::filesystem::path plain = folder.root / "plain.rw5", csv = folder.root / "read.csv";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the parser opens it.
    std::ofstream(plain) << content;
    const std::string command = "totalopenstation-cli-parser -i '" + plain.string() +
                                "' -f carlson_rw5 -t csv -o '" + csv.string() +
                                "' --overwrite > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << content;
    std::ifstream in(csv);
    std::map<std::string, std::vector<double>> read;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string f; std::getline(row, f, ',');)
            fields.push_back(f);
        // The ids are quoted in the CSV, hence the quotes in the comparison and the cut of three
        // characters from position 1. Numbers are converted only for these two rows, so a header
        // or a text row can't make the conversion throw.
        if (fields.size() >= 6 && (fields[2] == "\"100\"" || fields[2] == "\"200\""))
            read[fields[2].substr(1, 3)] = {std::stod(fields[3]), std::stod(fields[4]), std::stod(fields[5])};
    }
    // This has to stop the test on failure: looking up a missing id below would create an empty
    // vector, and indexing it would be undefined behaviour.
    ASSERT_EQ(read.size(), 2u) << "both points were read";
    for (const char* id : {"100", "200"}) {
        const Pnt& p = store.points[CString(id)];
        EXPECT_NEAR(read[id][0], p.east, 1e-3) << id;
        EXPECT_NEAR(read[id][1], p.north, 1e-3) << id;
        EXPECT_NEAR(read[id][2], p.elev, 1e-3) << id;
    }
}

} // namespace
