#pragma once
// A marker symbol by its name: an outline ("()" a circle, "[]" a square, "<>" a diamond, "/\", "\/",
// "|>" and "<|" triangles pointing up, down, right and left, or none) and what it holds ("*" filled,
// "." a dot at the centre, "+" or "x" a cross, "(())" a second circle). Without an outline "." is one
// pixel and "*" the two crosses together. "\./" is the stake triangle, which only Cairo draws.
#include <cairo.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace plg {

class MarkerSymbol {
public:
    enum class Outline : unsigned char { None, Circle, Square, Diamond, Up, Down, Right, Left, Stake };
    enum class Inner : unsigned char { None, Fill, Dot, Plus, Cross, Both, Circle };

    // Names in lower case; none for a name not known.
    static std::optional<MarkerSymbol> Find(std::string_view name);
    // Find's symbol, a circle for a name not known.
    static MarkerSymbol Of(std::string_view name);

    // Whether Raster draws it as a set of pixels.
    bool InRaster() const { return outline_ != Outline::Stake; }
    // The pixels, as offsets from the centre pixel, of the symbol reaching radius pixels out.
    void Pixels(int radius, std::vector<std::pair<int, int>>& out) const;
    // Adds to Cairo's path the parts of the symbol that are filled (filled true) or stroked, centred at
    // x, y and reaching r out, all in pixels.
    void Path(cairo_t* cr, double x, double y, double r, bool filled) const;

private:
    MarkerSymbol(Outline outline, Inner inner) : outline_(outline), inner_(inner) {}

    Outline outline_;
    Inner inner_;
};

} // namespace plg
