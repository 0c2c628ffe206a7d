#pragma once
// The point store of the open project as library code sees it.
#include "shared-library/model/Object.h"

class CgPoint;

class CSvPnts_QVBase : public Object {
public:
    CSvPnts_QVBase() : Object(nullptr) {}
    CSvPnts_QVBase(const CSvPnts_QVBase& other) = default;
    ~CSvPnts_QVBase() override = default;

    // The store writes nothing into the LandXML stream itself.
    void toXml(FStream& stream) const override {}
    // The project point a point reference designates; null for a reference of 0 or below.
    virtual CgPoint* IdLookup(long& reference) { return nullptr; }
};
