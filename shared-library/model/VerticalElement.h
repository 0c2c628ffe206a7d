#pragma once
// What the elements of a vertical alignment share: the point of vertical intersection held in the
// coordinate triple (station as northing, elevation; easting unset), a description, and the
// element text "station elevation".
#include "shared-library/model/DoubleCollection.h"
#include "shared-library/model/FlaggedAttribute.h"

class VerticalElement : public DoubleCollection {
public:
    explicit VerticalElement(Object* parent) : DoubleCollection(parent) {}
    VerticalElement(const VerticalElement& other) = default;
    VerticalElement& operator=(const VerticalElement& other) = default;

    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    virtual double getStation() const { return getNorthing(); }
    virtual void setStation(double station) { setNorthing(station); }

    // Takes station and elevation from a text holding both; anything else changes nothing.
    void OnEndElement(const wchar_t* text);

protected:
    // The triple, the Object part and the description.
    bool sharedEquals(const VerticalElement& other) const;
    // Whether two lengths with their flags are equal within the linear tolerance.
    bool lengthEquals(const FlaggedAttribute<double>& a, const FlaggedAttribute<double>& b) const;
    void writeDesc(FStream& stream) const;
    // The closing of the start tag, the point text and the end tag.
    void writeBody(FStream& stream, const wchar_t* elementName) const;

private:
    FlaggedAttribute<CString> desc_;
};
