#pragma once
// The document's projects by name.
#include "shared-library/model/ObjectMap.h"

class Project;

class ProjectCollection : public ObjectMap<Project> {
public:
    using ObjectMap<Project>::ObjectMap;
};
