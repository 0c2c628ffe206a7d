#include "program/ui/CProjectPromptServices.h"

#include "program/ui/CPrompt.h"

namespace {
CProjectPromptServices g_default;
CProjectPromptServices* g_current = &g_default;
} // namespace

CProjectPromptServices& CProjectPromptServices::Current() {
    return *g_current;
}
void CProjectPromptServices::Install(CProjectPromptServices* prompts) {
    g_current = prompts ? prompts : &g_default;
}

void CProjectPromptServices::ShowMessage(const CString& title, const CString& message) {
    CPrompt box(title);
    box.ShowMessage(message);
}

int CProjectPromptServices::AskYesNo(const CString& title, const CString& message) {
    CPrompt box(title);
    return box.AskYesNo(message) == 1 ? 1 : 0;
}

int CProjectPromptServices::AskThreeWay(const CString& title, const CString& message, const CString& first,
                                        const CString& third, const CString& second) {
    CPrompt box(title);
    box.SetOkButton(first);
    box.SetThirdButton(third);
    box.SetCancelButton(second);
    const int answer = box.ShowTextAllButtons(message);
    return answer == 1 ? kFirstChoice : answer == CPrompt::kThirdResult ? kThirdChoice : kSecondChoice;
}

int CProjectPromptServices::ShowSingleChoice(const CString& title, const CString& message,
                                             const CString& checkText, int checked) {
    CPrompt box(title);
    box.m_checkState = checked ? 1 : 0;
    box.ShowSingleChoice(message, checkText);
    return box.m_checkState ? 1 : 0;
}
