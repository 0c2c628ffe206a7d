// The program's font configuration against the system's own (fontconfig's default load of
// /etc/fonts): the same fonts, and text drawn from either the same to the pixel.
#include "platform/system/FontConfiguration.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using pl::sys::FontConfiguration;

struct ConfigDestroy {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDestroy>;

ConfigPtr systemConfiguration() {
    return ConfigPtr(FcInitLoadConfigAndFonts());
}

std::set<std::string> fontFiles(FcConfig* config) {
    std::set<std::string> files;
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.insert(reinterpret_cast<const char*>(file));
    }
    return files;
}

struct Drawn {
    std::string face; // the face that drew the text's first run
    std::vector<unsigned char> pixels;
};

// The text drawn in a font through a font map of the configuration's own, with the program's
// font options (greyscale, no hinting) or with the system's defaults for them.
Drawn draw(FcConfig* config, const char* font, const char* text, bool programOptions) {
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    PangoContext* context = pango_font_map_create_context(map);
    pango_context_set_language(context, pango_language_from_string("en"));
    if (programOptions) {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
    }
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text, -1);

    Drawn drawn;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (line && line->runs) {
        auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
        PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
        char* name = pango_font_description_to_string(used);
        drawn.face = name;
        g_free(name);
        pango_font_description_free(used);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 60);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 2, 2);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    drawn.pixels.assign(data, data + cairo_image_surface_get_stride(surface) * 60);

    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    pango_font_description_free(description);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(map);
    return drawn;
}

// A variable set (or, with no value, unset) for a test's span.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The program's own configuration, whatever the environment running the tests names.
class FontConfigurationOfItsOwn : public ::testing::Test {
    EnvironmentVariable file_{"FONTCONFIG_FILE", nullptr};
    EnvironmentVariable path_{"FONTCONFIG_PATH", nullptr};
};

TEST_F(FontConfigurationOfItsOwn, HoldsTheSystemsFonts) {
    const ConfigPtr program(FontConfiguration::Make());
    ASSERT_TRUE(program);
    const ConfigPtr system = systemConfiguration();
    ASSERT_TRUE(system);
    const std::set<std::string> files = fontFiles(program.get());
    EXPECT_EQ(files, fontFiles(system.get()));
    EXPECT_TRUE(files.count("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
}

constexpr const char* kText = "Lot 1 HR 0.000m \u00b0\u00b1\u00b2\u00b5 \u2192 Stn \u0416\u03a9";

// The faces the screens and the map ask for by name (FontEngine names nothing else); sizes in
// pixels from under the small-size rule (7.5) to the largest caption. Drawn from the program's
// configuration they are the system's to the pixel, whatever else the machine has installed.
TEST_F(FontConfigurationOfItsOwn, DrawsTheFacesItNamesAsTheSystemDoes) {
    const ConfigPtr program(FontConfiguration::Make());
    const ConfigPtr system = systemConfiguration();
    ASSERT_TRUE(program && system);
    const char* fonts[] = {
        "DejaVu Sans 6px",
        "DejaVu Sans 11px",
        "DejaVu Sans 17.18px",
        "DejaVu Sans Bold 27px",
        "DejaVu Sans Semi-Condensed 16px",
        "DejaVu Sans Semi-Condensed Bold 19.757px",
        "DejaVu Sans Oblique 14px",
        "DejaVu Sans Mono 13px",
        "DejaVu Sans Mono 7px",
        "DejaVu Serif 15px",
        "DejaVu Serif Bold Italic 12px",
        "DejaVu Sans Heavy 18px",
    };
    for (const char* font : fonts)
        for (const bool programOptions : {true, false}) {
            SCOPED_TRACE(std::string(font) + (programOptions ? ", program's options" : ""));
            const Drawn ours = draw(program.get(), font, kText, programOptions);
            const Drawn theirs = draw(system.get(), font, kText, programOptions);
            EXPECT_EQ(ours.face, theirs.face);
            EXPECT_TRUE(ours.pixels == theirs.pixels);
        }
}

// A generic name or a face not installed is the program's own choice, not the machine's (whose
// "monospace" is another face once, say, Noto Sans Mono is installed): it draws as the DejaVu face
// it stands for.
TEST_F(FontConfigurationOfItsOwn, GivesItsOwnFaceForAGenericName) {
    const ConfigPtr program(FontConfiguration::Make());
    ASSERT_TRUE(program);
    const struct {
        const char* asked;
        const char* face;
    } cases[] = {
        {"sans-serif 13px", "DejaVu Sans 13px"},     {"sans 13px", "DejaVu Sans 13px"},
        {"monospace 13px", "DejaVu Sans Mono 13px"}, {"mono 13px", "DejaVu Sans Mono 13px"},
        {"serif 13px", "DejaVu Serif 13px"},         {"No Such Face 13px", "DejaVu Sans 13px"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const Drawn asked = draw(program.get(), c.asked, kText, true);
        const Drawn named = draw(program.get(), c.face, kText, true);
        EXPECT_EQ(asked.face, named.face);
        EXPECT_TRUE(asked.pixels == named.pixels);
    }
}

TEST(FontConfiguration, LeavesAConfigurationTheEnvironmentNames) {
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
        SCOPED_TRACE(name);
        const EnvironmentVariable set(name, "/etc/fonts/fonts.conf");
        EXPECT_FALSE(ConfigPtr(FontConfiguration::Make()));
    }
}

} // namespace
