// The calibration's records in the raw data file: the readable note block with the "HA" and
// "VA" records after every completed change, and their replay when no calibration file was
// loaded at project opening.
#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"
#include "program/calibration/CalibrationLimits.h"
#include "program/calibration/CalibrationResult.h"
#include "program/calibration/CalibrationTexts.h"
#include "program/calibration/CalibrationUnits.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <mutex>

namespace {

constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr int kDecimalDegrees = 0;
constexpr int kDegreesForm = 6;
constexpr int kLatitudeForm = 9;
constexpr int kLongitudeForm = 10;
constexpr int kAngleDecimals = 6;
constexpr int kDefaultPrecision = -1;

CSurveyUtility& utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (auto* project = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr) return *project;
    static CSurveyUtility defaults;
    return defaults;
}

// A length in metres as the project shows it.
CString length(double metres) {
    return utility().FormatUnitLen(metres, 0, kMetres, kProjectUnit, kDefaultPrecision);
}

// A length in metres kept in metres, at the project's precision.
CString metresText(double metres) {
    return utility().FormatUnitLen(metres, 0, kMetres, kMetres, kDefaultPrecision);
}

CString angle(double degrees) {
    return utility().FormatUnitAng(degrees, 0, kDecimalDegrees, kDegreesForm, kAngleDecimals);
}

CString latitude(double degrees) {
    return utility().FormatUnitAng(degrees, 0, kDecimalDegrees, kLatitudeForm, kDefaultPrecision);
}

CString longitude(double degrees) {
    return utility().FormatUnitAng(degrees, 0, kDecimalDegrees, kLongitudeForm, kDefaultPrecision);
}

CString yesNo(int flag) {
    return flag == 1 ? L"Yes" : L"No";
}

CString verticalModelText() {
    CGPSPosition* engine = CCalibrationServices::Current().GetEngine();
    CString text;
    if (engine)
        engine->GetVerticalModelText(engine->GetVerticalModelKind(),
                                     CGeodesyServices::Current().GetGeoidName(), engine->GetProjectKey(), 1,
                                     &text);
    return text;
}

} // namespace

void CTransform::writeControlNote(const CCtrlPnt& pair) {
    CTDSRaw* raw = CCalibrationServices::Current().GetRawFile();
    CGPSPosition* engine = CCalibrationServices::Current().GetEngine();
    CString residuals = L",ResidualX=Invalid,ResidualY=Invalid,ResidualZ=Invalid";
    double north = 0, east = 0, elevation = 0;
    if (engine && engine->GeodeticToGrid(pair.Lat, pair.Lon, pair.Ellipsoid_Elv, &north, &east, &elevation) !=
                      CGPSPosition::kFailed) {
        double x = calibration::FromMetres(east), y = calibration::FromMetres(north);
        double z = calibration::FromMetres(elevation);
        CTransScale identity;
        if (TransformPoint(x, y, z, nullptr, &identity) == calibration::kDone)
            residuals = FormatText(L",ResidualX=%s,ResidualY=%s,ResidualZ=%s",
                                   length(calibration::ToMetres(x) - pair.Local_X).GetString(),
                                   length(calibration::ToMetres(y) - pair.Local_Y).GetString(),
                                   length(calibration::ToMetres(z) - pair.Local_Z).GetString());
    }
    raw->WriteNote(FormatText(L"  Control: ID=%s,Horz=%s,Vert=%s", pair.ID.GetString(),
                              yesNo(pair.Use_Horizontal).GetString(), yesNo(pair.Use_Vertical).GetString()) +
                   residuals +
                   FormatText(L",LocalX=%s,LocalY=%s,LocalZ=%s,Lat=%s,Lon=%s,Hgt=%s",
                              length(pair.Local_X).GetString(), length(pair.Local_Y).GetString(),
                              length(pair.Local_Z).GetString(), latitude(pair.Lat).GetString(),
                              longitude(pair.Lon).GetString(), length(pair.Ellipsoid_Elv).GetString()));
}

void CTransform::WriteRawNotes() {
    CTDSRaw* raw = CCalibrationServices::Current().GetRawFile();
    if (!raw) return;
    // One block: no record of another thread between its lines.
    std::lock_guard<std::recursive_mutex> hold(CTDSRaw::GetLock());
    raw->WriteNote(L"Local Transformation");
    if (Type == kTypeSimilarity) {
        const CTransSimilarity& s = Similarity;
        raw->WriteNote(FormatText(
            L"  Similarity: Calculate=%s,CalcScale=%s,CalcSlope=%s,OriginX=%s,OriginY=%s,"
            L"TransX=%s,TransY=%s,Rotation=%s,Scale=%.13f,TransZ=%s,SlopeX=%.6f,SlopeY=%.6f",
            yesNo(s.Calculate).GetString(), yesNo(s.CalculateScale).GetString(),
            yesNo(s.CalculateSlope).GetString(), length(s.OriginX).GetString(), length(s.OriginY).GetString(),
            length(s.TransX).GetString(), length(s.TransY).GetString(), angle(s.Rotation).GetString(),
            s.Scale, length(s.TransZ).GetString(), s.SlopeX, s.SlopeY));
    } else if (Type == kTypeHelmert) {
        const CTransHelmert& h = Helmert;
        raw->WriteNote(FormatText(L"  Helmert: Tx=%s,Ty=%s,Tz=%s,Rx=%s,Ry=%s,Rz=%s,Scale=%.13f",
                                  metresText(h.Tx).GetString(), metresText(h.Ty).GetString(),
                                  metresText(h.Tz).GetString(), angle(h.Rx).GetString(),
                                  angle(h.Ry).GetString(), angle(h.Rz).GetString(), h.Scale));
    } else {
        raw->WriteNote(L"  Transformation not applied");
    }
    for (int i = 0; i < GnssControl.GetCount(); ++i)
        writeControlNote(*GnssControl.GetAt(i));
    const CTransScale& m = ScaleModel;
    raw->WriteNote(FormatText(L"  Scale: Grid=%.13f,Elev=%.13f,Combined=%.13f,Lat=%s,Lon=%s,Hgt=%s",
                              m.ScaleGrid, m.ScaleElev, m.Combined(), latitude(m.Latitude).GetString(),
                              longitude(m.Longitude).GetString(), length(m.Height).GetString()));
    // The raw writer takes the similarity from the published calibration.
    Publish();
    raw->WriteHorizontalAdjust();
    raw->WriteVerticalAdjust(verticalModelText());
}

// Replay.

CCtrlPnt* CTransform::replayedPair(const CString& id, const Pnt& point, CCtrlPnt& fresh) {
    CCtrlPnt* pair = &fresh;
    for (int i = GnssControl.GetCount() - 1; i >= 0; --i)
        if (GnssControl.GetAt(i)->ID == id) pair = GnssControl.GetAt(i);
    pair->ID = point.idTxt;
    pair->Description = point.desc;
    pair->Local_X = calibration::ToMetres(point.east);
    pair->Local_Y = calibration::ToMetres(point.north);
    pair->Local_Z = calibration::ToMetres(point.elev);
    return pair;
}

void CTransform::markReplayed() {
    Type = kTypeSimilarity;
    Similarity.Calculate = 0;
    Save(CString());
}

void CTransform::ReplayControlPoint(const CString& id, int useMode) {
    if (LoadedFromFile == 1) return;
    Pnt point;
    if (!CCalibrationServices::Current().GetProjectPoint(id, &point)) return;
    CCtrlPnt fresh;
    CCtrlPnt* pair = replayedPair(id, point, fresh);
    switch (useMode) {
    case 1:
        pair->Use_Horizontal = 0, pair->Use_Vertical = 0;
        break;
    case 2:
        pair->Use_Horizontal = 0, pair->Use_Vertical = 1;
        break;
    case 3:
        pair->Use_Horizontal = 1, pair->Use_Vertical = 0;
        break;
    case 4:
        pair->Use_Horizontal = 1, pair->Use_Vertical = 1;
        break;
    default:
        break;
    }
    if (pair == &fresh) GnssControl.Add(pair, 0);
    markReplayed();
}

void CTransform::ReplayReferencePosition(const CString& id, double north, double east, double elevation) {
    if (LoadedFromFile == 1) return;
    CCalibrationServices& services = CCalibrationServices::Current();
    Pnt point;
    if (!services.GetProjectPoint(id, &point)) return;
    CCtrlPnt fresh;
    CCtrlPnt* pair = replayedPair(id, point, fresh);
    if (CGPSPosition* engine = services.GetEngine()) {
        engine->InitCoordSys(1, 1);
        double lat = 0, lon = 0, height = 0;
        if (engine->GridToGeodetic(north, east, elevation, &lat, &lon, &height) != CGPSPosition::kFailed)
            pair->Lat = lat, pair->Lon = lon, pair->Ellipsoid_Elv = height;
    }
    if (pair == &fresh) GnssControl.Add(pair, 0);
    markReplayed();
}

void CTransform::ReplayHorizontalAdjust(double north, double east, double transNorth, double transEast,
                                        double rotation, double scale) {
    if (LoadedFromFile == 1) return;
    CTransSimilarity replayed = Similarity;
    replayed.OriginY = north;
    replayed.OriginX = east;
    replayed.TransY = transNorth;
    replayed.TransX = transEast;
    replayed.Rotation = rotation;
    replayed.Scale = scale;
    // A record the calibration file would refuse (a fit once put in force by mistake) stays out.
    if (!calibration::SimilarityInRange(replayed)) return;
    Similarity = replayed;
    markReplayed();
}

void CTransform::ReplayVerticalAdjust(double transZ, double slopeNorth, double slopeEast) {
    if (LoadedFromFile == 1) return;
    if (transZ == 0 && slopeNorth == 0 && slopeEast == 0) return;
    CTransSimilarity replayed = Similarity;
    replayed.TransZ = transZ;
    replayed.SlopeY = slopeNorth;
    replayed.SlopeX = slopeEast;
    if (!calibration::SimilarityInRange(replayed)) return;
    Similarity = replayed;
    markReplayed();
}

void AdjustGnssPoints() {
    CCalibrationServices& services = CCalibrationServices::Current();
    if (services.Ask(calibration::kAdjustTitle, CLoadStr(calibration::kTextAdjustQuestion), false) != 1)
        return;
    if (CTDSRaw* raw = services.GetRawFile()) raw->WriteNote(CLoadStr(calibration::kTextAdjustNote));
    services.ReplayRawFile(4);
    services.ReplayRawFile(3);
    services.ResetOrientation();
    services.RedrawFigures();
}
