#include "shared-library/appbase/CHiDpi.h"

#include "platform/framework/CDC.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/AppAlerts.h"

#include <cstdlib>

namespace {

double displayScale() {
    const CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetDisplayScale() : 1.0;
}

int scaleInt(int value, int dpi) {
    if (dpi == 0) return value;
    const int q = (std::abs(value) * dpi + 48) / 96;
    const int signedQ = value < 0 ? -q : q;
    return int(signedQ * displayScale());
}

} // namespace

void CHiDpi::InitScaling() {
    if (dpiX_ != 0) return;
    // The screen's density is the one scale: templates and point fonts follow it too.
    CDC screen;
    InitScaling(screen.GetDeviceCaps(LOGPIXELSX), screen.GetDeviceCaps(LOGPIXELSY));
}

void CHiDpi::InitScaling(int logPixelsX, int logPixelsY) {
    if (dpiX_ != 0) return;
    dpiX_ = logPixelsX * resX_;
    dpiY_ = logPixelsY * resY_;
}

int CHiDpi::ScaleX(int value) const {
    return scaleInt(value, dpiX_);
}

int CHiDpi::ScaleY(int value) const {
    return scaleInt(value, dpiY_);
}

double CHiDpi::ScaleX(double value) const {
    if (dpiX_ == 0) return value;
    return value * (dpiX_ / 96.0) * displayScale();
}

double CHiDpi::ScaleY(double value) const {
    if (dpiY_ == 0) return value;
    const double sign = value < 0 ? -1.0 : 1.0;
    return ((std::abs(value) * dpiY_ + 48.0) / 96.0) * sign * displayScale();
}

int CHiDpi::ScaleX2(int value) const {
    return int((value * resX_) * displayScale());
}

int CHiDpi::ScaleY2(int value) const {
    return int((value * resY_) * displayScale());
}

double CHiDpi::ScaleX2(double value) const {
    return value * resX_ * displayScale();
}

double CHiDpi::ScaleY2(double value) const {
    return value * resY_ * displayScale();
}

CString CHiDpi::InfoText() const {
    CString text;
    text.Format(L"logX=%d, logY=%d, resX=%d, resY=%d", dpiX_, dpiY_, resX_, resY_);
    return text;
}

void CHiDpi::TestCodeOnly_OutputInfo() const {
    AppMessageBox(InfoText(), 0);
}
