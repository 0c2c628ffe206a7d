#include "program/gnssdata/G2DataSatelliteList.h"

#include "platform/system/Threads.h"
#include "program/gnssdata/G2Codec.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

using namespace G2Constellation;

constexpr int kTrackedCodes[G2DataSatelliteList::kTracked] = {kGps, kGlonass, kGalileo, kBeiDou, kQzss};
constexpr int kGsaPrnSlots = 12;
constexpr int kFirstGsaPrnField = 4;

// Compared character by character: a library comparison of three characters costs a call.
bool isSentence(std::wstring_view sentence, const wchar_t (&type)[4]) {
    return sentence.size() >= 6 && sentence[0] == L'$' && sentence[3] == type[0] && sentence[4] == type[1] &&
           sentence[5] == type[2];
}

// Of a sentence that begins with '$' and has at least six characters.
int talkerConstellation(std::wstring_view sentence) {
    const wchar_t first = sentence[1], second = sentence[2];
    if (first == L'B') return second == L'D' ? kBeiDou : kUnknown;
    if (first != L'G') return kUnknown;
    switch (second) {
    case L'P':
        return kGps;
    case L'L':
        return kGlonass;
    case L'A':
        return kGalileo;
    case L'B':
        return kBeiDou;
    case L'Q':
        return kQzss;
    default:
        return kUnknown;
    }
}

// The positive satellite numbers of a GSA sentence as a bit set, tested without a branch: every
// satellite of the list is looked up once per sentence. Numbers from 256 up, rare, are looked for
// in the numbers themselves.
class PrnSet {
public:
    PrnSet(const int* prns, int count) : prns_(prns), count_(count) {
        for (int i = 0; i < count; ++i) {
            large_ |= prns[i] >= kBits;
            words_[slot(prns[i]) / 64] |= std::uint64_t(1) << (slot(prns[i]) % 64);
        }
        words_[0] &= ~std::uint64_t(1);
        words_[kBits / 64] = 0;
    }
    bool Contains(int prn) const {
        if (large_) return prn > 0 && std::find(prns_, prns_ + count_, prn) != prns_ + count_;
        return Test(prn);
    }
    // Whether every number lies below 256, so that Test alone answers Contains.
    bool Small() const { return !large_; }
    bool Test(int prn) const { return words_[slot(prn) / 64] >> (slot(prn) % 64) & 1; }

private:
    static constexpr int kBits = 256;
    // Numbers 1 to 255 as themselves, zero on bit 0, negative and larger ones on the bit past the
    // set: those two are cleared once the set is built.
    static unsigned slot(int prn) { return std::min(unsigned(prn), unsigned(kBits)); }

    std::uint64_t words_[kBits / 64 + 1] = {};
    const int* prns_;
    int count_;
    bool large_ = false;
};

std::uint64_t key(int prn, int constellation) {
    return std::uint64_t(std::uint32_t(prn)) | std::uint64_t(std::uint32_t(constellation)) << 32;
}

// The last stamp drawn. Relaxed: a stamp need only be unique; the lists' own locks order their
// contents.
std::atomic<std::uint64_t> g_lastStamp{0};

int satellitesInSentence(int fieldCount) {
    switch (fieldCount) {
    case 9:
    case 10:
        return 1;
    case 13:
    case 14:
        return 2;
    case 17:
    case 18:
        return 3;
    case 21:
    case 22:
        return 4;
    default:
        return 0;
    }
}

// A GSV satellite in the layout receivers give it, "nn,ee,aaa,ss": two-digit number, elevation and
// signal level and a three-digit azimuth, read as the four fields' IntAt and DoubleAt read them
// but with one test of all nine digits. False, leaving the outputs alone, for any other layout.
bool fixedLayoutSatellite(std::wstring_view group, int& prn, int& elevation, int& azimuth, double& snr) {
    if (group.size() != 12) return false;
    // With all nine of the digit places digits, the group's three separators are the other three.
    const auto digit = [&](std::size_t k) { return unsigned(group[k]) - unsigned(L'0'); };
    const unsigned p0 = digit(0), p1 = digit(1), e0 = digit(3), e1 = digit(4), a0 = digit(6), a1 = digit(7),
                   a2 = digit(8), s0 = digit(10), s1 = digit(11);
    // Pairwise: the library's maximum of a list runs a loop.
    const unsigned largest = std::max(std::max(std::max(p0, p1), std::max(e0, e1)),
                                      std::max(std::max(a0, a1), std::max(a2, std::max(s0, s1))));
    if (largest > 9) return false;
    prn = int(p0 * 10 + p1);
    elevation = int(e0 * 10 + e1);
    azimuth = int(a0 * 100 + a1 * 10 + a2);
    snr = int(s0 * 10 + s1);
    return true;
}

// The GSV sentence of n satellites in the layout receivers give it, "$GPGSV,m,k,vv" and
// ",pp,ee,aaa,ss" for each satellite, then the checksum: its length, where its separators lie and
// where its digits must.
struct GsvLayout {
    static constexpr std::size_t kHeader = 13, kSatellite = 13;
    std::size_t size = 0;
    G2CharacterMasks masks;
};

constexpr GsvLayout gsvLayout(std::size_t n) {
    GsvLayout layout;
    layout.size = GsvLayout::kHeader + GsvLayout::kSatellite * n + 3;
    const auto mark = [](std::uint64_t* words, std::size_t k) {
        words[k / 64] |= std::uint64_t(1) << (k % 64);
    };
    for (std::size_t k : {6, 8, 10})
        mark(layout.masks.separators, k);
    for (std::size_t k : {7, 9, 11, 12})
        mark(layout.masks.digits, k);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = GsvLayout::kHeader + GsvLayout::kSatellite * i;
        for (std::size_t k : {0, 3, 6, 10})
            mark(layout.masks.separators, at + k);
        for (std::size_t k : {1, 2, 4, 5, 7, 8, 9, 11, 12})
            mark(layout.masks.digits, at + k);
    }
    mark(layout.masks.separators, GsvLayout::kHeader + GsvLayout::kSatellite * n);
    return layout;
}

constexpr GsvLayout kGsvLayouts[] = {gsvLayout(1), gsvLayout(2), gsvLayout(3), gsvLayout(4)};

// The satellites of a GSV sentence in that layout, 1 to 4, or 0 when it is in another. A sentence
// so laid out splits into fields of just those digits, so that its digits read at their places
// give what its fields give, without the split.
int gsvLayoutSatellites(std::wstring_view sentence) {
    if (sentence.size() < kGsvLayouts[0].size ||
        (sentence.size() - kGsvLayouts[0].size) % GsvLayout::kSatellite != 0)
        return 0;
    const std::size_t n = (sentence.size() - kGsvLayouts[0].size) / GsvLayout::kSatellite + 1;
    G2CharacterMasks masks;
    if (n > 4 || !G2Codec::CharacterMasks(sentence, masks) || masks.special) return 0;
    const G2CharacterMasks& want = kGsvLayouts[n - 1].masks;
    const bool laidOut =
        ((masks.separators[0] ^ want.separators[0]) | (masks.separators[1] ^ want.separators[1]) |
         (want.digits[0] & ~masks.digits[0]) | (want.digits[1] & ~masks.digits[1])) == 0;
    return laidOut ? int(n) : 0;
}

using GsaRead = G2DataSatelliteList::GsaRead;
using GsvRead = G2DataSatelliteList::GsvRead;

// A GSA sentence in the layout receivers give it: one character each for the mode and the fix,
// twelve numbers of two digits or none, the dilutions as "d.d", then an id or not and the
// checksum. Its fields found from the masks of its separators and digits, without the split, and
// read as the split's fields read; false, for the split to read it, in any other layout.
bool readGsaLayout(std::wstring_view sentence, GsaRead& read) {
    G2CharacterMasks masks;
    if (!G2Codec::CharacterMasks(sentence, masks) || masks.special) return false;
    const std::size_t size = sentence.size();
    const auto bit = [&](const std::uint64_t* words, std::size_t k) {
        return k < size && (words[k / 64] >> (k % 64) & 1) != 0;
    };
    const auto separator = [&](std::size_t k) { return bit(masks.separators, k); };
    const auto digit = [&](std::size_t k) { return bit(masks.digits, k); };
    const auto value = [&](std::size_t k) { return int(sentence[k]) - int(L'0'); };
    // The name whole ("$GPGSA", where the talker's two characters could be anything), then the
    // mode and the fix.
    if ((masks.separators[0] & 0x3F) != 0) return false;
    if (!separator(6) || separator(7) || !separator(8) || separator(9) || !separator(10)) return false;
    std::size_t at = 11;
    for (int& prn : read.prns) {
        if (separator(at)) {
            ++at;
            continue;
        }
        if (!digit(at) || !digit(at + 1) || !separator(at + 2)) return false;
        prn = value(at) * 10 + value(at + 1);
        at += 3;
    }
    for (int i = 0; i < 3; ++i) {
        if (!digit(at) || !digit(at + 2) || !separator(at + 3) || sentence[at + 1] != L'.') return false;
        read.dops[i] = double(value(at) * 10 + value(at + 2)) / 1e1;
        read.hasDop[i] = true;
        at += 4;
    }
    // The rest: the checksum alone (19 fields), or an id and the checksum (20).
    std::size_t end = at;
    while (end < size && !separator(end))
        ++end;
    if (end == size) {
        read.count = 19;
        return true;
    }
    for (std::size_t k = end + 1; k < size; ++k)
        if (separator(k)) return false;
    read.count = 20;
    read.hasId = G2Codec::ViewInt(sentence.substr(at, end - at), read.id) != 0;
    return true;
}

void readGsaFields(const G2Fields& fields, GsaRead& read) {
    read.count = fields.Count();
    for (int i = 0; i < kGsaPrnSlots; ++i)
        fields.IntAt(kFirstGsaPrnField + i, read.prns[i]);
    for (int i = 0; i < 3; ++i)
        read.hasDop[i] = fields.DoubleAt(16 + i, read.dops[i]) != 0;
    read.hasId = fields.IntAt(19, read.id) != 0;
}

int systemIdConstellation(int id) {
    switch (id) {
    case 1:
        return kGps;
    case 2:
        return kGlonass;
    case 3:
        return kGalileo;
    case 4:
        return kBeiDou;
    case 5:
        return kQzss;
    default:
        return 0;
    }
}

// The signal id that follows the satellites of a GSV sentence of NMEA 4.11: one hexadecimal digit.
int gsvSignal(std::wstring_view field) {
    if (field.size() != 1) return 0;
    const wchar_t c = field[0];
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return 0;
}

// The GSV fields after the split: the satellites by the field count (see satellitesInSentence),
// an even count carrying the signal id after them.
bool readGsvFields(const G2Fields& fields, GsvRead& read) {
    const int count = fields.Count();
    if (count < 4 || !fields.IntAt(4, read.inView) || !fields.IntAt(2, read.messages) ||
        !fields.IntAt(3, read.number))
        return false;
    read.count = satellitesInSentence(count);
    if (count % 2 == 0) read.signal = gsvSignal(fields.At(4 * read.count + 5));
    for (int i = 0; i < read.count; ++i) {
        const int at = 4 * i + 5;
        GsvRead::Satellite& s = read.satellites[i];
        s.snr = 0;
        s.complete = fixedLayoutSatellite(fields.Span(at, at + 3), s.prn, s.elevation, s.azimuth, s.snr);
        if (s.complete) continue;
        s.complete =
            fields.IntAt(at, s.prn) && fields.IntAt(at + 1, s.elevation) && fields.IntAt(at + 2, s.azimuth);
        fields.DoubleAt(at + 3, s.snr);
    }
    return true;
}

// The readers of ReadGsv and ReadGsa, which the list's own parsing calls in place.
bool readGsv(std::wstring_view sentence, const G2Fields* fields, GsvRead& read) {
    if (const int n = gsvLayoutSatellites(sentence)) {
        // Each digit at its place: the layout's separators are where the split would put them.
        const auto digit = [&](std::size_t k) { return int(sentence[k]) - int(L'0'); };
        read.messages = digit(7);
        read.number = digit(9);
        read.inView = digit(11) * 10 + digit(12);
        read.count = n;
        for (int i = 0; i < n; ++i) {
            const std::size_t at = GsvLayout::kHeader + GsvLayout::kSatellite * std::size_t(i);
            read.satellites[i] = {.prn = digit(at + 1) * 10 + digit(at + 2),
                                  .elevation = digit(at + 4) * 10 + digit(at + 5),
                                  .azimuth = digit(at + 7) * 100 + digit(at + 8) * 10 + digit(at + 9),
                                  .snr = double(digit(at + 11) * 10 + digit(at + 12)),
                                  .complete = true};
        }
        return true;
    }
    return fields ? readGsvFields(*fields, read) : readGsvFields(G2Fields(sentence), read);
}

void readGsa(std::wstring_view sentence, const G2Fields* fields, GsaRead& read) {
    if (readGsaLayout(sentence, read)) return;
    read = GsaRead();
    if (fields)
        readGsaFields(*fields, read);
    else
        readGsaFields(G2Fields(sentence), read);
}

} // namespace

void G2DataSatelliteList::changed() {
    m_stamp = g_lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

int G2DataSatelliteList::trackedIndex(int constellation) {
    for (int i = 0; i < kTracked; ++i)
        if (kTrackedCodes[i] == constellation) return i;
    return -1;
}

void G2DataSatelliteList::Reset() {
    pdop = hdop = vdop = 0;
    satellitesUsed = satellitesTracked = 0;
    m_satellites.clear();
    m_stamp = 0;
}

void G2DataSatelliteList::CopyFrom(const G2DataSatelliteList& source, int satellitesOnly) {
    if (&source == this) return;
    if (!satellitesOnly) {
        pdop = source.pdop;
        hdop = source.hdop;
        vdop = source.vdop;
        satellitesUsed = source.satellitesUsed;
        satellitesTracked = source.satellitesTracked;
    }
    if (m_stamp == source.m_stamp) return;
    m_satellites = source.m_satellites;
    m_stamp = source.m_stamp;
}

void G2DataSatelliteList::RemoveSatellites(int constellation) {
    changed();
    std::erase_if(m_satellites, [&](const G2DataSatellite& s) { return matches(s, constellation); });
}

G2DataSatellite& G2DataSatelliteList::findOrAppend(int prn, int constellation) {
    // Both numbers in one test, one 64-bit comparison: the constellations share satellite
    // numbers, so a test of the number alone is often true and mispredicted.
    const std::uint64_t wanted = key(prn, constellation);
    auto found = std::find_if(m_satellites.begin(), m_satellites.end(), [&](const G2DataSatellite& s) {
        return key(s.prn, s.constellation) == wanted;
    });
    return found != m_satellites.end() ? *found : m_satellites.emplace_back();
}

void G2DataSatelliteList::AddSatellite(const G2DataSatellite& satellite, int keepUsed) {
    changed();
    G2DataSatellite& target = findOrAppend(satellite.prn, satellite.constellation);
    const int used = target.used;
    target = satellite;
    target.stale = 0;
    if (keepUsed) target.used = used;
}

void G2DataSatelliteList::AppendSatellite(const G2DataSatellite& satellite) {
    changed();
    m_satellites.push_back(satellite);
}

void G2DataSatelliteList::SwapSatellites(std::vector<G2DataSatellite>& other) {
    changed();
    m_satellites.swap(other);
}

void G2DataSatelliteList::WriteSatellites(std::size_t at, std::span<const G2DataSatellite> written) {
    changed();
    std::copy(written.begin(), written.end(), m_satellites.begin() + std::ptrdiff_t(at));
}

const G2DataSatellite* G2DataSatelliteList::GetSatellite(int index) const {
    return index >= 0 && index < GetCount() ? &m_satellites[std::size_t(index)] : nullptr;
}

int G2DataSatelliteList::CountSatellites(int constellation) const {
    return int(std::count_if(m_satellites.begin(), m_satellites.end(),
                             [&](const G2DataSatellite& s) { return matches(s, constellation); }));
}

// Most per-satellite loops below select without branching. MarkStale and replaceUsed, run for every
// GSV and GSA series, branch on the constellation instead: a list is filled a series at a time, so
// a constellation's satellites stand mostly together and the others are passed over at one test.
void G2DataSatelliteList::ClearUsed(int constellation) {
    changed();
    for (G2DataSatellite& s : m_satellites)
        s.used = matches(s, constellation) ? 0 : s.used;
}

int G2DataSatelliteList::SetUsed(int prn, int value, int constellation) {
    changed();
    int found = 0;
    for (G2DataSatellite& s : m_satellites) {
        if (s.prn != prn || (constellation != kAny && s.constellation != constellation)) continue;
        s.used = value;
        found = 1;
    }
    return found;
}

void G2DataSatelliteList::SetUsedAll(const int* prns, int count, int constellation) {
    changed();
    const PrnSet used(prns, count);
    for (G2DataSatellite& s : m_satellites) {
        const bool mine = (s.prn > 0) & ((constellation == kAny) | (s.constellation == constellation));
        s.used = mine && used.Contains(s.prn) ? 1 : s.used;
    }
}

void G2DataSatelliteList::replaceUsed(const int* prns, int constellation) {
    changed();
    const PrnSet used(prns, kGsaPrnSlots);
    if (constellation != kAll && constellation != kAny && used.Small()) {
        // One constellation: only its own satellites change, each to whether the sentence names it.
        for (G2DataSatellite& s : m_satellites)
            if (s.constellation == constellation) s.used = int(used.Test(s.prn));
        return;
    }
    for (G2DataSatellite& s : m_satellites) {
        const bool cleared = matches(s, constellation);
        const bool mine = (s.prn > 0) & ((constellation == kAny) | (s.constellation == constellation));
        // Both tests made, then the flag computed: no branch on the constellations.
        const bool set = mine & used.Contains(s.prn);
        const int keep = -int(!set & !cleared);
        s.used = (s.used & keep) | int(set);
    }
}

void G2DataSatelliteList::MarkStale(int constellation) {
    changed();
    for (G2DataSatellite& s : m_satellites)
        if (matches(s, constellation)) s.stale = 1;
}

void G2DataSatelliteList::RemoveStale() {
    changed();
    std::erase_if(m_satellites, [](const G2DataSatellite& s) { return s.stale == 1; });
}

int G2DataSatelliteList::ContainsAll(const int* prns, int count, int constellation) const {
    for (int i = 0; prns && i < count; ++i) {
        if (prns[i] < 1) continue;
        const bool present =
            std::any_of(m_satellites.begin(), m_satellites.end(), [&](const G2DataSatellite& s) {
                return s.prn == prns[i] && s.constellation == constellation;
            });
        if (!present) return 0;
    }
    return 1;
}

int G2DataSatelliteList::FindConstellation(const int* prns, int count, int proposed) const {
    if (ContainsAll(prns, count, proposed)) return proposed;
    for (int constellation : {kGps, kGlonass, kGalileo, kBeiDou})
        if (ContainsAll(prns, count, constellation)) return constellation;
    return kUnknown;
}

void G2DataSatelliteList::ClassifyByNMEARange() {
    changed();
    for (G2DataSatellite& s : m_satellites) {
        if (s.prn >= 1 && s.prn <= 32) {
            s.constellation = kGps;
        } else if (s.prn >= 33 && s.prn <= 64) {
            s.constellation = kSbas;
            s.prn += 87;
        } else if (s.prn >= 65 && s.prn <= 96) {
            s.constellation = kGlonass;
            s.prn -= 64;
        } else {
            s.constellation = kUnknown;
        }
    }
}

void G2DataSatelliteList::CountUsed() {
    satellitesUsed =
        int(std::count_if(m_satellites.begin(), m_satellites.end(), [](const G2DataSatellite& s) {
            return s.used && (s.constellation == kGps || s.constellation == kGlonass ||
                              s.constellation == kGalileo || s.constellation == kBeiDou);
        }));
}

void G2DataSatelliteList::Sort() {
    changed();
    // Stable, as the adjacent exchanges of the handheld were.
    std::stable_sort(m_satellites.begin(), m_satellites.end(),
                     [](const G2DataSatellite& a, const G2DataSatellite& b) {
                         return std::pair(a.constellation, a.prn) < std::pair(b.constellation, b.prn);
                     });
}

bool G2DataSatelliteList::ReadGsv(std::wstring_view sentence, const G2Fields* fields, GsvRead& read) {
    return readGsv(sentence, fields, read);
}

void G2DataSatelliteList::ReadGsa(std::wstring_view sentence, const G2Fields* fields, GsaRead& read) {
    readGsa(sentence, fields, read);
}

void G2DataSatelliteList::ParseGSV(std::wstring_view sentence) {
    if (!isSentence(sentence, L"GSV")) return;
    if (m_gsvTalkers == 0) std::fill(std::begin(m_gsvOrder), std::end(m_gsvOrder), 0);
    const int talker = talkerConstellation(sentence);
    const int order = trackedIndex(talker);
    bool assignedGps = false;
    if (order >= 0 && m_gsvOrder[order] == 0) {
        m_gsvOrder[order] = ++m_gsvTalkers;
        assignedGps = talker == kGps;
    }
    GsvRead read;
    if (!readGsv(sentence, nullptr, read)) return;
    changed();
    const int messages = read.messages, number = read.number;
    // Numbers 33 to 64 from these talkers are SBAS satellites.
    const bool sbasTalker = talker == kGps || talker == kQzss || talker == kUnknown;
    if (number == 1 && read.count == 0) {
        // An empty series: the talker hears none of its satellites now.
        MarkStale(talker);
        if (sbasTalker) MarkStale(kSbas);
    }
    bool first = true;
    for (int i = 0; i < read.count; ++i) {
        const GsvRead::Satellite& got = read.satellites[i];
        if (!got.complete) continue;
        const int prn = got.prn, elevation = got.elevation, azimuth = got.azimuth;
        const double snr = got.snr;
        int constellation = talker;
        const bool sbasNumber = prn >= 33 && prn <= 64;
        if (sbasNumber && sbasTalker) {
            constellation = kSbas;
            if (assignedGps) {
                // A group of SBAS satellites only is not the GPS group.
                m_gsvOrder[trackedIndex(kGps)] = 0;
                --m_gsvTalkers;
                assignedGps = false;
            }
        }
        if (number == 1 && first) MarkStale(constellation);
        first = false;
        // AddSatellite(satellite, 1) written in place: a satellite just stored field by field and
        // then copied in wide moves would stall on the stores it waits for.
        G2DataSatellite& target = findOrAppend(prn, constellation);
        target = G2DataSatellite{.prn = prn,
                                 .constellation = constellation,
                                 .azimuth = azimuth,
                                 .elevation = elevation,
                                 .used = target.used,
                                 .snr = {snr}};
    }
    if (number == messages) RemoveStale();
}

int G2DataSatelliteList::gsaConstellationByOrder() const {
    for (int constellation : {kGps, kGlonass, kGalileo, kBeiDou, kQzss})
        if (m_gsvOrder[trackedIndex(constellation)] == m_gsaCount && CountSatellites(constellation) > 0)
            return constellation;
    return 0;
}

void G2DataSatelliteList::ParseGSA(std::wstring_view sentence, int storeDops) {
    if (!isSentence(sentence, L"GSA")) return;
    GsaRead read;
    readGsa(sentence, nullptr, read);
    const bool hasSystemId = read.count == 20;
    int constellation = 0;
    if (hasSystemId) {
        constellation = read.hasId ? systemIdConstellation(read.id) : kUnknown;
    } else {
        ++m_gsaCount;
        constellation = gsaConstellationByOrder();
    }
    const int seen = trackedIndex(constellation);
    if (seen >= 0) m_gsaSeen[seen] = 1;

    if (!hasSystemId) {
        const int found = FindConstellation(read.prns, kGsaPrnSlots, constellation);
        if (found != kUnknown) constellation = found;
    }
    replaceUsed(read.prns, constellation);
    if (storeDops != 1) return;
    double* const dops[3] = {&pdop, &hdop, &vdop};
    for (int i = 0; i < 3; ++i)
        if (read.hasDop[i]) *dops[i] = read.dops[i];
}

void G2DataSatelliteList::ExpireUsedFlags() {
    ExpireUsedFlags(GetTickCount());
}

void G2DataSatelliteList::ExpireUsedFlags(std::uint32_t now) {
    unsigned expired = 0;
    for (int i = 0; i < kTracked; ++i) {
        if (m_gsaSeen[i])
            m_lastGsa[i] = now;
        else if (now - m_lastGsa[i] > kUsedFlagLifetimeMs)
            expired |= unsigned(kTrackedCodes[i]);
    }
    // The silent constellations together in one pass: each tracked code is a single bit, so a
    // satellite's code is one of them when it is a single bit among them. The test of the silent
    // bits first: most satellites are of constellations still heard, passed at one foreseen branch.
    if (expired) {
        changed();
        for (G2DataSatellite& s : m_satellites) {
            const unsigned code = unsigned(s.constellation);
            if ((code & expired) && (code & (code - 1)) == 0) s.used = 0;
        }
    }
    m_gsaCount = m_gsvTalkers = 0;
    std::fill(std::begin(m_gsaSeen), std::end(m_gsaSeen), 0);
}

CString G2DataSatelliteList::GetConstellationName(int constellation) {
    switch (constellation) {
    case kGps:
        return L"GPS";
    case kGlonass:
        return L"GLONASS";
    case kGalileo:
        return L"Galileo";
    case kBeiDou:
        return L"BDS";
    case kSbas:
        return L"SBAS";
    case kQzss:
        return L"QZSS";
    case kNavic:
        return L"NavIC";
    default:
        return L"Unknown";
    }
}
