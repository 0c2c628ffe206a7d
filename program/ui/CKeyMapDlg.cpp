/*
 * Maps keys to numbered actions, runs those actions, and lets the user edit the mapping in a grid.
 * Two tables carry the state: live_ is what RunKey, IsKeyForAction, LoadShortcuts and
 * SaveShortcuts work on, while edit_ is the dialog's working copy, filled in OnInitDialog and
 * written back in OnOK. A key press goes through RunKey, which finds the action, to RunAction,
 * which checks the UI mode, instrument type and measuring bar before it calls the frame or its
 * neighbour services. LoadShortcuts lays stored keys over the defaults, so it belongs before the
 * first key is handled.
 */
#include "program/ui/CKeyMapDlg.h"

#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/MeasuringBarModes.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/computation/IniStore.h"

#include <cwctype>

namespace {

// One default row: the action number that RunAction switches on, the string id of its name, the
// ini item its key is stored under, and the default key, where 0 means unbound. Renaming an iniKey
// orphans the key a user has already stored under it.
struct DefaultEntry {
    int action;
    int nameText;
    const wchar_t* iniKey;
    int key;
};

// In table order: the first entry bound to a key wins.
constexpr DefaultEntry kDefaults[CKeyMapDlg::kEntries] = {
    {1, 22604, L"MeasPnt", 0x0D},
    {2, 22608, L"Sideshot(Auto)", 0x49},
    {3, 22610, L"Sideshot", 0x4A},
    {4, 22612, L"TempObs", 0x4B},
    {5, 22614, L"DistOffset", 0x45},
    {6, 22616, L"HorzAngOffset", 0x41},
    {7, 22618, L"MultiSet", 0x4D},
    {8, 22620, L"Resection", 0x52},
    {10, 22624, L"OccupyPnt", 0x4F},
    {11, 22626, L"ChkBacksight", 0x4E},
    {12, 22628, L"ChkPnt", 0x51},
    {13, 22630, L"StakePnt", 0x53},
    {14, 22632, L"StakeList", 0x5A},
    {15, 22634, L"Inverse", 0x42},
    {16, 22636, L"TravInter", 0x43},
    {17, 22638, L"StnOffset", 0x59},
    {18, 22640, L"Calculator", 0x46},
    {19, 22642, L"AutomapLib", 0x44},
    {20, 22644, L"FigureList", 0x4C},
    {22, 22648, L"StorePnt", 0x57},
    {23, 22650, L"DeletePnt", 0},
    {24, 22652, L"CoordDB", 0x50},
    {25, 22654, L"AddComment", 0x58},
    {26, 22656, L"RawFileView", 0x55},
    {27, 22658, L"COGOHistory", 0x56},
    {28, 28500, L"MenuHome", 0x48},
    {42, 28519, L"MapLayers", 0x08},
    {29, 28502, L"SIP", 0},
    {49, 35592, L"TargetMgr", 0x54},
    {30, 28504, L"Target1", 0x31},
    {31, 28506, L"Target2", 0x32},
    {32, 28508, L"Target3", 0},
    {33, 28510, L"Target4", 0},
    {34, 28512, L"Target5", 0},
    {35, 28514, L"Target6", 0},
    {36, 28516, L"Target7", 0},
    {37, 28518, L"Target8", 0},
    {38, 28526, L"Target9", 0},
    {39, 28527, L"Target10", 0},
    {40, 28528, L"Target11", 0},
    {41, 28529, L"Target12", 0},
    {47, 28521, L"PrismTrk", 0},
    {43, 28522, L"PrismATR", 0},
    {44, 28523, L"Laser", 0},
    {45, 28524, L"EGL", 0},
    {46, 28525, L"Joystick", 0},
    {48, 22625, L"Level", 0},
    {50, 35593, L"Positive", 0},
    {51, 35594, L"Negative", 0},
    {52, 35595, L"MeasMode", 0},
    {53, 26529, L"EleBubble", 0},
    {54, 16742, L"PrismSrchCCW", 0},
    {55, 16744, L"NextPrismCCW", 0},
    {56, 16711, L"PrismSrchCW", 0},
    {57, 16712, L"NextPrismCW", 0},
};

// Measuring-bar commands.
constexpr UINT kCmdMeasureGnss = 2264;
constexpr UINT kCmdMeasure = 2587;
// Goes to the main frame, whereas the other commands here go to the measuring bar.
constexpr UINT kCmdPointDatabase = 1573;
// Indexed by action - 54, so the order must follow actions 54 to 57; action 56 sends 3748.
constexpr UINT kPrismSearchCommands[] = {3749, 3751, 3748, 3794};

bool isGnss(int type) {
    return type == 4 || type == 16 || type == 32;
}

bool isTotalStation(int type) {
    return type == 2 || type == 3 || type == 256;
}

bool isMeasuringMode(int mode) {
    return mode == 3 || mode == 4 || mode == 27;
}

// Mode 7 takes the measuring, target, instrument-function and prism-search actions, but not those
// that start another tool or workflow such as stake, inverse or resection, which ask
// isMeasuringMode instead.
bool isMeasuringOrStakeMode(int mode) {
    return isMeasuringMode(mode) || mode == 7;
}

// COGO history is refused in the entry tools for the characters of a typed coordinate.
bool isCoordinateCharacter(int key) {
    static constexpr wchar_t kChars[] = L"0123456789.-NnSsEeWw";
    // The loop stops at the terminator, so key 0, which RunUserButton passes, does not count as a
    // coordinate character.
    for (const wchar_t* c = kChars; *c; ++c)
        if (key == *c) return true;
    return false;
}

// The last two characters of a stored item as a hexadecimal key; -1 when they are not one.
int parseStoredKey(const CString& value) {
    const int length = value.GetLength();
    if (length == 0) return -1;
    const CString digits = value.Mid(length >= 2 ? length - 2 : 0);
    int key = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const wchar_t c = digits[i];
        if (!std::iswxdigit(c)) return -1;
        key = key * 16 + (std::iswdigit(c) ? c - L'0' : std::towlower(c) - L'a' + 10);
    }
    return key;
}

} // namespace

// Both tables start from the defaults, so keys work before LoadShortcuts has run and before the
// dialog is ever opened.
CKeyMapDlg::CKeyMapDlg(CWnd* parent)
    : CXGDialog(kTemplate, parent), live_(std::make_unique<Table>(BuildDefaultTable())),
      edit_(std::make_unique<Table>(BuildDefaultTable())) {
    MapCommand(kAssign, [this] { OnAssign(); });
    MapCommand(kClear, [this] { OnClear(); });
    MapCommand(kUserButton, [this] { OnSetUserButton(); });
    MapCommand(kDefaultsButton, [this] { OnDefaults(); });
    MapCommand(kDisabledCheck, [this] { onDisabledClick(); });
}

CKeyMapDlg::~CKeyMapDlg() = default;

const CKeyMapDlg::Table& CKeyMapDlg::BuildDefaultTable() {
    // Filled once, on the first call, because the action names come from string resources that
    // must be loadable by then. Callers copy the table; nobody edits this instance, which
    // ResetToDefaults and OnDefaults rely on.
    static const Table table = [] {
        Table t;
        for (int i = 0; i < kEntries; ++i) {
            const DefaultEntry& d = kDefaults[i];
            t[size_t(i)] = KeyMapEntry{d.action, CLoadStr(UINT(d.nameText)), d.iniKey, d.key};
        }
        return t;
    }();
    return table;
}

// Answers 0 without copying when either pointer is null, otherwise 1, also for a count of 0. Both
// arrays must hold at least count entries, as nothing here checks their size.
int CKeyMapDlg::CopyTable(KeyMapEntry* destination, const KeyMapEntry* source, int count) {
    if (!destination || !source) return 0;
    for (int i = 0; i < count; ++i)
        destination[i] = source[i];
    return 1;
}

void CKeyMapDlg::ResetToDefaults() {
    *live_ = BuildDefaultTable();
}

const KeyMapEntry* CKeyMapDlg::findAction(int action) const {
    for (int i = 0; i < kEntries; ++i)
        if ((*live_)[size_t(i)].action == action) return &(*live_)[size_t(i)];
    return nullptr;
}

// Changes the live table only: nothing is written to the ini store until SaveShortcuts runs, an
// unknown action is ignored, and a key that another action already has is accepted.
void CKeyMapDlg::SetKey(int action, int key) {
    for (int i = 0; i < kEntries; ++i) {
        KeyMapEntry& entry = (*live_)[size_t(i)];
        if (entry.action != action) continue;
        entry.key = key;
        return;
    }
}

// For callers that handle an action themselves and only ask whether this key belongs to it. Key 0
// is refused up front, otherwise it would match every unbound action.
int CKeyMapDlg::IsKeyForAction(int action, int key) const {
    if (disabled_ != 0 || key == 0) return 0;
    const KeyMapEntry* entry = findAction(action);
    return entry && entry->key == key ? 1 : 0;
}

int CKeyMapDlg::RunKey(int key, int uiMode) {
    if (disabled_ != 0 || key == 0) return 0;
    int action = 0;
    // Stops at the first entry with the key, and that entry alone decides: if RunAction refuses it
    // in this mode, a later entry with the same key is not tried. Without a match action stays 0,
    // which RunAction answers with 0.
    for (int i = 0; i < kEntries && action == 0; ++i)
        if ((*live_)[size_t(i)].key == key) action = (*live_)[size_t(i)].action;
    return RunAction(action, key, uiMode);
}

// Does not look at disabled_, so the user button keeps working while the shortcuts are switched
// off. It passes key 0, as no key was pressed.
int CKeyMapDlg::RunUserButton(int uiMode) {
    return RunAction(userButton_, 0, uiMode);
}

CMainFrame* CKeyMapDlg::frame() const {
    return CMainFrame::Instance();
}

// Null without a main frame or when the frame has no measuring bar, so callers test it before
// sending commands.
CWnd* CKeyMapDlg::measuringBar() const {
    CMainFrame* f = frame();
    return f ? f->GetBar(MainFrameBar::Measuring) : nullptr;
}

// Tells whether a multi-step measurement is under way that another tool must not interrupt.
// Without a measuring bar, or with a GNSS instrument, it is false and the measuring mode is not
// asked for.
bool CKeyMapDlg::barBusy(int instType) const {
    return measuringBar() && !isGnss(instType) &&
           measuringbar::IsWorkflowMode(CFrameNeighbourServices::Current().GetMeasuringMode());
}

// Answers 1 when the action took the key and 0 when it does not apply in this state, which leaves
// the key to the caller. The conditions are worked out once at the top and each group of cases
// tests the ones it needs. A 1 does not promise a visible effect: results of the workflows are not
// looked at, and some cases answer 1 even without a frame or menu.
int CKeyMapDlg::RunAction(int action, int key, int uiMode) {
    CFrameNeighbourServices& n = CFrameNeighbourServices::Current();
    const int type = CMainFrameServices::Current().GetInstType();
    CWnd* bar = measuringBar();
    CMainFrame* f = frame();
    const bool measuring = isMeasuringMode(uiMode);
    const bool measuringOrStake = isMeasuringOrStakeMode(uiMode);
    const bool busy = barBusy(type);
    // The strictest condition, for actions that change how the total station measures: right
    // instrument type, measuring screen, a bar to carry the mode, and no workflow running in it.
    const bool freeToMeasure = isTotalStation(type) && measuring && bar && !busy;
    auto run = [&n](KeyWorkflow workflow) {
        n.RunWorkflow(workflow);
        return 1;
    };

    switch (action) {
    case 1:
        if (!measuringOrStake || !bar) return 0;
        bar->SendMessage(WM_COMMAND, isGnss(type) ? kCmdMeasureGnss : kCmdMeasure);
        return 1;
    case 2:
    case 3:
    case 4:
        if (!freeToMeasure) return 0;
        // Action 2 sets mode code 1, action 3 sets 2 and action 4 sets 0.
        n.SetMeasuringMode(action == 2 ? 1 : action == 3 ? 2 : 0);
        return 1;
    case 5:
    case 6:
    case 7:
    case 8: {
        if (!freeToMeasure) return 0;
        // Indexed by action - 5, so action 7 runs measurement mode 3 and action 8 runs mode 5.
        static constexpr int kModes[] = {8, 6, 3, 5};
        n.RunMeasurementMode(kModes[action - 5]);
        return 1;
    }
    case 10:
    case 11:
        // Same as freeToMeasure except that no measuring bar is needed; without a bar, busy is
        // false.
        if (!isTotalStation(type) || !measuring || busy) return 0;
        return run(action == 10 ? KeyWorkflow::SetupStation : KeyWorkflow::TurnToBacksight);
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        // The instrument type is not asked for here, so these tools also start with a GNSS
        // receiver, for which busy is false.
        if (!measuring || busy) return 0;
        if (action == 12) return run(KeyWorkflow::PickCheckPoint);
        if (action == 13) return run(KeyWorkflow::StakePoint);
        if (action == 14) return run(KeyWorkflow::StakeList);
        // The first three actions have returned by now; the remaining ones need the frame itself,
        // because they activate its tools directly instead of running a workflow.
        if (!f) return 0;
        if (action == 15) f->ActivateInverseTool(1, nullptr, nullptr, 0);
        if (action == 16) f->ActivateTravIntersectTool(1);
        if (action == 17) f->ActivateOffsetTool(1, nullptr, nullptr, 1, nullptr, 1);
        return 1;
    case 18:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 28:
    case 42:
        // busy is deliberately absent from this test: these actions stay available while a
        // measurement workflow runs in the bar.
        if (!measuring) return 0;
        switch (action) {
        case 18:
            if (CQVBaseApp* app = CQVBaseApp::Current()) app->Calculator(CString(), 0);
            return 1;
        case 19:
            return run(KeyWorkflow::PickAutomapEntry);
        case 20:
            return run(KeyWorkflow::PickFigure);
        case 22:
            return run(KeyWorkflow::StorePoints);
        case 23:
            return run(KeyWorkflow::UndoLastPoint);
        case 24:
            if (f) f->SendMessage(WM_COMMAND, kCmdPointDatabase);
            return 1;
        case 25:
            return run(KeyWorkflow::AddComment);
        case 26:
            return run(KeyWorkflow::RawFileView);
        case 28:
            if (CMenuApp* menus = CMainFrameServices::Current().GetMenuApp()) menus->RunMainMenu();
            return 1;
        default:
            return run(KeyWorkflow::MapLayers);
        }
    case 27: {
        // In modes 9 and 19 the user may be typing a coordinate, so a key that can be part of one
        // must reach the input. With the default key 0x56 the history opens there; rebound to
        // 0x35, the digit 5, it is refused in those modes but still works in modes 3 and 4.
        const bool entryTool = (uiMode == 9 || uiMode == 19) && !isCoordinateCharacter(key);
        if (uiMode != 3 && uiMode != 4 && !entryTool) return 0;
        return run(KeyWorkflow::CogoHistory);
    }
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
        if (!measuringOrStake || !isTotalStation(type) || !n.IsConnected()) return 0;
        // Actions 30 to 41 become ranks 0 to 11.
        return runTargetSelection(action - 30);
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
    case 48:
        if (!measuringOrStake || !bar) return 0;
        return runInstrumentFunction(action);
    case 49:
    case 52:
        if (!measuringOrStake || !bar || !n.IsConnected()) return 0;
        if (action == 49) return run(KeyWorkflow::TargetManager);
        if (CMenuApp* menus = CMainFrameServices::Current().GetMenuApp()) {
            menus->PushMenu(CMenuApp::kMeasureMenu);
            menus->Run();
        }
        return 1;
    case 53:
        // Narrower than isGnss: of the three GNSS types only type 4 gets this far.
        if (type != 4 || !n.IsReceiverActive() || !n.HasElectronicBubble()) return 0;
        return run(KeyWorkflow::ElectronicBubble);
    case 54:
    case 55:
    case 56:
    case 57:
        if (!measuringOrStake || !bar) return 0;
        bar->SendMessage(WM_COMMAND, kPrismSearchCommands[action - 54]);
        return 1;
    default:
        // 29, 50 and 51 are only asked through IsKeyForAction; 0, 9, 21 and others run nothing.
        return 0;
    }
}

int CKeyMapDlg::runInstrumentFunction(int action) {
    CFrameNeighbourServices& n = CFrameNeighbourServices::Current();
    // Indexed by action - 43, so the order must match actions 43 to 48; action 47 picks
    // MeasureModeCommands. A new function needs its action number next to these.
    static constexpr T2Function kFunctions[] = {
        T2Function::Atr,      T2Function::LaserPointer,        T2Function::GuideLight,
        T2Function::Joystick, T2Function::MeasureModeCommands, T2Function::ElectronicLevel};
    const T2Function function = kFunctions[action - 43];
    // Without the instrument or the function the key is still taken.
    if (!n.IsConnected() || !n.HasFunction(function)) return 1;
    switch (function) {
    case T2Function::Joystick:
        n.RunWorkflow(KeyWorkflow::Joystick);
        break;
    case T2Function::ElectronicLevel:
        n.RunWorkflow(KeyWorkflow::Level);
        break;
    case T2Function::MeasureModeCommands:
        // Switches between tracking and mode 0, and only once the instrument is oriented; before
        // that the key is taken without effect.
        if (n.IsOriented()) n.SetMeasureMode(n.IsTracking() ? 0 : 1, 0);
        break;
    default:
        // The functions left over are plain switches, so the new state is the opposite of the one
        // read from the driver.
        n.SetFunctionState(function, n.GetFunctionState(function) ? 0 : 1);
        break;
    }
    return 1;
}

// The rank counts only targets usable with the current driver, so the same key can select a
// different target after a change of instrument. It answers 1 throughout, since a target key
// without a target behind it is still taken.
int CKeyMapDlg::runTargetSelection(int rank) {
    CFrameNeighbourServices& n = CFrameNeighbourServices::Current();
    const int index = n.FindTargetIndex(rank);
    if (index < 0) return 1;
    // Every role other than foresight is passed on as 2, the backsight.
    const int kind = n.GetTargetKind() == 1 ? 1 : 2;
    // SetTargetIndex returns the index before the change. If the target was already current,
    // nothing needs to be sent, which spares the user the progress window of ApplyTarget.
    if (n.SetTargetIndex(kind, index) == index) return 1;
    n.ApplyTarget();
    return 1;
}

void CKeyMapDlg::LoadShortcuts() {
    // Asked for separately because a bool value alone cannot tell a missing item from a stored
    // "off"; when it is missing, disabled_ keeps its value.
    if (config_ItemValid(kIniGroup, L"ShortcutsDisable"))
        disabled_ = config_getItemBoolValue(kIniGroup, L"ShortcutsDisable");
    int found = 0;
    const int user = config_getItemIntValue(kIniGroup, L"UserButton", &found);
    // 0 is no action, so a missing or zero item leaves the present user button in place.
    if (user != 0) userButton_ = user;
    for (int i = 0; i < kEntries; ++i) {
        KeyMapEntry& entry = (*live_)[size_t(i)];
        const int key = parseStoredKey(config_getItemValue(kIniGroup, entry.iniKey.GetString()).Trim());
        // An empty or unreadable item gives -1 and keeps the key the entry has, while a stored
        // 0x00 unbinds it, so a shortcut the user cleared does not return with its default.
        if (key >= 0) entry.key = key;
    }
}

void CKeyMapDlg::SaveShortcuts() const {
    config_setItemBoolValue(kIniGroup, L"ShortcutsDisable", disabled_);
    config_setItemIntValue(kIniGroup, L"UserButton", userButton_);
    for (int i = 0; i < kEntries; ++i) {
        const KeyMapEntry& entry = (*live_)[size_t(i)];
        CString value;
        // At least two digits are needed because parseStoredKey reads the last two characters: key
        // 8 is written as 0x08, and a cleared key as 0x00.
        value.Format(L"0x%02X", entry.key);
        config_setItemValue(kIniGroup, entry.iniKey.GetString(), value.GetString());
    }
}

namespace {

enum Text : UINT {
    kTitle = 22548,
    kUserButtonCaption = 22550,
    kDefaultsCaption = 22552,
    kAssignLandscape = 22555,
    kClearLandscape = 22556,
    kAssignPortrait = 22557,
    kClearPortrait = 22558,
    kActionHeader = 22559,
    kKeyHeader = 22560,
    kNoTarget = 22561,
    kTargetPrefix = 22562,
    kAskDefaults = 22563,
    kPressKey = 22564,
    kKeyNone = 22566,
    kDuplicateKey = 22602,
};

// Keys whose name is a string resource. GetKeyName searches this table first, so an entry here
// takes precedence over its character and number rules.
struct NamedKey {
    int key;
    UINT text;
};

constexpr NamedKey kNamedKeys[] = {
    {0x00, kKeyNone}, {0x08, 22570}, {0x09, 22569}, {0x0D, 22567}, {0x10, 22571}, {0x11, 22572},
    {0x12, 22573},    {0x1B, 22568}, {0x20, 22574}, {0x21, 22579}, {0x22, 22580}, {0x23, 22575},
    {0x24, 22576},    {0x25, 22581}, {0x26, 22582}, {0x27, 22583}, {0x28, 22584}, {0x2D, 22577},
    {0x2E, 22578},    {0xC1, 22597}, {0xC2, 22598}, {0xC3, 22599}, {0xC4, 22600}, {0xC5, 22601},
    {0xCB, 22597},    {0xCC, 22598}, {0xCD, 22599}, {0xCE, 22600},
};

constexpr int kFirstTarget = 30;
constexpr int kLastTarget = 41;

} // namespace

CString CKeyMapDlg::GetKeyName(int key) {
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return CLoadStr(named.text);
    CString text;
    // Virtual key codes of digits and letters equal their character codes, so 0x4D prints as M.
    // The function keys 0x70 to 0x7B use consecutive strings from 22585, so 0x73 loads 22588.
    // Anything else shows its code in hexadecimal.
    if ((key >= 0x30 && key <= 0x39) || (key >= 0x41 && key <= 0x5A))
        text.Format(L"%c", wchar_t(key));
    else if (key >= 0x70 && key <= 0x7B)
        text = CLoadStr(UINT(22585 + key - 0x70));
    else
        text.Format(L"0x%X", key);
    return text;
}

// Target rows show the name of the target their key would select now, found by the same rank that
// runTargetSelection uses, so row 30 asks for rank 0. Without a usable target, or with an unnamed
// one, the row shows the prefix and the kNoTarget text.
CString CKeyMapDlg::rowName(const KeyMapEntry& entry) const {
    if (entry.action < kFirstTarget || entry.action > kLastTarget) return entry.name;
    CFrameNeighbourServices& n = CFrameNeighbourServices::Current();
    const int index = n.FindTargetIndex(entry.action - kFirstTarget);
    const CString target = index < 0 ? CString() : n.GetTargetName(index);
    return CLoadStr(kTargetPrefix) + (index < 0 || target.IsEmpty() ? CLoadStr(kNoTarget) : target);
}

BOOL CKeyMapDlg::OnInitDialog() {
    SetButtonLayout(3);
    SetHelpPage(L"Keyboard_Shortcuts.htm");
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    SetTitle(CLoadStr(kTitle));
    *edit_ = *live_;
    // The user button and the disabled check are copied like the table, and capture_ is reset, so
    // each opening starts from the values in force and not from an earlier, cancelled edit.
    pendingUserButton_ = userButton_;
    capture_ = -1;
    disabledCheck_ = disabled_;

    const int landscape = CQVBaseApp::Current() && CQVBaseApp::Current()->IsLandscape();
    assign_.Initialize(this, kAssign, 0, CString(), 0, 32, 1);
    clear_.Initialize(this, kClear, 0, CString(), 0, 32, 1);
    userButtonBtn_.Initialize(this, kUserButton, 0, CString(), 0, 32, 1);
    defaults_.Initialize(this, kDefaultsButton, 0, CString(), 0, 32, 1);
    assign_.SetWindowText(CLoadStr(landscape ? kAssignLandscape : kAssignPortrait));
    clear_.SetWindowText(CLoadStr(landscape ? kClearLandscape : kClearPortrait));
    userButtonBtn_.SetWindowText(CLoadStr(kUserButtonCaption));
    defaults_.SetWindowText(CLoadStr(kDefaultsCaption));
    if (CWnd* label = GetDlgItem(kPromptLabel)) label->ShowWindow(SW_HIDE);

    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    grid_.SetColumnCount(2);
    // Row 0 is the fixed header, so entry i sits in row i + 1 throughout this dialog;
    // selectedEntry does the reverse.
    grid_.SetRowCount(kEntries + 1);
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(0);
    grid_.SetReadOnlyList();
    loadImages();
    grid_.SetItemText(0, 0, CLoadStr(kActionHeader));
    grid_.SetItemText(0, 1, CLoadStr(kKeyHeader));
    for (int i = 0; i < kEntries; ++i) {
        const KeyMapEntry& entry = (*edit_)[size_t(i)];
        grid_.SetItemText(i + 1, 0, rowName(entry));
        grid_.SetItemText(i + 1, 1, GetKeyName(entry.key));
    }
    markUserButton();
    grid_.SetSelectedRange(1, 0, 1, 1);
    // Moves disabledCheck_ into the check box, so it has to come after the member is set.
    UpdateData(FALSE);
    SetLayoutPending();
    return TRUE;
}

void CKeyMapDlg::loadImages() {
    constexpr UINT kImages = 430;
    constexpr UINT kLegacyHiResImages = 3173;
    const int size = dlgscale::X(16);
    const CQVBaseApp* app = CQVBaseApp::Current();
    // The legacy images are used only when the application asks for them and the scaled size
    // exceeds 16 pixels.
    const bool legacy = app && app->IsHD_UseLegacyBitmap() && size > 16;
    images_.DeleteImageList();
    if (images_.Create(legacy ? kLegacyHiResImages : kImages, size, 0, RGB(255, 255, 255)))
        grid_.SetImageList(&images_);
}

void CKeyMapDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Check(dx, kDisabledCheck, disabledCheck_);
}

void CKeyMapDlg::OnLayout(const CRect& body) {
    const int l = body.left, t = body.top, r = body.right, b = body.bottom;
    const int row = dlgscale::Y(32);
    // Four buttons share the width, and the last one takes the remainder of the division. With a
    // body 240 wide c is 59: three buttons of 58, then one of 61 that ends one pixel before the
    // right edge.
    const int c = (r - l - 1) / 4;
    assign_.MoveWindow(l + 1, t + 3, c - 1, row);
    clear_.MoveWindow(l + c + 1, t + 3, c - 1, row);
    userButtonBtn_.MoveWindow(l + 2 * c + 1, t + 3, c - 1, row);
    defaults_.MoveWindow(l + 3 * c + 1, t + 3, r - l - 3 * c - 2, row);
    // Stays 0 without the check box, so the grid then reaches down to the bottom of the body.
    int checkHeight = 0;
    if (CWnd* check = GetDlgItem(kDisabledCheck)) {
        CRect rc;
        check->GetWindowRect(&rc);
        checkHeight = rc.Height();
        check->MoveWindow(l + 6, b - 1 - checkHeight, rc.Width(), checkHeight);
    }
    const int listTop = t + row + 5;
    grid_.MoveWindow(l + 1, listTop, r - l - 2, b - checkHeight - listTop - 2);
    // The action names set the first column's width; the key column takes what is left.
    grid_.AutoSizeColumns();
    grid_.ExpandColumnsToFit();
    // The prompt covers the area of the grid; OnAssign and endCapture show one and hide the other.
    if (CWnd* label = GetDlgItem(kPromptLabel))
        label->MoveWindow(l + 6, t + row + 10, (r - l) - dlgscale::X(10) - 2,
                          b - dlgscale::Y(10) - listTop - 2);
}

// Turns the selected grid row into a table index: row 1 is entry 0, while the header row or no
// selection gives -1, which callers must test before indexing.
int CKeyMapDlg::selectedEntry() const {
    const CCellRange range = grid_.GetSelectedCellRange();
    if (!range.IsValid()) return -1;
    const int entry = range.GetMinRow() - 1;
    return entry >= 0 && entry < kEntries ? entry : -1;
}

void CKeyMapDlg::OnAssign() {
    const int entry = selectedEntry();
    if (entry < 0) return;
    // From here PreTranslateMessage takes the next key for this entry. OK is disabled meanwhile,
    // and endCapture undoes everything this method hides or disables.
    capture_ = entry;
    CString prompt;
    prompt.Format(CLoadStr(kPressKey).GetString(), (*edit_)[size_t(entry)].name.GetString());
    SetDlgItemText(kPromptLabel, prompt);
    grid_.ShowWindow(SW_HIDE);
    if (CWnd* check = GetDlgItem(kDisabledCheck)) check->ShowWindow(SW_HIDE);
    if (CWnd* label = GetDlgItem(kPromptLabel)) label->ShowWindow(SW_SHOW);
    if (CWnd* ok = GetFooterButton(IDOK)) ok->EnableWindow(FALSE);
}

void CKeyMapDlg::endCapture() {
    grid_.ShowWindow(SW_SHOW);
    if (CWnd* check = GetDlgItem(kDisabledCheck)) check->ShowWindow(SW_SHOW);
    if (CWnd* label = GetDlgItem(kPromptLabel)) label->ShowWindow(SW_HIDE);
    if (CWnd* ok = GetFooterButton(IDOK)) ok->EnableWindow(TRUE);
    capture_ = -1;
}

// While a capture is on, takes the key before the dialog can act on it, so that Enter or Escape
// can be assigned too instead of closing the dialog. Other messages go on to the base class.
BOOL CKeyMapDlg::PreTranslateMessage(MSG* msg) {
    if (capture_ < 0 || !msg) return CXGDialog::PreTranslateMessage(msg);
    int key = -1;
    if (msg->message == WM_KEYDOWN) key = int(msg->wParam & 0xFF);
    // WM_HOTKEY carries the virtual key in the high word of lParam, unlike WM_KEYDOWN, which has
    // it in wParam.
    if (msg->message == WM_HOTKEY) key = int(HIWORD(msg->lParam) & 0xFF);
    if (key < 0) return CXGDialog::PreTranslateMessage(msg);
    // Kept in a local because endCapture sets capture_ back to -1 while the index is still needed
    // for the duplicate check.
    const int entry = capture_;
    (*edit_)[size_t(entry)].key = key;
    grid_.SetItemText(entry + 1, 1, GetKeyName(key));
    grid_.RedrawCell(entry + 1, 1);
    // Ends the capture before FindDuplicateKey may open its prompt, so that keys pressed in the
    // prompt are not taken as a new assignment.
    endCapture();
    FindDuplicateKey(entry);
    return TRUE;
}

// Only informs the user, at most once, and leaves both assignments in place; the earlier row then
// wins in RunKey. Giving StorePnt the key 0x4D, for instance, leaves that key running MultiSet.
void CKeyMapDlg::FindDuplicateKey(int index) {
    if (index < 0 || index >= kEntries) return;
    const int key = (*edit_)[size_t(index)].key;
    for (int i = 0; i < kEntries; ++i) {
        if (i == index || (*edit_)[size_t(i)].key != key) continue;
        CString text;
        text.Format(CLoadStr(kDuplicateKey).GetString(), GetKeyName(key).GetString());
        CPrompt(GetTitle(), this, 4)
            .ShowSingleChoice(text, CString(), nullptr, CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
        return;
    }
}

void CKeyMapDlg::OnClear() {
    const int entry = selectedEntry();
    if (entry < 0) return;
    (*edit_)[size_t(entry)].key = 0;
    grid_.SetItemText(entry + 1, 1, GetKeyName(0));
    grid_.RedrawCell(entry + 1, 1);
}

void CKeyMapDlg::markUserButton() {
    for (int i = 0; i < kEntries; ++i) {
        // Rewrites the image of every row, with -1 for none, so the mark disappears from the
        // previous user button without remembering which row it was.
        const int mark = (*edit_)[size_t(i)].action == pendingUserButton_ ? kUserButtonImage : -1;
        grid_.SetItemImage(i + 1, 0, mark);
        grid_.RedrawCell(i + 1, 0);
    }
}

void CKeyMapDlg::OnSetUserButton() {
    const int entry = selectedEntry();
    if (entry < 0) return;
    pendingUserButton_ = (*edit_)[size_t(entry)].action;
    markUserButton();
}

void CKeyMapDlg::OnDefaults() {
    if (CPrompt(GetTitle(), this, 4).AskYesNo(CLoadStr(kAskDefaults), 1, CString()) != 1) return;
    *edit_ = BuildDefaultTable();
    for (int i = 0; i < kEntries; ++i)
        grid_.SetItemText(i + 1, 1, GetKeyName((*edit_)[size_t(i)].key));
    grid_.Refresh();
}

void CKeyMapDlg::onDisabledClick() {
    UpdateData(TRUE);
    disabled_ = disabledCheck_;
}

void CKeyMapDlg::OnOK() {
    if (capture_ >= 0) return;
    *live_ = *edit_;
    // live_ and userButton_ must both be set before writer_ runs, so that a writer saving the
    // shortcuts sees the new values. The writer is optional.
    userButton_ = pendingUserButton_;
    if (writer_) writer_();
    CXGDialog::OnOK();
}

void CKeyMapDlg::OnCancel() {
    // The first cancel during a capture only brings the grid back. Cancelling the dialog itself
    // needs no undo of edit_, as OnInitDialog overwrites it at the next opening.
    if (capture_ >= 0) {
        endCapture();
        return;
    }
    CXGDialog::OnCancel();
}
