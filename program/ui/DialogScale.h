#pragma once
// Sizes of the 96-DPI base screen scaled to this one by the application's scaler (unscaled when
// there is no application).
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace dlgscale {

inline const CHiDpi* Scaler() {
    const CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetHiDpi() : nullptr;
}
inline int X(int n) {
    return Scaler() ? Scaler()->ScaleX(n) : n;
}
inline int Y(int n) {
    return Scaler() ? Scaler()->ScaleY(n) : n;
}
inline double X(double n) {
    return Scaler() ? Scaler()->ScaleX(n) : n;
}
inline int Y2(int n) {
    return Scaler() ? Scaler()->ScaleY2(n) : n;
}
inline int X2(int n) {
    return Scaler() ? Scaler()->ScaleX2(n) : n;
}

} // namespace dlgscale
