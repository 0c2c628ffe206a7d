/*
 * Exercises the registry calls against a store kept as text in registry.reg under a temporary
 * device root. The tests either write through the calls and read back after the root was switched,
 * or change the file behind the calls and look at what these answer next. Open handles are kept
 * across such changes, so a handle has to follow what the file holds and not a copy from when it
 * was opened.
 */
#include "TempDeviceRoot.h"

#include "platform/system/FileReplacement.h"
#include "platform/system/Registry.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstring>

namespace {

using RegistryTest = TempDeviceRootTest;

const wchar_t* AppKey = L"SOFTWARE\\Maker Software, Inc.\\App";

// The size is in bytes and counts the closing null: "YES" is passed as 4 * sizeof(TCHAR).
LONG SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         DWORD((text.size() + 1) * sizeof(TCHAR)));
}

// Any failed query gives "<missing>", not just an absent value; text of more than 63 characters
// would not fit the buffer and would read the same way.
std::wstring GetText(HKEY key, const wchar_t* name) {
    TCHAR buffer[64] = {};
    DWORD size = sizeof buffer, type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return L"<missing>";
    EXPECT_EQ(type, REG_SZ);
    return buffer;
}

} // namespace

TEST_F(RegistryTest, ValuesSurviveAReopenFromTheFile) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, AppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(SetText(key, L"StatusRunning", L"YES"), ERROR_SUCCESS);
    // Backslashes, quotes, a letter outside ASCII and a line break all have to come back unchanged
    // from a file that holds one value per line between quotes.
    EXPECT_EQ(SetText(key, L"InstallLoc", L"\\Program Files\\\"Quoted\" \u00e9\nnext"), ERROR_SUCCESS);
    DWORD one = 1;
    EXPECT_EQ(RegSetValueEx(key, L"OnTop", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), sizeof one),
              ERROR_SUCCESS);
    // The leading zero byte would cut the value short if it were handled as text.
    const BYTE blob[] = {0, 1, 0xFE};
    EXPECT_EQ(RegSetValueEx(key, L"Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Another root has its own store; coming back reads the file again.
    auto other = root / "elsewhere";
    std::filesystem::create_directory(other);
    DeviceRoot::SetRoot(other);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, AppKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    DeviceRoot::SetRoot(root);

    // The path is spelled in another case than at creation, as is the value name below: lookups
    // ignore case.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"software\\MAKER SOFTWARE, INC.\\app", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(GetText(key, L"statusrunning"), L"YES");
    EXPECT_EQ(GetText(key, L"InstallLoc"), L"\\Program Files\\\"Quoted\" \u00e9\nnext");
    DWORD value = 0, size = sizeof value, type = 0;
    EXPECT_EQ(RegQueryValueEx(key, L"OnTop", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 1u);
    BYTE back[8];
    size = sizeof back;
    EXPECT_EQ(RegQueryValueEx(key, L"Blob", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    // Stops the test on a wrong size, since the comparison below reads that many bytes of a buffer
    // that starts uninitialised.
    ASSERT_EQ(size, sizeof blob);
    EXPECT_EQ(std::memcmp(back, blob, sizeof blob), 0);
    RegCloseKey(key);
    // Only the store itself is left in the root: no temporary files.
    int files = 0;
    // The "elsewhere" directory is in the root too, but adds nothing as it is no regular file.
    for (auto& e : std::filesystem::directory_iterator(root))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(RegistryTest, QuerySizesAndMissingThings) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Nothing\\Here", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"A\\B", 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    HKEY parent = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"A", 0, KEY_READ, &parent), ERROR_SUCCESS)
        << "parents are created";
    RegCloseKey(parent);
    EXPECT_EQ(SetText(key, L"Name", L"abcdef"), ERROR_SUCCESS);
    DWORD size = 0, type = 0;
    // Without a buffer the call succeeds and gives just the size: six letters and the null make 7.
    EXPECT_EQ(RegQueryValueEx(key, L"Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7 * sizeof(TCHAR));
    TCHAR small[3];
    size = sizeof small;
    // Three characters cannot hold seven, so the call fails but still reports the size needed.
    EXPECT_EQ(RegQueryValueEx(key, L"Name", nullptr, &type, reinterpret_cast<BYTE*>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 7 * sizeof(TCHAR));
    EXPECT_EQ(RegQueryValueEx(key, L"Other", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(key, L"NAME"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, L"Name"), ERROR_FILE_NOT_FOUND);
    // Deleting A takes B below it along. The handle to B stays open: writing through it reports
    // the deleted key, yet it still has to be closed, and closes once only.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"A"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"A\\B", 0, KEY_READ, &parent), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SetText(key, L"Name", L"x"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, DamagedLinesAreSkipped) {
    // Good is 0x2a, which is 42. Bad has no hex digits, the next line is no value at all and Torn
    // lacks its closing quote; Text comes last to show that reading goes on after them.
    WriteHostFile("registry.reg", "[HKEY_LOCAL_MACHINE\\K]\n\"Good\"=dword:0000002a\n\"Bad\"=dword:zz\n"
                                  "garbage line\n\"Torn\"=\"no end\n\"Text\"=\"ok\"\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"K", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, L"Good", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 42u);
    EXPECT_EQ(RegQueryValueEx(key, L"Bad", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueEx(key, L"Torn", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetText(key, L"Text"), L"ok");
    RegCloseKey(key);
}

namespace {

// The store as another process saves it: a new file renamed over the old one.
void SaveAsAnotherProcess(const std::filesystem::path& root, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is complete on
    // disk before the rename puts it in place.
    std::ofstream(root / "other.tmp", std::ios::binary) << text;
    std::filesystem::rename(root / "other.tmp", root / "registry.reg");
}

} // namespace

// The store is kept between calls; what another process saves, or a hand edit that changes the
// file, is read at the next call, and a save that failed leaves what the file holds.
TEST_F(RegistryTest, EveryCallAnswersWhatTheFileHolds) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"K", 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, L"State", L"YES"), ERROR_SUCCESS);
    EXPECT_EQ(GetText(key, L"State"), L"YES");

    // "NO!" is as long as "YES", so the length of the value gives no sign of the change.
    SaveAsAnotherProcess(root, "[HKEY_LOCAL_MACHINE\\K]\n\"State\"=\"NO!\"\n");
    EXPECT_EQ(GetText(key, L"State"), L"NO!");
    WriteHostFile("registry.reg", "[HKEY_LOCAL_MACHINE\\K]\n\"State\"=\"edited\"\n\"More\"=\"x\"\n");
    EXPECT_EQ(GetText(key, L"State"), L"edited");
    EXPECT_EQ(GetText(key, L"More"), L"x");

    // Just the rename step fails, with EIO; the 0 lets the other steps run, so the new text is
    // refused at the point where it would replace the store.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Rename ? EIO : 0;
    });
    EXPECT_EQ(SetText(key, L"State", L"lost"), ERROR_WRITE_FAULT);
    // Cleared at once, so that no later save meets the fault.
    pl::sys::SetDurableFaultHook({});
    // Had the failed save left its change in memory, this would read "lost".
    EXPECT_EQ(GetText(key, L"State"), L"edited");

    // With the file gone the store is empty, both for the handle still open and for a new open.
    std::filesystem::remove(root / "registry.reg");
    EXPECT_EQ(GetText(key, L"State"), L"<missing>");
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"K", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

// A temporary file left by a save that a process could not finish goes at the first call.
TEST_F(RegistryTest, TheFirstCallRemovesATemporaryLeftByAnEndedProcess) {
    // The child gives the number of a process that has surely ended. It has to be waited for, as
    // an ended child keeps its number in use until then; _exit leaves without running the exit
    // handlers copied from the test program.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string left = "registry.~tmp" + std::to_string(child) + "-0.reg";
    WriteHostFile(left, "[HKEY_LOCAL_MACHINE\\Torn");
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"K", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(root / left));
}
