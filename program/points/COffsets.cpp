#include "program/points/COffsets.h"

#include <cmath>

namespace {
constexpr double kZero = 1e-6;

bool nonZero(double v) {
    return std::fabs(v) > kZero;
}
} // namespace

int COffsets::HasOffsets(int kind) const {
    if (runningState == kOff) return 0;
    if (kind == kGnss) return nonZero(values[kHorizontal]) || nonZero(values[kVertical]) ? 1 : 0;
    return nonZero(values[kForwardBack]) || nonZero(values[kRightLeft]) || nonZero(values[kUpDown]) ? 1 : 0;
}

void COffsets::GetShortText(CString& text, int kind) const {
    if (kind == kGnss)
        text.Format(L"%.2f %.2f", values[kHorizontal], values[kVertical]);
    else
        text.Format(L"%.2f %.2f %.2f", values[kForwardBack], values[kRightLeft], values[kUpDown]);
}
