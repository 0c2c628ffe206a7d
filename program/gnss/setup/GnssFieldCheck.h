#pragma once
// The checks of what the GNSS set-up screens take from the user or from a caster before it goes
// into the profile or into a receiver, modem or caster command: nothing is cut to fit, a refusal
// says why.
#include "platform/framework/CString.h"
#include "program/gnssdata/structProfileG2.h"

class GnssFieldCheck {
public:
    // The longest mountpoint name a profile holds (its field keeps a terminating zero).
    static constexpr int kMountpointBytes = 99;

    // 1 when the text is four point-separated numbers 0 to 255 and nothing else.
    static int IsDottedAddress(const CString& text);
    // A source-table mountpoint that may be stored and sent: 1 to 99 printable 8-bit characters
    // without blanks, "/" or "?".
    static int CheckMountpoint(const CString& name, CString* why);
    // Text that a driver puts into a receiver or modem command: no control characters and no
    // character beyond 8 bits; at most maxLength characters.
    static int CheckCommandText(const CString& text, int maxLength, CString* why);
    // A typed port: empty or 0 is "not set" (0); otherwise 1 to 65535. 0 when refused, port
    // unchanged.
    static int ParsePort(const CString& text, GnssTcpPort& port, CString* why);
    // A port as the screens show it: empty when not set.
    static CString PortText(GnssTcpPort port);
};
