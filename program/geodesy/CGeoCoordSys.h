#pragma once
// One coordinate system of the dictionaries, named by its key: whether the library can set it
// up, its descriptions, projection and datum method from the library's cache, whether it is
// user-defined (group "UDS"), and adding or deleting a user definition with its datum and
// ellipsoid. A short-lived value: set a key, ask, discard. Results 1 and 0 mean success and
// failure. Keys and groups compare without regard to case.
#include "platform/framework/CString.h"

#include <memory>

struct cs_Csdef_;
struct cs_Dtdef_;
struct cs_Eldef_;
struct cs_Csprm_;

class CGeoCoordSys {
public:
    CGeoCoordSys();
    virtual ~CGeoCoordSys();
    CGeoCoordSys(const CGeoCoordSys&) = delete;
    CGeoCoordSys& operator=(const CGeoCoordSys&) = delete;
    // A new empty wrapper the caller owns.
    virtual CGeoCoordSys* CreateNew();

    // The system record's key when records are held, else the stored key.
    CString GetKeyName() const;
    int SetKeyName(const CString& key);
    // Points the library at the folder (empty: the program folder's "\mapping\") and clears the
    // read-only attribute of the three dictionaries there; returns the previous folder.
    CString SetDictionaryFolder(const CString& folder);

    int Exists();
    // The library's cached block, valid until FlushSystemCache.
    const cs_Csprm_* LookUp(const CString& key);
    CString GetDescription();
    int GetDescriptions(CString* system, CString* datum, CString* ellipsoid);
    CString GetDescriptionText();
    int GetProjectionCode();
    int GetDatumMethod();
    int IsUserDefined();

    // The definition records a builder or a file reader fills; the three go together.
    void SetRecords(const cs_Csdef_& system, const cs_Dtdef_& datum, const cs_Eldef_& ellipsoid);
    bool HasRecords() const { return m_system != nullptr; }
    int SaveToDictionary(CString* error);
    int DeleteFromDictionary(CString* error);

    static int FlushSystemCache();
    static int GetProjectionKeyName(int code, CString* text);
    static int GetProjectionDescription(int code, CString* text);
    static int GetDatumMethodName(int code, CString* text);

private:
    void ensureFolder();
    const cs_Csprm_* lookUpSelf();

    CString m_dictionaryFolder;
    CString m_keyName;
    std::unique_ptr<cs_Csdef_> m_system;
    std::unique_ptr<cs_Dtdef_> m_datum;
    std::unique_ptr<cs_Eldef_> m_ellipsoid;
};
