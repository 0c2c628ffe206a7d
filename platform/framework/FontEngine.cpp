/*
 * Turns LOGFONT requests into Pango descriptions, and measures and lays out text with them through
 * one shared context. The constructor fixes that context's language and rendering options and
 * records the installed families in lower case. Describe asks Resolve, which reads that record,
 * for a family to draw with. The resulting description is what Layout, Metrics and Heights take.
 * The last two go through one locked cache helper, so a description equal to an earlier one is not
 * measured again.
 */
#include "platform/framework/FontEngine.h"

#include "platform/framework/WindowSystem.h"
#include "platform/system/FontConfiguration.h"
#include "platform/system/WideText.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <utility>

namespace {

std::wstring Lower(std::wstring s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](wchar_t c) { return wchar_t(std::towlower(wint_t(c))); });
    return s;
}

std::wstring Widen(const char* s) {
    std::wstring out;
    for (; s && *s; ++s)
        out += wchar_t(static_cast<unsigned char>(*s));
    return out;
}

// The handheld's faces and the installed ones that stand in for them.
constexpr std::pair<const wchar_t*, const wchar_t*> kStandIns[] = {
    {L"tahoma", L"DejaVu Sans"},
    {L"arial", L"DejaVu Sans"},
    {L"arial unicode ms", L"DejaVu Sans"},
    {L"ms sans serif", L"DejaVu Sans"},
    {L"microsoft sans serif", L"DejaVu Sans"},
    {L"segoe ui", L"DejaVu Sans"},
    {L"verdana", L"DejaVu Sans"},
    {L"helvetica", L"DejaVu Sans"},
    {L"system", L"DejaVu Sans"},
    {L"courier new", L"DejaVu Sans Mono"},
    {L"courier", L"DejaVu Sans Mono"},
    {L"lucida console", L"DejaVu Sans Mono"},
    {L"consolas", L"DejaVu Sans Mono"},
    {L"times new roman", L"DejaVu Serif"},
    {L"times", L"DejaVu Serif"},
    {L"georgia", L"DejaVu Serif"},
};

// An em size of ours for a cell height: DejaVu's ascent and descent are about 1.164 em.
constexpr double kEmPerCell = 0.859;
// Used when a LOGFONT gives a height of zero; Describe scales it to the screen's DPI, while a
// given height is used as it is.
constexpr int kDefaultEmPixels = 13;
// A font asked for characters narrower than this part of its em on average is drawn in the
// face's condensed form.
constexpr double kNarrowWidthPerEm = 0.5;

} // namespace

// Reads exactly count characters, so text must hold that many. A null text or a count of zero
// gives an empty string.
std::string ToUtf8(const wchar_t* text, int count) {
    std::string out;
    if (!text) return out;
    // Pango stops at a NUL, so one shows as a blank.
    for (int i = 0; i < count; ++i)
        pl::sys::AppendUtf8(out, text[i] == 0 ? U' ' : char32_t(text[i]));
    return out;
}

// Built on the first call; C++ makes other threads that arrive meanwhile wait until the
// constructor is done.
FontEngine& FontEngine::Instance() {
    static FontEngine engine;
    return engine;
}

FontEngine::FontEngine() {
    pl::sys::FontConfiguration::Use();
    PangoFontMap* map = pango_cairo_font_map_get_default();
    context_ = pango_font_map_create_context(map);
    // A new context has no language: its layouts take the locale's, but a font's metrics would be
    // measured on fonts loaded for none, another set to match and sort (two threads apiece) for
    // every font used.
    pango_context_set_language(context_, pango_language_get_default());
    // Grey antialiasing without hinting, so that text measures the same at every position.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    // The context took a copy of the options, so ours can go.
    cairo_font_options_destroy(options);
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    for (int i = 0; i < count; ++i)
        installed_.insert(Lower(Widen(pango_font_family_get_name(families[i]))));
    // Only the array is ours to free; the families in it belong to the font map.
    g_free(families);
}

bool FontEngine::IsInstalled(const std::wstring& family) const {
    return installed_.count(Lower(family)) > 0;
}

// An installed face wins and keeps the caller's spelling; then comes the table, and last the pitch
// and family bits. So Courier New, if not installed, becomes DejaVu Sans Mono by its name,
// whatever its pitch bits say.
std::wstring FontEngine::Resolve(const std::wstring& face, BYTE pitchAndFamily) const {
    const std::wstring lower = Lower(face);
    if (installed_.count(lower)) return face;
    for (const auto& [name, standIn] : kStandIns)
        if (lower == name) return standIn;
    if ((pitchAndFamily & 0x3) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return L"DejaVu Sans Mono";
    if ((pitchAndFamily & 0xF0) == FF_ROMAN) return L"DejaVu Serif";
    return L"DejaVu Sans";
}

PangoFontDescription* FontEngine::Describe(const LOGFONT& font, std::wstring& resolved) const {
    // The search stops at the array's end, so a name that fills it without a NUL is taken whole
    // and nothing past it is read.
    const std::wstring face(font.lfFaceName,
                            std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, L'\0'));
    resolved = Resolve(face, font.lfPitchAndFamily);
    PangoFontDescription* d = pango_font_description_new();
    const std::string family = ToUtf8(resolved.c_str(), int(resolved.size()));
    pango_font_description_set_family(d, family.c_str());
    double em = WindowSystem::ScaleToDpi(kDefaultEmPixels);
    // A negative height is the em size itself, a positive one the height of the whole cell: -16
    // gives 16 pixels, 20 gives 20 * 0.859 = 17.18.
    if (font.lfHeight < 0) em = -double(font.lfHeight);
    if (font.lfHeight > 0) em = font.lfHeight * kEmPerCell;
    pango_font_description_set_absolute_size(d, std::max(em, 1.0) * PANGO_SCALE);
    // Zero means no preference and becomes normal; other weights are held to the range Pango
    // takes.
    const int weight = font.lfWeight <= 0 ? FW_NORMAL : std::clamp(int(font.lfWeight), 100, 1000);
    pango_font_description_set_weight(d, PangoWeight(weight));
    pango_font_description_set_style(d, font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // With an em of 20 the limit is 10, so a width of 8 picks the condensed form and 10 does not.
    // A width of zero asks for nothing.
    if (font.lfWidth > 0 && font.lfWidth < em * kNarrowWidthPerEm)
        pango_font_description_set_stretch(d, PANGO_STRETCH_SEMI_CONDENSED);
    return d;
}

// The layout copies both the description and the text, so the caller may free its own straight
// after.
PangoLayout* FontEngine::Layout(const PangoFontDescription* font, const std::string& utf8) {
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
    return layout;
}

// The lock is held while measure runs, so two threads never measure at once. The mutex is not
// recursive: a measure function that called Metrics or Heights would hang.
template <class Value, class Measure>
Value FontEngine::kept(PerFont<Value>& values, const PangoFontDescription* font, Measure measure) {
    std::lock_guard lock(metricsMutex_);
    // The cast only fits the map's key type; the lookup hashes and compares the description and
    // changes nothing.
    auto* probe = const_cast<PangoFontDescription*>(font);
    if (const auto found = values.find(probe); found != values.end()) return found->second;
    const Value measured = measure();
    values.emplace(pango_font_description_copy(font), measured);
    return measured;
}

FontMetrics FontEngine::Metrics(const PangoFontDescription* font) {
    return kept(metrics_, font, [&] {
        // A null language means the context's own, which the constructor set.
        PangoFontMetrics* m = pango_context_get_metrics(context_, font, nullptr);
        const FontMetrics measured{pango_font_metrics_get_ascent(m), pango_font_metrics_get_descent(m),
                                   pango_font_metrics_get_approximate_char_width(m)};
        pango_font_metrics_unref(m);
        return measured;
    });
}

FontHeights FontEngine::Heights(const PangoFontDescription* font) {
    return kept(heights_, font, [&] {
        PangoFontset* fonts = pango_font_map_load_fontset(pango_context_get_font_map(context_), context_,
                                                          font, pango_context_get_language(context_));
        PangoFont* first = nullptr;
        // Returning TRUE ends the walk at the first font. The pointer is borrowed from the set, so
        // it has to be used before the set is released below.
        pango_fontset_foreach(
            fonts,
            [](PangoFontset*, PangoFont* each, gpointer found) {
                *static_cast<PangoFont**>(found) = each;
                return gboolean(TRUE);
            },
            &first);
        // Stays zero when the set has no font, which gives heights of zero.
        hb_font_extents_t extents{};
        if (first)
            hb_font_get_extents_for_direction(pango_font_get_hb_font(first), HB_DIRECTION_LTR, &extents);
        g_object_unref(fonts);
        // HarfBuzz counts the descender as negative below the baseline; the sign is turned so that
        // both heights are positive.
        return FontHeights{int(extents.ascender), int(-extents.descender)};
    });
}
