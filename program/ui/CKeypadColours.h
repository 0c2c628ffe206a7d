#pragma once
// The soft keypad's two colours, as the application's settings hold them. The keypad reads them
// when it builds its keys; the application writes them when it loads or changes its settings.
#include "platform/system/Types.h"

class CKeypadColours {
public:
    static constexpr COLORREF kDefaultText = 0xFFFFFF;
    static constexpr COLORREF kDefaultBackground = 0x372F30;

    static COLORREF Text();
    static COLORREF Background();
    static void Set(COLORREF text, COLORREF background);
};
