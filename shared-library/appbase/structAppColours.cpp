#include "shared-library/appbase/structAppColours.h"

namespace {

constexpr COLORREF rgb(int r, int g, int b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}

// The system colours of the handheld's standard scheme.
constexpr COLORREF kBtnFace = rgb(192, 192, 192);
constexpr COLORREF kBtnText = rgb(0, 0, 0);
constexpr COLORREF kBtnShadow = rgb(128, 128, 128);
constexpr COLORREF kBtnHighlight = rgb(255, 255, 255);

} // namespace

structAppColours::structAppColours()
    : colour{kBtnFace,        kBtnFace, kBtnText, kBtnText,   kBtnText,
             rgb(192, 0, 41), kBtnFace, kBtnFace, kBtnShadow, kBtnHighlight} {}
