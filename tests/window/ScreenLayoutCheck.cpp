#include "tests/window/ScreenLayoutCheck.h"

#include "platform/framework/TextPlace.h"

#include <algorithm>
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

// A text drawn on the screen: a control's (but an edit field's, whose font its painting does not
// report) or one a window draws in a box of its own.
bool drawsText(const LayoutWindow& w) {
    return w.parent >= 0 && !w.text.empty() && (w.mode != "none" || isItem(w));
}

void checkSize(const LayoutWindow& w, const Frame& screen, std::vector<std::string>& out) {
    const int smallest = kSmallestTextPixels * std::min(screen.width, screen.height) / kBaseSide;
    if (drawsText(w) && w.charHeight < smallest)
        out.push_back("size: " + nameOf(w) + " is drawn " + std::to_string(w.charHeight) +
                      " pixels high, under the smallest legible " + std::to_string(smallest));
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
        checkSize(w, screen, out);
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
