/*
 * Finds the services in force, the installed object or else a default one, and answers the
 * coordinate system and vertical model from the geodesy and calibration services.
 */
#include "program/exchange/CExportServices.h"

#include "program/calibration/CCalibrationServices.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"

#include <atomic>

namespace {

std::atomic<CExportServices*> g_installed{nullptr};

} // namespace

CExportServices& CExportServices::Current() {
    static CExportServices defaults;
    CExportServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

void CExportServices::Install(CExportServices* services) {
    // Only the pointer is kept, so the object must live until another or null is installed.
    g_installed.store(services);
}

CString CExportServices::GetProjectCoordSys() {
    return CGeodesyServices::Current().GetProjectCoordSys();
}

CString CExportServices::GetVerticalModelText() {
    CGeodesyServices& geodesy = CGeodesyServices::Current();
    CString text;
    // Without a conversion engine the text stays empty.
    if (CGPSPosition* engine = CCalibrationServices::Current().GetEngine())
        engine->GetVerticalModelText(geodesy.GetVerticalModelKind(), geodesy.GetGeoidName(),
                                     geodesy.GetProjectCoordSys(), 0, &text);
    return text;
}
