#pragma once
// One party that wants to hear of an event: a message number and two parameters.
#include "platform/system/Types.h"

class CObserver {
public:
    CObserver() = default;
    CObserver(const CObserver&) {}
    CObserver& operator=(const CObserver&) { return *this; }
    virtual ~CObserver() = default;

    virtual void Notify(UINT message, UINT wParam, UINT lParam) = 0;
};
