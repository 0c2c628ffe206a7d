#include "outside/plgraphics/MarkerSymbol.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>

namespace plg {

namespace {

using Outline = MarkerSymbol::Outline;
using Inner = MarkerSymbol::Inner;
using Pixels = std::vector<std::pair<int, int>>;

struct Named {
    std::string_view name;
    Outline outline;
    Inner inner;
};

constexpr Named kSymbols[] = {
    {"*", Outline::None, Inner::Both},      {"x", Outline::None, Inner::Cross},
    {"+", Outline::None, Inner::Plus},      {".", Outline::None, Inner::Dot},
    {"()", Outline::Circle, Inner::None},   {"(*)", Outline::Circle, Inner::Fill},
    {"(.)", Outline::Circle, Inner::Dot},   {"(+)", Outline::Circle, Inner::Plus},
    {"(x)", Outline::Circle, Inner::Cross}, {"(())", Outline::Circle, Inner::Circle},
    {"[]", Outline::Square, Inner::None},   {"[*]", Outline::Square, Inner::Fill},
    {"[.]", Outline::Square, Inner::Dot},   {"[x]", Outline::Square, Inner::Cross},
    {"<>", Outline::Diamond, Inner::None},  {"<*>", Outline::Diamond, Inner::Fill},
    {"<.>", Outline::Diamond, Inner::Dot},  {"<+>", Outline::Diamond, Inner::Plus},
    {"/\\", Outline::Up, Inner::None},      {"/*\\", Outline::Up, Inner::Fill},
    {"/.\\", Outline::Up, Inner::Dot},      {"|>", Outline::Right, Inner::None},
    {"|*>", Outline::Right, Inner::Fill},   {"<|", Outline::Left, Inner::None},
    {"<*|", Outline::Left, Inner::Fill},    {"\\/", Outline::Down, Inner::None},
    {"\\*/", Outline::Down, Inner::Fill},   {"\\./", Outline::Stake, Inner::None},
};

// Parts of the radius: the inner dot's, the inner circle's, and how far the inner crosses reach, along
// their arms, to the outline.
constexpr double kDot = 0.25;
constexpr double kInnerCircle = 0.5;

double PlusReach(Outline o) {
    switch (o) {
    case Outline::None:
    case Outline::Circle:
    case Outline::Square:
    case Outline::Diamond:
        return 1;
    default:
        return 0.5;
    }
}

double CrossReach(Outline o) {
    switch (o) {
    case Outline::None:
    case Outline::Square:
        return 1;
    case Outline::Circle:
        return std::numbers::sqrt2 / 2;
    default:
        return 0.5;
    }
}

// A triangle's offset from the centre in the frame of the one pointing up, and back.
std::pair<int, int> Upright(Outline o, int x, int y) {
    switch (o) {
    case Outline::Down:
        return {x, -y};
    case Outline::Right:
        return {y, -x};
    case Outline::Left:
        return {y, x};
    default:
        return {x, y};
    }
}

std::pair<double, double> Turned(Outline o, double u, double v) {
    switch (o) {
    case Outline::Down:
        return {u, -v};
    case Outline::Right:
        return {-v, u};
    case Outline::Left:
        return {v, u};
    default:
        return {u, v};
    }
}

// Whether the outline of radius r, or its inside too when filled, covers the pixel x, y from the centre.
bool Covers(Outline o, int x, int y, int r, bool filled) {
    switch (o) {
    case Outline::Circle: {
        // Pixel centres within the disc, or within half a pixel of the circle.
        const float d = float(x * x + y * y);
        if (filled) return d < r * r + 0.5f;
        const float inner = r > 0 ? (r - 0.5f) * (r - 0.5f) : -1;
        return d >= inner && d < (r + 0.5f) * (r + 0.5f);
    }
    case Outline::Square:
        return filled || std::max(std::abs(x), std::abs(y)) == r;
    case Outline::Diamond:
        return filled ? std::abs(x) + std::abs(y) <= r : std::abs(x) + std::abs(y) == r;
    case Outline::Up:
    case Outline::Down:
    case Outline::Right:
    case Outline::Left: {
        // Apex at the top, base along the bottom row: half a pixel wider each row down.
        const auto [u, v] = Upright(o, x, y);
        const int half = (v + r) / 2;
        return filled ? std::abs(u) <= half : v == r || std::abs(u) == half;
    }
    case Outline::None:
    case Outline::Stake:
        return false;
    }
    return false;
}

void AddShape(Outline o, int r, bool filled, Pixels& out) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (Covers(o, x, y, r, filled)) out.push_back({x, y});
}

void AddPlus(int reach, Pixels& out) {
    for (int i = -reach; i <= reach; ++i)
        out.insert(out.end(), {{i, 0}, {0, i}});
}

void AddCross(int reach, Pixels& out) {
    for (int i = -reach; i <= reach; ++i)
        out.insert(out.end(), {{i, i}, {i, -i}});
}

void PlusPath(cairo_t* cr, double x, double y, double reach) {
    cairo_move_to(cr, x - reach, y);
    cairo_line_to(cr, x + reach, y);
    cairo_move_to(cr, x, y - reach);
    cairo_line_to(cr, x, y + reach);
}

void CrossPath(cairo_t* cr, double x, double y, double reach) {
    cairo_move_to(cr, x - reach, y - reach);
    cairo_line_to(cr, x + reach, y + reach);
    cairo_move_to(cr, x - reach, y + reach);
    cairo_line_to(cr, x + reach, y - reach);
}

void CirclePath(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, std::max(r, 1.0), 0, 2 * std::numbers::pi);
}

void StakePath(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x - r, y - r);
    cairo_line_to(cr, x + r, y - r);
    cairo_line_to(cr, x, y + r);
    cairo_close_path(cr);
    cairo_rectangle(cr, x - 1, y - 1, 2, 2);
}

void OutlinePath(Outline o, cairo_t* cr, double x, double y, double r) {
    switch (o) {
    case Outline::Circle:
        CirclePath(cr, x, y, r);
        break;
    case Outline::Square:
        cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
        break;
    case Outline::Diamond:
        cairo_move_to(cr, x + r, y);
        cairo_line_to(cr, x, y + r);
        cairo_line_to(cr, x - r, y);
        cairo_line_to(cr, x, y - r);
        cairo_close_path(cr);
        break;
    case Outline::Up:
    case Outline::Down:
    case Outline::Right:
    case Outline::Left: {
        const auto [ax, ay] = Turned(o, 0, -r);
        const auto [bx, by] = Turned(o, r, r);
        const auto [cx, cy] = Turned(o, -r, r);
        cairo_move_to(cr, x + ax, y + ay);
        cairo_line_to(cr, x + bx, y + by);
        cairo_line_to(cr, x + cx, y + cy);
        cairo_close_path(cr);
        break;
    }
    case Outline::Stake:
        StakePath(cr, x, y, r);
        break;
    case Outline::None:
        break;
    }
}

} // namespace

std::optional<MarkerSymbol> MarkerSymbol::Find(std::string_view name) {
    for (const Named& s : kSymbols)
        if (s.name == name) return MarkerSymbol(s.outline, s.inner);
    return std::nullopt;
}

MarkerSymbol MarkerSymbol::Of(std::string_view name) {
    return Find(name).value_or(MarkerSymbol(Outline::Circle, Inner::None));
}

void MarkerSymbol::Pixels(int radius, std::vector<std::pair<int, int>>& out) const {
    out.clear();
    const int r = std::max(radius, 0);
    if (r == 0 || (outline_ == Outline::None && inner_ == Inner::Dot)) {
        out.push_back({0, 0});
        return;
    }
    AddShape(outline_, r, inner_ == Inner::Fill, out);
    switch (inner_) {
    case Inner::Dot:
        AddShape(Outline::Circle, int(r * kDot), true, out);
        break;
    case Inner::Plus:
        AddPlus(int(r * PlusReach(outline_)), out);
        break;
    case Inner::Cross:
        AddCross(int(r * CrossReach(outline_)), out);
        break;
    case Inner::Both:
        AddPlus(int(r * PlusReach(outline_)), out);
        AddCross(int(r * CrossReach(outline_)), out);
        break;
    case Inner::Circle:
        AddShape(Outline::Circle, int(r * kInnerCircle), false, out);
        break;
    case Inner::None:
    case Inner::Fill:
        break;
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void MarkerSymbol::Path(cairo_t* cr, double x, double y, double r, bool filled) const {
    if (filled == (inner_ == Inner::Fill)) OutlinePath(outline_, cr, x, y, r);
    if (filled) {
        if (inner_ != Inner::Dot) return;
        // A dot alone is one pixel; inside an outline it grows with it.
        if (outline_ == Outline::None)
            cairo_rectangle(cr, x - 0.5, y - 0.5, 1, 1);
        else
            CirclePath(cr, x, y, r * kDot);
        return;
    }
    switch (inner_) {
    case Inner::Plus:
        PlusPath(cr, x, y, r * PlusReach(outline_));
        break;
    case Inner::Cross:
        CrossPath(cr, x, y, r * CrossReach(outline_));
        break;
    case Inner::Both:
        PlusPath(cr, x, y, r * PlusReach(outline_));
        CrossPath(cr, x, y, r * CrossReach(outline_));
        break;
    case Inner::Circle:
        CirclePath(cr, x, y, r * kInnerCircle);
        break;
    case Inner::None:
    case Inner::Fill:
    case Inner::Dot:
        break;
    }
}

} // namespace plg
