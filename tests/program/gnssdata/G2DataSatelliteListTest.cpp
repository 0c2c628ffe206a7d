// Satellites in view: GSV series and GSA sentences of NMEA 0183, the list operations they rest on,
// and the expiry of used flags on a test clock across the tick's wrap.
#include "program/gnssdata/G2DataSatelliteList.h"

#include "program/gnssdata/G2Codec.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace G2Constellation;

G2DataSatellite satellite(int prn, int constellation, int used = 0) {
    G2DataSatellite s;
    s.prn = prn;
    s.constellation = constellation;
    s.used = used;
    return s;
}

std::vector<std::pair<int, int>> contents(const G2DataSatelliteList& list) {
    std::vector<std::pair<int, int>> out;
    for (const G2DataSatellite& s : list.Satellites())
        out.emplace_back(s.constellation, s.prn);
    return out;
}

const G2DataSatellite* find(const G2DataSatelliteList& list, int prn, int constellation) {
    for (const G2DataSatellite& s : list.Satellites())
        if (s.prn == prn && s.constellation == constellation) return &s;
    return nullptr;
}

TEST(G2DataSatelliteListTest, AGsvGroupReplacesTheConstellationsSatellites) {
    G2DataSatelliteList list;
    list.AddSatellite(satellite(30, kGps), 0);    // from an earlier cycle, not repeated
    list.AddSatellite(satellite(3, kGlonass), 0); // another constellation stays
    list.ParseGSV(L"$GPGSV,2,1,07,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*7A");
    EXPECT_EQ(list.CountSatellites(kGps), 5) << "four new, the old one marked stale";
    list.ParseGSV(L"$GPGSV,2,2,07,15,,045,40,16,10,100,,17,33,200,38*47");
    EXPECT_EQ(list.CountSatellites(kGps), 6);
    EXPECT_EQ(find(list, 30, kGps), nullptr);
    EXPECT_NE(find(list, 3, kGlonass), nullptr);
    EXPECT_EQ(find(list, 15, kGps), nullptr) << "an empty elevation skips the satellite";
    ASSERT_NE(find(list, 16, kGps), nullptr);
    EXPECT_EQ(find(list, 16, kGps)->snr[0], 0) << "an empty signal-to-noise field gives 0";
    EXPECT_EQ(find(list, 1, kGps)->elevation, 40);
    EXPECT_EQ(find(list, 1, kGps)->azimuth, 83);
    EXPECT_EQ(find(list, 1, kGps)->snr[0], 46);
}

TEST(G2DataSatelliteListTest, SentenceCases) {
    struct Case {
        const char* what;
        std::vector<const wchar_t*> sentences;
        std::vector<std::pair<int, int>> satellites; // (constellation, prn), in list order
        std::vector<int> used;                       // prns marked used
    } cases[] = {
        {"SBAS numbers from a GPS talker", {L"$GPGSV,1,1,01,40,30,100,35*48"}, {{kSbas, 40}}, {}},
        {"the same number from GLONASS", {L"$GLGSV,1,1,01,40,30,100,35*54"}, {{kGlonass, 40}}, {}},
        {"a signal id field is allowed", {L"$GAGSV,1,1,01,05,30,100,35,7*43"}, {{kGalileo, 5}}, {}},
        {"GSA with system id 3 marks Galileo only",
         {L"$GPGSV,1,1,01,05,30,100,35*49", L"$GAGSV,1,1,01,05,30,100,35*58",
          L"$GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,3*38"},
         {{kGps, 5}, {kGalileo, 5}},
         {5}},
        {"GSA with system id 6 marks nothing",
         {L"$GPGSV,1,1,01,05,30,100,35*49", L"$GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,6*3D"},
         {{kGps, 5}},
         {}},
        {"GSA numbers that are all GLONASS win over the GSV order",
         {L"$GPGSV,1,1,01,05,30,100,35*49", L"$GLGSV,1,1,02,70,30,100,35,71,20,90,30*5A",
          L"$GNGSA,A,3,70,71,,,,,,,,,,,1.5,0.9,1.2*23"},
         {{kGps, 5}, {kGlonass, 70}, {kGlonass, 71}},
         {70, 71}},
        {"GSA without id goes by the GSV order",
         {L"$GLGSV,1,1,01,05,30,100,35*55", L"$GPGSV,1,1,01,05,30,100,35*49",
          L"$GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2*27"},
         {{kGlonass, 5}, {kGps, 5}},
         {5}},
        // gpsd's decoder reads no QZSS talker: its sentence is kept from the check of the literals.
        {"GSA with system id 5 marks QZSS only",
         {L"$GPGSV,1,1,01,05,30,100,35*49",
          L"$GQGSV,1,1,01,05,30,100,35"
          L"*48",
          L"$GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,5*3E"},
         {{kGps, 5}, {kQzss, 5}},
         {5}},
        {"an empty series empties its talker's satellites, SBAS heard with GPS too",
         {L"$GPGSV,1,1,02,05,30,100,35,40,20,200,30*7D", L"$GLGSV,1,1,01,70,30,100,35*57",
          L"$GPGSV,1,1,00*79"},
         {{kGlonass, 70}},
         {}},
        {"a sentence that is no GSV changes nothing", {L"$GPGGA,1,1,01,05,30,100,35*4A"}, {}, {}},
        {"too few fields", {L"$GPGSV,1"}, {}, {}},
    };
    for (const Case& c : cases) {
        G2DataSatelliteList list;
        for (const wchar_t* sentence : c.sentences) {
            list.ParseGSV(sentence);
            list.ParseGSA(sentence, 1);
        }
        EXPECT_EQ(contents(list), c.satellites) << c.what;
        std::vector<int> used;
        for (const G2DataSatellite& s : list.Satellites())
            if (s.used) used.push_back(s.prn);
        EXPECT_EQ(used, c.used) << c.what;
    }
}

// GSV sentences in the usual layout ("$GPGSV,m,k,vv" and ",nn,ee,aaa,ss" for each satellite) are
// read at fixed places, satellites in that layout with one test of their digits, the rest field
// by field: random sentences of that layout and of others, with characters next to the digits
// ('/', ':'), signs, points, blanks, separators, braces and quotes, read as the fields' own
// readers read each field.
TEST(G2DataSatelliteListTest, GsvSentencesReadAsTheirFieldsRead) {
    const std::wstring alphabet =
        L"0123456789012345678901234567890123456789012345678901234567890123456789/:-+. ,;*{\"";
    const int widths[][4] = {{2, 2, 3, 2}, {2, 2, 3, 2}, {2, 2, 3, 2},
                             {2, 2, 3, 0}, {1, 2, 3, 2}, {2, 2, 2, 3}};
    unsigned seed = 4242;
    const auto next = [&](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    const auto text = [&](int width) {
        std::wstring out;
        for (int k = 0; k < width; ++k)
            out += alphabet[next(unsigned(alphabet.size()))];
        return out;
    };
    for (int round = 0; round < 3000; ++round) {
        const int groups = 1 + int(next(4));
        std::wstring gsv = L"$GLGSV," + text(1) + L"," + text(1) + L"," + text(2);
        for (int g = 0; g < groups; ++g)
            for (int width : widths[next(6)])
                gsv += L"," + text(width);
        gsv += L"*" + text(2);

        G2DataSatelliteList expected;
        const G2Fields fields(gsv);
        const int count = fields.Count(),
                  satellites =
                      count > 8 && count < 23 && (count % 4 == 1 || count % 4 == 2) ? (count - 5) / 4 : 0;
        int header = 0;
        const bool counted =
            count >= 4 && fields.IntAt(4, header) && fields.IntAt(2, header) && fields.IntAt(3, header);
        for (int g = 0; counted && g < satellites; ++g) {
            G2DataSatellite s = satellite(0, kGlonass);
            const int at = 4 * g + 5;
            if (!fields.IntAt(at, s.prn) || !fields.IntAt(at + 1, s.elevation) ||
                !fields.IntAt(at + 2, s.azimuth))
                continue;
            fields.DoubleAt(at + 3, s.snr[0]);
            expected.AddSatellite(s, 1);
        }
        G2DataSatelliteList list;
        list.ParseGSV(gsv);
        ASSERT_EQ(contents(list), contents(expected)) << gsv;
        for (int i = 0; i < list.GetCount(); ++i) {
            const G2DataSatellite &got = list.Satellites()[i], &want = expected.Satellites()[i];
            ASSERT_EQ(got.elevation, want.elevation) << gsv;
            ASSERT_EQ(got.azimuth, want.azimuth) << gsv;
            ASSERT_EQ(got.snr[0], want.snr[0]) << gsv;
        }
    }
}

// GSA sentences in the usual layout are read from their separators' and digits' places, the rest
// from the split: random sentences of that layout and of others against the same sentences with
// a brace after the checksum, which the split's general tokenizer reads into the same fields.
TEST(G2DataSatelliteListTest, GsaSentencesReadAsTheSplitReadsThem) {
    const wchar_t* prns[] = {L"", L"", L"05", L"12", L"70", L"5", L"123", L"-5", L"0a", L"07"};
    const wchar_t* heads[] = {L"A,3", L"A,3", L"M,2", L",3", L"AB,3"};
    const wchar_t* dops[] = {L"1.4", L"0.8", L"2.5", L"12.5", L"1.45", L"", L"x.5", L"105"};
    const wchar_t* tails[] = {L"", L",1", L",2", L",3", L",", L",x", L",1,2", L",12"};
    unsigned seed = 777;
    const auto next = [&](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int round = 0; round < 1000; ++round) {
        G2DataSatelliteList list;
        list.ParseGSV(L"$GPGSV,1,1,04,05,40,083,46,12,17,308,41,70,07,344,39,07,22,228,45*79");
        list.ParseGSV(L"$GLGSV,1,1,02,70,40,083,46,05,17,308,41*60");
        G2DataSatelliteList reference = list;
        for (int sentence = 0; sentence < 3; ++sentence) {
            // A third in the usual layout but for the tail (numbers and dilutions from the first
            // entries of their lists only), a third with other dilutions, a third with anything.
            const unsigned mode = next(3);
            const wchar_t* names[] = {L"$GNGSA", L"$G,GSA", L"$;PGSA"};
            std::wstring gsa =
                std::wstring(names[mode == 0 ? 0 : next(3)]) + L"," + heads[mode == 2 ? next(5) : 0];
            for (int slot = 0; slot < 12; ++slot)
                gsa += L"," + std::wstring(prns[next(mode == 2 ? 10 : 5)]);
            for (int k = 0; k < 3; ++k)
                gsa += L"," + std::wstring(dops[next(mode == 0 ? 3 : 8)]);
            gsa += std::wstring(tails[next(8)]) + L"*00";
            list.ParseGSA(gsa, 1);
            reference.ParseGSA(gsa + L"{", 1);
            ASSERT_EQ(list.pdop, reference.pdop) << gsa;
            ASSERT_EQ(list.hdop, reference.hdop) << gsa;
            ASSERT_EQ(list.vdop, reference.vdop) << gsa;
            ASSERT_EQ(list.GetCount(), reference.GetCount());
            for (int i = 0; i < list.GetCount(); ++i)
                ASSERT_EQ(list.Satellites()[i].used, reference.Satellites()[i].used)
                    << gsa << " satellite " << i;
        }
    }
}

TEST(G2DataSatelliteListTest, GsaStoresTheDopsOnlyWhenAsked) {
    G2DataSatelliteList list;
    list.ParseGSA(L"$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39", 0);
    EXPECT_EQ(list.pdop, 0);
    list.ParseGSA(L"$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39", 1);
    EXPECT_EQ(list.pdop, 2.5);
    EXPECT_EQ(list.hdop, 1.3);
    EXPECT_EQ(list.vdop, 2.1);
}

TEST(G2DataSatelliteListTest, UsedFlagsExpireAfterTenSecondsWithoutGsa) {
    const std::uint32_t start = 0xFFFFFFFFu - 4000; // the tick wraps within the test
    for (std::uint32_t silence : {10000u, 10001u}) {
        G2DataSatelliteList list;
        list.AddSatellite(satellite(5, kGps), 0);
        list.ParseGSV(L"$GPGSV,1,1,01,05,30,100,35*49");
        list.ParseGSA(L"$GPGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2*39", 1);
        ASSERT_EQ(list.GetSatellite(0)->used, 1);
        list.ExpireUsedFlags(start);
        list.ExpireUsedFlags(start + silence);
        EXPECT_EQ(list.GetSatellite(0)->used, silence > 10000 ? 0 : 1) << silence;
    }
}

// Only the silent tracked constellations lose their flags: not the one still heard, SBAS, the
// undetermined, nor a code that is no constellation.
TEST(G2DataSatelliteListTest, ExpiryClearsOnlyTheSilentTrackedConstellations) {
    G2DataSatelliteList list;
    const int codes[] = {kGps,     kGlonass, kGalileo, kBeiDou, kQzss,          kSbas,
                         kUnknown, kAll,     0,        -4,      kGps | kGlonass};
    for (int code : codes)
        list.AppendSatellite(satellite(7, code, 1));
    list.ExpireUsedFlags(1000);
    list.ParseGSA(L"$GPGSA,A,3,07,,,,,,,,,,,,1.5,0.9,1.2,1*26", 1);
    list.ExpireUsedFlags(20000);
    for (const G2DataSatellite& s : list.Satellites()) {
        const bool silent = s.constellation == kGlonass || s.constellation == kGalileo ||
                            s.constellation == kBeiDou || s.constellation == kQzss;
        EXPECT_EQ(s.used, silent ? 0 : 1) << s.constellation;
    }
}

TEST(G2DataSatelliteListTest, ListOperations) {
    G2DataSatelliteList list;
    list.AddSatellite(satellite(12, kGps, 1), 0);
    list.AddSatellite(satellite(3, kGlonass, 1), 0);
    list.AddSatellite(satellite(5, kGps), 0);
    list.AddSatellite(satellite(130, kSbas, 1), 0);
    list.AddSatellite(satellite(193, kQzss, 1), 0);
    list.CountUsed();
    EXPECT_EQ(list.satellitesUsed, 2) << "SBAS and QZSS are not counted";

    list.AddSatellite(satellite(12, kGps, 0), 1);
    EXPECT_EQ(find(list, 12, kGps)->used, 1) << "keep used leaves the flag";
    list.AddSatellite(satellite(12, kGps, 0), 0);
    EXPECT_EQ(find(list, 12, kGps)->used, 0);

    list.RemoveSatellites(kSbas);
    list.RemoveSatellites(kQzss);
    list.Sort();
    const std::vector<std::pair<int, int>> sorted = {{kGps, 5}, {kGps, 12}, {kGlonass, 3}};
    EXPECT_EQ(contents(list), sorted);

    const int prns[] = {3, 0, -1};
    EXPECT_EQ(list.ContainsAll(prns, 3, kGlonass), 1);
    EXPECT_EQ(list.ContainsAll(prns, 3, kGps), 0);
    EXPECT_EQ(G2DataSatelliteList().ContainsAll(prns + 1, 2, kGps), 1) << "no numbers: always";
    EXPECT_EQ(list.FindConstellation(prns, 3, kGps), kGlonass);
    const int unknown[] = {31};
    EXPECT_EQ(list.FindConstellation(unknown, 1, kGps), kUnknown);
    EXPECT_EQ(list.SetUsed(5, 1, kAny), 1);
    EXPECT_EQ(list.SetUsed(7, 1, kAny), 0);
    EXPECT_EQ(list.GetSatellite(3), nullptr);

    G2DataSatelliteList copy;
    copy.pdop = 9;
    copy.CopyFrom(list, 1);
    EXPECT_EQ(copy.pdop, 9) << "satellites only";
    EXPECT_EQ(copy.GetCount(), 3);

    G2DataSatelliteList nmea;
    for (int prn : {1, 32, 33, 64, 65, 96, 97})
        nmea.AddSatellite(satellite(prn, kUnknown), 0);
    nmea.ClassifyByNMEARange();
    const std::vector<std::pair<int, int>> classified = {
        {kGps, 1}, {kGps, 32}, {kSbas, 120}, {kSbas, 151}, {kGlonass, 1}, {kGlonass, 32}, {kUnknown, 97}};
    EXPECT_EQ(contents(nmea), classified);
    EXPECT_EQ(G2DataSatelliteList::GetConstellationName(kBeiDou), CString(L"BDS"));
    EXPECT_EQ(G2DataSatelliteList::GetConstellationName(kLBand), CString(L"Unknown"));
}

} // namespace

// A GSA with a system id replaces the used flags of its constellation as ClearUsed followed by
// SetUsedAll would, on lists of numbers the constellations share, numbers from 256 up, zero and
// negative numbers, unknown ids (no constellation) and an empty id (undetermined, whose numbers
// are looked for in every constellation).
TEST(G2DataSatelliteListTest, GsaReplacesUsedFlagsAsClearThenSet) {
    const int codes[] = {kGps, kGlonass, kGalileo, kBeiDou, kSbas, kQzss, kUnknown};
    const struct {
        const wchar_t* id;
        int constellation;
    } ids[] = {{L"1", kGps},  {L"2", kGlonass}, {L"3", kGalileo}, {L"4", kBeiDou},
               {L"5", kQzss}, {L"6", 0},        {L"", kUnknown}};
    unsigned seed = 12345;
    const auto next = [&](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % range);
    };
    for (int round = 0; round < 300; ++round) {
        G2DataSatelliteList list;
        for (int i = next(40); i > 0; --i) {
            G2DataSatellite s = satellite(next(300) - 2, codes[next(7)], next(2));
            list.AppendSatellite(s); // duplicates too, as a caller's own edits may leave
        }
        const auto& id = ids[next(7)];
        int prns[12] = {};
        std::wstring gsa = L"$GNGSA,A,3";
        for (int& prn : prns) {
            gsa += L',';
            if (next(4) == 0) continue;
            prn = next(300) - 2;
            gsa += std::to_wstring(prn);
        }
        gsa += L",1.4,0.8,1.1," + std::wstring(id.id) + L"*00";
        G2DataSatelliteList expected = list;
        expected.ClearUsed(id.constellation);
        expected.SetUsedAll(prns, 12, id.constellation);
        list.ParseGSA(gsa, 1);
        ASSERT_EQ(list.GetCount(), expected.GetCount());
        for (int i = 0; i < list.GetCount(); ++i)
            ASSERT_EQ(list.Satellites()[i].used, expected.Satellites()[i].used) << gsa << " satellite " << i;
    }
}

// The same against a plain reading, ClearUsed and then SetUsed for each positive number, which
// shares no set with the sentence's own pass: satellites of codes no constellation has (0), and
// numbers from 256 up in the sentence or in the list only.
TEST(G2DataSatelliteListTest, GsaUsedFlagsAgreeWithSettingEachNumberInTurn) {
    const int codes[] = {kGps, kGlonass, kGalileo, kBeiDou, kSbas, kUnknown, 0};
    const struct {
        const wchar_t* id;
        int constellation;
    } ids[] = {{L"1", kGps}, {L"2", kGlonass}, {L"3", kGalileo}, {L"4", kBeiDou}, {L"6", 0}, {L"", kUnknown}};
    unsigned seed = 99;
    const auto next = [&](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % range);
    };
    for (int round = 0; round < 400; ++round) {
        const bool large = next(4) == 0;
        const auto number = [&] { return large ? next(600) - 3 : next(70) - 3; };
        G2DataSatelliteList list;
        for (int i = next(40); i > 0; --i)
            list.AppendSatellite(satellite(number(), codes[next(7)], next(2)));
        const auto& id = ids[next(6)];
        std::vector<int> prns;
        std::wstring gsa = L"$GNGSA,A,3";
        for (int slot = 0; slot < 12; ++slot) {
            gsa += L',';
            if (next(3) == 0) continue;
            prns.push_back(number());
            gsa += std::to_wstring(prns.back());
        }
        gsa += L",1.4,0.8,1.1," + std::wstring(id.id) + L"*00";
        G2DataSatelliteList expected = list;
        expected.ClearUsed(id.constellation);
        for (int prn : prns)
            if (prn > 0) expected.SetUsed(prn, 1, id.constellation);
        list.ParseGSA(gsa, 1);
        ASSERT_EQ(list.GetCount(), expected.GetCount());
        for (int i = 0; i < list.GetCount(); ++i)
            ASSERT_EQ(list.Satellites()[i].used, expected.Satellites()[i].used) << gsa << " satellite " << i;
    }
}

// AddSatellite looks a satellite up by its number and constellation at once: on random lists with
// duplicates, negative numbers and codes whose halves look alike, it updates the first satellite
// of both values, as a search comparing them one by one finds it, or appends one.
TEST(G2DataSatelliteListTest, AddSatelliteUpdatesTheFirstOfTheSameNumberAndConstellation) {
    const int numbers[] = {-1, 0, 1, 2, 4, 5, 65, -65536, 65536, 0x7FFFFFFF};
    unsigned seed = 2024;
    const auto next = [&](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % range);
    };
    for (int round = 0; round < 300; ++round) {
        G2DataSatelliteList list;
        for (int i = next(30); i > 0; --i)
            list.AppendSatellite(satellite(numbers[next(10)], numbers[next(10)], next(2)));
        G2DataSatelliteList expected = list;
        G2DataSatellite added = satellite(numbers[next(10)], numbers[next(10)], next(2));
        added.elevation = 1 + next(89);
        const int keepUsed = next(2);
        list.AddSatellite(added, keepUsed);

        std::vector<G2DataSatellite> v(expected.Satellites().begin(), expected.Satellites().end());
        std::size_t at = 0;
        while (at < v.size() && !(v[at].prn == added.prn && v[at].constellation == added.constellation))
            ++at;
        if (at == v.size()) v.push_back(G2DataSatellite());
        const int used = v[at].used;
        v[at] = added;
        if (keepUsed) v[at].used = used;
        G2DataSatelliteList want;
        for (const G2DataSatellite& s : v)
            want.AppendSatellite(s);

        ASSERT_EQ(contents(list), contents(want)) << round;
        for (int i = 0; i < list.GetCount(); ++i) {
            ASSERT_EQ(list.Satellites()[i].elevation, v[i].elevation) << round << " satellite " << i;
            ASSERT_EQ(list.Satellites()[i].used, v[i].used) << round << " satellite " << i;
        }
    }
}

namespace {

// Each satellite whole: a copy that kept an older list shows in any of these.
std::vector<std::tuple<int, int, int, int, int, double>> whole(const G2DataSatelliteList& list) {
    std::vector<std::tuple<int, int, int, int, int, double>> out;
    for (const G2DataSatellite& s : list.Satellites())
        out.emplace_back(s.constellation, s.prn, s.used, s.elevation, s.stale, s.snr[0]);
    return out;
}

// GPS 5, 7 and 9 in view, 5 and 7 used, the GSA heard at 1000 ms.
G2DataSatelliteList threeInView() {
    G2DataSatelliteList list;
    list.ParseGSV(L"$GPGSV,1,1,03,05,40,083,46,07,17,308,41,09,60,120,38*4A");
    list.ParseGSA(L"$GPGSA,A,3,05,07,,,,,,,,,,,1.5,0.9,1.2*3E", 1);
    list.ExpireUsedFlags(1000);
    return list;
}

using Edit = void (*)(G2DataSatelliteList&);

struct Change {
    const char* what;
    Edit before; // on the source before the copy is taken, or null
    Edit change; // after it
};

} // namespace

TEST(G2DataSatelliteListTest, ACopyTakesTheSatellitesAgainAfterEveryKindOfChange) {
    const Change changes[] = {
        {"AddSatellite", nullptr,
         [](G2DataSatelliteList& l) { l.AddSatellite(satellite(12, kGlonass, 1), 0); }},
        {"AddSatellite in view", nullptr,
         [](G2DataSatelliteList& l) { l.AddSatellite(satellite(7, kGps), 0); }},
        {"AppendSatellite", nullptr, [](G2DataSatelliteList& l) { l.AppendSatellite(satellite(5, kGps)); }},
        {"WriteSatellites", nullptr,
         [](G2DataSatelliteList& l) {
             const G2DataSatellite written[] = {satellite(30, kGps)};
             l.WriteSatellites(1, written);
         }},
        {"SwapSatellites", nullptr,
         [](G2DataSatelliteList& l) {
             std::vector<G2DataSatellite> other = {satellite(3, kBeiDou)};
             l.SwapSatellites(other);
         }},
        {"RemoveSatellites", nullptr, [](G2DataSatelliteList& l) { l.RemoveSatellites(kGps); }},
        {"ClearUsed", nullptr, [](G2DataSatelliteList& l) { l.ClearUsed(kAll); }},
        {"SetUsed", nullptr, [](G2DataSatelliteList& l) { l.SetUsed(9, 1, kGps); }},
        {"SetUsedAll", nullptr,
         [](G2DataSatelliteList& l) {
             const int prns[] = {9};
             l.SetUsedAll(prns, 1, kGps);
         }},
        {"MarkStale", nullptr, [](G2DataSatelliteList& l) { l.MarkStale(kGps); }},
        {"RemoveStale", [](G2DataSatelliteList& l) { l.MarkStale(kGps); },
         [](G2DataSatelliteList& l) { l.RemoveStale(); }},
        {"ClassifyByNMEARange", [](G2DataSatelliteList& l) { l.AppendSatellite(satellite(70, kUnknown)); },
         [](G2DataSatelliteList& l) { l.ClassifyByNMEARange(); }},
        {"Sort", [](G2DataSatelliteList& l) { l.AppendSatellite(satellite(2, kGps)); },
         [](G2DataSatelliteList& l) { l.Sort(); }},
        {"ParseGSV", nullptr, [](G2DataSatelliteList& l) { l.ParseGSV(L"$GPGSV,1,1,01,05,41,084,47*47"); }},
        {"ParseGSA", nullptr,
         [](G2DataSatelliteList& l) { l.ParseGSA(L"$GPGSA,A,3,09,,,,,,,,,,,,1.5,0.9,1.2*35", 1); }},
        {"ExpireUsedFlags", nullptr, [](G2DataSatelliteList& l) { l.ExpireUsedFlags(20000); }},
        {"Reset", nullptr, [](G2DataSatelliteList& l) { l.Reset(); }},
    };
    for (const Change& c : changes) {
        G2DataSatelliteList source = threeInView();
        if (c.before) c.before(source);
        G2DataSatelliteList copy;
        copy.CopyFrom(source, 0);
        const auto copied = whole(copy);
        c.change(source);
        ASSERT_NE(whole(source), copied) << c.what << " changes the satellites";
        copy.CopyFrom(source, 0);
        EXPECT_EQ(whole(copy), whole(source)) << c.what;
    }
}

TEST(G2DataSatelliteListTest, ACopyOfAnUnchangedListHoldsItsSatellitesWhateverTheCopyWentThrough) {
    G2DataSatelliteList source = threeInView();
    G2DataSatelliteList copy;
    copy.CopyFrom(source, 0);
    copy.CopyFrom(source, 0);
    EXPECT_EQ(whole(copy), whole(source)) << "copied again unchanged";

    // A screen sorting and editing its own copy, then taking the source's again.
    copy.AppendSatellite(satellite(2, kGps));
    copy.Sort();
    copy.ClearUsed(kAll);
    copy.CopyFrom(source, 0);
    EXPECT_EQ(whole(copy), whole(source)) << "the copy's own edits undone";

    // A list of another history, copies of copies, an emptied list and a fresh one.
    G2DataSatelliteList other;
    other.AddSatellite(satellite(3, kBeiDou), 0);
    G2DataSatelliteList second = copy;
    second.CopyFrom(other, 0);
    EXPECT_EQ(whole(second), whole(other));
    second.CopyFrom(copy, 0);
    EXPECT_EQ(whole(second), whole(source));
    second.CopyFrom(G2DataSatelliteList(), 0);
    EXPECT_EQ(second.GetCount(), 0);
    second.CopyFrom(source, 0);
    source.Reset();
    second.CopyFrom(source, 0);
    EXPECT_EQ(second.GetCount(), 0) << "a reset list";

    // The DOPs and counts come along even when the satellites stay, unless only those are asked.
    G2DataSatelliteList dops = threeInView();
    G2DataSatelliteList target;
    target.CopyFrom(dops, 0);
    dops.pdop = 7.5;
    dops.satellitesUsed = 11;
    target.CopyFrom(dops, 1);
    EXPECT_EQ(target.pdop, 1.5);
    target.CopyFrom(dops, 0);
    EXPECT_EQ(target.pdop, 7.5);
    EXPECT_EQ(target.satellitesUsed, 11);
}
