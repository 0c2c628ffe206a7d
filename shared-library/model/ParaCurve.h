#pragma once
// A symmetric parabolic vertical curve of a horizontal length centred on its point of
// intersection.
#include "shared-library/model/VerticalElement.h"

class ParaCurve : public VerticalElement {
public:
    explicit ParaCurve(Object* parent = nullptr);
    ParaCurve(const ParaCurve& other) : VerticalElement(nullptr) { *this = other; }
    ParaCurve& operator=(const ParaCurve& other) = default;
    bool operator==(const ParaCurve& other) const;
    ~ParaCurve() override = default;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);

    PL_FLAGGED_ATTRIBUTE(Length, double, double, length_)

private:
    FlaggedAttribute<double> length_;
};
