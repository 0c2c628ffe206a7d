#include "program/ui/CKeypadColours.h"

#include <atomic>

namespace {

std::atomic<COLORREF> textColour{CKeypadColours::kDefaultText};
std::atomic<COLORREF> backgroundColour{CKeypadColours::kDefaultBackground};

} // namespace

COLORREF CKeypadColours::Text() {
    return textColour;
}

COLORREF CKeypadColours::Background() {
    return backgroundColour;
}

void CKeypadColours::Set(COLORREF text, COLORREF background) {
    textColour = text;
    backgroundColour = background;
}
