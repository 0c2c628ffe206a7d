#pragma once
// The SBF blocks both generations of Altus receivers read alike: the input link counters, the
// L-band tracker and decoder, the receiver set-up texts, the position covariance and the base
// station. Each answers 1 when the block was taken, 0 when it was too short and dropped.
#include "program/gnss/framework/G2Data.h"

#include <initializer_list>

class SbfBlock;

class AltusSbfBlocks {
public:
    // The solution type of a PVT block's mode byte.
    static int SolutionType(int pvtMode);
    // True when every value is a finite number.
    static bool Finite(std::initializer_list<double> values);
    // True for a PVT position a receiver can report (radians and metres): finite, the latitude
    // within the poles and the longitude within a turn either way.
    static bool Reportable(double latitude, double longitude, double height);
    static int InputLink(const SbfBlock& b, G2DataCorrection& correction);
    // trackingText: the service status shown while no decoder block has come.
    static int LBandTracker(const SbfBlock& b, G2DataLBandInfo& lband, const CString& trackingText);
    // decoderFirst: the status reads "decoder - access" (else "access - decoder").
    static int LBandDecoder(const SbfBlock& b, G2DataLBandInfo& lband, bool decoderFirst);
    // The first three identity texts of the hardware record.
    static void ReceiverSetup(const SbfBlock& b, CString* identityTexts);
    // Standard deviations in metres from the variances.
    static int PosCovGeodetic(const SbfBlock& b, G2DataPosGeod& geodetic);
    // The station id, the correction format and the reference position (degrees and metres).
    static int BaseStation(const SbfBlock& b, G2DataCorrection& correction);
};
