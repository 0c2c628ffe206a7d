#pragma once
// The check buttons of the group-code screens and the figure list show their state: raised when
// off, sunken on a pale face when on.
#include "shared-library/appbase/CBtn.h"

inline void ShowCheckState(CBtn& button) {
    button.DrawBorder(TRUE, FALSE);
    button.SetColor(CCeButtonST::BTNST_COLOR_BK_IN, RGB(255, 226, 140), FALSE);
}
