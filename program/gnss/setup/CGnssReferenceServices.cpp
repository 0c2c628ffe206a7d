#include "program/gnss/setup/CGnssReferenceServices.h"

#include "program/survey/CSurveyUtility.h"

#include <atomic>
#include <cmath>

namespace {

std::atomic<CGnssReferenceServices*> g_services{nullptr};

constexpr int kNorth = 0, kEast = 1;

} // namespace

CGnssReferenceServices& CGnssReferenceServices::Current() {
    static CGnssReferenceServices defaults;
    CGnssReferenceServices* installed = g_services.load();
    return installed ? *installed : defaults;
}

void CGnssReferenceServices::Install(CGnssReferenceServices* services) {
    g_services.store(services);
}

CString CGnssReferenceServices::FormatLatitude(double degrees) {
    return FormatText(L"%.8f%s", std::fabs(degrees), degrees < 0 ? L"S" : L"N");
}

CString CGnssReferenceServices::FormatLongitude(double degrees) {
    return FormatText(L"%.8f%s", std::fabs(degrees), degrees < 0 ? L"W" : L"E");
}

CString CGnssReferenceServices::FormatHeight(double metres) {
    return FormatText(L"%.3f", MetresToProject(metres));
}

double CGnssReferenceServices::ParseLatitude(const CString& text) {
    const double value = CSurveyUtility::LeadingNumber(text);
    return text.Find(L'S') >= 0 || text.Find(L's') >= 0 ? -std::fabs(value) : value;
}

double CGnssReferenceServices::ParseLongitude(const CString& text) {
    const double value = CSurveyUtility::LeadingNumber(text);
    return text.Find(L'W') >= 0 || text.Find(L'w') >= 0 ? -std::fabs(value) : value;
}

double CGnssReferenceServices::ParseHeight(const CString& text) {
    return ProjectToMetres(CSurveyUtility::LeadingNumber(text));
}

CString CGnssReferenceServices::GetCoordLabel(int column) {
    return column == kNorth ? L"North" : column == kEast ? L"East" : L"Elev";
}

CString CGnssReferenceServices::FormatCoordColumn(int column, double north, double east, double elevation) {
    const double metres = column == kNorth ? north : column == kEast ? east : elevation;
    return FormatText(L"%.3f", MetresToProject(metres));
}

void CGnssReferenceServices::UpdateCoordColumn(int column, double metres, double& north, double& east,
                                               double& elevation) {
    (column == kNorth ? north : column == kEast ? east : elevation) = metres;
}
