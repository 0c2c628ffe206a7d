#pragma once
// A circular vertical curve: a point of vertical intersection rounded by a circle of a given
// radius. The lengths from the beginning of the curve to the intersection point and on to its
// end follow from the grades on either side. Grades are ratios (rise over run).
#include "shared-library/model/VerticalElement.h"

class CircCurve : public VerticalElement {
public:
    explicit CircCurve(Object* parent = nullptr);
    CircCurve(const CircCurve& other) : VerticalElement(nullptr) { *this = other; }
    CircCurve& operator=(const CircCurve& other) = default;
    // The computed lengths are not compared.
    bool operator==(const CircCurve& other) const;
    ~CircCurve() override = default;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);

    // The length is carried only; the computations below use the radius.
    PL_FLAGGED_ATTRIBUTE(Length, double, double, length_)
    PL_FLAGGED_ATTRIBUTE(Radius, double, double, radius_)
    virtual double getLengthIn() const { return lengthIn_; }
    virtual double getLengthOut() const { return lengthOut_; }

    // Both lengths from the incoming and outgoing grade: 1, or 0 without a radius. Equal grades
    // answer 1 and leave the lengths as they were.
    int CalcLengthInAndLengthOut(double gradeIn, double gradeOut);
    // The length in alone from the incoming grade, the length and the radius, for a crest (circle
    // below) and a sag (circle above). 0 without a positive length and radius, or when the
    // circle cannot span the length; the lengths are then left as they were.
    int CalcLengthIn(double grade);
    int CalcSagLengthIn(double grade);

private:
    int calcOneSided(double grade, bool sag);

    FlaggedAttribute<double> length_, radius_;
    double lengthIn_ = 0.0;
    double lengthOut_ = 0.0;
};
