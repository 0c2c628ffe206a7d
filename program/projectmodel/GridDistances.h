#pragma once
// Holds the open project's scale factor at 1 for a block, so that horizontal computations and
// drawings use grid distances; the factor is restored at the end of the block.
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

class GridDistances {
public:
    GridDistances() {
        CQVBaseApp* app = CQVBaseApp::Current();
        utility_ = app ? app->UtilBase() : nullptr;
        if (!utility_) return;
        saved_ = utility_->GetScale(0);
        utility_->SetScale(1.0, 0);
    }
    ~GridDistances() {
        if (utility_) utility_->SetScale(saved_, 0);
    }
    GridDistances(const GridDistances&) = delete;
    GridDistances& operator=(const GridDistances&) = delete;

private:
    CSurveyUtilityBase* utility_ = nullptr;
    double saved_ = 1.0;
};
