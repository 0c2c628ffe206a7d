/*
 * Checks what zones report at a station: width, slope, vertical value and distance, cut and fill,
 * and the offsets of a zone's edges. A zone has nominal values between its start and end station,
 * and the entries in its lists override them for parts of that range. Where entries overlap, list
 * order decides: widths and vertical values take the last covering entry, slopes and cut and fill
 * the first. Zones adds up the widths and heights of its zones by walking them in order of
 * priority.
 */
#include "ModelTestSupport.h"

#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Zone.h"
#include "shared-library/model/ZoneCutFill.h"
#include "shared-library/model/ZoneSlope.h"
#include "shared-library/model/ZoneWidth.h"
#include "shared-library/model/Zones.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSlope = EnumZoneVertType::kSlope;
constexpr int kDistance = EnumZoneVertType::kVertDistance;

// Defaults that are easy to trace: at station 50 the width is 4 and the value -3. Tests name only
// the fields that matter to them, in the order declared here, as designated initialisers require.
// Priority 0 means none.
struct Nominal {
    double staStart = 0, staEnd = 100;
    double startWidth = 3, endWidth = 5;
    double startValue = -2, endValue = -4;
    int startType = kSlope, endType = kSlope;
    int priority = 0;
};

void setNominal(Zone& zone, const Nominal& n) {
    zone.setStaStart(n.staStart);
    zone.setStaEnd(n.staEnd);
    zone.setStartWidth(n.startWidth);
    zone.setEndWidth(n.endWidth);
    zone.setStartVertValue(n.startValue);
    zone.setEndVertValue(n.endValue);
    zone.setStartVertType(n.startType);
    zone.setEndVertType(n.endType);
    zone.setPriority(n.priority);
}

ZoneWidth* addWidth(Zone& zone, double s1, double s2, double w1, double w2) {
    auto* entry = new ZoneWidth(&zone);
    entry->setStaStart(s1);
    entry->setStaEnd(s2);
    entry->setStartWidth(w1);
    entry->setEndWidth(w2);
    zone.zonewidth().AddTail(entry);
    return entry;
}

// A type of 0 leaves that end without a type. The entry is returned so that a test can look at it
// again after a query.
ZoneSlope* addSlope(Zone& zone, double s1, double s2, double v1, int t1, double v2, int t2) {
    auto* entry = new ZoneSlope(&zone);
    entry->setStaStart(s1);
    entry->setStaEnd(s2);
    entry->setStartVertValue(v1);
    entry->setStartVertType(t1);
    entry->setEndVertValue(v2);
    entry->setEndVertType(t2);
    zone.zoneslope().AddTail(entry);
    return entry;
}

void addCutFill(Zone& zone, double s1, double s2, double cut, double fill) {
    auto* entry = new ZoneCutFill(&zone);
    entry->setStaStart(s1);
    entry->setStaEnd(s2);
    entry->setCutSlope(cut);
    entry->setFillSlope(fill);
    zone.zonecutfill().AddTail(entry);
}

Zone* addZone(Zones& zones, const Nominal& n) {
    auto* zone = new Zone(&zones);
    setNominal(*zone, n);
    zones.zone().AddTail(zone);
    return zone;
}

} // namespace

TEST(ZoneGeometryTest, WidthInterpolatesInsideTheRangeWithItsTolerance) {
    Zone zone;
    setNominal(zone, {});
    // Just outside the range the line is carried on, not clamped: at 100.00005 the width is 3 + 2
    // * 1.0000005 = 5.000001. At 0.001 outside, the tolerance is exceeded and the width is 0.
    const struct {
        double station, width;
    } cases[] = {{50, 4}, {-0.00005, 2.999999}, {100.00005, 5.000001}, {-0.001, 0}, {100.001, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.width, zone.getWidthAtSta(c.station), 1e-12) << c.station;

    addWidth(zone, 40, 60, 10, 20);
    addWidth(zone, 50, 50, 7, 9);
    EXPECT_EQ(7, zone.getWidthAtSta(50)) << "the last covering entry decides; a point range gives its start";
    // 10 + 10 * 10.5 / 20 = 15.25, from the entry between 40 and 60.
    EXPECT_EQ(15.25, zone.getWidthAtSta(50.5)) << "the earlier entry where the last does not reach";
    // Just past the entry's end the nominal line takes over again: 3 + 2 * 0.6000005 = 4.200001.
    EXPECT_NEAR(4.200001, zone.getWidthAtSta(60.00005), 1e-12) << "entries take no tolerance";
}

TEST(ZoneGeometryTest, CutAndFillComeFromTheFirstCoveringEntry) {
    Zone zone;
    setNominal(zone, {});
    // The odd start value -7 shows later whether a query that finds nothing writes to its outputs.
    double cut = -7, fill = -7;
    EXPECT_EQ(0, zone.getCutFillAtSta(50, &cut, &fill));
    addCutFill(zone, 0, 40, 50, -33);
    addCutFill(zone, 20, 100, 100, -50);
    addCutFill(zone, 20, 100, 1, -1);
    // Station 30 lies in all three entries and the first added wins. At 100 the first no longer
    // reaches, and the second comes before the third.
    EXPECT_EQ(1, zone.getCutFillAtSta(30, &cut, &fill));
    EXPECT_EQ(50, cut);
    EXPECT_EQ(-33, fill);
    EXPECT_EQ(1, zone.getCutFillAtSta(100, &cut, &fill));
    EXPECT_EQ(100, cut);
    EXPECT_EQ(0, zone.getCutFillAtSta(100.00005, &cut, &fill)) << "entries take no tolerance";
    cut = fill = -7;
    EXPECT_EQ(0, zone.getCutFillAtSta(100.001, &cut, &fill));
    EXPECT_EQ(-7, cut);
    EXPECT_EQ(-7, fill);
}

TEST(ZoneGeometryTest, SlopeFromTheNominalValuesReadAsDistances) {
    Zone zone;
    setNominal(zone, {});
    // Both slopes are turned into distances at the station's own width 4, and their mean is
    // divided by 4 again. With the widths 3 and 5 of the ends the result would be -3.25 instead.
    EXPECT_NEAR(-3, zone.getSlopeAtSta(50), 1e-12) << "distances -0.08 and -0.16 give -0.12 at width 4";
    EXPECT_EQ(0, zone.getSlopeAtSta(100.00005)) << "the slope takes no tolerance";

    Zone distances;
    setNominal(distances,
               {.startValue = -0.06, .endValue = -0.10, .startType = kDistance, .endType = kDistance});
    // Halfway between -0.06 and -0.10 lies -0.08, which over the width 4 is -2 percent.
    EXPECT_NEAR(-2, distances.getSlopeAtSta(50), 1e-12);

    Zone flat;
    setNominal(flat, {.startValue = 0, .endValue = 0});
    EXPECT_EQ(0, flat.getSlopeAtSta(50));
    Zone narrow;
    // Turning a distance back into percent divides by the width, so a width of 0 needs an answer
    // of its own.
    setNominal(narrow, {.startWidth = 0, .endWidth = 0});
    EXPECT_EQ(0, narrow.getSlopeAtSta(50)) << "no width, no slope";
}

TEST(ZoneGeometryTest, SlopeFromTheFirstCoveringEntryWithoutChangingIt) {
    Zone zone;
    setNominal(zone, {});
    addSlope(zone, 40, 60, -1, kSlope, -5, kSlope);
    addSlope(zone, 0, 100, 9, kSlope, 9, kSlope);
    EXPECT_NEAR(-3, zone.getSlopeAtSta(50), 1e-12);
    EXPECT_NEAR(9, zone.getSlopeAtSta(70), 1e-12);

    Zone typeless;
    setNominal(typeless, {});
    // Taken as a distance, -0.08 over the width 4 is -2 percent. Read as a slope, the start would
    // be only -0.0032 high and the result -1.04.
    ZoneSlope* entry = addSlope(typeless, 0, 100, -0.08, 0, -0.08, kDistance);
    EXPECT_NEAR(-2, typeless.getSlopeAtSta(50), 1e-12) << "a start without a type reads as the end's";
    EXPECT_FALSE(entry->hasValue_StartVertType()) << "asking for the slope leaves the template as it was";
    EXPECT_EQ(std::string::npos, written([&](FStream& s) { entry->toXml(s); }).find("startVertType"));

    Zone untyped;
    setNominal(untyped, {});
    addSlope(untyped, 0, 100, -1, 0, -3, 0);
    EXPECT_NEAR(-2, untyped.getSlopeAtSta(50), 1e-12) << "both read as slopes when neither has a type";
}

TEST(ZoneGeometryTest, VerticalValueInTheTypeOfTheZoneStart) {
    Zone zone;
    setNominal(zone, {.endValue = -0.5, .endType = kDistance});
    int type = -1;
    // The plain mean of -2 and -0.5, although one is a percentage and the other a distance; the
    // result carries the type of the zone's start.
    EXPECT_NEAR(-1.25, zone.getVertValueAtSta(50, type), 1e-12) << "the stored values, types aside";
    EXPECT_EQ(kSlope, type);

    addSlope(zone, 0, 100, 1, kSlope, 2, kSlope);
    // At the widths 3 and 5 these distances are -2 and -1 percent, with the mean -1.5.
    addSlope(zone, 0, 100, -0.06, kDistance, -0.05, kDistance);
    EXPECT_NEAR(-1.5, zone.getVertValueAtSta(50, type), 1e-12)
        << "the last entry decides, its distances turned into percent at the widths of its ends";

    Zone distances;
    setNominal(distances, {.startType = kDistance, .endType = kDistance});
    // -2 percent of 3 is -0.06 and -4 percent of 5 is -0.2, with the mean -0.13. Converting at the
    // station's width 4 would give -0.12.
    addSlope(distances, 0, 100, -2, kSlope, -4, kSlope);
    EXPECT_NEAR(-0.13, distances.getVertValueAtSta(50, type), 1e-12)
        << "slopes turned into distances at the widths 3 and 5 of the entry's ends";
    EXPECT_EQ(kDistance, type);
    EXPECT_NEAR(-0.13, distances.getVertDistanceAtSta(50), 1e-12);

    type = -1;
    EXPECT_EQ(0, zone.getVertValueAtSta(100.00005, type));
    EXPECT_EQ(-1, type) << "outside the range the type is not written";
}

TEST(ZoneGeometryTest, VerticalDistanceOfASlopeIsTakenOverTheWidth) {
    Zone zone;
    setNominal(zone, {});
    EXPECT_NEAR(4 * -3 / 100.0, zone.getVertDistanceAtSta(50), 1e-12);
    EXPECT_EQ(0, zone.getVertDistanceAtSta(101));
}

TEST(ZoneGeometryTest, ZoneWithoutStationsGivesNothingAnywhere) {
    // Width, value and type are present, so the zeros below come from the missing station range
    // alone.
    Zone zone;
    zone.setStartWidth(3);
    zone.setStartVertValue(-2);
    zone.setStartVertType(kSlope);
    int type = 0;
    for (double station : {-1e9, 0.0, 50.0, 1e9}) {
        EXPECT_EQ(0, zone.getWidthAtSta(station)) << station;
        EXPECT_EQ(0, zone.getSlopeAtSta(station)) << station;
        EXPECT_EQ(0, zone.getVertValueAtSta(station, type)) << station;
    }
}

TEST(ZoneGeometryTest, ZonesByPriorityOutwardAndInward) {
    Zones zones;
    Zone* second = addZone(zones, {.priority = 2});
    Zone* first = addZone(zones, {.priority = 1});
    addZone(zones, {.priority = 2});
    Zone* far = addZone(zones, {.priority = 99999999});
    addZone(zones, {.priority = 0});
    // The outward search gives the zone with the smallest priority above the argument. Starting at
    // 0 and passing each result's priority back in walks the zones from the inside out.
    EXPECT_EQ(first, zones.getZoneByPriority(0));
    EXPECT_EQ(second, zones.getZoneByPriority(1)) << "the first in list order among equal priorities";
    EXPECT_EQ(nullptr, zones.getZoneByPriority(2)) << "priority 99999999 is never reached";
    // The inward search gives the largest priority below the argument, with 99999999 as its start.
    // A zone of priority 0 is not found, so this walk ends after priority 1.
    EXPECT_EQ(second, zones.getZoneByReversePriority(99999999));
    EXPECT_EQ(first, zones.getZoneByReversePriority(2));
    EXPECT_EQ(nullptr, zones.getZoneByReversePriority(1));
    EXPECT_NE(nullptr, far);
}

TEST(ZoneGeometryTest, EdgeOffsetsOfTheNominalTemplate) {
    Zones zones;
    // Added outermost first, so the sums are right only when the walk goes by priority and not by
    // list order.
    Zone* ditch = addZone(zones, {.startWidth = 2, .startValue = 25, .priority = 3});
    Zone* lane = addZone(zones, {.startWidth = 3.5, .startValue = -2, .priority = 1});
    Zone* shoulder = addZone(zones, {.startWidth = 0.5, .startValue = -4, .priority = 2});

    // Mode 0 takes the start widths even at station 50: 3.5 + 0.5 + 2 = 6, although the end widths
    // here are 5.
    EXPECT_NEAR(6, zones.getZoneOffset(ditch, 50, 0), 1e-12);
    double inner = 99;
    // The lane falls by 0.02 * 3.5 = 0.07 and the shoulder by 0.04 * 0.5 = 0.02, which puts the
    // ditch's inner edge at -0.09; the ditch then rises by 0.25 * 2 = 0.5.
    EXPECT_NEAR(0.41, zones.getZoneVertOffset(ditch, 50, &inner, 0), 1e-12);
    EXPECT_NEAR(-0.09, inner, 1e-12);
    EXPECT_NEAR(3.5, zones.getZoneOffset(lane, 50, 0), 1e-12);
    EXPECT_NEAR(-0.07, zones.getZoneVertOffset(lane, 50, &inner, 0), 1e-12);
    EXPECT_EQ(0, inner);

    shoulder->setStartVertType(kDistance);
    shoulder->setStartVertValue(-0.01);
    EXPECT_NEAR(-0.08, zones.getZoneVertOffset(shoulder, 50, &inner, 0), 1e-12) << "a distance is a distance";
    shoulder->resetValue_StartVertType();
    // The lane's -2 percent over the shoulder's width 0.5 is -0.01, so the sum is again -0.07 -
    // 0.01.
    EXPECT_NEAR(-0.08, zones.getZoneVertOffset(shoulder, 50, &inner, 0), 1e-12)
        << "an untyped zone keeps the slope of the zone before";
}

TEST(ZoneGeometryTest, EdgeOffsetsAtAStationFollowTheEntries) {
    Zones zones;
    Zone* lane = addZone(zones, {.staEnd = 200, .startWidth = 3, .endWidth = 3, .priority = 1});
    addWidth(*lane, 100, 200, 3, 5);
    addSlope(*lane, 100, 200, -2, kSlope, -6, kSlope);
    Zone* ditch = addZone(
        zones,
        {.staEnd = 300, .startWidth = 2, .endWidth = 2, .startValue = 25, .endValue = 25, .priority = 2});
    // At station 150 the lane's entry gives the width 4, and the ditch adds 2; mode 0 below sees
    // the lane's nominal 3 instead.
    EXPECT_NEAR(6, zones.getZoneOffset(ditch, 150, 1), 1e-12);
    EXPECT_NEAR(5, zones.getZoneOffset(ditch, 150, 0), 1e-12) << "mode 0 takes the nominal template";
    double inner = 0;
    // The lane's slope entry gives -4 percent at 150, which over the width 4 is -0.16; the ditch
    // adds 25 percent of 2.
    EXPECT_NEAR(-0.16 + 0.5, zones.getZoneVertOffset(ditch, 150, &inner, 1), 1e-12);
    EXPECT_NEAR(-0.16, inner, 1e-12);
    EXPECT_NEAR(2, zones.getZoneOffset(ditch, 250, 1), 1e-12)
        << "beyond the lane's range only the ditch counts";
}

TEST(ZoneGeometryTest, OffsetsOfZonesOutsideTheWalk) {
    Zones zones;
    addZone(zones, {.startWidth = 3, .priority = 1});
    addZone(zones, {.startWidth = 2, .priority = 2});
    addZone(zones, {.startWidth = 1, .priority = 2});
    Zone stranger;
    setNominal(stranger, {.startWidth = 0.5, .priority = 2});
    // The walk counts 3 for priority 1 and 2 for the first zone of priority 2. The second zone of
    // that priority is passed over, and the stranger's own 0.5 makes 5.5.
    EXPECT_NEAR(5.5, zones.getZoneOffset(&stranger, 0, 0), 1e-12) << "zones up to its priority, then its own";
    Zone unplaced;
    setNominal(unplaced, {.startWidth = 0.5});
    EXPECT_NEAR(0.5, zones.getZoneOffset(&unplaced, 0, 0), 1e-12);
    double inner = 42;
    // Without a priority there is nothing to walk, so the height is 0, whereas the horizontal
    // offset above still counts the zone's own width.
    EXPECT_EQ(0, zones.getZoneVertOffset(&unplaced, 0, &inner, 0));
    EXPECT_EQ(42, inner) << "no zone on the way leaves inner alone";
    EXPECT_EQ(0, zones.getZoneOffset(nullptr, 0, 0));
}
