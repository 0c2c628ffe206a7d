#pragma once
// The cut-sheet command: the report file asked for, the raw file replayed into it in the chosen
// report kind (1, 2, 3, 12, 16, 18, 20 or 24) and the written sheet shown; a box when it fails.
class CTDSRaw;

// 1 when the sheet was written and shown, 0 when the user cancelled or the replay failed.
int RunCutSheetReport(CTDSRaw& raw, int kind);
