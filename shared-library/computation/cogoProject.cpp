#include "shared-library/computation/cogoProject.h"

#include <cmath>

CSurveyUtilityBase* cogo_surveyUtility() {
    return nullptr;
}

double cogo_scaleFactor() {
    return 1.0;
}
