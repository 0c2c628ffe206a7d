#include "shared-library/computation/cogoProject.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <cmath>

CSurveyUtilityBase* cogo_surveyUtility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

double cogo_scaleFactor() {
    const CSurveyUtilityBase* utility = cogo_surveyUtility();
    if (!utility) return 1.0;
    const double scale = utility->GetScale(0);
    return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}
