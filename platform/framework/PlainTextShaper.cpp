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

// The text shaped in the item's analysis into glyphs; false when the font lacks a character.
bool shapeLine(const PangoItem& item, const std::string& utf8, PangoGlyphString* glyphs,
               PlainTextShaper::Line& line) {
    PangoContext* context = FontEngine::Instance().Context();
    const PangoShapeFlags flags =
        pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
    const int length = int(utf8.size());
    pango_shape_with_flags(utf8.data(), length, utf8.data(), length, &item.analysis, glyphs, flags);
    // A character the font lacks would have been given another font by the layout.
    for (int i = 0; i < glyphs->num_glyphs; ++i)
        if (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
    // The logical box of glyphs the font has is their advances across the font's own ascent and
    // descent, which is how Pango's extents of the glyphs make it; asking those would also measure
    // each glyph's ink, loading its outline, which a text only measured never needs.
    PangoRectangle font;
    pango_font_get_glyph_extents(item.analysis.font, PANGO_GLYPH_EMPTY, nullptr, &font);
    const int advance = pango_glyph_string_get_width(glyphs);
    // A layout's box starts at its top, the line's at its baseline.
    PangoRectangle box{0, 0, advance, font.height};
    pango_extents_to_pixels(&box, nullptr);
    line.font = item.analysis.font;
    line.glyphs = glyphs;
    line.width = box.width;
    line.height = box.height;
    line.baseline = -font.y;
    line.advance = advance;
    line.logicalHeight = font.height;
    return true;
}

} // namespace

PlainTextShaper& PlainTextShaper::Instance() {
    // Left to the process's end, as the font engine is: nothing to let go of at exit.
    static PlainTextShaper* shaper = new PlainTextShaper;
    return *shaper;
}

PlainTextShaper::PlainTextShaper() {
    for (Shaped& slot : lines_)
        slot.glyphs = pango_glyph_string_new();
}

const PangoItem* PlainTextShaper::itemFor(const PangoFontDescription* font, bool latin) {
    for (const Kept& kept : kept_)
        if (kept.latin == latin && pango_font_description_equal(kept.font, font)) return kept.item;
    if (kept_.size() >= kMostKept) clear();
    PangoItem* item = sampleItem(font, latin ? "A" : "0");
    kept_.push_back({pango_font_description_copy(font), latin, item});
    return item;
}

const PlainTextShaper::Shaped& PlainTextShaper::shaped(const PangoItem* item, const std::string& utf8) {
    for (const Shaped& slot : lines_)
        if (slot.item == item && slot.utf8 == utf8) return slot;
    Shaped& slot = lines_[nextLine_];
    nextLine_ = (nextLine_ + 1) % lines_.size();
    slot.item = item;
    slot.utf8 = utf8;
    slot.plain = shapeLine(*item, utf8, slot.glyphs, slot.line);
    return slot;
}

bool PlainTextShaper::Shape(const PangoFontDescription* font, const std::string& utf8, Line& line) {
    if (!font || !isPlain(utf8) || !WindowSystem::IsUiThread()) return false;
    const PangoItem* item = itemFor(font, hasLetter(utf8));
    if (!item) return false;
    const Shaped& kept = shaped(item, utf8);
    if (kept.plain) line = kept.line;
    return kept.plain;
}

void PlainTextShaper::clear() {
    // The kept lines name the items let go of here.
    for (Shaped& slot : lines_)
        slot.item = nullptr;
    for (Kept& kept : kept_) {
        pango_font_description_free(kept.font);
        if (kept.item) pango_item_free(kept.item);
    }
    kept_.clear();
}
