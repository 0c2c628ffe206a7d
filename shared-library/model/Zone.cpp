/*
 * Holds the attributes and entry lists of a zone and answers what width, slope and vertical value
 * apply at a station. Each query starts from the nominal values, interpolated between the zone's
 * ends, and lets entries covering the station override them. Slope and distance queries build on
 * getWidthAtSta, because a percentage and a rise convert into each other only through a width. The
 * lists own their entries, which governs copying and destruction.
 */
#include "shared-library/model/Zone.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/ZoneCutFill.h"
#include "shared-library/model/ZoneMaterial.h"
#include "shared-library/model/ZoneSlope.h"
#include "shared-library/model/ZoneWidth.h"

namespace {

// Zones make no graphics segment while they are read; their template draws them.
constexpr int kZoneFlags = 0x4;
// Widths and cut and fill slopes reach this far past the zone's ends, whatever the units.
constexpr double kRangeTolerance = 1e-4;
constexpr double kPercent = 100.0;

// The value at x on the straight from a at s1 to b at s2; a range without length keeps a.
double interpolate(double a, double s1, double b, double s2, double x) {
    const double run = s2 - s1;
    const double rate = run > 0 ? (b - a) / run : 0.0;
    return a + (x - s1) * rate;
}

// A rise of 0.2 over a width of 10 is 2 percent. A width of zero or less gives 0 instead of a
// division by zero.
double percentOfDistance(double distance, double width) {
    return width > 0 ? distance / width * kPercent : 0.0;
}

// A value of an entry end read in the wanted type, at the zone width of that end.
double inType(double value, int valueType, int wanted, double width) {
    if (wanted == EnumZoneVertType::kSlope && valueType == EnumZoneVertType::kVertDistance)
        return percentOfDistance(value, width);
    if (wanted == EnumZoneVertType::kVertDistance && valueType == EnumZoneVertType::kSlope)
        return value / kPercent * width;
    // Equal types, and pairs in which a type is neither slope nor vertical distance, pass through
    // unconverted.
    return value;
}

} // namespace

Zone::Zone(Object* parent) : Object(parent) {
    setLoadFlag(kZoneFlags);
}

Zone::Zone(const Zone& other) : Object(nullptr) {
    *this = other;
}

// The lists hold pointers, so their entries have to be deleted here explicitly.
Zone::~Zone() {
    structures_.DeleteContents();
    materials_.DeleteContents();
    cutFills_.DeleteContents();
    widths_.DeleteContents();
    slopes_.DeleteContents();
}

Zone& Zone::operator=(const Zone& other) {
    // Without this test a self-assignment would delete the very entries that are about to be
    // copied.
    if (this == &other) return *this;
    Object::operator=(other);
    name_ = other.name_;
    desc_ = other.desc_;
    state_ = other.state_;
    priority_ = other.priority_;
    category_ = other.category_;
    staStart_ = other.staStart_;
    staEnd_ = other.staEnd_;
    startWidth_ = other.startWidth_;
    endWidth_ = other.endWidth_;
    startVertValue_ = other.startVertValue_;
    endVertValue_ = other.endVertValue_;
    startVertType_ = other.startVertType_;
    endVertType_ = other.endVertType_;
    colourIndex_ = other.colourIndex_;
    // Each list is emptied before the append; otherwise the old entries would remain in front of
    // the copies and take part in the station queries.
    widths_.DeleteContents();
    widths_.AppendCopiesOf(other.widths_);
    slopes_.DeleteContents();
    slopes_.AppendCopiesOf(other.slopes_);
    cutFills_.DeleteContents();
    cutFills_.AppendCopiesOf(other.cutFills_);
    return *this;
}

bool Zone::operator==(const Zone& other) const {
    const double t = GetLinearTol();
    // Takes references because dblsWithinTolerance wants addresses. The one linear tolerance
    // serves stations, widths and vertical values alike, while texts, codes and the priority must
    // match exactly.
    auto same = [t](const double& a, const double& b) { return dblsWithinTolerance(&a, &b, t) != 0; };
    return Object::operator==(other) && name_ == other.name_ && desc_ == other.desc_ &&
           priority_ == other.priority_ && same(staStart_, other.staStart_) && same(staEnd_, other.staEnd_) &&
           same(startWidth_, other.startWidth_) && same(endWidth_, other.endWidth_) &&
           same(startVertValue_, other.startVertValue_) && same(endVertValue_, other.endVertValue_) &&
           category_ == other.category_ && state_ == other.state_ && startVertType_ == other.startVertType_ &&
           endVertType_ == other.endVertType_ && colourIndex_ == other.colourIndex_;
}

void Zone::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"name", attrs, [this](const CString& v) { setName(v); });
    readText(L"desc", attrs, [this](const CString& v) { setDesc(v); });
    readEnum<EnumStateType>(L"state", attrs, [this](int v) { setState(v); });
    readEnum<EnumZoneCategoryType>(L"category", attrs, [this](int v) { setCategory(v); });
    readDouble(L"staStart", attrs, [this](double v) { setStaStart(v); });
    readDouble(L"staEnd", attrs, [this](double v) { setStaEnd(v); });
    readDouble(L"startWidth", attrs, [this](double v) { setStartWidth(v); });
    readDouble(L"startVertValue", attrs, [this](double v) { setStartVertValue(v); });
    readEnum<EnumZoneVertType>(L"startVertType", attrs, [this](int v) { setStartVertType(v); });
    readDouble(L"endWidth", attrs, [this](double v) { setEndWidth(v); });
    readDouble(L"endVertValue", attrs, [this](double v) { setEndVertValue(v); });
    readEnum<EnumZoneVertType>(L"endVertType", attrs, [this](int v) { setEndVertType(v); });
    MarkedAttribute::readInteger(L"priority", attrs, [this](int v) { setPriority(v); });
    // Stays after the attributes are read, since the segment is created with the name just set. It
    // is skipped when one is already loaded.
    if (loadNDC() && !isLoadedNDC()) CreateNDCSegment(getName());
}

void Zone::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<Zone");
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    if (hasValue_Category()) writeEnum<EnumZoneCategoryType>(stream, L"category", getCategory());
    if (hasValue_Priority()) writeInteger(stream, L"priority", getPriority());
    if (hasValue_StaStart()) writeDouble(stream, L"staStart", getStaStart());
    if (hasValue_StaEnd()) writeDouble(stream, L"staEnd", getStaEnd());
    if (hasValue_StartWidth()) writeDouble(stream, L"startWidth", getStartWidth());
    if (hasValue_EndWidth()) writeDouble(stream, L"endWidth", getEndWidth());
    if (hasValue_StartVertValue()) writeDouble(stream, L"startVertValue", getStartVertValue());
    if (hasValue_StartVertType()) writeEnum<EnumZoneVertType>(stream, L"startVertType", getStartVertType());
    if (hasValue_EndVertType()) writeEnum<EnumZoneVertType>(stream, L"endVertType", getEndVertType());
    if (hasValue_EndVertValue()) writeDouble(stream, L"endVertValue", getEndVertValue());
    // Ends the start tag, so attributes must be written above and the child lists below it.
    stream.write(L">");
    widths_.toXml(stream);
    slopes_.toXml(stream);
    cutFills_.toXml(stream);
    materials_.toXml(stream);
    structures_.toXml(stream);
    stream.write(L"</Zone>");
}

double Zone::getWidthAtSta(double station) const {
    // The slack keeps a station that rounding moved just past an end from getting width 0: for a
    // zone starting at 100, station 99.99995 still gets a width.
    if (station < staStart_ - kRangeTolerance || station > staEnd_ + kRangeTolerance) return 0.0;
    double width = interpolate(startWidth_, staStart_, endWidth_, staEnd_, station);
    for (int i = 0; i < widths_.GetCount(); ++i) {
        const ZoneWidth* entry = widths_.GetAt(i);
        // The loop runs on after a match, so where two entries meet at a shared station, both
        // cover it and the later one decides. The entry's own ends carry no slack.
        if (entry && entry->covers(station))
            width = interpolate(entry->getStartWidth(), entry->getStaStart(), entry->getEndWidth(),
                                entry->getStaEnd(), station);
    }
    return width;
}

int Zone::getCutFillAtSta(double station, double* cut, double* fill) const {
    if (station < staStart_ - kRangeTolerance || station > staEnd_ + kRangeTolerance) return 0;
    for (int i = 0; i < cutFills_.GetCount(); ++i) {
        const ZoneCutFill* entry = cutFills_.GetAt(i);
        // The search stops at the first match, unlike the width search, so the order of the list
        // matters where entries overlap. Either output pointer may be null when the caller does
        // not need that slope.
        if (!entry || !entry->covers(station)) continue;
        if (cut) *cut = entry->getCutSlope();
        if (fill) *fill = entry->getFillSlope();
        return 1;
    }
    return 0;
}

double Zone::getSlopeAtSta(double station) const {
    if (!inRange(station)) return 0.0;
    const double width = getWidthAtSta(station);
    for (int i = 0; i < slopes_.GetCount(); ++i) {
        const ZoneSlope* entry = slopes_.GetAt(i);
        if (!entry || !entry->covers(station)) continue;
        int startType = 0, endType = 0;
        entry->GetSlopeTypes(&startType, &endType);
        // Anything but a slope reads as a vertical distance here.
        auto percent = [width](double value, int type) {
            // Both ends are converted with the width at the queried station, not with the widths
            // at the entry's ends as getVertValueAtSta does.
            return type == EnumZoneVertType::kSlope ? value : percentOfDistance(value, width);
        };
        const double a = percent(entry->getStartVertValue(), startType);
        const double b = percent(entry->getEndVertValue(), endType);
        return interpolate(a, entry->getStaStart(), b, entry->getStaEnd(), station);
    }
    // The nominal ends may be of different types, so both become distances before interpolation.
    // With width 10, a start of 2 percent becomes 0.2; an end distance of 0.4 then gives 0.3
    // halfway, which is returned as 3 percent.
    auto distance = [width](double value, int type) {
        return type == EnumZoneVertType::kSlope ? width * value / kPercent : value;
    };
    const double v = interpolate(distance(startVertValue_, startVertType_), staStart_,
                                 distance(endVertValue_, endVertType_), staEnd_, station);
    // Guards the division below against a zone that has no width at this station.
    if (width <= 0 || v == 0) return 0.0;
    return v / width * kPercent;
}

double Zone::getVertValueAtSta(double station, int& type) const {
    if (!inRange(station)) return 0.0;
    // Set before the loop because it is also the type into which the entry values are converted.
    type = startVertType_;
    double value = interpolate(startVertValue_, staStart_, endVertValue_, staEnd_, station);
    for (int i = 0; i < slopes_.GetCount(); ++i) {
        const ZoneSlope* entry = slopes_.GetAt(i);
        if (!entry || !entry->covers(station)) continue;
        // Each end is converted at the width found there. If slopes are wanted, a rise of 0.3 at
        // widths 3 and 6 becomes 10 and 5 percent, so halfway along the entry the value is 7.5.
        const double a = inType(entry->getStartVertValue(), entry->getStartVertType(), type,
                                getWidthAtSta(entry->getStaStart()));
        const double b = inType(entry->getEndVertValue(), entry->getEndVertType(), type,
                                getWidthAtSta(entry->getStaEnd()));
        value = interpolate(a, entry->getStaStart(), b, entry->getStaEnd(), station);
    }
    return value;
}

double Zone::getVertDistanceAtSta(double station) const {
    // Needs a defined start value, as getVertValueAtSta leaves it untouched outside the range.
    int type = UnsetValue::kEnum;
    const double value = getVertValueAtSta(station, type);
    // A slope becomes a rise through the width: 2 percent at width 3.5 is 0.07. Values of another
    // type are returned as they are.
    if (inRange(station) && type == EnumZoneVertType::kSlope)
        return getWidthAtSta(station) * value / kPercent;
    return value;
}
