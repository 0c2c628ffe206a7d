#pragma once
// The base of everything that takes commands: its handler table (the message map), filled in
// each class's constructor. Entries added later, by more derived classes, take precedence.
#include "platform/framework/CCmdUI.h"
#include "platform/framework/WindowTypes.h"

#include <functional>
#include <variant>
#include <vector>

// Notification codes of OnCmdMsg besides the WM_COMMAND codes.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;
inline constexpr int CN_NOTIFY = -2;
// Whether a command (or button click) handler exists, without running it.
inline constexpr int CN_QUERY_COMMAND = -3;

struct NotifyInfo {
    NMHDR* header;
    LRESULT* result;
};

class CCmdTarget {
public:
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
    using CommandHandler = std::function<void(UINT id)>;
    using UpdateHandler = std::function<void(CCmdUI*)>;
    using NotifyHandler = std::function<void(NMHDR*, LRESULT*)>;
    // A reflected notification handler returns true when the parent should not see it.
    using ReflectHandler = std::function<bool(NMHDR*, LRESULT*)>;
    using NotifyRangeHandler = std::function<void(UINT, NMHDR*, LRESULT*)>;

    virtual ~CCmdTarget() = default;

    // Commands (WM_COMMAND with code 0 or 1 from menus, buttons, accelerators), update-command-UI
    // and WM_NOTIFY records; true when a handler took it.
    virtual bool OnCmdMsg(UINT id, int code, void* extra);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor() {}

protected:
    void MapMessage(UINT msg, MessageHandler h);
    void MapRegisteredMessage(const wchar_t* name, MessageHandler h);
    void MapCommand(UINT id, std::function<void()> h);
    void MapCommandRange(UINT first, UINT last, CommandHandler h);
    void MapUpdateCommandUI(UINT id, UpdateHandler h);
    void MapUpdateCommandUIRange(UINT first, UINT last, UpdateHandler h);
    // A control's WM_COMMAND notification (BN_CLICKED, EN_CHANGE, CBN_SELCHANGE ...).
    void MapControl(UINT code, UINT id, std::function<void()> h);
    void MapControlRange(UINT code, UINT first, UINT last, CommandHandler h);
    void MapNotify(UINT code, UINT id, NotifyHandler h);
    void MapNotifyRange(UINT code, UINT first, UINT last, NotifyRangeHandler h);
    // Notifications this control sent, reflected back to it by its parent.
    void MapControlReflect(UINT code, std::function<void()> h);
    void MapControlReflectEx(UINT code, std::function<bool()> h);
    void MapNotifyReflect(UINT code, NotifyHandler h);
    void MapNotifyReflectEx(UINT code, ReflectHandler h);
    // Other messages reflected to the control (WM_CTLCOLOR*, WM_HSCROLL, WM_VSCROLL).
    void MapMessageReflect(UINT msg, MessageHandler h);

    // Looks up a plain or registered message; true when handled.
    bool FindMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    bool FindReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

private:
    enum class Kind {
        Message,
        Command,
        UpdateUI,
        Control,
        Notify,
        ReflectControl,
        ReflectNotify,
        ReflectMessage
    };
    // A handler kept in the form it was given, so that none is wrapped in another (each wrapping
    // is an allocation), and an entry holds one handler's room instead of one for every form.
    using Handler = std::variant<MessageHandler, UpdateHandler, std::function<void()>, CommandHandler,
                                 std::function<bool()>, NotifyHandler, ReflectHandler, NotifyRangeHandler>;
    struct Entry {
        Kind kind;
        UINT msgOrCode;
        UINT first;
        UINT last;
        Handler handler;
    };
    // Runs a command, notification or reflection handler; true when it took the notification.
    static bool Run(const Handler& handler, UINT id, NMHDR* header, LRESULT* result);
    void Add(Kind kind, UINT msgOrCode, UINT first, UINT last, Handler handler);
    std::vector<Entry> entries_;
};
