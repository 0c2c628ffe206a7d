#pragma once
// A vertical value of a zone's outer edge over part of its range, replacing the zone's own there.
// The parabolic stations are carried only: the station computations interpolate linearly.
#include "shared-library/model/ZoneEntry.h"

class ZoneSlope : public ZoneEntry {
public:
    explicit ZoneSlope(Object* parent = nullptr);
    ZoneSlope(const ZoneSlope& other) : ZoneEntry(nullptr) { *this = other; }
    ZoneSlope& operator=(const ZoneSlope& other) = default;
    bool operator==(const ZoneSlope& other) const;
    ~ZoneSlope() override = default;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);

    PL_MARKED_NUMBER(StartVertValue, startVertValue_)
    PL_MARKED_ENUM(StartVertType, startVertType_)
    PL_MARKED_NUMBER(EndVertValue, endVertValue_)
    PL_MARKED_ENUM(EndVertType, endVertType_)
    PL_MARKED_NUMBER(ParabolicStartStation, parabolicStartStation_)
    PL_MARKED_NUMBER(ParabolicEndStation, parabolicEndStation_)

    // The types the slope computation reads the two values with: a start without a type takes the
    // end's, and both read as slopes when neither has one. The entry itself is left as it is.
    void GetSlopeTypes(int* startType, int* endType) const;

private:
    double startVertValue_ = UnsetValue::kDouble;
    int startVertType_ = UnsetValue::kEnum;
    double endVertValue_ = UnsetValue::kDouble;
    int endVertType_ = UnsetValue::kEnum;
    double parabolicStartStation_ = UnsetValue::kDouble;
    double parabolicEndStation_ = UnsetValue::kDouble;
};
