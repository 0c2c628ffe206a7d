#include "program/gnss/framework/G2GsaGsvParser.h"

#include "platform/system/Threads.h"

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

// The GSA group whose used satellites a satellite of that constellation is among; GPS's takes
// SBAS and the satellites of no known constellation.
int groupOf(int constellation) {
    switch (constellation) {
    case kGlonass:
        return kGL;
    case kGalileo:
        return kGA;
    case kBeiDou:
        return kGB;
    case kQzss:
        return kGQ;
    case kNavic:
        return kGI;
    default:
        return kGP;
    }
}

// The GSA group of a number heard from several constellations' talker.
int numberGroup(int prn) {
    return prn >= 65 && prn <= 96 ? kGL : kGP;
}

std::uint64_t key(int prn, int constellation) {
    return std::uint64_t(std::uint32_t(prn)) | std::uint64_t(std::uint32_t(constellation)) << 32;
}

// The used satellite numbers of the groups as bits, numbers from 512 up looked for in the groups.
class UsedSets {
public:
    UsedSets(const DataGSA* groups, std::uint32_t now) : groups_(groups), now_(now) {
        for (int g = 0; g < G2GsaGsvParser::kGsaGroups; ++g)
            for (int i = 0; i < groups[g].GetCount(); ++i) {
                const int prn = groups[g].Get(i, now);
                if (prn <= 0) continue;
                if (prn >= kBits) {
                    large_ = true;
                    continue;
                }
                bits_[g][prn / 64] |= std::uint64_t(1) << (prn % 64);
            }
    }
    bool Contains(int group, int prn) const {
        if (prn > 0 && prn < kBits) return (bits_[group][prn / 64] >> (prn % 64) & 1) != 0;
        if (!large_ || prn <= 0) return false;
        for (int i = 0; i < groups_[group].GetCount(); ++i)
            if (groups_[group].Get(i, now_) == prn) return true;
        return false;
    }

private:
    static constexpr int kBits = 512;
    std::uint64_t bits_[G2GsaGsvParser::kGsaGroups][kBits / 64] = {};
    const DataGSA* groups_;
    std::uint32_t now_;
    bool large_ = false;
};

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
        const std::uint64_t wanted = key(prn, constellation);
        G2DataSatellite* target = nullptr;
        for (G2DataSatellite& had : s.building)
            if (key(had.prn, had.constellation) == wanted) target = &had;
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
    unite(working, now);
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
    for (int g = 0; g < kGsaGroups; ++g)
        if (named >> g & 1) m_used[g].Reset(now);
    for (int prn : read.prns) {
        // An id of no constellation names none of its satellites.
        if (prn <= 0 || named == 0) continue;
        const int group = byNumber ? numberGroup(prn) : std::countr_zero(named);
        if (group == kGP && prn >= 33 && prn <= 64) prn += kSbasOffset;
        m_used[group].Add(prn, now);
    }
    storeDops(read, working, now);
}

void G2GsaGsvParser::storeDops(const GsaRead& read, G2DataSatelliteList& working, std::uint32_t now) {
    double* const dops[3] = {&working.pdop, &working.hdop, &working.vdop};
    for (int i = 0; i < 3; ++i)
        if (read.hasDop[i]) *dops[i] = read.dops[i];
    working.satellitesUsed = UsedCount(now);
    markUsed(working, now);
}

int G2GsaGsvParser::UsedCount(std::uint32_t now) const {
    int total = 0;
    for (const DataGSA& group : m_used)
        for (int i = 0; i < group.GetCount(); ++i)
            total += group.Get(i, now) > 0 ? 1 : 0;
    return total;
}

void G2GsaGsvParser::unite(G2DataSatelliteList& working, std::uint32_t now) {
    std::vector<G2DataSatellite>& out = working.satellites;
    out.clear();
    unsigned seen = 0;
    for (const Series& s : m_series) {
        if (!s.complete || now - s.completedAt > kSeriesLifetimeMs) continue;
        if ((s.constellations & seen) == 0) {
            out.insert(out.end(), s.done.begin(), s.done.end());
        } else {
            // Another signal's series of the same constellation: each satellite once.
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
    markUsed(working, now);
}

void G2GsaGsvParser::markUsed(G2DataSatelliteList& list, std::uint32_t now) const {
    const UsedSets used(m_used, now);
    for (G2DataSatellite& s : list.satellites)
        s.used = used.Contains(groupOf(s.constellation), s.prn) ? 1 : 0;
}
