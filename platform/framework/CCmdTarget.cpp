#include "platform/framework/CCmdTarget.h"

#include "platform/framework/WaitCursor.h"
#include "platform/framework/WindowMessages.h"
#include "platform/system/RegisteredMessage.h"

void CCmdTarget::MapMessage(UINT msg, MessageHandler h) {
    entries_.push_back(Entry{Kind::Message, msg, 0, 0, std::move(h), {}, {}, {}});
}

void CCmdTarget::MapRegisteredMessage(const wchar_t* name, MessageHandler h) {
    UINT msg = RegisterWindowMessage(name);
    if (msg) MapMessage(msg, std::move(h));
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> h) {
    MapCommandRange(id, id, [h = std::move(h)](UINT) { h(); });
}

void CCmdTarget::MapCommandRange(UINT first, UINT last, CommandHandler h) {
    entries_.push_back(Entry{Kind::Command, 0, first, last, {}, std::move(h), {}, {}});
}

void CCmdTarget::MapUpdateCommandUI(UINT id, UpdateHandler h) {
    MapUpdateCommandUIRange(id, id, std::move(h));
}

void CCmdTarget::MapUpdateCommandUIRange(UINT first, UINT last, UpdateHandler h) {
    entries_.push_back(Entry{Kind::UpdateUI, 0, first, last, {}, {}, std::move(h), {}});
}

void CCmdTarget::MapControl(UINT code, UINT id, std::function<void()> h) {
    MapControlRange(code, id, id, [h = std::move(h)](UINT) { h(); });
}

void CCmdTarget::MapControlRange(UINT code, UINT first, UINT last, CommandHandler h) {
    entries_.push_back(Entry{Kind::Control, code, first, last, {}, std::move(h), {}, {}});
}

void CCmdTarget::MapNotify(UINT code, UINT id, NotifyHandler h) {
    MapNotifyRange(code, id, id, [h = std::move(h)](UINT, NMHDR* n, LRESULT* r) { h(n, r); });
}

void CCmdTarget::MapNotifyRange(UINT code, UINT first, UINT last,
                                std::function<void(UINT, NMHDR*, LRESULT*)> h) {
    entries_.push_back(
        Entry{Kind::Notify, code, first, last, {}, {}, {}, [h = std::move(h)](UINT id, NMHDR* n, LRESULT* r) {
                  h(id, n, r);
                  return true;
              }});
}

void CCmdTarget::MapControlReflect(UINT code, std::function<void()> h) {
    MapControlReflectEx(code, [h = std::move(h)] {
        h();
        return true;
    });
}

void CCmdTarget::MapControlReflectEx(UINT code, std::function<bool()> h) {
    entries_.push_back(
        Entry{Kind::ReflectControl, code, 0, 0, {}, {}, {}, [h = std::move(h)](UINT, NMHDR*, LRESULT*) {
                  return h();
              }});
}

void CCmdTarget::MapNotifyReflect(UINT code, NotifyHandler h) {
    MapNotifyReflectEx(code, [h = std::move(h)](NMHDR* n, LRESULT* r) {
        h(n, r);
        return true;
    });
}

void CCmdTarget::MapNotifyReflectEx(UINT code, ReflectHandler h) {
    entries_.push_back(
        Entry{Kind::ReflectNotify, code, 0, 0, {}, {}, {}, [h = std::move(h)](UINT, NMHDR* n, LRESULT* r) {
                  return h(n, r);
              }});
}

void CCmdTarget::MapMessageReflect(UINT msg, MessageHandler h) {
    entries_.push_back(Entry{Kind::ReflectMessage, msg, 0, 0, std::move(h), {}, {}, {}});
}

bool CCmdTarget::OnCmdMsg(UINT id, int code, void* extra) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const Entry& e = *it;
        if (id < e.first || id > e.last) continue;
        switch (e.kind) {
        case Kind::Command:
            if (code == CN_QUERY_COMMAND) return true;
            if (code == CN_COMMAND || code == 1) {
                e.command(id);
                return true;
            }
            break;
        case Kind::Control:
            if (code == CN_QUERY_COMMAND && e.msgOrCode == BN_CLICKED) return true;
            if (code >= 0 && UINT(code) == e.msgOrCode) {
                e.command(id);
                return true;
            }
            break;
        case Kind::UpdateUI:
            if (code == CN_UPDATE_COMMAND_UI) {
                e.update(static_cast<CCmdUI*>(extra));
                return true;
            }
            break;
        case Kind::Notify:
            if (code == CN_NOTIFY) {
                auto* info = static_cast<NotifyInfo*>(extra);
                if (info->header->code == e.msgOrCode) return e.notify(id, info->header, info->result);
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
            result = it->message(wp, lp);
            return true;
        }
    return false;
}

bool CCmdTarget::FindReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    UINT original = msg - WM_REFLECT_BASE;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const Entry& e = *it;
        if (original == WM_COMMAND && e.kind == Kind::ReflectControl && e.msgOrCode == HIWORD(wp)) {
            result = e.notify(0, nullptr, nullptr);
            return true;
        }
        if (original == WM_NOTIFY && e.kind == Kind::ReflectNotify &&
            e.msgOrCode == reinterpret_cast<NMHDR*>(lp)->code) {
            LRESULT inner = 0;
            bool handled = e.notify(0, reinterpret_cast<NMHDR*>(lp), &inner);
            if (wp) *reinterpret_cast<LRESULT*>(wp) = inner;
            result = handled;
            return true;
        }
        if (e.kind == Kind::ReflectMessage && e.msgOrCode == original) {
            result = e.message(wp, lp);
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
