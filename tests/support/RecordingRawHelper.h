#pragma once
// A measurement waiting for its averaging decision that writes no raw records: it counts the
// calls the averaging makes of it.
#include "program/points/CSaveRawHelper.h"

class RecordingRawHelper : public CSaveRawHelper {
public:
    int WriteRecords(const Pnt&, int) override {
        ++recordsWritten;
        return 1;
    }
    void WriteUnaveraged() override { ++unaveragedWritten; }

    int recordsWritten = 0;
    int unaveragedWritten = 0;
};
