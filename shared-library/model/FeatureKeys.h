#pragma once
// The graphics keys a feature definition keeps, under the names the main program and its map use,
// over the definition's generic values.
#include "shared-library/model/FeatureControl.h"

namespace feature {

// The code's style segment.
inline int& styleKey(FeatureControl& f) {
    return f.values[0];
}
// The segment the map draws the code's points into; 0 until one is drawn.
inline int& drawKey(FeatureControl& f) {
    return f.values[1];
}
// The segment the map draws the code's figures into; 0 until one is drawn.
inline int& figureDrawKey(FeatureControl& f) {
    return f.values[2];
}
// 1 once drawKey holds a segment the point drawing made for this definition.
inline int& hasPointSegment(FeatureControl& f) {
    return f.values[4];
}

} // namespace feature
