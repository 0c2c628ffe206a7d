#pragma once
// Laid-out texts kept for the next device context that lays out the same text the same way: a
// screen draws the same labels again and again (each button, header and row measured and then
// drawn, and all of them again after every dialog), and laying a text out with Pango is most of
// drawing it. Layouts are kept for the user-interface thread only.
#include <pango/pangocairo.h>

#include <cstddef>
#include <string>
#include <unordered_map>

// How a text is laid out, with Pango's defaults where a drawing call sets nothing.
struct TextLayoutSpec {
    std::string utf8;
    bool underline = false;
    bool strikeOut = false;
    // The one character underlined as a mnemonic, in bytes into utf8; -1 when none.
    int markedStart = -1;
    int markedEnd = -1;
    bool singleParagraph = false;
    int width = -1;  // Pango units; -1 no width
    int height = -1; // Pango units, as pango_layout_set_height takes it
    PangoWrapMode wrap = PANGO_WRAP_WORD;
    PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
    PangoAlignment alignment = PANGO_ALIGN_LEFT;

    bool operator==(const TextLayoutSpec&) const = default;
};

class TextLayouts {
public:
    static TextLayouts& Instance();

    // The text laid out in the font as the spec says; the caller unrefs it and changes nothing in it.
    PangoLayout* Layout(const PangoFontDescription* font, const TextLayoutSpec& spec);

private:
    struct Key {
        PangoFontDescription* font; // owned
        TextLayoutSpec spec;
        bool operator==(const Key& other) const {
            return spec == other.spec && pango_font_description_equal(font, other.font);
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    void clear();

    std::unordered_map<Key, PangoLayout*, KeyHash> kept_;
};
