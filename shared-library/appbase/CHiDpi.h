#pragma once

#include "platform/framework/CString.h"

// Pixel scaling: sizes are written for 96 dots per inch and scaled to the screen, times the
// user's display scale.

class CHiDpi {
public:
    CHiDpi() = default;
    CHiDpi(const CHiDpi&) = default;
    CHiDpi& operator=(const CHiDpi&) = default;
    virtual ~CHiDpi() = default;

    // Reads the screen's dots per inch once.
    void InitScaling();
    // Uses the given dots per inch, as InitScaling does with the screen's (once).
    void InitScaling(int logPixelsX, int logPixelsY);

    int ScaleX(int value) const;
    int ScaleY(int value) const;
    double ScaleX(double value) const;
    double ScaleY(double value) const;
    int ScaleX2(int value) const;
    int ScaleY2(int value) const;
    double ScaleX2(double value) const;
    double ScaleY2(double value) const;
    int GetResScaleFactorX() const { return resX_; }
    int GetResScaleFactorY() const { return resY_; }
    int IsHD() const { return resX_ > 1 ? 1 : 0; }
    // The diagnostic text shown by TestCodeOnly_OutputInfo.
    CString InfoText() const;
    void TestCodeOnly_OutputInfo() const;

private:
    int dpiX_ = 0; // 0: not initialised, scalings return their argument
    int dpiY_ = 0;
    int resX_ = 1;
    int resY_ = 1;
};
