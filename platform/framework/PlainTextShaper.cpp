#include "platform/framework/PlainTextShaper.h"

#include "platform/framework/FontEngine.h"
#include "platform/framework/WindowSystem.h"

namespace {

// More fonts than a screen uses; past it the kept analyses are let go at once.
constexpr std::size_t kMostKept = 64;

// The script Pango gives a line of printable ASCII: Latin with a letter in it, else Common, so
// one sample of each stands for every such line.
bool hasLetter(const std::string& utf8) {
    for (const char c : utf8)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

bool isPlain(const std::string& utf8) {
    if (utf8.empty()) return false;
    for (const char c : utf8)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// The one run of a layout of the sample, copied; null when the layout made more than one.
PangoItem* sampleItem(const PangoFontDescription* font, const char* sample) {
    PangoLayout* layout = FontEngine::Instance().Layout(font, sample);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    PangoItem* item = nullptr;
    if (line && line->runs && !line->runs->next)
        item = pango_item_copy(static_cast<PangoGlyphItem*>(line->runs->data)->item);
    g_object_unref(layout);
    return item;
}

} // namespace

PlainTextShaper& PlainTextShaper::Instance() {
    // Left to the process's end, as the font engine is: nothing to let go of at exit.
    static PlainTextShaper* shaper = new PlainTextShaper;
    return *shaper;
}

PlainTextShaper::PlainTextShaper() : glyphs_(pango_glyph_string_new()) {}

const PangoItem* PlainTextShaper::itemFor(const PangoFontDescription* font, bool latin) {
    for (const Kept& kept : kept_)
        if (kept.latin == latin && pango_font_description_equal(kept.font, font)) return kept.item;
    if (kept_.size() >= kMostKept) clear();
    PangoItem* item = sampleItem(font, latin ? "A" : "0");
    kept_.push_back({pango_font_description_copy(font), latin, item});
    return item;
}

bool PlainTextShaper::Shape(const PangoFontDescription* font, const std::string& utf8, Line& line) {
    if (!font || !isPlain(utf8) || !WindowSystem::IsUiThread()) return false;
    const PangoItem* item = itemFor(font, hasLetter(utf8));
    if (!item) return false;
    PangoContext* context = FontEngine::Instance().Context();
    const PangoShapeFlags flags =
        pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
    const int length = int(utf8.size());
    pango_shape_with_flags(utf8.data(), length, utf8.data(), length, &item->analysis, glyphs_, flags);
    // A character the font lacks would have been given another font by the layout.
    for (int i = 0; i < glyphs_->num_glyphs; ++i)
        if (glyphs_->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
    PangoRectangle logical;
    pango_glyph_string_extents(glyphs_, item->analysis.font, nullptr, &logical);
    // A layout's box starts at its top, the line's at its baseline.
    PangoRectangle box{logical.x, 0, logical.width, logical.height};
    pango_extents_to_pixels(&box, nullptr);
    line.font = item->analysis.font;
    line.glyphs = glyphs_;
    line.width = box.width;
    line.height = box.height;
    line.baseline = -logical.y;
    return true;
}

void PlainTextShaper::clear() {
    for (Kept& kept : kept_) {
        pango_font_description_free(kept.font);
        if (kept.item) pango_item_free(kept.item);
    }
    kept_.clear();
}
