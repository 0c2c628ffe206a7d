#pragma once
// The document's plan-feature groups, by group name.
#include "program/projectmodel/KeyedCollectionQV.h"
#include "program/projectmodel/PlanFeaturesQV.h"

class PlanFeaturesCollectionQV : public KeyedCollectionQV<PlanFeaturesQV> {
public:
    using KeyedCollectionQV<PlanFeaturesQV>::KeyedCollectionQV;
};
