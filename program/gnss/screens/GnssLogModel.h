#pragma once
// What a receiver model record says about raw logging, by name: the record carries the five
// logging switches and the two delete buttons as plain numbers.
#include "program/gnss/structModelG2.h"

struct GnssLogModel {
    explicit GnssLogModel(const structModelG2& m)
        : intervals(m.logChoices), formats(m.rawLogFormats), nameLength(m.logNameLength),
          listsFiles(m.logSwitches[0] != 0), formatsStorage(m.logSwitches[1] != 0),
          appends(m.logSwitches[2] != 0), autoStart(m.logSwitches[3] != 0),
          reportsLogFile(m.logSwitches[4] != 0), deleteOne(m.logButton1 != 0), deleteAll(m.logButton2 != 0) {}

    int intervals;  // interval codes 1 to 0x400 offered
    int formats;    // 1 the receiver's own, 2 RINEX2, 4 RINEX3
    int nameLength; // most characters of a file name; 0 the name cannot be typed
    bool listsFiles;
    bool formatsStorage;
    bool appends;
    bool autoStart;
    bool reportsLogFile;
    bool deleteOne;
    bool deleteAll;
};
