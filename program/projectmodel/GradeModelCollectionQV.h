#pragma once
// The document's grade models, in the order they were added.
#include "shared-library/model/GradeModel.h"
#include "shared-library/model/ObjectList.h"

class GradeModelCollectionQV : public ObjectList<GradeModel> {
public:
    using ObjectList<GradeModel>::ObjectList;
};
