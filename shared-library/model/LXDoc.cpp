/*
 * Owns the four top-level collections of the document and answers whether its units are metric.
 * The collections are made together by lowInit or singly on first access. Deleting them also nulls
 * the pointers, so a later access builds an empty one again.
 */
#include "shared-library/model/LXDoc.h"

#include "shared-library/model/Application.h"
#include "shared-library/model/ApplicationCollection.h"
#include "shared-library/model/Project.h"
#include "shared-library/model/ProjectCollection.h"
#include "shared-library/model/RoadwaysCollection.h"
#include "shared-library/model/Units.h"
#include "shared-library/model/UnitsCollection.h"

LXDoc::LXDoc() : Object(nullptr) {
    setType(kLandXML);
}

LXDoc::~LXDoc() {
    // Harmless after an earlier DeleteInternals, because the pointers are null by then.
    deleteCollections();
}

int LXDoc::IsMetric(int* decided) const {
    // Reads units_ directly, so the question does not create a collection. With two units records
    // the result is 1 and *decided is 0.
    Units* only = units_ && units_->GetUnitsCount() == 1 ? units_->GetUnitsByIdx(0) : nullptr;
    if (decided) *decided = only ? 1 : 0;
    return only ? only->IsMetric(nullptr) : 1;
}

void LXDoc::DeleteInternals() {
    deleteCollections();
    fileName_.Empty();
}

void LXDoc::deleteCollections() {
    delete units_;
    units_ = nullptr;
    delete project_;
    project_ = nullptr;
    delete application_;
    application_ = nullptr;
    delete roadways_;
    roadways_ = nullptr;
}

void LXDoc::lowInit() {
    // Deleting null does nothing, so this serves a first start as well as a reset. References
    // obtained from the accessors before a reset are invalid afterwards.
    delete units_;
    units_ = new UnitsCollection(this);
    delete project_;
    project_ = new ProjectCollection(this);
    delete application_;
    application_ = new ApplicationCollection(this);
    delete roadways_;
    roadways_ = new RoadwaysCollection(this);
}

UnitsCollection* LXDoc::units() const {
    if (!units_) units_ = new UnitsCollection(self());
    return units_;
}

ProjectCollection& LXDoc::project() const {
    if (!project_) project_ = new ProjectCollection(self());
    return *project_;
}

ApplicationCollection& LXDoc::application() const {
    if (!application_) application_ = new ApplicationCollection(self());
    return *application_;
}

RoadwaysCollection& LXDoc::roadways() const {
    if (!roadways_) roadways_ = new RoadwaysCollection(self());
    return *roadways_;
}

int LXDoc::GetLoadErrorStr(CString* text) const {
    if (loadError_.IsEmpty()) return 0;
    if (text) *text = loadError_;
    return 1;
}
