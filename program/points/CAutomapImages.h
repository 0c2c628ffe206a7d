#pragma once
// The images of the code library screens: one marker glyph per symbol index and one framed swatch
// per palette colour.
class CImageList;

namespace automapimages {

// 27 images, image i the glyph of symbol index i.
void BuildSymbols(CImageList& list, int size);
// 255 images, image i filled with palette colour i (white drawn as a faint cream so that it shows).
void BuildColours(CImageList& list, int size);

} // namespace automapimages
