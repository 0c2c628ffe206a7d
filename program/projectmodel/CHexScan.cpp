/*
 * Turns the settings of one scan into a HeXML Scan element. The setters translate codes, paths and
 * distances into the form they are written in, so writing makes no further checks on them.
 * WriteHeXML() writes the scan's own attributes, has writeDefinition() add the area with its
 * directions, and ends with the point file and a fixed transformation.
 */
#include "program/projectmodel/CHexScan.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/FStream.h"

#include <initializer_list>

namespace {
constexpr double kTolerance = 1e-12;

// The code is the position in the list, so the order of the texts at each call is part of the
// meaning. With the four rates, 3 gives "Adaptive", while 4 and -1 give the fallback.
CString byCode(int code, const std::initializer_list<const wchar_t*>& texts, const wchar_t* other) {
    if (code < 0 || code >= int(texts.size())) return CString(other);
    return CString(texts.begin()[code]);
}

// A horizontal direction in degrees from 0 to under 360.
double horizontalDegrees(double radians) {
    // One turn at most is taken off or added, so the input must lie from -360 to under 720
    // degrees: -90 becomes 270 and 360 becomes 0.
    double degrees = radians * angles::kDegreesPerRadian;
    if (degrees >= 360.0 - kTolerance) degrees -= 360.0;
    // The tolerance keeps a value that the line above brought a hair below 0 from being turned
    // back to nearly 360.
    if (degrees < -kTolerance) degrees += 360.0;
    return degrees;
}
} // namespace

void CHexScan::SetAreaType(int code) {
    areaType_ =
        byCode(code, {L"ScanAreaRectangular", L"ScanAreaFullDome", L"ScanAreaPolygon", L"ScanAreaHzV"}, L"");
}

void CHexScan::SetMode(int code) {
    mode_ = byCode(code, {L"Continuous", L"StopNGo"}, L"");
}

void CHexScan::SetRate(int code) {
    rate_ = byCode(code, {L"Full", L"Middle", L"Low", L"Adaptive"}, L"Invalid");
}

void CHexScan::SetFileName(const CString& path) {
    CString name = path;
    // The folder goes first, so that a dot in a folder name is not taken for the extension. A
    // quoted "C:\Scans.old\a.b.pts" becomes a.b.pts with its closing quote, then a.b.pts, then
    // a.b.
    const int slash = name.ReverseFind(L'\\');
    if (slash > 0) name = name.Mid(slash + 1);
    name.Remove(L'"');
    const int dot = name.ReverseFind(L'.');
    if (dot > 0) name = name.Left(dot);
    fileName_ = name;
}

int CHexScan::storeDistance(double& stored, double distance) {
    // Also refuses NaN.
    if (!(distance >= 0.0 && distance <= kMaxDistance)) {
        // A refused distance also overwrites the earlier one: after 50, an input of 90000.5 leaves
        // 0, not 50. Exactly 90000 is accepted.
        stored = 0.0;
        return 1;
    }
    stored = distance;
    return 0;
}

void CHexScan::AddDirection(double horizontal, double zenith) {
    // Both lists grow together, as writeDefinition() reads them with one index.
    horizontal_.push_back(horizontal);
    zenith_.push_back(zenith);
}

void CHexScan::WriteHeXML(FStream& stream) const {
    using namespace AttributeWriter;
    // The start tag stays open while attributes are added; the ">" must come after the last of
    // them and before the definition.
    stream.write(L"<Scan");
    writeText(stream, L"name", name_);
    writeText(stream, L"State", state_);
    writeText(stream, L"NumberPoints", L"1");
    writeText(stream, L"TimeCreated", timeCreated_);
    writeText(stream, L"TimeModified", timeModified_);
    writeText(stream, L"TimeStarted", timeCreated_);
    writeText(stream, L"TimeEnded", timeModified_);
    writeText(stream, L"PanoramaImage", L"0");
    stream.write(L">");
    writeDefinition(stream);
    stream.write(L"  <landxml:DocFileRef");
    writeText(stream, L"name", fileName_);
    writeText(stream, L"location", L"Scans");
    stream.write(L"/>  <Scan3DTransformation");
    // Zero shifts, zero rotations and scales of 1 make this the identity transformation.
    for (const wchar_t* shift : {L"shiftdX", L"shiftdY", L"shiftdZ"})
        writeDouble(stream, shift, 0.0);
    for (const wchar_t* rotation : {L"rotationX", L"rotationY", L"rotationZ"})
        writeAngle(stream, rotation, 0.0);
    for (const wchar_t* scale : {L"scaleX", L"scaleY", L"scaleZ"})
        writeText(stream, scale, L"1");
    stream.write(L"/></Scan>");
}

void CHexScan::writeDefinition(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<ScanDefinition>");
    // The area's element is named by its type: without a type there is no element to write.
    if (!areaType_.IsEmpty()) {
        stream.write(L"    <");
        stream.write(areaType_.view());
        // The resolutions go out as they were set, while the directions below are converted from
        // radians to degrees first.
        writeAngle(stream, L"AngleResolutionHz", horizontalResolution_);
        writeAngle(stream, L"AngleResolutionV", verticalResolution_);
        writeText(stream, L"ScanMode", mode_);
        writeText(stream, L"ScanRate", rate_);
        writeDouble(stream, L"MinDistance", minDistance_);
        writeDouble(stream, L"MaxDistance", maxDistance_);
        writeText(stream, L"DistanceFilter", filterOn_ ? L"Min_Max" : L"None");
        stream.write(L">");
        for (size_t i = 0; i < horizontal_.size(); ++i) {
            stream.write(L"      <ScanDefPoints");
            writeAngle(stream, L"horizAngle", horizontalDegrees(horizontal_[i]));
            // The zenith angle is converted but not brought into a range, unlike the horizontal
            // one.
            writeAngle(stream, L"zenithAngle", zenith_[i] * angles::kDegreesPerRadian);
            stream.write(L"/>");
        }
        stream.write(L"    </");
        stream.write(areaType_.view());
        stream.write(L">");
    }
    stream.write(L"</ScanDefinition>");
}
