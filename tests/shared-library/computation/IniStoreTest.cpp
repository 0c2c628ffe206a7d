/*
 * Checks the config_ functions by writing ini files byte by byte, loading them and asking for
 * items, and by writing a store out and loading it again. The functions take no handle: file name,
 * open file and loaded groups are state shared by the whole process. Reading therefore goes name,
 * open, load, and writing goes name, set items, open for write, write groups, close.
 * config_freeAll stands between two passes, so that a value read back can only have come from the
 * file.
 */
#include "DeviceFolder.h"

#include "shared-library/computation/IniStore.h"

class IniStore : public DeviceFolder {
protected:
    // The store outlives the fixture object, so it is emptied here; otherwise the next test would
    // start with this one's groups.
    void TearDown() override {
        config_freeAll();
        DeviceFolder::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the expectations
    // after a failed load still run and fail too.
    void load(const std::string& bytes) {
        writeBytes("t.ini", bytes);
        const CString name = L"\\t.ini";
        config_setIniFileName(&name);
        ASSERT_EQ(config_openIniFile(), 1);
        ASSERT_EQ(config_loadAllGroups(), 1);
    }
};

TEST_F(IniStore, ReadsInEveryEncoding) {
    const std::string text = "[FILES]\nName=caf\xC3\xA9\n";
    std::string utf16 = "\xFF\xFE";
    const CString wide = CString::FromUtf8(text);
    for (const wchar_t c : wide.str()) {
        utf16 += char(c);
        utf16 += '\0';
    }
    const std::pair<std::string, const char*> files[] = {
        {"[FILES]\nName=caf\xE9\n", "8-bit"}, {"\xEF\xBB\xBF" + text, "UTF-8"}, {utf16, "UTF-16LE"}};
    // The same text must come out of all three files, and the group is asked for as "files" though
    // the header says FILES, so the lookup ignores case.
    for (const auto& [bytes, what] : files) {
        load(bytes);
        EXPECT_EQ(config_getItemValue(L"files", L"Name"), L"caf\u00e9") << what;
        config_freeAll();
    }
}

TEST_F(IniStore, LineCleanUp) {
    // An item before the first header belongs to no group. A semicolon outside quotes starts a
    // comment, so a gives 1, while the one inside b's quotes stays. A pair of quotes around a
    // value is taken off, but the lone quote of d is the value itself. Blanks before a name go,
    // those between name and '=' stay, so "spaced " is not found as "spaced".
    load("before=1\n[G]\n  a=1 ; note\nb=\"x;y\"\nc=\"quoted\"\nd=\"\nspaced = 2\n;comment\n\n[H]\n");
    EXPECT_EQ(config_ItemValid(L"G", L"before"), 0);
    EXPECT_EQ(config_getItemValue(L"G", L"a"), L"1");
    EXPECT_EQ(config_getItemValue(L"G", L"b"), L"x;y");
    EXPECT_EQ(config_getItemValue(L"G", L"c"), L"quoted");
    EXPECT_EQ(config_getItemValue(L"G", L"d"), L"\"");
    EXPECT_EQ(config_ItemValid(L"G", L"spaced"), 0);
    config_setItemValue(L"G", L"spaced", L"3");
    EXPECT_EQ(config_getItemValue(L"G", L"spaced"), L"3");
    EXPECT_EQ(config_getItemValue(L"h", L"a"), L"");
    EXPECT_EQ(config_getItemValue(L"missing", L"a"), L"");
}

TEST_F(IniStore, TypedReads) {
    // Short words such as yEs and Ok count as true in mixed case. OKAY counts even inside other
    // text, as in xOKAYx, but okay in small letters does not, nor does the digit 1.
    load("[T]\nyes=yEs\non=ON\nok=Ok\ntrue=true\nokay=xOKAYx\nlow=okay\none=1\nempty=\nletters=abc\nn=-12\nd="
         "2.5\n");
    for (const wchar_t* item : {L"yes", L"on", L"ok", L"true", L"okay"})
        EXPECT_EQ(config_getItemBoolValue(L"T", item), 1);
    EXPECT_EQ(config_getItemBoolValue(L"T", L"low"), 0);
    EXPECT_EQ(config_getItemBoolValue(L"T", L"one"), 0);
    // An item without a value gives -1 here, which keeps "not set" apart from 0 for false. Callers
    // that test for non-zero would take it as true.
    EXPECT_EQ(config_getItemBoolValue(L"T", L"empty"), -1);
    EXPECT_EQ(config_getItemLongValue(L"T", L"empty"), -1);
    EXPECT_EQ(config_getItemLongValue(L"T", L"letters"), 0);
    EXPECT_EQ(config_getItemLongValue(L"T", L"n"), -12);
    // A missing number gives the undefined value, but text that is present and is no number gives
    // 0.
    EXPECT_EQ(config_getItemDblValue(L"T", L"missing"), -99999999.0);
    EXPECT_EQ(config_getItemDblValue(L"T", L"letters"), 0.0);
    EXPECT_EQ(config_getItemDblValue(L"T", L"d"), 2.5);
    // Starting from 5 shows that both calls write the flag. It is what tells an empty item from a
    // stored 0, as the returned value is 0 for both.
    int found = 5;
    EXPECT_EQ(config_getItemIntValue(L"T", L"n", &found), -12);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(config_getItemIntValue(L"T", L"empty", &found), 0);
    EXPECT_EQ(found, 0);
    // The size passed counts characters without the closing null, so a buffer needs one more: 3
    // fills all four places with abc and its null, and 2 cuts the text to ab.
    wchar_t buffer[4];
    config_getItemStrValue(buffer, 3, L"T", L"letters");
    EXPECT_EQ(std::wstring(buffer), L"abc");
    config_getItemStrValue(buffer, 2, L"T", L"letters");
    EXPECT_EQ(std::wstring(buffer), L"ab");
}

TEST_F(IniStore, GroupsMergeAndHeadersMatchExactly) {
    // OLDFILES stands first because it ends in FILES: a search for part of a header would return
    // x=old. [A] and [a] are one group, in which the later k wins. A header without its closing
    // bracket still loses its last character, so [Broken becomes Broke.
    writeBytes("t.ini", "[OLDFILES]\nx=old\n[FILES]\nx=new\n[A]\nk=1\nk=2\n[a]\nm=3\n[Broken\nz=1\n");
    const CString name = L"\\t.ini";
    config_setIniFileName(&name);
    ASSERT_EQ(config_openIniFile(), 1);
    EXPECT_EQ(config_loadGroupTest(L"FILES"), 0);
    EXPECT_EQ(config_loadGroup(L"files"), 1);
    EXPECT_EQ(config_getItemValue(L"FILES", L"x"), L"new");
    // The result is 1 although the file has no such group, so only asking for an item shows
    // whether anything was loaded.
    EXPECT_EQ(config_loadGroup(L"NOWHERE"), 1);
    EXPECT_EQ(config_ItemValid(L"NOWHERE", L"x"), 0);
    ASSERT_EQ(config_loadAllGroups(), 1);
    EXPECT_EQ(config_getItemValue(L"A", L"k"), L"2");
    EXPECT_EQ(config_getItemValue(L"A", L"m"), L"3");
    EXPECT_EQ(config_getItemValue(L"Broke", L"z"), L"1");
    // Loaded a second time from the start: found by the rewind.
    EXPECT_EQ(config_loadGroupTest(L"OLDFILES"), 1);
    EXPECT_EQ(config_getItemValue(L"OLDFILES", L"x"), L"old");
}

// Names that differ in the case of a letter beyond ASCII are one group, whether or not another
// group comes between them: read back, the file written from them holds the same groups.
TEST_F(IniStore, GroupNamesDifferingInCaseAreOneGroupWhereverTheyStand) {
    // The first pass puts the two headers one after the other, the second separates them by [X].
    // The leading mark makes the bytes read as UTF-8, so C3 89 and C3 A9 are one letter in two
    // cases.
    for (const char* between : {"", "[X]\ny=0\n"}) {
        load(std::string("\xEF\xBB\xBF[\xC3\x89t\xC3\xA9]\na=1\n") + between + "[\xC3\xA9t\xC3\xA9]\nb=2\n");
        EXPECT_EQ(config_getItemValue(L"\u00c9T\u00c9", L"a"), L"1") << between;
        EXPECT_EQ(config_getItemValue(L"\u00e9t\u00e9", L"b"), L"2") << between;
        config_freeAll();
    }
}

TEST_F(IniStore, LongLinesAndNoHeaders) {
    load("just=text\n");
    EXPECT_EQ(config_getItemValue(L"just", L"just"), L"");
    config_freeAll();
    // A line is read up to 1999 characters. The two of "v=" leave 1997 for the value, and the
    // remaining 503 are not joined to it.
    load("[L]\nv=" + std::string(2500, 'x') + "\n");
    EXPECT_EQ(config_getItemValue(L"L", L"v").GetLength(), 1997);
}

TEST_F(IniStore, RewriteRoundTripsInTheAppEncoding) {
    for (UINT encoding : {0u, 2u, 3u}) {
        app_.SetEncoding(encoding);
        const CString name = L"\\w.ini";
        config_setIniFileName(&name);
        // The semicolon would start a comment when read back, so the value survives only if the
        // writer quotes it.
        config_setItemValue(L"VERSION", L"Name", L"Stra\u00dfe;2");
        config_setItemIntValue(L"VERSION", L"Count", 7);
        config_setItemDblValue(L"SETTINGS", L"Scale", 1.25);
        config_setItemBoolValue(L"SETTINGS", L"On", 1);
        config_setItemCharValue(L"SETTINGS", L"Bytes", "\xE9t\xE9");
        // A null value still makes an item: it is written out and is valid after loading, as
        // checked below.
        config_setItemValue(L"SETTINGS", L"Null", nullptr);
        ASSERT_EQ(config_openIniFileForWrite(), 1);
        // Groups go out one by one, in the order of these calls rather than the order they were
        // set. A name that is not in the store gives 0 and does not spoil the file.
        EXPECT_EQ(config_wrtGroupToIniFile(L"SETTINGS"), 1);
        EXPECT_EQ(config_wrtGroupToIniFile(L"VERSION"), 1);
        EXPECT_EQ(config_wrtGroupToIniFile(L"MISSING"), 0);
        EXPECT_EQ(config_closeFile(), 1);
        config_freeAll();

        config_setIniFileName(&name);
        ASSERT_EQ(config_openIniFile(), 1);
        ASSERT_EQ(config_loadAllGroups(), 1);
        EXPECT_EQ(config_getItemValue(L"VERSION", L"Name"), L"Stra\u00dfe;2") << encoding;
        EXPECT_EQ(config_getItemIntValue(L"VERSION", L"Count", nullptr), 7);
        EXPECT_EQ(config_getItemValue(L"SETTINGS", L"Scale"), L"1.2500000000");
        EXPECT_EQ(config_getItemValue(L"SETTINGS", L"On"), L"YES");
        EXPECT_EQ(config_getItemCharValue(L"SETTINGS", L"Bytes"), "\xE9t\xE9");
        EXPECT_EQ(config_ItemValid(L"SETTINGS", L"Null"), 1);
        config_freeAll();
    }
    // The file left over is that of the last pass, encoding 3, which starts with the UTF-16LE
    // mark.
    const std::string bytes = readBytes("w.ini");
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
}

TEST_F(IniStore, FailuresWithoutAFile) {
    // No file has been opened yet, so there is nothing to load from or write to, and both calls
    // must say so.
    EXPECT_EQ(config_loadAllGroups(), 0);
    EXPECT_EQ(config_wrtAllGroupsToIniFile(), 0);
    const CString name = L"\\none.ini";
    config_setIniFileName(&name);
    config_setItemValue(L"G", L"a", L"1");
    EXPECT_EQ(config_openIniFile(), 0);
    // A failed open leaves the items already in memory as they were.
    EXPECT_EQ(config_getItemValue(L"G", L"a"), L"1");
    // This path climbs above the device root, so it is refused even for writing a new file.
    const CString outside = L"\\..\\..\\x.ini";
    config_setIniFileName(&outside);
    EXPECT_EQ(config_openIniFileForWrite(), 0);
    // Closing must be harmless with no file open, and when repeated.
    config_closeFile();
    config_closeFile();
}

TEST_F(IniStore, EveryValueWrittenReadsBackTheSame) {
    // Most of these would change if written bare: "  lead" would lose its blanks, a;b would end at
    // the semicolon, and "quoted" would lose its quotes. The writer has to quote such values and
    // double the quotes inside them.
    const wchar_t* const values[] = {L"x\"y;z", L"\"quoted\"", L"\"",    L"a;b",       L"a=b",  L"a = b",
                                     L"  lead", L"trail  ",    L"tab\t", L"\"\"",      L"x;\"", L"",
                                     L";",      L"a\"\"b",     L"=",     L"; \" ; \"", L"plain"};
    const CString name = L"\\q.ini";
    config_setIniFileName(&name);
    int n = 0;
    for (const wchar_t* value : values)
        config_setItemValue(L"G", FormatText(L"K%d", n++).c_str(), value);
    ASSERT_EQ(config_openIniFileForWrite(), 1);
    ASSERT_EQ(config_wrtAllGroupsToIniFile(), 1);
    ASSERT_EQ(config_closeFile(), 1);
    config_freeAll();

    config_setIniFileName(&name);
    ASSERT_EQ(config_openIniFile(), 1);
    ASSERT_EQ(config_loadAllGroups(), 1);
    // Counting starts again so that each value meets the name it was stored under, K0 to K16.
    n = 0;
    for (const wchar_t* value : values)
        EXPECT_EQ(config_getItemValue(L"G", FormatText(L"K%d", n++).c_str()).str(), value) << n - 1;
    EXPECT_NE(readBytes("q.ini").find("K16=plain\n"), std::string::npos) << "plain values stay unquoted";
}

TEST_F(IniStore, LargeGroupsLoadInLinearTime) {
    // No time is measured. The sizes are chosen so that searching all earlier groups or items for
    // each new one would show as a very slow run.
    std::string bytes;
    for (int g = 0; g < 2000; ++g)
        bytes += "[G" + std::to_string(g) + "]\nk=1\n";
    bytes += "[BIG]\n";
    for (int i = 0; i < 40000; ++i)
        bytes += "item" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // Both lines name items that exist already: item7 held 7 and item8 held 8.
    bytes += "item7=last\nitem8 =spaced\n";
    load(bytes);
    EXPECT_EQ(config_getItemValue(L"big", L"item39999"), L"39999");
    EXPECT_EQ(config_getItemValue(L"BIG", L"item7"), L"last") << "a later line replaces an item";
    EXPECT_EQ(config_ItemValid(L"BIG", L"item8"), 0) << "a blank before '=' replaces but is not found";
    EXPECT_EQ(config_getItemValue(L"g1999", L"k"), L"1");
}

TEST_F(IniStore, AFileWrittenAgainReadsTheSame) {
    // Cutting comes before parsing. In the first line the second semicolon-free part goes: k"x==y
    // remains, split at the first '=' into k"x and =y. The header line is cut at its semicolon to
    // [H] x="a and then loses its first and last characters, which leaves the group name H] x=".
    // In k=1 the return is at the end once the comment is gone, so it is dropped.
    load("[G]\nk\"x==y;=z\nplain=\"a\"\"b;c\" ; note\nraw \"line; kept\n[H] x=\"a;b\"\nk=1\r;\nraw\r;\n");
    EXPECT_EQ(config_getItemValue(L"G", L"k\"x").str(), L"=y") << "a quote in a name opens no quotes";
    const CString name = L"\\again.ini";
    config_setIniFileName(&name);
    ASSERT_EQ(config_openIniFileForWrite(), 1);
    ASSERT_EQ(config_wrtAllGroupsToIniFile(), 1);
    ASSERT_EQ(config_closeFile(), 1);
    config_freeAll();
    // The rewritten bytes are copied over t.ini, so the second reading takes the same path as the
    // first.
    load(readBytes("again.ini"));
    EXPECT_EQ(config_getItemValue(L"G", L"k\"x").str(), L"=y");
    EXPECT_EQ(config_getItemValue(L"G", L"plain").str(), L"a\"b;c");
    EXPECT_EQ(config_getItemValue(L"H] x=\"", L"k").str(), L"1") << "a header holds no quoted text";
    EXPECT_EQ(readBytes("again.ini").find('\r'), std::string::npos)
        << "a return before a comment ends a line";
}
