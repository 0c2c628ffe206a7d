// The application's coordinate-system state: keys the dictionaries do not know are kept and
// reported, the recently used list is never empty, and the backup goes to its own file.
#include "AppTestSupport.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/CCoordSysServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/geodesy/CGeodesyServices.h"

namespace {

class Dictionaries : public CCoordSysServices {
public:
    Dictionaries() { Install(this); }
    ~Dictionaries() override { Install(nullptr); }
    int IsKnown(const CString& key) override { return key == L"LL84" || key == L"UTM83-11"; }
    std::vector<CString> ListUserSystems() override { return users; }
    int WriteFile(const CString& path, const std::vector<CString>& keys) override {
        written.emplace_back(path, keys.size());
        return int(keys.size());
    }
    std::vector<CString> users;
    std::vector<std::pair<CString, size_t>> written;
};

class CoordSysStateTest : public AppFolderTest {
protected:
    Dictionaries dictionaries;
    CQuovaleApp app;
};

TEST_F(CoordSysStateTest, UnknownKeysAreKeptAndReported) {
    struct Case {
        const wchar_t* key;
        int unknown;
    };
    for (const Case& c : {Case{L"LL84", 0}, Case{L"OLD-ZONE", 1}, Case{L"", 0}}) {
        int unknown = -1;
        app.SetProjectCoordSys(c.key);
        EXPECT_EQ(app.GetProjectCoordSys(&unknown), CString(c.key));
        EXPECT_EQ(unknown, c.unknown);
        EXPECT_EQ(app.GetProjectCoordSys(nullptr), CString(c.key)); // still kept
        app.Settings().geoCalcHorz2 = c.key;
        EXPECT_EQ(app.GetGeoCalcHorz2(&unknown), CString(c.key));
        EXPECT_EQ(unknown, c.unknown);
    }
    app.Settings().datumHorz = L"MY-GRID";
    int unknown = 0;
    EXPECT_EQ(app.GetDefaultCoordSys(&unknown), L"MY-GRID");
    EXPECT_EQ(unknown, 1);
}

TEST_F(CoordSysStateTest, TheRecentlyUsedListIsSeededOnlyWhenEmpty) {
    EXPECT_EQ(app.GetCoordSysList(), (std::vector<CString>{L"UTM83-11"}));
    app.Settings().coordSysList = {L"OLD-ZONE"};
    EXPECT_EQ(app.GetCoordSysList(), (std::vector<CString>{L"OLD-ZONE"}));
}

TEST_F(CoordSysStateTest, TheBackupWritesTheUserSystemsToItsFile) {
    app.BackupUserCoordSys();
    EXPECT_TRUE(dictionaries.written.empty()); // nothing to back up
    dictionaries.users = {L"SITE-A", L"SITE-B"};
    app.BackupUserCoordSys();
    ASSERT_EQ(dictionaries.written.size(), 1u);
    EXPECT_EQ(dictionaries.written[0].first, L"\\mapping\\BackupUserCoordSys.csmap");
    EXPECT_EQ(dictionaries.written[0].second, 2u);
}

TEST_F(CoordSysStateTest, TheGeodesyScreensReachTheSettingsThroughTheHandlers) {
    AppServiceHandlers handlers(app);
    CGeodesyServices& services = CGeodesyServices::Get();
    services.SetCoordSysList({L"LL84", L"UTM83-11"});
    EXPECT_EQ(app.Settings().coordSysList, (std::vector<CString>{L"LL84", L"UTM83-11"}));
    services.SetDefaultCoordSys(L"LL84", 3, L"g.bin");
    EXPECT_EQ(app.Settings().datumHorz, L"LL84");
    EXPECT_EQ(app.Settings().datumVert, L"3:g.bin");
    CString key, geoid;
    int kind = -1;
    services.GetDefaultCoordSys(key, kind, geoid);
    EXPECT_EQ(key, L"LL84");
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(geoid, L"g.bin");
    services.SetProjectCoordSys(L"UTM83-11");
    services.SetVerticalModel(0, CString());
    EXPECT_EQ(services.GetProjectCoordSys(), L"UTM83-11");
    EXPECT_EQ(services.GetVerticalModelKind(), 0);
}

} // namespace
