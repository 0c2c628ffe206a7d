#pragma once
// The engine's services naming a chosen project system, in place for the object's life: a test
// whose code sets the engine up again (InitCoordSys) gets that system.
#include "program/geodesy/CGeodesyServices.h"

class ProjectCoordSys : public CGeodesyServices {
public:
    explicit ProjectCoordSys(const CString& key) : key_(key) { CGeodesyServices::Install(this); }
    ~ProjectCoordSys() override { CGeodesyServices::Install(nullptr); }
    ProjectCoordSys(const ProjectCoordSys&) = delete;
    ProjectCoordSys& operator=(const ProjectCoordSys&) = delete;

    CString GetProjectCoordSys() override { return key_; }
    void SetKey(const CString& key) { key_ = key; }

private:
    CString key_;
};
