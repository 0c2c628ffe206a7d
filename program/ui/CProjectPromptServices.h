#pragma once
// The boxes the project's classes show: information boxes and yes/no questions through the
// program's prompt. Tests put their own in place with Install() to see what was shown and to
// answer; null puts the prompt back.
#include "platform/framework/CString.h"

class CProjectPromptServices {
public:
    virtual ~CProjectPromptServices() = default;
    static CProjectPromptServices& Current();
    static void Install(CProjectPromptServices* prompts);

    virtual void ShowMessage(const CString& title, const CString& message);
    // 1 for yes.
    virtual int AskYesNo(const CString& title, const CString& message);
    // A question of three buttons, captioned first, third and second from the left: the choice.
    enum Choice { kSecondChoice = 0, kFirstChoice = 1, kThirdChoice = 2 };
    virtual int AskThreeWay(const CString& title, const CString& message, const CString& first,
                            const CString& third, const CString& second);
    // A one-button box with a check box preset to checked; the check box's final state.
    virtual int ShowSingleChoice(const CString& title, const CString& message, const CString& checkText,
                                 int checked);
};
