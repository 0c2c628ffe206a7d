#include "program/totalstation/CT2Services.h"

#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CTargetCollection.h"

#include <atomic>

namespace {
std::atomic<CT2Services*> installed{nullptr};
} // namespace

CSurveyUtility& CT2Services::GetSurveyUtility() {
    static CSurveyUtility defaults;
    return defaults;
}

CTargetCollection* CT2Services::GetTargetCollection() {
    CSettingsXML* settings = GetSettingsFile();
    return settings ? dynamic_cast<CTargetCollection*>(settings->GetTargetCollection()) : nullptr;
}

CT2Services& CT2Services::Current() {
    static CT2Services defaults;
    CT2Services* s = installed.load();
    return s ? *s : defaults;
}

void CT2Services::Install(CT2Services* services) {
    installed = services;
}
