#include "program/gnss/framework/G2GsaGsvParser.h"

#include "platform/system/Threads.h"

namespace {

using namespace std::string_view_literals;

using namespace G2Constellation;

constexpr int kGsaPrnSlots = 12;
constexpr int kSbasOffset = 87;

// Whether the first field of a sentence is "$GPxxx", "$GLxxx" or "$GNxxx" for type "xxx" (a
// separator or the end follows it), compared character by character: it is asked of every
// sentence before any is split.
bool nameIs(std::wstring_view sentence, const wchar_t (&type)[4]) {
    if (sentence.size() < 6 || sentence[0] != L'$' || sentence[1] != L'G') return false;
    if (sentence[2] != L'P' && sentence[2] != L'L' && sentence[2] != L'N') return false;
    if (sentence[3] != type[0] || sentence[4] != type[1] || sentence[5] != type[2]) return false;
    return sentence.size() == 6 || sentence[6] == L',' || sentence[6] == L';' || sentence[6] == L'*';
}

int classify(int& prn) {
    if (prn >= 1 && prn <= 32) return kGps;
    if (prn >= 65 && prn <= 96) return kGlonass;
    if (prn >= 33 && prn <= 64) {
        prn += kSbasOffset;
        return kSbas;
    }
    return kUnknown;
}

// The group of a GSA sentence: the system id of NMEA 4.1, else the talker, else the first number.
int gsaGroup(std::wstring_view name, const G2Fields& fields) {
    int id = 0;
    if (fields.Count() == 20 && fields.IntAt(19, id) && id >= 1 && id <= 5) return id == 5 ? 3 : id - 1;
    if (name == L"$GPGSA"sv) return 0;
    if (name == L"$GLGSA"sv) return 1;
    for (int i = 0; i < kGsaPrnSlots; ++i) {
        int prn = 0;
        if (fields.IntAt(4 + i, prn) && prn > 0) return prn >= 65 && prn <= 96 ? 1 : 0;
    }
    return 0;
}

} // namespace

int G2GsaGsvParser::ParseGSAGSV(std::wstring_view sentence, G2DataSatelliteList& working, int result,
                                int& verdict, const std::function<void()>& publish) {
    return ParseGSAGSV(sentence, working, result, verdict, publish, GetTickCount());
}

int G2GsaGsvParser::ParseGSAGSV(std::wstring_view sentence, G2DataSatelliteList& working, int result,
                                int& verdict, const std::function<void()>& publish, std::uint32_t now) {
    const bool isGsv = nameIs(sentence, L"GSV");
    if (!isGsv && !nameIs(sentence, L"GSA")) return result;
    return handle(isGsv, G2Fields(sentence), working, result, verdict, publish, now);
}

int G2GsaGsvParser::ParseGSAGSV(std::wstring_view sentence, const G2Fields& fields,
                                G2DataSatelliteList& working, int result, int& verdict,
                                const std::function<void()>& publish, std::uint32_t now) {
    const bool isGsv = nameIs(sentence, L"GSV");
    if (!isGsv && !nameIs(sentence, L"GSA")) return result;
    return handle(isGsv, fields, working, result, verdict, publish, now);
}

int G2GsaGsvParser::handle(bool isGsv, const G2Fields& fields, G2DataSatelliteList& working, int result,
                           int& verdict, const std::function<void()>& publish, std::uint32_t now) {
    bool handled = false;
    if (isGsv) {
        gsv(fields, working, now, handled);
    } else {
        gsa(fields, working, now);
        handled = true;
    }
    if (!handled) return result;
    verdict = 0;
    if (publish) publish();
    return 1;
}

void G2GsaGsvParser::gsv(const G2Fields& fields, G2DataSatelliteList& working, std::uint32_t now,
                         bool& completed) {
    int inView = 0, sentences = 0, number = 0;
    if (fields.Count() <= 3 || !fields.IntAt(4, inView) || !fields.IntAt(2, sentences) ||
        !fields.IntAt(3, number))
        return;
    if (number == 1) m_accumulator.Reset();
    for (int block = 0; block < 4; ++block) {
        const int first = 5 + 4 * block;
        G2DataSatellite satellite;
        if (!fields.IntAt(first, satellite.prn) || !fields.IntAt(first + 1, satellite.elevation) ||
            !fields.IntAt(first + 2, satellite.azimuth))
            continue;
        fields.DoubleAt(first + 3, satellite.snr[0]);
        satellite.constellation = classify(satellite.prn);
        m_accumulator.AddSatellite(satellite, 0);
    }
    if (number != sentences) return;
    markUsed(m_accumulator, now);
    working.CopyFrom(m_accumulator, 1);
    completed = true;
}

void G2GsaGsvParser::gsa(const G2Fields& fields, G2DataSatelliteList& working, std::uint32_t now) {
    DataGSA& used = m_used[gsaGroup(fields.At(1), fields)];
    used.Reset(now);
    for (int i = 0; i < kGsaPrnSlots; ++i) {
        int prn = 0;
        if (!fields.IntAt(4 + i, prn) || prn <= 0) continue;
        classify(prn);
        used.Add(prn, now);
    }
    fields.DoubleAt(16, working.pdop);
    fields.DoubleAt(17, working.hdop);
    fields.DoubleAt(18, working.vdop);
    working.satellitesUsed = UsedCount(now);
}

int G2GsaGsvParser::UsedCount(std::uint32_t now) const {
    int total = 0;
    for (const DataGSA& group : m_used)
        for (int i = 0; i < group.GetCount(); ++i)
            total += group.Get(i, now) > 0 ? 1 : 0;
    return total;
}

void G2GsaGsvParser::markUsed(G2DataSatelliteList& list, std::uint32_t now) const {
    int prns[kGsaGroups * DataGSA::kCapacity];
    int count = 0;
    for (const DataGSA& group : m_used)
        for (int i = 0; i < group.GetCount(); ++i)
            prns[count++] = group.Get(i, now);
    list.SetUsedAll(prns, count, kAny);
}
