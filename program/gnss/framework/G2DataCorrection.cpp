#include "program/gnss/framework/G2DataCorrection.h"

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

void G2DataCorrection::CopyFrom(const G2DataCorrection& source) {
    *this = source;
    referenceLength = 0;
}

void G2DataCorrection::SetBaseline(double dX, double dY, double dZ) {
    baselineLength = std::sqrt(dX * dX + dY * dY + dZ * dZ);
    baselineValid = 1;
}

void G2DataCorrection::ClearBaseline() {
    baselineLength = 0;
    baselineValid = 0;
}

int G2DataCorrection::HasReferencePosition() const {
    const G2DataPosGeod& p = referencePosition;
    return p.latitude != 0 || p.longitude != 0 || p.height != 0 ? 1 : 0;
}
