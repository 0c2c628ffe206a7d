#pragma once
// One record of the project's point attribute table: the descriptive attributes that points
// share. Each attribute has a value and a has-value flag, and the two are independent.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

#include <cstddef>

class CEPDRecord {
public:
    // Attribute positions, in the order of the flags.
    enum Attribute {
        kDesc,
        kCode,
        kState,
        kPntRef,
        kPointGeometry,
        kDTMAttribute,
        kRole,
        kOID,
        kSurveyOrder,
        kPntSurv,
        kZoneNumber,
        kSurveyHorizontalOrder,
        kSurveyVerticalOrder,
        kNote,
        kAttributeCount
    };

    CEPDRecord() = default;
    CEPDRecord(const CEPDRecord&) = default;
    CEPDRecord& operator=(const CEPDRecord&) = default;
    virtual ~CEPDRecord() = default;

    // All flags and all values equal, whatever the flags say; texts with letter case significant.
    int operator==(const CEPDRecord& other) const;
    size_t Hash() const;

    // Value setters change the flag by the attribute's rule: desc, code and pntRef set it for a
    // non-empty text; the enumerations, OID, surveyOrder and surveyHorizontalOrder always set it;
    // the zone number sets it when not 0; surveyVerticalOrder and note set or clear it by text.
    const CString& EPDR_GetDesc() const { return desc_; }
    void EPDR_SetDesc(const CString& v) { setKeepingFlagWhenEmpty(desc_, kDesc, v); }
    bool EPDR_GetValue_Desc() const { return flags_[kDesc]; }
    void EPDR_SetValue_Desc(bool f) { flags_[kDesc] = f; }

    const CString& EPDR_GetCode() const { return code_; }
    void EPDR_SetCode(const CString& v) { setKeepingFlagWhenEmpty(code_, kCode, v); }
    bool EPDR_GetValue_Code() const { return flags_[kCode]; }
    void EPDR_SetValue_Code(bool f) { flags_[kCode] = f; }

    int EPDR_GetState() const { return state_; }
    void EPDR_SetState(int v) { setAlways(state_, kState, v); }
    bool EPDR_GetValue_State() const { return flags_[kState]; }
    void EPDR_SetValue_State(bool f) { flags_[kState] = f; }

    const CString& EPDR_GetPntRef() const { return pntRef_; }
    void EPDR_SetPntRef(const CString& v) { setKeepingFlagWhenEmpty(pntRef_, kPntRef, v); }
    bool EPDR_GetValue_PntRef() const { return flags_[kPntRef]; }
    void EPDR_SetValue_PntRef(bool f) { flags_[kPntRef] = f; }

    int EPDR_GetPointGeometry() const { return pointGeometry_; }
    void EPDR_SetPointGeometry(int v) { setAlways(pointGeometry_, kPointGeometry, v); }
    bool EPDR_GetValue_PointGeometry() const { return flags_[kPointGeometry]; }
    void EPDR_SetValue_PointGeometry(bool f) { flags_[kPointGeometry] = f; }

    int EPDR_GetDTMAttribute() const { return dtmAttribute_; }
    void EPDR_SetDTMAttribute(int v) { setAlways(dtmAttribute_, kDTMAttribute, v); }
    bool EPDR_GetValue_DTMAttribute() const { return flags_[kDTMAttribute]; }
    void EPDR_SetValue_DTMAttribute(bool f) { flags_[kDTMAttribute] = f; }

    int EPDR_GetRole() const { return role_; }
    void EPDR_SetRole(int v) { setAlways(role_, kRole, v); }
    bool EPDR_GetValue_Role() const { return flags_[kRole]; }
    void EPDR_SetValue_Role(bool f) { flags_[kRole] = f; }

    const CString& EPDR_GetOID() const { return oid_; }
    void EPDR_SetOID(const CString& v) { setAlways(oid_, kOID, v); }
    bool EPDR_GetValue_OID() const { return flags_[kOID]; }
    void EPDR_SetValue_OID(bool f) { flags_[kOID] = f; }

    const CString& EPDR_GetSurveyOrder() const { return surveyOrder_; }
    void EPDR_SetSurveyOrder(const CString& v) { setAlways(surveyOrder_, kSurveyOrder, v); }
    bool EPDR_GetValue_SurveyOrder() const { return flags_[kSurveyOrder]; }
    void EPDR_SetValue_SurveyOrder(bool f) { flags_[kSurveyOrder] = f; }

    int EPDR_GetPntSurv() const { return pntSurv_; }
    void EPDR_SetPntSurv(int v) { setAlways(pntSurv_, kPntSurv, v); }
    bool EPDR_GetValue_PntSurv() const { return flags_[kPntSurv]; }
    void EPDR_SetValue_PntSurv(bool f) { flags_[kPntSurv] = f; }

    UINT EPDR_GetZoneNumber() const { return zoneNumber_; }
    void EPDR_SetZoneNumber(UINT v) { setKeepingFlagWhenEmpty(zoneNumber_, kZoneNumber, v); }
    bool EPDR_GetValue_ZoneNumber() const { return flags_[kZoneNumber]; }
    void EPDR_SetValue_ZoneNumber(bool f) { flags_[kZoneNumber] = f; }

    const CString& EPDR_GetSurveyHorizontalOrder() const { return surveyHorizontalOrder_; }
    void EPDR_SetSurveyHorizontalOrder(const CString& v) {
        setAlways(surveyHorizontalOrder_, kSurveyHorizontalOrder, v);
    }
    bool EPDR_GetValue_SurveyHorizontalOrder() const { return flags_[kSurveyHorizontalOrder]; }
    void EPDR_SetValue_SurveyHorizontalOrder(bool f) { flags_[kSurveyHorizontalOrder] = f; }

    const CString& EPDR_GetSurveyVerticalOrder() const { return surveyVerticalOrder_; }
    void EPDR_SetSurveyVerticalOrder(const CString& v) {
        setFlagByText(surveyVerticalOrder_, kSurveyVerticalOrder, v);
    }
    bool EPDR_GetValue_SurveyVerticalOrder() const { return flags_[kSurveyVerticalOrder]; }
    void EPDR_SetValue_SurveyVerticalOrder(bool f) { flags_[kSurveyVerticalOrder] = f; }

    const CString& EPDR_GetNote() const { return note_; }
    void EPDR_SetNote(const CString& v) { setFlagByText(note_, kNote, v); }
    bool EPDR_GetValue_Note() const { return flags_[kNote]; }
    void EPDR_SetValue_Note(bool f) { flags_[kNote] = f; }

private:
    template <class T> void setAlways(T& field, Attribute a, const T& v) {
        field = v;
        flags_[a] = true;
    }
    template <class T> void setKeepingFlagWhenEmpty(T& field, Attribute a, const T& v) {
        field = v;
        if (v != T()) flags_[a] = true;
    }
    void setFlagByText(CString& field, Attribute a, const CString& v) {
        field = v;
        flags_[a] = !v.IsEmpty();
    }

    bool flags_[kAttributeCount] = {};
    CString desc_;
    CString code_;
    CString pntRef_;
    int state_ = 0;
    int pointGeometry_ = 0;
    int dtmAttribute_ = 0;
    int role_ = 0;
    CString oid_;
    CString surveyOrder_;
    int pntSurv_ = 0;
    UINT zoneNumber_ = 0;
    CString surveyHorizontalOrder_;
    CString surveyVerticalOrder_;
    CString note_;
};
