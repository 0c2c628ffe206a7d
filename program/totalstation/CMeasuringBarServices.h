#pragma once
// What the total-station driver needs of the measuring bar: the bar's window, told with WM_MOVE
// (both parameters 0) whenever the connection or lock state may have changed so that it reads
// them again, and the bar's attachment to a driver that has just connected. The measuring bar
// installs its own; until then (and in tests) there is no bar and nothing is told.
#include "platform/framework/WindowTypes.h"

class T2;

class CMeasuringBarServices {
public:
    virtual ~CMeasuringBarServices() = default;

    // Null while there is no bar. Read from the driver's threads.
    virtual HWND GetBarWindow() { return nullptr; }
    virtual void Attach(T2& driver) {}

    static CMeasuringBarServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CMeasuringBarServices* services);
};
