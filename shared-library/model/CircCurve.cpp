/*
 * Models a vertical curve given by length and radius, reads and writes its attributes, and
 * computes lengths from grades. The computations need the radius to be set beforehand, and the
 * one-sided ones the length too. They return 1 or 0 and leave their results in lengthIn_ and
 * lengthOut_, which are neither written to XML nor compared.
 */
#include "shared-library/model/CircCurve.h"

#include "shared-library/model/ElementAttributes.h"

#include <cmath>

namespace {
constexpr int kVerticalCurveFlags = 0x80;
} // namespace

CircCurve::CircCurve(Object* parent) : VerticalElement(parent) {
    setType(kCircCurve);
    setLoadFlag(kVerticalCurveFlags);
}

bool CircCurve::operator==(const CircCurve& other) const {
    return sharedEquals(other) && lengthEquals(length_, other.length_) &&
           lengthEquals(radius_, other.radius_);
}

void CircCurve::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"desc", attrs, [this](const CString& v) { setDesc(v); });
    readDouble(L"length", attrs, [this](double v) { setLength(v); });
    readDouble(L"radius", attrs, [this](double v) { setRadius(v); });
}

void CircCurve::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<CircCurve");
    if (hasValue_Length()) writeDouble(stream, L"length", getLength());
    if (hasValue_Radius()) writeDouble(stream, L"radius", getRadius());
    writeDesc(stream);
    writeBody(stream, L"CircCurve");
}

int CircCurve::CalcLengthInAndLengthOut(double g1, double g2) {
    if (!hasValue_Radius()) return 0;
    if (g1 == g2) return 1;
    const double r = getRadius();
    const double s1 = std::sqrt(1 + g1 * g1), s2 = std::sqrt(1 + g2 * g2);
    // The tangent length of the circle between the two grade lines.
    const double k = g1 > g2 ? r * (g1 * s2 + std::fabs(g2) * s1) / (s1 + s2)
                             : r * (std::fabs(g2) * s1 - g1 * s2) / (s1 + s2);
    // Dividing by s turns a length along the grade line into a horizontal one. Grades 0.75 and
    // -0.75 with radius 100 give s 1.25, k 75 and 60 on each side.
    lengthIn_ = k / s1;
    lengthOut_ = k / s2;
    return 1;
}

int CircCurve::CalcLengthIn(double grade) {
    return calcOneSided(grade, false);
}

int CircCurve::CalcSagLengthIn(double grade) {
    return calcOneSided(grade, true);
}

int CircCurve::calcOneSided(double g, bool sag) {
    if (!hasValue_Length() || !hasValue_Radius()) return 0;
    const double l = getLength(), r = getRadius();
    // Written as negations so that a NaN is refused as well.
    if (!(l > 0) || !(r > 0)) return 0;
    // The circle's centre relative to the beginning of the curve.
    const double s = std::sqrt(1 + g * g);
    const double xc = sag ? -g * r / s : g * r / s;
    const double yc = sag ? r / s : -r / s;
    const double rise = r * r - (l - xc) * (l - xc);
    // The circle does not reach the end of the curve: radius 100 on a level grade cannot span a
    // length of 250.
    if (rise < 0) return 0;
    const double c = std::sqrt(rise);
    // A sag uses the lower arc of the circle, a crest the upper one.
    const double yEnd = sag ? yc - c : yc + c;
    // Half the chord is r times the sine of half the turning angle, and tangent below is r times
    // its tangent. A level crest with radius 100 and length 60 ends at -20, so half is 31.62 and
    // tangent 33.33.
    const double half = std::sqrt(yEnd * yEnd + l * l) / 2;
    const double across = r * r - half * half;
    if (!(across > 0)) return 0;
    const double tangent = half * r / std::sqrt(across);
    if (!std::isfinite(tangent)) return 0;
    lengthIn_ = tangent * std::fabs(g);
    return 1;
}
