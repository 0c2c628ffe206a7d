#include "program/gnss/framework/G2GsaGsvParser.h"

#include "platform/system/Threads.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

using namespace G2Constellation;

using GsaRead = G2DataSatelliteList::GsaRead;
using GsvRead = G2DataSatelliteList::GsvRead;

constexpr int kSbasOffset = 87;
// A GSV series has at most nine sentences of four satellites.
constexpr int kMaxSeriesSentences = 9;

// The talkers read; GP to GI are also the GSA groups in that order.
enum Talker { kGP, kGL, kGA, kGB, kGQ, kGI, kGN, kNoTalker };
enum Kind { kNone, kGsv, kGsa };

int talkerOf(wchar_t first, wchar_t second) {
    if (first == L'B') return second == L'D' ? kGB : kNoTalker;
    if (first != L'G') return kNoTalker;
    switch (second) {
    case L'P':
        return kGP;
    case L'L':
        return kGL;
    case L'A':
        return kGA;
    case L'B':
        return kGB;
    case L'Q':
        return kGQ;
    case L'I':
        return kGI;
    case L'N':
        return kGN;
    default:
        return kNoTalker;
    }
}

// Whether the sentence is a GSV or GSA sentence of a talker read ("$GAGSV" and a separator or
// the end), compared character by character: it is asked of every sentence before any is split.
Kind kindOf(std::wstring_view sentence, int& talker) {
    if (sentence.size() < 6 || sentence[0] != L'$' || sentence[3] != L'G' || sentence[4] != L'S')
        return kNone;
    if (sentence.size() > 6 && sentence[6] != L',' && sentence[6] != L';' && sentence[6] != L'*')
        return kNone;
    const Kind kind = sentence[5] == L'V' ? kGsv : sentence[5] == L'A' ? kGsa : kNone;
    talker = talkerOf(sentence[1], sentence[2]);
    return talker == kNoTalker ? kNone : kind;
}

// The constellation of a satellite number heard from GPS or several constellations at once.
int classify(int& prn) {
    if (prn >= 1 && prn <= 32) return kGps;
    if (prn >= 65 && prn <= 96) return kGlonass;
    if (prn >= 33 && prn <= 64) {
        prn += kSbasOffset;
        return kSbas;
    }
    return kUnknown;
}

// The constellation of a GSV satellite (its number raised for SBAS).
int constellationOf(int talker, int& prn) {
    switch (talker) {
    case kGL:
        return kGlonass;
    case kGA:
        return kGalileo;
    case kGB:
        return kBeiDou;
    case kGQ:
        return kQzss;
    case kGI:
        return kNavic;
    default:
        return classify(prn);
    }
}

// The GSA group whose used satellites a satellite of that constellation is among, by the bit of
// its code (a table, not a switch: it is asked for every satellite at every GSA); GPS's takes SBAS
// and the satellites of no known constellation.
int groupOf(int constellation) {
    static constexpr auto kGroupOfBit = [] {
        std::array<std::int8_t, 33> table{}; // kGP is 0
        table[std::countr_zero(unsigned(kGlonass))] = kGL;
        table[std::countr_zero(unsigned(kGalileo))] = kGA;
        table[std::countr_zero(unsigned(kBeiDou))] = kGB;
        table[std::countr_zero(unsigned(kQzss))] = kGQ;
        table[std::countr_zero(unsigned(kNavic))] = kGI;
        return table;
    }();
    return kGroupOfBit[std::countr_zero(unsigned(constellation))];
}

// The GSA group of a number heard from several constellations' talker.
int numberGroup(int prn) {
    return prn >= 65 && prn <= 96 ? kGL : kGP;
}

std::uint64_t key(int prn, int constellation) {
    return std::uint64_t(std::uint32_t(prn)) | std::uint64_t(std::uint32_t(constellation)) << 32;
}

} // namespace

int G2GsaGsvParser::ParseGSAGSV(std::wstring_view sentence, G2DataSatelliteList& working, int result,
                                int& verdict, const std::function<void()>& publish) {
    return ParseGSAGSV(sentence, working, result, verdict, publish, GetTickCount());
}

int G2GsaGsvParser::ParseGSAGSV(std::wstring_view sentence, G2DataSatelliteList& working, int result,
                                int& verdict, const std::function<void()>& publish, std::uint32_t now) {
    return handle(sentence, nullptr, working, result, verdict, publish, now);
}

int G2GsaGsvParser::ParseGSAGSV(std::wstring_view sentence, const G2Fields& fields,
                                G2DataSatelliteList& working, int result, int& verdict,
                                const std::function<void()>& publish, std::uint32_t now) {
    return handle(sentence, &fields, working, result, verdict, publish, now);
}

int G2GsaGsvParser::handle(std::wstring_view sentence, const G2Fields* fields, G2DataSatelliteList& working,
                           int result, int& verdict, const std::function<void()>& publish,
                           std::uint32_t now) {
    int talker = kNoTalker;
    const Kind kind = kindOf(sentence, talker);
    if (kind == kNone) return result;
    if (kind == kGsv) {
        if (!gsv(sentence, fields, talker, working, now)) return result;
    } else {
        gsa(sentence, fields, talker, working, now);
    }
    verdict = 0;
    if (publish) publish();
    return 1;
}

G2GsaGsvParser::Series& G2GsaGsvParser::series(int talker, int signal) {
    for (Series& s : m_series)
        if (s.talker == talker && s.signal == signal) return s;
    Series& added = m_series.emplace_back();
    added.talker = talker;
    added.signal = signal;
    return added;
}

bool G2GsaGsvParser::gsv(std::wstring_view sentence, const G2Fields* fields, int talker,
                         G2DataSatelliteList& working, std::uint32_t now) {
    GsvRead read;
    if (!G2DataSatelliteList::ReadGsv(sentence, fields, read)) return false;
    if (read.messages < 1 || read.messages > kMaxSeriesSentences) return false;
    Series& s = series(talker, read.signal);
    if (read.number == 1) {
        s.building.clear();
        std::fill(std::begin(s.numbers), std::end(s.numbers), 0);
        s.next = 1;
    }
    // A sentence out of turn ends the series under way: only a complete one replaces the list.
    if (s.next == 0 || read.number != s.next) {
        s.next = 0;
        return false;
    }
    for (int i = 0; i < read.count; ++i) {
        const GsvRead::Satellite& got = read.satellites[i];
        if (!got.complete) continue;
        int prn = got.prn;
        const int constellation = constellationOf(talker, prn);
        // A number the series has not given yet is a satellite of its own; the others are
        // looked for.
        G2DataSatellite* target = nullptr;
        const unsigned bit = std::min(unsigned(prn), kNumberBits - 1);
        if (s.numbers[bit / 64] >> (bit % 64) & 1) {
            const std::uint64_t wanted = key(prn, constellation);
            for (G2DataSatellite& had : s.building)
                if (key(had.prn, had.constellation) == wanted) target = &had;
        }
        s.numbers[bit / 64] |= std::uint64_t(1) << (bit % 64);
        if (!target) target = &s.building.emplace_back();
        *target = G2DataSatellite{.prn = prn,
                                  .constellation = constellation,
                                  .azimuth = got.azimuth,
                                  .elevation = got.elevation,
                                  .snr = {got.snr}};
    }
    if (read.number < read.messages) {
        ++s.next;
        return false;
    }
    s.done.swap(s.building);
    s.building.clear();
    s.next = 0;
    s.complete = true;
    s.completedAt = now;
    s.constellations = 0;
    for (const G2DataSatellite& satellite : s.done)
        s.constellations |= unsigned(satellite.constellation);
    const unsigned live = liveGroups(now);
    if (live != m_markedLive) {
        markAll(live, now);
        unite(working, now);
    } else {
        markUsed(s.done, live, now);
        replace(s, working, now);
    }
    return true;
}

void G2GsaGsvParser::gsa(std::wstring_view sentence, const G2Fields* fields, int talker,
                         G2DataSatelliteList& working, std::uint32_t now) {
    GsaRead read;
    G2DataSatelliteList::ReadGsa(sentence, fields, read);
    // The groups the sentence replaces: the system id's, else the talker's, else (a talker of
    // several constellations) those of its numbers, GPS's when it names none.
    const bool hasId = read.count == 20 && read.hasId;
    const bool byNumber = !hasId && talker == kGN;
    unsigned named = 0;
    if (hasId) {
        named = read.id >= 1 && read.id <= kGsaGroups ? 1u << (read.id - 1) : 0;
    } else if (!byNumber) {
        named = 1u << talker;
    } else {
        for (int prn : read.prns)
            if (prn > 0) named |= 1u << numberGroup(prn);
        if (named == 0) named = 1u << kGP;
    }
    // The named groups' numbers before, to tell whether the sentence changes them.
    std::uint64_t before[kGsaGroups][kUsedBits / 64];
    const unsigned largeBefore = m_usedLarge;
    for (int g = 0; g < kGsaGroups; ++g) {
        if ((named >> g & 1) == 0) continue;
        std::copy(std::begin(m_usedBits[g]), std::end(m_usedBits[g]), before[g]);
        m_used[g].Reset(now);
        std::fill(std::begin(m_usedBits[g]), std::end(m_usedBits[g]), 0);
        m_usedLarge &= ~(1u << g);
    }
    for (int prn : read.prns) {
        // An id of no constellation names none of its satellites.
        if (prn <= 0 || named == 0) continue;
        const int group = byNumber ? numberGroup(prn) : std::countr_zero(named);
        if (group == kGP && prn >= 33 && prn <= 64) prn += kSbasOffset;
        if (m_used[group].GetCount() >= DataGSA::kCapacity) continue;
        m_used[group].Add(prn, now);
        if (unsigned(prn) < kUsedBits)
            m_usedBits[group][prn / 64] |= std::uint64_t(1) << (prn % 64);
        else
            m_usedLarge |= 1u << group;
    }
    double* const dops[3] = {&working.pdop, &working.hdop, &working.vdop};
    for (int i = 0; i < 3; ++i)
        if (read.hasDop[i]) *dops[i] = read.dops[i];
    working.satellitesUsed = UsedCount(now);
    // Most GSA sentences name the satellites their group's last named: the flags stay.
    const unsigned live = liveGroups(now);
    std::uint64_t changed = (largeBefore | m_usedLarge) & named;
    for (int g = 0; g < kGsaGroups; ++g)
        if (named >> g & 1)
            for (unsigned w = 0; w < kUsedBits / 64; ++w)
                changed |= before[g][w] ^ m_usedBits[g][w];
    if (changed == 0 && live == m_markedLive) return;
    markAll(live, now);
    unite(working, now);
}

int G2GsaGsvParser::UsedCount(std::uint32_t now) const {
    // Every number stored is above 0: a live group counts them all.
    const unsigned live = liveGroups(now);
    int total = 0;
    for (int g = 0; g < kGsaGroups; ++g)
        total += live >> g & 1 ? m_used[g].GetCount() : 0;
    return total;
}

void G2GsaGsvParser::replace(Series& s, G2DataSatelliteList& working, std::uint32_t now) {
    // The series' place in the union, when the union is as it was made and the series fills it
    // as before; else the union is made anew.
    const bool inPlace =
        s.unionSize != 0 && s.done.size() == s.unionSize && s.constellations == s.unionConstellations &&
        std::size_t(working.GetCount()) == m_unionSize && now - m_unionOldest <= kSeriesLifetimeMs;
    if (!inPlace) {
        unite(working, now);
        return;
    }
    working.WriteSatellites(s.unionAt, s.done);
    m_unionOldest = now;
    for (const Series& other : m_series)
        if (other.unionSize != 0 && now - other.completedAt > now - m_unionOldest)
            m_unionOldest = other.completedAt;
}

void G2GsaGsvParser::unite(G2DataSatelliteList& working, std::uint32_t now) {
    // Made aside and swapped in: the two vectors keep their storage from one union to the next.
    std::vector<G2DataSatellite>& out = m_union;
    out.clear();
    unsigned seen = 0;
    m_unionOldest = now;
    for (Series& s : m_series) {
        s.unionSize = 0;
        if (!s.complete || now - s.completedAt > kSeriesLifetimeMs) continue;
        if (now - s.completedAt > now - m_unionOldest) m_unionOldest = s.completedAt;
        if ((s.constellations & seen) == 0) {
            s.unionAt = out.size();
            s.unionSize = s.done.size();
            s.unionConstellations = s.constellations;
            out.insert(out.end(), s.done.begin(), s.done.end());
        } else {
            // Another signal's series of the same constellation: each satellite once, and the
            // series has no place of its own.
            const std::size_t before = out.size();
            for (const G2DataSatellite& satellite : s.done) {
                const std::uint64_t wanted = key(satellite.prn, satellite.constellation);
                bool had = false;
                for (std::size_t i = 0; i < before; ++i)
                    had |= key(out[i].prn, out[i].constellation) == wanted;
                if (!had) out.push_back(satellite);
            }
        }
        seen |= s.constellations;
    }
    m_unionSize = out.size();
    working.SwapSatellites(out);
}

unsigned G2GsaGsvParser::liveGroups(std::uint32_t now) const {
    // A live group's first number is not 0.
    unsigned live = 0;
    for (int g = 0; g < kGsaGroups; ++g)
        live |= unsigned(m_used[g].Get(0, now) != 0) << g;
    return live;
}

void G2GsaGsvParser::markAll(unsigned live, std::uint32_t now) {
    for (Series& s : m_series)
        markUsed(s.done, live, now);
    m_markedLive = live;
}

void G2GsaGsvParser::markUsed(std::vector<G2DataSatellite>& satellites, unsigned live,
                              std::uint32_t now) const {
    for (G2DataSatellite& s : satellites) {
        const int g = groupOf(s.constellation);
        const unsigned prn = unsigned(s.prn);
        bool used = false;
        if (prn < kUsedBits)
            used = (m_usedBits[g][prn / 64] >> (prn % 64) & 1) != 0;
        else if (m_usedLarge >> g & 1)
            for (int i = 0; i < m_used[g].GetCount(); ++i)
                used |= m_used[g].Get(i, now) == s.prn;
        s.used = int(used && (live >> g & 1));
    }
}
