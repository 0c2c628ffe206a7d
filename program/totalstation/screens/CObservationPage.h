#pragma once
// One page of the observation bar: three labels and three values with their colours. (group, id)
// is its key: group 1 standard, 2 optional, 3 stakeout.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

#include <array>

struct CObservationPage {
    int group = 0;
    int id = 0;
    int enabled = 1;
    std::array<CString, 3> labels;
    std::array<CString, 3> values;
    std::array<COLORREF, 3> colours{};
};
