/*
 * Checks starting, waiting for and ending host programs through Win32-style calls, along with
 * command-line splitting, memory figures and the sound hook. The process tests install a resolver
 * from device paths to host programs, and use the exit code of /usr/bin/test to learn whether the
 * arguments arrived intact.
 */
#include "platform/system/Win32.h"

#include <gtest/gtest.h>

namespace {

// Maps the device names the tests use to host programs.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        pl::sys::SetProgramResolver([](std::wstring_view name) -> std::optional<std::filesystem::path> {
            if (name == L"\\Windows\\test.exe") return "/usr/bin/test";
            if (name == L"\\Windows\\sleep.exe") return "/bin/sleep";
            return std::nullopt;
        });
    }
    // The resolver is set for the whole process, so it is dropped before other tests run.
    void TearDown() override { pl::sys::SetProgramResolver(nullptr); }

    // Takes the arguments by value because CreateProcess wants a writable buffer. 0xDEAD marks a
    // failed start, as it lies beyond the 0 to 255 of a host exit code; pi is not used in that
    // case.
    DWORD Run(const wchar_t* program, std::wstring arguments) {
        PROCESS_INFORMATION pi;
        if (!CreateProcess(program, arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                           &pi))
            return 0xDEAD;
        // Without this wait the exit code could still read STILL_ACTIVE.
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
        EXPECT_TRUE(CloseHandle(pi.hThread));
        EXPECT_TRUE(CloseHandle(pi.hProcess));
        return code;
    }
};

} // namespace

TEST(CommandLineTest, SplitsByTheQuotingRules) {
    using V = std::vector<std::wstring>;
    EXPECT_EQ(pl::sys::SplitCommandLine(L"  a  b\tc "), (V{L"a", L"b", L"c"}));
    EXPECT_EQ(pl::sys::SplitCommandLine(L"\"a b\" c"), (V{L"a b", L"c"}));
    // A backslash before a quote makes the quote literal, giving a"b. Two before a quote give one
    // backslash and open a quoted part, hence \c d. The one before f stays as it is.
    EXPECT_EQ(pl::sys::SplitCommandLine(L"a\\\"b \\\\\"c d\" e\\f"), (V{L"a\"b", L"\\c d", L"e\\f"}));
    // An empty pair of quotes is one empty argument, while an empty line has none.
    EXPECT_EQ(pl::sys::SplitCommandLine(L"\"\""), (V{L""}));
    EXPECT_TRUE(pl::sys::SplitCommandLine(L"").empty());
}

TEST_F(ProcessTest, ArgumentsArriveWordForWordWithoutAShell) {
    EXPECT_EQ(Run(L"\\Windows\\test.exe", L"\"a b\" = \"a b\""), 0u);
    EXPECT_EQ(Run(L"\\Windows\\test.exe", L"\"$(true)\" = \"$(true)\""), 0u);
    // The program exits with 1 for unequal words, which shows that the zeros above are real
    // answers.
    EXPECT_EQ(Run(L"\\Windows\\test.exe", L"a = b"), 1u);
    EXPECT_EQ(Run(nullptr, L"\\Windows\\test.exe x = x"), 0u) << "program named by the first word";
    PROCESS_INFORMATION pi;
    std::wstring args = L"";
    EXPECT_FALSE(CreateProcess(L"\\Windows\\none.exe", args.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, nullptr, &pi));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(ProcessTest, WaitOnARunningProgramTimesOutAndTerminateEndsIt) {
    PROCESS_INFORMATION pi;
    std::wstring args = L"30";
    ASSERT_TRUE(CreateProcess(L"\\Windows\\sleep.exe", args.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, nullptr, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 50), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(TerminateProcess(pi.hProcess, 1));
    // Waits for the end before reading the code; the thread handle is signalled when the program
    // ends, too.
    EXPECT_EQ(WaitForSingleObject(pi.hThread, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    // 128 plus signal 9, SIGKILL; the 1 given to TerminateProcess is not what comes back.
    EXPECT_EQ(code, 128u + 9u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

TEST(MemoryStatusTest, ReadsTheProcFigures) {
    auto info =
        pl::sys::ParseMemInfo("MemTotal:        2048000 kB\nMemFree:          100000 kB\n"
                              "MemAvailable:     512000 kB\nSwapTotal:             0 kB\nbroken line\n");
    EXPECT_EQ(info.totalPhysical, 2048000ull * 1024);
    EXPECT_EQ(info.availablePhysical, 512000ull * 1024);
    MEMORYSTATUS s = pl::sys::ToMemoryStatus(info);
    // Load comes from the available figure: 512000 of 2048000 is 25 percent, leaving 75. MemFree
    // would give about 95.
    EXPECT_EQ(s.dwMemoryLoad, 75u);
    EXPECT_EQ(s.dwAvailPhys, 512000u * 1024);
    // An old kernel without MemAvailable, and a host beyond 4 GiB.
    info = pl::sys::ParseMemInfo("MemTotal: 16777216 kB\nMemFree: 1024 kB\n");
    // MemFree stands in when MemAvailable is absent.
    EXPECT_EQ(info.availablePhysical, 1024u * 1024);
    // 16777216 kB is 2^34 bytes, too large for the 32-bit field, so it is held at the maximum.
    EXPECT_EQ(pl::sys::ToMemoryStatus(info).dwTotalPhys, 0xFFFFFFFFu);

    MEMORYSTATUS live;
    GlobalMemoryStatus(&live);
    EXPECT_GT(live.dwTotalPhys, 0u);
    EXPECT_LE(live.dwAvailPhys, live.dwTotalPhys);
}

TEST(SoundTest, BeepsReachTheHookAndAreSilentWithoutOne) {
    EXPECT_TRUE(MessageBeep(0));
    std::vector<pl::sys::SoundEvent> heard;
    pl::sys::SetSoundHook([&](const pl::sys::SoundEvent& e) { heard.push_back(e); });
    MessageBeep(0x30);
    Beep(440, 200);
    // The hook refers to the local vector heard, so it must be removed before the test returns.
    // The beep after it must leave the count at two.
    pl::sys::SetSoundHook(nullptr);
    MessageBeep(0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].kind, pl::sys::SoundEvent::Kind::MessageBeep);
    EXPECT_EQ(heard[0].type, 0x30u);
    EXPECT_EQ(heard[1].kind, pl::sys::SoundEvent::Kind::Beep);
    EXPECT_EQ(heard[1].frequency, 440u);
}
