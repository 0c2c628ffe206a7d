#pragma once
// A hinge point of a template over part of the range: where on which zone the section folds.
#include "shared-library/model/ZoneEntry.h"

class ZoneHinge : public ZoneEntry {
public:
    explicit ZoneHinge(Object* parent = nullptr);
    ZoneHinge(const ZoneHinge& other) : ZoneEntry(nullptr) { *this = other; }
    ZoneHinge& operator=(const ZoneHinge& other) = default;
    bool operator==(const ZoneHinge& other) const;
    ~ZoneHinge() override = default;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);

    PL_MARKED_ENUM(HingeType, hingeType_)
    // The priority of the zone the hinge belongs to; 0 is a value, the reset stores -1.
    PL_MARKED_ATTRIBUTE(ZonePriorityRef, int, int, zonePriorityRef_, zonePriorityRef_ >= 0,
                        kNoZonePriorityRef)

private:
    static constexpr int kNoZonePriorityRef = -1;

    int hingeType_ = UnsetValue::kEnum;
    int zonePriorityRef_ = 0;
};
