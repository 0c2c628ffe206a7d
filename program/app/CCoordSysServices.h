#pragma once
// The coordinate-system dictionaries as the application reaches them until the geodesy subsystem
// is wired in: every key counts as known and there are no user-defined systems to save.
#include "platform/framework/CString.h"

#include <vector>

class CCoordSysServices {
public:
    virtual ~CCoordSysServices() = default;
    static CCoordSysServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CCoordSysServices* services);

    // 1 when the dictionaries can be used; otherwise the user has been told, under the title.
    virtual int CheckDictionary(const CString& title) { return 1; }
    // Whether the dictionaries hold a system of this key name.
    virtual int IsKnown(const CString& key) { return 1; }
    // The key names of the user-defined systems that can be loaded.
    virtual std::vector<CString> ListUserSystems() { return {}; }
    // The number of systems written, -1 when the file cannot be made.
    virtual int WriteFile(const CString& path, const std::vector<CString>& keys) { return 0; }
    // The number of systems added to the dictionaries from the file.
    virtual int ReadFile(const CString& path) { return 0; }
};
