#include "program/ui/CMenuApp.h"

#include "platform/framework/CWinApp.h"

#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <optional>

namespace {

// The box that tells why the station set-up menu comes in place of the stakeout menu.
enum Text : UINT {
    kTextNotSetUpTitle = 25989,
    kTextSetUpFirst = 41710,
};

// Holds map redraws back while it lives: the ready flag is cleared and given back at the end, and
// the map is redrawn once then when it was set.
class MenuRedrawHold {
public:
    MenuRedrawHold() : ready_(CMainFrameServices::Current().GetStarted()) {
        CMainFrameServices::Current().SetStarted(0);
    }
    ~MenuRedrawHold() {
        CMainFrameServices::Current().SetStarted(ready_);
        if (ready_ == 1) CMainFrameServices::Current().RedrawMap();
    }
    MenuRedrawHold(const MenuRedrawHold&) = delete;
    MenuRedrawHold& operator=(const MenuRedrawHold&) = delete;

private:
    int ready_;
};

bool validMenu(int id) {
    return id >= 0 && id < CMenuApp::kMenuCount;
}

} // namespace

CMenuApp::CMenuApp() : builders_(kMenuCount) {
    installBuilders();
}

CMenuApp::~CMenuApp() = default;

void CMenuApp::PushMenu(int id) {
    stack_.push_back(id);
}

void CMenuApp::PopMenu() {
    if (!stack_.empty()) stack_.pop_back();
}

void CMenuApp::Run() {
    running_ = 1;
    RunLoop();
}

void CMenuApp::RunMainMenu() {
    suspended_ = 0;
    stack_.clear();
    stack_.push_back(0);
    running_ = 1;
    RunLoop();
}

void CMenuApp::RunLoop() {
    MenuRedrawHold hold;
    broken_ = false;
    // Once the main window has gone the program is ending: no menu comes back.
    const bool framed = AfxGetMainWnd() != nullptr;
    while (!stack_.empty()) {
        if ((framed && !AfxGetMainWnd()) || CMainFrameServices::Current().HasProjectDoc() == 0) break;
        if (running_ == 0 || suspended_ == 1 || broken_) break;
        ShowMenu(GetTopMenu());
    }
    broken_ = false;
}

void CMenuApp::ShowMenu(int id) {
    if (!validMenu(id)) {
        // A stray id would be shown again at once, forever: drop it and end the loop.
        PopMenu();
        broken_ = true;
        return;
    }
    // The menus of the multiple-sets workflows run without a redraw hold of their own.
    const bool hold = id != kRoboticSetupMenu && id != kMultiSetMenu;
    std::optional<MenuRedrawHold> lock;
    if (hold) lock.emplace();
    if (builders_[size_t(id)]) builders_[size_t(id)](*this);
}

void CMenuApp::SetBuilder(int id, Builder builder) {
    if (validMenu(id)) builders_[size_t(id)] = std::move(builder);
}

int CMenuApp::RunMenuDialog(CMenu1Dlg& dialog) {
    const int result = runDialog(dialog);
    if (result == kResultCancel) PopMenu();
    return result;
}

int CMenuApp::runDialog(CMenu1Dlg& dialog) {
    const int result = dialog.Run(1);
    if (result == kResultFailed) {
        PopMenu();
        broken_ = true;
    }
    return result;
}

int CMenuApp::CheckInstrumentReady() {
    CFrameNeighbourServices& n = CFrameNeighbourServices::Current();
    auto connected = [&n] { return n.IsConnected() == 1 || n.IsReceiverActive() == 1; };
    if (!connected() && n.RunInstrumentProfile() != 1) {
        PopMenu();
        return 0;
    }
    if (!connected()) {
        PopMenu();
        return 0;
    }
    const int type = CMainFrameServices::Current().GetInstType();
    if ((type == 2 || type == 3 || type == 256) && n.IsOriented() == 0) {
        // Measuring starts with the set-up anyway; stakeout does not, so it says why the set-up comes.
        if (!GetStack().empty() && GetStack().back() == kStakeoutMenu) {
            CPrompt box(CString(CLoadStr(kTextNotSetUpTitle)), AfxGetMainWnd());
            box.ShowMessage(CString(CLoadStr(kTextSetUpFirst)));
        }
        PopMenu();
        PushMenu(kSetupMenu);
        return 0;
    }
    return 1;
}
