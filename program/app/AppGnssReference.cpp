/*
 * Serves the screens that set up a GNSS base or reference point: it formats and reads geodetic and
 * project coordinates, finds, stores and picks points, and records the base setup and the
 * one-point calibration. Text goes through the survey utility when there is one and through the
 * base class otherwise. Picking a point is asynchronous: PickPoint parks a receiver and starts the
 * map tool, and the tool's callback later hands the chosen point to it. The object is installed as
 * the current service for as long as it lives.
 */
#include "program/app/AppGnssReference.h"

#include "platform/framework/FormatArg.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/calibration/CTransform.h"
#include "program/points/CDlgEditPnts.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

namespace {

constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;
constexpr int kDecimalDegrees = 6;
// Angle forms that tell the utility to write and read an angle as a latitude or a longitude.
// Formatting and parsing must use the same one for a shown value to be read back.
constexpr int kLatitudeForm = 9;
constexpr int kLongitudeForm = 10;

constexpr UINT kLatitudeText = 15175, kLongitudeText = 15176;
// Filled in this order: the typed text, the name of the quantity, the lower limit and the upper
// limit.
constexpr const wchar_t* kOutOfRange = L"%s is no %s: it lies from %s to %s.";

// Null when the application's utility is absent or of another type; every caller here tests for
// it.
CSurveyUtility* units(CQuovaleApp& app) {
    return dynamic_cast<CSurveyUtility*>(app.UtilBase());
}

// A latitude or longitude typed in its form: refused with the reader's message when it is no
// angle, and with its range when it lies beyond limit degrees either way.
int readGeodetic(CSurveyUtility& u, const CString& text, int form, double limit, UINT name, double& degrees) {
    double read = 0.0;
    if (typed::Angle(u, text, &read, true, form, kDecimalDegrees, 0) != typed::Taken::Value) return 0;
    // The limit itself is allowed. With a limit of 90, a reading of 90 is taken, while 90.5 is
    // refused with a message giving -90 and 90, and degrees keeps its old value.
    if (std::fabs(read) <= limit) {
        degrees = read;
        return 1;
    }
    CString kind = CLoadStr(name);
    // The name also stands in the middle of the sentence, so it is lowered there; the title keeps
    // its capitals.
    kind.MakeLower();
    CSurveyUtilityServices::Current().ShowMessage(
        CLoadStr(name),
        FormatText(kOutOfRange, text.GetString(), kind.GetString(),
                   u.FormatUnitAng(-limit, 0, kDecimalDegrees, form, -1).GetString(),
                   u.FormatUnitAng(limit, 0, kDecimalDegrees, form, -1).GetString()),
        CString());
    return 0;
}

// The select-point tool's callback takes no context: the pending receiver waits here.
std::function<void(CgPoint*)>& pending() {
    static std::function<void(CgPoint*)> receiver;
    return receiver;
}

void deliver(int, CgPoint* point) {
    // Calls a copy, so a receiver that starts another pick can replace the slot without destroying
    // itself while it runs. The point is passed on as it comes, so the receiver has to deal with
    // null.
    if (auto receiver = pending()) receiver(point);
}

} // namespace

AppGnssReference::AppGnssReference(CQuovaleApp& app) : app_(app) {
    CGnssReferenceServices::Install(this);
}

AppGnssReference::~AppGnssReference() {
    CGnssReferenceServices::Install(nullptr);
}

double AppGnssReference::MetresToProject(double metres) {
    return app_.MetresToProject(metres);
}

double AppGnssReference::ProjectToMetres(double value) {
    return app_.ProjectToMetres(value);
}

CString AppGnssReference::FormatLatitude(double degrees) {
    CSurveyUtility* u = units(app_);
    return u ? u->FormatUnitAng(degrees, 0, kDecimalDegrees, kLatitudeForm, -1)
             : CGnssReferenceServices::FormatLatitude(degrees);
}

CString AppGnssReference::FormatLongitude(double degrees) {
    CSurveyUtility* u = units(app_);
    return u ? u->FormatUnitAng(degrees, 0, kDecimalDegrees, kLongitudeForm, -1)
             : CGnssReferenceServices::FormatLongitude(degrees);
}

// The height comes in metres and is shown in the project unit; ParseHeight goes the other way and
// gives metres back.
CString AppGnssReference::FormatHeight(double metres) {
    CSurveyUtility* u = units(app_);
    return u ? u->FormatUnitLen(metres, 0, kMetres, kProjectUnit, -1)
             : CGnssReferenceServices::FormatHeight(metres);
}

int AppGnssReference::ParseLatitude(const CString& text, double& degrees) {
    CSurveyUtility* u = units(app_);
    return u ? readGeodetic(*u, text, kLatitudeForm, kMaxLatitude, kLatitudeText, degrees)
             : CGnssReferenceServices::ParseLatitude(text, degrees);
}

int AppGnssReference::ParseLongitude(const CString& text, double& degrees) {
    CSurveyUtility* u = units(app_);
    return u ? readGeodetic(*u, text, kLongitudeForm, kMaxLongitude, kLongitudeText, degrees)
             : CGnssReferenceServices::ParseLongitude(text, degrees);
}

int AppGnssReference::ParseHeight(const CString& text, double& metres) {
    CSurveyUtility* u = units(app_);
    if (!u) return CGnssReferenceServices::ParseHeight(text, metres);
    return typed::Length(*u, text, &metres, true, kProjectUnit, kMetres, 0) == typed::Taken::Value ? 1 : 0;
}

CString AppGnssReference::GetCoordLabel(int column) {
    CSurveyUtility* u = units(app_);
    return u ? u->GetCoordLabel(column, 0, 0, 0, 0) : CGnssReferenceServices::GetCoordLabel(column);
}

CString AppGnssReference::FormatCoordColumn(int column, double north, double east, double elevation) {
    CSurveyUtility* u = units(app_);
    if (!u) return CGnssReferenceServices::FormatCoordColumn(column, north, east, elevation);
    // The utility holds the coordinates between the set and the get, so nothing may come between
    // them. They are metres here and are converted to the project unit for display.
    u->SetCoordValue(north, east, elevation);
    return u->GetCoordValue(column, kMetres, kProjectUnit, -1);
}

void AppGnssReference::UpdateCoordColumn(int column, double metres, double& north, double& east,
                                         double& elevation) {
    CSurveyUtility* u = units(app_);
    if (!u) return CGnssReferenceServices::UpdateCoordColumn(column, metres, north, east, elevation);
    // The utility decides which coordinate a column stands for, so all three are passed each time.
    // A column other than 0, 1 or 2 changes nothing.
    if (column == 0) u->UpdateCoordValue0(metres, nullptr, &north, &east, &elevation);
    if (column == 1) u->UpdateCoordValue1(metres, nullptr, &north, &east, &elevation);
    if (column == 2) u->UpdateCoordValue2(metres, nullptr, &north, &east, &elevation);
}

CgPoint* AppGnssReference::FindPoint(const CString& id) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CSvPnts* points = doc ? doc->GetPoints() : nullptr;
    // Without a document, a point list or an id the answer is null, so callers must test it before
    // use.
    return points && !id.IsEmpty() ? points->GetPoint(id) : nullptr;
}

int AppGnssReference::StoreWithDialog(Pnt& point, int flags, const CString& title, CString& storedId) {
    CDlgEditPnts dialog(AfxGetMainWnd());
    const int result = dialog.EditPoint(&point, flags, nullptr, nullptr, title);
    // Set whatever the result, so the id means a stored point only when kStored is returned.
    storedId = point.idTxt;
    return result == 1 ? kStored : kCancelled;
}

int AppGnssReference::WriteBaseSetup(const Pnt* point, double reducedHeight, double measuredHeight,
                                     double latitude, double longitude, double height) {
    CTDSRaw* raw = app_.GetRawFile();
    // Returns 0 when there is no raw file, otherwise the raw file's own result.
    return raw ? raw->WriteBaseSetup(point, reducedHeight, measuredHeight, latitude, longitude, height) : 0;
}

int AppGnssReference::UsesControlPoints() {
    CTransform* t = app_.GetTransform();
    return t ? t->UsesControlPoints() : 0;
}

// East comes before north here, the reverse of FormatCoordColumn; swapping them would compile
// without a word. Without a calibration object the call does nothing.
void AppGnssReference::SetOnePointCalibration(const CString& id, const CString& description, double east,
                                              double north, double elevation, double latitude,
                                              double longitude, double height, int scale, int geoid) {
    if (CTransform* t = app_.GetTransform())
        t->SetOnePointCalibration(id, description, east, north, elevation, latitude, longitude, height, scale,
                                  geoid);
}

int AppGnssReference::PickPoint(const CString& prompt, std::function<void(CgPoint*)> picked) {
    CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!frame) return 0;
    // Parked before the tool starts, so that a callback can find it as soon as the tool is active.
    pending() = std::move(picked);
    frame->ActivateSelectPointTool(1, prompt.GetString(), nullptr, &deliver, 1, nullptr, 0);
    // Tells that the tool was started, not that a point was chosen. Without a main frame the
    // result is 0 and the receiver is never called.
    return 1;
}

void AppGnssReference::EndPointPick() {
    // The leading 0 switches the tool off, and no callback is given. The parked receiver is left
    // in its slot.
    if (CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
}
