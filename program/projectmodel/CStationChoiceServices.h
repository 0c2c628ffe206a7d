#pragma once
// The question which of several internal stations a typed display station means. Tests put
// their own in place with Install() to answer; null puts the list menu back.
#include "platform/framework/CString.h"

#include <vector>

class Alignment;

class CStationChoiceServices {
public:
    virtual ~CStationChoiceServices() = default;
    static CStationChoiceServices& Current();
    static void Install(CStationChoiceServices* choice);

    // 1 with the chosen candidate in *chosen, 0 when the user cancels.
    virtual int Choose(double display, const std::vector<double>& candidates, Alignment* alignment,
                       double* chosen);
};
