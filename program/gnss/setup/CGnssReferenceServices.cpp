/*
 * Supplies the reference station screens with the texts, parsers and column order of coordinates,
 * either from an installed object or from built-in defaults. Angles are decimal degrees with a
 * hemisphere letter; lengths are metres inside and in the project's unit in every text.
 */
#include "program/gnss/setup/CGnssReferenceServices.h"

#include <atomic>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

std::atomic<CGnssReferenceServices*> g_services{nullptr};

constexpr int kNorth = 0, kEast = 1;

} // namespace

CGnssReferenceServices& CGnssReferenceServices::Current() {
    static CGnssReferenceServices defaults;
    // Installing null brings the defaults back. The installed object is not owned here and has to
    // outlive its users: CGPSDlgRefKnown keeps the reference it gets on construction.
    CGnssReferenceServices* installed = g_services.load();
    return installed ? *installed : defaults;
}

void CGnssReferenceServices::Install(CGnssReferenceServices* services) {
    g_services.store(services);
}

CString CGnssReferenceServices::FormatLatitude(double degrees) {
    // The letter alone carries the sign: -33.5 becomes 33.50000000S, and 0 counts as north.
    return FormatText(L"%.8f%s", std::fabs(degrees), degrees < 0 ? L"S" : L"N");
}

CString CGnssReferenceServices::FormatLongitude(double degrees) {
    return FormatText(L"%.8f%s", std::fabs(degrees), degrees < 0 ? L"W" : L"E");
}

CString CGnssReferenceServices::FormatHeight(double metres) {
    return FormatText(L"%.3f", MetresToProject(metres));
}

namespace {

// The number the text starts with; false when it starts with none.
bool leadingNumber(const CString& text, double& value) {
    const wchar_t* begin = text.GetString();
    wchar_t* end = nullptr;
    const double read = std::wcstod(begin, &end);
    // Trailing text is ignored, so "12.5 m" reads as 12.5, but infinity and NaN are refused. A
    // refusal leaves value untouched.
    if (end == begin || !std::isfinite(read)) return false;
    value = read;
    return true;
}

// A decimal-degree text with its hemisphere letter (negative, or positive) after the number.
int readHemisphere(const CString& text, wchar_t negative, double limit, double& degrees) {
    double value = 0.0;
    if (!leadingNumber(text, value) || std::fabs(value) > limit) return 0;
    // The negative letter wins over the sign: "12.5S" and "-12.5S" both give -12.5. Without it the
    // number's own sign holds.
    const bool other = text.Find(negative) >= 0 || text.Find(wchar_t(std::towlower(negative))) >= 0;
    degrees = other ? -std::fabs(value) : value;
    return 1;
}

} // namespace

int CGnssReferenceServices::ParseLatitude(const CString& text, double& degrees) {
    return readHemisphere(text, L'S', kMaxLatitude, degrees);
}

int CGnssReferenceServices::ParseLongitude(const CString& text, double& degrees) {
    return readHemisphere(text, L'W', kMaxLongitude, degrees);
}

int CGnssReferenceServices::ParseHeight(const CString& text, double& metres) {
    double value = 0.0;
    if (!leadingNumber(text, value)) return 0;
    metres = ProjectToMetres(value);
    return 1;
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
