#include "program/geodesy/CGeodesyServices.h"

#include "program/ui/CPrompt.h"
#include "program/ui/CSurveyUtilityServices.h"

#include <atomic>

namespace {

CGeodesyServices g_defaults;
std::atomic<CGeodesyServices*> g_current{nullptr};

} // namespace

void CGeodesyServices::ShowMessage(const CString& title, const CString& text) {
    CSurveyUtilityServices::Get().ShowMessage(title, text, CString());
}

int CGeodesyServices::AskYesNoWithCheck(const CString& title, const CString& text, const CString& checkText,
                                        int& checked) {
    CPrompt prompt(title);
    const int answer = prompt.AskYesNo(text, 1, checkText);
    checked = prompt.m_checkState;
    return answer == 1 ? 1 : 0;
}

CGeodesyServices& CGeodesyServices::Get() {
    CGeodesyServices* current = g_current.load();
    return current ? *current : g_defaults;
}

void CGeodesyServices::Set(CGeodesyServices* services) {
    g_current.store(services);
}
