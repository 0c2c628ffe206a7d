/*
 * Keeps two queues of scripted answers, one for dialogs and one for message boxes, in a single
 * state shared by the whole process. They are filled beforehand; RunFor and AnswerBox take one
 * entry out and run it, or return false when there is none to take. Dialogs are picked by matcher,
 * the earliest added first, and boxes strictly in the order added.
 */
#include "platform/framework/ModalResponders.h"

#include "platform/framework/CDialog.h"

#include <deque>

namespace {

struct DialogEntry {
    ModalResponders::Matcher matcher;
    ModalResponders::DialogResponder responder;
};

struct Responders {
    std::deque<DialogEntry> dialogs;
    std::deque<ModalResponders::BoxResponder> boxes;
    bool endUnanswered = false;
    std::vector<CString> unanswered;
};

Responders& responders() {
    static Responders r;
    return r;
}

} // namespace

void ModalResponders::AnswerDialog(UINT templateId, DialogResponder responder) {
    Add([templateId](CDialog& d) { return d.GetTemplateId() == templateId; }, std::move(responder));
}

void ModalResponders::Add(Matcher matcher, DialogResponder responder) {
    responders().dialogs.push_back(DialogEntry{std::move(matcher), std::move(responder)});
}

void ModalResponders::AnswerMessageBox(BoxResponder responder) {
    responders().boxes.push_back(std::move(responder));
}

void ModalResponders::AnswerMessageBox(int result) {
    AnswerMessageBox([result](const CString&, const CString&, UINT) { return result; });
}

void ModalResponders::SetEndUnanswered(bool on) {
    responders().endUnanswered = on;
}

bool ModalResponders::EndUnanswered() {
    return responders().endUnanswered;
}

void ModalResponders::RecordUnanswered(const CString& what) {
    responders().unanswered.push_back(what);
}

std::vector<CString> ModalResponders::Unanswered() {
    return responders().unanswered;
}

// Leaves endUnanswered as it is; that changes only through SetEndUnanswered.
void ModalResponders::Clear() {
    Responders& r = responders();
    r.dialogs.clear();
    r.boxes.clear();
    r.unanswered.clear();
}

bool ModalResponders::RunFor(CDialog& dialog) {
    auto& list = responders().dialogs;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!it->matcher(dialog)) continue;
        // Taken out of the list before it runs: the responder may add others or open another modal
        // dialog, which would invalidate the iterator or match this entry again.
        DialogResponder responder = std::move(it->responder);
        list.erase(it);
        responder(dialog);
        return true;
    }
    return false;
}

bool ModalResponders::AnswerBox(const CString& text, const CString& caption, UINT type, int& result) {
    auto& list = responders().boxes;
    if (list.empty()) return false;
    // Removed before the call as well, so a box opened by the responder gets the next answer.
    BoxResponder responder = std::move(list.front());
    list.pop_front();
    result = responder(text, caption, type);
    return true;
}
