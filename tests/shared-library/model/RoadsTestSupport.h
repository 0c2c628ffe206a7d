#pragma once
// Helpers of the profile and template tests: a reader of vertical alignments, road templates,
// road groups and profile surfaces over expat, which creates, attaches and fills the elements as
// the project file reader does.
#include "shared-library/model/ProfAlign.h"
#include "shared-library/model/ProfSurf.h"
#include "shared-library/model/Roadways.h"
#include "shared-library/model/Zones.h"

#include <memory>
#include <string>
#include <vector>

struct RoadElements {
    std::vector<std::unique_ptr<ProfAlign>> profiles;
    std::vector<std::unique_ptr<Zones>> templates;
    std::vector<std::unique_ptr<Roadways>> roadways;
    std::vector<std::unique_ptr<ProfSurf>> surfaces;
};

// The elements of the text in document order; empty when the text is not well-formed XML.
RoadElements readRoadElements(const std::string& xml);
