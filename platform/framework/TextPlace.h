#pragma once
// Where a window draws its text, for a check of the screen's layout that measures each text as it
// is drawn: a window that lays its text out its own way answers WM_GETTEXTPLACE (lParam a
// TextPlace*, nonzero when answered); the standard controls are known by their class.
#include "platform/framework/CString.h"
#include "platform/framework/GdiTypes.h"
#include "platform/framework/WindowTypes.h"

inline constexpr UINT WM_GETTEXTPLACE = 0x0372;
// The part of its client (lParam a RECT*, client pixels; nonzero when answered) where a window
// paints content of its own rather than its background, as a popup menu's items or a plot drawn in
// a dialog: the layout check leaves it out of what must show the background.
inline constexpr UINT WM_GETCONTENTAREA = 0x0373;

// The texts a window draws in boxes of its own rather than in child windows, as a list's rows
// (lParam a std::vector<TextItem>*, nonzero when answered), each measured as a control's text.
inline constexpr UINT WM_GETTEXTITEMS = 0x0374;

// The smallest character height (the font's size less its leading) of any text drawn, in pixels of
// the 96-dpi base screen, growing with the screen's density as the dialogs do: below it a handheld's
// text is not read at arm's length.
inline constexpr int kSmallestTextPixels = 8;
// The smallest height of a text's capitals as drawn, and the smallest side of a control's picture
// as drawn, in the same pixels: under them a handheld's text or icon is not made out at arm's length.
inline constexpr int kSmallestCapitalPixels = 7;
inline constexpr int kSmallestIconPixels = 12;
// The smallest character height a text is made smaller to, to fit its box: the program's face
// stands its capitals kSmallestCapitalPixels high at it.
inline constexpr int kSmallestFittedTextPixels = 10;

struct TextPlace {
    // How the text is drawn in its box: not at all, on one line (DT_END_ELLIPSIS shortens one that
    // does not fit), or broken at its blanks into lines.
    enum class Mode { None, Line, Wrap };
    Mode mode = Mode::None;
    // The window shortened the text itself to fit its box, ending it in "..." (one the renderer
    // shortens is told by DT_END_ELLIPSIS in format).
    bool shortened = false;
    // Client pixels: the box the text is drawn in, and the picture drawn beside or under it (empty
    // when none); the text must fit its box and keep off the picture.
    RECT box{0, 0, 0, 0};
    RECT image{0, 0, 0, 0};
    // DrawText's alignment flags for the box, and the font the text is drawn in (null: the window's).
    UINT format = 0;
    HFONT font = nullptr;
    // The character height the text is drawn at, pixels, when it is drawn in no font of the
    // framework's (a map's labels); 0: that of the font.
    int charHeight = 0;
};

struct TextItem {
    CString text;
    TextPlace place;
};
