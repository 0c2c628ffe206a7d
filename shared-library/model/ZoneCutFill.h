#pragma once
// The cut and fill slopes that apply beyond a zone over part of its range.
#include "shared-library/model/ZoneEntry.h"

class ZoneCutFill : public ZoneEntry {
public:
    explicit ZoneCutFill(Object* parent = nullptr) : ZoneEntry(parent) {}
    ZoneCutFill(const ZoneCutFill& other) : ZoneEntry(nullptr) { *this = other; }
    ZoneCutFill& operator=(const ZoneCutFill& other) = default;
    bool operator==(const ZoneCutFill& other) const;
    ~ZoneCutFill() override = default;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);

    PL_MARKED_NUMBER(CutSlope, cutSlope_)
    PL_MARKED_NUMBER(FillSlope, fillSlope_)

private:
    double cutSlope_ = UnsetValue::kDouble;
    double fillSlope_ = UnsetValue::kDouble;
};
