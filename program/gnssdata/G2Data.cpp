/*
 * Resets, copies and ages one epoch's snapshot, leaving the field work to each part's own Clear,
 * Reset or CopyFrom. A part added to the snapshot has to join both Reset and CopyFrom, or values
 * of an earlier epoch stay behind. CheckCorrectionAge reads the correction age and rewrites the
 * solution type, so both must be filled in before it runs.
 */
#include "program/gnssdata/G2Data.h"

#include "program/gnssdata/G2DataStatistics.h"

#include <algorithm>

namespace {

bool oneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

void G2Data::Reset() {
    valid = 1;
    position.Reset(0);
    correction.Clear();
    satellites.Reset();
    lband.Clear();
    radio.Clear();
    extras = G2DataReceiverExtras();
}

void G2Data::ResetFix() {
    position.solutionType = G2Solution::kNone;
    position.receiverSolutionCode = -1;
    satellites.pdop = satellites.hdop = satellites.vdop = 0;
    satellites.satellitesUsed = satellites.satellitesTracked = 0;
}

void G2Data::CopyFrom(G2Data& source) {
    const unsigned solution = unsigned(source.position.solutionType);
    // Comes before the self-test, so copying a snapshot onto itself drops the baseline too.
    // Solutions 8 and 64 lose it; 32, 2048 and 32768 keep it.
    if (solution < unsigned(G2Solution::kFloat) && solution != unsigned(G2Solution::kCodeDifferential))
        source.correction.ClearBaseline();
    if (&source == this) return;
    // Each part copies every field it keeps, which is what a reset followed by the copy gives.
    valid = source.valid;
    position.CopyFrom(source.position, 0);
    correction.CopyFrom(source.correction);
    satellites.CopyFrom(source.satellites, 0);
    lband.CopyFrom(source.lband);
    radio.CopyFrom(source.radio);
    extras = source.extras;
}

void G2Data::CheckCorrectionAge(int expected, double maximumAge, int skipFirstGroup, int skipSecondGroup) {
    const int solution = position.solutionType;
    // The negated comparison also returns for a NaN age; the unknown age -1.0 never exceeds a
    // maximum of 0 or more.
    if (!(correction.age > maximumAge) || solution == G2Solution::kNone ||
        !oneOf(expected, {G2Solution::kCodeDifferential, G2Solution::kFloat, G2Solution::kFixed}))
        return;
    if (skipFirstGroup == 1 && oneOf(solution, {256, 512, 1024})) return;
    if (skipSecondGroup == 1 && oneOf(solution, {4096, 8192, 16384, 65536, 131072, 262144})) return;
    position.solutionType = G2Solution::kOldCorrections;
}
