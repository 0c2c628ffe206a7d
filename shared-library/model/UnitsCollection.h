#pragma once
// A document's units records, in the order of adding; it owns them.
#include "shared-library/model/Object.h"

#include <vector>

class Units;

class UnitsCollection : public Object {
public:
    explicit UnitsCollection(Object* parent = nullptr);
    UnitsCollection(const UnitsCollection& other);
    // Deep copy: the records are deleted and the source's copied.
    UnitsCollection& operator=(const UnitsCollection& other);
    ~UnitsCollection() override;

    void toXml(FStream& stream) const override;

    void DeleteContents();
    unsigned GetUnitsCount() const { return unsigned(units_.size()); }
    // Takes the record over: 1, or 0 for null.
    int AddUnits(Units* units);
    // The record at that index, or null.
    Units* GetUnitsByIdx(unsigned index) const;

private:
    std::vector<Units*> units_;
};
