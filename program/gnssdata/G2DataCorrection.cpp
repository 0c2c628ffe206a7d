/*
 * Clears and copies the correction state of one epoch and keeps the baseline length together with
 * its valid flag. Clear and CopyFrom work in place on the texts, so repeated use of one record
 * avoids needless text copies. Baseline length and flag are set by SetBaseline and reset by
 * ClearBaseline, which Clear calls as well.
 */
#include "program/gnssdata/G2DataCorrection.h"

#include <cmath>

void G2DataCorrection::Clear() {
    // Texts are emptied in place, so a record refilled every epoch keeps its buffers.
    stationId.Empty();
    referencePosition.Clear();
    format.Empty();
    age = -1.0;
    messagesReceived = 0;
    linkQuality = 0;
    linkStatus.Empty();
    referenceAntenna.Empty();
    referenceLength = 0;
    ClearBaseline();
    receiverAddress.Empty();
    receiverPort = 0;
}

namespace {

// Copied only when it differs: the published record is rewritten every epoch while its texts
// rarely change.
void copyText(CString& text, const CString& source) {
    if (text.view() != source.view()) text = source;
}

} // namespace

void G2DataCorrection::CopyFrom(const G2DataCorrection& source) {
    // A self-copy still zeroes the reference length, so it ends as any other copy does.
    if (&source == this) {
        referenceLength = 0;
        return;
    }
    copyText(stationId, source.stationId);
    referencePosition = source.referencePosition;
    copyText(format, source.format);
    age = source.age;
    messagesReceived = source.messagesReceived;
    linkQuality = source.linkQuality;
    copyText(linkStatus, source.linkStatus);
    copyText(referenceAntenna, source.referenceAntenna);
    referenceLength = 0;
    baselineLength = source.baselineLength;
    baselineValid = source.baselineValid;
    copyText(receiverAddress, source.receiverAddress);
    receiverPort = source.receiverPort;
}

void G2DataCorrection::SetBaseline(double dX, double dY, double dZ) {
    baselineLength = std::sqrt(dX * dX + dY * dY + dZ * dZ);
    // Components 3, 4 and 12 give 13. A zero vector is valid too, so test this flag, not the
    // length.
    baselineValid = 1;
}

void G2DataCorrection::ClearBaseline() {
    baselineLength = 0;
    baselineValid = 0;
}

int G2DataCorrection::HasReferencePosition() const {
    const G2DataPosGeod& p = referencePosition;
    // All three at 0 is the cleared state; one non-zero coordinate makes a position.
    return p.latitude != 0 || p.longitude != 0 || p.height != 0 ? 1 : 0;
}
