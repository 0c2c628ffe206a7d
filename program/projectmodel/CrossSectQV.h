#pragma once
// One cross section of an alignment at a station, with its section surfaces.
#include "program/projectmodel/CrossSectSurfQV.h"
#include "shared-library/model/CrossSect.h"
#include "shared-library/model/ObjectList.h"

class CrossSectsQV;

class CrossSectSurfCollectionQV : public ObjectList<CrossSectSurfQV> {
public:
    using ObjectList<CrossSectSurfQV>::ObjectList;
};

class CrossSectQV : public CrossSect {
public:
    enum : unsigned { kTextStation = 27663 };

    explicit CrossSectQV(Object* parent = nullptr) : CrossSect(parent), surfaces_(this) {}

    void toXml(FStream& stream) const override;
    void getHUDInfo(CString& text) const override;
    void GetStationText(CString& text) const;
    CrossSectSurfCollectionQV& GetSurfaces() { return surfaces_; }
    const CrossSectSurfCollectionQV& GetSurfaces() const { return surfaces_; }
    void RefreshSegment();
    void OnLoaded();
    // The first surface labelled "name (desc)", or "name" without a description; null when none.
    CrossSectSurfQV* FindSurfaceByLabel(const CString& label) const;
    // The sections this one belongs to; the builder of design sections may leave it unset.
    CrossSectsQV* GetCrossSects() const;

private:
    CrossSectSurfCollectionQV surfaces_;
};
