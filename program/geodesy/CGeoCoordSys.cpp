#include "program/geodesy/CGeoCoordSys.h"

#include "outside/plmap/CsMap.h"
#include "platform/system/Files.h"
#include "program/geodesy/CGeodesyServices.h"

#include <cstring>

namespace {

constexpr int kMessageSize = 260;
constexpr const wchar_t* kMappingFolder = L"\\mapping\\";
constexpr const wchar_t* kDictionaries[] = {L"Rad3_Systems", L"Rad3_Datums", L"Rad3_Ellipsoids"};

CString libraryMessage() {
    char message[kMessageSize] = {};
    CS_errmsg(message, kMessageSize);
    return CString(message);
}

void appendLine(CString& text, const CString& line) {
    if (!text.IsEmpty()) text += L"\r\n";
    text += line;
}

// Adds the library's message of a failed call (result -1); true when it succeeded.
bool noteResult(int result, CString& errors) {
    if (result != -1) return true;
    appendLine(errors, libraryMessage());
    return false;
}

} // namespace

CGeoCoordSys::CGeoCoordSys() = default;
CGeoCoordSys::~CGeoCoordSys() = default;

CGeoCoordSys* CGeoCoordSys::CreateNew() {
    return new CGeoCoordSys();
}

CString CGeoCoordSys::GetKeyName() const {
    return m_system ? CString(m_system->key_nm) : m_keyName;
}

int CGeoCoordSys::SetKeyName(const CString& key) {
    m_keyName = key;
    return 1;
}

CString CGeoCoordSys::SetDictionaryFolder(const CString& folder) {
    const CString previous = m_dictionaryFolder;
    m_dictionaryFolder =
        folder.IsEmpty() ? CGeodesyServices::Current().GetProgramFolder() + kMappingFolder : folder;
    CS_altdr(m_dictionaryFolder.narrow().c_str());
    // Only a read-only dictionary is changed: every wrapper points the library here again.
    for (const wchar_t* name : kDictionaries) {
        const CString path = m_dictionaryFolder + name;
        const DWORD attributes = GetFileAttributes(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            SetFileAttributes(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    return previous;
}

void CGeoCoordSys::ensureFolder() {
    if (m_dictionaryFolder.IsEmpty()) SetDictionaryFolder(CString());
}

int CGeoCoordSys::Exists() {
    ensureFolder();
    cs_Csprm_* block = CS_csloc(GetKeyName().narrow().c_str());
    if (!block) return 0;
    CS_free(block);
    return 1;
}

const cs_Csprm_* CGeoCoordSys::LookUp(const CString& key) {
    ensureFolder();
    return CSbcclu(key.narrow().c_str());
}

const cs_Csprm_* CGeoCoordSys::lookUpSelf() {
    return LookUp(GetKeyName());
}

CString CGeoCoordSys::GetDescription() {
    const cs_Csprm_* block = lookUpSelf();
    return block ? CString(block->csdef.desc_nm) : CString();
}

int CGeoCoordSys::GetDescriptions(CString* system, CString* datum, CString* ellipsoid) {
    const cs_Csprm_* block = lookUpSelf();
    if (!block) return 0;
    if (system) *system = CString(block->csdef.desc_nm);
    if (datum) *datum = CString(block->datum.dt_name);
    if (ellipsoid) *ellipsoid = CString(block->datum.el_name);
    return 1;
}

CString CGeoCoordSys::GetDescriptionText() {
    CString system, datum, ellipsoid;
    if (!GetDescriptions(&system, &datum, &ellipsoid)) return CString();
    return system + L"\r\n" + datum + L"\r\n" + ellipsoid;
}

int CGeoCoordSys::GetProjectionCode() {
    const cs_Csprm_* block = lookUpSelf();
    return block ? block->prj_code : -1;
}

int CGeoCoordSys::GetDatumMethod() {
    const cs_Csprm_* block = lookUpSelf();
    return block ? block->datum.to84_via : -1;
}

int CGeoCoordSys::IsUserDefined() {
    const cs_Csprm_* block = lookUpSelf();
    return !block || strcasecmp(block->csdef.group, "UDS") == 0 ? 1 : 0;
}

void CGeoCoordSys::allocateRecords() {
    m_system = std::make_unique<cs_Csdef_>();
    m_datum = std::make_unique<cs_Dtdef_>();
    m_ellipsoid = std::make_unique<cs_Eldef_>();
}

int CGeoCoordSys::SaveToDictionary(CString* error) {
    if (!m_system || !m_datum || !m_ellipsoid) return 0;
    ensureFolder();
    CString errors;
    // The ellipsoid before the datum that names it, the datum before the system; all attempted.
    bool ok = noteResult(CS_elupd(m_ellipsoid.get(), 0), errors);
    ok = noteResult(CS_dtupd(m_datum.get(), 0), errors) && ok;
    ok = noteResult(CS_csupd(m_system.get(), 0), errors) && ok;
    if (error) *error = errors;
    if (!ok) return 0;
    FlushSystemCache();
    return 1;
}

int CGeoCoordSys::DeleteFromDictionary(CString* error) {
    if (IsUserDefined() != 1) return 0;
    const std::string key = m_keyName.narrow();
    cs_Csdef_* system = CS_csdef(key.c_str());
    cs_Dtdef_* datum = CS_dtdef(key.c_str());
    cs_Eldef_* ellipsoid = CS_eldef(key.c_str());
    CString errors;
    bool ok = !system || noteResult(CS_csdel(system), errors);
    ok = (!datum || noteResult(CS_dtdel(datum), errors)) && ok;
    ok = (!ellipsoid || noteResult(CS_eldel(ellipsoid), errors)) && ok;
    CS_free(system);
    CS_free(datum);
    CS_free(ellipsoid);
    if (error) *error = errors;
    if (!ok) return 0;
    FlushSystemCache();
    return 1;
}

int CGeoCoordSys::FlushSystemCache() {
    CS_csCacheFlush();
    return 1;
}

int CGeoCoordSys::GetProjectionKeyName(int code, CString* text) {
    for (const cs_Prjtab_* entry = cs_Prjtab; entry->end != 0; ++entry) {
        if (entry->code != code) continue;
        if (text) *text = CString(entry->key_nm);
        return 1;
    }
    return 0;
}

int CGeoCoordSys::GetProjectionDescription(int code, CString* text) {
    for (const cs_Prjtab_* entry = cs_Prjtab; entry->end != 0; ++entry) {
        if (entry->code != code) continue;
        if (text) *text = CString(entry->descr);
        return 1;
    }
    return 0;
}

int CGeoCoordSys::GetDatumMethodName(int code, CString* text) {
    CString name = L"NONE";
    for (const cs_DtTypeT_* entry = cs_DtTypeT; entry->code != 0; ++entry)
        if (entry->code == code) {
            name = CString(entry->name);
            break;
        }
    if (text) *text = name;
    return 1;
}
