#pragma once
// One line of printable ASCII text shaped straight from the analysis Pango itemizes a sample of the
// same font and script with, without a layout of its own: the map draws thousands of labels a frame,
// each a text not drawn before, and laying each out is most of drawing it. The glyphs, their font
// and the extents are the ones a single-paragraph layout of the text has. User-interface thread
// only, as the kept layouts are.
#include <pango/pangocairo.h>

#include <array>
#include <string>
#include <vector>

class PlainTextShaper {
public:
    static PlainTextShaper& Instance();

    struct Line {
        PangoFont* font = nullptr; // the shaper's, valid until the next call
        PangoGlyphString* glyphs = nullptr;
        int width = 0, height = 0; // pixels, as pango_layout_get_pixel_size gives them
        int baseline = 0;          // Pango units from the top, as pango_layout_get_baseline
        int advance = 0;           // Pango units: the logical box's width, which starts at 0
        int logicalHeight = 0;     // Pango units: the logical box's height, the font's ascent and descent
    };

    // The text shaped in the font; false when it is not plain (empty, a character outside ASCII
    // or a control, not one run of the font), and then the caller lays it out.
    bool Shape(const PangoFontDescription* font, const std::string& utf8, Line& line);

private:
    PlainTextShaper();
    struct Kept {
        PangoFontDescription* font; // owned
        bool latin;
        PangoItem* item; // owned; null when the sample was not one run
    };
    // A line shaped lately: a text is mostly measured and then drawn, or measured again by the
    // next control that shows it, and a screen paints its buttons' captions again and again.
    struct Shaped {
        const PangoItem* item = nullptr; // one of kept_'s; null when the slot is free
        std::string utf8;
        bool plain = false;
        PangoGlyphString* glyphs = nullptr; // owned
        Line line;
    };
    const PangoItem* itemFor(const PangoFontDescription* font, bool latin);
    const Shaped& shaped(const PangoItem* item, const std::string& utf8);
    void clear();

    std::vector<Kept> kept_;
    std::array<Shaped, 64> lines_;
    std::size_t nextLine_ = 0; // the slot the next line not kept takes
};
