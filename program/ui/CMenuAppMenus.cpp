// The program's menus: what each shows under which conditions and what a pick does.
#include "platform/framework/CWinApp.h"
#include "platform/framework/WaitCursor.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CMenuServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr UINT kTextMeasure = 16462;
constexpr UINT kTextProject = 20332;
constexpr UINT kTextExit = 20333;

constexpr int kProjectOpened = 57601;
constexpr int kTextOk = 20330;
constexpr int kIconOk = 2712;
constexpr int kIconExit = 595;
constexpr const wchar_t* kModesHelp = L"measurement_modes.htm";

// Values compared with GetInstType(). isGnssRover treats kRover and kGnssDemo alike; in
// MeasureMenu any type that is neither of these nor kReference gets one of the two total-station
// style lists.
enum InstType { kTotalStation = 2, kTotalStationDemo = 3, kRover = 4, kReference = 16, kGnssDemo = 32 };

bool isGnssRover(int type) {
    return type == kRover || type == kGnssDemo;
}

int instType() {
    return CMainFrameServices::Current().GetInstType();
}

// Asks the services anew on every call. Since a menu's entry list is built each time its builder
// runs, conditions tested through here follow the state at that moment.
int check(MenuCheck what) {
    return CMenuServices::Current().Check(what);
}

} // namespace

CMenuServices& CMenuApp::services() {
    return CMenuServices::Current();
}

// Null when there is no main window or when it is of another class, so the picks test the pointer
// before they use it.
CMainFrame* CMenuApp::frame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

int CMenuApp::shortcuts() {
    return check(MenuCheck::MenuShortcuts) ? 1 : 0;
}

// SendMessage returns only after the frame has handled the command, so the pick that calls this is
// not finished before then. Without a main window nothing is sent.
void CMenuApp::sendFrameCommand(unsigned command) const {
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, WPARAM(command), 0);
}

// The position in kBuilders is the menu id, so the order must agree with the numbers given to
// push(): push(8) reaches MeasureMenu and push(17) RotateMenu. A new menu goes at the end together
// with a larger kMenuCount; too short a list would still compile and leave null pointers.
// builders_ must already hold kMenuCount elements, because the loop assigns by index.
void CMenuApp::installBuilders() {
    using B = void (CMenuApp::*)();
    static constexpr B kBuilders[kMenuCount] = {
        &CMenuApp::MainMenu,         &CMenuApp::SettingsMenu,       &CMenuApp::SurveyMenu,
        &CMenuApp::CalculationsMenu, &CMenuApp::StakeoutMenu,       &CMenuApp::DataMenu,
        &CMenuApp::ImportExportMenu, &CMenuApp::TransformationMenu, &CMenuApp::MeasureMenu,
        &CMenuApp::SetupMenu,        &CMenuApp::OffsetModesMenu,    &CMenuApp::LineModesMenu,
        &CMenuApp::ExtraModesMenu,   &CMenuApp::ImportMenu,         &CMenuApp::ExportMenu,
        &CMenuApp::GisMenu,          &CMenuApp::CoordSysFileMenu,   &CMenuApp::RotateMenu,
        &CMenuApp::StartMenuEmpty,   &CMenuApp::StartMenuNoSetup,   &CMenuApp::StartMenuSetup,
        &CMenuApp::RoboticSetupMenu, &CMenuApp::MultiSetMenu,
    };
    // Copies the member pointer and takes the CMenuApp as argument, so a stored builder is not
    // tied to the object that installed it.
    for (int id = 0; id < kMenuCount; ++id)
        builders_[size_t(id)] = [b = kBuilders[id]](CMenuApp& m) { (m.*b)(); };
}

// Captions and the title are string resource ids, loaded here each time a menu is made. Items are
// added in list order, which is independent of the command numbers.
void CMenuApp::fill(CMenu1Dlg& dialog, const Face& face, const Entries& entries) const {
    dialog.SetTitle(CLoadStr(UINT(face.title)));
    if (face.help) dialog.SetHelpPage(face.help);
    dialog.m_columnOrder = face.columnOrder;
    dialog.m_shortcuts = face.shortcuts;
    for (const Entry& e : entries)
        dialog.AddItem(CLoadStr(UINT(e.caption)), e.command, e.icon, e.submenu, 1);
}

// Appends one entry per exchange format to the menu's own and sorts by command. Export, for
// instance, owns commands 2 and 5, so a format with command 3 lands between them. The stable sort
// keeps an own entry ahead of a format with the same number, and pick() would then run the own
// one.
CMenuApp::Entries CMenuApp::withFormats(int menu, Entries own) {
    for (const MenuFormatEntry& format : services().GetFormatEntries(menu))
        own.push_back({format.command, format.caption, format.icon, 0, closeOn1(format.op)});
    std::stable_sort(own.begin(), own.end(),
                     [](const Entry& a, const Entry& b) { return a.command < b.command; });
    return own;
}

void CMenuApp::setCancelFooter(CMenu1Dlg& dialog) const {
    dialog.SetButtonLayout(2);
    dialog.SetCancelButton(CLoadStr(kTextCancel), kIconCancel);
}

// Finds the entry by its command, not by its position, and runs the first match. The list must be
// the one the dialog was filled from. An unknown id or an entry without a pick does nothing, which
// leaves the stack and flags as they are.
void CMenuApp::pick(const CMenu1Dlg& dialog, const Entries& entries) {
    const int id = dialog.GetSelectedId();
    for (const Entry& e : entries)
        if (e.command == id) {
            if (e.pick) e.pick();
            return;
        }
}

// The common path of the menus with a Cancel footer. RunMenuDialog has already dealt with Cancel
// and with a dialog that could not be made, so only a pick is left. Unless the entry's action
// changes the stack or a flag, this menu is still on top afterwards and is shown again.
void CMenuApp::runTaskMenu(const Face& face, const Entries& entries) {
    CMenu1Dlg dialog;
    fill(dialog, face, entries);
    setCancelFooter(dialog);
    if (RunMenuDialog(dialog) == kResultPicked) pick(dialog, entries);
}

std::function<void()> CMenuApp::push(int id) {
    return [this, id] { PushMenu(id); };
}

// The flag is cleared before the tool starts, so a value the start routine sets itself is not
// overwritten. The stack is left alone; that is what lets the menus resume at this same menu.
std::function<void()> CMenuApp::handOver(std::function<void()> start) {
    return [this, start] {
        running_ = 0;
        start();
    };
}

// Sets the flag first for the same reason: a workflow that ends during its own start can clear it,
// and the value stays cleared. Set afterwards, the flag would block the menus with no workflow
// left to release them.
std::function<void()> CMenuApp::suspend(std::function<void()> start) {
    return [this, start] {
        suspended_ = 1;
        start();
    };
}

// Clears the stack before the action runs, so a menu that the action itself pushes survives. The
// action cannot bring the old menus back by failing: they are already gone.
std::function<void()> CMenuApp::close(std::function<void()> then) {
    return [this, then] {
        ClearMenuStack();
        then();
    };
}

// Runs the action first and closes the menus only on exactly 1. After any other answer, such as 0,
// the menu is still on the stack and the user can choose again.
std::function<void()> CMenuApp::closeOn1(std::function<int()> run) {
    return [this, run] {
        if (run() == 1) ClearMenuStack();
    };
}

std::function<void()> CMenuApp::closeOn1(MenuOp op) {
    return closeOn1([op] { return services().Run(op); });
}

// Ignores the operation's answer and touches neither stack nor flags itself, so the same menu
// comes back afterwards whether or not the operation succeeded.
std::function<void()> CMenuApp::again(MenuOp op) {
    return [op] { services().Run(op); };
}

// The title text is loaded when the entry is picked. mode(19, 16491) starts mode 19 with string
// 16491 as title, while mode(33, 0) passes an empty title.
std::function<void()> CMenuApp::mode(int code, int titleText) {
    return close([code, titleText] {
        services().RunMeasurementMode(code, titleText ? CString(CLoadStr(UINT(titleText))) : CString());
    });
}

void CMenuApp::MainMenu() {
    CMenuServices& s = services();
    s.ClearStartMarks(0);
    const int connected = s.Check(MenuCheck::InstrumentConnected);
    // Result 0 leaves the main menu in place. Any other result ends in PopMenu, but only
    // kProjectOpened also starts the follow-up: the start menu when the assistant is on and an
    // instrument is connected, otherwise the station set-up. With the assistant on but no
    // connection, the set-up request is made before ContinueStationSetup is called.
    auto openProject = [this, &s] {
        const int result = s.RunStartDialog(0);
        if (result == 0) return;
        if (result == kProjectOpened) {
            if (s.Check(MenuCheck::UseAssistantOnOpen) &&
                CFrameNeighbourServices::Current().IsConnected() == 1) {
                s.ClearStartMarks(1);
                s.OpenStartMenu();
            } else {
                if (s.Check(MenuCheck::UseAssistantOnOpen)) s.RequestSetupAfterOpen();
                s.ContinueStationSetup(0, 0, 0);
            }
        }
        PopMenu();
    };
    Entries entries{
        {0, 20335, 696, 0, openProject}, {1, 20337, 589, 1, push(1)}, {2, 15544, 2887, 1, push(8)},
        {3, 20352, 2814, 1, push(2)},    {4, 20342, 654, 1, push(3)},
    };
    // Shows one of two entries in the same place. Disconnecting keeps the main menu open, whereas
    // the instrument profile closes the menus whatever its outcome.
    if (connected)
        entries.push_back({10, 19007, 2913, 0, again(MenuOp::DisconnectInstrument)});
    else
        entries.push_back({9, 19006, 2913, 0, [this] {
                               CFrameNeighbourServices::Current().RunInstrumentProfile();
                               ClearMenuStack();
                           }});
    // The commands run 5, 8, 7, 6 here because list order sets the order in which the items are
    // added; pick() matches by number, so entries can be moved freely as long as each number stays
    // unique in the list.
    entries.push_back({5, 20344, 637, 1, push(4)});
    entries.push_back({8, 20350, 700, 1, push(6)});
    entries.push_back({7, 20348, 2815, 1, push(5)});
    entries.push_back({6, 20346, 1971, 0, suspend([this] { sendFrameCommand(CMainFrame::kCmdAlignments); })});

    CMenu1Dlg dialog;
    fill(dialog, {20332, L"Main_Menu_Button.htm", 1, shortcuts()}, entries);
    // Replaces the title that fill() has just set with the same text followed by the project file,
    // so it has to come after fill().
    dialog.SetTitle(CString(CLoadStr(kTextProject)) + s.GetProjectFile());
    dialog.SetButtonLayout(3);
    dialog.SetWideFirstButton(1);
    dialog.SetOkButton(CLoadStr(kTextOk), kIconOk);
    dialog.SetCancelButton(CLoadStr(kTextExit), kIconExit, 3153);
    // Calls runDialog and not RunMenuDialog, because the second button means Exit here: it must
    // ask first and not simply pop. If the exit is not confirmed, the stack is untouched and the
    // main menu returns.
    switch (runDialog(dialog)) {
    case kResultOk:
        ClearMenuStack();
        break;
    case kResultCancel:
        if (s.ConfirmExit() == 1) ClearMenuStack();
        break;
    case kResultPicked:
        pick(dialog, entries);
        break;
    }
}

// Entry 0 hands over, so this menu stays on the stack for the way back. The others close all menus
// when their operation answers 1 and otherwise return here.
void CMenuApp::SettingsMenu() {
    runTaskMenu({20337, L"settings_menu.htm", 1, shortcuts()},
                {
                    {0, 20404, 3049, 0, handOver([] { services().ShowSettingsDlg(0); })},
                    {1, 20402, 3050, 0, closeOn1(MenuOp::EditUnitsAndScale)},
                    {3, 20483, 3052, 0, closeOn1(MenuOp::SelectCoordSys)},
                    {4, 20414, 3053, 0, closeOn1(MenuOp::RunKeyMapDlg)},
                    {6, 28961, 3556, 0, closeOn1(MenuOp::ChooseLanguage)},
                    {9, 16485, 380, 0, closeOn1(MenuOp::EditAutomapLibrary)},
                    {7, 16398, 381, 0, closeOn1(MenuOp::EditGroupCodes)},
                    {5, 20406, 3054, 0, closeOn1(MenuOp::EditJobInfo)},
                    {10, 16829, 589, 0, closeOn1(MenuOp::ResetSettings)},
                });
}

// The wrapper around each pick decides what follows it: again() returns to this menu at once,
// handOver() ends the loop but keeps the menu for later, close() gives the whole stack up, and
// suspend() holds the menus back while a modeless workflow uses the map. Choose the wrapper by how
// the started work ends.
void CMenuApp::SurveyMenu() {
    runTaskMenu({20352, L"survey_traverse_menu.htm", 1, shortcuts()},
                {
                    {0, 20394, 3055, 0, again(MenuOp::StorePoints)},
                    {1, 20411, 3056, 0, handOver([] {
                         if (CMainFrame* f = frame()) f->ActivateDrawTool(1, nullptr, nullptr);
                     })},
                    {2, 20396, 3057, 0, again(MenuOp::UndoLastPoint)},
                    {3, 20441, 3058, 0, handOver([] { services().Run(MenuOp::ShowRawFileView); })},
                    {4, 20443, 3059, 0, again(MenuOp::ShowCogoHistory)},
                    {5, 20392, 3060, 0, close([] { services().Run(MenuOp::DefineTraverse); })},
                    {6, 20412, 3061, 1, push(7)},
                    {7, 20413, 3062, 0, handOver([] {
                         if (CMainFrame* f = frame()) f->ActivatePatternTool(1, CString());
                     })},
                    {8, 24114, 3292, 0, closeOn1(MenuOp::AddRawComment)},
                    {9, 16247, 3303, 0, suspend([] { services().Run(MenuOp::StartAverageFromMap); })},
                });
}

// Tools under handOver() can come back to this menu through the kept stack; those under close()
// cannot, since the stack is emptied before they start. The geo calculator and the calculator
// return here directly.
void CMenuApp::CalculationsMenu() {
    runTaskMenu({20342, L"calculations_menu.htm", 1, shortcuts()},
                {
                    {0, 20456, 3063, 0, handOver([] {
                         if (CMainFrame* f = frame()) f->ActivateInverseTool(1, nullptr, nullptr, 0);
                     })},
                    {1, 20454, 3064, 0, handOver([] {
                         if (CMainFrame* f = frame()) f->ActivateTravIntersectTool(1);
                     })},
                    {2, 20458, 3065, 0, close([] {
                         if (CMainFrame* f = frame()) f->ActivateOffsetIntersection(1);
                     })},
                    {3, 20460, 3066, 0, close([] {
                         if (CMainFrame* f = frame())
                             f->ActivateOffsetTool(1, nullptr, nullptr, 1, nullptr, 1);
                     })},
                    {4, 20462, 3067, 1, push(17)},
                    {5, 20464, 3068, 0, close([] { services().Run(MenuOp::EditAlignment); })},
                    {6, 20466, 3069, 0, close([] { services().Run(MenuOp::ShowAreaCalc); })},
                    {7, 20468, 3070, 0, handOver([] { services().Run(MenuOp::ShowTriangleSolver); })},
                    {8, 20470, 3071, 0, again(MenuOp::RunGeoCalculator)},
                    {9, 20472, 654, 0, again(MenuOp::Calculator)},
                    {10, 19042, 2928, 0, handOver([] { services().Run(MenuOp::ShowTapeLayout); })},
                });
}

void CMenuApp::StakeoutMenu() {
    // On 0 the check has already removed or replaced this menu on the stack, so leaving without a
    // dialog is enough; popping here as well would take away one menu too many.
    if (CheckInstrumentReady() == 0) return;
    // Opens four extra entries. Every type other than a GNSS rover passes the first half, so the
    // remote capability decides for those.
    const bool robotic = !isGnssRover(instType()) && check(MenuCheck::RemoteCapable);
    // Sets the stake mode before Stake reads the kind of object to stake. stake(4, 0) and stake(1,
    // 0) thus start the same kind 0 under different modes.
    auto stake = [this](int stakeMode, int what) {
        return close([stakeMode, what] {
            services().SetStakeMode(stakeMode);
            services().Stake(what);
        });
    };
    // For entries that do not go through Stake(): mode 0 is set first, so a mode chosen in an
    // earlier stakeout does not carry over.
    auto cleared = [this](std::function<void()> then) {
        return close([then] {
            services().SetStakeMode(0);
            then();
        });
    };
    Entries entries{
        {0, 20361, 3072, 0, stake(1, 0)},
        {1, 20363, 3073, 0, stake(0, 1)},
        {6, 32083, 3229, 0, cleared([] { services().Run(MenuOp::ShowStakeElevation); })},
    };
    // The entries are pushed in two groups to keep the order of the list: 0, 1, 6, 7, 9, 4, 2, 3,
    // 8, 10 with the remote entries, and 0, 1, 6, 4, 2, 3 without them.
    if (robotic) {
        entries.push_back({7, 15585, 3318, 0, stake(4, 0)});
        entries.push_back({9, 15586, 3319, 0, stake(2, 0)});
    }
    entries.push_back({4, 20371, 3076, 0, stake(0, 2)});
    // The menus are closed and the stake mode is 0 before the surface is chosen. An answer other
    // than 1 therefore ends with no menu and no tool.
    entries.push_back({2, 20365, 3074, 0, cleared([] {
                           if (services().Run(MenuOp::SelectStakeSurface) != 1) return;
                           if (CMainFrame* f = frame()) f->ActivateStakeSurface(1);
                       })});
    entries.push_back({3, 20367, 3075, 0, cleared([] { services().Run(MenuOp::ShowStakeList); })});
    if (robotic) {
        entries.push_back({8, 15653, 3351, 0, stake(5, 0)});
        entries.push_back({10, 15587, 3317, 0, stake(3, 0)});
    }
    runTaskMenu({20344, L"staking_menu.htm", 1, shortcuts()}, entries);
}

// All entries hand over, so menu 5 stays on the stack and is the one shown when the menus resume.
void CMenuApp::DataMenu() {
    runTaskMenu(
        {20348, L"data_management_menu.htm", 1, shortcuts()},
        {
            {0, 20439, 3078, 0, handOver([this] { sendFrameCommand(CMainFrame::kCmdPointDatabase); })},
            {1, 20484, 3079, 0, handOver([] { services().Run(MenuOp::ShowBackgroundLayers); })},
            {2, 20447, 3080, 0, handOver([] { services().Run(MenuOp::ShowSurfaceManager); })},
            {3, 20449, 3081, 0, handOver([this] { sendFrameCommand(CMainFrame::kCmdParcels); })},
        });
}

void CMenuApp::ImportExportMenu() {
    runTaskMenu({20350, L"Import_Export_Menu.htm", 0, shortcuts()},
                {
                    {1001, 16486, 726, 1, push(13)},
                    {1002, 16487, 727, 1, push(14)},
                    {1005, 20373, 3077, 1, again(MenuOp::ShowCutSheetReport)},
                    {1003, 16488, 728, 1, push(15)},
                    {1006, 15475, 729, 1, push(16)},
                });
}

void CMenuApp::TransformationMenu() {
    CMenuServices& s = services();
    // Runs before the calibration method is read, so the conditions below see the state after
    // initialisation. It is repeated each time the menu is shown.
    s.InitCoordSys();
    const int method = s.GetCalibrationMethod();
    Entries entries{{0, 35605, 3467, 0, again(MenuOp::CalibrationSettings)}};
    // Point matching needs method 2, point adjustment any method but 0, and each also needs its
    // own check. Method 0 gives entries 0, 3 and 4; method 2 gives all five when both checks pass.
    if (method == 2 && s.Check(MenuCheck::CalibrationCalculate))
        entries.push_back({1, 35606, 3464, 0, suspend([] { services().Run(MenuOp::CalibrationGnssMatch); })});
    if (method != 0 && s.Check(MenuCheck::AllowPointAdjustment))
        entries.push_back({2, 35607, 3466, 0, again(MenuOp::CalibrationAdjustPoints)});
    entries.push_back({3, 35608, 3465, 0, again(MenuOp::CalibrationImport)});
    entries.push_back({4, 16578, 3467, 0, again(MenuOp::CalibrationClear)});
    runTaskMenu({20412, L"transformation_setup.htm", 0, shortcuts()}, entries);
}

void CMenuApp::ImportMenu() {
    runTaskMenu({16486, L"Import_Export_Menu.htm", 0, shortcuts()}, withFormats(13, {}));
}

void CMenuApp::ExportMenu() {
    runTaskMenu({16487, L"Import_Export_Menu.htm", 1, shortcuts()},
                withFormats(14, {
                                    {2, 20416, 3088, 0, closeOn1([] {
                                         // Without a frame the answer is 0, which closeOn1 takes
                                         // as not done, so the export menu stays.
                                         CMainFrame* f = frame();
                                         return f ? f->ActivateTemplateOpenTool(1) : 0;
                                     })},
                                    {5, 20422, 3089, 0, handOver([] {
                                         if (CMainFrame* f = frame()) f->ActivateTemplateSaveTool(1);
                                     })},
                                }));
}

void CMenuApp::GisMenu() {
    runTaskMenu({16488, L"Import_Export_Menu.htm", 1, shortcuts()}, withFormats(15, {}));
}

void CMenuApp::CoordSysFileMenu() {
    runTaskMenu({15475, L"Import_Export_Menu.htm", 1, shortcuts()},
                {
                    {0, 15399, 3228, 0, closeOn1(MenuOp::ImportUserCoordSys)},
                    {1, 15400, 3227, 0, closeOn1(MenuOp::ExportUserCoordSys)},
                });
}

void CMenuApp::RotateMenu() {
    Entries entries{
        {0, 20438, 0, 0, handOver([] { services().Run(MenuOp::RotTransStart); })},
        {1, 20440, 0, 0, suspend([] { services().Run(MenuOp::RotTransMatch); })},
    };
    // Offered only if points exist when the menu is built. After a pick that returns here, the
    // condition is tested again.
    if (check(MenuCheck::RotTransHasPoints))
        entries.push_back({2, 23504, 0, 0, closeOn1(MenuOp::RotTransStore)});
    CMenu1Dlg dialog;
    fill(dialog, {20462, nullptr, 0, 0}, entries);
    setCancelFooter(dialog);
    // Whatever is neither a pick nor a failure counts as Cancel and pops. A failure is left out
    // because runDialog has already dropped this menu; a second pop would remove its parent too.
    const int result = runDialog(dialog);
    if (result == kResultPicked)
        pick(dialog, entries);
    else if (result != kResultFailed)
        PopMenu();
}

void CMenuApp::MeasureMenu() {
    if (CheckInstrumentReady() == 0) return;
    const int type = instType();
    const Face face = isGnssRover(type)    ? Face{28440, L"gps-measurement-modes-rover.htm", 0, shortcuts()}
                      : type == kReference ? Face{26476, L"Reference_Receiver_Position.htm", 0, shortcuts()}
                                           : Face{28404, kModesHelp, 0, shortcuts()};
    // Submenus and the stakeout menu are pushed; every other entry is a measurement mode.
    auto entry = [this](int command, int caption, int icon) -> Entry {
        switch (command) {
        case 1001:
            return {command, caption, icon, 1, push(9)};
        case 1002:
            return {command, caption, icon, 1, push(4)};
        case 1003:
            return {command, caption, icon, 1, push(10)};
        case 1004:
            return {command, caption, icon, 1, push(11)};
        case 1005:
            return {command, caption, icon, 1, push(12)};
        case 1010:
            return {command, caption, icon, 0, push(kRoboticSetupMenu)};
        default:
            return {command, caption, icon, 0, mode(command, 0)};
        }
    };
    Entries entries;
    if (isGnssRover(type)) {
        // Shows the wait cursor while the receiver and the checks are queried. It is destroyed at
        // the end of this branch, before the dialog opens.
        CWaitCursor wait;
        const bool active = CFrameNeighbourServices::Current().IsReceiverActive() == 1;
        // An inactive receiver ends the test early, so the tilt checks are not asked. Modes 37 and
        // 39 both depend on this and then each on a check of its own, so either can appear without
        // the other.
        const bool tilt = active && check(MenuCheck::TiltSensor) && !check(MenuCheck::TiltBlocked);
        entries.push_back(entry(33, 28441, 3242));
        if (!check(MenuCheck::RawLogging)) entries.push_back(entry(36, 28442, 3243));
        if (tilt && check(MenuCheck::TiltOption)) entries.push_back(entry(37, 28434, 3532));
        if (tilt && check(MenuCheck::SecondTiltMode)) entries.push_back(entry(39, 16692, 3532));
        entries.push_back(entry(35, 28443, 3244));
        entries.push_back(entry(1002, 20344, 637));
        if (check(MenuCheck::GpsAdvancedSettings)) entries.push_back(entry(40, 28444, 3061));
        // Only the first row names std::tuple: it fixes the element type of the list, and the
        // plain braces after it convert to that type. Keep it on whichever row comes first.
        for (auto [c, t, i] : {std::tuple{45, 16411, 386},
                               {47, 16823, 398},
                               {27, 28459, 3245},
                               {16, 28454, 2835},
                               {30, 28462, 2837}})
            entries.push_back(entry(c, t, i));
    } else if (type == kReference) {
        entries = {entry(42, 26477, 3252), entry(43, 26478, 3251), entry(44, 26479, 3253)};
    } else if (check(MenuCheck::DistoModel)) {
        // Compared with the list below, this one leaves out 45, 46, 1010, 29 and 1005 and uses
        // different icons for some rows. A mode meant for both must be added to both lists.
        for (auto [c, t, i] : {std::tuple{1001, 16489, 3616},
                               {0, 28405, 3634},
                               {2, 28333, 3630},
                               {1, 28406, 3631},
                               {1002, 20344, 637},
                               {1003, 20461, 2839},
                               {1004, 16490, 2831}})
            entries.push_back(entry(c, t, i));
    } else {
        for (auto [c, t, i] : {std::tuple{1001, 16489, 3441},
                               {0, 28405, 2819},
                               {2, 28333, 2823},
                               {1, 28406, 2824},
                               {45, 16411, 385},
                               {46, 16467, 395},
                               {1010, 28410, 2825},
                               {1002, 20344, 637},
                               {1003, 20461, 2839},
                               {1004, 16490, 2831}})
            entries.push_back(entry(c, t, i));
        if (check(MenuCheck::CanTurn)) entries.push_back(entry(29, 28464, 2840));
        entries.push_back(entry(1005, 16484, 2830));
    }
    runTaskMenu(face, entries);
}

void CMenuApp::SetupMenu() {
    struct Row {
        int command, caption, icon;
    };
    // The two flags choose one of four complete lists. Row 27 appears only once the instrument is
    // oriented; rows 0 and 16 appear only before that, and 1010 only before it and without a disto
    // model.
    const bool oriented = CFrameNeighbourServices::Current().IsOriented() == 1;
    const bool disto = check(MenuCheck::DistoModel) != 0;
    std::vector<Row> rows;
    if (oriented && disto)
        rows = {{23, 16554, 3616}, {19, 16491, 3621}, {5, 28411, 3628}, {22, 16583, 3626}, {27, 28459, 3624}};
    else if (oriented)
        rows = {{19, 16491, 3417}, {21, 16492, 3419}, {5, 28411, 2818},
                {25, 28461, 2836}, {26, 28460, 2816}, {27, 28459, 2817}};
    else if (disto)
        rows = {{23, 16554, 3616}, {19, 16491, 3621}, {5, 28411, 3628},
                {22, 16583, 3626}, {16, 28454, 2835}, {0, 28405, 3634}};
    else
        rows = {{19, 16491, 3417},   {21, 16492, 3419}, {5, 28411, 2818}, {0, 28405, 2819},
                {1010, 28410, 2825}, {16, 28454, 2835}, {30, 28462, 2837}};
    Entries entries;
    for (const Row& r : rows) {
        // 1010 shows the further set-up modes at once, outside the stack.
        auto run = r.command == 1010 ? close([this] { RoboticSetupMenu(); }) : mode(r.command, r.caption);
        // The button's caption also serves as the mode's title here, unlike the other mode menus,
        // which pass 0.
        entries.push_back({r.command, r.caption, r.icon, 0, run});
    }
    runTaskMenu({16489, kModesHelp, 0, shortcuts()}, entries);
}

void CMenuApp::OffsetModesMenu() {
    Entries entries;
    // The command is the mode's code as well, so changing a number changes the mode that starts.
    // Numbers need be unique only within one menu; 30 is also used in the measurement and set-up
    // menus.
    for (auto [c, t, i] : {std::tuple{8, 28414, 2828},
                           {6, 28374, 2826},
                           {7, 28378, 2827},
                           {14, 28424, 2833},
                           {30, 28462, 2837}})
        entries.push_back({c, t, i, 0, mode(c, 0)});
    runTaskMenu({20461, kModesHelp, 0, shortcuts()}, entries);
}

void CMenuApp::LineModesMenu() {
    Entries entries;
    for (auto [c, t, i] : {std::tuple{12, 28361, 2831},
                           {13, 28367, 2832},
                           {15, 28371, 2834},
                           {16, 28454, 2835},
                           {11, 28421, 2838}})
        entries.push_back({c, t, i, 0, mode(c, 0)});
    runTaskMenu({16490, kModesHelp, 0, shortcuts()}, entries);
}

void CMenuApp::ExtraModesMenu() {
    runTaskMenu({16484, kModesHelp, 0, shortcuts()},
                {{9, 28415, 2829, 0, mode(9, 0)}, {10, 28416, 2830, 0, mode(10, 0)}});
}

// There is no way out by Cancel: any result not handled below leaves the stack unchanged, so the
// loop shows the menu again. On OK the stack is cleared before onOk runs, so whatever onOk pushes
// is kept. An empty onOk is allowed and merely closes.
void CMenuApp::runStartMenu(const Entries& entries, std::function<void()> onOk) {
    CMenu1Dlg dialog;
    fill(dialog, {16685, nullptr, 0, 0}, entries);
    dialog.SetButtonLayout(1);
    dialog.SetOkButton(CLoadStr(kTextOk), kIconOk);
    // Esc and anything else but OK or a pick show the same menu again.
    switch (runDialog(dialog)) {
    case kResultOk:
        ClearMenuStack();
        if (onOk) onOk();
        break;
    case kResultPicked:
        pick(dialog, entries);
        break;
    }
}

void CMenuApp::StartMenuEmpty() {
    const bool disto = check(MenuCheck::DistoModel) != 0;
    Entries entries{
        {0, 20394, 0, 0, close([] { services().Run(MenuOp::StorePoints); })},
        {1, 20428, 0, 0, close([] {
             CMenuServices& s = services();
             // The import runs first, so the two checks see the state it leaves behind. The start
             // menu opens only for answer 0 with the assistant on and no set-up offered yet; the
             // old stack was cleared before, so it is not lost again.
             if (s.Run(MenuOp::ImportCoordinates) == 0 && s.Check(MenuCheck::UseAssistantOnOpen) &&
                 !s.Check(MenuCheck::SetupOffered))
                 s.OpenStartMenu();
         })},
    };
    if (disto) entries.push_back({23, 16554, 0, 0, mode(23, 16554)});
    entries.push_back({2, 16491, 0, 0, close([] { services().Run(MenuOp::OfferStationSetup); })});
    // Command and mode differ here: 3 starts mode 22. Only 23 above uses its own number.
    if (disto) entries.push_back({3, 16583, 0, 0, mode(22, 16583)});
    runStartMenu(entries, nullptr);
}

// A disto model gets 23, 19 and 5, any other instrument 19, 21 and 5.
void CMenuApp::StartMenuNoSetup() {
    const bool disto = check(MenuCheck::DistoModel) != 0;
    Entries entries;
    if (disto) entries.push_back({23, 16554, 0, 0, mode(23, 16554)});
    entries.push_back({19, 16491, 0, 0, mode(19, 16491)});
    if (!disto) entries.push_back({21, 16492, 0, 0, mode(21, 16492)});
    entries.push_back({5, 28411, 0, 0, mode(5, 28411)});
    runStartMenu(entries, nullptr);
}

void CMenuApp::StartMenuSetup() {
    Entries entries{
        {0, 16659, 0, 0, close([] { services().ContinueStationSetup(0, 0, 1); })},
        {1, 16491, 0, 0, mode(19, 16491)},
        {2, 16492, 0, 0, mode(21, 16492)},
        {3, 28411, 0, 0, mode(5, 28411)},
    };
    // The check is made when OK is pressed, not when the menu is built. If it fails, mode 2 starts
    // with an empty title.
    runStartMenu(entries, [] {
        if (check(MenuCheck::ShowUseLastSetup))
            services().ContinueStationSetup(1, 1, 0);
        else
            services().RunMeasurementMode(2, CString());
    });
}

void CMenuApp::RoboticSetupMenu() {
    Entries entries{{3, 16756, 0, 0, mode(3, 16756)}, {4, 16757, 0, 0, mode(4, 16757)}};
    CMenu1Dlg dialog;
    fill(dialog, {16758, nullptr, 0, shortcuts()}, entries);
    dialog.SetButtonLayout(3);
    // Takes the caption from the dialog itself. OK closes all the menus here, while the Cancel
    // button bears the measurement text and leads on to that menu.
    dialog.SetOkButton(dialog.m_standardCaptions[1], kIconExit);
    dialog.SetCancelButton(CLoadStr(kTextMeasure), 3790);
    switch (runDialog(dialog)) {
    case kResultOk:
        ClearMenuStack();
        break;
    // MeasureMenu is called directly on an emptied stack, so a submenu picked there becomes the
    // only menu on it.
    case kResultCancel:
        ClearMenuStack();
        MeasureMenu();
        break;
    case kResultPicked:
        pick(dialog, entries);
        break;
    }
}

void CMenuApp::MultiSetMenu() {
    // Entries 0 and 1 pass codes 10 and 11. Cancel is an answer too: multiSet(12) only makes the
    // action, and the second pair of parentheses runs it, closing the menus and passing 12.
    auto multiSet = [this](int code) {
        return close([code] { CFrameNeighbourServices::Current().RunMultiSet(code); });
    };
    Entries entries{{0, 16746, 0, 0, multiSet(10)}, {1, 16747, 0, 0, multiSet(11)}};
    CMenu1Dlg dialog;
    fill(dialog, {16745, nullptr, 0, shortcuts()}, entries);
    dialog.SetButtonLayout(2);
    dialog.SetCancelButton(dialog.m_standardCaptions[1], kIconCancel);
    switch (runDialog(dialog)) {
    case kResultCancel:
        multiSet(12)();
        break;
    case kResultPicked:
        pick(dialog, entries);
        break;
    }
}
