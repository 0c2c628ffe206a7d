// The one-point calibration: a measured WGS84 position on one known local point, rotated by the
// grid convergence there and scaled by the point's grid and elevation factors.
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"
#include "program/calibration/CalibrationTexts.h"
#include "program/calibration/CalibrationUnits.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CMenu1Dlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

namespace {

constexpr unsigned kStorePointFlags = 0x14;
constexpr double kNoConvergence = -360.0;

enum ReferenceStep { kEnterPoint = 0, kChoosePoint = 1, kPickPoint = 2 };

} // namespace

void CTransform::SetReferencePosition(double latitude, double longitude, double height) {
    ReferenceLat = latitude;
    ReferenceLon = longitude;
    ReferenceHeight = height;
}

void CTransform::SetOnePointCalibration(const CString& id, const CString& description, double x, double y,
                                        double z, double latitude, double longitude, double height,
                                        int setScale, int setRotation) {
    Clear(0, 0);
    CCtrlPnt pair;
    pair.ID = id;
    pair.Description = description;
    pair.Local_X = calibration::ToMetres(x);
    pair.Local_Y = calibration::ToMetres(y);
    pair.Local_Z = calibration::ToMetres(z);
    pair.Lat = latitude;
    pair.Lon = longitude;
    pair.Ellipsoid_Elv = height;
    GnssControl.Add(&pair, 0);
    Similarity.Calculate = 1;
    Similarity.Fit(GnssControl);
    CGPSPosition* engine = CCalibrationServices::Current().GetEngine();
    if (setRotation == 1 && engine) {
        const double convergence = engine->GetProjectConvergence(latitude, longitude);
        if (convergence != kNoConvergence) Similarity.Rotation = convergence;
    }
    if (setScale == 1) {
        ScaleModel.Latitude = latitude;
        ScaleModel.Longitude = longitude;
        ScaleModel.Height = height;
        ScaleModel.Method = 2;
        ScaleModel.Compute();
    }
    Type = kTypeSimilarity;
    AllowPointAdjustment = 0;
    Save(CString());
    WriteRawNotes();
}

void CTransform::MatchReferencePosition(const CString& id, const CString& description, double northing,
                                        double easting, double elevation) {
    SetOnePointCalibration(id, description, easting, northing, elevation, ReferenceLat, ReferenceLon,
                           ReferenceHeight, 1, 1);
    CCalibrationServices::Current().ShowMessage(CLoadStr(calibration::kTextReferencePoint),
                                                CLoadStr(calibration::kTextReferenceDone));
}

void CTransform::RunReferencePointStep() {
    CCalibrationServices& services = CCalibrationServices::Current();
    const CString title = CLoadStr(calibration::kTextReferencePoint);
    if (services.Ask(title, CLoadStr(calibration::kTextCalibrateHere), true) != 1) return;
    CMenu1Dlg menu;
    menu.SetTitle(title);
    menu.SetHelpPage(calibration::kReferencePointHelp);
    menu.AddItem(CLoadStr(calibration::kTextEnterLocalPoint), kEnterPoint, 0, 0, 1);
    menu.AddItem(CLoadStr(calibration::kTextChooseFromList), kChoosePoint, 0, 0, 1);
    menu.AddItem(CLoadStr(calibration::kTextPickInMap), kPickPoint, 0, 0, 1);
    if (menu.Run(0) != CMenu1Dlg::kPicked) return;
    Pnt point;
    switch (menu.GetSelectedId()) {
    case kEnterPoint:
        if (services.EditPoint(title, &point, kStorePointFlags) != 1) return;
        if (CTDSRaw* raw = services.GetRawFile()) raw->WriteStorePoint(point);
        services.SaveSettings();
        MatchReferencePosition(point.idTxt, point.desc, point.north, point.east, point.elev);
        break;
    case kChoosePoint:
        if (services.ChoosePoint(&point))
            MatchReferencePosition(point.idTxt, point.desc, point.north, point.east, point.elev);
        break;
    case kPickPoint:
        services.StartPointPick();
        break;
    default:
        break;
    }
}

void CTransform::OnReferencePointPicked(const Pnt* point) {
    CCalibrationServices::Current().StopPointPick();
    if (point) MatchReferencePosition(point->idTxt, point->desc, point->north, point->east, point->elev);
}
