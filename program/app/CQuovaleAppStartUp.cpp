// The post-start sequence, the project creation and opening it drives, the instrument connection
// loop, suspend and resume, and the orderly end of the program.
#include "outside/pldatabase/Code4.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/Files.h"
#include "program/app/CCoordSysServices.h"
#include "program/app/CInstrumentScreenServices.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CQuovaleView.h"
#include "program/app/CStartScreenServices.h"
#include "program/app/CStationSetupServices.h"
#include "program/calibration/CTransform.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/drawing/NDCView.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CTopoToolbar1.h"
#include "program/raw/CTDSRaw.h"
#include "program/totalstation/driver/T2.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <ctime>

namespace {

constexpr const wchar_t* kProduct = L"Quovale";
constexpr UINT kTextCoordSysTitle = 15401;
constexpr int kTextResuming = 15811;
constexpr int kTextResumeTitle = 15812;
constexpr int kTextResetTitle = 16829;
constexpr int kTextResetQuestion = 16830;
constexpr int kTextResetFailed = 16832;
constexpr int kTextAskExit = 19041;
constexpr int kTextNoProjectsFolder = 22025;
// What the measuring bar is told after a project opened: refresh its code and point id, then lay
// itself out again.
constexpr UINT kBarRefreshCode = 2343;
constexpr UINT kBarRefreshAutomap = 2268;
constexpr UINT kBarRelayout = 1761;

// Types 1 and 64 stand for working without an instrument: ConnectInstrument goes straight to the
// profile dialog for them, and connectOnce skips Connect.
bool isNoInstrument(int type) {
    return type == 1 || type == 64;
}
// This test and its two neighbours compare whole values, not bits, so a combined value such as 6
// belongs to no group.
bool isTotalStation(int type) {
    return type == 2 || type == 3 || type == 256;
}
bool isGnss(int type) {
    return type == 4 || type == 16 || type == 32;
}

// Removes every backslash at the end, so "\Data\\" becomes "\Data". The root "\" becomes an empty
// string, which folderExists takes as the root again.
CString withoutTrailingBackslash(CString path) {
    while (path.Right(1) == L"\\")
        path = path.Left(path.GetLength() - 1);
    return path;
}

// An empty path is tested as the root folder, to match what withoutTrailingBackslash makes of "\".
bool folderExists(const CString& path) {
    const DWORD attributes = ::GetFileAttributes(path.IsEmpty() ? L"\\" : path.GetString());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder of that name gives false, as does a path whose attributes cannot be read.
bool fileExists(const CString& path) {
    const DWORD attributes = ::GetFileAttributes(path.GetString());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Null while there is no main frame, or when the Topo1 bar is missing or of another type. The
// callers test for null before they use it.
CTopoToolbar1* measuringBar() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? dynamic_cast<CTopoToolbar1*>(frame->GetBar(MainFrameBar::Topo1)) : nullptr;
}

} // namespace

namespace {
// Neither pointer owns its object: whoever installs screens must keep them alive until others, or
// null, are installed.
CStartScreenServices* startScreens = nullptr;
CInstrumentScreenServices* instrumentScreens = nullptr;
} // namespace

// The reference is looked up on each call. With nothing installed it is the default object, made
// on the first call, so callers need no null test.
CStartScreenServices& CStartScreenServices::Current() {
    static CStartScreenServices defaults;
    return startScreens ? *startScreens : defaults;
}

void CStartScreenServices::Install(CStartScreenServices* screens) {
    startScreens = screens;
}

CInstrumentScreenServices& CInstrumentScreenServices::Current() {
    static CInstrumentScreenServices defaults;
    return instrumentScreens ? *instrumentScreens : defaults;
}

void CInstrumentScreenServices::Install(CInstrumentScreenServices* screens) {
    instrumentScreens = screens;
}

// started_ stays 0 until a project is open. Each way out before that goes through ShutDown, so the
// program does not go on without a project.
void CQuovaleApp::StartUp() {
    started_ = 0;
    initSurfaceLibrary();
    offerMissingCoordSystems();
    // The language is asked for only while the setting is 1; leaving that choice without a
    // language ends the program.
    if (settings_.firstLoadLanguage == 1 && !ChooseLanguage()) {
        ShutDown();
        return;
    }
    const int result = RunStartDialog(0);
    if (result == StartChoice::kOpenProject) {
        // Only the opened project is connected here, because NewProject makes its own connection
        // before RunStartDialog returns.
        ConnectInstrument(nullptr);
        if (CStationSetupServices::Current().GetUseAssistantOnOpen() == 1)
            OpenStartMenu();
        else
            ResumeSetup(0, 0, 0);
    } else if (result != StartChoice::kNewProject) {
        // Reached when RunStartDialog returned 0: the user left the dialog, or no data folder
        // could be had.
        ShutDown();
        return;
    }
    started_ = 1;
    if (NDCView* view = GetNDCView()) view->UpdateDisplay(1);
}

// The recently used systems that the dictionaries lost: the restore is offered, and they leave
// the list whatever the answer.
void CQuovaleApp::offerMissingCoordSystems() {
    CCoordSysServices& dictionaries = CCoordSysServices::Current();
    if (dictionaries.CheckDictionary(kTextCoordSysTitle) != 1) return;
    dictionaries.CheckOfferedSystems(GetCoordSysList());
}

// An empty or missing data folder becomes "\QV Projects" beside a "\Programs" folder, else the
// program folder itself after a word to the user; it is kept in the settings. False when neither
// can be had.
bool CQuovaleApp::chooseDataFolder(CString& dataFolder) {
    if (!dataFolder.IsEmpty() && folderExists(dataFolder)) return true;
    const CString program = withoutTrailingBackslash(programFolder_);
    const CString tail = L"\\Programs";
    // The tail includes its backslash, so "\Flash\Programs" matches and gives "\Flash\QV
    // Projects", while "\Flash\MyPrograms" does not match. Letter case is ignored.
    if (program.GetLength() >= tail.GetLength() && program.Right(tail.GetLength()).CompareNoCase(tail) == 0) {
        dataFolder = program.Left(program.GetLength() - tail.GetLength()) + L"\\QV Projects";
        ::CreateDirectory(dataFolder.GetString(), nullptr);
    } else {
        // The message comes before the program folder is tested, so the user sees it even when the
        // call then returns false.
        CProjectPromptServices::Current().ShowMessage(kProduct, CLoadStr(kTextNoProjectsFolder));
        dataFolder = program;
        if (!folderExists(dataFolder)) return false;
    }
    // The setting keeps a trailing backslash while dataFolder has none; RunStartDialog strips it
    // again when it reads the setting.
    settings_.dataPath = dataFolder + L"\\";
    SaveSettings(nullptr);
    return true;
}

// Returns the start choice once its project is open, or 0 when the user left, no data folder was
// found, or a single try failed. With once other than 1, a failed project brings the dialog back.
int CQuovaleApp::RunStartDialog(int once) {
    // The lock lasts until the function returns, so it covers the dialog as well as the opening of
    // the project.
    CNDCUpdateLock hold;
    CString dataFolder = withoutTrailingBackslash(settings_.dataPath);
    if (!chooseDataFolder(dataFolder)) return 0;
    CStartScreenServices& screens = CStartScreenServices::Current();
    for (;;) {
        const StartChoice choice = screens.RunStartDialog(dataFolder, settings_.recentProject, once);
        if (CMainFrame* frame = CMainFrame::Instance()) frame->RefreshLayout();
        if (choice.result != StartChoice::kNewProject && choice.result != StartChoice::kOpenProject) return 0;
        // An empty folder in the choice means that the folder stays. The comparison ignores letter
        // case and trailing backslashes, so another spelling of the same folder does not cause a
        // save.
        if (!choice.projectsFolder.IsEmpty() &&
            withoutTrailingBackslash(choice.projectsFolder).CompareNoCase(dataFolder) != 0) {
            dataFolder = withoutTrailingBackslash(choice.projectsFolder);
            settings_.dataPath = dataFolder + L"\\";
            SaveSettings(nullptr);
        }
        // The name is stored before the project is opened, so after a failure the next pass offers
        // it in the dialog again.
        settings_.recentProject = choice.projectName;
        CStationSetupServices::Current().ResetController();
        SaveSettings(nullptr);
        const int made = choice.result == StartChoice::kNewProject
                             ? NewProject()
                             : OpenProject(withoutTrailingBackslash(choice.projectPath));
        if (made == 1) return choice.result;
        // A caller that asked for one try gets 0 here instead of a second dialog.
        if (once == 1) return 0;
    }
}

namespace {
// The open document is replaced by a new, empty one.
void replaceByEmptyDocument() {
    if (CSingleDocTemplate* docTemplate = CQVBaseApp::Current()->GetProjectDocTemplate())
        docTemplate->OpenDocumentFile(nullptr);
}
} // namespace

// An empty document comes first, so that the project screen fills a fresh one. If the user cancels
// or the creation fails, another empty document takes its place and nothing half made stays open.
int CQuovaleApp::NewProject() {
    replaceByEmptyDocument();
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc || CStartScreenServices::Current().CreateProject(*doc) != 1) {
        replaceByEmptyDocument();
        return 0;
    }
    // A new project must not inherit the transform of the one before it.
    if (transform_) transform_->Clear(0, 0);
    CStationSetupServices& setup = CStationSetupServices::Current();
    setup.ResetNextPointId();
    OnProjectOpened(1);
    CInstrumentServices& instruments = CInstrumentServices::Current();
    // An instrument that is already connected is kept. The connection is tested again below, since
    // ConnectInstrument also returns when the user gave up.
    if (!instruments.IsConnected(instType_)) ConnectInstrument(nullptr);
    const int assistant = setup.GetUseAssistantOnOpen();
    if (instruments.IsConnected(instType_) && isTotalStation(instType_) && assistant == 1) {
        // Both flags are cleared before the start menu opens, so that marks left by an earlier
        // project do not count for this one.
        startMenuShown_ = 0;
        setupOffered_ = 0;
        OpenStartMenu();
    }
    // Unlike the start menu, this question needs only a total station type, not a live connection.
    if (assistant == 0 && isTotalStation(instType_)) offerOccupiedPointQuestion();
    if (CQuovaleView* view = CQuovaleView::Instance()) view->ShowProject();
    return 1;
}

// Returns 1 when the project is open. On failure an empty document replaces whatever the attempt
// left, and the result is 0.
int CQuovaleApp::OpenProject(const CString& path) {
    projectJustOpened_ = 1;
    if (CSurveyUtilityBase* units = UtilBase()) {
        // The values of set 1 are copied into set 0, the open project's, before the file is read.
        // The project INI file then overrides only what it gives, so a value it lacks comes from
        // set 1 and not from the project that was open before.
        units->SetRefractionCurvature(units->GetRefractionCurvature(1), 0);
        units->SetScale(units->GetScale(1), 0);
        units->SetDirection(units->GetDirection(1), 0);
        units->SetUnitLen(units->GetUnitLen(1), 0);
        units->SetUnitAng(units->GetUnitAng(1), 0);
    }
    CSingleDocTemplate* docTemplate = GetProjectDocTemplate();
    if (docTemplate && docTemplate->OpenDocumentFile(path.GetString())) {
        OnProjectOpened(0);
        return 1;
    }
    replaceByEmptyDocument();
    return 0;
}

// Brings the raw file, the map, the code and the measuring bar in line with the project just
// opened. NewProject passes 1 and OpenProject 0; the only difference is the coordinate system
// step.
void CQuovaleApp::OnProjectOpened(int created) {
    CNDCUpdateLock hold;
    if (rawFile_) {
        // The mode record follows the job header and takes its units from set 0, so the project's
        // INI file must have been read by now.
        rawFile_->WriteJobHeader(1);
        if (CSurveyUtilityBase* units = UtilBase())
            rawFile_->WriteMode(units->GetDirection(0), units->GetUnitLen(0), units->GetUnitAng(0),
                                units->GetScale(0), units->GetRefractionCurvature(0));
    }
    if (created == 1) CStartScreenServices::Current().ApplyNewProjectCoordSys();
    if (NDCView* view = GetNDCView()) {
        view->ResetOverlays();
        view->SetCurrentOperator(nullptr);
    }
    CStationSetupServices::Current().DrawOrientation();
    SetLineCommand(0);
    SetCurrentCode(L"");
    projectOpened_ = 1;
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetCmdMenu(1);
    // The bar object can exist without a window, and messages need the window.
    if (CTopoToolbar1* bar = measuringBar(); bar && bar->GetSafeHwnd()) {
        // The two posted messages wait in the queue, while Init and the sent relayout run at once.
        // The refreshes are therefore normally handled after this function has returned.
        bar->PostMessage(WM_COMMAND, kBarRefreshCode, 0);
        bar->PostMessage(WM_COMMAND, kBarRefreshAutomap, 0);
        bar->Init();
        bar->SendMessage(WM_COMMAND, kBarRelayout, 0);
    }
    if (CQuovaleView* view = CQuovaleView::Instance()) view->ShowProject();
}

// One pass of the connection loop: 1 when the instrument connected or none is to be, 0 to try
// again, -1 when the user left (asking for the profile dialog or not).
int CQuovaleApp::connectOnce(int pass, bool& openProfiles, CProgressWnd* progress) {
    // Only the first pass may skip the dialog, and only with automatic reconnection on. If that
    // silent try fails, pass 1 asks the user, so the loop cannot go on retrying unseen.
    if (!(pass == 0 && settings_.autoReconnect == 1)) {
        const int choice = CInstrumentScreenServices::Current().RunReconnectDialog();
        // Asking for the profiles also ends the loop with -1; the flag is what tells
        // ConnectInstrument to open the dialog afterwards.
        if (choice == CInstrumentScreenServices::kOpenProfiles) openProfiles = true;
        if (choice != CInstrumentScreenServices::kConnectNow) return -1;
        SetNewlyConnected(0);
    }
    CInstrumentServices& instruments = CInstrumentServices::Current();
    // ConnectInstrument does not enter its loop with such a type, so this covers a type that
    // became 1 or 64 afterwards. It counts as done without a connection.
    if (!isNoInstrument(instType_)) {
        // The demo connects without a progress window.
        const bool demo = instType_ == CInstrumentServices::kTotalStationDemo;
        // progress may be null here too: StartUp and NewProject pass none.
        if (instruments.Connect(instType_, demo ? nullptr : progress) != 1) return 0;
    }
    instruments.LogSelection(instType_);
    return 1;
}

// Returns no result: the user may have left without a connection, so callers that need one ask
// IsConnected afterwards.
void CQuovaleApp::ConnectInstrument(CProgressWnd* progress) {
    CInstrumentScreenServices& screens = CInstrumentScreenServices::Current();
    bool openProfiles = isNoInstrument(instType_);
    // The loop body is empty because connectOnce does the work in the condition. Only a result of
    // 0, a failed connection, leads to another pass.
    for (int pass = 0; !openProfiles && connectOnce(pass, openProfiles, progress) == 0; ++pass) {
    }
    if (openProfiles) screens.RunProfileDialog();
    CStationSetupServices::Current().RelayoutBar();
}

void CQuovaleApp::OnSuspend() {
    // Cleared first, so any type that is neither a total station nor GNSS leaves 0 and OnResume
    // does not try to reconnect.
    connectedAtSuspend_ = 0;
    if (isTotalStation(instType_) || isGnss(instType_))
        connectedAtSuspend_ = CInstrumentServices::Current().IsConnected(instType_) == 1 ? 1 : 0;
}

void CQuovaleApp::OnResume() {
    CProgressWnd progress(AfxGetMainWnd(), CLoadStr(kTextResumeTitle).GetString());
    // resumeRunning_ keeps a second resume, arriving while the first is still connecting, from
    // starting another connection.
    if (connectedAtSuspend_ == 1 && resumeRunning_ == 0) {
        resumeRunning_ = 1;
        bool linked = false;
        if (isTotalStation(instType_) || isGnss(instType_)) {
            progress.SetText(CLoadStr(kTextResuming).GetString());
            linked = CInstrumentServices::Current().ResumeLink(instType_, &progress) == 1;
        }
        // Restoring the old link is tried first; only if that fails does the full connection loop
        // run, with its dialogs.
        if (!linked) ConnectInstrument(&progress);
        resumeRunning_ = 0;
    }
    CStationSetupServices::Current().RelayoutBar();
    progress.DestroyWindow();
}

// The instruments are disconnected and the database files closed before the main window is told to
// close. Closing the window comes last because it ends the program.
void CQuovaleApp::ShutDown() {
    DoWaitCursor(1);
    started_ = 0;
    SetRunningStatus(0);
    CInstrumentServices::Current().DisconnectAll();
    if (t2_) t2_->Disconnect(0);
    GetCodebase()->closeAll();
    // ResetSettings clears the flag beforehand; otherwise this save would write the settings file
    // it has just moved away.
    if (saveSettingsAtExit_ == 1) SaveSettings(nullptr);
    DoWaitCursor(-1);
    if (CWnd* main = AfxGetMainWnd()) {
        // SendMessage returns only after the window has handled WM_CLOSE, so quit_ has to be set
        // before it.
        quit_ = 1;
        main->SendMessage(WM_CLOSE);
    }
}

int CQuovaleApp::ConfirmExit() {
    CString question;
    question.Format(CLoadStr(kTextAskExit).GetString(), kProduct);
    if (CProjectPromptServices::Current().AskYesNo(kProduct, question) != 1) return 0;
    // ShutDown sets quit_ only when there is a main window; here it is set in either case.
    quit_ = 1;
    ShutDown();
    return 1;
}

namespace {
// Deletes a file of the target's name, then moves the file there; false when either failed.
bool moveAside(const CString& from, const CString& to) {
    // MoveFile fails when the target exists, hence the deletion first. If the old target cannot be
    // deleted, the source stays where it is.
    if (fileExists(to) && !::DeleteFile(to.GetString())) return false;
    return ::MoveFile(from.GetString(), to.GetString()) != 0;
}
} // namespace

// Returns 1 when both files were moved and the shutdown was started, 0 when the user declined or a
// move failed.
int CQuovaleApp::ResetSettings() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 18 characters, an underscore, ten for the day, an underscore and six for the
    // time, so it fits with its closing zero. Both files share one stamp and can be matched later.
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "_%Y-%m-%d_%H%M%S", &local);
    const CString suffix = CString::FromUtf8(stamp);
    const CString xmlName = L"Settings" + suffix + L".xml";
    const CString iniName = L"Pellaro" + suffix + L".ini";
    CString question;
    question.Format(CLoadStr(kTextResetQuestion).GetString(), L"Settings.xml", L"Pellaro.ini",
                    xmlName.GetString(), iniName.GetString());
    if (CProjectPromptServices::Current().AskYesNo(CLoadStr(kTextResetTitle), question) != 1) return 0;
    const CString folder = programFolder_ + L"\\";
    // The INI file is moved only after the settings file was moved, so a failure of the first move
    // leaves both in place.
    const bool moved = moveAside(programFolder_ + kSettingsName, folder + xmlName) &&
                       moveAside(GetIniPath(), folder + iniName);
    if (!moved) {
        CProjectPromptServices::Current().ShowMessage(kProduct, CLoadStr(kTextResetFailed));
        return 0;
    }
    // Must come before ShutDown, which would otherwise write the current settings back.
    saveSettingsAtExit_ = 0;
    ShutDown();
    return 1;
}

// Any command other than the three line kinds is stored as kNoLine, so lineCommand_ holds one of
// four values.
void CQuovaleApp::SetLineCommand(int command) {
    CNDCUpdateLock hold;
    const bool line =
        command == CFigures::kStraight || command == CFigures::kSmooth || command == CFigures::kPointArc;
    lineCommand_ = line ? command : CFigures::kNoLine;
    // Ending the line ends the figure being drawn: the next line starts a figure of its own
    // instead of going on with this one (and the measuring bar, which resumes an active figure,
    // would otherwise turn the line back on).
    if (CFigures* figures = CFigureServices::Current().GetFigures(); figures && !line)
        figures->SetActiveFigure(0);
    // Whoever changed it (the figure list's End, a group code, a store), the bar shows the line now.
    if (CTopoToolbar1* bar = measuringBar(); bar && bar->GetSafeHwnd()) bar->UpdateFigureState();
}

// While the measuring bar exists, its code is the current one; currentCode_ serves only without a
// bar.
CString CQuovaleApp::GetCurrentCode() {
    CTopoToolbar1* bar = measuringBar();
    if (!bar) return currentCode_;
    CString code;
    bar->GetStoreCode(code);
    return code;
}

// Both places are set, so that the code is the same whether or not the bar exists when it is read.
void CQuovaleApp::SetCurrentCode(const CString& code) {
    currentCode_ = code;
    if (CTopoToolbar1* bar = measuringBar()) bar->SetCode(code);
}

FeatureControl* CQuovaleApp::GetCurrentFeature() {
    CTopoToolbar1* bar = measuringBar();
    return bar ? bar->GetFeatureControl() : nullptr;
}
