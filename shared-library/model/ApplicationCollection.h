#pragma once
// The programs that wrote the document.
#include "shared-library/model/ObjectList.h"

class Application;

class ApplicationCollection : public ObjectList<Application> {
public:
    using ObjectList<Application>::ObjectList;
};
