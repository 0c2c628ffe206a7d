#pragma once
// The satellites in view of one GNSS epoch: elevation, azimuth, signal-to-noise values and the
// used flags, the dilutions of precision and the counts, and the NMEA GSV/GSA parsing that finds
// which constellation a sentence belongs to when the receiver does not say.
//
// Constellation codes: 2 undetermined, 4 GPS, 8 GLONASS, 16 Galileo, 32 BeiDou, 64 SBAS, 128
// L-band service satellites, 256 QZSS, 512 NavIC. In the operations that take a code, 1 means
// every constellation (SetUsed takes 2 as any).
#include "platform/framework/CString.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class G2Fields;

namespace G2Constellation {
inline constexpr int kAll = 1;
inline constexpr int kUnknown = 2;
inline constexpr int kAny = 2; // SetUsed only
inline constexpr int kGps = 4;
inline constexpr int kGlonass = 8;
inline constexpr int kGalileo = 16;
inline constexpr int kBeiDou = 32;
inline constexpr int kSbas = 64;
inline constexpr int kLBand = 128;
inline constexpr int kQzss = 256;
inline constexpr int kNavic = 512;
} // namespace G2Constellation

struct G2DataSatellite {
    static constexpr int kSignals = 6;

    // Side by side: the list looks satellites up by both at once.
    int prn = 0;
    int constellation = G2Constellation::kUnknown;
    int stale = 0;
    int azimuth = 0;   // degrees
    int elevation = 0; // degrees
    int used = 0;
    double snr[kSignals] = {}; // dB-Hz per band; 0 not available
};

class G2DataSatelliteList {
public:
    // GPS, GLONASS, Galileo, BeiDou, QZSS: the constellations the GSV/GSA bookkeeping follows.
    static constexpr int kTracked = 5;
    static constexpr std::uint32_t kUsedFlagLifetimeMs = 10000;

    G2DataSatelliteList() = default;
    virtual ~G2DataSatelliteList() = default;
    G2DataSatelliteList(const G2DataSatelliteList&) = default;
    G2DataSatelliteList& operator=(const G2DataSatelliteList&) = default;

    // DOPs, counts and satellites; the GSV/GSA bookkeeping stays.
    void Reset();
    // satellitesOnly 0 copies the DOPs, counts and satellites, otherwise the satellites only. The
    // bookkeeping is never copied. Reuses this list's storage, and leaves the satellites alone when
    // they are those of the source already: a driver publishes every epoch, its satellites change
    // far less often.
    void CopyFrom(const G2DataSatelliteList& source, int satellitesOnly);
    void RemoveSatellites(int constellation);
    // Updates the satellite of the same PRN and constellation or appends one; keepUsed 1 leaves the
    // used flag of an existing satellite (a new one starts unused).
    void AddSatellite(const G2DataSatellite& satellite, int keepUsed);
    // Appends the satellite as it is, even beside one of the same PRN and constellation.
    void AppendSatellite(const G2DataSatellite& satellite);
    // Exchanges the satellites with those of the vector: no allocation once both have held as many.
    void SwapSatellites(std::vector<G2DataSatellite>& other);
    // Writes the satellites over those from index at on; the list must hold them all already.
    void WriteSatellites(std::size_t at, std::span<const G2DataSatellite> written);
    std::span<const G2DataSatellite> Satellites() const { return m_satellites; }
    const G2DataSatellite* GetSatellite(int index) const;
    int GetCount() const { return int(m_satellites.size()); }
    int CountSatellites(int constellation) const;
    void ClearUsed(int constellation);
    // 1 when a satellite of that PRN and constellation (2 any) was found.
    int SetUsed(int prn, int value, int constellation);
    // SetUsed(prn, 1, constellation) for every number above 0 of prns, in one pass over the list.
    void SetUsedAll(const int* prns, int count, int constellation);
    void MarkStale(int constellation);
    void RemoveStale();
    int ContainsAll(const int* prns, int count, int constellation) const;
    int FindConstellation(const int* prns, int count, int proposed) const;
    void ClassifyByNMEARange();
    // Satellites used = the used GPS, GLONASS, Galileo and BeiDou satellites.
    void CountUsed();
    // By constellation code, then PRN.
    void Sort();
    // NMEA 0183 GSV and GSA sentences (with or without the 4.1 signal and system identifiers:
    // 1 GPS, 2 GLONASS, 3 Galileo, 4 BeiDou, 5 QZSS, any other none); anything else, or a sentence
    // too short, changes nothing. A series whose first sentence holds no satellite ("GSV,1,1,00")
    // removes its talker's satellites.
    void ParseGSV(std::wstring_view sentence);
    void ParseGSA(std::wstring_view sentence, int storeDops);
    // Once per epoch after publication, with the millisecond tick: a constellation without GSA for
    // more than 10000 ms (unsigned difference, so across the tick's wrap) loses its used flags.
    void ExpireUsedFlags();
    void ExpireUsedFlags(std::uint32_t now);
    static CString GetConstellationName(int constellation);

    // What the parsers read of one GSV sentence.
    struct GsvRead {
        // Without initial values: a sentence's satellites are written before they are read, and
        // the parsers make one of these for every GSV sentence.
        struct Satellite {
            int prn, elevation, azimuth;
            double snr; // dB-Hz, 0 when not given
            // Number, elevation and azimuth all given; the others are read only then.
            bool complete;
        };
        int messages = 0, number = 0, inView = 0;
        // Satellites in the sentence, 0 to 4.
        int count = 0;
        // The signal id of NMEA 4.11 (hexadecimal digit), 0 without one.
        int signal = 0;
        Satellite satellites[4];
    };
    // The counts and satellites of a GSV sentence, read at fixed places when it is laid out as
    // receivers lay it out, else from its fields (split here when fields is null); false when the
    // counts are missing.
    static bool ReadGsv(std::wstring_view sentence, const G2Fields* fields, GsvRead& read);

    // What the parsers read of one GSA sentence.
    struct GsaRead {
        static constexpr int kPrnSlots = 12;
        int count = 0; // fields
        int prns[kPrnSlots] = {};
        double dops[3] = {}; // PDOP, HDOP, VDOP
        bool hasDop[3] = {};
        // Field 19, the system id when there are 20 fields.
        bool hasId = false;
        int id = 0;
    };
    // The same for a GSA sentence.
    static void ReadGsa(std::wstring_view sentence, const G2Fields* fields, GsaRead& read);

    double pdop = 0, hdop = 0, vdop = 0;
    int satellitesUsed = 0;
    int satellitesTracked = 0;

private:
    static int trackedIndex(int constellation);
    // Every change of the satellites gives the list a new stamp, drawn for all lists alike: two
    // lists of one stamp hold the same satellites, since only a copy hands a stamp on.
    void changed();
    bool matches(const G2DataSatellite& s, int constellation) const {
        return (constellation == G2Constellation::kAll) | (s.constellation == constellation);
    }
    // The first satellite of that number and constellation, or a new one at the end.
    G2DataSatellite& findOrAppend(int prn, int constellation);
    int gsaConstellationByOrder() const;
    // ClearUsed(constellation) and then SetUsedAll(prns, 12, constellation) for the twelve numbers
    // of a GSA sentence, in one pass.
    void replaceUsed(const int* prns, int constellation);

    // GSV and GSA bookkeeping of the parsing, in the order of kTracked.
    int m_gsaCount = 0;
    int m_gsvTalkers = 0;
    int m_gsvOrder[kTracked] = {};
    int m_gsaSeen[kTracked] = {};
    std::uint32_t m_lastGsa[kTracked] = {};

    std::vector<G2DataSatellite> m_satellites;
    // 0 for the empty list a list starts as and a reset leaves.
    std::uint64_t m_stamp = 0;
};
