#pragma once
// The layout of the screen as a walk sees it, written beside each of its shots: every shown
// window from the top one down, with its rectangle, its text, and where and how that text is
// drawn, measured with the window's own font by the same device context its painting uses, so
// that a check can tell a cut label, an overlap or a control outside its window without pixels.
//
// One window a line, fields separated by tabs:
//   index parent class id style left top right bottom cleft ctop cright cbottom mode
//   textWidth textHeight wordWidth wrappedHeight charHeight box(4) image(4) drawn(4) content(4) text
// Rectangles are screen pixels, left top right bottom; parent is the index of the parent's line,
// -1 for a top-level window. mode is how the window draws its text (platform/framework/TextPlace.h):
// "none", "line" or "wrap", or "cut" when it stands shortened to fit its box (ended in an ellipsis
// by the window or by the renderer); textWidth and textHeight are the text's extent on one line, wordWidth
// its widest word and wrappedHeight its height wrapped at the box's width, in pixels of the font
// the text is drawn in; charHeight is that font's character height (its size less its leading). box is where
// the text is drawn, image the picture beside it (0 0 0 0 when none) and drawn where the text stands in the
// box; content is where the window paints content of its own (WM_GETCONTENTAREA; 0 0 0 0 when none). Tabs and
// line ends of the text are written as \t and \n. A text a window draws in a box of its own (WM_GETTEXTITEMS,
// a list's row) follows the window's line as a line of class Item, id and style 0, whose rectangles are the
// box.
#include <filesystem>

class CScreenLayout {
public:
    // False when the file cannot be written.
    static bool Write(const std::filesystem::path& file);
};
