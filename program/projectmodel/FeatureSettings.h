#pragma once
// The drawing settings of a feature definition that the automap file gives, under the names the
// main program uses, over the definition's generic members.
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FeatureKeys.h"

namespace feature {

// 'y' or 'Y': points with the code are joined into linework.
inline short& connect(FeatureControl& f) {
    return f.lineFlag;
}
// 1: a figure begun with the code starts smooth.
inline short& lineMode(FeatureControl& f) {
    return f.smoothStart;
}
inline CString& lineLayer(FeatureControl& f) {
    return f.lineText;
}
inline short& lineColor(FeatureControl& f) {
    return f.lineShorts[0];
}
inline short& symbolIndex(FeatureControl& f) {
    return f.groupAShorts[0];
}
inline float& symbolSize(FeatureControl& f) {
    return f.groupAValue;
}
inline short& symbolColor(FeatureControl& f) {
    return f.groupAShorts[1];
}
// The DTM flag: 1 keeps the code's points out of surfaces.
inline int& excludeFromSurface(FeatureControl& f) {
    return f.values[3];
}
inline bool connects(const FeatureControl& f) {
    return f.BuildsLinework();
}

// The marker glyph of each symbol index.
constexpr int kSymbolCount = 27;
const wchar_t* symbolGlyph(int index);

} // namespace feature
