#pragma once
// An open project's settings for the computation tests, handed down as the program hands its own
// down: a computation host of the test's own, installed for one test over whatever host ran before,
// which answers everything but the project's settings as that host does.
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/ComputationHost.h"

class TestHost : public ComputationHost {
public:
    TestHost() : previous_(&ComputationHost::Current()) { Install(this); }
    ~TestHost() override { Install(previous_); }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    CSurveyUtilityBase* SurveyUtility() const override { return previous_->SurveyUtility(); }
    CString LoadText(unsigned id) const override { return previous_->LoadText(id); }
    unsigned Encoding() const override { return previous_->Encoding(); }
    unsigned DefaultRawEncrypt() const override { return previous_->DefaultRawEncrypt(); }
    CString DefaultAutomap(int fullPath) const override { return previous_->DefaultAutomap(fullPath); }
    CString DefaultAutomapPath() const override { return previous_->DefaultAutomapPath(); }
    unsigned PlatformType() const override { return previous_->PlatformType(); }
    bool AlphaNumericIds() const override { return previous_->AlphaNumericIds(); }

private:
    const ComputationHost* previous_;
};

// The project's scale factor and length unit for one test.
class TestProject : public TestHost {
public:
    TestProject(double scale, int lengthUnit) {
        utility_.SetScale(scale, 0);
        utility_.SetUnitLen(lengthUnit, 0);
    }
    CSurveyUtilityBase* SurveyUtility() const override { return &utility_; }
    // Kept for the tests written when another application could hold the settings.
    bool ready() const { return true; }

    static constexpr int Metres = 1;
    static constexpr int InternationalFeet = 2;
    static constexpr int UsSurveyFeet = 4;
    static constexpr int Millimetres = 23;

private:
    mutable CSurveyUtilityBase utility_;
};
