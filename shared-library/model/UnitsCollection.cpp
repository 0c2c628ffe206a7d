/*
 * Owns a document's units records through raw pointers: AddUnits takes them over, and
 * DeleteContents frees them for both assignment and destruction.
 */
#include "shared-library/model/UnitsCollection.h"

#include "shared-library/model/Units.h"

UnitsCollection::UnitsCollection(Object* parent) : Object(parent) {
    setType(kUnitsCollection);
}

UnitsCollection::UnitsCollection(const UnitsCollection& other) : Object(other) {
    *this = other;
}

UnitsCollection& UnitsCollection::operator=(const UnitsCollection& other) {
    // Assigning to itself would delete the records about to be copied.
    if (this == &other) return *this;
    DeleteContents();
    for (const Units* units : other.units_)
        if (units) units_.push_back(new Units(*units));
    return *this;
}

UnitsCollection::~UnitsCollection() {
    DeleteContents();
}

void UnitsCollection::toXml(FStream& stream) const {
    for (const Units* units : units_)
        if (units) units->toXml(stream);
}

void UnitsCollection::DeleteContents() {
    // Deleting needs the full Units class, which the header only declares; hence the include
    // above.
    for (Units* units : units_)
        delete units;
    units_.clear();
}

int UnitsCollection::AddUnits(Units* units) {
    if (!units) return 0;
    units_.push_back(units);
    return 1;
}

Units* UnitsCollection::GetUnitsByIdx(unsigned index) const {
    // The unsigned index leaves just the upper bound to test.
    return index < units_.size() ? units_[index] : nullptr;
}
