// The export, import and start-up uses of the user coordinate-system file.
#include "program/geodesy/CGeocsCollection.h"

#include "program/geodesy/CGeodesyServices.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextImportUserSystems = 15393;
constexpr UINT kTextImportUserSystemsResult = 15394;
constexpr UINT kTextExportUserSystems = 15395;
constexpr UINT kTextExportUserSystemsResult = 15396;
constexpr UINT kTextCoordinateSystems = 15401;
constexpr UINT kTextTheseCoordinateSystemsMissing = 15402;
constexpr UINT kTextRestoreThemFromBackup = 15403;

constexpr const wchar_t* kMappingFolder = L"\\mapping";
// The question names at most this many keys, while the returned count covers all the missing ones.
constexpr std::size_t kMissingShown = 4;
constexpr std::size_t kSkippedShown = 8;

// The text must hold one integer placeholder, since count is the only argument passed to Format.
CString counted(UINT text, int count) {
    CString message;
    message.Format(CLoadStr(text).GetString(), count);
    return message;
}

} // namespace

int CGeocsCollection::ExportCommand() {
    CGeodesyServices& services = CGeodesyServices::Current();
    CString path;
    if (!services.ChooseUserSystemFile(1, CLoadStr(kTextExportUserSystems), services.GetProjectFolder(),
                                       path))
        return 0;
    std::vector<CString> keys;
    CGeocsCollection collection;
    int written = 0;
    std::vector<CString> problems;
    // The file is written only if there are user systems and each of them could be set up;
    // otherwise written stays 0 and the chosen file is not touched.
    if (EnumerateUserSystems(keys) && collection.AddList(keys))
        written = collection.SaveToFile(path, &problems);
    CString message = counted(15398, written);
    for (const CString& problem : problems)
        message += L"\r\n" + problem;
    services.ShowMessage(CLoadStr(kTextExportUserSystemsResult), message);
    return 1;
}

int CGeocsCollection::ImportCommand() {
    CGeodesyServices& services = CGeodesyServices::Current();
    CString path;
    if (!services.ChooseUserSystemFile(0, CLoadStr(kTextImportUserSystems),
                                       services.GetProgramFolder() + kMappingFolder, path))
        return 0;
    CGeocsCollection collection;
    std::vector<CString> skipped;
    // The 1 makes the import ask before it replaces an existing system.
    const int restored = collection.LoadFromFile(path, 1, &skipped);
    // WriteBackup enumerates the dictionary anew, so the backup covers the user systems already
    // there as well as those just imported.
    if (restored > 0) WriteBackup();
    CString message = counted(15397, restored);
    for (std::size_t i = 0; i < skipped.size() && i < kSkippedShown; ++i)
        message += L"\r\n" + skipped[i];
    // With 11 records left out, the first 8 are named and the last line reads (+3).
    if (skipped.size() > kSkippedShown)
        message.AppendFormat(L"\r\n(+%d)", int(skipped.size() - kSkippedShown));
    services.ShowMessage(CLoadStr(kTextImportUserSystemsResult), message);
    return 1;
}

int CGeocsCollection::CheckOfferedSystems(std::vector<CString>& keys) {
    CGeocsCollection collection;
    std::vector<CString> missing;
    // The collection serves only to test the keys. AddList strips repeats from keys even when
    // nothing is missing and 0 is returned here.
    if (collection.AddList(keys, &missing)) return 0;
    CString question = CLoadStr(kTextTheseCoordinateSystemsMissing);
    for (std::size_t i = 0; i < missing.size() && i < kMissingShown; ++i)
        question += missing[i] + L"\r\n";
    question += CLoadStr(kTextRestoreThemFromBackup) + BackupPath() + L"?";
    int checked = 0;
    // The answer decides only whether the import runs; the missing keys leave the list below in
    // either case.
    if (CGeodesyServices::Current().AskYesNoWithCheck(CLoadStr(kTextCoordinateSystems), question, CString(),
                                                      checked) == 1)
        ImportCommand();
    // Compared without regard to case, the same way AddList matches keys.
    for (const CString& key : missing)
        std::erase_if(keys, [&](const CString& held) { return held.CompareNoCase(key.GetString()) == 0; });
    return int(missing.size());
}
