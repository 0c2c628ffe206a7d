#include "shared-library/model/align_figseg.h"

void align_figseg::InitAlignFigSeg() {
    elementKind = 0;
    setting = 1;
    arcSetting = 1;
    sequence = 30;
    staStart = 0.0;
    radius = 0.0;
    for (int i = 0; i < kPointCount; ++i) {
        pointIdText[i].Empty();
        pointId[i] = 0;
    }
}
