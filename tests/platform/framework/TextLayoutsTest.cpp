/*
 * Checks the layouts TextLayouts hands out against ones built from scratch with the same font and
 * spec. A seeded generator draws 400 pairs of a font and a spec, and the list is gone through
 * twice, shuffled before each pass, so that a spec comes up again after many different ones. For
 * each pair both layouts are made, the kept one's text, font, width and alignment are read back,
 * and the measured shape of the two is compared.
 */
#include "platform/framework/TextLayouts.h"
#include "platform/framework/FontEngine.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using FontPtr = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

// The deleter is a plain function pointer, so it has to be passed along with each description.
FontPtr font(const char* description) {
    return FontPtr(pango_font_description_from_string(description), pango_font_description_free);
}

// The spec laid out afresh, by the plain Pango calls.
PangoLayout* fresh(const PangoFontDescription* f, const TextLayoutSpec& spec) {
    // The caller owns the layout returned here and must unref it.
    PangoLayout* layout = FontEngine::Instance().Layout(f, spec.utf8);
    PangoAttrList* attrs = pango_attr_list_new();
    // A new attribute spans the whole text until its indexes are set, so underline and strikeout
    // need no range.
    if (spec.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (spec.strikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    // A negative start means no marked part. The indexes count UTF-8 bytes and the end is
    // exclusive: 0 and 1 underline just the first byte's character.
    if (spec.markedStart >= 0) {
        PangoAttribute* marked = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        marked->start_index = guint(spec.markedStart);
        marked->end_index = guint(spec.markedEnd);
        pango_attr_list_insert(attrs, marked);
    }
    pango_layout_set_attributes(layout, attrs);
    // The layout holds its own reference to the list, and the list owns the attributes inserted
    // into it.
    pango_attr_list_unref(attrs);
    pango_layout_set_single_paragraph_mode(layout, spec.singleParagraph);
    pango_layout_set_width(layout, spec.width);
    pango_layout_set_height(layout, spec.height);
    pango_layout_set_wrap(layout, spec.wrap);
    pango_layout_set_ellipsize(layout, spec.ellipsize);
    pango_layout_set_alignment(layout, spec.alignment);
    return layout;
}

// What a layout measures to, in Pango units. Equal shapes don't prove equal pixels, but wrapping,
// ellipsizing and alignment can all show here.
struct Shape {
    PangoRectangle ink, logical;
    int lines;
    bool ellipsized;
    bool operator==(const Shape& o) const {
        auto same = [](const PangoRectangle& a, const PangoRectangle& b) {
            return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
        };
        return same(ink, o.ink) && same(logical, o.logical) && lines == o.lines && ellipsized == o.ellipsized;
    }
};

Shape shape(PangoLayout* layout) {
    Shape s{};
    pango_layout_get_extents(layout, &s.ink, &s.logical);
    s.lines = pango_layout_get_line_count(layout);
    s.ellipsized = pango_layout_is_ellipsized(layout);
    return s;
}

// Specs that differ in one field at a time and in several, asked for in a random order and again:
// each answer is laid out as its own spec says, never as a kept one of another spec.
TEST(TextLayouts, EachSpecGetsItsOwnLayoutAsAFreshOneWouldBe) {
    // Filled in a lambda because an initializer list would have to copy the move-only pointers.
    const std::vector<FontPtr> fonts = [] {
        std::vector<FontPtr> v;
        v.push_back(font("DejaVu Sans 12px"));
        v.push_back(font("DejaVu Sans Bold 12px"));
        v.push_back(font("DejaVu Sans 20px"));
        return v;
    }();
    std::mt19937 random(66);
    // The line break matters for singleParagraph, which keeps both parts in one paragraph.
    const std::vector<std::string> texts = {"Stake out", "Stake out the next point", "&",
                                            "",          "N 1234.567\nE 89.012",     "Höhe"};
    std::vector<std::pair<std::size_t, TextLayoutSpec>> asked;
    for (int n = 0; n < 400; ++n) {
        TextLayoutSpec spec;
        spec.utf8 = texts[random() % texts.size()];
        spec.underline = random() % 4 == 0;
        spec.strikeOut = random() % 6 == 0;
        // An empty text has no first byte to mark. The others all begin with a one-byte character,
        // so the range 0 to 1 never splits one.
        if (!spec.utf8.empty() && random() % 4 == 0) spec.markedStart = 0, spec.markedEnd = 1;
        spec.singleParagraph = random() % 2;
        // A width of -1 turns wrapping and ellipsizing off.
        spec.width = std::vector<int>{-1, 40 * PANGO_SCALE, 90 * PANGO_SCALE}[random() % 3];
        spec.height = std::vector<int>{-1, 0, 30 * PANGO_SCALE}[random() % 3];
        spec.wrap = random() % 2 ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR;
        spec.ellipsize = std::vector<PangoEllipsizeMode>{PANGO_ELLIPSIZE_NONE, PANGO_ELLIPSIZE_END,
                                                         PANGO_ELLIPSIZE_MIDDLE}[random() % 3];
        spec.alignment = std::vector<PangoAlignment>{PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER,
                                                     PANGO_ALIGN_RIGHT}[random() % 3];
        asked.emplace_back(random() % fonts.size(), spec);
    }
    for (int round = 0; round < 2; ++round) {
        std::shuffle(asked.begin(), asked.end(), random);
        for (const auto& [f, spec] : asked) {
            PangoLayout* kept = TextLayouts::Instance().Layout(fonts[f].get(), spec);
            PangoLayout* plain = fresh(fonts[f].get(), spec);
            EXPECT_EQ(pango_layout_get_text(kept), spec.utf8);
            EXPECT_TRUE(
                pango_font_description_equal(pango_layout_get_font_description(kept), fonts[f].get()));
            EXPECT_EQ(pango_layout_get_width(kept), spec.width);
            EXPECT_EQ(pango_layout_get_alignment(kept), spec.alignment);
            EXPECT_TRUE(shape(kept) == shape(plain)) << spec.utf8 << " width " << spec.width;
            // Both references are given back on each turn, so a layout asked for again in the
            // second pass isn't held by the test.
            g_object_unref(plain);
            g_object_unref(kept);
        }
    }
}

} // namespace
