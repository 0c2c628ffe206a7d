#include "TempDeviceRoot.h"

using DeviceRootTest = TempDeviceRootTest;

TEST_F(DeviceRootTest, MapsBackslashesUnderTheRoot) {
    EXPECT_EQ(DeviceRoot::ToHost(L"\\Temp\\job.raw"), root / "Temp" / "job.raw");
    EXPECT_EQ(DeviceRoot::ToHost(L"Temp/job.raw"), root / "Temp" / "job.raw");
    EXPECT_EQ(DeviceRoot::ToHost(L"\\"), root);
    EXPECT_EQ(DeviceRoot::ToHost(L"\\a\\.\\b\\..\\c"), root / "a" / "c");
}

TEST_F(DeviceRootTest, RefusesPathsThatLeaveTheRoot) {
    for (const wchar_t* path : {L"\\..", L"..\\etc\\passwd", L"\\Temp\\..\\..\\x", L"\\a\\..\\..\\a"}) {
        EXPECT_EQ(DeviceRoot::ToHost(path), std::nullopt) << std::filesystem::path(path);
    }
    EXPECT_EQ(DeviceRoot::ToHost(std::wstring(L"\\a\0b", 4)), std::nullopt);
}

TEST_F(DeviceRootTest, FallsBackToACaseInsensitiveMatch) {
    WriteHostFile("Mapping/Jobs/Site.RAW", "x");
    EXPECT_EQ(DeviceRoot::ToHost(L"\\MAPPING\\jobs\\site.raw"), root / "Mapping" / "Jobs" / "Site.RAW");
    // A missing tail keeps the matched head and the written tail.
    EXPECT_EQ(DeviceRoot::ToHost(L"\\mapping\\NEW\\f.txt"), root / "Mapping" / "NEW" / "f.txt");
}

TEST_F(DeviceRootTest, MatchesThroughLinkedFoldersButNotBelowFiles) {
    WriteHostFile("Real/Jobs/Site.raw", "x");
    std::filesystem::create_directory_symlink(root / "Real", root / "Link");
    EXPECT_EQ(DeviceRoot::ToHost(L"\\link\\JOBS\\site.RAW"), root / "Link" / "Jobs" / "Site.raw");
    WriteHostFile("Notes", "x");
    EXPECT_EQ(DeviceRoot::ToHost(L"\\NOTES\\Sub"), root / "Notes" / "Sub");
    std::filesystem::create_symlink(root / "Notes", root / "NoteLink");
    EXPECT_EQ(DeviceRoot::ToHost(L"\\notelink\\sub"), root / "NoteLink" / "sub");
}

TEST_F(DeviceRootTest, PrefersTheExactNameAndFoldsLatin1) {
    WriteHostFile("Data/a", "1");
    WriteHostFile("data/a", "2");
    WriteHostFile("Étude/a", "3");
    EXPECT_EQ(DeviceRoot::ToHost(L"\\data\\a"), root / "data" / "a");
    EXPECT_EQ(DeviceRoot::ToHost(L"\\DATA\\a"), root / "Data" / "a");
    EXPECT_EQ(DeviceRoot::ToHost(L"\\\u00e9tude\\A"), root / "Étude" / "a");
}

TEST_F(DeviceRootTest, GivesTheDeviceFormBack) {
    EXPECT_EQ(DeviceRoot::ToDevice(root / "Temp" / "x.txt"), L"\\Temp\\x.txt");
    EXPECT_EQ(DeviceRoot::ToDevice(root), L"\\");
    EXPECT_EQ(DeviceRoot::ToDevice(root.parent_path() / "other"), std::nullopt);
}
