/*
 * Holds the values of a measured observation until its averaging is settled, then writes raw
 * records from them. SetObservation must come first: without a shot or point, both write methods
 * do nothing. The total-station helper replays its shot through the controller, while the GNSS
 * helper fills a record for the installed writer, or for the default one when none is installed.
 */
#include "program/totalstation/measure/CSaveRawHelperKinds.h"

#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/totalstation/measure/CGnssObservationServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"

namespace {

CGnssObservationServices*& installedWriter() {
    static CGnssObservationServices* writer = nullptr;
    return writer;
}

} // namespace

CGnssObservationServices& CGnssObservationServices::Current() {
    static CGnssObservationServices defaults;
    return installedWriter() ? *installedWriter() : defaults;
}

void CGnssObservationServices::Install(CGnssObservationServices* writer) {
    installedWriter() = writer;
}

// The shot is copied, but the controller is kept as a plain pointer and must outlive the last
// write.
void CSaveRawHelper_TraverseCtrl::SetObservation(TraverseCtrl* controller, int kind, const Shot& shot,
                                                 double targetHeight) {
    controller_ = controller;
    kind_ = kind;
    shot_ = shot;
    targetHeight_ = targetHeight;
}

// Returns 0 when nothing could be written. Any writer value other than 1 is passed on as 0.
int CSaveRawHelper_TraverseCtrl::WriteRecords(const Pnt& point, int writerValue) {
    if (!controller_ || !shot_) return 0;
    controller_->RecordObservation(kind_, *shot_, targetHeight_, point, writerValue == 1 ? 1 : 0, 0);
    // Runs after the observation is recorded, so the shot is handed over before the next point is
    // asked for.
    if (mode_ == kModeCheckShot) controller_->PickPointInMap();
    return 1;
}

// No averaged point exists here, so the helper's own GetPnt is used. The final 1, against 0 in
// WriteRecords, is what tells the controller this is the cancelled case.
void CSaveRawHelper_TraverseCtrl::WriteUnaveraged() {
    if (controller_ && shot_) controller_->RecordObservation(kind_, *shot_, targetHeight_, GetPnt(), 1, 1);
}

void CSaveRawHelper_GPSMeasureDlg::SetObservation(const Pnt& point, const G2DataStatistics& statistics,
                                                  int staked, const G2Data& snapshot,
                                                  const COleDateTime& start, const COleDateTime& stop,
                                                  int postProcessing, double offsetAzimuth,
                                                  double offsetZenith, double offsetSlopeDistance,
                                                  double offsetInstrumentHeight, double offsetTargetHeight,
                                                  int toleranceOverride) {
    point_ = point;
    statistics_ = statistics;
    staked_ = staked;
    G2Data source(snapshot);
    snapshot_.CopyFrom(source);
    start_ = start;
    stop_ = stop;
    postProcessing_ = postProcessing;
    // WriteRecords reads these slots back by the same indexes, so the order must change in both
    // places together.
    offsets_[0] = offsetAzimuth;
    offsets_[1] = offsetZenith;
    offsets_[2] = offsetSlopeDistance;
    offsets_[3] = offsetInstrumentHeight;
    offsets_[4] = offsetTargetHeight;
    toleranceOverride_ = toleranceOverride;
}

// Coordinates come from the point kept at measuring time; only the id is taken from the point
// passed in.
int CSaveRawHelper_GPSMeasureDlg::WriteRecords(const Pnt& point, int) {
    if (!point_) return 0;
    GnssObservationRecord record;
    record.point = &*point_;
    // Point, statistics and snapshot go out as pointers into this helper, so they are good only
    // while it lives and is not refilled.
    record.statistics = &statistics_;
    record.staked = staked_;
    record.snapshot = &snapshot_;
    record.start = start_;
    record.stop = stop_;
    record.postProcessing = postProcessing_;
    record.offsetAzimuth = offsets_[0];
    record.offsetZenith = offsets_[1];
    record.offsetSlopeDistance = offsets_[2];
    record.offsetInstrumentHeight = offsets_[3];
    record.offsetTargetHeight = offsets_[4];
    record.toleranceOverride = toleranceOverride_;
    record.pointId = point.GetIdTxt();
    return CGnssObservationServices::Current().WriteRawObservation(record);
}

// A GNSS point that was not stored has no store record; a note keeps the occupation in the book.
void CSaveRawHelper_GPSMeasureDlg::WriteUnaveraged() {
    CTDSRaw* raw = CStorePointServices::Current().GetRawFile();
    // Without an open raw file or a measured point there is nothing to note, and the call ends
    // silently.
    if (!raw || !point_) return;
    raw->WriteNote(FormatText(L"GNSS observation of %s not averaged, N %.4f E %.4f EL %.4f",
                              GetPnt().GetIdTxt(), point_->north, point_->east, point_->elev));
}
