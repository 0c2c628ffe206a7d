#include "shared-library/computation/WideText.h"

#include <gtest/gtest.h>

TEST(WideText, SplitPath) {
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* ext;
    } cases[] = {{L"\\Data\\Job1\\points.csv", L"\\Data\\Job1\\", L"points", L".csv"},
                 {L"\\Data\\Road.old\\readme", L"\\Data\\Road.old\\", L"readme", L""},
                 {L"plain", L"", L"plain", L""},
                 {L"a/b.c.txt", L"a/", L"b.c", L".txt"},
                 {nullptr, L"", L"", L""}};
    for (const Case& c : cases) {
        CString drive = L"x", folder, name, ext;
        wce_splitPath(c.path, &drive, &folder, &name, &ext);
        EXPECT_TRUE(drive.IsEmpty());
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ext, c.ext);
    }
    wce_splitPath(L"\\a\\b.c", nullptr, nullptr, nullptr, nullptr);
}

TEST(WideText, MakePath) {
    EXPECT_EQ(wce_makePath(nullptr, L"\\Data", L"points", L"csv"), L"\\Data\\points.csv");
    EXPECT_EQ(wce_makePath(nullptr, L"\\Data\\", L"points", L".csv"), L"\\Data\\points.csv");
    EXPECT_EQ(wce_makePath(nullptr, L"\\Data", L"points", L""), L"\\Data\\points");
    EXPECT_EQ(wce_makePath(L"C", L"\\Data", L"points", nullptr), L"C:\\Data\\points");
}

TEST(WideText, ByteConversionsStopAtTheBuffer) {
    wchar_t wide[4];
    wce_bytesToWideStr(wide, "\xE9zzzz");
    EXPECT_EQ(wide[0], L'\u00e9');
    EXPECT_EQ(std::wstring(wide), L"\u00e9zz");
    char bytes[8];
    wce_wideToByteStr(bytes, L"\u20AC1");
    EXPECT_EQ(std::string(bytes), "\xAC"
                                  "1");
    wchar_t small[4];
    tstrcpy(small, L"abcdef");
    EXPECT_EQ(std::wstring(small), L"abc");
    tstrcpy(small, L"a");
    tstrcat(small, L"bcdef");
    EXPECT_EQ(std::wstring(small), L"abc");
}

TEST(WideText, NumbersAndCase) {
    EXPECT_EQ(tatoi(L"  42x"), 42);
    EXPECT_EQ(tatoi(L"x"), 0);
    EXPECT_DOUBLE_EQ(tatof(L"1.5e2"), 150.0);
    EXPECT_DOUBLE_EQ(tatof(L"abc"), 0.0);
    EXPECT_EQ(tstricmp(L"Files", L"FILES"), 0);
    EXPECT_LT(tstricmp(L"a", L"B"), 0);
    EXPECT_EQ(tstricmp(L"ÉTÉ", L"été"), 0);
    EXPECT_EQ(tstricmp(L"Привет", L"пРИВЕТ"), 0);
    EXPECT_EQ(tisalpha(L'é'), 1);
    EXPECT_EQ(tisalpha(L'ж'), 1);
    EXPECT_EQ(tisalpha(L'4'), 0);
    EXPECT_EQ(tisupper(L'Ñ'), 1);
    EXPECT_EQ(ttoupper(L'é'), L'É');
    wchar_t word[] = L"Ölçü";
    EXPECT_STREQ(t_strupr(word), L"ÖLÇÜ");
    EXPECT_STREQ(t_strlwr(word), L"ölçü");
    EXPECT_EQ(t_chmod(L"\\x", 0), 0);
    EXPECT_EQ(tremove(L"\\surely\\missing.file"), 1);
    EXPECT_EQ(ttmpnam().Left(9), L"\\Temp\\tmp");
}
