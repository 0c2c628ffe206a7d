/*
 * Turns the project's points into KML text and writes it to a file in pieces. Export collects the
 * points, decides between their own ids and running numbers as names, opens the file, and only
 * then calls prepare, which loads the engine, system and units that the conversions use. Each
 * batch goes through appendPlacemarks to appendPlacemark, which scales to metres, converts through
 * ToGeodetic and appends to one shared text. That text is written between batches once it is large
 * enough, and the rest goes out with the tail.
 */
#include "program/exchange/kml/KmlFile.h"

#include "platform/system/DeviceRoot.h"
#include "program/exchange/kml/CKmlServices.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/StringObject.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kMetres = 1;
// Leaves Document and Folder open; placemarks are appended directly after it, and kTail closes the
// elements in reverse order.
constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                              "<Document>\n"
                              "<Folder>\n"
                              "<name>Points</name>\n"
                              "<description></description>\n";
constexpr const char* kTail = "</Folder>\n</Document>\n</kml>\n";
// Placemarks are gathered and written in pieces of at least this size.
constexpr std::size_t kWriteSize = 1 << 16;
// Points converted under one hold of the engine's lock; the file is written between batches.
constexpr std::size_t kBatchSize = 512;

// The project's points in table order.
std::vector<const CgPoint*> projectPoints() {
    // The pointers are borrowed from the point table, so the list is usable only while the table
    // keeps those points.
    std::vector<const CgPoint*> points;
    const CgPointsQV* group = CKmlServices::Current().GetPointGroup();
    if (!group) return points;
    points.reserve(group->GetPointMap().GetCount());
    group->GetPointMap().ForEach([&](const CString&, const CgPoint* stored) {
        if (stored) points.push_back(stored);
    });
    return points;
}

// Accepts only the ASCII digits 0 to 9, so a sign, a blank or a letter makes the id non-numeric.
bool digitsOnly(const CString& id) {
    return std::all_of(id.str().begin(), id.str().end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool allDigitsOnly(const std::vector<const CgPoint*>& points) {
    CString id;
    return std::all_of(points.begin(), points.end(), [&id](const CgPoint* point) {
        point->ReadPntId(id);
        return digitsOnly(id);
    });
}

// Room for the longest "%f" of a double, with a sign.
constexpr std::size_t kNumberSize = 320;

// "00" to "99", for writing two digits at a time.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// The value must be 0 to 99, since it indexes the pair table unchecked: 47 copies the characters
// at 94 and 95, "4" and "7".
char* putPair(char* at, std::uint32_t value) {
    std::memcpy(at, &kDigitPairs[2 * value], 2);
    return at + 2;
}

// Writes "%f" of the value at `at` (room for kNumberSize + 1) and gives the end: six decimals rounded
// from the exact binary value, ties to even, as the C library does. Below 2^52 millionths the
// value is rounded as an integer of millionths; in the halfway cases the product's rounding
// error, which fma gives exactly, settles the way.
char* putNumber(char* at, double value, bool plus = false) {
    if (plus && value > 0) *at++ = '+';
    constexpr double kMillion = 1e6;
    constexpr double kExactLimit = 4503599627370496.0; // 2^52
    const double scaled = value * kMillion;
    // The comparison is negated so that NaN, which fails every ordering test, takes this branch
    // along with infinities and values from about 4.5e9 upwards. Beyond the limit a double has no
    // fraction bits left to show a halfway case.
    if (!(std::fabs(scaled) < kExactLimit))
        return std::to_chars(at, at + kNumberSize, value, std::chars_format::fixed, 6).ptr;
    // Under the default rounding mode ties go to the even integer. 0.0078125 scales to exactly
    // 7812.5 and becomes 7812, printed as 0.007812; 0.0234375 scales to 23437.5 and becomes 23438.
    double units = std::nearbyint(scaled);
    // A rest of exactly one half may come from the multiplication having rounded. A positive error
    // means the true product lies above the tie, so a value rounded down must go up; a negative
    // one is the mirror case. With error 0 the tie is real and the even result stays.
    if (const double rest = scaled - units; rest == 0.5 || rest == -0.5) {
        const double error = std::fma(value, kMillion, -scaled);
        if (rest == 0.5 && error > 0) units += 1;
        if (rest == -0.5 && error < 0) units -= 1;
    }
    const auto magnitude = static_cast<std::uint64_t>(std::fabs(units));
    // The sign is taken from the value, not from the rounded magnitude, so -0.0000001 gives
    // "-0.000000", as "%f" does.
    if (std::signbit(value)) *at++ = '-';
    at = std::to_chars(at, at + kNumberSize, magnitude / 1000000).ptr;
    *at++ = '.';
    // Three pairs keep the leading zeros: for 12.045067 the fraction is 45067, written as "04",
    // "50" and "67".
    const auto fraction = std::uint32_t(magnitude % 1000000);
    at = putPair(at, fraction / 10000);
    at = putPair(at, fraction / 100 % 100);
    return putPair(at, fraction % 100);
}

std::string number(double value, bool plus = false) {
    char text[kNumberSize + 1];
    return std::string(text, putNumber(text, value, plus));
}

// As the LandXML writers escape it, in UTF-8; plain ASCII, the usual case, is copied as it is.
void appendEscaped(std::string& text, const CString& value) {
    const std::wstring& wide = value.str();
    const std::size_t at = text.size();
    for (const wchar_t c : wide) {
        // The first character outside plain ASCII, or special in XML, cancels the fast copy.
        // Cutting the text back to its starting length keeps the characters already copied from
        // appearing twice: for "A&B" the "A" is removed before the whole escaped value is
        // appended.
        if (c < 0x20 || c >= 0x7F || c == L'&' || c == L'"' || c == L'\'' || c == L'<' || c == L'>') {
            text.resize(at);
            text += StringObject::MakeValid(value).utf8();
            return;
        }
        text.push_back(char(c));
    }
}

} // namespace

// A null output pointer skips that text, so a caller can ask for just one of them.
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
    // Until prepare has run the engine is null, so the answer is 0 and the outputs stay untouched.
    if (!engine_ || projectSystem_.IsEmpty()) return 0;
    return engine_->ConvertBetweenSystems(projectSystem_, &north, &east, &elevation, geodeticSystem_,
                                          latitude, longitude, height, 1) == CGPSPosition::kConverted
               ? 1
               : 0;
}

void KmlFile::prepare() {
    CKmlServices& services = CKmlServices::Current();
    engine_ = services.GetEngine();
    projectSystem_ = services.GetKnownProjectCoordSys();
    units_ = services.GetUnits();
}

double KmlFile::toMetres(double value) const {
    return units_ ? units_->ConvertLength(value, 0, kMetres) : value;
}

bool KmlFile::appendPlacemark(std::string& text, const CgPoint& point, const CString& name) {
    const double north = point.getNorthing(), east = point.getEasting(), elevation = point.getElevation();
    // Both this check and the conversion come before the first append, so a rejected point leaves
    // no half-written placemark in the shared text.
    if (!defined(north) || !defined(east)) return false;
    const bool withHeight = defined(elevation);
    double latitude = 0, longitude = 0, height = 0;
    // Without an elevation the conversion still needs a number, so 0 goes in and the resulting
    // height is left out of the coordinates below.
    if (!ToGeodetic(toMetres(north), toMetres(east), withHeight ? toMetres(elevation) : 0.0, &latitude,
                    &longitude, &height))
        return false;
    text += "<Placemark>\n<name>";
    appendEscaped(text, name);
    text += "</name>\n<description>";
    appendEscaped(text, point.GetPntDesc());
    text += "</description>\n<Point>\n<coordinates>";
    char coordinates[3 * (kNumberSize + 2)];
    // KML expects longitude before latitude, the reverse of the order ToGeodetic fills them in.
    char* at = putNumber(coordinates, longitude);
    *at++ = ',';
    at = putNumber(at, latitude);
    if (withHeight) {
        *at++ = ',';
        at = putNumber(at, height, true);
    }
    text.append(coordinates, at);
    text += "</coordinates>\n</Point>\n</Placemark>\n";
    return true;
}

void KmlFile::appendPlacemarks(std::string& text, std::span<const CgPoint* const> batch, bool numeric,
                               int& written) {
    // Lives until the function returns, so it covers every conversion of the batch.
    CGPSPosition::ConversionRun run(engine_);
    // One text for every point's name, its room reused.
    CString name;
    for (const CgPoint* point : batch) {
        // The running number advances only when a placemark was appended, so skipped points leave
        // no gap: if the second of three points fails, the others are named 1 and 2.
        if (numeric)
            point->ReadPntId(name);
        else
            name.Format(L"%d", written + 1);
        if (appendPlacemark(text, *point, name))
            ++written;
        else
            ++skipped_;
    }
}

int KmlFile::Export(const CString& path, const CString& projectName) {
    // The count belongs to one export and starts again with each call.
    skipped_ = 0;
    const std::vector<const CgPoint*> points = projectPoints();
    const bool numeric = allDigitsOnly(points);
    if (!numeric)
        CProjectPromptServices::Current().ShowMessage(kTitle,
                                                      L"Point ID must be numerical for KML format. Point ID "
                                                      L"has been converted to numbers only.");
    const auto host = DeviceRoot::ToHost(path.GetString());
    // A path that cannot be mapped or opened returns 0 without a message; the message at the end
    // is only for writes that fail.
    if (!host) return 0;
    std::ofstream out(*host, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    // With no points the file stays empty, without head or tail, and this counts as success once
    // the flush works.
    if (points.empty()) return out.flush() ? 1 : 0;
    prepare();
    std::string text = kHead;
    int written = 0;
    // The loop also ends when the stream has failed, so no more points are converted after a
    // failed write. The text is cleared only after a successful write, and the last batch may be
    // shorter than kBatchSize.
    for (std::size_t at = 0; at < points.size() && out; at += kBatchSize) {
        appendPlacemarks(text, std::span(points).subspan(at, std::min(kBatchSize, points.size() - at)),
                         numeric, written);
        // A failed write shows here or at the end.
        if (text.size() >= kWriteSize && out.write(text.data(), std::streamsize(text.size()))) text.clear();
    }
    if (out) text += kTail;
    if (out) out.write(text.data(), std::streamsize(text.size()));
    // The stream buffers its output, so an error such as a full disk may show only at this flush;
    // success is reported only after it.
    if (out.flush()) return 1;
    CString message;
    message.Format(CLoadStr(kTextWriteFailed).GetString(), projectName.GetString());
    CProjectPromptServices::Current().ShowMessage(kTitle, message);
    return 0;
}
