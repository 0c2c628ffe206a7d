#pragma once
// The road editors' view of the application: the program INI file's "DynamicHorizontal" (kept
// for the stake manager until it is built); the element editors and pick tools keep the defaults.
#include "program/roads/CRoadEditorServices.h"

class CQuovaleApp;

class AppRoadEditorServices : public CRoadEditorServices {
public:
    explicit AppRoadEditorServices(CQuovaleApp& app) : app_(app) {}
    int DynamicHorizontal() override;

private:
    CQuovaleApp& app_;
};
