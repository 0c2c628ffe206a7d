#pragma once
// Scripted answers for modal dialogs and message boxes, for tests. A responder is used once,
// by the next modal dialog it matches; it operates the dialog while its loop is about to run.
#include "platform/framework/CString.h"

#include <functional>
#include <typeinfo>
#include <vector>

class CDialog;

class ModalResponders {
public:
    using DialogResponder = std::function<void(CDialog&)>;
    using Matcher = std::function<bool(CDialog&)>;
    using BoxResponder = std::function<int(const CString& text, const CString& caption, UINT type)>;

    static void AnswerDialog(UINT templateId, DialogResponder responder);
    template <class T> static void AnswerDialogOfClass(DialogResponder responder) {
        Add([](CDialog& d) { return dynamic_cast<T*>(&d) != nullptr; }, std::move(responder));
    }
    static void Add(Matcher matcher, DialogResponder responder);
    static void AnswerMessageBox(BoxResponder responder);
    static void AnswerMessageBox(int result);

    // When set, a modal dialog or box that no responder answers ends itself once the loop is idle
    // (a box with its cancel answer, a dialog with IDCANCEL) and is recorded, so a test cannot hang.
    static void SetEndUnanswered(bool on);
    static bool EndUnanswered();
    static void RecordUnanswered(const CString& what);
    static std::vector<CString> Unanswered();
    static void Clear();

    // Called by the framework: true when a responder took the dialog or box.
    static bool RunFor(CDialog& dialog);
    static bool AnswerBox(const CString& text, const CString& caption, UINT type, int& result);
};
