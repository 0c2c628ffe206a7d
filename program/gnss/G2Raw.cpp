// The raw observation record of a stored GNSS point and the receiver's follow-up of a store.
#include "program/gnss/G2.h"

#include "program/raw/RawGnssRecord.h"

namespace {

constexpr int kEndOfOccupation = 1;

} // namespace

// Completes the statistics passed in, with times and logging flag, before copying them, so the raw
// record carries them too. newId is used only when the point has no id of its own.
void G2::WriteRawObservation(Pnt& point, G2DataStatistics& statistics, int stake, const G2Data& data,
                             const COleDateTime& start, const COleDateTime& end, int postProcessing,
                             const Offset& offset, int toleranceOverride, const CString& newId) {
    G2Services& services = G2Services::Current();
    services.SetStoredGeodetic(point.idTxt, statistics.meanPosition);
    if (point.idTxt.IsEmpty() && !newId.IsEmpty()) point.idTxt = newId;
    const double timeCode = TimeCode(data.position.GetDateTime());
    statistics.startTime = start;
    statistics.endTime = end;
    if (postProcessing == 1) statistics.postProcessingLogging = 1;
    const G2DataStatistics copy = statistics;
    double trueHeight = 0, measuredHeight = 0;
    // The height is converted only when it was read; the raw record takes project units, while the
    // profile gives metres.
    if (profiles_.GetAntennaHeight(CGPSConfig::kHeightPhaseCentre, trueHeight) == 1)
        trueHeight = services.MetresToProject(trueHeight);
    if (profiles_.GetAntennaHeight(CGPSConfig::kHeightMeasured, measuredHeight) == 1)
        measuredHeight = services.MetresToProject(measuredHeight);
    services.WriteGnssPoint(point, trueHeight, measuredHeight, timeCode, RawGnssRecord::FromStatistics(copy),
                            offset, stake, toleranceOverride);
    services.WriteStakeNote(point);
}

// The event is logged only for a point that was stored, but the kinematic mode and the antenna are
// restored after a failed store as well, so the receiver does not stay in its occupation settings.
void G2::AfterPointStored(int stored, int logEvent, const Pnt& point, int restoreKinematic,
                          int resendAntenna) {
    if (!driver_) return;
    if (stored == 1 && logEvent == 1) driver_->LogPointEventText(kEndOfOccupation, point.idTxt, point.desc);
    if (restoreKinematic == 1) driver_->SetDynamics(1, 1);
    if (resendAntenna == 1) driver_->SetAntenna();
}
