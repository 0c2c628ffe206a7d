// The receiver status records: the file list's current file and guarded space, the caster's
// mount points and their format codes, the L-band settings, modems, Wi-Fi networks and the
// compass calibration ranges.
#include "program/gnss/framework/G2DataStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets the name alone; the other fields keep their defaults.
G2DataFile file(const wchar_t* name) {
    G2DataFile f;
    f.name = name;
    return f;
}

TEST(G2DataStatusTest, CurrentFileCases) {
    struct Case {
        const wchar_t* name;
        const wchar_t* current;
        int marked; // entries marked current
    } cases[] = {
        {L"log0427a.t02", L"LOG0427A.T02", 1}, // the entry's own spelling
        {L"other.t02", L"other.t02", 0},
        {L"", L"", 0},
    };
    for (const Case& c : cases) {
        G2DataFileList list;
        list.AddFile(file(L"log0426a.t02"));
        list.AddFile(file(L"LOG0427A.T02"));
        // Another entry is marked beforehand, so the count below also proves that SetCurrentFile
        // removes old marks: one mark after a match, none after an unknown or empty name.
        list.GetFileAt(0)->current = 1;
        list.SetCurrentFile(c.name);
        // A match ignores letter case and returns the stored spelling. An unknown name is returned
        // as it was given, although no entry carries it.
        EXPECT_EQ(list.GetCurrentFile(), CString(c.current)) << c.name;
        int marked = 0;
        for (int i = 0; i < list.GetCount(); ++i)
            marked += list.GetFileAt(i)->current;
        EXPECT_EQ(marked, c.marked) << c.name;
    }
    G2DataFileList list;
    EXPECT_EQ(list.GetFileAt(0), nullptr);
    EXPECT_EQ(list.columns, 15);
}

TEST(G2DataStatusTest, SpaceIsReadOnlyWhenSet) {
    G2DataFileList list;
    std::int64_t bytes = 5;
    EXPECT_EQ(list.GetTotalSpace(bytes), 0);
    // The LL suffix makes the shift 64 bits wide; 8 GiB is 8589934592, which does not fit a 32-bit
    // int.
    list.SetTotalSpace(8LL << 30);
    EXPECT_EQ(list.GetTotalSpace(bytes), 1);
    EXPECT_EQ(bytes, 8LL << 30);
    list.ClearTotalSpace();
    EXPECT_EQ(list.GetTotalSpace(bytes), 0);
    // Free space is readable while the total is still cleared, so the two are guarded separately.
    list.SetFreeSpace(1024);
    EXPECT_EQ(list.GetFreeSpace(bytes), 1);
    EXPECT_EQ(bytes, 1024);
}

TEST(G2DataStatusTest, MountPointFormatCodesAndUniqueNames) {
    // A text naming two formats still gets a single code: RTCM 2.3 with RTCM 3.1 gives 2, the same
    // as RTCM3 alone. Leica 4G gives 512 and not the 16 of plain LEICA, so the longer name must
    // win over the shorter one it contains. Letter case does not matter.
    struct Case {
        const wchar_t* format;
        int code;
    } cases[] = {
        {L"RTCM 2.3, RTCM 3.1", 2}, {L"CMR+", 4}, {L"Leica 4G", 512}, {L"LEICA", 16}, {L"", 0}, {L"rtcm2", 1},
        {L"RTCM3 MSM", 2},
    };
    for (const Case& c : cases) {
        G2DataNTRIPMountpoint m;
        m.format = c.format;
        m.UpdateFormatCode();
        EXPECT_EQ(m.formatCode, c.code) << c.format;
    }

    G2DataNTRIPSourcetable table;
    G2DataNTRIPMountpoint m;
    m.mountPoint = L"VRS3";
    m.format = L"RTCM 3";
    // The code is worked out while adding, since the test never calls UpdateFormatCode on this
    // record. The table keeps its own copy, so reusing m for the next entries leaves this one
    // alone.
    table.AddMountpoint(m);
    m.format = L"CMR";
    table.AddMountpoint(m);
    m.mountPoint = L"vrs3";
    table.AddMountpoint(m);
    ASSERT_EQ(table.GetCount(), 2) << "the same name is kept once; letter case differs";
    EXPECT_EQ(table.FindMountpoint(CString(L"VRS3"))->formatCode, 2);
    EXPECT_EQ(table.FindMountpoint(std::string_view("vrs3"))->formatCode, 4);
    EXPECT_EQ(table.FindMountpoint(CString(L"none")), nullptr);
    m.mountPoint = L"VRS3";
    m.format = L"Leica 4G";
    m.identifier = L"new";
    // Replaces the entry of the same name in place, at index 0, and works out its code again, from
    // 2 to 512.
    table.UpdateMountpoint(m);
    EXPECT_EQ(table.GetMountpointAt(0)->formatCode, 512);
    EXPECT_EQ(table.GetMountpointAt(0)->identifier, CString(L"new"));
    EXPECT_EQ(table.GetMountpointAt(2), nullptr);
    EXPECT_EQ(G2DataNTRIPMountpoint().compression, CString(L"none"));
}

// A caster's table outgrows the name index many times over; emptied, it forgets every name.
TEST(G2DataStatusTest, SourcetableNamesStayUniqueAsTheTableGrowsAndEmpties) {
    G2DataNTRIPSourcetable table;
    EXPECT_EQ(table.FindMountpoint(CString(L"MP0")), nullptr);
    G2DataNTRIPMountpoint m;
    // The second round refills the same table. A name left behind by RemoveAll would make its add
    // look like a duplicate, and the count would fall short of 700.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 1000; ++i) {
            // Values of i from 700 to 999 repeat MP0 to MP299, so 300 of the 1000 adds must be
            // dropped.
            m.mountPoint = CString(std::to_wstring(i % 700).insert(0, L"MP"));
            // The identifier records which add was kept: MP5 comes at i = 5 and again at i = 705,
            // and finding 5 shows that the later one was ignored.
            m.identifier = CString(std::to_wstring(i));
            table.AddMountpoint(m);
        }
        ASSERT_EQ(table.GetCount(), 700);
        EXPECT_EQ(table.FindMountpoint(CString(L"MP699"))->identifier, CString(L"699"));
        EXPECT_EQ(table.FindMountpoint(std::string_view("MP5"))->identifier, CString(L"5"))
            << "the first kept";
        EXPECT_EQ(table.FindMountpoint(CString(L"MP700")), nullptr);
        table.RemoveAll();
        EXPECT_EQ(table.FindMountpoint(CString(L"MP5")), nullptr);
    }
}

TEST(G2DataStatusTest, LBandClearKeepsRapidRecoverySeven) {
    G2DataLBandConfig config;
    config.userId = L"user";
    // Starts away from 7, so the 7 after Clear cannot be a leftover.
    config.rapidRecoveryValue = 3;
    config.selectedBeam = 2;
    config.AddBeam(L"AORE", 1545.9e6, 1200, L"User1");
    ASSERT_EQ(config.GetBeamCount(), 1);
    EXPECT_EQ(config.GetBeam(0)->dataRate, 1200);
    config.Clear();
    EXPECT_EQ(config.rapidRecoveryValue, 7);
    EXPECT_EQ(config.selectedBeam, 0);
    EXPECT_EQ(config.userId, CString());
    EXPECT_EQ(config.GetBeamCount(), 0);
    EXPECT_EQ(config.GetBeam(0), nullptr);
}

TEST(G2DataStatusTest, ModemSelectionAndWifiNames) {
    G2DataMobileConfig modems;
    EXPECT_EQ(modems.SelectDevice(0), 0);
    for (const wchar_t* name : {L"GSM", L"UHF", L"GSM"}) {
        G2DataMobileDeviceConfig d;
        d.present = 1;
        d.name = name;
        modems.AddDevice(d);
    }
    // The mark is set directly on the entry, so the failed SelectDevice(5) below has something to
    // clear.
    modems.GetDeviceAt(1)->selected = 1;
    EXPECT_EQ(modems.SelectDevice(5), 0);
    EXPECT_EQ(modems.GetSelectedDevice(), -1);
    // Selecting by name marks both GSM entries, at 0 and 2, and GetSelectedDevice reports the
    // first. Selecting by index afterwards takes the mark off entry 0.
    EXPECT_EQ(modems.SelectDeviceByName(L"GSM"), 1);
    EXPECT_EQ(modems.GetSelectedDevice(), 0);
    EXPECT_EQ(modems.GetDeviceAt(2)->selected, 1);
    EXPECT_EQ(modems.SelectDevice(1), 1);
    EXPECT_EQ(modems.GetSelectedDevice(), 1);
    EXPECT_EQ(modems.GetDeviceAt(0)->selected, 0);

    G2DataWiFiList wifi;
    wifi.AddNetwork(L"site");
    wifi.AddNetwork(L"site");
    wifi.AddNetwork(L"Site");
    // Network names are compared with letter case, so only the exact repeat is dropped. Index 2 is
    // then past the end and gives an empty name.
    EXPECT_EQ(wifi.GetCount(), 2);
    EXPECT_EQ(wifi.GetNetworkName(1), CString(L"Site"));
    EXPECT_EQ(wifi.GetNetworkName(2), CString());
}

TEST(G2DataStatusTest, CompassRangesAfterCollecting) {
    G2DataTiltCompass compass;
    int r[6] = {};
    compass.AddSample(1, 2, 3); // not collecting: ignored
    compass.SetState(1);
    EXPECT_EQ(compass.GetRanges(r[0], r[1], r[2], r[3], r[4], r[5]), 0);
    compass.AddSample(5, -5, 7);
    compass.SetState(0);
    ASSERT_EQ(compass.GetRanges(r[0], r[1], r[2], r[3], r[4], r[5]), 1);
    EXPECT_EQ(r[0], 5);
    EXPECT_EQ(r[1], 5) << "the first sample sets both ends";
    // Collecting again widens the earlier ranges and does not start afresh: the expected -5 comes
    // from the first sample, as the two new ones have 10 and 0 there.
    compass.SetState(1);
    compass.AddSample(-3, 10, 7);
    compass.AddSample(9, 0, 2);
    compass.SetState(0);
    ASSERT_EQ(compass.GetRanges(r[0], r[1], r[2], r[3], r[4], r[5]), 1);
    // Lowest and highest value for each axis in turn.
    const int expected[6] = {-3, 9, -5, 10, 2, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r[i], expected[i]) << i;
    compass.Reset();
    // r[1] still held 9, so reading 0 shows that the call writes its outputs after Reset too.
    compass.GetRanges(r[0], r[1], r[2], r[3], r[4], r[5]);
    EXPECT_EQ(r[1], 0);

    G2DataHardware hardware;
    hardware.identityTexts[9] = L"SN";
    hardware.powerSource = 2;
    hardware.Clear();
    EXPECT_EQ(hardware.identityTexts[9], CString());
    EXPECT_EQ(hardware.powerSource, 0);
}

} // namespace
