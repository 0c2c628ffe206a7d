#pragma once
// A width of a zone over part of its range, replacing the zone's nominal width there.
#include "shared-library/model/ZoneEntry.h"

class ZoneWidth : public ZoneEntry {
public:
    explicit ZoneWidth(Object* parent = nullptr);
    ZoneWidth(const ZoneWidth& other) : ZoneEntry(nullptr) { *this = other; }
    ZoneWidth& operator=(const ZoneWidth& other) = default;
    bool operator==(const ZoneWidth& other) const;
    ~ZoneWidth() override = default;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);

    PL_MARKED_NUMBER(StartWidth, startWidth_)
    PL_MARKED_NUMBER(EndWidth, endWidth_)

private:
    double startWidth_ = UnsetValue::kDouble;
    double endWidth_ = UnsetValue::kDouble;
};
