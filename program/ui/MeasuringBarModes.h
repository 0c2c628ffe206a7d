#pragma once
// The measuring bar's workflow modes, kept here below the total-station screens so that the bar
// and the key map read one list.
#include <algorithm>
#include <array>

namespace measuringbar {

// The modes during which the bar runs a workflow that a key must not interrupt.
inline constexpr std::array<int, 17> kWorkflowModes = {3,  5,  6,  7,  12, 13, 14, 15, 16,
                                                       18, 19, 21, 22, 25, 26, 27, 28};

constexpr bool IsWorkflowMode(int code) {
    return std::find(kWorkflowModes.begin(), kWorkflowModes.end(), code) != kWorkflowModes.end();
}

} // namespace measuringbar
