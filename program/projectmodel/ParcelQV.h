#pragma once
// A land parcel of the project file: its boundary geometry and a second child it owns, its name
// label in the map, its information line and its LandXML element.
#include "shared-library/model/Parcel.h"

#include <memory>

class CoordGeomQV;

class ParcelQV : public Parcel {
public:
    explicit ParcelQV(Object* parent = nullptr);
    ~ParcelQV() override;

    void toXml(FStream& stream) const override;
    void getHUDInfo(CString& text) const override;
    // At the end of the element: the name label at the centre.
    void OnLoaded();

    CoordGeomQV* GetGeometry() const { return geometry_.get(); }
    // Takes the geometry over; an earlier one is deleted.
    void SetGeometry(CoordGeomQV* geometry);
    Object* GetExtra() const { return extra_.get(); }
    void SetExtra(Object* extra);

private:
    std::unique_ptr<CoordGeomQV> geometry_;
    std::unique_ptr<Object> extra_;
};
