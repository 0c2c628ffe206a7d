#include "platform/framework/TextLayouts.h"

#include "platform/framework/FontEngine.h"
#include "platform/framework/WindowSystem.h"

#include <functional>

namespace {

// More than a screen's labels; past it the kept layouts are let go at once.
constexpr std::size_t kMostKept = 512;

void setAttributes(PangoLayout* layout, const TextLayoutSpec& spec) {
    const bool marked = spec.markedStart >= 0;
    if (!spec.underline && !spec.strikeOut && !marked) return;
    PangoAttrList* attrs = pango_attr_list_new();
    if (spec.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (spec.strikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    if (marked) {
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = guint(spec.markedStart);
        underline->end_index = guint(spec.markedEnd);
        pango_attr_list_insert(attrs, underline);
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
}

PangoLayout* laidOut(const PangoFontDescription* font, const TextLayoutSpec& spec) {
    PangoLayout* layout = FontEngine::Instance().Layout(font, spec.utf8);
    setAttributes(layout, spec);
    pango_layout_set_single_paragraph_mode(layout, spec.singleParagraph);
    pango_layout_set_width(layout, spec.width);
    pango_layout_set_height(layout, spec.height);
    pango_layout_set_wrap(layout, spec.wrap);
    pango_layout_set_ellipsize(layout, spec.ellipsize);
    pango_layout_set_alignment(layout, spec.alignment);
    return layout;
}

} // namespace

TextLayouts& TextLayouts::Instance() {
    // Left to the process's end, as the font engine is: nothing to let go of at exit.
    static TextLayouts* layouts = new TextLayouts;
    return *layouts;
}

std::size_t TextLayouts::KeyHash::operator()(const Key& key) const {
    const TextLayoutSpec& s = key.spec;
    std::size_t h = std::hash<std::string>()(s.utf8) ^ pango_font_description_hash(key.font);
    for (const int field :
         {int(s.underline), int(s.strikeOut), s.markedStart, s.markedEnd, int(s.singleParagraph), s.width,
          s.height, int(s.wrap), int(s.ellipsize), int(s.alignment)})
        h = h * 31 + std::size_t(field);
    return h;
}

PangoLayout* TextLayouts::Layout(const PangoFontDescription* font, const TextLayoutSpec& spec) {
    // A layout is not shared across threads: another thread that draws gets one of its own.
    if (!WindowSystem::IsUiThread()) return laidOut(font, spec);
    // The lookup's key borrows the caller's font; a kept key owns a copy.
    Key probe{const_cast<PangoFontDescription*>(font), spec};
    if (const auto found = kept_.find(probe); found != kept_.end())
        return PANGO_LAYOUT(g_object_ref(found->second));
    if (kept_.size() >= kMostKept) clear();
    PangoLayout* layout = laidOut(font, spec);
    probe.font = pango_font_description_copy(font);
    kept_.emplace(std::move(probe), layout);
    return PANGO_LAYOUT(g_object_ref(layout));
}

void TextLayouts::clear() {
    for (auto& [key, layout] : kept_) {
        pango_font_description_free(key.font);
        g_object_unref(layout);
    }
    kept_.clear();
}
