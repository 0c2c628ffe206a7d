#include "shared-library/appbase/CAppModelHost.h"
#include "TestApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class UnitApp : public TestApp {
public:
    CSurveyUtilityBase util;

protected:
    void InstantiateSurveyUtility() override { m_pSurveyUtility = &util; }
};

} // namespace

TEST(CAppModelHost, TheApplicationGivesTheModelItsUnitAndTexts) {
    EXPECT_EQ(ModelHost::Current().ProjectLengthUnit(), ModelHost::LengthUnit::Unknown);
    {
        UnitApp app;
        const ModelHost& host = ModelHost::Current();
        app.util.SetUnitLen(1, 0);
        EXPECT_EQ(host.ProjectLengthUnit(), ModelHost::LengthUnit::Metric);
        app.util.SetUnitLen(2, 0);
        EXPECT_EQ(host.ProjectLengthUnit(), ModelHost::LengthUnit::NotMetric);

        MapModule texts({{20085, L"Chain"}});
        CResourceModule* before = CResourceModule::SetCurrent(&texts);
        EXPECT_EQ(host.LoadText(20085), L"Chain");
        EXPECT_EQ(host.LoadText(4000000), L"") << "a missing text is empty, not a message";
        CResourceModule::SetCurrent(before);
    }
    EXPECT_EQ(ModelHost::Current().ProjectLengthUnit(), ModelHost::LengthUnit::Unknown)
        << "host goes with the app";
}
