#pragma once
// The GSA/GSV satellite parser that drivers streaming standard NMEA 0183 share: GSV series of
// "$GPGSV", "$GLGSV" or "$GNGSV" accumulate the satellites in view, and "$GPGSA", "$GLGSA" or
// "$GNGSA" sentences give the used satellites and the DOPs. One epoch's GSA sentences add up:
// each replaces only the used satellites of its own constellation (the NMEA 4.1 system id, else
// the talker, else the satellite numbers tell which), and a constellation whose GSA stops loses
// its used satellites after 10000 ms.
#include "program/gnss/framework/G2Codec.h"
#include "program/gnss/framework/G2DataSatelliteList.h"

#include <cstdint>
#include <functional>
#include <string_view>

class G2GsaGsvParser {
public:
    // One list per GSA constellation: GPS (and SBAS heard with it), GLONASS, Galileo, BeiDou.
    static constexpr int kGsaGroups = 4;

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
    int handle(bool isGsv, const G2Fields& fields, G2DataSatelliteList& working, int result, int& verdict,
               const std::function<void()>& publish, std::uint32_t now);
    void gsv(const G2Fields& fields, G2DataSatelliteList& working, std::uint32_t now, bool& completed);
    void gsa(const G2Fields& fields, G2DataSatelliteList& working, std::uint32_t now);
    void markUsed(G2DataSatelliteList& list, std::uint32_t now) const;

    G2DataSatelliteList m_accumulator;
    DataGSA m_used[kGsaGroups];
};
