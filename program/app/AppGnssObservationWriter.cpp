/*
 * Passes a finished GNSS observation from the measurement controller to the GNSS manager, which
 * writes it, after repacking its offset fields into the manager's own form.
 */
#include "program/app/AppGnssObservationWriter.h"

#include "program/app/CQuovaleApp.h"
#include "program/gnss/G2.h"
#include "program/gnssdata/G2Data.h"

AppGnssObservationWriter::AppGnssObservationWriter(CQuovaleApp& app) : app_(app) {
    CGnssObservationServices::Install(this);
}

AppGnssObservationWriter::~AppGnssObservationWriter() {
    CGnssObservationServices::Install(nullptr);
}

int AppGnssObservationWriter::WriteRawObservation(const GnssObservationRecord& record) {
    G2* manager = app_.GetG2();
    // The three pointers are dereferenced below, so a record lacking one of them is refused with 0
    // before anything is written.
    if (!manager || !record.point || !record.statistics || !record.snapshot) return 0;
    // The manager names an unnamed point and dates the statistics; the caller's copies stay.
    Pnt point = *record.point;
    G2DataStatistics statistics = *record.statistics;
    G2::Offset offset;
    offset.azimuth = record.offsetAzimuth;
    offset.zenith = record.offsetZenith;
    offset.slope = record.offsetSlopeDistance;
    offset.horizontal = record.userHorizontal;
    offset.vertical = record.userVertical;
    offset.instrumentHeight = record.offsetInstrumentHeight;
    offset.targetHeight = record.offsetTargetHeight;
    manager->WriteRawObservation(point, statistics, record.staked, *record.snapshot, record.start,
                                 record.stop, record.postProcessing, offset, record.toleranceOverride,
                                 record.pointId);
    // Means the record was handed over; it says nothing on whether a raw file took it.
    return 1;
}
