/*
 * Implements the application object through which library code reaches the program. Construction
 * publishes the object and installs the model and computation hosts; InitInstance reroutes message
 * boxes and beeps, and ExitInstance and the destructor undo these steps. In between, the accessors
 * hand out objects made on first use, either here or by a derived class's hook. The remaining
 * services answer version, module, memory and font questions from a compiled-in table, the product
 * type and the process status.
 */
#include "shared-library/appbase/CQVBaseApp.h"

#include "Version.h"
#include "outside/pldatabase/Code4.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/framework/MessageBox.h"
#include "platform/system/Sound.h"
#include "shared-library/appbase/CAppModelHost.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"
#include "shared-library/appbase/CResourceModule.h"
#include "shared-library/computation/AppAlerts.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

CQVBaseApp* g_app = nullptr;
CAppModelHost g_modelHost;
CAppComputationHost g_computationHost;
CQVBaseDoc* templateDocument(CSingleDocTemplate* docTemplate) {
    return dynamic_cast<CQVBaseDoc*>(docTemplate->GetDocument());
}

// Shared by the whole process and never null: passing null to SetFirstDocumentLookup brings the
// default back, so GetProjDoc_Base calls it unchecked.
CQVBaseApp::FirstDocumentLookup g_firstDocument = templateDocument;

// The deliverables are built together, so each carries the version text compiled into it.
struct ModuleVersion {
    const wchar_t* name;
    const char* version;
};
const ModuleVersion kModules[] = {
    {L"qvtervo", PL_VERSION_QVTERVO},     {L"pltools", PL_VERSION_PLTOOLS},
    {L"varsel", PL_VERSION_VARSEL},       {L"splashtervo", PL_VERSION_SPLASHTERVO},
    {L"pldatabase", PL_VERSION_PLTOOLS},  {L"plgraphics", PL_VERSION_PLTOOLS},
    {L"plgraphics2", PL_VERSION_PLTOOLS}, {L"plimage", PL_VERSION_PLTOOLS},
    {L"plmap", PL_VERSION_PLTOOLS},       {L"plsurface", PL_VERSION_PLTOOLS},
    {L"plresources", PL_VERSION_PLTOOLS},
};

// The module's name without folder, "lib" prefix and extension, in small letters.
CString moduleBaseName(const CString& file) {
    CString name = file;
    // With one kind of separator a single search finds the end of the folder; without any,
    // ReverseFind gives -1 and Mid(0) keeps the whole text. The cut is at the first dot, and the
    // case is lowered before the prefix test, so "bin/LibPlMap.so.2" ends as "plmap".
    name.Replace(L'/', L'\\');
    name = name.Mid(name.ReverseFind(L'\\') + 1);
    const int dot = name.Find(L'.');
    if (dot >= 0) name = name.Left(dot);
    name.MakeLower();
    if (name.Left(3) == L"lib") name = name.Mid(3);
    return name;
}

// Kilobytes of a "Vm...:" line of the process status, 0 when missing.
long statusKilobytes(const std::string& status, const char* key) {
    const size_t at = status.find(key);
    if (at == std::string::npos) return 0;
    // strtol skips the blanks after the key and stops at the unit, so "VmRSS:   5120 kB" gives
    // 5120.
    return std::strtol(status.c_str() + at + std::strlen(key), nullptr, 10);
}

} // namespace

CQVBaseApp::CQVBaseApp() : CWinApp(L"Quovale"), hiDpi_(std::make_unique<CHiDpi>()) {
    assert(!g_app && "one application object per process");
    g_app = this;
    ModelHost::Install(&g_modelHost);
    ComputationHost::Install(&g_computationHost);
    // Texts load through the application (its language, its English library).
    CResourceModule::TextsChanged();
}

CQVBaseApp::~CQVBaseApp() {
    // The qualified call runs this class's version, since a derived part is already gone here.
    // When ExitInstance ran earlier, alertsInstalled_ is false and the handlers are not restored a
    // second time.
    CQVBaseApp::ExitInstance();
    codebase_.reset();
    // A host that someone else has installed since stays in place; only this file's own hosts are
    // withdrawn.
    if (&ModelHost::Current() == &g_modelHost) ModelHost::Install(nullptr);
    if (&ComputationHost::Current() == &g_computationHost) ComputationHost::Install(nullptr);
    if (g_app == this) g_app = nullptr;
    // Comes after g_app is cleared, so a text reloaded because of it no longer finds this
    // application.
    CResourceModule::TextsChanged();
}

BOOL CQVBaseApp::InitInstance() {
    // A second call would save the handlers installed here as the earlier ones, and ExitInstance
    // would then put those back instead of the real ones.
    if (alertsInstalled_) return TRUE;
    alertsInstalled_ = true;
    previousBox_ =
        SetAppMessageBoxHandler([](const CString& text, UINT type) { return AfxMessageBox(text, type); });
    previousBeep_ = SetAppMessageBeepHandler([](UINT type) { MessageBeep(type); });
    return TRUE;
}

int CQVBaseApp::ExitInstance() {
    if (alertsInstalled_) {
        alertsInstalled_ = false;
        SetAppMessageBoxHandler(std::move(previousBox_));
        SetAppMessageBeepHandler(std::move(previousBeep_));
    }
    return CWinApp::ExitInstance();
}

CQVBaseMainFrame* CQVBaseApp::GetMainFrame() const {
    if (mainFrame_) return mainFrame_;
    // Null when there is no main window or it is of another class, so callers have to check.
    return dynamic_cast<CQVBaseMainFrame*>(AfxGetMainWnd());
}

CQVBaseApp* CQVBaseApp::Current() {
    return g_app;
}

bool CQVBaseApp::RunsLandscape() {
    return g_app && g_app->IsLandscape() == 1;
}

Code4* CQVBaseApp::GetCodebase() {
    if (!codebase_) codebase_ = std::make_unique<Code4>(1);
    return codebase_.get();
}

void CQVBaseApp::SetFirstDocumentLookup(FirstDocumentLookup lookup) {
    g_firstDocument = lookup ? lookup : templateDocument;
}

CQVBaseDoc* CQVBaseApp::GetProjDoc_Base() const {
    CSingleDocTemplate* docTemplate = GetProjectDocTemplate();
    if (!docTemplate) return nullptr;
    return g_firstDocument(docTemplate);
}

StkManagerBase* CQVBaseApp::GetStakeManagerBase() {
    // The hook has to store its object in m_pStakeManager. The default stores nothing, so the
    // answer stays null and the hook is tried again on the next call. The two accessors below
    // follow the same pattern.
    if (!m_pStakeManager) InstantiateStakeManager();
    return m_pStakeManager;
}

TraverseCtrlBase* CQVBaseApp::GetTraverseCtrlBase() {
    if (!m_pTraverseCtrl) InstantiateTraverseCtrl();
    return m_pTraverseCtrl;
}

CSurveyUtilityBase* CQVBaseApp::UtilBase() {
    if (!m_pSurveyUtility) InstantiateSurveyUtility();
    return m_pSurveyUtility;
}

int CQVBaseApp::GetExeVersion(CString* version) const {
    return GetDllVersion(CString(L"QVTervo.exe"), version);
}

// Looks the name up in kModules without opening the file. An unknown module answers 0 and leaves
// version untouched; a null version just asks whether the module is known.
int CQVBaseApp::GetDllVersion(const CString& file, CString* version) const {
    const CString name = moduleBaseName(file);
    for (const ModuleVersion& m : kModules) {
        if (name != m.name) continue;
        if (version) {
            *version = CString(m.version);
            version->Trim();
        }
        return 1;
    }
    return 0;
}

int CQVBaseApp::CompareFileVersions(const CString* first, const CString* second) {
    if (!first || !second) return 0;
    // Keeps the text from the second dot on, so "7.1.250" and "8.0.250" both give ".250" and count
    // as equal. With fewer than two dots the whole text is compared.
    auto buildPart = [](const CString& v) {
        const int dot1 = v.Find(L'.');
        const int dot2 = dot1 < 0 ? -1 : v.Find(L'.', dot1 + 1);
        return dot2 < 0 ? v : v.Mid(dot2);
    };
    return buildPart(*first) == buildPart(*second) ? 1 : 0;
}

int CQVBaseApp::GetDllList(std::vector<CString>* list) {
    if (!list) return 1;
    const UINT product = GetProductType();
    const bool full = (product >= 1 && product <= 6) || product == 20 || product == 21;
    // Names are appended to whatever the list already holds. Products outside the chosen range get
    // just the resource library.
    if (full) {
        for (const wchar_t* name : {L"pldatabase.dll", L"plgraphics.dll", L"plgraphics2.dll", L"plimage.dll",
                                    L"plmap.dll", L"plsurface.dll", L"pltools.dll"})
            list->push_back(name);
    }
    list->push_back(L"plresources.dll");
    return 1;
}

CString CQVBaseApp::GetMemoryStatusStr() {
    if (processSlot_ == -1) processSlot_ = GetProcessSlot();
    if (memoryCheck_ == 0) return CString();
    std::ifstream in("/proc/self/status");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string status = buffer.str();
    // Resident pages stand for committed ones, the rest of the address space for reserved ones.
    const double committed = double(statusKilobytes(status, "VmRSS:"));
    const double virtualSize = double(statusKilobytes(status, "VmSize:"));
    // With 50000 kB resident and 120000 kB of address space, 70000 kB count as reserved: mode 1
    // prints "120.0CR", mode 2 "50.0C 70.0R". The divisor is 1000, not 1024.
    const double reserved = virtualSize > committed ? virtualSize - committed : 0.0;
    // The page size is divided first, giving kilobytes per page, for example 4 for 4096 bytes. If
    // the page count is unavailable sysconf gives -1, and the negative product is reported as 0
    // below.
    const long available = sysconf(_SC_AVPHYS_PAGES) * (sysconf(_SC_PAGESIZE) / 1024);
    const double freeKb = available > 0 ? double(available) : 0.0;
    CString text;
    switch (memoryCheck_) {
    case 1:
        text.Format(L"%.1fCR", (reserved + committed) / 1000.0);
        break;
    case 2:
        text.Format(L"%.1fC %.1fR", committed / 1000.0, reserved / 1000.0);
        break;
    default:
        text.Format(L"%.1fF", freeKb / 1000.0);
        break;
    }
    return text;
}

void CQVBaseApp::InitButtonFonts() {
    // Heights pass through the display scaling, weights do not. Running this again replaces both
    // fonts, so pointers taken earlier from the getters must not be kept across it.
    auto make = [this](int height, int weight) {
        auto font = std::make_unique<ButtonFont>();
        font->height = hiDpi_->ScaleY(height);
        font->weight = weight;
        font->face = L"Tahoma";
        return font;
    };
    fontLarge_ = make(15, 700);
    fontSmall_ = make(13, 400);
}
