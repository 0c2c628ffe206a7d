/*
 * Passes the surface screens' requests on to the application and gives the application its two
 * surface dialogs; it keeps no state of its own.
 */
#include "program/app/AppSurfaceServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "program/roads/CSurfaceVolumeDlg.h"

CSurfaceMgrDlg* CQuovaleApp::GetSurfaceMgrDlg() {
    return &CSurfaceMgrDlg::Get();
}

CSurfaceVolumeDlg* CQuovaleApp::GetSurfaceVolumeDlg() {
    return &CSurfaceVolumeDlg::Get();
}

CString AppSurfaceServices::GetCurrentSurface() {
    return app_.GetCurrentSurface();
}

void AppSurfaceServices::SetCurrentSurface(const CString& name) {
    app_.SetCurrentSurface(name);
}

int AppSurfaceServices::GetSurfaceColours() {
    return app_.Settings().surfaceColours;
}

int AppSurfaceServices::GetPreserveTin() {
    return app_.Settings().surfacePreserveTin;
}

int AppSurfaceServices::SetSurfaceSettings(int colours, int preserve) {
    // Any nonzero value is kept as 1, so 2 or -1 reads back as 1. Both flags are set before the
    // single save, whose result is returned.
    app_.Settings().surfaceColours = colours ? 1 : 0;
    app_.Settings().surfacePreserveTin = preserve ? 1 : 0;
    return app_.SaveSettings(nullptr);
}

void AppSurfaceServices::AppendCogoHistory(const CString& text) {
    app_.AppendCogoHistory(text.GetString());
}
