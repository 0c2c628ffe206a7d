// The project INI file's code groups over any file: they read without fail, and what is written
// from them reads back to the same file.
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzReuse.h"
#include "fuzz/FuzzSeen.h"
#include "program/points/CGroupCodeEngine.h"
#include "shared-library/computation/IniStore.h"

#include <cstdlib>

namespace {

void read(const CString& path, CGroupCodeEngine& engine) {
    config_freeAll();
    config_setIniFileName(&path);
    if (config_openIniFile()) config_loadAllGroups();
    engine.ReadIni();
    config_closeFile();
    config_freeAll();
}

std::string write(const CString& path, const CGroupCodeEngine& engine) {
    config_setIniFileName(&path);
    config_openIniFileForWrite();
    engine.WriteIni();
    config_wrtAllGroupsToIniFile();
    config_closeFile();
    config_freeAll();
    return FuzzFolder::Read(FuzzFolder::Get().Root() / path.Mid(1).utf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder& folder = FuzzFolder::Get();
    folder.Write("groups.ini", data, size);
    CGroupCodeEngine first;
    read(L"\\groups.ini", first);
    const std::string once = write(L"\\once.ini", first);
    // Many inputs write the same groups: each written file is read back once (the replay reads
    // every one back).
    static FuzzSeen readBack;
    if (readBack.Seen(once) && !FuzzReuse::Checking()) return 0;
    CGroupCodeEngine second;
    read(L"\\once.ini", second);
    if (write(L"\\twice.ini", second) != once) std::abort(); // the written groups did not read back
    return 0;
}
