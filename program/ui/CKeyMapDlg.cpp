#include "program/ui/CKeyMapDlg.h"

#include "program/ui/CFrameNeighbours.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/computation/IniStore.h"

#include <cwctype>

namespace {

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
constexpr UINT kCmdPointDatabase = 1573;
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

bool isMeasuringOrStakeMode(int mode) {
    return isMeasuringMode(mode) || mode == 7;
}

// The measuring bar's modes during which it must not be interrupted.
bool isBusyMode(int code) {
    switch (code) {
    case 3:
    case 5:
    case 6:
    case 7:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 18:
    case 19:
    case 21:
    case 22:
    case 25:
    case 26:
    case 27:
    case 28:
        return true;
    default:
        return false;
    }
}

// COGO history is refused in the entry tools for the characters of a typed coordinate.
bool isCoordinateCharacter(int key) {
    static constexpr wchar_t kChars[] = L"0123456789.-NnSsEeWw";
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

CKeyMapDlg::CKeyMapDlg(CWnd* parent)
    : CXGDialog(kTemplate, parent), live_(std::make_unique<Table>(BuildDefaultTable())),
      edit_(std::make_unique<Table>(BuildDefaultTable())) {}

CKeyMapDlg::~CKeyMapDlg() = default;

const CKeyMapDlg::Table& CKeyMapDlg::BuildDefaultTable() {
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

void CKeyMapDlg::SetKey(int action, int key) {
    for (int i = 0; i < kEntries; ++i) {
        KeyMapEntry& entry = (*live_)[size_t(i)];
        if (entry.action != action) continue;
        entry.key = key;
        return;
    }
}

int CKeyMapDlg::IsKeyForAction(int action, int key) const {
    if (disabled_ != 0 || key == 0) return 0;
    const KeyMapEntry* entry = findAction(action);
    return entry && entry->key == key ? 1 : 0;
}

int CKeyMapDlg::RunKey(int key, int uiMode) {
    if (disabled_ != 0 || key == 0) return 0;
    int action = 0;
    for (int i = 0; i < kEntries && action == 0; ++i)
        if ((*live_)[size_t(i)].key == key) action = (*live_)[size_t(i)].action;
    return RunAction(action, key, uiMode);
}

int CKeyMapDlg::RunUserButton(int uiMode) {
    return RunAction(userButton_, 0, uiMode);
}

CMainFrame* CKeyMapDlg::frame() const {
    return CMainFrame::Instance();
}

CWnd* CKeyMapDlg::measuringBar() const {
    CMainFrame* f = frame();
    return f ? f->GetBar(MainFrameBar::Measuring) : nullptr;
}

bool CKeyMapDlg::barBusy(int instType) const {
    return measuringBar() && !isGnss(instType) && isBusyMode(CFrameNeighbours::Current().GetMeasuringMode());
}

int CKeyMapDlg::RunAction(int action, int key, int uiMode) {
    CFrameNeighbours& n = CFrameNeighbours::Current();
    const int type = CMainFrameServices::Current().GetInstType();
    CWnd* bar = measuringBar();
    CMainFrame* f = frame();
    const bool measuring = isMeasuringMode(uiMode);
    const bool measuringOrStake = isMeasuringOrStakeMode(uiMode);
    const bool busy = barBusy(type);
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
        n.SetMeasuringMode(action == 2 ? 1 : action == 3 ? 2 : 0);
        return 1;
    case 5:
    case 6:
    case 7:
    case 8: {
        if (!freeToMeasure) return 0;
        static constexpr int kModes[] = {8, 6, 3, 5};
        n.RunMeasurementMode(kModes[action - 5]);
        return 1;
    }
    case 10:
    case 11:
        if (!isTotalStation(type) || !measuring || busy) return 0;
        return run(action == 10 ? KeyWorkflow::SetupStation : KeyWorkflow::TurnToBacksight);
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        if (!measuring || busy) return 0;
        if (action == 12) return run(KeyWorkflow::PickCheckPoint);
        if (action == 13) return run(KeyWorkflow::StakePoint);
        if (action == 14) return run(KeyWorkflow::StakeList);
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
    CFrameNeighbours& n = CFrameNeighbours::Current();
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
        if (n.IsOriented()) n.SetMeasureMode(n.IsTracking() ? 0 : 1, 0);
        break;
    default:
        n.SetFunctionState(function, n.GetFunctionState(function) ? 0 : 1);
        break;
    }
    return 1;
}

int CKeyMapDlg::runTargetSelection(int rank) {
    CFrameNeighbours& n = CFrameNeighbours::Current();
    const int index = n.FindTargetIndex(rank);
    if (index < 0) return 1;
    const int kind = n.GetTargetKind() == 1 ? 1 : 2;
    if (n.SetTargetIndex(kind, index) == index) return 1;
    n.ApplyTarget();
    return 1;
}

void CKeyMapDlg::LoadShortcuts() {
    if (config_ItemValid(kIniGroup, L"ShortcutsDisable"))
        disabled_ = config_getItemBoolValue(kIniGroup, L"ShortcutsDisable");
    int found = 0;
    const int user = config_getItemIntValue(kIniGroup, L"UserButton", &found);
    if (user != 0) userButton_ = user;
    for (int i = 0; i < kEntries; ++i) {
        KeyMapEntry& entry = (*live_)[size_t(i)];
        const int key = parseStoredKey(config_getItemValue(kIniGroup, entry.iniKey.GetString()).Trim());
        if (key >= 0) entry.key = key;
    }
}

void CKeyMapDlg::SaveShortcuts() const {
    config_setItemBoolValue(kIniGroup, L"ShortcutsDisable", disabled_);
    config_setItemIntValue(kIniGroup, L"UserButton", userButton_);
    for (int i = 0; i < kEntries; ++i) {
        const KeyMapEntry& entry = (*live_)[size_t(i)];
        CString value;
        value.Format(L"0x%02X", entry.key);
        config_setItemValue(kIniGroup, entry.iniKey.GetString(), value.GetString());
    }
}
