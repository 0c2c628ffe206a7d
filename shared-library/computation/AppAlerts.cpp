#include "shared-library/computation/AppAlerts.h"

#include <cstdio>
#include <utility>

namespace {

MessageBoxHandler& boxHandler() {
    static MessageBoxHandler handler;
    return handler;
}

MessageBeepHandler& beepHandler() {
    static MessageBeepHandler handler;
    return handler;
}

} // namespace

int AppMessageBox(const CString& text, UINT type) {
    if (boxHandler()) return boxHandler()(text, type);
    std::fprintf(stderr, "%s\n", text.utf8().c_str());
    return 1;
}

void AppMessageBeep(UINT type) {
    if (beepHandler()) beepHandler()(type);
}

MessageBoxHandler SetAppMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(boxHandler(), std::move(handler));
}

MessageBeepHandler SetAppMessageBeepHandler(MessageBeepHandler handler) {
    return std::exchange(beepHandler(), std::move(handler));
}
