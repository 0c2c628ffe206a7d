/*
 * Pins down the stake manager's settings: the starting values, the rules its setters apply, access
 * by key, and the way through the INI file and back. The first tests work on the manager in memory
 * alone. The INI tests use a temporary device folder: load() writes a file, reads it into the
 * configuration store and lets the manager take its values from there, and save() goes the
 * opposite way. That store is shared by the whole process, so both helpers free it before they
 * begin and TearDown frees it at the end.
 */
#include "StakeTestSupport.h"

#include "platform/system/DeviceRoot.h"
#include "shared-library/computation/IniStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

TEST_F(StakeTest, AFreshManagerHoldsTheDefaults) {
    EXPECT_DOUBLE_EQ(stake.GetHorzTolerance(StkManager::kMetres), 0.03);
    EXPECT_DOUBLE_EQ(stake.GetCompassThreshold(StkManager::kMetres), 4.0);
    EXPECT_DOUBLE_EQ(stake.GetCutSlope(), 1.0);
    EXPECT_DOUBLE_EQ(stake.GetFillSlope(), 1.0);
    EXPECT_EQ(stake.GetRefModeTS(), 1);
    EXPECT_EQ(stake.GetRefModeGS(), 0);
    const int ones[] = {stake.GetStakeTurn3D(),         stake.GetStakeRobot(),
                        stake.GetShowStakeResultsDlg(), stake.GetShowPointLayoutDlg(),
                        stake.GetStorePoint(),          stake.GetShowStoredStakedPnts(),
                        stake.GetSortStakeListById(),   stake.GetDynamicHorizontal()};
    for (int flag : ones)
        EXPECT_EQ(flag, 1);
    // Values in braces may not be narrowed, so the getters that do not return int need the casts.
    const int zeros[] = {
        stake.GetStakeAutoDisto(),      int(stake.GetStakeLineMode()), stake.GetStakeSurface(),
        stake.GetStakeFade(),           stake.GetUseStkList(),         stake.GetFindNextNearest(),
        stake.GetSortStakeListByPath(), stake.GetForceTangential(),    stake.GetUseCurrentPoint(),
        int(stake.GetStakeIDMethod()),  stake.GetStakeIDAdditiveNum(), int(stake.GetStakeMode())};
    for (int flag : zeros)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(stake.GetStakeSystem(), 2u);
    EXPECT_DOUBLE_EQ(stake.GetStationInterval(), 10.0);
    EXPECT_DOUBLE_EQ(stake.GetOffsetInterval(), 1.0);
    EXPECT_TRUE(stake.GetRefPnt().IsEmpty() && stake.GetRefLine1().IsEmpty() &&
                stake.GetStakeIDPrefix().IsEmpty());
}

TEST_F(StakeTest, LengthsAreKeptInMetresAndConvertedOnEachSide) {
    // 0.1 ft times 0.3048 is 0.03048 m, and reading back in unit 2 must undo exactly that.
    stake.SetHorzTolerance(0.1, 2); // international feet
    EXPECT_NEAR(stake.GetHorzTolerance(StkManager::kMetres), 0.03048, 1e-12);
    EXPECT_NEAR(stake.GetHorzTolerance(2), 0.1, 1e-12);
    stake.SetCompassThreshold(2.5, StkManager::kMetres);
    EXPECT_NEAR(stake.GetCompassThreshold(23), 2500.0, 1e-9); // millimetres
}

TEST_F(StakeTest, SlopesSortFlagsAndStakeSystemKeepTheirRules) {
    // A slope of 0 is replaced by 1, while a negative slope is kept with its sign.
    stake.SetCutSlope(0);
    stake.SetFillSlope(-2);
    EXPECT_DOUBLE_EQ(stake.GetCutSlope(), 1.0);
    EXPECT_DOUBLE_EQ(stake.GetFillSlope(), -2.0);

    // Turning one sort on turns the other off, but turning one off never turns the other on.
    // Sorting by id is on at first, so after path goes to 1 and back to 0 neither is on.
    stake.SetSortStakeListByPath(1);
    EXPECT_EQ(stake.GetSortStakeListById(), 0);
    stake.SetSortStakeListByPath(0);
    EXPECT_EQ(stake.GetSortStakeListById(), 0); // 0 leaves the other
    stake.SetSortStakeListById(1);
    stake.SetSortStakeListByPath(0);
    EXPECT_EQ(stake.GetSortStakeListById(), 1);
    stake.SetSortStakeListByPath(1);
    stake.SetSortStakeListById(1);
    EXPECT_EQ(stake.GetSortStakeListByPath(), 0);

    // 0, 1 and 2 are kept and the other values tried here become 2. The -1 turns into the largest
    // UINT in the cast, so it counts as too large and not as negative.
    const std::pair<int, UINT> systems[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {5, 2}, {-1, 2}};
    for (const auto& [given, kept] : systems) {
        stake.SetStakeSystem(UINT(given));
        EXPECT_EQ(stake.GetStakeSystem(), kept) << given;
    }
}

// The number and prefix set here survive the reset, while the fade flag and the mode go back to 0.
TEST_F(StakeTest, ResettingKeepsTheStakedPointNaming) {
    stake.SetStakeIDAdditiveNum(100);
    stake.SetStakeIDPrefix(L"S");
    stake.SetStakeFade(1);
    stake.SetStakeMode(StkManager::kModeTrack);
    stake.ResetSettings();
    EXPECT_EQ(stake.GetStakeIDAdditiveNum(), 100);
    EXPECT_EQ(stake.GetStakeIDPrefix(), L"S");
    EXPECT_EQ(stake.GetStakeFade(), 0);
    EXPECT_EQ(stake.GetStakeMode(), 0u);
}

TEST_F(StakeTest, TheSettingsScreenReachesEveryKindOfSettingByKey) {
    int flag = -1;
    // Access by key obeys the same rules as the setters: sorting by path clears sorting by id,
    // system 7 becomes 2 and a cut slope of 0 becomes 1.
    ASSERT_TRUE(stake.SetOption(L"SortStakeListByPath", 1));
    ASSERT_TRUE(stake.GetOption(L"SortStakeListById", &flag));
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(stake.SetOption(L"StakeSystem", 7));
    EXPECT_EQ(stake.GetStakeSystem(), 2u);
    EXPECT_TRUE(stake.SetLengthOption(L"CutSlope", 0));
    EXPECT_DOUBLE_EQ(stake.GetCutSlope(), 1.0);
    EXPECT_TRUE(stake.SetTextOption(L"RefLine2", L"B7"));
    EXPECT_EQ(stake.GetRefLine2(), L"B7");
    // Keys that are not stake settings are refused with false, whichever kind of value is asked
    // for.
    EXPECT_FALSE(stake.GetOption(L"DataPath", &flag));
    EXPECT_FALSE(stake.SetLengthOption(L"OcX", 1));
    EXPECT_FALSE(stake.SetTextOption(L"Language", L"x"));
    EXPECT_EQ(stake.HasPointOffset(), 0); // no stake points dialog yet
}

// The program INI file in a device folder of its own.
class StakeIniTest : public StakeTest {
protected:
    void SetUp() override {
        StakeTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders; a folder left behind under the same id is removed next.
        root = std::filesystem::temp_directory_path() / ("pl_stake_ini_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // The INI name used below starts with a backslash and is found under this root.
        DeviceRoot::SetRoot(root);
    }
    void TearDown() override {
        config_freeAll();
        std::filesystem::remove_all(root);
        StakeTest::TearDown();
    }
    // The assertions here leave only this helper, so after a failed read the calling test still
    // goes on to its own checks.
    void load(const std::string& bytes) {
        // Without this, keys from the previous load could still be in the store and a key absent
        // from the new file would not look missing.
        config_freeAll();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is opened for reading.
        std::ofstream(root / "Pellaro.ini", std::ios::binary) << bytes;
        const CString name = L"\\Pellaro.ini";
        config_setIniFileName(&name);
        ASSERT_EQ(config_openIniFile(), 1);
        ASSERT_EQ(config_loadAllGroups(), 1);
        stake.LoadStakingGroup();
        stake.LoadSettingsKeys();
    }
    void save() {
        config_freeAll();
        const CString name = L"\\Pellaro.ini";
        config_setIniFileName(&name);
        // Puts a key the manager does not write into the group first; the written file must show
        // it ahead of the manager's own keys.
        config_setItemValue(L"SETTINGS", L"StationFormat", L"1");
        stake.SaveSettingsKeys();
        stake.SaveStakingGroup();
        ASSERT_EQ(config_openIniFileForWrite(), 1);
        ASSERT_EQ(config_wrtAllGroupsToIniFile(), 1);
        ASSERT_EQ(config_closeFile(), 1);
        // Empties the store, so that a later read can only get its values from the file.
        config_freeAll();
    }
    std::filesystem::path root;
};

TEST_F(StakeIniTest, MissingKeysFollowEachKeysReadRule) {
    // What each file leaves behind, starting from a manager whose values differ from the defaults.
    struct Case {
        const char* file;
        std::function<void(StkManager&)> check;
    };
    // A missing key follows one of three rules. RefModeTS goes to 0, which is neither the default
    // 1 nor the 3 set before, and RefPnt is emptied; Turn3D, RoboticMode and AutoDisto go to their
    // defaults; the fade flag, stake system, additive number, tolerance and intervals keep what
    // the manager held. A stake system of -1 counts as missing and leaves 1, while 9 is out of
    // range and gives 2. For the additive number -3 is an ordinary value.
    const Case cases[] = {
        {"[STAKING]\nTurn3D=NO\n", [](StkManager& m) { EXPECT_EQ(m.GetRefModeTS(), 0); }},
        {"[STAKING]\nRefModeTS=4\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeTurn3D(), 1); }},
        {"[STAKING]\nRefModeTS=4\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeRobot(), 1); }},
        {"[STAKING]\nRefModeTS=4\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeAutoDisto(), 0); }},
        {"[STAKING]\nRefModeTS=4\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeFade(), 1); }},
        {"[STAKING]\nFadeStakedOut=NO\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeFade(), 0); }},
        {"[STAKING]\nRefModeTS=4\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeSystem(), 1u); }},
        {"[STAKING]\nStakeSystem=9\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeSystem(), 2u); }},
        {"[STAKING]\nStakeSystem=-1\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeSystem(), 1u); }},
        {"[STAKING]\nStakeSystem=0\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeSystem(), 0u); }},
        {"[STAKING]\nRefModeTS=4\n", [](StkManager& m) { EXPECT_EQ(m.GetStakeIDAdditiveNum(), 5); }},
        {"[STAKING]\nStkPntIDAdditiveNum=-3\n",
         [](StkManager& m) { EXPECT_EQ(m.GetStakeIDAdditiveNum(), -3); }},
        {"[STAKING]\nRefModeTS=4\n", [](StkManager& m) { EXPECT_DOUBLE_EQ(m.GetHorzTolerance(1), 0.05); }},
        {"[STAKING]\nTolerance=0.0200000000\nCutSlope=0\n",
         [](StkManager& m) {
             // A value in the file replaces the 0.05 set before, and the cut slope of 0 becomes 1
             // on reading just as it does in the setter.
             EXPECT_DOUBLE_EQ(m.GetHorzTolerance(1), 0.02);
             EXPECT_DOUBLE_EQ(m.GetCutSlope(), 1.0);
         }},
        {"[STAKING]\nRefModeTS=4\n", [](StkManager& m) { EXPECT_TRUE(m.GetRefPnt().IsEmpty()); }},
        {"[STAKING]\nSortStakeListByPath=YES\n",
         [](StkManager& m) {
             EXPECT_EQ(m.GetSortStakeListByPath(), 1);
             EXPECT_EQ(m.GetSortStakeListById(), 0);
         }},
        {"[SETTINGS]\nOffsetInterval=2.5\nForceTangential=YES\n",
         [](StkManager& m) {
             // The file gives no station interval and no dynamic flag, so the 20 and the 0 from
             // before the load remain.
             EXPECT_DOUBLE_EQ(m.GetStationInterval(), 20.0);
             EXPECT_DOUBLE_EQ(m.GetOffsetInterval(), 2.5);
             EXPECT_EQ(m.GetForceTangential(), 1);
             EXPECT_EQ(m.GetDynamicHorizontal(), 0);
         }},
    };
    for (const Case& c : cases) {
        // The reset gives each case the same start. The values set after it differ from the
        // defaults where it matters, so a kept value can be told from a restored default: a kept
        // tolerance reads 0.05 and a default would read 0.03.
        stake.ResetSettings();
        stake.SetRefMode(3); // a total station
        stake.SetStakeTurn3D(0);
        stake.SetStakeRobot(0);
        stake.SetStakeAutoDisto(1);
        stake.SetStakeFade(1);
        stake.SetStakeSystem(1);
        stake.SetStakeIDAdditiveNum(5);
        stake.SetHorzTolerance(0.05, 1);
        stake.SetRefPnt(L"R1");
        stake.SetStationInterval(20.0);
        stake.SetDynamicHorizontal(0);
        load(c.file);
        SCOPED_TRACE(c.file);
        c.check(stake);
    }
}

// Returns what the command prints to standard output. If the pipe cannot be opened the result is
// empty, since the loop tests the pointer first and unique_ptr does not call pclose on null.
std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[256];
    // A line longer than the buffer arrives in pieces and is joined again by the appending.
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()))
        out += buffer;
    return out;
}

// The file is first read by Python's own INI parser, so an error shared by the program's writer
// and reader cannot hide itself.
TEST_F(StakeIniTest, TheGroupIsWrittenInItsOrderAndReadsBack) {
    stake.SetStakeIDAdditiveNum(-2);
    stake.SetStakeIDSuffix(L"-S");
    stake.SetHorzTolerance(0.1, 2);
    stake.SetRefPnt(L"CP 4");
    stake.SetStakeFade(1);
    stake.SetSortStakeListByPath(1);
    save();
    // The options keep the parser from altering what it reads: no interpolation leaves percent
    // signs alone, optionxform=str keeps the case of the keys, and utf-8-sig skips a byte order
    // mark. The keys are printed in file order, which is what makes the order testable.
    const std::string script = "import configparser,sys\n"
                               "c=configparser.ConfigParser(interpolation=None)\n"
                               "c.optionxform=str\n"
                               "c.read(sys.argv[1], encoding='utf-8-sig')\n"
                               "print(' '.join(c['STAKING'].keys()))\n"
                               "print(' '.join(c['SETTINGS'].keys()))\n"
                               "for k in ('StkPntIDAdditiveNum','StkPntIDSuffixValue','Tolerance','RefPnt',"
                               "'FadeStakedOut','SortStakeListById','Turn3D','StakeSystem'):\n"
                               "  print(k+'='+c['STAKING'][k])\n";
    std::ofstream(root / "read.py") << script;
    const std::string out =
        run("/usr/bin/python3 " + (root / "read.py").string() + " " + (root / "Pellaro.ini").string());
    // The tolerance set as 0.1 ft appears in metres with ten decimals, and sorting by id reads NO
    // because sorting by path was turned on.
    EXPECT_EQ(out,
              "RefModeTS RefModeGS StkPntIDMethod StkPntIDAdditiveNum StkPntIDPrefixValue "
              "StkPntIDSuffixValue Tolerance CompassThreshold AutoDisto CutSlope FillSlope RefPnt RefLine1 "
              "RefLine2 Turn3D RoboticMode LineMode FadeStakedOut ShowPointResultsDlg ShowPointLayoutDlg "
              "StoreStakePoint ShowStakedStoredPoints UseStakeList SortStakeListById SortStakeListByPath "
              "FindNextNearest StakeSystem\n"
              "StationFormat StationInterval OffsetInterval ForceTangential DynamicHorizontal\n"
              "StkPntIDAdditiveNum=-2\nStkPntIDSuffixValue=-S\nTolerance=0.0304800000\nRefPnt=CP 4\n"
              "FadeStakedOut=YES\nSortStakeListById=NO\nTurn3D=YES\nStakeSystem=2\n");

    // A new manager starts from the defaults, so the values checked below can only have come from
    // the file. Only the staking group is loaded into it.
    StkManager again;
    const CString name = L"\\Pellaro.ini";
    config_setIniFileName(&name);
    ASSERT_EQ(config_openIniFile(), 1);
    ASSERT_EQ(config_loadAllGroups(), 1);
    again.LoadStakingGroup();
    EXPECT_EQ(again.GetStakeIDAdditiveNum(), -2);
    EXPECT_NEAR(again.GetHorzTolerance(1), 0.03048, 1e-12);
    EXPECT_EQ(again.GetRefPnt(), L"CP 4");
    EXPECT_EQ(again.GetSortStakeListByPath(), 1);
    EXPECT_EQ(again.GetSortStakeListById(), 0);
}

} // namespace
