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
#include "shared-library/model/StringObject.h"

#include <fstream>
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
    group->GetPointMap().ForEach([&](const CString& id, CgPoint*) {
        Pnt point;
        if (store->GetPnt(&point, id)) points.push_back(point);
    });
    return points;
}

bool digitsOnly(const CString& id) {
    return id.SpanIncluding(L"1234567890").GetLength() == id.GetLength();
}

double toMetres(double value) {
    CQuovaleApp* app = CQuovaleApp::Current();
    auto* units = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
    return units ? units->ConvertLength(value, 0, kMetres) : value;
}

} // namespace

void KmlFile::FormatCoordinates(double latitude, double longitude, double height, CString* latitudeText,
                                CString* longitudeText, CString* heightText) {
    if (latitudeText) latitudeText->Format(L"%f", latitude);
    if (longitudeText) longitudeText->Format(L"%f", longitude);
    if (heightText) heightText->Format(height > 0 ? L"+%f" : L"%f", height);
}

int KmlFile::AreAllPointIdsNumeric() {
    for (const Pnt& point : projectPoints())
        if (!digitsOnly(point.GetIdTxt())) return 0;
    return 1;
}

int KmlFile::ToGeodetic(double north, double east, double elevation, double* latitude, double* longitude,
                        double* height) {
    CQuovaleApp* app = CQuovaleApp::Current();
    if (!app) return 0;
    int unknown = 0;
    const CString key = app->GetProjectCoordSys(&unknown);
    if (unknown || key.IsEmpty()) return 0;
    return app->GetEngine()->ConvertBetweenSystems(key, &north, &east, &elevation, kGeodetic, latitude,
                                                   longitude, height, 1) == CGPSPosition::kConverted
               ? 1
               : 0;
}

CString KmlFile::placemark(const Pnt& point, const CString& name) {
    if (!defined(point.north) || !defined(point.east)) return CString();
    const bool withHeight = defined(point.elev);
    double latitude = 0, longitude = 0, height = 0;
    if (!ToGeodetic(toMetres(point.north), toMetres(point.east), withHeight ? toMetres(point.elev) : 0.0,
                    &latitude, &longitude, &height))
        return CString();
    CString latitudeText, longitudeText, heightText;
    FormatCoordinates(latitude, longitude, height, &latitudeText, &longitudeText, &heightText);
    CString coordinates = longitudeText + L"," + latitudeText;
    if (withHeight) coordinates += L"," + heightText;
    CString text;
    text.Format(L"<Placemark>\n<name>%s</name>\n<description>%s</description>\n<Point>\n"
                L"<coordinates>%s</coordinates>\n</Point>\n</Placemark>\n",
                StringObject::MakeValid(name).GetString(),
                StringObject::MakeValid(point.GetDesc()).GetString(), coordinates.GetString());
    return text;
}

int KmlFile::Export(const CString& path, const CString& projectName) {
    skipped_ = 0;
    const int numeric = AreAllPointIdsNumeric();
    if (!numeric)
        CProjectPrompts::Current().ShowMessage(kTitle, L"Point ID must be numerical for KML format. Point ID "
                                                       L"has been converted to numbers only.");
    const auto host = DeviceRoot::ToHost(path.GetString());
    if (!host) return 0;
    std::ofstream out(*host, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    const std::vector<Pnt> points = projectPoints();
    if (points.empty()) return out.flush() ? 1 : 0;
    out << kHead;
    int result = 1;
    int written = 0;
    for (const Pnt& point : points) {
        CString name;
        if (numeric)
            name = point.GetIdTxt();
        else
            name.Format(L"%d", written + 1);
        const CString text = placemark(point, name);
        if (text.IsEmpty()) {
            ++skipped_;
            continue;
        }
        out << text.utf8();
        ++written;
        if (out.flush()) continue;
        CString message;
        message.Format(CLoadStr(kTextWriteFailed).GetString(), projectName.GetString());
        CProjectPrompts::Current().ShowMessage(kTitle, message);
        result = 0;
        break;
    }
    out << kTail;
    out.flush();
    return out ? result : 0;
}
