#include "shared-library/computation/PointUnits.h"

#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogoProject.h"

namespace {

// US survey foot = 1200/3937 m. The two factors out of US survey feet are one double above the
// nearest ones, as stored project values were computed with them.
constexpr double kIntFootToUsFoot = 0.999998;
constexpr double kIntFootToMetre = 0.3048;
constexpr double kUsFootToIntFoot = 1.0000020000040002;
constexpr double kUsFootToMetre = 0.30480060960121924;
constexpr double kMetreToUsFoot = 3.2808333333333333;

} // namespace

double crds_convertDistance(double value, int fromUnit, int toUnit) {
    if (fromUnit == 0 && toUnit == 1) return value * kIntFootToUsFoot;
    if (fromUnit == 0 && toUnit == 2) return value * kIntFootToMetre;
    if (fromUnit == 1 && toUnit == 0) return value * kUsFootToIntFoot;
    if (fromUnit == 1 && toUnit == 2) return value * kUsFootToMetre;
    if (fromUnit == 2 && toUnit == 0) return value / kIntFootToMetre;
    if (fromUnit == 2 && toUnit == 1) return value * kMetreToUsFoot;
    return value;
}

void crds_convDistUnits(int unit, double* value) {
    if (!value) return;
    *value = crds_convertDistance(*value, unit, crds_distUnits());
}

int crds_distUnits() {
    const CSurveyUtilityBase* utility = cogo_surveyUtility();
    return utility ? utility->GetOldUnits(0) : -1;
}

int crds_xyDefined(const Pnt* pnt) {
    if (!pnt) return 0;
    return defined(pnt->east) && defined(pnt->north) ? 1 : 0;
}
