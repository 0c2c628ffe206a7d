/*
 * Turns stored point codes into display texts: each function passes its own table of code and text
 * id to one search, which loads the match from the computation host.
 */
#include "shared-library/model/PointAttributeTexts.h"

#include "shared-library/computation/ComputationHost.h"

#include <initializer_list>
#include <utility>

namespace {

// The first matching row wins; a code without a row gives an empty text and loads nothing.
CString loadCode(UINT code, std::initializer_list<std::pair<UINT, UINT>> table) {
    for (const auto& [c, id] : table)
        if (c == code) return ComputationHost::Current().LoadText(id);
    return CString();
}

} // namespace

CString PointRoleText(UINT code) {
    // Codes 0 to 7 run on from 22030, but 8 breaks the run with 22058.
    return loadCode(code, {{0, 22030},
                           {1, 22031},
                           {2, 22032},
                           {3, 22033},
                           {4, 22034},
                           {5, 22035},
                           {6, 22036},
                           {7, 22037},
                           {8, 22058}});
}

CString PointDtmText(UINT code) {
    // Codes 3 to 11 have no row.
    return loadCode(code, {{0, 22030}, {1, 22038}, {2, 22039}, {12, 22041}});
}

CString PointSurveyTypeText(UINT code) {
    return loadCode(code, {{0, 22030}, {1, 22045}, {2, 22044}, {3, 22046}});
}

CString PointGeometryText(UINT code) {
    return loadCode(code, {{0, 22030}, {1, 22048}, {2, 22049}});
}
