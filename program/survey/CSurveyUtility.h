#pragma once
// The program's one unit, angle and text utility: conversions between unit codes, the texts of
// lengths, stations, angles, directions, areas and volumes in the project's units, typed-entry
// parsing, point recall, file tests, plane geometry and dates. Every conversion and formatter
// reads settings set 0; a unit argument of 0 means the current unit (the stored one for areas
// and volumes).
//
// Length codes: 1 m, 2 ft, 3 ft-in-sixteenths, 4 US ft, 5 US ft-in-sixteenths, 23 mm, 24 cm,
// 25 in. Angle codes: 6 degrees, 7 degrees and minutes, 8 DMS, 9 latitude, 10 longitude,
// 11 radians, 12 gons, 22 DDD.MMSSss, 26 seconds. Areas 13 to 18, volumes 19 to 21.
// Temperatures 0 Celsius, 1 Fahrenheit, 2 kelvin; pressures 0 mbar, 1 mmHg, 2 inHg.
#include "platform/framework/CString.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

class CgPoint;
class Pnt;

class CSurveyUtility : public CSurveyUtilityBase {
public:
    CSurveyUtility();
    CSurveyUtility(const CSurveyUtility&) = default;
    CSurveyUtility& operator=(const CSurveyUtility&) = default;
    ~CSurveyUtility() override = default;

    // The defaults of both sets: metres, DMS, square and cubic metres, azimuths from north,
    // 1000-unit stations, 3 length decimals, angle precision 0, scale 1, no refraction.
    void ResetSettings();

    // Conversions.
    double ConvertAng(double value, int fromUnit, int toUnit) override;
    double ConvertLength(double value, int fromUnit, int toUnit) const;
    // Negative areas and volumes keep their sign.
    double ConvertArea(double value, int fromUnit, int toUnit) const;
    double ConvertVolume(double value, int fromUnit, int toUnit) const;
    static double ConvertTemperature(double value, int fromUnit, int toUnit);
    static double ConvertPressure(double value, int fromUnit, int toUnit);
    // Into [0, full circle) for the codes 6 to 12; other codes and values that are not finite
    // come back unchanged.
    static double NormalizeAngle(double value, int unit);
    // Into (-half, +half].
    static double NormalizeAngleSigned(double value, int unit);
    // An azimuth in decimal degrees in the project's direction convention.
    double ApplyDirectionConvention(double azimuth) const;
    // Halves go towards plus infinity.
    static double RoundToDecimals(double value, int decimals);
    static bool IsFiniteNumber(double value);

    // Texts. The undefined value and values that are not finite give an empty text.
    static CString FormatDouble(double value, int decimals);
    // The same text appended to out, for writers that build whole lines.
    static void AppendDouble(std::wstring& out, double value, int decimals);
    // A negative precision means set 0's length precision; station 1 asks for station text.
    CString FormatUnitLen(double value, int station, int fromUnit, int toUnit, int precision) override;
    // fromUnit 0 means decimal degrees; direction 1 normalises and, in bearing mode, writes the
    // quadrant. A negative precision means the default (for code 8 a precision index).
    CString FormatUnitAng(double value, int direction, int fromUnit, int toUnit, int precision) override;
    CString FormatUnitArea(double value, int fromUnit, int toUnit) override;
    CString FormatUnitVol(double value, int fromUnit, int toUnit) override;
    // Splits |value| into degrees and, when asked, minutes and seconds; a negative precision
    // leaves the last part unrounded.
    static void SplitDms(double value, int precision, double* sign, double* degrees, double* minutes,
                         double* seconds);
    // Feet, inches and sixteenths (reduced) of |value| in feet.
    static void SplitFeetInches(double value, int* sign, int* feet, int* inches, int* numerator,
                                int* denominator);
    // The leading number of the trimmed text; 0 when the text does not start with one.
    double Parse(const CString& text) override;
    static double LeadingNumber(const CString& text);

    // Typed entries with point recall and one operator. A failure gives 0 (and the error text and,
    // when asked and the text is not empty, a box); callers that store the value use the Try
    // forms, which tell a failure from a typed 0.
    double ParseUnitLen(const CString& text, int fromUnit, int toUnit, int showError, CString* error,
                        int allowRange, int allowOperator) override;
    // fromUnit 0 means the current angle unit, toUnit 0 decimal degrees.
    double ParseUnitAng(const CString& text, int fromUnit, int toUnit, int showError, CString* error,
                        int allowRange, int allowOperator, int noQuadrantDigits) override;
    bool TryParseUnitLen(const CString& text, int fromUnit, int toUnit, int showError, CString* error,
                         int allowRange, int allowOperator, double* value);
    bool TryParseUnitAng(const CString& text, int fromUnit, int toUnit, int showError, CString* error,
                         int allowRange, int allowOperator, int noQuadrantDigits, double* value);

    // Point recall; the point-not-found box shows only when asked and for a non-empty id.
    bool PointExists(const CString& id, int showMessage);
    bool RecallPoint(const CString& id, CgPoint** point, int showMessage);
    bool RecallPnt(const CString& id, Pnt* record, int showMessage);

    // Device paths. The last folder or file found keeps the name as the file system spells it.
    bool FindFolder(const CString& path);
    bool FindFile(const CString& path);
    const CString& GetLastFolderFound() const { return text1_; }
    const CString& GetLastFileFound() const { return text2_; }
    static CString GetFileName(const CString& path);
    static CString GetFileExtension(const CString& path);

    // Byte texts: one byte per character, in the handheld's western code page (a character it
    // cannot hold becomes '?'). The buffer receives at most size - 1 characters and a
    // terminating zero; a size of 0 or below writes nothing. The bytes received are widened one
    // character per byte of the same value, so that any byte a receiver sends comes through.
    static void ToAnsi(const CString& text, char* buffer, int size);
    // A length of 0 reads up to the first zero byte.
    static void FromAnsiBytes(const char* bytes, CString& text, int length);
    static CString FromAnsi(const char* bytes, int length);

    // Plane geometry; degenerate cases give false and leave the outputs unwritten (the count of
    // IntersectCircles becomes 0). Null outputs are skipped.
    static bool CircleCentre(double x1, double y1, double x2, double y2, double x3, double y3, double* cx,
                             double* cy);
    static bool LineIntersection(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                                 double dy, double* x, double* y);
    static bool IntersectLineCircle(double x1, double y1, double x2, double y2, double centreX,
                                    double centreY, double radius, double* firstX, double* firstY,
                                    double* secondX, double* secondY);
    static bool IntersectCircles(double x1, double y1, double r1, double x2, double y2, double r2, int* count,
                                 double* firstX, double* firstY, double* secondX, double* secondY);

    // "yyyy-mm-dd" of an OLE Automation date after the start of GPS time; empty otherwise.
    static CString FormatDateAfterGpsEpoch(double date, bool valid = true);
    // The handheld family whose maker or OEM text names "kv518".
    static bool IsPs236Device();
    // The handheld model whose own radio module the total-station links can switch on (6 to 8);
    // 0 on the devices this program runs on, which have none.
    static int GetHandheldModelCode() { return 0; }

private:
    int lengthUnit(int unit) const { return unit ? unit : GetUnitLen(0); }
    int angleUnit(int unit) const { return unit ? unit : GetUnitAng(0); }
    CString formatLength(double value, int unit, int precision) const;
    CString formatStation(double value, int precision) const;
    CString formatAngle(double value, int unit, int precision) const;
    CString bearingQuadrant(double& value, int unit);
};
