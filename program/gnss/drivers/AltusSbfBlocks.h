#pragma once
// The SBF blocks both generations of Altus receivers read alike: the satellites in view and
// their channels, the baseline and DOPs, the input link counters, the L-band tracker and decoder,
// the receiver set-up texts, the position covariance and the base station. Each answers 1 when
// the block was taken, 0 when it was too short or its sub-blocks overran it and it was dropped.
#include "program/gnssdata/G2Data.h"

#include <initializer_list>
#include <span>

class SbfBlock;

class AltusSbfBlocks {
public:
    // The block numbers both generations read.
    static constexpr int kPVTGeodetic = 4007;
    static constexpr int kSatVisibility = 4012;
    static constexpr int kChannelStatus = 4013;
    static constexpr int kReceiverStatus = 4014;
    static constexpr int kPosCart = 4044;
    static constexpr int kInputLink = 4090;
    static constexpr int kLBandTrackerStatus = 4201;
    static constexpr int kLBAS1DecoderStatus = 4202;
    static constexpr int kReceiverSetup = 5902;
    static constexpr int kPosCovGeodetic = 5906;
    static constexpr int kEndOfPVT = 5921;
    static constexpr int kBaseStation = 5949;

    // SBF satellite ids first to last are the constellation's numbers id - offset. Each
    // generation knows its own ranges.
    struct SatelliteRange {
        int first, last, offset, constellation;
    };
    // Number and constellation of an SBF satellite id; 0 and unknown outside the ranges.
    static void Satellite(int id, std::span<const SatelliteRange> ranges, int& number, int& constellation);

    // The satellites in view (numbers as sent, constellation unknown) replace the list's.
    static int SatVisibility(const SbfBlock& b, G2DataSatelliteList& list);
    // The tracked satellites of the main antenna above the horizon replace the list's; a
    // satellite is used when a signal of it is used in the PVT.
    static int ChannelStatus(const SbfBlock& b, std::span<const SatelliteRange> ranges,
                             G2DataSatelliteList& list);
    // The baseline (metres) and its covariance, or none; and the DOPs and satellites used.
    // zeroUnusable: a do-not-use covariance cell is written as 0 (else as sent).
    static int PosCart(const SbfBlock& b, bool zeroUnusable, G2DataPosition& fix,
                       G2DataCorrection& correction, G2DataSatelliteList& list);

    // How a generation reads the shared blocks.
    struct Reading {
        std::span<const SatelliteRange> satellites;
        bool zeroUnusableCovariance;
        // The L-band status reads "decoder - access".
        bool decoderFirst;
    };
    // One of the shared blocks above (not the PVT, receiver status or end of PVT) taken into the
    // working record and the hardware's identity texts: 1 taken, 0 dropped, -1 not one of them.
    static int Take(const SbfBlock& b, const Reading& reading, G2Data& working, CString* identityTexts);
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
