#pragma once
// The surface screens' view of the application: its current surface, the program INI file's two
// surface settings and the COGO history.
#include "program/roads/CSurfaceMgrServices.h"

class CQuovaleApp;

class AppSurfaceServices : public CSurfaceMgrServices {
public:
    explicit AppSurfaceServices(CQuovaleApp& app) : app_(app) {}
    CString GetCurrentSurface() override;
    void SetCurrentSurface(const CString& name) override;
    int GetSurfaceColours() override;
    int GetPreserveTin() override;
    int SetSurfaceSettings(int colours, int preserve) override;
    void AppendCogoHistory(const CString& text) override;

private:
    CQuovaleApp& app_;
};
