// The INI store over any file: every group loads, and what the store writes reads back as the
// same file again.
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzReuse.h"
#include "fuzz/FuzzSeen.h"
#include "shared-library/computation/IniStore.h"

#include <cstdlib>

namespace {

// The store reads at most this many characters of a line at a time: a longer line written comes
// back in pieces.
constexpr size_t kLongestLine = 1998;

bool hasLongLine(const std::string& text) {
    size_t run = 0;
    for (const char c : text) {
        run = c == '\n' ? 0 : run + 1;
        if (run > kLongestLine) return true;
    }
    return false;
}

// Loads the file and writes every group to the other one; the other file's bytes.
std::string loadAndWrite(const CString& from, const CString& to) {
    config_freeAll();
    config_setIniFileName(&from);
    if (config_openIniFile()) config_loadAllGroups();
    config_setIniFileName(&to);
    config_openIniFileForWrite();
    config_wrtAllGroupsToIniFile();
    config_closeFile();
    return FuzzFolder::Read(FuzzFolder::Get().Root() / to.Mid(1).utf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder& folder = FuzzFolder::Get();
    folder.Write("in.ini", data, size);
    const CString in = L"\\in.ini", first = L"\\first.ini", second = L"\\second.ini";

    // The way the program reads one group at a time, and a few reads of what it found.
    config_freeAll();
    config_setIniFileName(&in);
    if (config_openIniFile()) {
        for (const wchar_t* group : {L"SETTINGS", L""})
            config_loadGroup(group);
        config_loadGroupTest(L"settings");
        config_getItemIntValue(L"VERSION", L"Count", nullptr);
        config_getItemDblValue(L"SETTINGS", L"Scale");
        config_getItemBoolValue(L"SETTINGS", L"On");
        wchar_t buffer[16];
        config_getItemStrValue(buffer, 15, L"FILES", L"Name");
        config_getItemCharValue(L"FILES", L"Name");
        config_closeFile();
    }

    const std::string once = loadAndWrite(in, first);
    // Many inputs write the same file: each written file is read back once (the replay reads
    // every one back).
    static FuzzSeen readBack;
    if (!readBack.Seen(once) || FuzzReuse::Checking()) {
        const std::string twice = loadAndWrite(first, second);
        // The store writes UTF-8 here, so a line of no more bytes has no more characters either.
        if (!hasLongLine(once) && once != twice) std::abort(); // a value did not read back the same
    }
    config_freeAll();
    return 0;
}
