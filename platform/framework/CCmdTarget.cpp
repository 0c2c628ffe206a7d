/*
 * Keeps a table of handlers and finds the one for a message, command, notification or reflected
 * message. The Map methods store entries through Add; OnCmdMsg, FindMessage and FindReflected walk
 * entries_ from the newest back and stop at the first match. Handlers run from inside the table,
 * so mapping more while one runs could move the storage under it; mapping belongs before dispatch.
 */
#include "platform/framework/CCmdTarget.h"

#include "platform/framework/WaitCursor.h"
#include "platform/framework/WindowMessages.h"
#include "platform/system/RegisteredMessage.h"

namespace {

// Inherits from several lambdas and joins their call operators into one overload set, so that
// std::visit picks the lambda by the type the variant holds.
template <class... Forms> struct Overloaded : Forms... { using Forms::operator()...; };
// Compilers before C++20's aggregate deduction (clang 14 among them) need the guide.
template <class... Forms> Overloaded(Forms...) -> Overloaded<Forms...>;

} // namespace

void CCmdTarget::Add(Kind kind, UINT msgOrCode, UINT first, UINT last, Handler handler) {
    entries_.push_back(Entry{kind, msgOrCode, first, last, std::move(handler)});
}

bool CCmdTarget::Run(const Handler& handler, UINT id, NMHDR* header, LRESULT* result) {
    // Each handler form needs its own lambda, even where the compiler would not miss it: without
    // the one for ReflectHandler, such a handler would convert to a NotifyHandler, its bool would
    // be lost and the answer would always be true.
    return std::visit(Overloaded{[](const MessageHandler&) { return false; },
                                 [](const UpdateHandler&) { return false; },
                                 [](const std::function<void()>& h) {
                                     h();
                                     return true;
                                 },
                                 [id](const CommandHandler& h) {
                                     h(id);
                                     return true;
                                 },
                                 [](const std::function<bool()>& h) { return h(); },
                                 [header, result](const NotifyHandler& h) {
                                     h(header, result);
                                     return true;
                                 },
                                 [header, result](const ReflectHandler& h) { return h(header, result); },
                                 [id, header, result](const NotifyRangeHandler& h) {
                                     h(id, header, result);
                                     return true;
                                 }},
                      handler);
}

void CCmdTarget::MapMessage(UINT msg, MessageHandler h) {
    Add(Kind::Message, msg, 0, 0, std::move(h));
}

void CCmdTarget::MapRegisteredMessage(const wchar_t* name, MessageHandler h) {
    UINT msg = RegisterWindowMessage(name);
    // Registration answers 0 on failure; the handler is then dropped instead of being mapped to
    // message 0, which is WM_NULL.
    if (msg) MapMessage(msg, std::move(h));
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> h) {
    Add(Kind::Command, 0, id, id, std::move(h));
}

void CCmdTarget::MapCommandRange(UINT first, UINT last, CommandHandler h) {
    Add(Kind::Command, 0, first, last, std::move(h));
}

void CCmdTarget::MapUpdateCommandUI(UINT id, UpdateHandler h) {
    MapUpdateCommandUIRange(id, id, std::move(h));
}

void CCmdTarget::MapUpdateCommandUIRange(UINT first, UINT last, UpdateHandler h) {
    Add(Kind::UpdateUI, 0, first, last, std::move(h));
}

void CCmdTarget::MapControl(UINT code, UINT id, std::function<void()> h) {
    Add(Kind::Control, code, id, id, std::move(h));
}

void CCmdTarget::MapControlRange(UINT code, UINT first, UINT last, CommandHandler h) {
    Add(Kind::Control, code, first, last, std::move(h));
}

void CCmdTarget::MapNotify(UINT code, UINT id, NotifyHandler h) {
    Add(Kind::Notify, code, id, id, std::move(h));
}

void CCmdTarget::MapNotifyRange(UINT code, UINT first, UINT last, NotifyRangeHandler h) {
    Add(Kind::Notify, code, first, last, std::move(h));
}

void CCmdTarget::MapControlReflect(UINT code, std::function<void()> h) {
    Add(Kind::ReflectControl, code, 0, 0, std::move(h));
}

void CCmdTarget::MapControlReflectEx(UINT code, std::function<bool()> h) {
    Add(Kind::ReflectControl, code, 0, 0, std::move(h));
}

void CCmdTarget::MapNotifyReflect(UINT code, NotifyHandler h) {
    Add(Kind::ReflectNotify, code, 0, 0, std::move(h));
}

void CCmdTarget::MapNotifyReflectEx(UINT code, ReflectHandler h) {
    Add(Kind::ReflectNotify, code, 0, 0, std::move(h));
}

void CCmdTarget::MapMessageReflect(UINT msg, MessageHandler h) {
    Add(Kind::ReflectMessage, msg, 0, 0, std::move(h));
}

bool CCmdTarget::OnCmdMsg(UINT id, int code, void* extra) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const Entry& e = *it;
        // Both ends are included, and a single id is stored as first == last. Message and
        // reflection entries hold 0 to 0, so id 0 gets past this test and the switch's default
        // passes over them.
        if (id < e.first || id > e.last) continue;
        switch (e.kind) {
        case Kind::Command:
            if (code == CN_QUERY_COMMAND) return true;
            if (code == CN_COMMAND || code == 1) {
                Run(e.handler, id, nullptr, nullptr);
                return true;
            }
            break;
        case Kind::Control:
            // BN_CLICKED and CN_COMMAND are both 0, so a click entry also serves as a command
            // handler; if one id has both kinds, the later entry wins.
            if (code == CN_QUERY_COMMAND && e.msgOrCode == BN_CLICKED) return true;
            // The sign test keeps the negative CN_ codes out: as a UINT, -2 would become
            // 0xFFFFFFFE and be compared as if it were a control's code.
            if (code >= 0 && UINT(code) == e.msgOrCode) {
                Run(e.handler, id, nullptr, nullptr);
                return true;
            }
            break;
        case Kind::UpdateUI:
            if (code == CN_UPDATE_COMMAND_UI) {
                std::get<UpdateHandler>(e.handler)(static_cast<CCmdUI*>(extra));
                return true;
            }
            break;
        case Kind::Notify:
            if (code == CN_NOTIFY) {
                auto* info = static_cast<NotifyInfo*>(extra);
                // An entry for another notification code does not end the search; older entries
                // for the same id still get their turn.
                if (info->header->code == e.msgOrCode) return Run(e.handler, id, info->header, info->result);
            }
            break;
        default:
            break;
        }
    }
    return false;
}

bool CCmdTarget::FindMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->kind == Kind::Message && it->msgOrCode == msg) {
            result = std::get<MessageHandler>(it->handler)(wp, lp);
            return true;
        }
    return false;
}

bool CCmdTarget::FindReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // Reflected messages are numbered WM_REFLECT_BASE plus the message the parent received, so
    // WM_REFLECT_BASE + WM_NOTIFY gives WM_NOTIFY here.
    UINT original = msg - WM_REFLECT_BASE;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const Entry& e = *it;
        if (original == WM_COMMAND && e.kind == Kind::ReflectControl && e.msgOrCode == HIWORD(wp)) {
            // Two answers leave here: the return value says an entry was found, and result says
            // whether the parent should be kept from seeing the notification. A void handler gives
            // 1; an Ex handler that returns false gives 0, yet the search still ends.
            result = Run(e.handler, 0, nullptr, nullptr);
            return true;
        }
        if (original == WM_NOTIFY && e.kind == Kind::ReflectNotify &&
            e.msgOrCode == reinterpret_cast<NMHDR*>(lp)->code) {
            LRESULT inner = 0;
            bool handled = Run(e.handler, 0, reinterpret_cast<NMHDR*>(lp), &inner);
            // For a reflected WM_NOTIFY, wp is the address where the handler's own LRESULT goes,
            // or 0 if there is none to fill; result is already taken by the handled flag.
            if (wp) *reinterpret_cast<LRESULT*>(wp) = inner;
            result = handled;
            return true;
        }
        if (e.kind == Kind::ReflectMessage && e.msgOrCode == original) {
            result = std::get<MessageHandler>(e.handler)(wp, lp);
            return true;
        }
    }
    return false;
}

void CCmdTarget::BeginWaitCursor() {
    WaitCursor::Begin();
}

void CCmdTarget::EndWaitCursor() {
    WaitCursor::End();
}
