// The program INI file: the load rules of its keys, a save and reload, and the written file read
// by an independent INI reader.
#include "program/app/ProgramIniFile.h"
#include "AppTestSupport.h"
#include "program/gnss/G2.h"
#include "program/raw/CTDSRaw.h"
#include "program/stakeout/StkManager.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CKeyMapDlg.h"
#include "tests/support/OutsideTools.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The fixture adds nothing of its own. The tests name the file "\Pellaro.ini" to the code under
// test, while ini() gives the host path of that same file for looking at it directly.
class ProgramIniFileTest : public AppFolderTest {};

// Each case writes a whole file and loads it into fresh settings, so a check can also rely on the
// default of a key the file does not name. For example, a file with only KeyPadTextColor=0 still
// expects the background 3616560.
TEST_F(ProgramIniFileTest, KeysLoadByTheirRules) {
    struct Case {
        const char* name;
        std::string file;
        // The check sees the complete settings, because several rules tie two keys together and
        // one value would not show the outcome.
        std::function<bool(const ProgramSettings&)> check;
    };
    const std::vector<Case> cases = {
        {"both keypad colours 0", "[SETTINGS]\nKeyPadBackGroundColor=0\nKeyPadTextColor=0\n",
         [](const ProgramSettings& s) {
             // Two zeros bring in this pair of colours. A single 0 is a valid colour and is kept,
             // as the next case shows.
             return s.keypadBackColour == 3616560 && s.keypadTextColour == 16777215;
         }},
        {"one keypad colour 0", "[SETTINGS]\nKeyPadTextColor=0\n",
         [](const ProgramSettings& s) { return s.keypadBackColour == 3616560 && s.keypadTextColour == 0; }},
        {"view resolution limited", "[DISPLAY]\nViewRes=200\n",
         [](const ProgramSettings& s) { return s.viewRes == 96; }},
        {"point id interval limited", "[SETTINGS]\nPointIDInterval=250000\n",
         [](const ProgramSettings& s) { return s.pointIdInterval == 100000; }},
        {"point id interval 0 kept", "[SETTINGS]\nPointIDInterval=0\n",
         [](const ProgramSettings& s) { return s.pointIdInterval == 1; }},
        {"dxf select turns line select on", "[DISPLAY]\nMapDxfSelect=YES\nMapLineSelect=NO\n",
         [](const ProgramSettings& s) { return s.mapLineSelect == 1; }},
        {"inverted id range refused", "[SETTINGS]\nPointIDRangeMin=50\nPointIDRangeMax=40\n",
         [](const ProgramSettings& s) { return s.pointIdMin == L"1" && s.pointIdMax.IsEmpty(); }},
        {"numeric id range in name order", "[SETTINGS]\nPointIDRangeMin= 5\nPointIDRangeMax=10 \n",
         [](const ProgramSettings& s) { return s.pointIdMin == L"5" && s.pointIdMax == L"10"; }},
        {"backsight description without its id", "[DEFAULTS]\nBsDesc=Church\n",
         [](const ProgramSettings& s) { return s.backsightDesc.IsEmpty(); }},
        {"backsight description with its id", "[DEFAULTS]\nBsID=7\nBsDesc=Church\n",
         [](const ProgramSettings& s) { return s.backsightId == L"7" && s.backsightDesc == L"Church"; }},
        {"no coordinate-system list", "[SETTINGS]\nTraceLog=YES\n",
         [](const ProgramSettings& s) {
             // The trace flag shows that the file was really read, so the one-entry list is what a
             // load gives when the group is absent.
             return s.traceLog == 1 && s.coordSysList == std::vector<CString>{L"UTM83-11"};
         }},
        {"coordinate-system list skips empty entries",
         "[COORDSYSLIST]\nCSListCount=3\nCSList00=LL84\nCSList01=\nCSList02=UTM27-10\n",
         [](const ProgramSettings& s) {
             // CSListCount counts the numbered keys, not the resulting entries: the count of 3
             // covers the empty CSList01, and two names remain in their order.
             return s.coordSysList == std::vector<CString>{L"LL84", L"UTM27-10"};
         }},
        {"black background from the old key", "[DISPLAY]\nWhiteBackground=NO\n",
         [](const ProgramSettings& s) { return s.mapColour == 1; }},
        {"map colour wins over the old key", "[DISPLAY]\nWhiteBackground=NO\nMapColour=2\n",
         [](const ProgramSettings& s) { return s.mapColour == 2; }},
        {"data folder gets its backslash", "[SETTINGS]\nDataDir=\\QV Projects\n",
         [](const ProgramSettings& s) { return s.dataPath == L"\\QV Projects\\"; }},
        {"memory check above 3", "[SETTINGS]\nMemoryStatusCheck=7\n",
         [](const ProgramSettings& s) { return s.memoryStatusCheck == 0; }},
        {"occupied description applied empty", "[DEFAULTS]\nOcDesc=\nOcX=12.5\n",
         [](const ProgramSettings& s) {
             // OcDesc is present but empty and so replaces the "before" set in the loop below. OcY
             // is not in the file, and its value stays 100.0.
             return s.occupiedDesc.IsEmpty() && s.occupiedX == 12.5 && s.occupiedY == 100.0;
         }},
    };
    for (const Case& c : cases) {
        // The case name appears in a failure message, which otherwise would give only the line of
        // the shared check.
        SCOPED_TRACE(c.name);
        writeIni(c.file);
        ProgramSettings settings;
        // A text is put in beforehand so that the case with an empty OcDesc passes only if the
        // load really overwrites it.
        settings.occupiedDesc = L"before";
        // A load that fails ends the whole test here, since a check of settings that were not
        // loaded would mean nothing.
        ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", settings), 1);
        EXPECT_TRUE(c.check(settings));
    }
}

// The two sizes are judged as a pair. 25 and 18 are accepted and stay, 26 sends the HUD size back
// to 10, and 7 with 19 gives 10 and 11.
TEST_F(ProgramIniFileTest, FontSizesOutOfRangeResetBoth) {
    struct Case {
        int hud, observation, hudAfter, observationAfter;
    };
    for (const Case& c : {Case{7, 19, 10, 11}, Case{26, 11, 10, 11}, Case{25, 18, 25, 18}}) {
        ProgramSettings s;
        s.hudFontSize = c.hud;
        s.observationFontSize = c.observation;
        // The check works on settings in memory, so no INI file is needed here.
        ProgramIniFile::CheckFontSizes(s);
        EXPECT_EQ(s.hudFontSize, c.hudAfter);
        EXPECT_EQ(s.observationFontSize, c.observationAfter);
    }
}

TEST_F(ProgramIniFileTest, AMissingFileLoadsNothing) {
    ProgramSettings settings;
    EXPECT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", settings), 0);
    // Comparing with fresh settings covers the whole structure: a failed load must not leave some
    // fields changed.
    EXPECT_EQ(settings, ProgramSettings{});
}

TEST_F(ProgramIniFileTest, ASavedFileLoadsBackTheSameSettingsAndShortcuts) {
    ProgramSettings saved;
    saved.language = L"de";
    saved.traceLog = 1;
    saved.dxfTextHeight = 0.35;
    // A semicolon starts a comment for some INI readers. Here it belongs to the value and has to
    // come back with the text after it.
    saved.occupiedDesc = L"Bolt; north side";
    saved.pointIdMax = L"9999";
    // Both map switches must be 0 together, because a load with the DXF selection on turns the
    // line selection on and the comparison below would then differ.
    saved.mapLineSelect = 0;
    saved.mapDxfSelect = 0;
    saved.coordSysList = {L"LL84", L"UTM83-11"};
    // The id is needed for the description to survive: a load drops a backsight description that
    // has no id.
    saved.backsightId = L"2";
    saved.backsightDesc = L"Pin";
    CKeyMapDlg keys;
    // Command 1 is the first row of the live table, which is why the check below looks at row 0.
    keys.SetKey(1, 0x1B);
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", saved, {&keys}), 1);
    ProgramSettings loaded;
    // A second key map receives the shortcuts, so the changed key can only have come through the
    // file.
    CKeyMapDlg loadedKeys;
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", loaded, {&loadedKeys}), 1);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loadedKeys.GetLiveTable()[0].key, 0x1B);
}

// The keys of the survey utility, the raw file, the GNSS manager and the measurement controller
// go to them, whether written as numbers or as YES and NO, and come back from them.
TEST_F(ProgramIniFileTest, TheOwnersKeysGoToTheirOwnersAndBack) {
    // The length unit 4 and the other Default keys are meant for index 1 of the survey utility.
    // Index 0 holds the open project's values, which this load must not touch.
    writeIni("[SETTINGS]\nStationFormat=0\nQuickMeasureMode=YES\nGPSLeapSecondValue=17\n"
             "GPSSkipModemSetting=NO\nEP+Record=0\nCoordinateOrder=2\nTimeStamp=YES\nIncludeNotes=0\n"
             "[DEFAULTS]\nDefaultLengthUnit=4\nDefaultLengthPrec=2\nDefaultAngleUnit=12\n"
             "DefaultAnglePrec=1\nDefaultDirection=2\nDefaultCorr=YES\nDefaultScale=0.9996\n");
    struct Owners {
        CSurveyUtility utility;
        CTDSRaw raw;
        G2Settings gnss;
        TraverseCtrl controller;
        // The returned structure only points at the members of this object, so the object must
        // outlive the load or save that uses it. The designators have to follow the declaration
        // order of ProgramIniOwners, as C++20 requires.
        ProgramIniOwners all() {
            return {.rawFile = &raw, .gnss = &gnss, .controller = &controller, .utility = &utility};
        }
    };
    // The same checks run after the first load and after the round trip. They use EXPECT so that
    // one wrong key does not hide the others.
    const auto check = [](Owners& o) {
        EXPECT_EQ(o.utility.GetStation(), 0);
        EXPECT_EQ(o.utility.GetCoordOrder(), 2);
        EXPECT_EQ(o.utility.GetUnitLen(1), 4);
        EXPECT_EQ(o.utility.GetPrecLen(1), 2);
        EXPECT_EQ(o.utility.GetUnitAng(1), 12);
        EXPECT_EQ(o.utility.GetPrecAng(1), 1);
        EXPECT_EQ(o.utility.GetDirection(1), 2);
        EXPECT_EQ(o.utility.GetRefractionCurvature(1), 1);
        EXPECT_DOUBLE_EQ(o.utility.GetScale(1), 0.9996);
        // Index 0 still reads 1 although the file gave 4 as the default length unit, so the two
        // sets are kept apart.
        EXPECT_EQ(o.utility.GetUnitLen(0), 1) << "the open project's units stay";
        EXPECT_EQ(o.raw.GetTimeStamp(), 1);
        EXPECT_EQ(o.raw.GetIncludeNotes(), 0);
        EXPECT_EQ(o.raw.GetEpPrecisionForm(), 0);
        EXPECT_EQ(o.gnss.leapSeconds, 17);
        EXPECT_EQ(o.gnss.skipModemSetting, 0);
        EXPECT_EQ(o.controller.GetQuickMeasureMode(), 1);
    };
    ProgramSettings settings;
    Owners first;
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", settings, first.all()), 1);
    {
        // The inner block ends this trace before the second round, so a later failure is not
        // labelled as part of the first read.
        SCOPED_TRACE("read");
        check(first);
    }
    // The owners' values are collected again from the objects themselves, since the settings
    // structure does not carry them.
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", settings, first.all()), 1);
    // Fresh owners are used for the second load, so a value that was not written cannot pass by
    // still being in memory.
    Owners again;
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", settings, again.all()), 1);
    SCOPED_TRACE("written and read again");
    check(again);
}

// Without its owner a key is neither kept nor written.
TEST_F(ProgramIniFileTest, AKeyWithoutItsOwnerIsNotPassedThrough) {
    writeIni("[SETTINGS]\nStationFormat=2\nTraceLog=YES\n[DEFAULTS]\nDefaultLengthUnit=2\n");
    ProgramSettings settings;
    // A key whose owner is not given is skipped, and the load still succeeds.
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", settings), 1);
    // The save removes StationFormat and DefaultLengthUnit from a file that had them. A caller
    // that wants an owner's keys to stay in the file therefore has to pass that owner to the save
    // as well.
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", settings), 1);
    std::ifstream in(ini(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // TraceLog belongs to the settings structure, so finding it shows that the two absent keys
    // below are not the result of an empty file.
    EXPECT_NE(text.find("TraceLog=YES"), std::string::npos);
    EXPECT_EQ(text.find("StationFormat"), std::string::npos);
    EXPECT_EQ(text.find("DefaultLengthUnit"), std::string::npos);
}

// The stake manager's keys: its group and its four keys of "SETTINGS" right after the survey
// utility's "StationFormat".
TEST_F(ProgramIniFileTest, TheStakeManagersKeysGoToTheManager) {
    writeIni("[SETTINGS]\nStationFormat=2\nOffsetInterval=0.5\n[STAKING]\nFillSlope=2.5\nRefPnt=STN 4\n");
    ProgramSettings settings;
    StkManager stake;
    CSurveyUtility utility;
    // Both owners are passed because the order of the written keys is checked across them:
    // StationFormat is the utility's, and the keys after it are the manager's.
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", settings, {.stake = &stake, .utility = &utility}), 1);
    EXPECT_DOUBLE_EQ(stake.GetFillSlope(), 2.5);
    EXPECT_EQ(stake.GetRefPnt(), L"STN 4");
    EXPECT_DOUBLE_EQ(stake.GetOffsetInterval(), 0.5);
    EXPECT_EQ(stake.GetRefModeTS(), 0); // a missing key reads 0
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", settings, {.stake = &stake, .utility = &utility}), 1);
    std::ifstream in(ini(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Of the manager's four keys only OffsetInterval was in the file that was read; the others are
    // written with the values the manager holds. Lengths are written with ten decimals, so 0.5
    // becomes 0.5000000000, and switches are written as words.
    EXPECT_NE(text.find("StationFormat=2\nStationInterval=10.0000000000\nOffsetInterval=0.5000000000\n"
                        "ForceTangential=NO\nDynamicHorizontal=YES\n"),
              std::string::npos)
        << text;
    StkManager again;
    ProgramSettings reread;
    // The manager is loaded without the survey utility this time: its keys do not depend on the
    // other owner being present.
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", reread, {.stake = &again}), 1);
    EXPECT_EQ(again.GetRefPnt(), L"STN 4");
    EXPECT_EQ(again.GetStakeSystem(), 2u);
}

// The total-station driver's preset heights and current targets; targets of 0 leave the driver's.
TEST_F(ProgramIniFileTest, TheDriversKeysGoToTheDriver) {
    writeIni(
        "[DEFAULTS]\nHeightPrism=1.85\nHeightRL=0.0\nCurrentForesightIndex=0\nCurrentBacksightIndex=7\n");
    ProgramSettings settings;
    T2 driver;
    // The target is set before the load so that the file's index 0 has something to leave alone.
    // The backsight's 7 is taken over, and a height of 0.0 is applied too, so zero means "not
    // given" only for the targets.
    driver.SetForesightTargetIndex(3);
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", settings, {.driver = &driver}), 1);
    EXPECT_EQ(driver.GetDefaultHeight1(), 1.85);
    EXPECT_EQ(driver.GetDefaultHeight2(), 0.0);
    EXPECT_EQ(driver.GetForesightTargetIndex(), 3);
    EXPECT_EQ(driver.GetBacksightTargetIndex(), 7);

    // The third height had no key in the file above, so it can reach the second driver only
    // through the save.
    driver.SetDefaultHeight3(2.5);
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", settings, {.driver = &driver}), 1);
    T2 again;
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", settings, {.driver = &again}), 1);
    EXPECT_EQ(again.GetDefaultHeight1(), 1.85);
    EXPECT_EQ(again.GetDefaultHeight3(), 2.5);
    // A save takes the index from the driver and not from the file it replaces: the foresight was
    // read as 0 and is now stored as 3.
    EXPECT_EQ(again.GetForesightTargetIndex(), 3);
    EXPECT_EQ(again.GetBacksightTargetIndex(), 7);
}

// The file holds the raw file's cipher key and the administrator's hash: its owner's alone, also
// where an older file was readable by others.
TEST_F(ProgramIniFileTest, TheSavedFileIsTheOwnersAlone) {
    writeIni("[SETTINGS]\nTraceLog=YES\n");
    const std::string host = ini().string();
    // The mode is set explicitly, so the starting point does not depend on the umask of the
    // process running the test.
    ASSERT_EQ(0, chmod(host.c_str(), 0644));
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", ProgramSettings{}), 1);
    struct stat info {};
    ASSERT_EQ(0, stat(host.c_str(), &info));
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for group and others.
    EXPECT_EQ(0600u, info.st_mode & 0777);
}

// A save of the settings the file holds leaves the file and its folder as they were: no temporary
// file is made and removed. A changed setting still replaces the file.
TEST_F(ProgramIniFileTest, AnUnchangedSaveLeavesTheFileAndItsFolderAsTheyWere) {
    namespace fs = std::filesystem;
    ProgramSettings settings;
    settings.recentProject = L"\\QV Projects\\Site 12";
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", settings), 1);
    // An hour back: a file written again, or a folder that gained or lost a name, gets the time of now.
    const auto hourBack = fs::last_write_time(ini()) - std::chrono::hours(1);
    fs::last_write_time(ini(), hourBack);
    // The folder's time is what gives away a temporary file. Creating, renaming or removing a name
    // in a folder updates its time, even if no trace of the name is left.
    fs::last_write_time(ini().parent_path(), hourBack);
    struct stat before {};
    ASSERT_EQ(0, stat(ini().c_str(), &before));

    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", settings), 1);
    struct stat after {};
    ASSERT_EQ(0, stat(ini().c_str(), &after));
    // A replacement by rename would bring a new inode, while a write in place would change the
    // time. Checking both rules out either way of writing.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(fs::last_write_time(ini()), hourBack);
    EXPECT_EQ(fs::last_write_time(ini().parent_path()), hourBack) << "a temporary file came and went";

    settings.recentProject = L"\\QV Projects\\Site 13";
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", settings), 1);
    EXPECT_NE(fs::last_write_time(ini()), hourBack);
    ProgramSettings loaded;
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", loaded), 1);
    EXPECT_EQ(loaded.recentProject, L"\\QV Projects\\Site 13");
    // The folder holds exactly one entry, the INI file, so the save that did replace it left no
    // temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(ini().parent_path()), fs::directory_iterator()), 1);
}

// A folder that takes no new file fails a save as before, whether the settings changed or not: the
// user who was told the settings cannot be kept is still told. Run as a user that may not write there.
TEST_F(ProgramIniFileTest, ASaveInAFolderThatTakesNoFileFailsUnchangedOrNot) {
    ProgramSettings settings;
    settings.recentProject = L"\\QV Projects\\Site 12";
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", settings), 1);
    const uid_t nobody = 65534;
    if (geteuid() == 0) {
        // The saved file is readable by its owner alone. Without the change of owner the child
        // could not read it after giving up root, and the unchanged save would fail for another
        // reason than the folder.
        ASSERT_EQ(0, chown(ini().c_str(), nobody, nobody));
    }
    // The folder is closed only after the first save has made the file. Without write permission
    // on the folder no name can be added to it, although the file itself stays writable for its
    // owner.
    ASSERT_EQ(0, chmod(ini().parent_path().c_str(), 0555));
    for (const bool changed : {false, true}) {
        // Giving up root cannot be undone within a process, so it happens in a child and the test
        // process keeps its rights.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group has to change first, because after setuid the process may no longer change
            // it. Exit code 2 keeps a failed change of user apart from the 0 and 1 that a save
            // returns.
            if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
            ProgramSettings saved = settings;
            if (changed) saved.recentProject = L"\\QV Projects\\Site 13";
            // The result of the save becomes the exit status. _exit leaves without running the
            // exit handlers and buffers copied from the test process.
            _exit(ProgramIniFile::Save(L"\\Pellaro.ini", saved));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The exit status means something only if the child ended by itself; a crash must not be
        // taken for a refused save.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "changed " << changed;
    }
    // Write permission is given back so that the names in the folder can be removed again.
    ASSERT_EQ(0, chmod(ini().parent_path().c_str(), 0755));
}

TEST_F(ProgramIniFileTest, TheWrittenFileReadsWithAPlainIniReader) {
    ASSERT_TRUE(outside::Program("python3"));
    ProgramSettings saved;
    saved.recentProject = L"\\QV Projects\\Site 12";
    CKeyMapDlg keys;
    // A key map is passed because the script also looks up a shortcut, which belongs to that
    // owner.
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", saved, {&keys}), 1);
    // The parser is set to take the file literally: no interpolation of percent signs, and no
    // lower-casing of key names. The encoding utf-8-sig accepts a byte order mark, which would
    // otherwise stick to the first group header.
    const std::string script = "import configparser,sys\n"
                               "c=configparser.ConfigParser(interpolation=None)\n"
                               "c.optionxform=str\n"
                               "c.read(sys.argv[1],encoding='utf-8-sig')\n"
                               "assert c['SETTINGS']['RecentProject']=='\\\\QV Projects\\\\Site 12', "
                               "c['SETTINGS']['RecentProject']\n"
                               "assert c['SHORTCUTS']['MeasPnt']=='0x0D'\n"
                               "assert c['COORDSYSLIST']['CSList00']=='UTM83-11'\n"
                               "assert c['VERSION']['VersionNumber'].strip()=='10.4.0.0'\n";
    const auto scriptFile = folder / "read.py";
    std::ofstream(scriptFile) << script;
    // The quotes keep a path with blanks together as one argument for the shell.
    const std::string command = "python3 '" + scriptFile.string() + "' '" + ini().string() + "'";
    // A failed assert in the script ends Python with a nonzero status, which makes this check
    // fail.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

} // namespace
