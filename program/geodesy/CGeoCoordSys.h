#pragma once
// One coordinate system of the dictionaries, named by its key: whether the library can set it
// up, its descriptions, projection and datum method from the library's cache, whether it is
// user-defined (group "UDS"), and adding or deleting a user definition with its datum and
// ellipsoid. A short-lived value: set a key, ask, discard. Results 1 and 0 mean success and
// failure. Keys and groups compare without regard to case.
//
// A user definition is built in the wrapper's own three records (CreateUserDefinition, then the
// projection, datum and ellipsoid parameters by parameter code), checked (CheckDefinition) and
// saved; the parameter lists give each parameter's code, caption, value kind (see CGeocsField)
// and, for a system the library can set up, its value.
#include "platform/framework/CString.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    bool HasRecords() const { return m_system != nullptr; }
    int SaveToDictionary(CString* error);
    int DeleteFromDictionary(CString* error);

    static int FlushSystemCache();
    static int GetProjectionKeyName(int code, CString* text);
    static int GetProjectionDescription(int code, CString* text);
    static int GetDatumMethodName(int code, CString* text);

    // The definition builder: fresh records with the user defaults, the key (a colon appended
    // when it has none) in the system, datum and ellipsoid. 0 with a message and the parameter
    // code (11 key, 13 description) when the key or description cannot be used.
    int CreateUserDefinition(const CString& key, const CString& description, CString* error = nullptr,
                             int* errorCode = nullptr);
    int SetProjectionParameters(int projection, const std::vector<int>& codes,
                                const std::vector<double>& values);
    int SetDatumParameters(int method, const std::vector<int>& codes, const std::vector<double>& values);
    int SetEllipsoidParameters(const std::vector<int>& codes, const std::vector<double>& values);
    // Every wrong field by parameter code with a message, the two lists parallel; 1 when none.
    int CheckDefinition(std::vector<int>& codes, std::vector<CString>& messages);
    // The codes of datum parameters beyond their limits (at most 10); the count written.
    int CheckDatumParameters(int method, int* codes) const;
    int CheckEllipsoid(int* code) const;
    static int MapCheckError(int number, int* code);
    static int IsSupportedDatumMethod(int method);
    static int IsSupportedProjection(int projection);
    static int ListDatumMethods(std::vector<int>& codes, std::vector<CString>& names);
    static int ListProjections(std::vector<int>& codes, std::vector<CString>& descriptions);

    // Parameter lists for the details dialog and the reports. Values are appended only when
    // system is given and the library can set it up.
    struct ParameterList {
        std::vector<int> codes;
        std::vector<CString> captions;
        std::vector<double> values;
        std::vector<int> kinds;
    };
    int GetProjectionParameters(CGeoCoordSys* system, int projection, ParameterList& list);
    int GetDatumParameters(CGeoCoordSys* system, int method, ParameterList& list);
    int GetEllipsoidParameters(CGeoCoordSys* system, ParameterList& list);

    // One record of a user coordinate-system file: the dictionaries' current system, datum and
    // ellipsoid of the stored key appended to out; 0 (with the reason) when one is missing.
    int WriteRecord(std::string& out, CString* error = nullptr);
    // Reads one record (layout 0 current, 1 earlier) from the front of data into fresh records and
    // consumes it; 0 when data holds less than a whole record. Text fields are cut at their
    // width; nothing in the record is trusted beyond that (see CheckImportedRecord).
    int ReadRecord(std::string_view& data, int layout);
    // Whether a record read from a file may go into the dictionaries; 0 with the reason.
    int CheckImportedRecord(CString* reason);

    const cs_Csdef_* GetSystemRecord() const { return m_system.get(); }
    const cs_Dtdef_* GetDatumRecord() const { return m_datum.get(); }
    const cs_Eldef_* GetEllipsoidRecord() const { return m_ellipsoid.get(); }

private:
    void ensureFolder();
    const cs_Csprm_* lookUpSelf();
    void allocateRecords();

    CString m_dictionaryFolder;
    CString m_keyName;
    std::unique_ptr<cs_Csdef_> m_system;
    std::unique_ptr<cs_Dtdef_> m_datum;
    std::unique_ptr<cs_Eldef_> m_ellipsoid;
    // What ReadRecord saw that the records do not keep.
    int m_readQuadrant = 1;
    bool m_readTextTooLong = false;
};
