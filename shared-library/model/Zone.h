#pragma once
// One zone of a road template: a lane, shoulder, ditch or slope with a station range, a nominal
// width and a nominal vertical value of its outer edge at each end of the range, and entries
// that override width and vertical value over parts of the range. Widths are horizontal and
// positive outward; slopes are in percent, positive when the outer edge lies higher.
#include "shared-library/model/MarkedAttribute.h"
#include "shared-library/model/ZoneCrossSectStructureCollection.h"
#include "shared-library/model/ZoneCutFillCollection.h"
#include "shared-library/model/ZoneMaterialCollection.h"
#include "shared-library/model/ZoneSlopeCollection.h"
#include "shared-library/model/ZoneWidthCollection.h"

class Zone : public Object {
public:
    explicit Zone(Object* parent = nullptr);
    Zone(const Zone& other);
    // Copies the attributes and replaces the widths, slopes and cut and fill entries by copies of
    // the source's; the materials and cross-section structures stay as they are.
    Zone& operator=(const Zone& other);
    // The attributes only; the entry lists are not compared.
    bool operator==(const Zone& other) const;
    ~Zone() override;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);

    virtual ZoneWidthCollection& zonewidth() { return widths_; }
    virtual const ZoneWidthCollection& zonewidth() const { return widths_; }
    virtual ZoneSlopeCollection& zoneslope() { return slopes_; }
    virtual const ZoneSlopeCollection& zoneslope() const { return slopes_; }
    virtual ZoneCutFillCollection& zonecutfill() { return cutFills_; }
    virtual const ZoneCutFillCollection& zonecutfill() const { return cutFills_; }
    virtual ZoneMaterialCollection& zonematerial() { return materials_; }
    virtual const ZoneMaterialCollection& zonematerial() const { return materials_; }
    virtual ZoneCrossSectStructureCollection& zonecrosssectstructure() { return structures_; }
    virtual const ZoneCrossSectStructureCollection& zonecrosssectstructure() const { return structures_; }

    PL_MARKED_TEXT(Name, name_)
    PL_MARKED_TEXT(Desc, desc_)
    PL_MARKED_ENUM(State, state_)
    PL_MARKED_PRIORITY(Priority, priority_)
    PL_MARKED_ENUM(Category, category_)
    PL_MARKED_NUMBER(StaStart, staStart_)
    PL_MARKED_NUMBER(StaEnd, staEnd_)
    PL_MARKED_NUMBER(StartWidth, startWidth_)
    PL_MARKED_NUMBER(StartVertValue, startVertValue_)
    PL_MARKED_ENUM(StartVertType, startVertType_)
    PL_MARKED_NUMBER(EndWidth, endWidth_)
    PL_MARKED_NUMBER(EndVertValue, endVertValue_)
    PL_MARKED_ENUM(EndVertType, endVertType_)

    // The display colour the main program chose; -1 for none.
    int GetClrIndex() const { return colourIndex_; }
    void SetClrIndex(int index) { colourIndex_ = index; }

    // The width at the station: the nominal widths interpolated, replaced by the last width entry
    // that covers the station; 0 outside the range (with 1e-4 to spare).
    double getWidthAtSta(double station) const;
    // 1 and the slopes of the first cut and fill entry that covers the station, else 0 with the
    // outputs unchanged.
    int getCutFillAtSta(double station, double* cut, double* fill) const;
    // The cross slope in percent at the station: from the first slope entry that covers it, or
    // from the nominal vertical values read as distances at the width there; 0 outside the range.
    double getSlopeAtSta(double station) const;
    // The vertical value at the station in the type of the zone's start, which type receives; the
    // last slope entry that covers the station decides. 0 outside the range (type untouched).
    double getVertValueAtSta(double station, int& type) const;
    // The rise of the outer edge over the inner edge at the station.
    double getVertDistanceAtSta(double station) const;

private:
    bool inRange(double station) const { return staStart_ <= station && station <= staEnd_; }

    CString name_, desc_;
    int state_ = UnsetValue::kEnum;
    int priority_ = 0;
    int category_ = UnsetValue::kEnum;
    double staStart_ = UnsetValue::kDouble, staEnd_ = UnsetValue::kDouble;
    double startWidth_ = UnsetValue::kDouble, endWidth_ = UnsetValue::kDouble;
    double startVertValue_ = UnsetValue::kDouble, endVertValue_ = UnsetValue::kDouble;
    int startVertType_ = UnsetValue::kEnum, endVertType_ = UnsetValue::kEnum;
    int colourIndex_ = -1;
    ZoneWidthCollection widths_;
    ZoneSlopeCollection slopes_;
    ZoneCutFillCollection cutFills_;
    ZoneMaterialCollection materials_;
    ZoneCrossSectStructureCollection structures_;
};
