/*
 * Looks up the survey utility through the current computation host on each call and reduces its
 * scale to a finite positive divisor, with 1 as the fallback.
 */
#include "shared-library/computation/cogoProject.h"

#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/ComputationHost.h"

#include <cmath>

CSurveyUtilityBase* cogo_surveyUtility() {
    return ComputationHost::Current().SurveyUtility();
}

double cogo_usableScale(double scale) {
    return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

double cogo_scaleFactor() {
    const CSurveyUtilityBase* utility = cogo_surveyUtility();
    return utility ? cogo_usableScale(utility->GetScale(0)) : 1.0;
}
