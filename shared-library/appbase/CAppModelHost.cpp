/*
 * Answers the model's and the computations' questions by passing them to the running application.
 * Neither host stores anything: the application, and the document or manager behind it, is looked
 * up again on each call, so an answer follows whatever is current at that moment. Each step of a
 * lookup is checked for null, and a broken chain gives a neutral default instead of failing. The
 * two classes differ in how they load texts.
 */
#include "shared-library/appbase/CAppModelHost.h"

#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/appbase/CResourceModule.h"
#include "shared-library/appbase/CSvPnts_QVBase.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

ModelHost::LengthUnit CAppModelHost::ProjectLengthUnit() const {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* util = app ? app->UtilBase() : nullptr;
    // Without a survey utility the unit is Unknown, kept apart from NotMetric so that a caller can
    // tell "no answer" from "not metric".
    if (!util) return LengthUnit::Unknown;
    return CSurveyUtilityBase::IsUnitMetric(util->GetUnitLen(0)) ? LengthUnit::Metric : LengthUnit::NotMetric;
}

CString CAppModelHost::LoadText(unsigned id) const {
    // The current module is asked first and English second; the first one that has the id wins. If
    // neither has it, or both modules are null, the text is empty.
    for (CResourceModule* module : {CResourceModule::Current(), CResourceModule::English()})
        if (module)
            if (auto text = module->LoadString(id)) return *text;
    return CString();
}

Code4* CAppModelHost::Session() const {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetCodebase() : nullptr;
}

CHoopsAccessBase* CAppModelHost::Drawing() const {
    const CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetHoopsAccess() : nullptr;
}

const CEdFcfDocBase* CAppModelHost::FeatureLibrary() const {
    const CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetFeatDoc_Base() : nullptr;
}

CgPoints* CAppModelHost::ProjectPointGroup() const {
    const CQVBaseApp* app = CQVBaseApp::Current();
    // Two steps can fail here: there may be no application, or an application without a project
    // document. Both give null, so callers must check the result before using it.
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? doc->DBFPointsBase() : nullptr;
}

CEPDManager* CAppModelHost::AttributeManager() const {
    const CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? doc->GetEPDManager() : nullptr;
}

bool CAppModelHost::ShowsStoredStakedPoints() const {
    CQVBaseApp* app = CQVBaseApp::Current();
    const StkManagerBase* stake = app ? app->GetStakeManagerBase() : nullptr;
    // The default is true: with no application or no stake manager, stored staked points are
    // shown. Only an existing manager can turn them off.
    return !stake || stake->GetShowStoredStakedPnts();
}

CgPoint* CAppModelHost::PointById(long id) const {
    const CQVBaseApp* app = CQVBaseApp::Current();
    CSvPnts_QVBase* store = app ? app->GetPointsBase() : nullptr;
    return store ? store->IdLookup(id) : nullptr;
}

CgPoint* CAppModelHost::PointByName(const wchar_t* name) const {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->LxDoc_ResolvePntRefBase(name) : nullptr;
}

bool CAppModelHost::PrefixesNamesWithCodes() const {
    const CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->GetXMLPrefixCode();
}

bool CAppModelHost::TracesProgress() const {
    CQVBaseApp* app = CQVBaseApp::Current();
    // Just the value 1 turns tracing on; other debug settings count as off.
    return app && app->GetViewDebug() == 1;
}

void CAppModelHost::Trace(const CString& text) const {
    // With no application the text is dropped silently.
    if (CQVBaseApp* app = CQVBaseApp::Current()) app->PrintTrace(text);
}

CSurveyUtilityBase* CAppComputationHost::SurveyUtility() const {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

CString CAppComputationHost::LoadText(unsigned id) const {
    return CLoadStr(id);
}

unsigned CAppComputationHost::Encoding() const {
    const CQVBaseApp* app = CQVBaseApp::Current();
    // Without an application the base class's own default is used, so this override changes the
    // answer only while an application exists. DefaultRawEncrypt works the same way.
    return app ? app->GetEncoding() : ComputationHost::Encoding();
}

unsigned CAppComputationHost::DefaultRawEncrypt() const {
    const CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetDefaultRawEncrypt() : ComputationHost::DefaultRawEncrypt();
}

CString CAppComputationHost::DefaultAutomap(int fullPath) const {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetDefaultAutomap(fullPath) : CString();
}

CString CAppComputationHost::DefaultAutomapPath() const {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetDefaultAutomapPath() : CString();
}

unsigned CAppComputationHost::PlatformType() const {
    CQVBaseApp* app = CQVBaseApp::Current();
    // A platform type of 0 is also the answer when there is no application.
    return app ? app->GetPlatformType() : 0;
}

bool CAppComputationHost::AlphaNumericIds() const {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->GetAlphaNumericID() == 1;
}
