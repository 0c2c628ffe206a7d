#include "platform/framework/PlainTextShaper.h"

#include "platform/framework/FontEngine.h"
#include "platform/framework/WindowSystem.h"

#include <cstring>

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

// The one item the sample is itemized into in the font, copied; null when it made more than one.
// Itemized as a layout itemizes it, not laid out: a layout's line also asks for its fonts' metrics,
// which Pango measures on a layout of a sample text of its own the first time for each font.
PangoItem* sampleItem(const PangoFontDescription* font, const char* sample) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(font));
    GList* items =
        pango_itemize(FontEngine::Instance().Context(), sample, 0, int(std::strlen(sample)), attrs, nullptr);
    pango_attr_list_unref(attrs);
    PangoItem* item = nullptr;
    if (items && !items->next) item = pango_item_copy(static_cast<PangoItem*>(items->data));
    g_list_free_full(items, [](gpointer each) { pango_item_free(static_cast<PangoItem*>(each)); });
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
    line.left = logical.x;
    line.advance = logical.width;
    return true;
}

void PlainTextShaper::clear() {
    for (Kept& kept : kept_) {
        pango_font_description_free(kept.font);
        if (kept.item) pango_item_free(kept.item);
    }
    kept_.clear();
}
