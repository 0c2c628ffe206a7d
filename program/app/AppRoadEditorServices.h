#pragma once
// The road editors' view of the application: the stake manager's "DynamicHorizontal"; the element
// editors and pick tools keep the defaults.
#include "program/roads/CRoadEditorServices.h"

class CQuovaleApp;

class AppRoadEditorServices : public CRoadEditorServices {
public:
    explicit AppRoadEditorServices(CQuovaleApp& app) : app_(app) {}
    int DynamicHorizontal() override;

private:
    CQuovaleApp& app_;
};
