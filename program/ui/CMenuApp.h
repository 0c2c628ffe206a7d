#pragma once
// The engine behind the program's tree of full-screen button menus. It keeps a stack of menu ids
// (0 to 22) and, while it runs, shows the menu on top as a modal button menu and carries out what
// the user picked: push a submenu, pop back, close all menus, or hand over to a workflow. A
// command that hands over to a tool clears the running flag and keeps the stack, so that command
// 2589 at the tool's end shows the same menu again; a modeless workflow sets the suspended flag,
// and 2589 then shows nothing until the workflow clears it. The map is redrawn once, when the loop
// ends. User-interface thread only.
#include "platform/framework/CString.h"

#include <functional>
#include <vector>

class CMainFrame;
class CMenu1Dlg;
class CMenuServices;
enum class MenuOp;

class CMenuApp {
public:
    static constexpr int kMenuCount = 23;
    static constexpr int kMeasureMenu = 8;
    static constexpr int kSetupMenu = 9;
    static constexpr int kStakeoutMenu = 4;
    static constexpr int kMultiSetMenu = 22;
    static constexpr int kRoboticSetupMenu = 21;
    // CMenu1Dlg::Run's answers.
    static constexpr int kResultOk = 1;
    static constexpr int kResultCancel = 2;
    static constexpr int kResultPicked = 8;
    static constexpr int kResultFailed = -1;
    static constexpr int kTextCancel = 20490;
    static constexpr int kIconCancel = 2744;

    // Shows and handles one menu; each id starts with the program's own menu, tests replace them.
    using Builder = std::function<void(CMenuApp&)>;

    CMenuApp();
    virtual ~CMenuApp();

    void PushMenu(int id);
    void PopMenu();
    void ClearMenuStack() { stack_.clear(); }
    int GetTopMenu() const { return stack_.empty() ? -1 : stack_.back(); }
    const std::vector<int>& GetStack() const { return stack_; }

    // Resumes the menus at the top of the stack.
    void Run();
    // Discards any stack left from an earlier workflow and shows the main menu.
    void RunMainMenu();
    void RunLoop();
    void ShowMenu(int id);

    void SetSuspended(int flag) { suspended_ = flag; }
    int IsSuspended() const { return suspended_; }
    // A command that hands over to a tool clears it: the loop ends and the stack stays.
    void SetRunning(int flag) { running_ = flag; }
    int IsRunning() const { return running_; }

    // The precondition of the measurement and stakeout menus: 1 when the menu may be shown;
    // otherwise the menu is removed (or replaced by the station set-up menu) and 0 returned.
    int CheckInstrumentReady();

    void SetBuilder(int id, Builder builder);
    // The shared part of every builder: runs the dialog, pops on Cancel and ends the loop when the
    // dialog cannot be made. Answers the dialog's result for the builder to act on.
    int RunMenuDialog(CMenu1Dlg& dialog);

    // The builders, one per menu id.
    void MainMenu();
    void SettingsMenu();
    void SurveyMenu();
    void CalculationsMenu();
    void StakeoutMenu();
    void DataMenu();
    void ImportExportMenu();
    void TransformationMenu();
    void MeasureMenu();
    void SetupMenu();
    void OffsetModesMenu();
    void LineModesMenu();
    void ExtraModesMenu();
    void ImportMenu();
    void ExportMenu();
    void GisMenu();
    void CoordSysFileMenu();
    void RotateMenu();
    void StartMenuEmpty();
    void StartMenuNoSetup();
    void StartMenuSetup();
    void RoboticSetupMenu();
    void MultiSetMenu();

private:
    struct Entry {
        int command;
        int caption;
        int icon;
        int submenu;
        std::function<void()> pick;
    };
    struct Face {
        int title;
        const wchar_t* help;
        int columnOrder;
        int shortcuts;
    };
    using Entries = std::vector<Entry>;

    void installBuilders();
    void fill(CMenu1Dlg& dialog, const Face& face, const Entries& entries) const;
    // The menu's own entries and the exchange formats' entries of that menu, in command order; a
    // format's pick closes the menus when it answers 1.
    Entries withFormats(int menu, Entries own);
    // Runs the dialog; one that cannot be made is dropped and ends the loop.
    int runDialog(CMenu1Dlg& dialog);
    // A menu with the Cancel footer: Cancel pops, a pick runs its entry.
    void runTaskMenu(const Face& face, const Entries& entries);
    // A start menu: OK closes (then runs onOk), a pick runs its entry, anything else shows it again.
    void runStartMenu(const Entries& entries, std::function<void()> onOk);
    static void pick(const CMenu1Dlg& dialog, const Entries& entries);
    void setCancelFooter(CMenu1Dlg& dialog) const;

    // What a pick does besides its own work.
    std::function<void()> push(int id);
    std::function<void()> handOver(std::function<void()> start);
    std::function<void()> suspend(std::function<void()> start);
    std::function<void()> close(std::function<void()> then);
    std::function<void()> closeOn1(std::function<int()> run);
    std::function<void()> closeOn1(MenuOp op);
    std::function<void()> again(MenuOp op);
    // Closes the menus and starts the measurement mode with the caption's text as title (0: none).
    std::function<void()> mode(int code, int titleText);
    void sendFrameCommand(unsigned command) const;
    static CMainFrame* frame();
    static CMenuServices& services();
    static int shortcuts();

    std::vector<int> stack_;
    int running_ = 0;
    int suspended_ = 0;
    // Set when a menu could not be shown: the loop ends instead of showing it again at once.
    bool broken_ = false;
    std::vector<Builder> builders_;
};
