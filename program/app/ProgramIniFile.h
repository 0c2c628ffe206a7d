#pragma once
// The program INI file: the groups, keys, types and load rules of the application's settings.
// Load applies what the file holds over the current values; Save writes every key in its order.
#include "platform/framework/CString.h"
#include "program/app/ProgramSettings.h"

#include "Version.h"

class CKeyMapDlg;
struct G2Settings;
class CTDSRaw;
class StkManager;
class T2;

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

    // The total-station driver, when given, takes its preset heights and current targets; the stake
    // manager its group "STAKING" and its keys of "SETTINGS".
    static int Load(const CString& path, ProgramSettings& settings, CKeyMapDlg* keyMap,
                    CTDSRaw* rawFile = nullptr, T2* driver = nullptr, StkManager* stake = nullptr);
    // 0 when the file could not be written; the old file then stays whole.
    static int Save(const CString& path, const ProgramSettings& settings, const CKeyMapDlg* keyMap,
                    const T2* driver = nullptr, const StkManager* stake = nullptr);
    // The GNSS manager's keys of "SETTINGS", which the file passes through as owner values: read
    // into the manager after Load, and put back before Save.
    static void LoadOwnerSettings(const ProgramSettings& settings, G2Settings& gnss);
    static void StoreOwnerSettings(G2Settings& gnss, ProgramSettings& settings);
    // The rules applied once the whole file is read: the font sizes that are out of range.
    static void CheckFontSizes(ProgramSettings& settings);
};
