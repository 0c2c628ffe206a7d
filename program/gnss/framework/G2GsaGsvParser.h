#pragma once
// The GSA/GSV satellite parser that drivers streaming standard NMEA 0183 share. The talkers GP
// (GPS, SBAS numbers 33-64 heard with it), GL (GLONASS), GA (Galileo), GB and BD (BeiDou), GQ
// (QZSS), GI (NavIC) and GN (several, told apart by their numbers) are read.
//
// Satellites in view: each talker's GSV series (one per signal id of NMEA 4.11) keeps a list of
// its own, replaced only when a complete series of that talker and signal arrives; an empty
// series ("...GSV,1,1,00") empties it, and a list whose series stop is dropped after 30000 ms.
// The working list is the union of the lists.
//
// Used satellites: one epoch's GSA sentences add up, each replacing only the used satellites of
// its own constellation (the NMEA 4.11 system id 1 GPS, 2 GLONASS, 3 Galileo, 4 BeiDou, 5 QZSS,
// 6 NavIC, else the talker, else the satellite numbers tell which), and a satellite is used when
// its own constellation's GSA names it; a constellation whose GSA stops loses its used
// satellites after 10000 ms.
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2DataSatelliteList.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class G2GsaGsvParser {
public:
    // One list of used satellites per GSA constellation: GPS (and SBAS heard with it), GLONASS,
    // Galileo, BeiDou, QZSS, NavIC.
    static constexpr int kGsaGroups = 6;
    static constexpr std::uint32_t kSeriesLifetimeMs = 30000;

    // Returns 1 when a GSA sentence or the last GSV sentence of a series was handled: the
    // working list then holds the result, verdict is 0 and publish was called; otherwise
    // returns result and leaves verdict. now is the millisecond tick.
    int ParseGSAGSV(std::wstring_view sentence, G2DataSatelliteList& working, int result, int& verdict,
                    const std::function<void()>& publish);
    int ParseGSAGSV(std::wstring_view sentence, G2DataSatelliteList& working, int result, int& verdict,
                    const std::function<void()>& publish, std::uint32_t now);
    // The same with the sentence's fields, split already by the caller.
    int ParseGSAGSV(std::wstring_view sentence, const G2Fields& fields, G2DataSatelliteList& working,
                    int result, int& verdict, const std::function<void()>& publish, std::uint32_t now);
    // The used satellites of every constellation (SBAS numbers raised by 87).
    int UsedCount(std::uint32_t now) const;

private:
    // The satellites of one talker's GSV series on one signal: those of its last complete series
    // and those of the series under way.
    struct Series {
        int talker = 0;
        int signal = 0;
        bool complete = false;
        std::uint32_t completedAt = 0;
        // The sentence number the series under way needs next; 0 when none is under way.
        int next = 0;
        // The constellation bits of the complete list's satellites.
        unsigned constellations = 0;
        std::vector<G2DataSatellite> done, building;
        // The numbers the series under way has given, as bits (all from 511 up on the last).
        std::uint64_t numbers[8] = {};
        // Where the complete list lies in the working list since the last union, and with which
        // constellations; size 0 when it has no place of its own there.
        std::size_t unionAt = 0, unionSize = 0;
        unsigned unionConstellations = 0;
    };
    static constexpr unsigned kNumberBits = 512;

    int handle(std::wstring_view sentence, const G2Fields* fields, G2DataSatelliteList& working, int result,
               int& verdict, const std::function<void()>& publish, std::uint32_t now);
    bool gsv(std::wstring_view sentence, const G2Fields* fields, int talker, G2DataSatelliteList& working,
             std::uint32_t now);
    void gsa(std::wstring_view sentence, const G2Fields* fields, int talker, G2DataSatelliteList& working,
             std::uint32_t now);
    Series& series(int talker, int signal);
    // The working list becomes the union of the complete lists that have not expired.
    void unite(G2DataSatelliteList& working, std::uint32_t now);
    // The same after the series was completed: its satellites written over its place in the union
    // when nothing else changed.
    void replace(Series& s, G2DataSatelliteList& working, std::uint32_t now);
    // The GSA groups that have not expired, as bits.
    unsigned liveGroups(std::uint32_t now) const;
    // The used flags of the complete lists, kept in them so that a series or a GSA that changes
    // nothing marks no satellite again.
    void markAll(unsigned live, std::uint32_t now);
    void markUsed(std::vector<G2DataSatellite>& satellites, unsigned live, std::uint32_t now) const;

    // The numbers of each group's GSA, and the same below 512 as bits, tested for every
    // satellite at every GSA and series; m_usedLarge tells the groups that hold larger numbers.
    static constexpr unsigned kUsedBits = 512;
    std::vector<Series> m_series;
    DataGSA m_used[kGsaGroups];
    std::uint64_t m_usedBits[kGsaGroups][kUsedBits / 64] = {};
    unsigned m_usedLarge = 0;
    // The live groups the lists' flags were marked with.
    unsigned m_markedLive = 0;
    // The union being made, and after it the satellites of the union before.
    std::vector<G2DataSatellite> m_union;
    // The union's size and the completion tick of its oldest list.
    std::size_t m_unionSize = 0;
    std::uint32_t m_unionOldest = 0;
};
