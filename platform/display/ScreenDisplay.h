#pragma once
// A display whose screen is an image surface of its own, white when made and freed with the display.
#include "platform/display/Display.h"

class ScreenDisplay : public Display {
public:
    ~ScreenDisplay() override;

    cairo_surface_t* Surface() override { return surface_; }
    SIZE Size() const override { return size_; }
    int Dpi() const override { return dpi_; }

    // The dots per inch of a handheld screen of that size: 96 up to quarter VGA, 192 from VGA.
    static int HandheldDpi(int width, int height);

protected:
    ScreenDisplay() = default;
    // Makes the screen of width by height pixels, laid out for dpi.
    void CreateScreen(int width, int height, int dpi);

private:
    cairo_surface_t* surface_ = nullptr;
    SIZE size_{};
    int dpi_ = 96;
};
