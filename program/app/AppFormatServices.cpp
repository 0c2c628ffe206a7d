/*
 * Registers one object as the provider of both the KML and the drawing export services, then
 * answers their calls from the application and the current document.
 */
#include "program/app/AppFormatServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/exchange/dxfexport/CDxfExportSettings.h"
#include "program/survey/CSurveyUtility.h"

AppFormatServices::AppFormatServices(CQuovaleApp& app) : app_(app) {
    CKmlServices::Install(this);
    CDxfExportServices::Install(this);
}

AppFormatServices::~AppFormatServices() {
    // The defaults return only while this object is still the installed one, so a provider
    // installed later keeps its place.
    if (&CKmlServices::Current() == this) CKmlServices::Install(nullptr);
    if (&CDxfExportServices::Current() == this) CDxfExportServices::Install(nullptr);
}

const CgPointsQV* AppFormatServices::GetPointGroup() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CSvPnts* store = doc ? doc->GetPoints() : nullptr;
    return store ? store->GetPointGroup() : nullptr;
}

CGPSPosition* AppFormatServices::GetEngine() {
    return app_.GetEngine();
}

CString AppFormatServices::GetKnownProjectCoordSys() {
    int unknown = 0;
    const CString key = app_.GetProjectCoordSys(&unknown);
    // A nonzero flag from the application discards the key, so callers see an empty text instead
    // of an unconfirmed system.
    return unknown ? CString() : key;
}

CSurveyUtility* AppFormatServices::GetUnits() {
    return dynamic_cast<CSurveyUtility*>(app_.UtilBase());
}

void AppFormatServices::ReadSettings(CDxfExportSettings& settings) {
    settings = app_.GetDxfExportSettings();
}

void AppFormatServices::KeepSettings(const CDxfExportSettings& settings) {
    app_.SetDxfExportSettings(settings);
    // Saving straight after the change puts the choices in the settings file without waiting for
    // another save.
    app_.SaveSettings(nullptr);
}
