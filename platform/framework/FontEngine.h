#pragma once
// The one Pango context that every device context lays out text with, so that measuring and drawing
// agree. Drawing belongs to the user-interface thread.
#include "platform/framework/GdiTypes.h"

#include <pango/pangocairo.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

// What a font measures apart from any text, in Pango units.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int approximateCharWidth = 0;
};

// A font's height above and below the baseline, in Pango units.
struct FontHeights {
    int ascent = 0;
    int descent = 0;
};

class FontEngine {
public:
    static FontEngine& Instance();

    PangoContext* Context() { return context_; }
    bool IsInstalled(const std::wstring& family) const;
    // The installed family that draws a face name.
    std::wstring Resolve(const std::wstring& face, BYTE pitchAndFamily) const;
    // A description for a LOGFONT (the caller frees it); resolved gets the family used.
    PangoFontDescription* Describe(const LOGFONT& font, std::wstring& resolved) const;
    // A layout of UTF-8 text in a font; the caller unrefs it.
    PangoLayout* Layout(const PangoFontDescription* font, const std::string& utf8);
    // The font's metrics, measured once for each font: Pango shapes a sample text each time it is
    // asked, and every control asks again for the font it draws with.
    FontMetrics Metrics(const PangoFontDescription* font);
    // The ascent and descent that Metrics gives, those of the first font of the font's set, read
    // from the font without the sample text that the character width is measured on: a control
    // that tries smaller fonts for a caption only asks whether each is still legible.
    FontHeights Heights(const PangoFontDescription* font);

private:
    FontEngine();
    struct FontHash {
        std::size_t operator()(const PangoFontDescription* font) const {
            return pango_font_description_hash(font);
        }
    };
    struct FontEqual {
        bool operator()(const PangoFontDescription* a, const PangoFontDescription* b) const {
            return pango_font_description_equal(a, b);
        }
    };

    PangoContext* context_ = nullptr;
    std::unordered_set<std::wstring> installed_; // lower-case family names
    std::mutex metricsMutex_;
    // Each key a copy of its own, kept to the process's end as the engine is.
    template <class Value>
    using PerFont = std::unordered_map<PangoFontDescription*, Value, FontHash, FontEqual>;
    template <class Value, class Measure>
    Value kept(PerFont<Value>& values, const PangoFontDescription* font, Measure measure);

    PerFont<FontMetrics> metrics_;
    PerFont<FontHeights> heights_;
};

std::string ToUtf8(const wchar_t* text, int count);
