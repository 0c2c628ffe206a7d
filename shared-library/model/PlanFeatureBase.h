#pragma once
// What plan features and their groups share: name, description and state, present when the text
// is not empty or the state not 0. The LandXML writers are the main program's subclasses.
#include "shared-library/model/Object.h"

class PlanFeatureBase : public Object {
public:
    ~PlanFeatureBase() override = default;

    // No attribute is read; the graphics segment is made when one is wanted.
    void OnStartElement(const wchar_t* const* attrs);
    void OnEndElement(const wchar_t* text) {}

    virtual CString getName() const { return name_; }
    virtual void setName(const CString& name) { name_ = name; }
    virtual bool hasValue_Name() const { return !name_.IsEmpty(); }
    virtual void resetValue_Name() { name_.Empty(); }
    virtual CString getDesc() const { return desc_; }
    virtual void setDesc(const CString& desc) { desc_ = desc; }
    virtual bool hasValue_Desc() const { return !desc_.IsEmpty(); }
    virtual void resetValue_Desc() { desc_.Empty(); }
    virtual int getState() const { return state_; }
    virtual void setState(int state) { state_ = state; }
    virtual bool hasValue_State() const { return state_ != 0; }
    virtual void resetValue_State() { state_ = 0; }

protected:
    explicit PlanFeatureBase(Object* parent);
    PlanFeatureBase(const PlanFeatureBase&) = default;
    PlanFeatureBase& operator=(const PlanFeatureBase&) = default;

private:
    CString name_;
    CString desc_;
    int state_ = 0;
};
