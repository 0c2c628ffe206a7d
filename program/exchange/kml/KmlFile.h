#pragma once
// All points of the open project written as KML placemarks for globe and map viewers: named by
// their id, described by their description, placed at their WGS84 position converted from the
// project grid through the program's conversion engine.
#include "platform/framework/CString.h"

#include <span>
#include <string>

class CGPSPosition;
class CSurveyUtility;
class CgPoint;

class KmlFile {
public:
    static constexpr const wchar_t* kTitle = L"KML File Export";
    static constexpr UINT kTextWriteFailed = 25118;

    KmlFile() = default;
    virtual ~KmlFile() = default;

    // 1 when the file was written completely; 0 when it could not be made or a write failed.
    // Points without a position, or whose conversion failed, are left out and counted.
    int Export(const CString& path, const CString& projectName);
    // 1 when every point id is digits only (an empty id counts as digits; so does no point).
    int AreAllPointIdsNumeric();
    // "%f" each; a height above 0 gets a leading "+".
    static void FormatCoordinates(double latitude, double longitude, double height, CString* latitudeText,
                                  CString* longitudeText, CString* heightText);
    int GetSkippedCount() const { return skipped_; }

protected:
    // The point's grid position in metres to latitude, longitude and height; 1 when converted.
    virtual int ToGeodetic(double north, double east, double elevation, double* latitude, double* longitude,
                           double* height);

private:
    // The engine, the project's system and its units, looked up once per export.
    void prepare();
    double toMetres(double value) const;
    // Appends the placemark's lines in UTF-8; false, adding nothing, when the point has no position
    // to give.
    bool appendPlacemark(std::string& text, const CgPoint& point, const CString& name);
    // The batch's placemarks, its conversions under one hold of the engine's lock (the file is
    // written outside it); written counts the placemarks so far, skipped_ the points left out.
    void appendPlacemarks(std::string& text, std::span<const CgPoint* const> batch, bool numeric,
                          int& written);

    int skipped_ = 0;
    CGPSPosition* engine_ = nullptr;
    CString projectSystem_;
    const CString geodeticSystem_ = L"LL84";
    CSurveyUtility* units_ = nullptr;
};
