// The calculator's stack file: only a file of exactly 240 bytes is read, every level it gives is
// empty (tag 0, value 0) or holds a known unit tag and a finite value, and an accepted stack,
// written back, reads as the same stack.
#include "program/cogo/CCalculatorDlg.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto stack = CCalculatorDlg::DecodeStack(bytes);
    if (stack.has_value() != (size == CCalculatorDlg::kStackFileSize)) std::abort();
    if (!stack) return 0;
    for (const CalcLevel& level : *stack) {
        if (level.unit < CalcUnitNone || level.unit > CalcUnitGrad || !std::isfinite(level.value))
            std::abort();
        if (level.unit == CalcUnitNone && level.value != 0) std::abort();
    }
    if (CCalculatorDlg::DecodeStack(CCalculatorDlg::EncodeStack(*stack)) != stack) std::abort();
    return 0;
}
