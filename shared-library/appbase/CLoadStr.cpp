#include "shared-library/appbase/CLoadStr.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CResourceModule.h"

namespace {

bool loadCurrent(UINT id, CString& text) {
    const auto found = CResourceModule::Current()->LoadString(id);
    if (!found) return false;
    text = *found;
    return true;
}

} // namespace

CLoadStr::CLoadStr(UINT id) {
    const CQVBaseApp* app = CQVBaseApp::Current();
    if (!app || !CResourceModule::Current()) {
        CString::operator=(L"Language resource file not loaded correctly.");
        return;
    }
    if (loadCurrent(id, *this)) return;
    if (!app->IsLanguageEnglish() && LoadFromEnglishDll(id)) return;
    Format(L"Resource string id : %d unknown.", id);
}

CLoadStr::CLoadStr(UINT id, const CString& fallback) {
    const CQVBaseApp* app = CQVBaseApp::Current();
    if (!app || !CResourceModule::Current()) {
        CString::operator=(L"Corrupt Installation, missing plresources.dll");
        return;
    }
    if (loadCurrent(id, *this)) {
        // An empty fallback keeps the table's text, so the result is never blank.
        if (app->IsLanguageEnglish() && !fallback.IsEmpty()) CString::operator=(fallback);
        return;
    }
    if (!app->IsLanguageEnglish() && LoadFromEnglishDll(id)) return;
    if (!fallback.IsEmpty()) {
        CString::operator=(fallback);
        return;
    }
    Format(L"Unknown resource string id : %d\n", id);
}

int CLoadStr::LoadFromEnglishDll(UINT id) {
    CString::operator=(L"LoadString from English Resources Failed.");
    CResourceModule* english = CQVBaseApp::Current()->GetResourceHandleImage();
    if (!english) return 0;
    // Straight from the English module: made current for the load, it would count as a change
    // of the texts and drop every kept one.
    const auto found = english->LoadString(id);
    if (!found) return 0;
    CString::operator=(*found);
    return 1;
}
