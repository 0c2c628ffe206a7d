#pragma once
// The program INI file: the groups, keys, types and load rules of the application's settings.
// Load applies what the file holds over the current values; Save writes every key in its order.
#include "platform/framework/CString.h"
#include "program/settings/ProgramSettings.h"

#include "Version.h"

#include <functional>

class CKeyMapDlg;
class CSurveyUtilityBase;
struct G2Settings;
class CTDSRaw;
class StkManager;
class T2;
class TraverseCtrl;

// The objects that keep keys of the file besides the program settings; one left null neither
// reads nor writes its keys.
struct ProgramIniOwners {
    CKeyMapDlg* keyMap = nullptr;
    // "TimeStamp", "IncludeNotes" and "EP+Record" of "SETTINGS".
    CTDSRaw* rawFile = nullptr;
    // Its preset heights and current targets of "DEFAULTS".
    T2* driver = nullptr;
    // Its group "STAKING" and its keys of "SETTINGS".
    StkManager* stake = nullptr;
    G2Settings* gnss = nullptr;
    TraverseCtrl* controller = nullptr;
    // The station format, the coordinate order and the defaults of new projects (set 1).
    CSurveyUtilityBase* utility = nullptr;
};

class ProgramIniFile {
public:
    static constexpr const wchar_t* kVersionText = L" " PL_VERSION_PRODUCT;
    static constexpr const wchar_t* kDefaultCoordSys = L"UTM83-11";

    // Load's results: the file was read; there is no file (nor anything in it: the caller
    // creates it from the values); a file is there that cannot be read or holds no group at all,
    // which nothing may write over.
    static constexpr int kMissing = 0;
    static constexpr int kLoaded = 1;
    static constexpr int kUnreadable = -1;

    // whileLoaded runs once the owners have read their keys, with the file's groups still loaded,
    // for a reader of groups that the program keeps elsewhere.
    static int Load(const CString& path, ProgramSettings& settings, const ProgramIniOwners& owners = {},
                    const std::function<void()>& whileLoaded = {});
    // 0 when the file could not be written; the old file then stays whole.
    static int Save(const CString& path, const ProgramSettings& settings,
                    const ProgramIniOwners& owners = {});
    // The rules applied once the whole file is read: the font sizes that are out of range.
    static void CheckFontSizes(ProgramSettings& settings);
};
