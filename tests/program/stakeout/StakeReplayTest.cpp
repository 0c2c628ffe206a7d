// A stake job's raw records written through the raw data file and replayed into cut sheets.
#include "StakeStoreTestSupport.h"
#include "platform/system/DeviceRoot.h"
#include "program/raw/CTDSRaw.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The stake records go into a real raw data file; the occupied station is the fixture's.
class RawStakeStore : public FakeStakeStoreServices {
public:
    explicit RawStakeStore(CTDSRaw& raw) : raw_(raw) {}
    int WriteOffsets(const TscStat& s, int code) override {
        FakeStakeStoreServices::WriteOffsets(s, code);
        return raw_.WriteOffsets(s, code);
    }
    int WriteStakeShot(const Pnt* stored, const Shot& shot) override {
        FakeStakeStoreServices::WriteStakeShot(stored, shot);
        Pnt station(0.0, 0.0, 100.0);
        station.idTxt = L"STN";
        return raw_.WriteStakeShot(station, stored, shot);
    }

private:
    CTDSRaw& raw_;
};

} // namespace

class StakeReplayTest : public StakeStoreTest {
protected:
    void SetUp() override {
        StakeStoreTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-stake-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        DeviceRoot::SetRoot(root);
        ASSERT_EQ(raw.OpenAndReplay(L"\\stake.raw", 1), 1);
        CStakeStoreServices::Install(&rawStore);
    }
    void TearDown() override {
        CStakeStoreServices::Install(nullptr);
        raw.Close();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        StakeStoreTest::TearDown();
    }
    std::string cutSheet(int kind) {
        const std::string file = "cut" + std::to_string(kind) + ".csv";
        EXPECT_NE(raw.ReplayFile(CTDSRaw::ReplayStakeReport, L"\\" + CString::FromUtf8(file), kind), 0);
        std::ifstream in(root / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path root;
    CTDSRaw raw;
    RawStakeStore rawStore{raw};
};

TEST_F(StakeReplayTest, AStoredStakeReplaysIntoTheCutSheetsWithItsStakedPoint) {
    manager.SetShowStakeResultsDlg(0);
    manager.SetStorePoint(1);
    stakeProjectPoint(10.02, 20.01, 0.15, 0.1);
    bar.OnStore();
    ASSERT_EQ(rawStore.written, (std::vector<std::string>{"offsets 2011", "SK 500"}));
    raw.Close();
    ASSERT_EQ(raw.OpenAndReplay(L"\\stake.raw", 1), 1);
    const std::string points = cutSheet(1);
    EXPECT_NE(points.find("P1"), std::string::npos) << points;
    EXPECT_NE(points.find("-0.050"), std::string::npos) << points; // design minus staked elevation
    const std::string deltas = cutSheet(16);
    EXPECT_NE(deltas.find("P1"), std::string::npos) << deltas;
    // The horizontal and vertical deltas, the design and the staked position.
    EXPECT_NE(deltas.find("P1,,0.022,-0.050,10.000,20.000,0.100,10.0200,20.0100,0.1500"), std::string::npos)
        << deltas;
}

// The road's profile rises from 100 at station 0 to 110 at 100: at station 10 the design is 101,
// so the rod at 102.5 stands 1.5 above it, which the raw file records and the station cut sheet
// gives as design minus staked.
TEST_F(StakeReplayTest, AnAlignmentStakeRecordsTheCutFillAgainstTheProfile) {
    manager.SetShowStakeResultsDlg(0);
    manager.SetStorePoint(1);
    AlignmentQV& road = straight();
    addProfile({{0.0, 100.0, 0.0}, {100.0, 110.0, 0.0}});
    bar.StakeAlignment(&road, -1, 0, 0);
    bar.OnTimer(CStakeBar::kStartTimer);
    moveTo(5.0, 10.0, 102.5);
    EXPECT_NEAR(bar.m_dCutFill, 1.5, 1e-9);
    bar.OnStore();
    ASSERT_EQ(rawStore.written, (std::vector<std::string>{"offsets 2012", "SK 500"}));
    EXPECT_NEAR(rawStore.status.stake.designPnt.elev, 101.0, 1e-9);
    raw.Close();
    ASSERT_EQ(raw.OpenAndReplay(L"\\stake.raw", 1), 1);
    // Station, side, offset, design minus staked, staked and design elevation.
    const std::string sheet = cutSheet(2);
    EXPECT_NE(sheet.find("10.000,Right,5.000,-1.500,102.500,101.000"), std::string::npos) << sheet;

    // Without a profile nothing is recorded to give a cut sheet row.
    rawStore.written.clear();
    AlignmentQV& flat = straight();
    bar.StakeAlignment(&flat, -1, 0, 0);
    bar.OnTimer(CStakeBar::kStartTimer);
    moveTo(5.0, 10.0, 102.5);
    bar.OnStore();
    EXPECT_EQ(rawStore.status.stake.designPnt.elev, kU);
}
