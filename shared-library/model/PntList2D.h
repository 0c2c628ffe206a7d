#pragma once
// A "PntList2D" element: numbers read as pairs, (station, elevation) under a profile surface and
// (offset, elevation) under a cross-section surface.
#include "shared-library/model/Object.h"
#include "shared-library/model/Pnt2DCollection.h"

class PntList2D : public Object {
public:
    explicit PntList2D(Object* parent = nullptr);
    ~PntList2D() override = default;

    void toXml(FStream& stream) const override;
    virtual void OnStartElement(const wchar_t* const* attrs) {}
    // Appends every number of the element's text; other pieces are skipped.
    virtual void OnEndElement(const wchar_t* text);

    // Orders the pairs by their first number, keeping the order of equal ones; a value left over
    // without a partner stays last.
    void Sort();

    Pnt2DCollection& getCollection() { return values_; }
    const Pnt2DCollection& getCollection() const { return values_; }

private:
    Pnt2DCollection values_;
};
