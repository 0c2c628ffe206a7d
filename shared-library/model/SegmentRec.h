#pragma once
// One record of the figure table read back without a figure around it.
#include "platform/framework/CString.h"

class SegmentRec {
public:
    int figNum = 0;
    int nodeNum = 0;
    int nodeType = 0;
    CString nodeId;
    CString desc;
    CString code;
    int grpNum = 0;
    int figType = 0;
    int status = 0;
};
