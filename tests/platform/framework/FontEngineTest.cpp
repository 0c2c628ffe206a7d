#include "platform/framework/FontEngine.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using FontPtr = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

// The font and language Pango gives the one run of a line of text.
struct LaidRun {
    PangoFont* font = nullptr;
    PangoLanguage* language = nullptr;
};

LaidRun runOf(const PangoFontDescription* font, const char* text) {
    PangoLayout* layout = FontEngine::Instance().Layout(font, text);
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    LaidRun run;
    if (line && line->runs && !line->runs->next) {
        const PangoAnalysis& analysis = static_cast<PangoGlyphItem*>(line->runs->data)->item->analysis;
        run = {analysis.font, analysis.language};
    }
    g_object_unref(layout);
    return run;
}

// Letters, digits and a font's metrics are all taken from one set of fonts for a description:
// a set for each language would load, match and sort every font again.
TEST(FontEngine, LayoutsAndMetricsShareOneLanguageAndFont) {
    PangoLanguage* measured = pango_context_get_language(FontEngine::Instance().Context());
    ASSERT_NE(measured, nullptr);
    for (const char* description :
         {"DejaVu Sans 17.1796875px", "DejaVu Sans Semi-Condensed 19px", "DejaVu Sans Bold 27px"}) {
        SCOPED_TRACE(description);
        const FontPtr font(pango_font_description_from_string(description), pango_font_description_free);
        FontEngine::Instance().Metrics(font.get());
        const LaidRun letters = runOf(font.get(), "Station");
        const LaidRun digits = runOf(font.get(), "0.000 (12)");
        ASSERT_NE(letters.font, nullptr);
        EXPECT_EQ(letters.font, digits.font);
        EXPECT_EQ(letters.language, measured);
        EXPECT_EQ(digits.language, measured);
    }
}

// A font's heights read from its first font are the ascent and descent Pango's metrics give, for
// faces of each kind and sizes between the smallest caption's and a title's.
TEST(FontEngine, HeightsAreTheAscentAndDescentOfTheFontsMetrics) {
    for (const char* description :
         {"DejaVu Sans 22.333984375px", "DejaVu Sans 17.1796875px",
          "DejaVu Sans Semi-Condensed 19.7568359375px", "DejaVu Sans Bold 27px", "DejaVu Sans Mono 13px",
          "DejaVu Serif Italic 15px", "DejaVu Sans Semi-Condensed 8px", "Tahoma 11px"}) {
        SCOPED_TRACE(description);
        const FontPtr font(pango_font_description_from_string(description), pango_font_description_free);
        PangoFontMetrics* expected =
            pango_context_get_metrics(FontEngine::Instance().Context(), font.get(), nullptr);
        const FontHeights heights = FontEngine::Instance().Heights(font.get());
        EXPECT_EQ(heights.ascent, pango_font_metrics_get_ascent(expected));
        EXPECT_EQ(heights.descent, pango_font_metrics_get_descent(expected));
        pango_font_metrics_unref(expected);
    }
}

gpointer recordThread(gpointer ranOn) {
    *static_cast<std::thread::id*>(ranOn) = std::this_thread::get_id();
    return ranOn;
}

// Pango's matching and sorting for a new font run in the thread that asks for the font, through
// the g_thread_new that Pango's calls bind to in this process; any other thread starts as usual.
TEST(FontEngine, FontMatchingRunsInTheAskingThread) {
    using ThreadNew = GThread* (*)(const gchar*, GThreadFunc, gpointer);
    const auto threadNew = reinterpret_cast<ThreadNew>(dlsym(RTLD_DEFAULT, "g_thread_new"));
    ASSERT_NE(threadNew, nullptr);
    for (const char* name : {"[pango] FcFontSetMatch", "[pango] FcFontSetSort"}) {
        SCOPED_TRACE(name);
        std::thread::id ranOn;
        GThread* thread = threadNew(name, recordThread, &ranOn);
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        g_thread_unref(thread);
    }
    std::thread::id ranOn;
    GThread* other = threadNew("[pango] FcInit", recordThread, &ranOn);
    EXPECT_EQ(g_thread_join(other), &ranOn);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

} // namespace
