#include "tests/window/ScreenLayoutCheck.h"

#include "platform/framework/TextPlace.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr unsigned long kGroupBoxKind = 0x7;
constexpr unsigned long kButtonKindMask = 0xF;
// A pixel of text's antialiasing may fall on the box's edge.
constexpr int kTextSlack = 1;
// The end of a text cut by an ellipsis (U+2026 in UTF-8).
constexpr const char* kEllipsis = "\xE2\x80\xA6";

bool empty(const Area& a) {
    return a.width <= 0 || a.height <= 0;
}

bool intersect(const Area& a, const Area& b) {
    return !empty(a) && !empty(b) && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Two controls that share no more than an edge pixel only adjoin.
bool overlap(const Area& a, const Area& b) {
    const Area shrunk{a.x + 1, a.y + 1, a.width - 2, a.height - 2};
    return intersect(shrunk, b);
}

bool inside(const Area& inner, const Area& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The part of a that lies within b.
Area clipped(const Area& a, const Area& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width),
              bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool contains(const Area& a, int x, int y) {
    return x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height;
}

Area readRect(std::istream& in) {
    int l = 0, t = 0, r = 0, b = 0;
    in >> l >> t >> r >> b;
    return {l, t, r - l, b - t};
}

std::string rectText(const Area& a) {
    return std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.width) + "x" +
           std::to_string(a.height);
}

std::string nameOf(const LayoutWindow& w) {
    return w.className + " " + std::to_string(w.id) + " \"" + w.text + "\" at " + rectText(w.rect);
}

// A text a window draws in a box of its own: measured, but laid out and clipped by that window.
bool isItem(const LayoutWindow& w) {
    return w.className == "Item";
}

bool isGroupBox(const LayoutWindow& w) {
    return w.className == "Button" && (w.style & kButtonKindMask) == kGroupBoxKind;
}

void checkText(const LayoutWindow& w, std::vector<std::string>& out) {
    if (w.parent < 0 || w.mode == "none" || w.text.empty()) return;
    const bool wrap = w.mode == "wrap";
    const int width = wrap ? w.wordWidth : w.textWidth;
    const int height = wrap ? w.wrappedHeight : w.textHeight;
    if (w.mode == "cut")
        out.push_back("text: " + nameOf(w) + " is drawn shortened to fit its box of " + rectText(w.box));
    else if (width > w.box.width + kTextSlack || height > w.box.height + kTextSlack)
        out.push_back("text: " + nameOf(w) + " needs " + std::to_string(width) + "x" +
                      std::to_string(height) + (wrap ? " wrapped" : " on one line") + " in a box of " +
                      rectText(w.box));
    else if (w.text.find(kEllipsis) != std::string::npos)
        out.push_back("text: " + nameOf(w) + " is cut by an ellipsis");
    if (intersect(w.drawn, w.image))
        out.push_back("picture: the text of " + nameOf(w) + " at " + rectText(w.drawn) +
                      " lies over its picture at " + rectText(w.image));
}

// A control's picture lies within the control: one beyond its edge is cut where it is drawn.
void checkPicture(const LayoutWindow& w, std::vector<std::string>& out) {
    if (w.parent >= 0 && !empty(w.image) && !inside(w.image, w.rect))
        out.push_back("picture: the picture of " + nameOf(w) + " at " + rectText(w.image) +
                      " is cut by the control's edge");
}

// A window holding a shown scroll bar scrolls its controls: those beyond its client are out of
// sight until scrolled to, not cut.
bool scrolls(const std::vector<LayoutWindow>& windows, const LayoutWindow& parent) {
    return std::any_of(windows.begin(), windows.end(), [&](const LayoutWindow& w) {
        return w.parent == parent.index && w.className == "ScrollBar";
    });
}

// A window with a scroll bar of its own scrolls the texts it draws: one beyond its client's edge
// is on its way into sight, not cut.
constexpr unsigned long kScrollStyles = 0x00300000;
bool scrollsItems(const std::vector<LayoutWindow>& windows, const LayoutWindow& parent) {
    return (parent.style & kScrollStyles) != 0 || scrolls(windows, parent);
}

// The base screen's shorter side: the smallest text grows with the screen from it.
constexpr int kBaseSide = 240;

int scaled(int basePixels, const Frame& screen) {
    return basePixels * std::min(screen.width, screen.height) / kBaseSide;
}

// A text drawn on the screen: a control's (but an edit field's, whose font its painting does not
// report) or one a window draws in a box of its own.
bool drawsText(const LayoutWindow& w) {
    return w.parent >= 0 && !w.text.empty() && (w.mode != "none" || isItem(w));
}

std::uint32_t pixelAt(const Frame& screen, int x, int y) {
    return screen.pixels[size_t(y) * size_t(screen.width) + size_t(x)];
}

int distance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// The colour most pixels of the area have.
std::uint32_t commonColour(const Frame& screen, const Area& area) {
    std::map<std::uint32_t, int> colours;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            ++colours[pixelAt(screen, x, y)];
    return std::max_element(colours.begin(), colours.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

// Which pixels of the area are drawn on its background: those at least half as far from it as
// the farthest (antialiasing's faint edges are not the glyph), and never mere noise.
constexpr int kLeastInk = 40;
std::vector<bool> inkOf(const Frame& screen, const Area& area, std::uint32_t background) {
    int farthest = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            farthest = std::max(farthest, distance(pixelAt(screen, x, y), background));
    const int least = std::max(kLeastInk, (farthest + 1) / 2);
    std::vector<bool> ink(size_t(area.width) * size_t(area.height));
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            ink[size_t(y) * size_t(area.width) + size_t(x)] =
                distance(pixelAt(screen, area.x + x, area.y + y), background) >= least;
    return ink;
}

// A text whose capitals can be measured on the screen: one with a capital or a digit, and no
// glyph that reaches below the baseline (whose bottom would pass for it).
bool measurable(const std::string& text) {
    const std::string below = "gjpqyQ,;()[]{}|@$_/";
    const bool tall = std::any_of(text.begin(), text.end(),
                                  [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
    return tall && text.find_first_of(below) == std::string::npos;
}

// The height of a line's capitals as drawn in the area, pixels: from the top of its highest
// glyph to the bottom of its lowest (the baseline, in a text that reaches no lower); 0 when
// nothing is drawn there.
int capitalHeight(const Frame& screen, const Area& line) {
    const std::vector<bool> ink = inkOf(screen, line, commonColour(screen, line));
    int top = -1, bottom = -1;
    for (int y = 0; y < line.height; ++y)
        for (int x = 0; x < line.width; ++x)
            if (ink[size_t(y) * size_t(line.width) + size_t(x)]) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// Where a text's lines stand on the screen: the block it is drawn in (a label's box), one slot
// as high as the font's line a line.
std::vector<Area> lineSlots(const LayoutWindow& w) {
    const Area block = empty(w.drawn) ? w.box : w.drawn;
    // The layout file writes a line end as "\n": the text's extent counts a line after each.
    int lines = 1;
    for (size_t at = w.text.find("\\n"); at != std::string::npos; at = w.text.find("\\n", at + 2))
        ++lines;
    // A single line stands in the whole block (a label drawn in a font the layout does not name).
    if (lines == 1 && w.mode != "wrap") return {block};
    const int lineHeight = std::max(1, w.textHeight / lines);
    std::vector<Area> out;
    for (int top = block.y; top + lineHeight / 2 < block.y + block.height; top += lineHeight)
        out.push_back({block.x, top, block.width, std::min(lineHeight, block.y + block.height - top)});
    return out;
}

// The part of the screen where a window's pixels show: within its ancestors' clients and under
// no top-level window above its own.
struct Sight {
    const std::vector<LayoutWindow>& windows;
    const std::vector<const LayoutWindow*>& above;
    const Frame& screen;

    bool shows(const LayoutWindow& w, const Area& a) const {
        if (empty(a) || !inside(a, {0, 0, screen.width, screen.height})) return false;
        int own = w.index;
        for (int p = w.parent; p >= 0; p = windows[size_t(p)].parent) {
            if (!inside(a, windows[size_t(p)].client)) return false;
            own = p;
        }
        return std::none_of(above.begin(), above.end(), [&](const LayoutWindow* top) {
            return top->index < own && intersect(top->rect, a);
        });
    }
};

// Texts are measured on the screen as drawn: the height of their capitals, never under the
// smallest legible.
void checkSize(const LayoutWindow& w, const Sight& sight, std::vector<std::string>& out) {
    if (!drawsText(w)) return;
    // The font it is drawn in, as the program reports it, for a text that cannot be measured.
    if (const int font = scaled(kSmallestTextPixels, sight.screen); w.charHeight < font)
        out.push_back("size: " + nameOf(w) + " is drawn " + std::to_string(w.charHeight) +
                      " pixels high, under the smallest legible " + std::to_string(font));
    if (w.mode == "cut" || !measurable(w.text)) return;
    const int smallest = scaled(kSmallestCapitalPixels, sight.screen);
    // The lines share one font: the highest measures its capitals (a wrapped line may have none).
    int capitals = 0;
    for (const Area& slot : lineSlots(w)) {
        if (!sight.shows(w, slot)) return;
        capitals = std::max(capitals, capitalHeight(sight.screen, slot));
    }
    if (capitals > 0 && capitals < smallest)
        out.push_back("size: " + nameOf(w) + " has capitals drawn " + std::to_string(capitals) +
                      " pixels high, under the smallest legible " + std::to_string(smallest));
}

// A picture measured on the screen as drawn: the box the control draws it in, within the control,
// where something is drawn on the colour round it; its longer side is never under the smallest
// legible icon.
void checkIconSize(const LayoutWindow& w, const Sight& sight, std::vector<std::string>& out) {
    if (w.parent < 0 || empty(w.image)) return;
    const Area image = clipped(w.image, w.rect);
    if (!sight.shows(w, image)) return;
    std::map<std::uint32_t, int> colours;
    for (int y = w.rect.y; y < w.rect.y + w.rect.height; ++y)
        for (int x = w.rect.x; x < w.rect.x + w.rect.width; ++x)
            if (!contains(image, x, y) && contains({0, 0, sight.screen.width, sight.screen.height}, x, y))
                ++colours[pixelAt(sight.screen, x, y)];
    if (colours.empty()) return;
    const std::uint32_t own = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                                  return a.second < b.second;
                              })->first;
    const std::vector<bool> ink = inkOf(sight.screen, image, own);
    if (std::none_of(ink.begin(), ink.end(), [](bool drawn) { return drawn; })) return;
    const int side = std::max(image.width, image.height);
    if (const int smallest = scaled(kSmallestIconPixels, sight.screen); side < smallest)
        out.push_back("size: the picture of " + nameOf(w) + " is drawn " + std::to_string(side) +
                      " pixels across, under the smallest legible " + std::to_string(smallest));
}

// The pixels of the top window's client that no shown control covers differ from its background.
void checkBackground(const std::vector<LayoutWindow>& windows, const LayoutWindow& top,
                     const std::vector<const LayoutWindow*>& above, const Frame& screen,
                     std::vector<std::string>& out) {
    std::vector<Area> covered{top.content};
    for (const LayoutWindow& w : windows) {
        if (w.index <= top.index) continue;
        if (w.parent < 0) break;
        covered.push_back(w.rect);
    }
    for (const LayoutWindow* w : above)
        covered.push_back(w->rect);
    std::map<std::uint32_t, int> colours;
    std::vector<std::pair<int, int>> bare;
    const Area& c = top.client;
    for (int y = std::max(0, c.y); y < std::min(screen.height, c.y + c.height); ++y)
        for (int x = std::max(0, c.x); x < std::min(screen.width, c.x + c.width); ++x) {
            if (std::any_of(covered.begin(), covered.end(), [&](const Area& a) { return contains(a, x, y); }))
                continue;
            ++colours[screen.pixels[size_t(y) * size_t(screen.width) + size_t(x)]];
            bare.push_back({x, y});
        }
    if (colours.size() < 2) return;
    const auto background = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    Area spots{screen.width, screen.height, 0, 0};
    int count = 0;
    int right = 0, bottom = 0;
    for (auto [x, y] : bare) {
        if (screen.pixels[size_t(y) * size_t(screen.width) + size_t(x)] == background) continue;
        ++count;
        spots.x = std::min(spots.x, x);
        spots.y = std::min(spots.y, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
    spots.width = right - spots.x;
    spots.height = bottom - spots.y;
    out.push_back("background: " + std::to_string(count) + " pixels of " + nameOf(top) +
                  " outside its controls differ from its background, within " + rectText(spots));
}

} // namespace

std::vector<LayoutWindow> ReadLayout(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<LayoutWindow> windows;
    for (std::string line; std::getline(in, line);) {
        const size_t lastTab = line.rfind('\t');
        if (lastTab == std::string::npos) continue;
        std::istringstream fields(line.substr(0, lastTab));
        LayoutWindow w;
        fields >> w.index >> w.parent >> w.className >> w.id >> w.style;
        w.rect = readRect(fields);
        w.client = readRect(fields);
        fields >> w.mode >> w.textWidth >> w.textHeight >> w.wordWidth >> w.wrappedHeight >> w.charHeight;
        w.box = readRect(fields);
        w.image = readRect(fields);
        w.drawn = readRect(fields);
        w.content = readRect(fields);
        w.text = line.substr(lastTab + 1);
        if (!fields) return {};
        windows.push_back(w);
    }
    return windows;
}

std::vector<std::string> CheckLayout(const std::vector<LayoutWindow>& windows, const Frame& screen) {
    std::vector<std::string> out;
    const Area whole{0, 0, screen.width, screen.height};
    std::vector<const LayoutWindow*> above;
    for (const LayoutWindow& w : windows) {
        checkText(w, out);
        checkPicture(w, out);
        const Sight sight{windows, above, screen};
        checkSize(w, sight, out);
        checkIconSize(w, sight, out);
        if (w.parent < 0) {
            if (!inside(w.rect, whole)) out.push_back("inside: " + nameOf(w) + " is not inside the screen");
            checkBackground(windows, w, above, screen, out);
            above.push_back(&w);
            continue;
        }
        if (isItem(w)) {
            const LayoutWindow& pane = windows[size_t(w.parent)];
            if (intersect(w.rect, pane.client) && !inside(w.rect, pane.client) &&
                !scrollsItems(windows, pane))
                out.push_back("labels: " + nameOf(w) + " is cut by the edge of " + nameOf(pane));
            for (const LayoutWindow& other : windows) {
                if (other.index >= w.index) break;
                if (other.parent == w.parent && isItem(other) && overlap(w.rect, other.rect))
                    out.push_back("labels: " + nameOf(w) + " is drawn over " + nameOf(other));
            }
            continue;
        }
        const LayoutWindow& parent = windows[size_t(w.parent)];
        if (!inside(w.rect, parent.client) && !scrolls(windows, parent))
            out.push_back("inside: " + nameOf(w) + " is not inside " + nameOf(parent));
        if (isGroupBox(w)) continue;
        for (const LayoutWindow& other : windows) {
            if (other.index >= w.index) break;
            if (other.parent == w.parent && !isGroupBox(other) && !isItem(other) &&
                overlap(w.rect, other.rect))
                out.push_back("overlap: " + nameOf(w) + " overlaps " + nameOf(other));
        }
    }
    return out;
}
