#include "program/points/CAutomapImages.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CImageList.h"
#include "program/points/CFigureServices.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/appbase/CBitmapDC.h"

#include <memory>

namespace automapimages {

namespace {

constexpr int kColourCount = 255;
constexpr COLORREF kMask = RGB(255, 255, 255);

void addImage(CImageList& list, CBitmapDC& dc) {
    std::unique_ptr<CBitmap> bitmap(dc.Close());
    list.Add(bitmap.get(), kMask);
}

} // namespace

void BuildSymbols(CImageList& list, int size) {
    list.DeleteImageList();
    list.Create(size, size, ILC_COLOR24 | ILC_MASK, feature::kSymbolCount, 0);
    for (int i = 0; i < feature::kSymbolCount; ++i) {
        CBitmapDC dc(size, size);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        RECT r{0, 0, size, size};
        dc.DrawText(feature::symbolGlyph(i), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        addImage(list, dc);
    }
}

void BuildColours(CImageList& list, int size) {
    list.DeleteImageList();
    list.Create(size, size, ILC_COLOR24, kColourCount, 0);
    CBrush frame(RGB(0, 0, 0));
    for (int i = 0; i < kColourCount; ++i) {
        COLORREF colour = CFigureServices::Current().GetPaletteColor(i);
        if (colour == RGB(255, 255, 255)) colour = RGB(255, 255, 240);
        CBitmapDC dc(size, size, nullptr, colour);
        RECT r{0, 0, size, size};
        dc.FrameRect(&r, &frame);
        std::unique_ptr<CBitmap> bitmap(dc.Close());
        list.Add(bitmap.get(), static_cast<CBitmap*>(nullptr));
    }
}

} // namespace automapimages
