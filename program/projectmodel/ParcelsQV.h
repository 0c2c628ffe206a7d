#pragma once
// A group of land parcels of the project file, owning its parcels by name, and its writer.
#include "program/projectmodel/KeyedCollectionQV.h"
#include "program/projectmodel/ParcelQV.h"
#include "shared-library/model/Parcels.h"

class ParcelCollectionQV : public KeyedCollectionQV<ParcelQV> {
public:
    using KeyedCollectionQV<ParcelQV>::KeyedCollectionQV;
};

class ParcelsQV : public Parcels {
public:
    explicit ParcelsQV(Object* parent = nullptr) : Parcels(parent), parcels_(this) {}
    ~ParcelsQV() override = default;

    void toXml(FStream& stream) const override;
    // The parcels draw under the group's segment.
    void CreateNDCSegment(const CString& name) override {
        Object::CreateNDCSegment(name);
        parcels_.setNDCkey(getNDCkey());
    }
    void OnLoaded();
    ParcelCollectionQV& GetParcels() { return parcels_; }
    const ParcelCollectionQV& GetParcels() const { return parcels_; }
    // Whether the parcels list shows the group open; kept while the document lives.
    int IsExpanded() const { return expanded_; }
    void SetExpanded(int expanded) { expanded_ = expanded; }

private:
    ParcelCollectionQV parcels_;
    int expanded_ = 0;
};
