#pragma once
// The program's answer to which of several internal stations a typed station means: the
// station multi-field prompt.
#include "program/projectmodel/CStationChoiceServices.h"

class CStationPromptChoice : public CStationChoiceServices {
public:
    int Choose(double display, const std::vector<double>& candidates, Alignment* alignment,
               double* chosen) override;
};
