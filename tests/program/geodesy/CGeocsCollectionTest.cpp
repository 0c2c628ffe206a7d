// The collection of systems and the user coordinate-system file: export and import byte for
// byte, both layouts from fixtures made by tests/data/csmap/make_csmap.py, hostile files, the
// replacement questions and the backup.
#include "GeodesyTestSupport.h"

#include "platform/system/FileReplacement.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeocsCollection.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path fixture(const char* name) {
    return std::filesystem::path(PL_TEST_DATA) / "csmap" / name;
}

class AskingServices : public RecordingServices {
public:
    int answer = 1, tick = 0;
    std::vector<CString> asked;
    int AskYesNoWithCheck(const CString&, const CString& text, const CString&, int& checked) override {
        asked.push_back(text);
        checked = tick;
        return answer;
    }
    CString chosen;
    std::vector<CString> startFolders;
    int ChooseUserSystemFile(int, const CString&, const CString& folder, CString& path) override {
        startFolders.push_back(folder);
        path = chosen;
        return chosen.IsEmpty() ? 0 : 1;
    }
};

class CGeocsCollectionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CGeodesyServices::Install(&asking);
    }
    void TearDown() override {
        pl::sys::SetDurableFaultHook({});
        EngineTest::TearDown();
    }
    // A device copy of a fixture.
    CString place(const char* name) {
        std::filesystem::copy_file(fixture(name), root / name,
                                   std::filesystem::copy_options::overwrite_existing);
        return CString(L"\\") + CString(std::string(name));
    }
    static void addUser(const wchar_t* key, int projection = 3) {
        CGeoCoordSys wrapper;
        ASSERT_EQ(wrapper.CreateUserDefinition(key, L"User"), 1);
        wrapper.SetProjectionParameters(projection, {20, 22}, {9.0, 1.0});
        wrapper.SetEllipsoidParameters({204, 205}, {6378137.0, 6356752.3});
        ASSERT_EQ(wrapper.SaveToDictionary(nullptr), 1);
    }
    AskingServices asking;
};

TEST_F(CGeocsCollectionTest, ExportWritesUserSystemsOnlyAndImportRestoresThemByteForByte) {
    for (const wchar_t* key : {L"ONE", L"TWO", L"THREE"})
        addUser(key);
    CGeocsCollection collection;
    std::vector<CString> keys{L"ONE:", L"TWO:", L"THREE:", L"UTM83-11"};
    ASSERT_EQ(collection.AddList(keys), 1);
    ASSERT_EQ(collection.SaveToFile(L"\\out.csmap"), 3);
    const std::string exported = readBytes(root / "out.csmap");
    EXPECT_EQ(exported.size(), 5 + 3 * CGeocsCollection::kRecordSize);

    for (const CString& key : {CString(L"ONE:"), CString(L"TWO:"), CString(L"THREE:")}) {
        CGeoCoordSys wrapper;
        wrapper.SetKeyName(key);
        ASSERT_EQ(wrapper.DeleteFromDictionary(nullptr), 1);
    }
    CGeocsCollection restored;
    ASSERT_EQ(restored.LoadFromFile(L"\\out.csmap", 1), 3);
    EXPECT_TRUE(asking.asked.empty());
    EXPECT_EQ(restored.GetCount(), 3);
    ASSERT_EQ(restored.SaveToFile(L"\\again.csmap"), 3);
    EXPECT_EQ(readBytes(root / "again.csmap"), exported);
}

TEST_F(CGeocsCollectionTest, FixturesOfBothLayoutsRead) {
    CGeocsCollection current;
    std::vector<CString> skipped;
    ASSERT_EQ(current.LoadFromFile(place("current.csmap"), 1, &skipped), 2);
    EXPECT_TRUE(skipped.empty());
    ASSERT_EQ(current.SaveToFile(L"\\current-again.csmap"), 2);
    EXPECT_EQ(readBytes(root / "current-again.csmap"), readBytes(fixture("current.csmap")));
    cs_Dtdef_* badekas = CS_dtdef("FIXLCC:");
    ASSERT_NE(badekas, nullptr);
    EXPECT_EQ(badekas->to84_via, 29);
    EXPECT_EQ(badekas->rotpt_Z, 4700000.0);
    CS_free(badekas);

    for (const CString& key : {CString(L"FIXTM:"), CString(L"FIXLCC:")}) {
        CGeoCoordSys wrapper;
        wrapper.SetKeyName(key);
        ASSERT_EQ(wrapper.DeleteFromDictionary(nullptr), 1);
    }
    CGeocsCollection earlier;
    ASSERT_EQ(readBytes(fixture("earlier.csmap")).size(), 4 + 2 * CGeocsCollection::kEarlierRecordSize);
    ASSERT_EQ(earlier.LoadFromFile(place("earlier.csmap"), 1), 2);
    cs_Dtdef_* seven = CS_dtdef("FIXLCC:");
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->to84_via, 3);
    EXPECT_EQ(seven->rot_Z, -1.5);
    EXPECT_EQ(seven->rotpt_X, 0.0) << "the earlier layout has no further lengths";
    CS_free(seven);
    CGeoCoordSys tm;
    tm.SetKeyName(L"FIXTM:");
    double xyz[3] = {9.0, 48.0, 0.0};
    ASSERT_EQ(CS_cnvrt("LL84", "FIXTM:", xyz), 0);
    EXPECT_NEAR(xyz[0], 500000.0, 200.0);
}

TEST_F(CGeocsCollectionTest, HostileRecordsAreRefusedAndReported) {
    asking.projectKey = L"PROJECT:";
    addUser(L"PROJECT");
    std::vector<CString> skipped;
    CGeocsCollection collection;
    ASSERT_EQ(collection.LoadFromFile(place("hostile.csmap"), 0, &skipped), 1);
    EXPECT_EQ(collection.GetCount(), 1);
    EXPECT_EQ(collection.Find(L"good:"), 0);
    ASSERT_EQ(skipped.size(), 6u);
    const wchar_t* reasons[] = {L"not a user",  L"not a user", L"too long",
                                L"not its own", L"BADZONE:",   L"incomplete"};
    for (std::size_t i = 0; i < skipped.size(); ++i)
        EXPECT_GE(skipped[i].Find(reasons[i]), 0) << skipped[i].utf8();
    for (const char* key : {"LLHOST:", "NOCOLON", "OTHER:", "BADZONE:", "CUT:"})
        EXPECT_EQ(CS_csdef(key), nullptr) << key;
    cs_Dtdef_* wgs84 = CS_dtdef("WGS84");
    ASSERT_NE(wgs84, nullptr);
    EXPECT_EQ(wgs84->delta_X, 0.0);
    CS_free(wgs84);

    // A record that would replace the project's own system.
    CGeoCoordSys project;
    project.SetKeyName(L"PROJECT:");
    const std::string file = readBytes(fixture("project.csmap"));
    skipped.clear();
    EXPECT_EQ(collection.LoadFromBytes(file, 0, &skipped), 0);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_GE(skipped[0].Find(L"project"), 0) << skipped[0].utf8();
    EXPECT_EQ(project.GetProjectionCode(), 3) << "still the user's own system";
}

TEST_F(CGeocsCollectionTest, ShortFilesAndMissingFiles) {
    CGeocsCollection collection;
    EXPECT_EQ(collection.LoadFromFile(L"\\missing.csmap", 1), -1);
    EXPECT_EQ(collection.LoadFromBytes(std::string_view(), 1), -1);
    EXPECT_EQ(collection.LoadFromBytes(std::string_view("\x01\x00\x00\x00", 4), 1), 0);
    EXPECT_EQ(collection.LoadFromBytes(std::string_view("\x01\x00\x00\x00\xff", 5), 1), 0);
    std::vector<CString> skipped;
    const std::string current = readBytes(fixture("current.csmap"));
    EXPECT_EQ(collection.LoadFromBytes(std::string_view(current).substr(0, 5 + 1000), 1, &skipped), 0);
    EXPECT_EQ(skipped.size(), 1u);
    EXPECT_EQ(collection.LoadFromBytes(std::string_view(current).substr(0, current.size() - 1), 1), 1)
        << "the truncated last record is dropped";
}

TEST_F(CGeocsCollectionTest, DamagedFilesNeverBreakTheReader) {
    const std::string current = readBytes(fixture("current.csmap"));
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 64; ++round) {
        std::string damaged = current;
        for (int flips = 0; flips < 16; ++flips)
            damaged[next() % damaged.size()] = char(next() >> 24);
        damaged.resize(next() % (damaged.size() + 1));
        CGeocsCollection collection;
        std::vector<CString> skipped;
        const int restored = collection.LoadFromBytes(damaged, 0, &skipped);
        EXPECT_GE(restored, damaged.empty() ? -1 : 0);
        EXPECT_LE(restored, 2);
    }
}

TEST_F(CGeocsCollectionTest, ReplacingAsksUnlessTheAnswerHolds) {
    const CString path = place("current.csmap");
    CGeocsCollection first;
    ASSERT_EQ(first.LoadFromFile(path, 1), 2);
    EXPECT_TRUE(asking.asked.empty()) << "new systems need no question";

    asking.answer = 1, asking.tick = 1;
    CGeocsCollection yesToAll;
    EXPECT_EQ(yesToAll.LoadFromFile(path, 1), 2);
    EXPECT_EQ(asking.asked.size(), 1u);
    EXPECT_EQ(asking.asked[0].Find(L"FIXTM:"), 0);

    asking.asked.clear();
    asking.answer = 0;
    CGeocsCollection noToAll;
    EXPECT_EQ(noToAll.LoadFromFile(path, 1), 0);
    EXPECT_EQ(asking.asked.size(), 1u);

    asking.asked.clear();
    asking.tick = 0;
    CGeocsCollection eachAsked;
    EXPECT_EQ(eachAsked.LoadFromFile(path, 1), 0);
    EXPECT_EQ(asking.asked.size(), 2u);

    asking.asked.clear();
    CGeocsCollection withoutAsking;
    EXPECT_EQ(withoutAsking.LoadFromFile(path, 0), 2);
    EXPECT_TRUE(asking.asked.empty());
}

TEST_F(CGeocsCollectionTest, ListKeepsOneWrapperPerKeyAndRemembersRemovedKeys) {
    addUser(L"ONE");
    addUser(L"TWO");
    CGeocsCollection collection;
    std::vector<CString> keys{L"ONE:", L"one:", L"TWO:"};
    ASSERT_EQ(collection.AddList(keys), 1);
    EXPECT_EQ(keys, (std::vector<CString>{L"ONE:", L"TWO:"}));
    EXPECT_EQ(collection.GetCount(), 2);
    std::vector<CString> failed;
    std::vector<CString> more{L"NOSUCH", L"two:"};
    EXPECT_EQ(collection.AddList(more, &failed), 0);
    EXPECT_EQ(failed, (std::vector<CString>{L"NOSUCH"}));
    EXPECT_EQ(collection.GetCount(), 2);

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(collection.RemoveAt(collection.Find(L"ONE:"), 1), 1);
        std::vector<CString> removed;
        collection.GetRemovedKeys(removed);
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].CompareNoCase(L"ONE:"), 0);
        if (round == 0) {
            ASSERT_EQ(collection.Add(L"one:"), 1);
        }
    }
    ASSERT_EQ(collection.Add(L"ONE:"), 1);
    std::vector<CString> removed;
    collection.GetRemovedKeys(removed);
    EXPECT_TRUE(removed.empty()) << "adding takes the key out of the removed keys";
    EXPECT_EQ(collection.RemoveAt(5, 1), 0);
    EXPECT_EQ(collection.GetAt(5), nullptr);
    EXPECT_EQ(collection.SetAt(5, new CGeoCoordSys()), 0);
}

TEST_F(CGeocsCollectionTest, BackupFollowsTheUserSystemsAndFailedWritesAreReported) {
    addUser(L"KEPT");
    ASSERT_EQ(CGeocsCollection::WriteBackup(), 1);
    const auto backup = mapping / "BackupUserCoordSys.csmap";
    EXPECT_EQ(readBytes(backup).size(), 5 + CGeocsCollection::kRecordSize);
    std::vector<CString> keys;
    EXPECT_EQ(CGeocsCollection::EnumerateUserSystems(keys), 1);
    EXPECT_EQ(keys, (std::vector<CString>{L"KEPT:"}));

    addUser(L"ADDED");
    ASSERT_EQ(CGeocsCollection::WriteBackup(), 2);
    EXPECT_EQ(readBytes(backup).size(), 5 + 2 * CGeocsCollection::kRecordSize);

    addUser(L"THIRD");
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Rename ? EIO : 0;
    });
    EXPECT_EQ(CGeocsCollection::WriteBackup(), -1);
    EXPECT_EQ(readBytes(backup).size(), 5 + 2 * CGeocsCollection::kRecordSize)
        << "the old backup stays whole";
}

TEST_F(CGeocsCollectionTest, SystemWithoutItsDatumIsSkippedWithAMessage) {
    addUser(L"LOST");
    cs_Eldef_* ellipsoid = CS_eldef("LOST:");
    ASSERT_NE(ellipsoid, nullptr);
    CS_free(ellipsoid);
    cs_Dtdef_* datum = CS_dtdef("LOST:");
    ASSERT_NE(datum, nullptr);
    // The system set up once is held by the collection; its datum then goes missing.
    CGeocsCollection collection;
    ASSERT_EQ(collection.Add(L"LOST:"), 1);
    ASSERT_EQ(CS_dtdel(datum), 0);
    CS_free(datum);
    std::vector<CString> problems;
    EXPECT_EQ(collection.SaveToFile(L"\\lost.csmap", &problems), 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_GE(problems[0].Find(L"datum"), 0);
    EXPECT_EQ(readBytes(root / "lost.csmap").size(), 5u);
}

TEST_F(CGeocsCollectionTest, CommandsTellTheCountsAndTheImportRefreshesTheBackup) {
    addUser(L"MINE");
    asking.chosen = L"\\exported.csmap";
    EXPECT_EQ(CGeocsCollection::ExportCommand(), 1);
    ASSERT_EQ(asking.boxes.size(), 1u);
    EXPECT_GE(asking.boxes[0].text.Find(L"1"), 0);
    EXPECT_EQ(readBytes(root / "exported.csmap").size(), 5 + CGeocsCollection::kRecordSize);

    asking.chosen = place("hostile.csmap");
    EXPECT_EQ(CGeocsCollection::ImportCommand(), 1);
    ASSERT_EQ(asking.boxes.size(), 2u);
    EXPECT_GE(asking.boxes[1].text.Find(L"BADZONE:"), 0) << "skipped records are reported";
    EXPECT_EQ(asking.startFolders.back(), CString(L"\\mapping"));
    EXPECT_EQ(readBytes(mapping / "BackupUserCoordSys.csmap").size(), 5 + 2 * CGeocsCollection::kRecordSize);

    asking.chosen = CString();
    EXPECT_EQ(CGeocsCollection::ImportCommand(), 0) << "cancelled";
    EXPECT_EQ(asking.boxes.size(), 2u);
}

TEST_F(CGeocsCollectionTest, StartUpTakesMissingSystemsOutAfterOfferingTheBackup) {
    addUser(L"HERE");
    std::vector<CString> offered{L"HERE:", L"here:", L"GONE:", L"UTM83-11"};
    asking.answer = 0;
    EXPECT_EQ(CGeocsCollection::CheckOfferedSystems(offered), 1);
    EXPECT_EQ(offered, (std::vector<CString>{L"HERE:", L"UTM83-11"}));
    ASSERT_EQ(asking.asked.size(), 1u);
    EXPECT_GE(asking.asked[0].Find(L"GONE:"), 0);
    EXPECT_GE(asking.asked[0].Find(L"BackupUserCoordSys.csmap?"), 0);
    EXPECT_EQ(CGeocsCollection::CheckOfferedSystems(offered), 0);
    EXPECT_EQ(asking.asked.size(), 1u) << "nothing missing, nothing asked";
}

} // namespace
