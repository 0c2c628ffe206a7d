/*
 * Makes the shared plan feature base constructible as a single feature; its data and its reading
 * are all inherited.
 */
#pragma once
// One plan feature ("PlanFeature").
#include "shared-library/model/PlanFeatureBase.h"

class PlanFeature : public PlanFeatureBase {
public:
    explicit PlanFeature(Object* parent = nullptr) : PlanFeatureBase(parent) {}
    PlanFeature(const PlanFeature& other) = default;
    PlanFeature& operator=(const PlanFeature& other) = default;
    ~PlanFeature() override = default;
};
