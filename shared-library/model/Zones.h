#pragma once
// A road template: the zones that lie side by side outward from an alignment on one side of it,
// ordered by priority (the smallest lies next to the alignment), and the template's hinges. The
// main program derives its drawn template from it and overrides Clear and DrawSection.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/MarkedAttribute.h"
#include "shared-library/model/ZoneCollection.h"
#include "shared-library/model/ZoneHingeCollection.h"

class Zone;

class Zones : public Object {
public:
    explicit Zones(Object* parent = nullptr);
    Zones(const Zones&) = delete;
    Zones& operator=(const Zones&) = delete;
    ~Zones() override;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);
    // Takes over the source's desc, name, side and state where it has them, and appends copies
    // of its zones; a source without zones empties this template. Hinges are not copied.
    void Copy(const Zones* source);

    // Drawing hooks of the main program's template.
    virtual void Clear() {}
    virtual void DrawSection(double station, double elevation, double verticalScale, int mode) {}
    virtual ZoneCollection& zone() { return zones_; }
    virtual const ZoneCollection& zone() const { return zones_; }
    virtual ZoneHingeCollection& zonehinge() { return hinges_; }
    virtual const ZoneHingeCollection& zonehinge() const { return hinges_; }

    PL_MARKED_ENUM(Side, side_)
    PL_MARKED_TEXT(Name, name_)
    PL_MARKED_TEXT(Desc, desc_)
    PL_MARKED_ENUM(State, state_)

    FeatureCollection& Feature() { return features_; }
    const FeatureCollection& Feature() const { return features_; }

    // The next zone outward from a priority: the smallest priority above it (below 99999999),
    // the first in list order among equals; null when none. Priority 0 gives the innermost.
    Zone* getZoneByPriority(int priority) const;
    // The next zone inward: the largest priority between 0 and the given one; null when none.
    Zone* getZoneByReversePriority(int priority) const;
    // The horizontal offset of the zone's outer edge from the alignment. Mode 1 takes every
    // zone's width at the station, other modes the start widths of the nominal template.
    double getZoneOffset(const Zone* zone, double station, int mode) const;
    // The vertical offset of the zone's outer edge from the alignment point; inner (may be null)
    // receives that of its inner edge, and is left alone when no zone lies on the way.
    double getZoneVertOffset(const Zone* zone, double station, double* inner, int mode) const;

private:
    ZoneCollection zones_;
    ZoneHingeCollection hinges_;
    // Kept but never written.
    FeatureCollection features_;
    int side_ = UnsetValue::kEnum;
    int state_ = UnsetValue::kEnum;
    CString name_, desc_;
};
