#pragma once
// The project's point attribute table. Points hold an index into it; records are never changed,
// moved or removed while the table lives, and no two are equal, so points with equal attributes
// share one record. A write builds a changed copy, reuses an equal record or appends the copy,
// and hands the point the new index.
//
// Index -1: no record yet (reads give defaults and clear flags). 0: the default record.
#include "shared-library/model/CEPDRecord.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

// A point's record as several writes change it (CEPDManager::EPDM_Edit): each value applies as
// its own EPDM_Set would, so a value equal to the record's changes nothing, its flag included.
class CEPDEdit {
public:
    explicit CEPDEdit(const CEPDRecord& from) : record_(from) {}
    const CEPDRecord& Record() const { return record_; }

    void Desc(const CString& v) { apply(&CEPDRecord::EPDR_GetDesc, &CEPDRecord::EPDR_SetDesc, v); }
    void Code(const CString& v) { apply(&CEPDRecord::EPDR_GetCode, &CEPDRecord::EPDR_SetCode, v); }
    void State(int v) { apply(&CEPDRecord::EPDR_GetState, &CEPDRecord::EPDR_SetState, v); }
    void PntRef(const CString& v) { apply(&CEPDRecord::EPDR_GetPntRef, &CEPDRecord::EPDR_SetPntRef, v); }
    void PointGeometry(int v) {
        apply(&CEPDRecord::EPDR_GetPointGeometry, &CEPDRecord::EPDR_SetPointGeometry, v);
    }
    void DTMAttribute(int v) {
        apply(&CEPDRecord::EPDR_GetDTMAttribute, &CEPDRecord::EPDR_SetDTMAttribute, v);
    }
    void Role(int v) { apply(&CEPDRecord::EPDR_GetRole, &CEPDRecord::EPDR_SetRole, v); }
    void OID(const CString& v) { apply(&CEPDRecord::EPDR_GetOID, &CEPDRecord::EPDR_SetOID, v); }
    void SurveyOrder(const CString& v) {
        apply(&CEPDRecord::EPDR_GetSurveyOrder, &CEPDRecord::EPDR_SetSurveyOrder, v);
    }
    void PntSurv(int v) { apply(&CEPDRecord::EPDR_GetPntSurv, &CEPDRecord::EPDR_SetPntSurv, v); }
    void ZoneNumber(UINT v) { apply(&CEPDRecord::EPDR_GetZoneNumber, &CEPDRecord::EPDR_SetZoneNumber, v); }
    void SurveyHorizontalOrder(const CString& v) {
        apply(&CEPDRecord::EPDR_GetSurveyHorizontalOrder, &CEPDRecord::EPDR_SetSurveyHorizontalOrder, v);
    }
    void SurveyVerticalOrder(const CString& v) {
        apply(&CEPDRecord::EPDR_GetSurveyVerticalOrder, &CEPDRecord::EPDR_SetSurveyVerticalOrder, v);
    }
    void Note(const CString& v) { apply(&CEPDRecord::EPDR_GetNote, &CEPDRecord::EPDR_SetNote, v); }

private:
    template <class Get, class Set, class T> void apply(Get get, Set set, const T& v) {
        if (!((record_.*get)() == v)) (record_.*set)(v);
    }

    CEPDRecord record_;
};

class CEPDManager {
public:
    CEPDManager();
    CEPDManager(const CEPDManager&) = delete;
    CEPDManager& operator=(const CEPDManager&) = delete;
    virtual ~CEPDManager();

    // Empties the table down to the default record.
    void InitEPDManager();
    void DeleteContents();
    unsigned GetRecordCount() const { return unsigned(records_.size()); }
    // Owned by the table; null outside it.
    CEPDRecord* GetRecord(int position) const;
    // The first position holding a record equal to the given one, or -1.
    int FindRecord(const CEPDRecord& record) const;

    // Reads: a value outside the table is the default; a flag is false for -1 and true for any
    // other index outside the table. Writes: 1 on success; 0 for a null index, or for an index
    // outside the table, which is then set to 0 without applying anything.
    // Several writes to one point's record stored as one: edits changes a copy of the record, and
    // only the record it ends on is looked up and stored, not the ones between. Results and index
    // rules as for a single write.
    int EPDM_Edit(int* i, const std::function<void(CEPDEdit&)>& edits);
    // As EPDM_Edit, for edits that follow from the starting record and the key alone (a reader's
    // key: the bytes it reads the values from). The same key from the same record as a recent
    // keyed edit gives that edit's record again without the edits being run: a table of many
    // points holds few combinations of attributes.
    int EPDM_Edit(int* i, std::string_view key, const std::function<void(CEPDEdit&)>& edits);

    CString EPDM_GetDesc(int i) const { return value(i, &CEPDRecord::EPDR_GetDesc); }
    bool EPDM_GetValue_Desc(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_Desc); }
    int EPDM_SetDesc(int* i, CString v) {
        return write(i, &CEPDRecord::EPDR_GetDesc, &CEPDRecord::EPDR_SetDesc, v);
    }
    int EPDM_SetValue_Desc(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_Desc, &CEPDRecord::EPDR_SetValue_Desc, f);
    }

    CString EPDM_GetCode(int i) const { return value(i, &CEPDRecord::EPDR_GetCode); }
    bool EPDM_GetValue_Code(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_Code); }
    int EPDM_SetCode(int* i, CString v) {
        return write(i, &CEPDRecord::EPDR_GetCode, &CEPDRecord::EPDR_SetCode, v);
    }
    int EPDM_SetValue_Code(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_Code, &CEPDRecord::EPDR_SetValue_Code, f);
    }

    int EPDM_GetState(int i) const { return value(i, &CEPDRecord::EPDR_GetState); }
    bool EPDM_GetValue_State(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_State); }
    int EPDM_SetState(int* i, int v) {
        return write(i, &CEPDRecord::EPDR_GetState, &CEPDRecord::EPDR_SetState, v);
    }
    int EPDM_SetValue_State(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_State, &CEPDRecord::EPDR_SetValue_State, f);
    }

    CString EPDM_GetPntRef(int i) const { return value(i, &CEPDRecord::EPDR_GetPntRef); }
    bool EPDM_GetValue_PntRef(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_PntRef); }
    int EPDM_SetPntRef(int* i, CString v) {
        return write(i, &CEPDRecord::EPDR_GetPntRef, &CEPDRecord::EPDR_SetPntRef, v);
    }
    int EPDM_SetValue_PntRef(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_PntRef, &CEPDRecord::EPDR_SetValue_PntRef, f);
    }

    int EPDM_GetPointGeometry(int i) const { return value(i, &CEPDRecord::EPDR_GetPointGeometry); }
    bool EPDM_GetValue_PointGeometry(int i) const {
        return flag(i, &CEPDRecord::EPDR_GetValue_PointGeometry);
    }
    int EPDM_SetPointGeometry(int* i, int v) {
        return write(i, &CEPDRecord::EPDR_GetPointGeometry, &CEPDRecord::EPDR_SetPointGeometry, v);
    }
    int EPDM_SetValue_PointGeometry(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_PointGeometry, &CEPDRecord::EPDR_SetValue_PointGeometry,
                     f);
    }

    int EPDM_GetDTMAttribute(int i) const { return value(i, &CEPDRecord::EPDR_GetDTMAttribute); }
    bool EPDM_GetValue_DTMAttribute(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_DTMAttribute); }
    int EPDM_SetDTMAttribute(int* i, int v) {
        return write(i, &CEPDRecord::EPDR_GetDTMAttribute, &CEPDRecord::EPDR_SetDTMAttribute, v);
    }
    int EPDM_SetValue_DTMAttribute(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_DTMAttribute, &CEPDRecord::EPDR_SetValue_DTMAttribute, f);
    }

    int EPDM_GetRole(int i) const { return value(i, &CEPDRecord::EPDR_GetRole); }
    bool EPDM_GetValue_Role(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_Role); }
    int EPDM_SetRole(int* i, int v) {
        return write(i, &CEPDRecord::EPDR_GetRole, &CEPDRecord::EPDR_SetRole, v);
    }
    int EPDM_SetValue_Role(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_Role, &CEPDRecord::EPDR_SetValue_Role, f);
    }

    CString EPDM_GetOID(int i) const { return value(i, &CEPDRecord::EPDR_GetOID); }
    bool EPDM_GetValue_OID(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_OID); }
    int EPDM_SetOID(int* i, CString v) {
        return write(i, &CEPDRecord::EPDR_GetOID, &CEPDRecord::EPDR_SetOID, v);
    }
    int EPDM_SetValue_OID(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_OID, &CEPDRecord::EPDR_SetValue_OID, f);
    }

    CString EPDM_GetSurveyOrder(int i) const { return value(i, &CEPDRecord::EPDR_GetSurveyOrder); }
    bool EPDM_GetValue_SurveyOrder(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_SurveyOrder); }
    int EPDM_SetSurveyOrder(int* i, CString v) {
        return write(i, &CEPDRecord::EPDR_GetSurveyOrder, &CEPDRecord::EPDR_SetSurveyOrder, v);
    }
    int EPDM_SetValue_SurveyOrder(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_SurveyOrder, &CEPDRecord::EPDR_SetValue_SurveyOrder, f);
    }

    int EPDM_GetPntSurv(int i) const { return value(i, &CEPDRecord::EPDR_GetPntSurv); }
    bool EPDM_GetValue_PntSurv(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_PntSurv); }
    int EPDM_SetPntSurv(int* i, int v) {
        return write(i, &CEPDRecord::EPDR_GetPntSurv, &CEPDRecord::EPDR_SetPntSurv, v);
    }
    int EPDM_SetValue_PntSurv(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_PntSurv, &CEPDRecord::EPDR_SetValue_PntSurv, f);
    }

    UINT EPDM_GetZoneNumber(int i) const { return value(i, &CEPDRecord::EPDR_GetZoneNumber); }
    bool EPDM_GetValue_ZoneNumber(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_ZoneNumber); }
    int EPDM_SetZoneNumber(int* i, UINT v) {
        return write(i, &CEPDRecord::EPDR_GetZoneNumber, &CEPDRecord::EPDR_SetZoneNumber, v);
    }
    int EPDM_SetValue_ZoneNumber(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_ZoneNumber, &CEPDRecord::EPDR_SetValue_ZoneNumber, f);
    }

    CString EPDM_GetSurveyHorizontalOrder(int i) const {
        return value(i, &CEPDRecord::EPDR_GetSurveyHorizontalOrder);
    }
    bool EPDM_GetValue_SurveyHorizontalOrder(int i) const {
        return flag(i, &CEPDRecord::EPDR_GetValue_SurveyHorizontalOrder);
    }
    int EPDM_SetSurveyHorizontalOrder(int* i, CString v) {
        return write(i, &CEPDRecord::EPDR_GetSurveyHorizontalOrder,
                     &CEPDRecord::EPDR_SetSurveyHorizontalOrder, v);
    }
    int EPDM_SetValue_SurveyHorizontalOrder(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_SurveyHorizontalOrder,
                     &CEPDRecord::EPDR_SetValue_SurveyHorizontalOrder, f);
    }

    CString EPDM_GetSurveyVerticalOrder(int i) const {
        return value(i, &CEPDRecord::EPDR_GetSurveyVerticalOrder);
    }
    bool EPDM_GetValue_SurveyVerticalOrder(int i) const {
        return flag(i, &CEPDRecord::EPDR_GetValue_SurveyVerticalOrder);
    }
    int EPDM_SetSurveyVerticalOrder(int* i, CString v) {
        return write(i, &CEPDRecord::EPDR_GetSurveyVerticalOrder, &CEPDRecord::EPDR_SetSurveyVerticalOrder,
                     v);
    }
    int EPDM_SetValue_SurveyVerticalOrder(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_SurveyVerticalOrder,
                     &CEPDRecord::EPDR_SetValue_SurveyVerticalOrder, f);
    }

    CString EPDM_GetNote(int i) const { return value(i, &CEPDRecord::EPDR_GetNote); }
    bool EPDM_GetValue_Note(int i) const { return flag(i, &CEPDRecord::EPDR_GetValue_Note); }
    int EPDM_SetNote(int* i, CString v) {
        return write(i, &CEPDRecord::EPDR_GetNote, &CEPDRecord::EPDR_SetNote, v);
    }
    int EPDM_SetValue_Note(int* i, bool f) {
        return write(i, &CEPDRecord::EPDR_GetValue_Note, &CEPDRecord::EPDR_SetValue_Note, f);
    }

private:
    bool inTable(int index) const { return index >= 0 && size_t(index) < records_.size(); }

    template <class Get>
    std::decay_t<std::invoke_result_t<Get, const CEPDRecord&>> value(int index, Get get) const {
        static const CEPDRecord none;
        return inTable(index) ? (records_[size_t(index)].get()->*get)() : (none.*get)();
    }
    bool flag(int index, bool (CEPDRecord::*get)() const) const {
        if (index == -1) return false;
        return inTable(index) ? (records_[size_t(index)].get()->*get)() : true;
    }
    template <class Get, class Set, class T> int write(int* index, Get get, Set set, const T& v) {
        const CEPDRecord* current = recordToChange(index);
        if (!current) return 0;
        if ((current->*get)() == v) return 1;
        CEPDRecord changed(*current);
        (changed.*set)(v);
        return store(index, changed);
    }
    // The record a write starts from; null (index fixed up as the rules say) when it cannot.
    const CEPDRecord* recordToChange(int* index);
    // Points *index at the record equal to the given one, appending it when there is none.
    int store(int* index, const CEPDRecord& record);

    std::vector<std::unique_ptr<CEPDRecord>> records_;
    // Hash of a record's values to its position; records are unique, so one position per record.
    std::unordered_multimap<size_t, int> positions_;
    // Recent keyed edits: the record each started from and its key, to the record it ended on.
    // Forgotten all at once when full, so that their memory stays bounded.
    static constexpr size_t kKeyedEditsKept = 4096;
    // A key holds a table's attribute fields, some hundreds of bytes: they are hashed eight bytes
    // at a time in four independent lanes, a few times faster than the standard hash's one chain.
    struct KeyHash {
        size_t operator()(std::string_view key) const noexcept;
    };
    std::unordered_map<std::string, int, KeyHash> keyedEdits_;
    // The one last answered, looked at before the map: a table read in order often repeats one
    // point's attributes in the next.
    const std::pair<const std::string, int>* lastKeyed_ = nullptr;
    std::string keyedProbe_; // the start and key of the edit looked up, kept for its room
};
