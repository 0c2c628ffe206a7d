/*
 * Runs the receiver tool screens and reports through the return value whether a task was one of
 * them, with the screen's own answer in result. The dialogs are built for one run, except the
 * console: it lives in a map keyed by the manager's address, so it is the same object at each run.
 * Console and ForgetConsole share that map without a lock, so they belong on one thread.
 */
#include "program/gnss/screens/CGnssToolScreens.h"

#include "program/gnss/screens/CGPSDlgDatumInfo.h"
#include "program/gnss/screens/CGPSDlgInfo.h"
#include "program/gnss/screens/CGPSDlgLogCtrl.h"
#include "program/gnss/screens/CGPSDlgLogCtrlCHC.h"
#include "program/gnss/screens/CGPSDlgNMEA.h"
#include "program/gnss/screens/CGPSDlgSkyPlot.h"
#include "program/gnss/screens/CGPSDlgTerminal.h"

#include <map>
#include <memory>

namespace GnssToolScreens {

namespace {
// One console per manager, kept for the life of the program.
std::map<G2*, std::unique_ptr<CGPSDlgTerminal>>& consoles() {
    static std::map<G2*, std::unique_ptr<CGPSDlgTerminal>> kept;
    return kept;
}
} // namespace

CGPSDlgTerminal& Console(G2& manager) {
    // Indexing adds an empty entry for a new manager, which the next line fills.
    auto& console = consoles()[&manager];
    if (!console) console = std::make_unique<CGPSDlgTerminal>(manager);
    return *console;
}

void ForgetConsole(G2& manager) {
    // Destroys the console, so references from Console end here; without an entry nothing happens.
    // A later manager at the same address then starts with a new console.
    consoles().erase(&manager);
}

bool RunTask(CGnssScreenServices::Task screen, int argument, G2& manager, CWnd* parent, int& result) {
    using Task = CGnssScreenServices::Task;
    switch (screen) {
    case Task::ReceiverInfo: {
        CGPSDlgInfo dialog(manager, parent);
        result = int(dialog.DoModal());
        return true;
    }
    case Task::DatumInfo: {
        CGPSDlgDatumInfo dialog(manager, parent);
        result = int(dialog.DoModal());
        return true;
    }
    case Task::RawLogging: {
        if (argument == 1) {
            CGPSDlgLogCtrlCHC slots(manager, parent);
            result = int(slots.DoModal());
            return true;
        }
        CGPSDlgLogCtrl dialog(manager, parent);
        result = int(dialog.DoModal());
        return true;
    }
    case Task::NmeaOutput: {
        CGPSDlgNMEA dialog(manager, parent);
        result = int(dialog.DoModal());
        return true;
    }
    case Task::Console: {
        CGPSDlgTerminal& console = Console(manager);
        console.DoModal();
        // The answer comes from the console's reset mark, not from how the dialog was closed.
        result = console.GetResetMark() == 1 ? 1 : CGnssScreenServices::kCancel;
        return true;
    }
    default:
        // Here result stays as the caller set it.
        return false;
    }
}

int RunSkyPlot(G2& manager, CWnd* parent) {
    CGPSDlgSkyPlot dialog(manager, parent);
    return int(dialog.DoModal());
}

} // namespace GnssToolScreens
