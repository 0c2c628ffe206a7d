#include "shared-library/appbase/CAppModelHost.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CResourceModule.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

ModelHost::LengthUnit CAppModelHost::ProjectLengthUnit() const {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* util = app ? app->UtilBase() : nullptr;
    if (!util) return LengthUnit::Unknown;
    return CSurveyUtilityBase::IsUnitMetric(util->GetUnitLen(0)) ? LengthUnit::Metric : LengthUnit::NotMetric;
}

CString CAppModelHost::LoadText(unsigned id) const {
    for (CResourceModule* module : {CResourceModule::Current(), CResourceModule::English()})
        if (module)
            if (auto text = module->LoadString(id)) return *text;
    return CString();
}
