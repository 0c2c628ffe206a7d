// The key map: lookup by key and action, what each action needs of the UI mode, the instrument
// and its connection, which keys are consumed, and the stored form in the INI file.
#include "FrameTestSupport.h"
#include "platform/framework/VirtualKeys.h"
#include "shared-library/computation/IniStore.h"

namespace {

class CKeyMapDlgTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        makeFrame();
    }
};

TEST_F(CKeyMapDlgTest, TheDefaultTableHasFiftyFiveEntriesInTableOrderWithTwoEmptySlots) {
    const auto& table = CKeyMapDlg::BuildDefaultTable();
    EXPECT_EQ(&table, &CKeyMapDlg::BuildDefaultTable());
    EXPECT_EQ(keyMap.GetCount(), 55);
    EXPECT_EQ(table[0].iniKey, L"MeasPnt");
    EXPECT_EQ(table[0].key, VK_RETURN);
    EXPECT_EQ(table[26].action, 42);
    EXPECT_EQ(table[26].key, VK_BACK);
    EXPECT_EQ(table[54].iniKey, L"NextPrismCW");
    EXPECT_EQ(table[55].action, 0);
    EXPECT_EQ(table[56].iniKey, L"");
    EXPECT_EQ(table[0].name, L"Measure point");
    EXPECT_EQ(CKeyMapDlg::CopyTable(nullptr, table.data(), 3), 0);
}

TEST_F(CKeyMapDlgTest, ActionsRunByModeInstrumentAndConnection) {
    struct Case {
        const char* name;
        int action;
        int key;
        int mode;
        int instType;
        int connected;
        int consumed;
    };
    const std::vector<Case> cases = {
        {"measure in stakeout", 1, VK_RETURN, 7, 2, 0, 1},
        {"measure in a tool", 1, VK_RETURN, 10, 2, 0, 0},
        {"temporary obs with a total station", 4, 'K', 3, 2, 0, 1},
        {"temporary obs with GNSS", 4, 'K', 3, 4, 0, 0},
        {"calculator in the mini mode", 18, 'F', 4, 64, 0, 1},
        {"calculator in stakeout", 18, 'F', 7, 64, 0, 0},
        {"COGO digit in topo", 27, '4', 3, 2, 0, 1},
        {"COGO digit in inverse", 27, '4', 19, 2, 0, 0},
        {"COGO digit in traverse", 27, '4', 9, 2, 0, 0},
        {"COGO letter in traverse", 27, 'G', 9, 2, 0, 1},
        {"COGO minus in inverse", 27, 0x2D, 19, 2, 0, 0},
        {"ATR disconnected", 43, VK_F5, 3, 2, 0, 1},
        {"target manager disconnected", 49, 'T', 3, 2, 0, 0},
        {"target manager connected", 49, 'T', 7, 2, 1, 1},
        {"target 1 disconnected", 30, '1', 3, 2, 0, 0},
        {"keypad is never run", 29, 'G', 3, 2, 1, 0},
        {"bubble without GNSS rover", 53, 'G', 3, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyMap.ResetToDefaults();
        keyMap.SetKey(c.action, c.key);
        services.instType = c.instType;
        neighbours.connected = c.connected;
        EXPECT_EQ(keyMap.RunKey(c.key, c.mode), c.consumed);
    }
}

TEST_F(CKeyMapDlgTest, TheFirstBindingWinsEvenWhenItsActionDoesNotRun) {
    keyMap.SetKey(4, 'X');
    keyMap.SetKey(18, 'X');
    services.instType = 2;
    EXPECT_EQ(keyMap.RunKey('X', 3), 1);
    EXPECT_EQ(neighbours.measuringModes, (std::vector<int>{0}));
    services.instType = 4;
    EXPECT_EQ(keyMap.RunKey('X', 3), 0);
    EXPECT_EQ(app.calculators, 0);
}

TEST_F(CKeyMapDlgTest, MeasurePointSendsTheBarsCommandForTheInstrument) {
    services.instType = 32;
    EXPECT_EQ(keyMap.RunKey(VK_RETURN, 27), 1);
    services.instType = 256;
    EXPECT_EQ(keyMap.RunKey(VK_RETURN, 3), 1);
    EXPECT_EQ(bar(MainFrameBar::Measuring).commands, (std::vector<UINT>{2264, 2587}));
}

TEST_F(CKeyMapDlgTest, ABusyMeasuringBarRefusesTheModeChanges) {
    services.instType = 2;
    neighbours.measuringMode = 5;
    EXPECT_EQ(keyMap.RunKey('I', 3), 0);
    neighbours.measuringMode = 4;
    EXPECT_EQ(keyMap.RunKey('I', 3), 1);
    EXPECT_EQ(neighbours.measuringModes, (std::vector<int>{1}));
}

TEST_F(CKeyMapDlgTest, TargetKeysTakeTheKeyAndChangeOnlyAnExistingOtherTarget) {
    services.instType = 2;
    neighbours.connected = 1;
    neighbours.targets = 2;
    keyMap.SetKey(32, '3');
    EXPECT_EQ(keyMap.RunKey('3', 3), 1); // no third target
    EXPECT_EQ(neighbours.targetsApplied, 0);
    EXPECT_EQ(keyMap.RunKey('2', 3), 1);
    EXPECT_EQ(neighbours.targetsApplied, 1);
    EXPECT_EQ(keyMap.RunKey('2', 3), 1); // already current
    EXPECT_EQ(neighbours.targetsApplied, 1);
}

TEST_F(CKeyMapDlgTest, InstrumentFunctionsToggleOnlyWithTheFunction) {
    services.instType = 2;
    neighbours.connected = 1;
    keyMap.SetKey(44, VK_F5);
    EXPECT_EQ(keyMap.RunKey(VK_F5, 3), 1);
    EXPECT_EQ(neighbours.functionState, 0);
    neighbours.hasFunction = 1;
    EXPECT_EQ(keyMap.RunKey(VK_F5, 3), 1);
    EXPECT_EQ(neighbours.functionState, 1);
}

TEST_F(CKeyMapDlgTest, TheBubbleRunsInAnyModeForAnActiveGnssRoverWithABubble) {
    keyMap.SetKey(53, 'G');
    services.instType = 4;
    neighbours.receiverActive = 1;
    EXPECT_EQ(keyMap.RunKey('G', 15), 0);
    neighbours.bubble = 1;
    EXPECT_EQ(keyMap.RunKey('G', 15), 1);
    EXPECT_EQ(neighbours.workflows, (std::vector<KeyWorkflow>{KeyWorkflow::ElectronicBubble}));
}

TEST_F(CKeyMapDlgTest, DisabledShortcutsTakeNoKeyButTheUserButtonStillRuns) {
    keyMap.SetKey(50, VK_F1);
    keyMap.SetShortcutsDisabled(1);
    EXPECT_EQ(keyMap.RunKey(VK_RETURN, 3), 0);
    EXPECT_EQ(keyMap.IsKeyForAction(50, VK_F1), 0);
    EXPECT_EQ(keyMap.RunUserButton(3), 1);
    EXPECT_EQ(neighbours.pointDatabases, 1); // the point database, through command 1573
    keyMap.SetShortcutsDisabled(0);
    EXPECT_EQ(keyMap.IsKeyForAction(50, VK_F1), 1);
    EXPECT_EQ(keyMap.IsKeyForAction(50, 0), 0);
}

TEST_F(CKeyMapDlgTest, AResetRestoresTheKeysAndKeepsTheUserButtonAndTheDisabledFlag) {
    keyMap.SetKey(1, 'Z');
    keyMap.SetUserButtonAction(18);
    keyMap.SetShortcutsDisabled(1);
    keyMap.ResetToDefaults();
    EXPECT_EQ(keyMap.GetLiveTable()[0].key, VK_RETURN);
    EXPECT_EQ(keyMap.GetUserButtonAction(), 18);
    EXPECT_EQ(keyMap.GetShortcutsDisabled(), 1);
}

TEST_F(CKeyMapDlgTest, StoredKeysAreReadFromTheirLastTwoHexDigits) {
    struct Case {
        const wchar_t* stored;
        int key;
    };
    for (const Case& c : {Case{L"0x1B", 0x1B}, Case{L"1B", 0x1B}, Case{L"0x1b", 0x1B}, Case{L"", VK_RETURN},
                          Case{L"0xZZ", VK_RETURN}, Case{L"7", 7}, Case{L"0x00", 0}}) {
        SCOPED_TRACE(testing::Message() << CString(c.stored).GetLength());
        keyMap.ResetToDefaults();
        config_setItemValue(CKeyMapDlg::kIniGroup, L"MeasPnt", c.stored);
        keyMap.LoadShortcuts();
        EXPECT_EQ(keyMap.GetLiveTable()[0].key, c.key);
    }
}

TEST_F(CKeyMapDlgTest, SavedShortcutsLoadBackTheSame) {
    keyMap.SetKey(23, 'D');
    keyMap.SetUserButtonAction(26);
    keyMap.SetShortcutsDisabled(1);
    keyMap.SaveShortcuts();
    EXPECT_EQ(config_getItemValue(CKeyMapDlg::kIniGroup, L"MeasPnt"), L"0x0D");
    EXPECT_EQ(config_getItemValue(CKeyMapDlg::kIniGroup, L"Target3"), L"0x00");
    CKeyMapDlg loaded;
    loaded.LoadShortcuts();
    EXPECT_EQ(loaded.GetLiveTable()[20].key, 'D');
    EXPECT_EQ(loaded.GetUserButtonAction(), 26);
    EXPECT_EQ(loaded.GetShortcutsDisabled(), 1);
    config_freeAll();
}

} // namespace
