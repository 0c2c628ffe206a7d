#pragma once
// A station equation: from its internal station on, the display stations continue at the ahead
// station. It stands in the alignment's list of geometry elements but has no geometry.
#include "shared-library/model/CoordGeomType.h"

class StaEquation : public CoordGeomType {
public:
    explicit StaEquation(Object* parent = nullptr);
    // The copy keeps the source's parent.
    StaEquation(const StaEquation& other);
    StaEquation& operator=(const StaEquation& other);
    int operator==(const StaEquation& other) const;

    int IsValid() const override;
    void toXml(FStream& stream) const override;
    CString GetTypeStr() const override;
    int GetStartStation(AlignmentStation* station) override;
    int GetEndStation(AlignmentStation* station) override { return GetStartStation(station); }

    virtual double getStaAhead() const { return staAhead_; }
    virtual void setStaAhead(double value) { staAhead_ = value; }
    virtual bool hasValue_StaAhead() const;
    virtual void resetValue_StaAhead();
    // The display station just behind the equation, from the equations before it.
    virtual double getStaBack() const;
    virtual bool hasValue_StaBack() const { return hasValue_StaInternal(); }
    virtual double getStaInternal() const { return staInternal_; }
    virtual void setStaInternal(double value) { staInternal_ = value; }
    virtual bool hasValue_StaInternal() const;
    virtual void resetValue_StaInternal();
    virtual CString getDesc() const { return desc_; }
    virtual void setDesc(CString value) { desc_ = std::move(value); }
    virtual bool hasValue_Desc() const { return !desc_.IsEmpty(); }
    virtual void resetValue_Desc() { desc_.Empty(); }

    // Fills the equation from the texts of its element: 1, or 0 with both stations 0.0 when a
    // station text is refused.
    int AssignFromXML(const CString& internal, const CString& ahead, const CString& desc);
    // A station text as the user types it ("12+345.678"): 1 with the value, or 0 with the value
    // 0.0 and, when error is given, the reason.
    static int ConvertStationStr(const CString& text, double* result, CString* error);
    static bool CompareInternalStation_Metric(const StaEquation* a, const StaEquation* b);
    static bool CompareInternalStation_Imperial(const StaEquation* a, const StaEquation* b);
    // Equations draw nothing.
    void DrawInsert() {}

protected:
    Alignment* GetAlignmentFromParent() const override;

private:
    double staInternal_;
    double staAhead_;
    CString desc_;
};
