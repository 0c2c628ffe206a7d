// The station set-up offers after a project was opened: reuse the last set-up, check its
// backsight, the set-up assistant's start menu, or store the occupied point and set up on it.
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CStationSetupServices.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/NDCView.h"
#include "program/points/CDlgEditPnts.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

namespace {

constexpr int kTextSetupTitle = 16674;
constexpr int kTextCheckBacksight = 16660;
constexpr int kTextUseLastSetup = 32116;
constexpr int kTextCheckInstruction = 28460;
constexpr int kTextBacksightPrompt = 25999;
constexpr int kTextOccupiedTitle = 21986;
constexpr int kTextStoreOccupied = 21987;
constexpr int kTextSetupOnIt = 21989;
// Menu numbers for OpenStartMenu. They must be nonzero, because the chosen one is also stored as
// the mark that the menu was shown.
constexpr int kMenuEmptyProject = 18;
constexpr int kMenuSetupIncomplete = 19;
constexpr int kMenuSetupComplete = 20;
constexpr int kEditOccupiedPoint = 20;

// Null means that the built-in services are used. The pointer is not owned: nothing here deletes
// it, so an installed object must outlive its use.
CStationSetupServices* setupServices = nullptr;

// Types outside this list and the one in isGnss belong to neither group: ResumeSetup lets them
// past its first test but asks them no question in its last part.
bool isTotalStation(UINT type) {
    return type == 2 || type == 3 || type == 256;
}

bool isGnss(UINT type) {
    return type == 4 || type == 16 || type == 32;
}

void clearPrompt() {
    if (CQuovaleApp* app = CQuovaleApp::Current())
        if (NDCView* view = app->GetNDCView()) view->SetPromptText(L"", 0);
}

} // namespace

CStationSetupServices& CStationSetupServices::Current() {
    // Created on first use and kept until the program ends; installing null makes Current return
    // it again.
    static CStationSetupServices defaults;
    return setupServices ? *setupServices : defaults;
}

void CStationSetupServices::Install(CStationSetupServices* services) {
    setupServices = services;
}

int CStationSetupServices::EditPoint(Pnt& point, int mode) {
    CDlgEditPnts dialog(AfxGetMainWnd());
    return dialog.EditPoint(&point, mode, nullptr, nullptr, CString()) == 1 ? 1 : 0;
}

// Shares setupQuestionAsked_ with AskCheckBacksight, so whichever of the two comes first silences
// the other. A yes changes nothing and keeps the last set-up; any other answer forgets it and puts
// the bar in measure mode.
void CQuovaleApp::AskUseLastSetup() {
    if (setupQuestionAsked_) return;
    setupQuestionAsked_ = 1;
    CStationSetupServices& setup = CStationSetupServices::Current();
    if (CProjectPromptServices::Current().AskYesNo(CLoadStr(kTextSetupTitle), CLoadStr(kTextUseLastSetup)) ==
        1)
        return;
    setup.ForgetSetup();
    setup.SetBarMode(CStationSetupServices::kModeMeasure);
}

void CQuovaleApp::AskCheckBacksight() {
    if (setupQuestionAsked_) return;
    setupQuestionAsked_ = 1;
    CStationSetupServices& setup = CStationSetupServices::Current();
    NDCView* view = GetNDCView();
    if (CProjectPromptServices::Current().AskYesNo(CLoadStr(kTextSetupTitle),
                                                   CLoadStr(kTextCheckBacksight)) == 1) {
        // The prompt needs a drawing view, but the bar changes mode without one.
        if (view) view->SetPromptText(CLoadStr(kTextBacksightPrompt), 0);
        setup.SetBarMode(CStationSetupServices::kModeCheckBacksight);
        return;
    }
    // Removes a prompt left in the view before the set-up starts afresh.
    clearPrompt();
    setup.RunBarMode(CStationSetupServices::kModeSetup, L"");
}

// Picks one offer, in order of precedence: GNSS instruments get none, then come the menu's request
// for the last set-up, a project just opened and the two new-connection marks. These need the
// assistant to be on; what remains falls through to the general question at the end.
void CQuovaleApp::ResumeSetup(int fromMenu, int useLast, int fresh) {
    if (isGnss(GetInstType())) return;
    CStationSetupServices& setup = CStationSetupServices::Current();
    const bool assistant = setup.GetUseAssistantOnOpen() != 0;
    const bool connected = CInstrumentServices::Current().IsConnected(instType_) == 1;
    if (assistant && fromMenu && useLast) {
        AskUseLastSetup();
        setup.DrawOrientation();
        return;
    }
    if (assistant) {
        if (projectJustOpened_) {
            // Cleared before asking, so a later call does not take this branch again for the same
            // opening.
            projectJustOpened_ = 0;
            // A backsight check needs an instrument; without a connection the user is asked about
            // the last set-up instead.
            if (connected) {
                AskCheckBacksight();
                setup.DrawOrientation();
            } else {
                AskUseLastSetup();
            }
            return;
        }
        if (newlyConnected_[0]) {
            if (setupOffered_) return;
            setupOffered_ = 1;
            if (setup.GetShowUseLastSetup() == 1) {
                if (connected) {
                    AskCheckBacksight();
                    setup.DrawOrientation();
                } else {
                    AskUseLastSetup();
                }
            }
            newlyConnected_[0] = 0;
            return;
        }
        // Reached only when the first mark is not set. If the last set-up may not be offered, a
        // new one is started straight away.
        if (newlyConnected_[1]) {
            if (setup.GetShowUseLastSetup() == 1) {
                AskUseLastSetup();
            } else {
                clearPrompt();
                setup.RunBarMode(CStationSetupServices::kModeSetup, L"");
            }
            newlyConnected_[1] = 0;
            setup.DrawOrientation();
            return;
        }
    }
    // With the assistant on, the general offer is made once; a call with useLast set may repeat
    // it.
    if (assistant && setupOffered_ && !useLast) return;
    setupOffered_ = 1;
    // Chooses between two questions. Connected, assistant on, useLast 1 and fresh 0 ask for a
    // backsight check; fresh 1 asks about the last set-up. When check is true, fromMenu must be 0,
    // as the menu case has already returned above.
    const bool check = connected && assistant && useLast && !fresh;
    if (isTotalStation(GetInstType()) && setup.HasOccupiedPoint()) {
        if (setup.GetShowUseLastSetup() != 1) {
            clearPrompt();
            setup.RunBarMode(CStationSetupServices::kModeSetup, L"");
            return;
        }
        CProjectPromptServices& prompts = CProjectPromptServices::Current();
        const CString title = CLoadStr(kTextSetupTitle);
        const int yes =
            prompts.AskYesNo(title, CLoadStr(check ? kTextCheckBacksight : kTextUseLastSetup)) == 1;
        if (check && yes) {
            setup.RunBarMode(CStationSetupServices::kModeCheckBacksight, CLoadStr(kTextCheckInstruction));
        } else if (check) {
            // Declining the check drops the set-up and goes on to measuring, as declining the last
            // set-up does below.
            setup.ForgetSetup();
            setup.SetBarMode(CStationSetupServices::kModeMeasure);
        } else if (yes) {
            setup.RunBarMode(CStationSetupServices::kModeSetup, L"");
        } else {
            clearPrompt();
            setup.ForgetSetup();
            // The bar is laid out again after the set-up was forgotten and before its mode
            // changes.
            setup.RelayoutBar();
            setup.SetBarMode(CStationSetupServices::kModeMeasure);
        }
    }
    setup.DrawOrientation();
}

void CQuovaleApp::OpenStartMenu() {
    // Holds the number of the menu shown, so any nonzero value means it has had its turn.
    if (startMenuShown_) return;
    if (!isTotalStation(GetInstType())) return;
    CStationSetupServices& setup = CStationSetupServices::Current();
    // With the assistant off, or its offer already made, the plain yes/no question takes the place
    // of the menu.
    if (setup.GetUseAssistantOnOpen() == 0 || setupOffered_) {
        offerOccupiedPointQuestion();
        return;
    }
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc || !doc->IsProjectOpen()) return;
    int menu = kMenuSetupComplete;
    // The point count is tested first: 0 points give menu 18 whatever the set-up state. With
    // points stored, an unfinished set-up gives 19 and a finished one 20.
    if (doc->GetPoints()->GetCount() == 0)
        menu = kMenuEmptyProject;
    else if (!setup.IsSetupComplete())
        menu = kMenuSetupIncomplete;
    startMenuShown_ = menu;
    CMenuApp* menus = GetMenuApp();
    // Emptied first, so that the start menu is not stacked on menus left from before.
    menus->ClearMenuStack();
    menus->PushMenu(menu);
    menus->Run();
}

int CQuovaleApp::OfferOccupiedPoint() {
    const int assistant = CStationSetupServices::Current().GetUseAssistantOnOpen();
    // With the assistant set to 1 and no offer made yet, the point dialog opens without a
    // question. Any other nonzero setting, or an offer already made, does nothing and returns 1;
    // only 0 leads to the question.
    if (assistant == 1 && !setupOffered_) return StoreOccupiedPoint(0);
    if (assistant != 0) return 1;
    offerOccupiedPointQuestion();
    return 1;
}

int CQuovaleApp::StoreOccupiedPoint(int setupCode) {
    // The 0 suppresses the later question, so a stored point leads directly to the set-up. The
    // return value stays 1 even if the dialog is cancelled.
    storeOccupiedPoint(setupCode, 0);
    return 1;
}

void CQuovaleApp::offerOccupiedPointQuestion() {
    const CString title = CString(L"Quovale") + CLoadStr(kTextOccupiedTitle);
    if (CProjectPromptServices::Current().AskYesNo(title, CLoadStr(kTextStoreOccupied)) != 1) return;
    // The 1 marks a call that began with a question: cancelling then leaves the bar's mode alone,
    // and storing is followed by a second question.
    storeOccupiedPoint(0, 1);
}

// The store/edit point dialog on the default occupied point; a stored point is recorded, becomes
// the new default and, unless the user declines when asked, the set-up starts on it.
void CQuovaleApp::storeOccupiedPoint(int setupCode, int ask) {
    CStationSetupServices& setup = CStationSetupServices::Current();
    Pnt occupied(settings_.occupiedX, settings_.occupiedY, settings_.occupiedZ);
    occupied.cgPoint = nullptr;
    occupied.idTxt = settings_.occupiedId;
    occupied.desc = settings_.occupiedDesc;
    if (setup.EditPoint(occupied, kEditOccupiedPoint) != 1) {
        if (!ask) setup.SetBarMode(CStationSetupServices::kModeMeasure);
        return;
    }
    // Recorded only if a raw file is open; the default point is updated regardless.
    if (rawFile_) rawFile_->WriteStorePoint(occupied);
    settings_.occupiedId = occupied.idTxt;
    settings_.occupiedDesc = occupied.desc;
    settings_.occupiedX = occupied.east;
    settings_.occupiedY = occupied.north;
    settings_.occupiedZ = occupied.elev;
    // Saved before the next question, so declining the set-up still keeps the new default point.
    SaveSettings(nullptr);
    // With ask at 0 the test stops at once and no box appears.
    if (ask && CProjectPromptServices::Current().AskYesNo(L"Quovale", CLoadStr(kTextSetupOnIt)) != 1) return;
    setup.MarkStoredOccupiedPoint();
    setup.SetupStation(setupCode, occupied);
}
