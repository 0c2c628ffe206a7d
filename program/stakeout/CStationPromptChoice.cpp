/*
 * Shows the prompt modally and returns 1 with the picked station, or 0 on any other close, leaving
 * the caller's output untouched.
 */
#include "program/stakeout/CStationPromptChoice.h"

#include "program/stakeout/CStationMultiPrompt.h"

int CStationPromptChoice::Choose(double display, const std::vector<double>& candidates, Alignment* alignment,
                                 double* chosen) {
    CStationMultiPrompt prompt;
    prompt.SetData(display, &candidates, alignment);
    if (prompt.DoModal() != IDOK) return 0;
    if (chosen) *chosen = prompt.GetSelectedStation();
    return 1;
}
