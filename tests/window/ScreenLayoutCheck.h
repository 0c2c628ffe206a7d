#pragma once
// The layout check of a walk's screens: what the headless run wrote at a shot (the screen and its
// window tree, program/app/CScreenLayout.h) against these rules, each broken one a finding:
// - text: a control's text fits the box it is drawn in, measured in the font it is drawn in: on one
//   line its extent, wrapped its widest word and its lines' height; an ellipsis is a cut too, in
//   the text or one the program ended the text in when it drew it shortened ("cut"). An
//   edit field scrolls its text and is not measured, nor is a top-level window's title. A text a
//   window draws in a box of its own (an option list's value) is measured the same way.
// - size: no text is drawn in characters smaller than the smallest legible
//   (platform/framework/TextPlace.h), scaled with the screen, and, measured on the screen as
//   drawn, no text's capitals are lower than the smallest legible capitals: from the top of its
//   highest glyph to its baseline, for a text with a capital or a digit and nothing below the
//   baseline; nor is a control's picture, where something is drawn in it, smaller across than the
//   smallest legible icon (both platform/framework/TextPlace.h, scaled with the screen); a text or
//   picture under a window above it, or beyond its parents' clients, is not measured.
// - labels: no two texts a window draws in boxes of its own (a map's labels) overlap, and none
//   is cut by the edge of the window, but for one that scrolls them.
// - picture: a control's text keeps off the picture it draws beside it, and the picture lies
//   within the control (an icon beyond a bar's edge is cut).
// - inside: a control lies inside its parent's client, a top-level window inside the screen; a
//   parent with a scroll bar scrolls its controls into sight, which may lie beyond its client.
// - overlap: no two shown controls of one parent overlap, but for a group box, which frames
//   others, and for two that share an edge pixel (the rounding of template units).
// - background: in a top-level window's client, what no shown control covers (nor a window above
//   it) is the window's background, the colour most of it has; where a window paints content of its
//   own (a view, a plot, a menu's items) it is a control of its own or says so
//   (WM_GETCONTENTAREA), and that content is left out.
#include "tests/window/XWindowDriver.h"

#include <filesystem>
#include <string>
#include <vector>

struct LayoutWindow {
    int index = 0;
    int parent = -1;
    std::string className;
    int id = 0;
    unsigned long style = 0;
    Area rect;
    Area client;
    std::string mode;
    int textWidth = 0;
    int textHeight = 0;
    int wordWidth = 0;
    int wrappedHeight = 0;
    int charHeight = 0;
    Area box;
    Area image;
    Area drawn;
    Area content;
    std::string text;
};

// The windows of a layout file, in its order (empty when it cannot be read).
std::vector<LayoutWindow> ReadLayout(const std::filesystem::path& file);

// The findings of the rules on a screen, one line each, naming the control by class, id and text.
std::vector<std::string> CheckLayout(const std::vector<LayoutWindow>& windows, const Frame& screen);
