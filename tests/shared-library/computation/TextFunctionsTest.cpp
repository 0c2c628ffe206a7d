/*
 * Checks text helpers that work on plain character arrays, the alert box, and text files opened
 * through file_open or CTextFile::Open. File tests compare what the program reads or writes with
 * the exact bytes in the device folder. Encoding comes from the application or the mode when a
 * file is written, and from its mark when it is only read. A rewrite replaces the old content only
 * when Close succeeds. Alert handlers and the storage fault hook act on the whole process, so each
 * test that sets one puts it back.
 */
#include "DeviceFolder.h"

#include "shared-library/computation/AppAlerts.h"
#include "shared-library/computation/TextFunctions.h"

#include "platform/system/FileReplacement.h"

#include <cerrno>

TEST(TextFunctions, Chops) {
    // The text is shortened in place, so it has to be an array of its own and not a pointer to a
    // literal.
    wchar_t a[] = L"  a b  ";
    str_blankChop(a);
    EXPECT_EQ(std::wstring(a), L"a b");
    wchar_t blanks[] = L"   ";
    str_blankChop(blanks);
    EXPECT_EQ(std::wstring(blanks), L"");
    // Blanks here are spaces only: the tabs at both ends shield the space inside, and nothing is
    // removed until the whitespace version runs.
    wchar_t tabs[] = L"\t x\t";
    str_blankChop(tabs);
    EXPECT_EQ(std::wstring(tabs), L"\t x\t");
    str_whitespaceChop(tabs);
    EXPECT_EQ(std::wstring(tabs), L"x");
    str_blankChop(static_cast<wchar_t*>(nullptr));
}

TEST(TextFunctions, IsIntStr) {
    // Outer blanks, a sign and a closing point are accepted, and so is a sign alone, so a result
    // of 1 does not promise that there is a digit. Decimals, exponents and inner blanks are
    // refused.
    const std::pair<const wchar_t*, int> cases[] = {{L" 42 ", 1}, {L"-7", 1},  {L"+3", 1},  {L"12.", 1},
                                                    {L"-", 1},    {L"", 0},    {L"1.5", 0}, {L"1e3", 0},
                                                    {L"4 2", 0},  {nullptr, 0}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(str_isIntStr(text), expected) << (text ? text : L"null");
}

TEST(TextFunctions, Pstrcpy) {
    wchar_t* p = nullptr;
    pstrcpy(&p, L"abc");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::wstring(p), L"abc");
    // A null source leaves the pointer null rather than keeping the old text, and a null target is
    // ignored.
    pstrcpy(&p, nullptr);
    EXPECT_EQ(p, nullptr);
    pstrcpy(nullptr, L"x");
}

TEST(TextFunctions, OpenModes) {
    // Each mode carries c, which makes a write wait for storage. Encoding 0 adds nothing, 2 and 3
    // name theirs in a ccs part. With no flags at all the file is opened for reading and writing.
    struct Case {
        int flags;
        unsigned encoding;
        const wchar_t* mode;
    } cases[] = {{3, 2, L"rc,ccs=UTF-8"},
                 {20, 3, L"wc,ccs=UTF-16LE"},
                 {20, 0, L"wc"},
                 {6, 0, L"rc+"},
                 {10, 2, L"ac+,ccs=UTF-8"},
                 {8, 0, L"ac"},
                 {0, 0, L"rc+"},
                 {34, 0, L"rbc"}};
    for (const Case& c : cases)
        EXPECT_EQ(file_openMode(c.flags, c.encoding), c.mode) << c.flags;
}

TEST(TextFunctions, ErrBox) {
    CString shown;
    int beeps = 0;
    // Both handlers hold references to this test's variables, so the old ones must be back in
    // place before it returns.
    auto oldBox = SetAppMessageBoxHandler([&](const CString& text, UINT type) {
        EXPECT_EQ(type, 16u);
        shown = text;
        return 1;
    });
    auto oldBeep = SetAppMessageBeepHandler([&](UINT) { ++beeps; });
    EXPECT_EQ(err_box(L"3-Pt Arc", L"Pnts are colinear.", L""), 1);
    EXPECT_EQ(shown, L"3-Pt Arc\nPnts are colinear.\n");
    EXPECT_EQ(beeps, 1);
    // With all texts empty there is nothing to tell: the result is 0 and the beep count stays at
    // 1.
    EXPECT_EQ(err_box(L"", L"", L""), 0);
    EXPECT_EQ(beeps, 1);
    SetAppMessageBoxHandler(oldBox);
    SetAppMessageBeepHandler(oldBeep);
}

using FileFunctions = DeviceFolder;

TEST_F(FileFunctions, OpenCreatesEmptiesAndRefuses) {
    // A failed open must not leave an empty file behind. file_lastError then tells a missing file
    // from a missing name.
    EXPECT_EQ(file_open(L"\\missing.txt", FILE_MUST_EXIST, nullptr), 0);
    EXPECT_EQ(file_lastError(), FILE_ERR_MISSING);
    EXPECT_FALSE(std::filesystem::exists(root_ / "missing.txt"));
    EXPECT_EQ(file_open(L"", 0, nullptr), 0);
    EXPECT_EQ(file_lastError(), FILE_ERR_NONAME);
    // Without FILE_MUST_EXIST a missing file is created. Passing no place for the file object
    // makes the call a plain way to create or, with FILE_TRUNCATE, to empty a file: the new state
    // is on disk when it returns.
    EXPECT_EQ(file_open(L"\\new.txt", 0, nullptr), 1);
    EXPECT_TRUE(std::filesystem::exists(root_ / "new.txt"));
    writeBytes("full.txt", "old");
    EXPECT_EQ(file_open(L"\\full.txt", FILE_WRITE | FILE_TRUNCATE, nullptr), 1);
    EXPECT_EQ(std::filesystem::file_size(root_ / "full.txt"), 0u);
    EXPECT_EQ(file_del(L"\\full.txt"), 1);
    EXPECT_EQ(file_del(L"\\full.txt"), 0);
    // Refused because the path climbs out of the device root.
    EXPECT_EQ(file_open(L"\\..\\..\\etc\\passwd", FILE_MUST_EXIST, nullptr), 0);
}

TEST_F(FileFunctions, EncodingsRoundTrip) {
    for (UINT encoding : {0u, 2u, 3u}) {
        // The application's encoding decides how the file is written. Encoding 0 writes no mark,
        // and the reader then falls back to 8-bit text.
        app_.SetEncoding(encoding);
        std::unique_ptr<CTextFile> file;
        ASSERT_EQ(file_open(L"\\t.txt", FILE_WRITE | FILE_TRUNCATE, &file), 1);
        file->Printf(L"%s=%d\n", L"\u00e9t\u00e9", 5);
        ASSERT_TRUE(file->Close());
        ASSERT_EQ(file_open(L"\\t.txt", FILE_MUST_EXIST | FILE_READ, &file), 1);
        EXPECT_EQ(int(file->GetEncoding()), encoding == 0 ? 0 : int(encoding));
        CString line;
        // The line comes back with its line feed, which callers have to remove themselves.
        ASSERT_TRUE(file->ReadLine(line, 100));
        EXPECT_EQ(line, L"\u00e9t\u00e9=5\n") << encoding;
    }
    EXPECT_EQ(readBytes("t.txt").substr(0, 2), "\xFF\xFE");
}

// A file opened only to be read is decoded by its mark; bytes that only begin a mark name none.
TEST_F(FileFunctions, AReadFileIsDecodedByItsMark) {
    // The UTF-16 bytes need an explicit length because they contain a zero, at which a plain
    // literal would end. EF BB is two thirds of the UTF-8 mark, so it is ordinary text and reads
    // as two characters.
    const struct {
        std::string bytes;
        CTextFile::Encoding encoding;
        std::wstring text;
    } cases[] = {
        {"\xEF\xBB\xBF\xC3\xA9", CTextFile::Utf8, L"\u00e9"},
        {std::string("\xFF\xFE\xE9\x00", 4), CTextFile::Utf16le, L"\u00e9"},
        {"\xFF\xFE", CTextFile::Utf16le, L""},
        {"\xEF\xBB", CTextFile::Ansi, L"\u00ef\u00bb"},
        {"\xE9t\xE9", CTextFile::Ansi, L"\u00e9t\u00e9"},
    };
    for (const auto& c : cases) {
        writeBytes("m.txt", c.bytes);
        std::unique_ptr<CTextFile> file;
        ASSERT_EQ(file_open(L"\\m.txt", FILE_MUST_EXIST | FILE_READ, &file), 1);
        EXPECT_EQ(file->GetEncoding(), c.encoding) << c.bytes;
        CString line;
        // The result is not checked, since the file that holds nothing but a mark has no line to
        // give; the text is then expected to be empty.
        file->ReadLine(line, 100);
        EXPECT_EQ(line.str(), c.text) << c.bytes;
    }
}

// The length 14 is the mark and six units of two bytes. The literal is split before the letter a
// because it would otherwise be read as another digit of the hex escape D8.
TEST_F(FileFunctions, UnpairedSurrogatesReadAsTheReplacementCharacter) {
    // A high surrogate before a letter, a pair, a lone low surrogate, and a high one at the end.
    writeBytes("s.txt", std::string("\xFF\xFE\x00\xD8"
                                    "a\x00"
                                    "\x3D\xD8\x00\xDE"
                                    "\x00\xDC"
                                    "\xFF\xDB",
                                    14));
    std::unique_ptr<CTextFile> file;
    ASSERT_EQ(file_open(L"\\s.txt", FILE_MUST_EXIST | FILE_READ, &file), 1);
    CString line;
    ASSERT_TRUE(file->ReadLine(line, 100));
    // Only D83D DE00 forms a pair and gives U+1F600. Each of the other three surrogates becomes
    // one U+FFFD, and the letter after the first is not swallowed with it.
    EXPECT_EQ(line.str(), L"\uFFFDa\U0001F600\uFFFD\uFFFD");
}

TEST_F(FileFunctions, RewriteKeepsOldContentUntilClose) {
    writeBytes("keep.txt", "old\n");
    std::unique_ptr<CTextFile> file;
    ASSERT_EQ(file_open(L"\\keep.txt", FILE_WRITE | FILE_TRUNCATE, &file), 1);
    file->Write(L"new\n");
    EXPECT_EQ(readBytes("keep.txt"), "old\n");
    ASSERT_TRUE(file->Close());
    // The application's encoding is not set in this test, so the text is searched for rather than
    // compared whole: a mark may stand before it.
    EXPECT_NE(readBytes("keep.txt").find("new\n"), std::string::npos);
    // One entry means that no temporary file was left beside the finished one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1);
}

// Short pieces gather before they go to the file and long ones go as they stand: the bytes stay in
// their order after the mark, and a write that fails is told, the old content kept.
TEST_F(FileFunctions, RewrittenPiecesKeepTheirOrderAndAFailedWriteIsTold) {
    // At 200 KiB this piece is long enough to go to the file directly. Alternating it with short
    // ones shows whether gathered text is written out first; if not, the lines would land behind
    // it.
    const std::string longPiece(200 * 1024, 'x');
    std::string expected = "\xEF\xBB\xBF";
    auto file = CTextFile::Open(L"\\page.html", L"w+c,ccs=UTF-8");
    ASSERT_TRUE(file);
    for (int i = 0; i < 3; ++i) {
        const std::string shortPiece = "line " + std::to_string(i) + "\n";
        ASSERT_TRUE(file->WriteEncoded(shortPiece));
        ASSERT_TRUE(file->WriteEncoded(longPiece));
        expected += shortPiece + longPiece;
    }
    // WriteEncoded took bytes as they are, while Write converts: each of these is three bytes in
    // UTF-8, 60000 in all.
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(file->Write(L"\u00e9\n"));
        expected += "\xC3\xA9\n";
    }
    ASSERT_TRUE(file->Close());
    EXPECT_EQ(readBytes("page.html"), expected);

    // From here on each write to storage fails as if the disk were full, while the other steps
    // succeed.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Write ? ENOSPC : 0;
    });
    for (const bool longWrite : {false, true}) {
        file = CTextFile::Open(L"\\page.html", L"w+c,ccs=UTF-8");
        ASSERT_TRUE(file);
        // A short piece is only gathered, so it reports success and the failure appears at Close.
        // A long one fails at once, and Close fails as well. A caller therefore has to check Close
        // even if every write succeeded.
        EXPECT_EQ(file->WriteEncoded(longWrite ? longPiece : "short"), !longWrite);
        EXPECT_FALSE(file->Close()) << "long write " << longWrite;
        EXPECT_EQ(readBytes("page.html"), expected);
    }
    // The hook is cleared before the last check and for later tests. The single entry shows that
    // failed rewrites remove their temporary files.
    pl::sys::SetDurableFaultHook({});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1);
}

TEST_F(FileFunctions, CommittedAppendsAreOnStorageBeforeTheyReportSuccess) {
    int syncs = 0;
    int failWith = 0;
    // Counts the syncs of file content and lets the test choose their result; other steps pass
    // untouched.
    pl::sys::SetDurableFaultHook([&](pl::sys::DurableStep step, const std::filesystem::path&) {
        if (step != pl::sys::DurableStep::SyncFile) return 0;
        ++syncs;
        return failWith;
    });
    auto committed = CTextFile::Open(L"\\raw.txt", L"ac");
    ASSERT_TRUE(committed);
    EXPECT_TRUE(committed->Write(L"first\n"));
    EXPECT_EQ(syncs, 1);
    failWith = EIO;
    EXPECT_FALSE(committed->Write(L"second\n")) << "a failed sync is a failed write";
    // Closed while failures are still on, and before the count returns to 0, so nothing of this
    // file is counted for the plain one.
    committed.reset();

    failWith = 0;
    syncs = 0;
    auto plain = CTextFile::Open(L"\\plain.txt", L"a");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->Write(L"line\n"));
    EXPECT_TRUE(plain->Close());
    EXPECT_EQ(syncs, 0) << "without c nothing waits for storage";
    pl::sys::SetDurableFaultHook({});
    // Only the first line is compared: after a failed sync the second may or may not be in the
    // file.
    EXPECT_EQ(readBytes("raw.txt").substr(0, 6), "first\n");
}

TEST_F(FileFunctions, OpeningRemovesStaleTemporariesOfThatFileOnly) {
    // The temporary name keeps the extension at its end. Four files are written and three must
    // remain: the job itself, a name that only resembles a temporary, and the temporary of another
    // file.
    const std::string stale = "job.~tmp" + std::to_string(getpid()) + "-999999.INI";
    for (const std::string& name :
         {std::string("job.INI"), stale, std::string("job.INI.tmp123456"), std::string("other.~tmp1-0.INI")})
        writeBytes(name, "x");
    ASSERT_TRUE(CTextFile::Open(L"\\job.INI", L"r"));
    EXPECT_FALSE(std::filesystem::exists(root_ / stale));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 3);
}

TEST_F(FileFunctions, LongLinesSplitAndCarriageReturnsDrop) {
    writeBytes("l.txt", std::string(2500, 'x') + "\r\nend");
    std::unique_ptr<CTextFile> file;
    ASSERT_EQ(file_open(L"\\l.txt", FILE_MUST_EXIST | FILE_READ, &file), 1);
    CString line;
    ASSERT_TRUE(file->ReadLine(line, 2000));
    // A limit of 2000 includes the closing null, so 1999 characters come first and the other 501
    // follow as a line of their own. The last line needs no line feed, and only the call after it
    // gives false.
    EXPECT_EQ(line.GetLength(), 1999);
    ASSERT_TRUE(file->ReadLine(line, 2000));
    EXPECT_EQ(line, CString(L'x', 501) + L"\n");
    ASSERT_TRUE(file->ReadLine(line, 2000));
    EXPECT_EQ(line, L"end");
    EXPECT_FALSE(file->ReadLine(line, 2000));
}

// Only a carriage return right before a line feed goes; one alone, or before another, stays.
TEST_F(FileFunctions, OnlyCarriageReturnsBeforeLineFeedsDrop) {
    // A return can be judged only by the character after it, so the cases put one at the end of
    // the file and one before another return: a\r\r\n loses just the second.
    const std::pair<std::string, std::wstring> cases[] = {
        {"a\r\nb\r\n", L"a\nb\n"}, {"a\r\r\n", L"a\r\n"}, {"\r", L"\r"},       {"a\rb\r\nc\r", L"a\rb\nc\r"},
        {"\r\n\r\n", L"\n\n"},     {"\n\r", L"\n\r"},     {"x\r\ny", L"x\ny"}, {"plain", L"plain"}};
    for (const auto& [bytes, text] : cases) {
        writeBytes("cr.txt", bytes);
        std::unique_ptr<CTextFile> file;
        ASSERT_EQ(file_open(L"\\cr.txt", FILE_MUST_EXIST | FILE_READ, &file), 1);
        // The lines are joined again, so the check is on the characters kept and not on where the
        // text was split.
        std::wstring read;
        for (CString line; file->ReadLine(line, 2000);)
            read += line.str();
        EXPECT_EQ(read, text) << bytes.size();
    }
}

TEST_F(FileFunctions, FieldReport) {
    // Without a mark the report can be compared byte by byte.
    app_.SetEncoding(0);
    std::unique_ptr<CTextFile> file;
    ASSERT_EQ(file_open(L"\\CogoCalcs.txt", FILE_APPEND | FILE_READ, &file), 1);
    // The first line of the text becomes a heading between two rows of dashes, and what follows
    // it, such as A=1, goes below. A null text adds nothing.
    fldrpt_cogoResults(L"Inverse", file.get());
    fldrpt_cogoResults(L"Area\nA=1", file.get());
    fldrpt_cogoResults(nullptr, file.get());
    ASSERT_TRUE(file->Close());
    const std::string dashes(31, '-');
    EXPECT_EQ(readBytes("CogoCalcs.txt"),
              "\n" + dashes + "\n Inverse\n" + dashes + "\n\n" + dashes + "\n Area\n" + dashes + "\nA=1\n");
}
