#pragma once
// The LandXML Project element: name, description, state and features of the project.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/Object.h"

class Project : public Object {
public:
    Project() : Object(nullptr) {}
    // It owns its features; nothing copies a project.
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    void toXml(FStream& stream) const override;
    // Reads name, desc and state from the start tag; an unknown state leaves it as it was.
    void OnStartElement(const wchar_t* const* attrs);

    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    virtual CString getName() const { return name_; }
    virtual void setName(CString name) {
        name_ = std::move(name);
        hasName_ = true;
    }
    virtual bool hasValue_Name() const { return hasName_; }
    virtual void resetValue_Name() { hasName_ = false; }
    virtual CString getDesc() const { return desc_; }
    virtual void setDesc(CString desc) {
        desc_ = std::move(desc);
        hasDesc_ = true;
    }
    virtual bool hasValue_Desc() const { return hasDesc_; }
    virtual void resetValue_Desc() { hasDesc_ = false; }
    virtual int getState() const { return state_; }
    virtual void setState(int state) {
        state_ = state;
        hasState_ = true;
    }
    virtual bool hasValue_State() const { return hasState_; }
    virtual void resetValue_State() { hasState_ = false; }
    // The project's folder; kept in memory only, never written.
    virtual CString getDir() const { return dir_; }
    virtual void setDir(CString dir) {
        dir_ = std::move(dir);
        hasDir_ = true;
    }
    virtual bool hasValue_Dir() const { return hasDir_; }
    virtual void resetValue_Dir() { hasDir_ = false; }

private:
    FeatureCollection features_;
    CString name_;
    bool hasName_ = false;
    CString desc_;
    bool hasDesc_ = false;
    int state_ = 0;
    bool hasState_ = false;
    CString dir_;
    bool hasDir_ = false;
};
