// The source-table record parser and the GGA builder of the correction source.
#include "program/gnss/framework/G2Internet.h"

#include "program/gnss/framework/G2Codec.h"
#include "program/gnss/framework/G2DataPosition.h"
#include "program/survey/CSurveyUtility.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <cwchar>

namespace {

// Whole degrees and minutes rounded to 8 decimals, a minute value of 60 carried into the degrees.
std::string degreesMinutes(double value, const char* format, char positive, char negative) {
    double whole = std::floor(std::fabs(value));
    double minutes = std::round((std::fabs(value) - whole) * 60.0 * 1e8) / 1e8;
    if (minutes >= 60.0) {
        whole += 1.0;
        minutes = 0.0;
    }
    char text[40];
    std::snprintf(text, sizeof text, format, whole, minutes, value < 0 ? negative : positive);
    return text;
}

int ggaQuality(int solutionType) {
    switch (solutionType) {
    case G2Solution::kCodeDifferential:
        return 2;
    case G2Solution::kFloat:
        return 5;
    case G2Solution::kFixed:
        return 4;
    default:
        return 1;
    }
}

} // namespace

int G2Internet::GetToken(const CString& text, wchar_t separator, int k, CString& out) {
    if (k < 0) return 0;
    const std::wstring_view all = text.view();
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) {
        const std::size_t at = all.find(separator, start);
        if (at == std::wstring_view::npos) return 0;
        start = at + 1;
    }
    const std::size_t end = all.find(separator, start);
    const std::wstring_view field = all.substr(start, end == std::wstring_view::npos ? end : end - start);
    if (field.empty()) return 0;
    out = CString(field);
    return 1;
}

int G2Internet::GetTokenInt(const CString& text, wchar_t separator, int k, long& out) {
    CString field;
    if (GetToken(text, separator, k, field) != 1) return 0;
    out = std::wcstol(field.GetString(), nullptr, 10);
    return 1;
}

int G2Internet::GetTokenDouble(const CString& text, wchar_t separator, int k, double& out) {
    CString field;
    if (GetToken(text, separator, k, field) != 1) return 0;
    out = std::wcstod(field.GetString(), nullptr);
    return 1;
}

int G2Internet::ParseSourcetableEntry(const CString& line, G2DataNTRIPMountpoint& record) {
    CString text = line;
    text.Replace(L"\";\"", L",");
    if (GetToken(text, ';', 1, record.mountPoint) != 1) return 0;
    long number = 0;
    record.nmea = GetTokenInt(text, ';', 11, number) == 1 ? int(number) : 1;
    GetToken(text, ';', 2, record.identifier);
    GetToken(text, ';', 3, record.format);
    GetToken(text, ';', 4, record.formatDetails);
    if (GetTokenInt(text, ';', 5, number) == 1) record.carrier = int(number);
    GetToken(text, ';', 6, record.navigationSystem);
    GetToken(text, ';', 7, record.network);
    GetToken(text, ';', 8, record.country);
    GetTokenDouble(text, ';', 9, record.latitude);
    GetTokenDouble(text, ';', 10, record.longitude);
    if (GetTokenInt(text, ';', 12, number) == 1) record.solution = int(number);
    CString* const rest[] = {&record.generator, &record.compression, &record.authentication,
                             &record.fee,       &record.bitRate,     &record.miscellaneous};
    for (int i = 0; i < 6; ++i)
        GetToken(text, ';', 13 + i, *rest[i]);
    if (record.solution == 1) record.nmea = 1;
    return 1;
}

std::string G2Internet::BuildGGA(double latitude, double longitude, double height, int solutionType,
                                 int satellites, double age, const CString& stationId) {
    // The fix is reported in UTC; a caster computing a virtual station needs that, not local time.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::string correction = ",";
    if (age != -1.0 && !stationId.IsEmpty()) {
        char text[40];
        std::snprintf(text, sizeof text, "%.1f,%04d", age, int(CSurveyUtility::LeadingNumber(stationId)));
        correction = text;
    }
    char sentence[200];
    std::snprintf(sentence, sizeof sentence, "$GPGGA,%02d%02d%02d.00,%s,%s,%d,%02d,2.0,%.3f,M,0.000,M,%s",
                  utc.tm_hour, utc.tm_min, utc.tm_sec,
                  degreesMinutes(latitude, "%02.0f%011.8f,%c", 'N', 'S').c_str(),
                  degreesMinutes(longitude, "%03.0f%011.8f,%c", 'E', 'W').c_str(), ggaQuality(solutionType),
                  satellites, height, correction.c_str());
    std::string text = sentence;
    G2Codec::AppendNMEAChecksum(text);
    return text;
}
