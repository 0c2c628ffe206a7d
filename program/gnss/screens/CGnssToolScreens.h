#pragma once
// The receiver status and tool screens the GNSS task menu and the measuring bar open: sky plot,
// position and receiver information. The command console is kept between runs.
#include "program/gnss/CGnssScreenServices.h"

class CGPSDlgTerminal;
class CWnd;
class G2;

namespace GnssToolScreens {
// Runs the screen of a task when it is one of these: true with its answer in result.
bool RunTask(CGnssScreenServices::Task screen, int argument, G2& manager, CWnd* parent, int& result);
// The sky plot of the measuring bar's satellite button.
int RunSkyPlot(G2& manager, CWnd* parent);
// The manager's console, made on first use; forgotten when the manager goes.
CGPSDlgTerminal& Console(G2& manager);
void ForgetConsole(G2& manager);
} // namespace GnssToolScreens
