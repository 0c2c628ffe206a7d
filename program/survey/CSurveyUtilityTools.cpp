// Point recall, file tests, byte texts, plane geometry, dates and the device test.
#include "program/survey/CSurveyUtility.h"

#include "platform/system/Files.h"
#include "platform/system/SystemTime.h"
#include "platform/system/WideText.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>

namespace {

constexpr UINT kTextPoint = 25072;
constexpr UINT kTextPointNotFound = 25073;

void showPointNotFound() {
    CSurveyUtilityServices::Current().ShowMessage(CLoadStr(kTextPoint), CLoadStr(kTextPointNotFound),
                                                  CString());
}

bool lookUp(const CString& id, int showMessage, CgPoint** found) {
    CgPoint* point = CSurveyUtilityServices::Current().GetPoint(id);
    if (point) {
        if (found) *found = point;
        return true;
    }
    if (showMessage == 1 && !id.IsEmpty()) showPointNotFound();
    return false;
}

// The entry the file system finds for a device path, with its name as stored.
bool findEntry(const CString& path, WIN32_FIND_DATA& entry) {
    HANDLE find = FindFirstFile(path.GetString(), &entry);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    return true;
}

bool isFolder(const WIN32_FIND_DATA& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void setIfPresent(double* out, double value) {
    if (out) *out = value;
}

} // namespace

bool CSurveyUtility::PointExists(const CString& id, int showMessage) {
    return lookUp(id, showMessage, nullptr);
}

bool CSurveyUtility::RecallPoint(const CString& id, CgPoint** point, int showMessage) {
    if (!point) return false;
    if (*point && CSurveyUtilityServices::Current().GetPointName(*point) == id) return true;
    return lookUp(id, showMessage, point);
}

bool CSurveyUtility::RecallPnt(const CString& id, Pnt* record, int showMessage) {
    if (!record) return false;
    if (!id.IsEmpty() && record->GetIdTxt() == id) return true;
    CgPoint* point = nullptr;
    if (!lookUp(id, showMessage, &point)) return false;
    CSurveyUtilityServices::Current().FillPnt(point, *record);
    return true;
}

bool CSurveyUtility::FindFolder(const CString& path) {
    text1_.Empty();
    if (path.IsEmpty()) return false;
    CString folder = path;
    if (folder.Right(1) == L"\\") folder = folder.Left(folder.GetLength() - 1);
    WIN32_FIND_DATA entry;
    if (!findEntry(folder, entry) || !isFolder(entry)) return false;
    const int slash = folder.ReverseFind(L'\\');
    if (slash >= 0) text1_ = folder.Left(slash) + L"\\" + entry.cFileName + L"\\";
    return true;
}

bool CSurveyUtility::FindFile(const CString& path) {
    text2_.Empty();
    if (path.IsEmpty()) return false;
    WIN32_FIND_DATA entry;
    if (!findEntry(path, entry) || isFolder(entry)) return false;
    const int slash = path.ReverseFind(L'\\');
    if (slash >= 0) text2_ = path.Left(slash) + L"\\" + entry.cFileName;
    return true;
}

CString CSurveyUtility::GetFileName(const CString& path) {
    const int separator = int(path.str().find_last_of(L"/:\\"));
    return separator < 0 ? path : path.Mid(separator + 1);
}

CString CSurveyUtility::GetFileExtension(const CString& path) {
    const int dot = path.ReverseFind(L'.');
    if (dot < 0) return CString();
    for (int i = dot + 1; i < path.GetLength(); ++i) {
        const wchar_t c = path[i];
        if (c == L'\\' || c == L'/' || std::iswspace(c)) return CString();
    }
    return path.Mid(dot);
}

void CSurveyUtility::ToAnsi(const CString& text, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    const int count = std::min(text.GetLength(), size - 1);
    for (int i = 0; i < count; ++i)
        buffer[i] = pl::sys::ToCp1252(text[i]);
    buffer[count] = '\0';
}

void CSurveyUtility::FromAnsiBytes(const char* bytes, CString& text, int length) {
    text.Empty();
    if (!bytes) return;
    const std::size_t count = length > 0 ? std::size_t(length) : std::strlen(bytes);
    // Into the text's own room: a parser that keeps its text widens every sentence without an
    // allocation.
    pl::sys::FromLatin1(std::string_view(bytes, count), text.str());
}

CString CSurveyUtility::FromAnsi(const char* bytes, int length) {
    CString text;
    FromAnsiBytes(bytes, text, length);
    return text;
}

bool CSurveyUtility::CircleCentre(double x1, double y1, double x2, double y2, double x3, double y3,
                                  double* cx, double* cy) {
    const double d = 2.0 * ((y3 - y2) * (x2 - x1) - (x3 - x2) * (y2 - y1));
    if (d == 0.0) return false;
    const double s2 = (x2 * x2 - x1 * x1) + (y2 * y2 - y1 * y1);
    const double s3 = (x3 * x3 - x1 * x1) + (y3 * y3 - y1 * y1);
    setIfPresent(cx, (s2 * (y3 - y1) - s3 * (y2 - y1)) / d);
    setIfPresent(cy, (s3 * (x2 - x1) - s2 * (x3 - x1)) / d);
    return true;
}

bool CSurveyUtility::LineIntersection(double ax, double ay, double bx, double by, double cx, double cy,
                                      double dx, double dy, double* x, double* y) {
    const double den = (cy - dy) * (ax - bx) - (cx - dx) * (ay - by);
    if (std::fabs(den) <= 1e-8) return false;
    const double p = ax * by - ay * bx;
    const double q = cx * dy - cy * dx;
    setIfPresent(x, (p * (cx - dx) - q * (ax - bx)) / den);
    setIfPresent(y, (p * (cy - dy) - q * (ay - by)) / den);
    return true;
}

bool CSurveyUtility::IntersectLineCircle(double x1, double y1, double x2, double y2, double centreX,
                                         double centreY, double radius, double* firstX, double* firstY,
                                         double* secondX, double* secondY) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double dr2 = dx * dx + dy * dy;
    // Two equal points give no line.
    if (dr2 == 0.0) return false;
    const double D = (x1 - centreX) * (y2 - centreY) - (x2 - centreX) * (y1 - centreY);
    const double disc = radius * radius * dr2 - D * D;
    if (disc < 0.0) return false;
    const double root = std::sqrt(disc);
    const double sgn = dy < 0.0 ? -1.0 : 1.0;
    setIfPresent(firstX, (D * dy + sgn * dx * root) / dr2 + centreX);
    setIfPresent(firstY, (-D * dx + std::fabs(dy) * root) / dr2 + centreY);
    setIfPresent(secondX, (D * dy - sgn * dx * root) / dr2 + centreX);
    setIfPresent(secondY, (-D * dx - std::fabs(dy) * root) / dr2 + centreY);
    return true;
}

bool CSurveyUtility::IntersectCircles(double x1, double y1, double r1, double x2, double y2, double r2,
                                      int* count, double* firstX, double* firstY, double* secondX,
                                      double* secondY) {
    const double d = std::hypot(x2 - x1, y2 - y1);
    if (d > r1 + r2 || d < std::fabs(r1 - r2) || (d == 0.0 && r1 == r2)) {
        if (count) *count = 0;
        return false;
    }
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    // Touching circles can leave a rounding residue below zero under the root.
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const double ux = (x2 - x1) / d;
    const double uy = (y2 - y1) / d;
    const double px = x1 + a * ux;
    const double py = y1 + a * uy;
    setIfPresent(firstX, px + h * uy);
    setIfPresent(firstY, py - h * ux);
    setIfPresent(secondX, px - h * uy);
    setIfPresent(secondY, py + h * ux);
    if (count) *count = d == r1 + r2 ? 1 : 2;
    return true;
}

CString CSurveyUtility::FormatDateAfterGpsEpoch(double date, bool valid) {
    static const double gpsEpoch = [] {
        SYSTEMTIME start;
        start.wYear = 1980;
        start.wMonth = 1;
        start.wDay = 6;
        double variant = 0.0;
        SystemTimeToVariantTime(&start, &variant);
        return variant;
    }();
    if (!valid || !(date > gpsEpoch)) return CString();
    SYSTEMTIME time;
    int year = -1;
    int month = -1;
    int day = -1;
    if (VariantTimeToSystemTime(date, &time)) {
        year = time.wYear;
        month = time.wMonth;
        day = time.wDay;
    }
    CString text;
    text.Format(L"%4d-%02d-%02d", year, month, day);
    return text;
}

bool CSurveyUtility::IsPs236Device() {
    CSurveyUtilityServices& services = CSurveyUtilityServices::Current();
    CString manufacturer = services.GetSystemText(262).Left(255);
    CString oem = services.GetSystemText(258).Left(255);
    manufacturer.MakeLower();
    oem.MakeLower();
    if (manufacturer.GetLength() >= 7 && manufacturer.Find(L"kv518") >= 0) return true;
    return oem.GetLength() >= 6 && oem.Find(L"kv518") >= 0;
}
