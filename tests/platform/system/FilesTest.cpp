/*
 * Runs the Win32-style file calls against a temporary folder on the host and checks their results,
 * their last-error codes and the bytes left on disk. Device paths such as \Jobs\b.RAW are looked
 * up beneath root without regard to case, while WriteHostFile, Read and std::filesystem prepare
 * and inspect the same files from the host side. Each error check directly follows the call it
 * concerns, because a later call may replace the code.
 */
#include "TempDeviceRoot.h"

#include "platform/system/Files.h"

#include <set>
#include <vector>

namespace {

class FilesTest : public TempDeviceRootTest {
protected:
    // Keeps the names in the order the search yields them, so callers can compare order as well as
    // content. A search that fails to open gives an empty list.
    std::vector<std::wstring> Find(const wchar_t* pattern) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATA d;
        HANDLE h = FindFirstFile(pattern, &d);
        if (h == INVALID_HANDLE_VALUE) return names;
        // FindFirstFile has already put the first match into d, so its name is stored before
        // FindNextFile overwrites it.
        do
            names.push_back(d.cFileName);
        while (FindNextFile(h, &d));
        // FindNextFile returns false both at the end and on a fault; this code tells a complete
        // listing from one cut short, and is read before FindClose can change it.
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(h));
        return names;
    }
    // Reads through the host, not the calls under test. A file that cannot be opened also gives an
    // empty string, so an empty result does not prove that the file exists.
    std::string Read(const std::filesystem::path& rel) {
        std::ifstream in(root / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace

TEST(WildcardTest, MatchesTheHandheldsRules) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* name;
        bool match;
    };
    // A question mark takes exactly one character, so a?c refuses ac. In *a*b* the last star takes
    // up zz, while *a*b needs the name to end in b. *.* accepts a name without a dot, but *. does
    // not match abc.
    const Case cases[] = {
        {L"*", L"anything.txt", true},   {L"*.*", L"no_dot", true},     {L"*.txt", L"A.TXT", true},
        {L"*.txt", L"a.txt.bak", false}, {L"a?c", L"abc", true},        {L"a?c", L"ac", false},
        {L"*a*b*", L"xxaYYbzz", true},   {L"*a*b", L"xxaYYbzz", false}, {L"job.raw", L"JOB.RAW", true},
        {L"job", L"job.raw", false},     {L"??", L"abc", false},        {L"*.", L"abc", false},
    };
    // The wide strings go through path because a narrow stream cannot print them as text.
    for (const Case& c : cases)
        EXPECT_EQ(pl::sys::MatchesWildcard(c.pattern, c.name), c.match)
            << std::filesystem::path(c.pattern) << " " << std::filesystem::path(c.name);
}

TEST_F(FilesTest, FindListsMatchesInNameOrderWithAttributes) {
    WriteHostFile("Jobs/b.RAW", "12345");
    WriteHostFile("Jobs/A.raw", "");
    WriteHostFile("Jobs/c.txt", "");
    std::filesystem::create_directory(root / "Jobs" / "Sub");
    EXPECT_EQ(Find(L"\\jobs\\*.raw"), (std::vector<std::wstring>{L"A.raw", L"b.RAW"}));
    // The order ignores case: by character code, Sub would come before b.RAW. The list also holds
    // no entries for . and .. themselves.
    EXPECT_EQ(Find(L"\\Jobs\\*"), (std::vector<std::wstring>{L"A.raw", L"b.RAW", L"c.txt", L"Sub"}));
    WIN32_FIND_DATA d;
    HANDLE h = FindFirstFile(L"\\JOBS\\B.raw", &d);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(d.cFileName, L"b.RAW") << "the name as spelled on disk";
    EXPECT_EQ(d.nFileSizeLow, 5u);
    EXPECT_FALSE(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
    h = FindFirstFile(L"\\Jobs\\S*", &d);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
    // A folder that exists without a match and a folder that does not exist both fail, but with
    // different codes.
    EXPECT_EQ(FindFirstFile(L"\\Jobs\\*.none", &d), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFile(L"\\Missing\\*", &d), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(FindFirstFile(L"\\..\\*", &d), INVALID_HANDLE_VALUE);
}

TEST_F(FilesTest, FoldersAndAttributes) {
    // A missing last component gives ERROR_FILE_NOT_FOUND; a missing parent, as with \No\Such
    // below, gives ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetFileAttributes(L"\\Temp"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(CreateDirectory(L"\\Temp", nullptr));
    EXPECT_FALSE(CreateDirectory(L"\\TEMP", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectory(L"\\No\\Such", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(GetFileAttributes(L"\\temp"), FILE_ATTRIBUTE_DIRECTORY);
    WriteHostFile("Temp/f.txt", "x");
    // FILE_ATTRIBUTE_NORMAL stands for no other attribute, so it disappears once read-only is set.
    EXPECT_EQ(GetFileAttributes(L"\\Temp\\F.TXT"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(SetFileAttributes(L"\\Temp\\f.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(L"\\Temp\\f.txt"), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetFileAttributes(L"\\Temp\\f.txt", FILE_ATTRIBUTE_NORMAL));
    // The folder still holds f.txt; the same removal succeeds below, once the file is deleted.
    EXPECT_FALSE(RemoveDirectory(L"\\Temp"));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(DeleteFile(L"\\Temp"));
    EXPECT_TRUE(DeleteFile(L"\\temp\\f.txt"));
    EXPECT_FALSE(DeleteFile(L"\\temp\\f.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(RemoveDirectory(L"\\temp"));
    EXPECT_FALSE(RemoveDirectory(L"\\"));
    EXPECT_FALSE(DeleteFile(L"\\..\\outside.txt"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST_F(FilesTest, CopyAndMoveKeepTheirContracts) {
    WriteHostFile("a.txt", "first");
    WriteHostFile("b.txt", "second");
    // TRUE means fail if the target exists, and B.TXT finds b.txt despite its case. The old
    // content must survive the refusal.
    EXPECT_FALSE(CopyFile(L"\\a.txt", L"\\B.TXT", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(Read("b.txt"), "second");
    EXPECT_TRUE(CopyFile(L"\\A.TXT", L"\\b.txt", FALSE));
    EXPECT_EQ(Read("b.txt"), "first");
    EXPECT_TRUE(CopyFile(L"\\a.txt", L"\\c.txt", TRUE));
    EXPECT_EQ(Read("c.txt"), "first");
    EXPECT_FALSE(CopyFile(L"\\none.txt", L"\\d.txt", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // A move never replaces another file, and it reports ERROR_ALREADY_EXISTS where the copy above
    // reports ERROR_FILE_EXISTS.
    EXPECT_FALSE(MoveFile(L"\\a.txt", L"\\b.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFile(L"\\a.txt", L"\\moved.txt"));
    EXPECT_EQ(Read("moved.txt"), "first");
    // Looked up without regard to case, the target is the source itself, so it must not count as a
    // file in the way.
    EXPECT_TRUE(MoveFile(L"\\moved.txt", L"\\MOVED.TXT")) << "a change of case only";
    EXPECT_TRUE(std::filesystem::exists(root / "MOVED.TXT"));
    EXPECT_FALSE(std::filesystem::exists(root / "moved.txt"));
    // No temporary file is left behind.
    std::set<std::string> names;
    // Listing the whole root also shows that the failed copy made no d.txt.
    for (auto& e : std::filesystem::directory_iterator(root))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"MOVED.TXT", "b.txt", "c.txt"}));
}

TEST_F(FilesTest, HandleReadWriteSeekAndSize) {
    HANDLE h = CreateFile(L"\\data.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
    EXPECT_EQ(n, 11u);
    // Reads and writes share one position, which stands at 11 after the write. From 6, the 11
    // bytes leave the five of "world", so the 16-byte read comes back short yet succeeds.
    EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
    char buffer[16] = {};
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(std::string(buffer, n), "world");
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(n, 0u) << "end of file reads nothing and succeeds";
    // 20 back from the end at 11 would be -9, before the start of the file.
    EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    // Beyond 4 GiB through the high part (sparse, so nothing is written).
    LONG high = 1;
    // The offset is high * 2^32 + low, here 4294967296 + 5. The high part is both input and
    // output, and SetEndOfFile then makes this position the new length.
    EXPECT_EQ(SetFilePointer(h, 5, &high, FILE_BEGIN), 5u);
    EXPECT_EQ(high, 1);
    EXPECT_TRUE(SetEndOfFile(h));
    DWORD sizeHigh = 0;
    EXPECT_EQ(GetFileSize(h, &sizeHigh), 5u);
    EXPECT_EQ(sizeHigh, 1u);
    LARGE_INTEGER size;
    EXPECT_TRUE(GetFileSizeEx(h, &size));
    EXPECT_EQ(size.QuadPart, (LONGLONG(1) << 32) + 5);
    EXPECT_EQ(SetFilePointer(h, 4, nullptr, FILE_BEGIN), 4u);
    // Cuts the file back to its first four bytes, which is why the host reads "hell" at the end.
    EXPECT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 4u);
    EXPECT_TRUE(FlushFileBuffers(h));
    FILETIME written;
    EXPECT_TRUE(GetFileTime(h, nullptr, nullptr, &written));
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The difference may have either sign, as the file's clock and the system's need not agree
    // exactly.
    EXPECT_LT(std::llabs(pl::sys::FileTimeToUnixTime(now) - pl::sys::FileTimeToUnixTime(written)), 5);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(Read("data.bin"), "hell");
    EXPECT_FALSE(ReadFile(h, buffer, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FilesTest, DispositionsReportWhatWasThere) {
    // The path stays the same, so each result depends on the disposition and on what the earlier
    // steps left behind.
    auto open = [](DWORD disposition) {
        return CreateFile(L"\\f.txt", GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
    };
    EXPECT_EQ(open(OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    HANDLE h = open(CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_EQ(open(CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    // Opening succeeds, yet the last error still says that the file was there; it has to be read
    // before CloseHandle.
    h = open(OPEN_ALWAYS);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(h);
    // CREATE_ALWAYS makes the file but not its missing parent folder.
    EXPECT_EQ(CreateFile(L"\\no\\f.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(CreateFile(L"\\..\\escape.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "escape.txt"));
}
