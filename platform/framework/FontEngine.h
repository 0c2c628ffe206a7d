#pragma once
// The one Pango context that every device context lays out text with, so that measuring and drawing
// agree. Drawing belongs to the user-interface thread.
#include "platform/framework/GdiTypes.h"

#include <pango/pangocairo.h>

#include <string>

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

private:
    FontEngine();
    PangoContext* context_ = nullptr;
    std::wstring installed_; // lower-case family names, each between '\n'
};

std::string ToUtf8(const wchar_t* text, int count);
