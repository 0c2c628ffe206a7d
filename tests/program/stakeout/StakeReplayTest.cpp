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
        const CString name = kind == 1 ? L"\\cut1.csv" : L"\\cut16.csv";
        EXPECT_NE(raw.ReplayFile(CTDSRaw::ReplayStakeReport, name, kind), 0);
        std::ifstream in(root / (kind == 1 ? "cut1.csv" : "cut16.csv"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path root;
    CTDSRaw raw;
    RawStakeStore rawStore{raw};
};

TEST_F(StakeReplayTest, AStoredStakeReplaysIntoTheCutSheetsWithItsStakedPoint) {
    manager.SetShowStakeResultsDlg(0);
    manager.SetStorePoint(1);
    rawStore.code = L"STAKE";
    stakeProjectPoint(10.02, 20.01, 0.15, 0.1);
    bar.OnStore();
    ASSERT_EQ(rawStore.written, (std::vector<std::string>{"offsets 2011", "SK P1"}));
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
