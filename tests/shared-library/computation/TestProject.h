#pragma once
// An open project's scale factor and length unit for the computation tests: the running
// application's survey utility, with a test application made when none runs.
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <memory>

class TestProjectApp : public CQVBaseApp {
protected:
    void InstantiateSurveyUtility() override { m_pSurveyUtility = &utility_; }

private:
    CSurveyUtilityBase utility_;
};

// The survey utility the computations read, or null when another application without one runs.
inline CSurveyUtilityBase* testSurveyUtility() {
    static std::unique_ptr<TestProjectApp> app;
    if (!CQVBaseApp::Current()) app = std::make_unique<TestProjectApp>();
    return CQVBaseApp::Current()->UtilBase();
}

// Sets the scale factor and length unit of the open project for one test and restores them.
class TestProject {
public:
    TestProject(double scale, int lengthUnit) : utility_(testSurveyUtility()) {
        if (!utility_) return;
        scale_ = utility_->GetScale(0);
        unit_ = utility_->GetUnitLen(0);
        utility_->SetScale(scale, 0);
        utility_->SetUnitLen(lengthUnit, 0);
    }
    ~TestProject() {
        if (!utility_) return;
        utility_->SetScale(scale_, 0);
        utility_->SetUnitLen(unit_, 0);
    }
    bool ready() const { return utility_ != nullptr; }

    static constexpr int Metres = 1;
    static constexpr int InternationalFeet = 2;
    static constexpr int UsSurveyFeet = 4;
    static constexpr int Millimetres = 23;

private:
    CSurveyUtilityBase* utility_;
    double scale_ = 1.0;
    int unit_ = 1;
};
