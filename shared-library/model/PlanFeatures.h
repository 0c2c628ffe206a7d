/*
 * Makes the shared plan feature base constructible as a group; it adds no list of features of its
 * own.
 */
#pragma once
// A group of plan features ("PlanFeatures").
#include "shared-library/model/PlanFeatureBase.h"

class PlanFeatures : public PlanFeatureBase {
public:
    explicit PlanFeatures(Object* parent = nullptr) : PlanFeatureBase(parent) {}
    PlanFeatures(const PlanFeatures& other) = default;
    PlanFeatures& operator=(const PlanFeatures& other) = default;
    ~PlanFeatures() override = default;
};
