#pragma once
// An application in English with the program's survey utility, for tests of code that formats
// lengths and angles or loads texts through the application.
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CQVBaseApp.h"

class SurveyUtilityTestApp : public CQVBaseApp {
public:
    int IsLanguageEnglish() const override { return 1; }
    CSurveyUtility utility;

protected:
    void InstantiateSurveyUtility() override { m_pSurveyUtility = &utility; }
};
