#pragma once
// The coordinate-system dictionaries as the application reaches them: the geodesy subsystem's
// user coordinate-system collection behind the menu's export and import, the backup and the
// start-up check, installed with the application's handlers. The defaults stand for a program
// without dictionaries, as tests of the application alone have: every key is known, and nothing
// is exported, restored or backed up.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

#include <vector>

class CCoordSysServices {
public:
    virtual ~CCoordSysServices() = default;
    static CCoordSysServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CCoordSysServices* services);

    // 1 when the dictionaries can be used; otherwise the user has been told, under the title of
    // that text number.
    virtual int CheckDictionary(UINT titleText) { return 1; }
    // Whether the dictionaries hold a system of this key name.
    virtual int IsKnown(const CString& key) { return 1; }
    // The user-defined systems to a user coordinate-system file, and back: the user chooses the
    // file and is told the count; 1 when a file was chosen, 0 when the choice was cancelled.
    virtual int ExportUserSystems() { return 0; }
    virtual int ImportUserSystems() { return 0; }
    // Every user-defined system into the backup file: the count written, -1 when the file could
    // not be written.
    virtual int WriteBackup() { return 0; }
    // The offered systems that cannot be set up leave the list after the user was offered the
    // restore from the backup; the count that left.
    virtual int CheckOfferedSystems(std::vector<CString>& keys) { return 0; }
};
