#include "ProjectTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/system/FileReplacement.h"
#include "program/app/CInstrumentServices.h"
#include "program/calibration/CTransform.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CCgPointDB.h"

#include <cerrno>

namespace {

class RecordingStake : public CStakeServices {
public:
    int AddToStakingList(CgPoint& point) override {
        staked.push_back(point.getName().utf8());
        return 1;
    }
    int IsOccupiedPoint(const CString& id) override { return id == occupied; }
    int IsBacksightPoint(const CString& id) override { return id == backsight; }
    void ClearStationSetup() override { ++cleared; }
    std::vector<std::string> staked;
    CString occupied, backsight;
    int cleared = 0;
};

class CSvPntsTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        CStakeServices::Install(&stake);
    }
    void TearDown() override {
        CStakeServices::Install(nullptr);
        ProjectTest::TearDown();
    }
    int store(CSvPnts& points, const wchar_t* id, int overwrite = 1, int role = 1, int lineCommand = 0,
              const wchar_t* desc = L"") {
        Pnt p = pnt(id, 100, 200, 10, desc);
        return points.StorePoint(
            &p, {.overwrite = overwrite, .role = role, .lineCommand = lineCommand, .mode = 1});
    }
    RecordingStake stake;
};

TEST_F(CSvPntsTest, ValidatesIds) {
    CSvPnts& points = openPoints();
    struct Case {
        std::wstring id;
        int alphanumeric;
        int result;
        int code;
    } cases[] = {
        {std::wstring(32, L'1'), 0, 1, 0},
        {std::wstring(33, L'1'), 0, 0, 5},
        {L"12A", 0, 0, 17},
        {L"12A", 1, 1, 0},
        {L"A\u00e9", 1, 0, 18},
        {L"", 1, 0, 0},
    };
    for (const Case& c : cases) {
        app.SetAlphaNumericID(c.alphanumeric);
        EXPECT_EQ(points.ValidatePointId(c.id.c_str()), c.result);
        int code = -1;
        CString message, detail;
        points.GetLastError(&message, &detail, nullptr, &code);
        EXPECT_EQ(code, c.code);
        if (c.code == 17) {
            EXPECT_EQ(detail, L"\"12A\"");
        }
    }
    EXPECT_EQ(points.ValidatePointId(nullptr), 0);
}

TEST_F(CSvPntsTest, LastErrorIsHandedOutOnce) {
    CSvPnts& points = openPoints();
    app.SetAlphaNumericID(0);
    points.ValidatePointId(L"X");
    CString message, detail, third;
    int code = 0;
    EXPECT_EQ(points.GetLastError(&message, &detail, &third, &code), 1);
    EXPECT_EQ(message, CString(CLoadStr(15095)));
    EXPECT_EQ(points.GetLastError(&message, &detail, &third, &code), 0);
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_TRUE(detail.IsEmpty());
    EXPECT_EQ(code, 0);
}

TEST_F(CSvPntsTest, StoresAddsAndOverwrites) {
    CSvPnts& points = openPoints();
    struct Case {
        const wchar_t* id;
        int overwrite, role, lineCommand, result, storedRole, geometry;
    } cases[] = {
        {L"1", 1, 4, 0, 1, 4, 1},                              // new
        {L"1", 1, 0, 0, 1, 4, 1},                              // overwrite with role 0 keeps the role
        {L"1", 0, 6, 0, 0, 4, 1},                              // overwrite refused
        {L"2", 1, 1, 2333, 1, 1, 2},                           // a curve
        {L"3", 1, 1, 2334, 1, 1, 2}, {L"4", 1, 2, 7, 1, 2, 1}, // to stake out
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store(points, c.id, c.overwrite, c.role, c.lineCommand), c.result) << c.id;
        CgPoint* point = points.GetPoint(c.id);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->getRole(), c.storedRole) << c.id;
        EXPECT_EQ(point->getPointGeometry(), c.geometry) << c.id;
    }
    EXPECT_EQ(stake.staked, std::vector<std::string>{"4"});
    EXPECT_EQ(points.GetCount(), 4);
    EXPECT_EQ(points.GetPointGroup()->GetTable().RecCount(), 4);
}

TEST_F(CSvPntsTest, AFailedStoreLeavesNoSideEffect) {
    CSvPnts& points = openPoints();
    ASSERT_EQ(store(points, L"1"), 1);
    points.GetPointGroup()->GetTable().DBClose();
    EXPECT_EQ(store(points, L"9", 1, 2), 0);
    EXPECT_EQ(points.GetPoint(L"9"), nullptr);
    EXPECT_TRUE(stake.staked.empty());
    EXPECT_EQ(points.IsAddRefused(), 1);
    EXPECT_EQ(points.GetRecentIds()[0], L"1");
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_NE(prompts.shown[0].find("could not be written"), std::string::npos);
}

TEST_F(CSvPntsTest, AReopenedTableTakesNewPointsAgain) {
    CSvPnts& points = openPoints();
    ASSERT_EQ(store(points, L"1"), 1);
    CgPointsQV* group = points.GetPointGroup();
    group->GetTable().DBClose();
    EXPECT_EQ(store(points, L"2"), 0);
    ASSERT_EQ(group->OpenTable(doc.GetProjectFiles().MakePathName(L".dbf")), 1);
    EXPECT_EQ(store(points, L"1"), 1); // an update clears the refusal
    EXPECT_EQ(store(points, L"2"), 1);
}

// A card that fills refuses the points stored meanwhile, with a word on what to do, once for each
// action (a long one behind a progress window too); once it has room again the next new point is
// stored, without the project being opened again.
TEST_F(CSvPntsTest, NewPointsAreTakenAgainOnceTheFullCardHasRoom) {
    CSvPnts& points = openPoints();
    ASSERT_EQ(store(points, L"1"), 1);
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path& file) {
        return step == pl::sys::DurableStep::Write && file.extension() == ".dbf" ? ENOSPC : 0;
    });
    EXPECT_EQ(store(points, L"2"), 0);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(prompts.shown.size(), 1u);
    {
        CWriteNotice::Batch import;
        for (const wchar_t* id : {L"3", L"5", L"6"}) {
            EXPECT_EQ(store(points, id), 0);
            TestHarness::PumpUntilIdle();
        }
        EXPECT_EQ(prompts.shown.size(), 1u) << "nothing while the import runs";
    }
    TestHarness::PumpUntilIdle();
    pl::sys::SetDurableFaultHook({});
    EXPECT_EQ(points.IsAddRefused(), 1);
    EXPECT_EQ(store(points, L"4"), 1);
    EXPECT_EQ(points.IsAddRefused(), 0);
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(prompts.shown.size(), 2u);
    for (const std::string& told : prompts.shown)
        EXPECT_NE(told.find("free room"), std::string::npos) << told;
    CCgPointDB& written = points.GetPointGroup()->GetTable();
    EXPECT_EQ(written.RecCount(), 2);
    EXPECT_EQ(written.RecFind(L"4", nullptr), 1);
    EXPECT_EQ(written.RecFind(L"2", nullptr), 0);
}

TEST_F(CSvPntsTest, NextFreeIdAndRecentIds) {
    CSvPnts& points = openPoints();
    store(points, L"100");
    store(points, L"101");
    EXPECT_EQ(points.GetNextFreeId(L"100"), L"102");
    EXPECT_EQ(points.GetNextFreeId(L"5"), L"5");
    for (int i = 1; i <= 11; ++i)
        store(points, std::to_wstring(200 + i).c_str());
    EXPECT_EQ(points.GetRecentIds()[0], L"211");
    EXPECT_EQ(points.GetRecentIds()[9], L"202");
}

TEST_F(CSvPntsTest, WalksInTableOrder) {
    CSvPnts& points = openPoints();
    store(points, L"1");
    store(points, L"2");
    Pnt p;
    EXPECT_EQ(points.GetNextPoint(&p), 1);
    EXPECT_EQ(p.GetIdTxt(), L"1");
    EXPECT_EQ(points.GetNextPoint(&p), 1);
    EXPECT_EQ(p.GetIdTxt(), L"2");
    EXPECT_EQ(points.GetNextPoint(&p), 0);
    EXPECT_EQ(points.GetPrevPoint(&p), 1);
    EXPECT_EQ(p.GetIdTxt(), L"1");
}

TEST_F(CSvPntsTest, DeletingASetupPointAsks) {
    CSvPnts& points = openPoints();
    store(points, L"1", 1, 1, 0, L"CP");
    store(points, L"2");
    store(points, L"3");
    stake.occupied = L"1";
    stake.backsight = L"2";
    prompts.answer = 0;
    EXPECT_EQ(points.DeletePoint(points.GetPoint(L"1"), 1), 0);
    EXPECT_NE(points.GetPoint(L"1"), nullptr);
    prompts.answer = 1;
    EXPECT_EQ(points.DeletePoint(points.GetPoint(L"2"), 1), 1);
    EXPECT_EQ(points.DeletePoint(points.GetPoint(L"3"), 1), 1);
    ASSERT_EQ(prompts.asked.size(), 2u);
    CString expected;
    expected.Format(CLoadStr(15302).GetString(), L"1", L"CP");
    EXPECT_EQ(prompts.asked[0], expected.utf8());
    expected.Format(CLoadStr(15303).GetString(), L"2");
    EXPECT_EQ(prompts.asked[1], expected.utf8());
    EXPECT_EQ(stake.cleared, 1);
    EXPECT_EQ(points.GetPoint(L"2"), nullptr);
    EXPECT_EQ(points.GetPointGroup()->GetTable().RecCount(), 1);
}

TEST_F(CSvPntsTest, DeleteRemovesThePhotoOnlyWithTheRecord) {
    CSvPnts& points = openPoints();
    store(points, L"7");
    writeFile("7.jpg", "photo");
    EXPECT_EQ(points.DeletePoint(points.GetPoint(L"7"), 0), 1);
    EXPECT_FALSE(std::filesystem::exists(hostFile("7.jpg")));
}

// An averager holds its point: it goes with the point, and the other points' averagers stay.
TEST_F(CSvPntsTest, DeleteTakesThePointsAveragerWithIt) {
    CSvPnts& points = openPoints();
    store(points, L"7");
    store(points, L"8");
    CCoordAv_CollectionManager& averaging = app.GetCoordAvManager();
    ASSERT_NE(averaging.GetOrCreateForPoint(points.GetPoint(L"7")), nullptr);
    ASSERT_NE(averaging.GetOrCreateForPoint(points.GetPoint(L"8")), nullptr);
    EXPECT_EQ(points.DeletePoint(points.GetPoint(L"7"), 0), 1);
    ASSERT_EQ(averaging.GetCount(), 1);
    EXPECT_EQ(averaging.GetAt(0)->GetPoint(), points.GetPoint(L"8"));
    EXPECT_EQ(averaging.FindByName(L"7"), nullptr);
}

TEST_F(CSvPntsTest, RenameAndUndo) {
    CSvPnts& points = openPoints();
    store(points, L"1");
    store(points, L"2");
    EXPECT_EQ(points.RenamePoint(L"1", L"2"), 0);
    EXPECT_EQ(points.RenamePoint(L"1", L"5"), 1);
    EXPECT_NE(points.GetPoint(L"5"), nullptr);
    EXPECT_EQ(points.GetPoint(L"1"), nullptr);
    points.UndoLastPoint();
    EXPECT_EQ(points.GetPoint(L"2"), nullptr);
    points.ClearRecentIds();
    points.UndoLastPoint();
    EXPECT_EQ(prompts.shown.back(), CString(CLoadStr(25089)).utf8());
}

TEST_F(CSvPntsTest, NearestPointSkipsExcludedAndStaked) {
    CSvPnts& points = openPoints();
    Pnt a = pnt(L"1", 0, 0), b = pnt(L"2", 5, 0), c = pnt(L"3", 10, 0);
    points.StorePoint(&a, {.updateSurface = 0, .role = 1, .remember = 0, .mode = 1});
    points.StorePoint(&b, {.updateSurface = 0, .role = 3, .remember = 0, .mode = 1});
    points.StorePoint(&c, {.updateSurface = 0, .role = 1, .remember = 0, .mode = 1});
    EXPECT_EQ(points.FindNearestPoint(0, 4, L"", 0, 0)->getName(), L"2");
    EXPECT_EQ(points.FindNearestPoint(0, 4, L"", 0, 1)->getName(), L"1");
    EXPECT_EQ(points.FindNearestPoint(0, 1, L"1", 0, 1)->getName(), L"3");
    struct Connected : CInstrumentServices {
        int IsConnected(int) override { return 1; }
    } connected;
    stake.occupied = L"1";
    EXPECT_EQ(points.FindNearestPoint(0, 1, L"", 0, 1)->getName(), L"1");
    CInstrumentServices::Install(&connected);
    EXPECT_EQ(points.FindNearestPoint(0, 1, L"", 0, 1)->getName(), L"3");
    CInstrumentServices::Install(nullptr);
}

} // namespace

namespace {
class CountingIds : public CPointIdServices {
public:
    CString GetNextPointId(const CProjectPointStore&) override { return next; }
    void SetNextPointId(const CString& stored) override { advanced.push_back(stored.utf8()); }
    CString next = L"50";
    std::vector<std::string> advanced;
};
} // namespace

// The question about occupied positions is asked once; its answer holds for every later point.
TEST_F(CSvPntsTest, StoreAtNextIdAsksOnceAboutOccupiedPositions) {
    CSvPnts& points = openPoints();
    CountingIds ids;
    CPointIdServices::Install(&ids);
    CSvPnts::ResetOccupiedAnswer();
    ASSERT_EQ(store(points, L"1"), 1); // at 100, 200, 10

    Pnt free = pnt(L"x", 5, 6, 7);
    const CString note = L"from the drawing";
    EXPECT_EQ(points.StoreAtNextId(&free, &note), 1);
    ASSERT_NE(points.GetPoint(L"50"), nullptr);
    EXPECT_EQ(points.GetPoint(L"50")->getNote(), note);
    EXPECT_EQ(prompts.asked.size(), 0u);

    prompts.answer = 1; // skip occupied positions
    ids.next = L"51";
    for (int i = 0; i < 2; ++i) {
        Pnt occupied = pnt(L"x", 100, 200, 10);
        EXPECT_EQ(points.StoreAtNextId(&occupied, nullptr), 1);
    }
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(points.GetPoint(L"51"), nullptr);
    EXPECT_EQ(ids.advanced, std::vector<std::string>{"50"});

    CSvPnts::ResetOccupiedAnswer();
    prompts.answer = 0; // store them all
    Pnt occupied = pnt(L"x", 100, 200, 10);
    EXPECT_EQ(points.StoreAtNextId(&occupied, nullptr), 1);
    EXPECT_NE(points.GetPoint(L"51"), nullptr);
    CPointIdServices::Install(nullptr);
    CSvPnts::ResetOccupiedAnswer();
}

// Only the rows selected in column 1 go through the calibration; the table keeps the result.
TEST_F(CSvPntsTest, CalibratesTheSelectedGridRows) {
    CSvPnts& points = openPoints();
    for (const wchar_t* id : {L"1", L"2", L"3"})
        ASSERT_EQ(store(points, id), 1);
    CTransform& calibration = *app.GetTransform();
    calibration.Type = CTransform::kTypeSimilarity;
    calibration.Similarity.TransX = 10;
    calibration.Publish();

    CGridCtrl grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(4); // the header and three points
    grid.SetSelectedRange(2, 1, 3, 1);
    points.CalibrateSelectedPoints(grid);

    EXPECT_DOUBLE_EQ(points.GetPoint(L"1")->getEasting(), 100.0);
    EXPECT_DOUBLE_EQ(points.GetPoint(L"2")->getEasting(), 110.0);
    EXPECT_DOUBLE_EQ(points.GetPoint(L"3")->getEasting(), 110.0);
    EXPECT_DOUBLE_EQ(points.GetPoint(L"3")->getNorthing(), 200.0);
    CCgPointDB& table = points.GetPointGroup()->GetTable();
    ASSERT_EQ(table.RecFind(L"3", nullptr), 1);
    CgPoint stored;
    table.RecGet(&stored);
    EXPECT_DOUBLE_EQ(stored.getEasting(), 110.0);
    ASSERT_FALSE(prompts.shown.empty());
    CString many;
    many.Format(CLoadStr(25104).GetString(), 2);
    EXPECT_EQ(prompts.shown.back(), many.utf8());
    EXPECT_EQ(stake.cleared, 1);

    grid.SetSelectedRange(-1, -1, -1, -1);
    points.CalibrateSelectedPoints(grid);
    EXPECT_EQ(prompts.shown.back(), CString(CLoadStr(25105)).utf8());
    EXPECT_DOUBLE_EQ(points.GetPoint(L"2")->getEasting(), 110.0);
}
