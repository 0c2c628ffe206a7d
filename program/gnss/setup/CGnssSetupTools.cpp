/*
 * Runs two modal dialogs from the stack and returns their outcome through reference parameters,
 * which are written only when the task matched or the seed was accepted.
 */
#include "program/gnss/setup/CGnssSetupTools.h"

#include "program/gnss/G2.h"
#include "program/gnss/setup/CGPSDlgGlonassBias.h"
#include "program/gnss/setup/CGPSDlgSeed.h"

namespace GnssSetupTools {

bool RunTask(CGnssScreenServices::Task screen, G2& manager, CWnd* parent, int& result) {
    if (screen != CGnssScreenServices::Task::GlonassBias) return false;
    CGPSDlgGlonassBias dialog(manager, parent);
    result = int(dialog.DoModal());
    return true;
}

int RunSeed(G2& manager, int showPrecisions, const CString& title, G2DataPosition& position, CWnd* parent) {
    CGPSDlgSeed dialog(manager, parent);
    if (dialog.Run(showPrecisions, title) != 1) return 0;
    // Fills just the geodetic part of position.
    dialog.GetSeed(position.geodetic);
    return 1;
}

} // namespace GnssSetupTools
