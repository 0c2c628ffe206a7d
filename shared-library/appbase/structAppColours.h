#pragma once
// The colour scheme of the program's buttons; the standard button reads members 3 to 8.
#include "platform/system/Types.h"

struct structAppColours {
    structAppColours();

    COLORREF colour[10];
};
