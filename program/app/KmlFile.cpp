#include "program/app/KmlFile.h"

#include "platform/system/DeviceRoot.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/projectmodel/CProjectPrompts.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/ui/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/StringObject.h"

#include <charconv>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMetres = 1;
constexpr const wchar_t* kGeodetic = L"LL84";
constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                              "<Document>\n"
                              "<Folder>\n"
                              "<name>Points</name>\n"
                              "<description></description>\n";
constexpr const char* kTail = "</Folder>\n</Document>\n</kml>\n";

// The project's points in table order.
std::vector<Pnt> projectPoints() {
    std::vector<Pnt> points;
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CSvPnts* store = doc ? doc->GetPoints() : nullptr;
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    if (!group) return points;
    points.reserve(group->GetPointMap().GetCount());
    group->GetPointMap().ForEach([&](const CString&, CgPoint* stored) {
        if (!stored) return;
        Pnt point;
        stored->getPnt(&point);
        points.push_back(point);
    });
    return points;
}

bool digitsOnly(const CString& id) {
    return id.SpanIncluding(L"1234567890").GetLength() == id.GetLength();
}

bool allDigitsOnly(const std::vector<Pnt>& points) {
    for (const Pnt& point : points)
        if (!digitsOnly(point.GetIdTxt())) return false;
    return true;
}

// As "%f" gives it; a value above 0 with a leading "+" when asked.
std::string number(double value, bool plus = false) {
    char text[400];
    char* at = text;
    if (plus && value > 0) *at++ = '+';
    const auto end = std::to_chars(at, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, end.ptr);
}

} // namespace

void KmlFile::FormatCoordinates(double latitude, double longitude, double height, CString* latitudeText,
                                CString* longitudeText, CString* heightText) {
    if (latitudeText) *latitudeText = CString::FromUtf8(number(latitude));
    if (longitudeText) *longitudeText = CString::FromUtf8(number(longitude));
    if (heightText) *heightText = CString::FromUtf8(number(height, true));
}

int KmlFile::AreAllPointIdsNumeric() {
    return allDigitsOnly(projectPoints()) ? 1 : 0;
}

int KmlFile::ToGeodetic(double north, double east, double elevation, double* latitude, double* longitude,
                        double* height) {
    if (!engine_ || projectSystem_.IsEmpty()) return 0;
    return engine_->ConvertBetweenSystems(projectSystem_, &north, &east, &elevation, kGeodetic, latitude,
                                          longitude, height, 1) == CGPSPosition::kConverted
               ? 1
               : 0;
}

void KmlFile::prepare() {
    CQuovaleApp* app = CQuovaleApp::Current();
    engine_ = app ? app->GetEngine() : nullptr;
    int unknown = 0;
    projectSystem_ = app ? app->GetProjectCoordSys(&unknown) : CString();
    if (unknown) projectSystem_.Empty();
    units_ = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
}

double KmlFile::toMetres(double value) const {
    return units_ ? units_->ConvertLength(value, 0, kMetres) : value;
}

std::string KmlFile::placemark(const Pnt& point, const CString& name) {
    if (!defined(point.north) || !defined(point.east)) return std::string();
    const bool withHeight = defined(point.elev);
    double latitude = 0, longitude = 0, height = 0;
    if (!ToGeodetic(toMetres(point.north), toMetres(point.east), withHeight ? toMetres(point.elev) : 0.0,
                    &latitude, &longitude, &height))
        return std::string();
    std::string text = "<Placemark>\n<name>" + StringObject::MakeValid(name).utf8() +
                       "</name>\n<description>" + StringObject::MakeValid(point.GetDesc()).utf8() +
                       "</description>\n<Point>\n<coordinates>" + number(longitude) + "," + number(latitude);
    if (withHeight) text += "," + number(height, true);
    return text + "</coordinates>\n</Point>\n</Placemark>\n";
}

int KmlFile::Export(const CString& path, const CString& projectName) {
    skipped_ = 0;
    const std::vector<Pnt> points = projectPoints();
    const bool numeric = allDigitsOnly(points);
    if (!numeric)
        CProjectPrompts::Current().ShowMessage(kTitle, L"Point ID must be numerical for KML format. Point ID "
                                                       L"has been converted to numbers only.");
    const auto host = DeviceRoot::ToHost(path.GetString());
    if (!host) return 0;
    std::ofstream out(*host, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    if (points.empty()) return out.flush() ? 1 : 0;
    prepare();
    out << kHead;
    int written = 0;
    for (const Pnt& point : points) {
        CString name;
        if (numeric)
            name = point.GetIdTxt();
        else
            name.Format(L"%d", written + 1);
        const std::string text = placemark(point, name);
        if (text.empty()) {
            ++skipped_;
            continue;
        }
        // A failed write shows once the stream's buffer goes to the file, and at the end.
        if (!out.write(text.data(), std::streamsize(text.size()))) break;
        ++written;
    }
    if (out) out << kTail;
    if (out.flush()) return 1;
    CString message;
    message.Format(CLoadStr(kTextWriteFailed).GetString(), projectName.GetString());
    CProjectPrompts::Current().ShowMessage(kTitle, message);
    return 0;
}
