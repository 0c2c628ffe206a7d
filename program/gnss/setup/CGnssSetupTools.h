#pragma once
// The receiver set-up screens the GNSS task menu opens: the GLONASS bias settings and the seed
// position.
#include "platform/framework/CString.h"
#include "program/gnss/CGnssScreenServices.h"

class G2DataPosition;

namespace GnssSetupTools {
// Runs the screen of a task when it is one of these: true with its answer in result.
bool RunTask(CGnssScreenServices::Task screen, G2& manager, CWnd* parent, int& result);
// The seed position screen with or without its precision rows and a title (empty: its own); 1
// with the position entered copied into position.
int RunSeed(G2& manager, int showPrecisions, const CString& title, G2DataPosition& position, CWnd* parent);
} // namespace GnssSetupTools
