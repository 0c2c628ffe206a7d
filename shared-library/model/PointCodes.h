#pragma once
// The point-type, role and DTM-attribute codes of the point attributes, and the point store's
// id lookups. Role 8 (a stored staked point) and the DTM codes 2 to 14 have no function.
#include "platform/framework/CString.h"

inline int crds_typeNull() {
    return 0;
}
inline int crds_typeMonument() {
    return 1;
}
inline int crds_typeControl() {
    return 2;
}
inline int crds_typeSideshot() {
    return 3;
}

inline int crds_roleNull() {
    return 0;
}
inline int crds_roleMeas() {
    return 1;
}
inline int crds_roleTostake() {
    return 2;
}
inline int crds_roleStaked() {
    return 3;
}
inline int crds_roleCalcd() {
    return 4;
}
inline int crds_roleAssistPnt() {
    return 5;
}
inline int crds_roleEntered() {
    return 6;
}
inline int crds_roleControl() {
    return 7;
}

inline int crds_dtmNull() {
    return 0;
}
inline int crds_dtmDeterminebyfeature() {
    return 1;
}

// The name of the project point with that id, or an empty text.
CString crds_idToStr(long* id);
// 1 when a project point with that id exists.
int crds_pntExists(long* id);
