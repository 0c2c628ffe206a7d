#pragma once
// What the raw data file says about one stored point, as typed fields that the ASCII export and
// the GNSS report reach by their persistent field numbers 1 to 60. A record takes raw lines one at
// a time, gathering epoch, baseline, covariance and note records until a point record completes
// it, can be completed from the project's point, and renders a field or a whole output line in
// the layout of an export format.
#include "platform/framework/CString.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/RawText.h"
#include "program/raw/RawTextFields.h"
#include "shared-library/computation/Pnt.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CgPoint;
class RawFields;

class CRawRecord {
public:
    CRawRecord() = default;

    // Takes one raw line; previous is the record completed last, or null. False only for a line
    // shorter than two characters.
    bool ParseLine(const CString& line, CRawRecord* previous);
    // A line's ASCII bytes read as ParseLine reads them widened, where they are a plain GNSS
    // point record ("GS", "GK"): nearly every line of a large export. False, with the record as
    // it was, for any other line.
    bool ParsePlainGnssPoint(std::string_view line);
    // Completes the record from the project's point; 0 without one. A caller that has read the
    // point's name gives it, so that it is not copied out of the point again.
    int SetFromPoint(const CgPoint* point, const CString* name = nullptr);
    // True once the record was completed from a project point.
    bool HasProjectPoint() const { return projectPoint_; }
    void SetAveragedCoords(double east, double north, double elevation);
    void SetComplete(int flag) { complete_ = flag != 0; }
    int IsComplete() const { return complete_ ? 1 : 0; }
    bool HasTime() const { return !IsEmpty(kTime); }
    // The antenna, the job date, the mount point and the logging rate stay valid for the points
    // that follow.
    void CarryOverFields(const CRawRecord* from);

    // The point id, or with export settings the averaging label.
    CString GetPointName(const RawExportSpec* spec) const;
    // One field as the export writes it; empty without export settings.
    CString GetFieldText(int number, const RawExportSpec* spec) const;
    // One output line; false without export settings, with an unknown delimiter or format.
    bool FormatLine(const RawExportSpec* spec, CString* out);
    // The same line appended to the text; false, with nothing appended, where FormatLine fails.
    bool AppendLine(const RawExportSpec* spec, std::wstring* out);

    // The record code is token 0; a run of commas is one separator. A note's label up to ": "
    // (colon kept) is token 1, the rest is cut at commas.
    static void SplitRecord(const CString& line, std::vector<CString>& tokens);
    static int SplitText(const CString& text, const wchar_t* delimiters, std::vector<CString>& tokens);
    // The trimmed token without its two-character tag (the whole token for an empty tag); true when
    // the tag matches, letter case ignored.
    static bool GetTaggedField(const std::vector<CString>& tokens, int index, const CString& tag,
                               CString* out);
    // "key=value": true when the key matches; a token that is not one pair gives an empty value.
    static bool GetKeyValueField(const std::vector<CString>& tokens, int index, const CString& key,
                                 CString* out);
    // Format 1 gives packed degrees, minutes and seconds "D.MMSSsssss", others "%.11f".
    static CString FormatLatLon(double value, int angularFormat);
    static bool IsLeapYear(int year);
    // GPS week and seconds of week of a UTC instant, with the leap seconds of that day; false
    // before the GPS epoch.
    static bool ToGpsWeekSeconds(int year, int month, int day, int hour, int minute, int second, int* week,
                                 int* seconds);

    // The text fields, in the order of their field numbers 10 to 54, then 59 and 60, then the
    // note of field 6.
    enum Text : unsigned char {
        kLatStdDev,
        kLonStdDev,
        kHgtStdDev,
        kObs,
        kSolution,
        kPDOPMax,
        kSVMin,
        kStdDevH,
        kStdDevV,
        kRefID,
        kRefLat,
        kRefLon,
        kRefHgt,
        kRefFormat,
        kAntDesc,
        kAntTrue,
        kAntMeas,
        kArpV,
        kArpH,
        kNgsId,
        kNgsL1,
        kNgsL2,
        kTime,
        kDate,
        kStartWeek,
        kStartSec,
        kStopWeek,
        kStopSec,
        kKindText,
        kBaselineDX,
        kBaselineDY,
        kBaselineDZ,
        kSatsGps,
        kSatsGlonass,
        kBaselineHP,
        kBaselineVP,
        kCovXX,
        kCovXY,
        kCovXZ,
        kCovYY,
        kCovYZ,
        kCovZZ,
        kInstrumentModel,
        kCovScale,
        kAveragedName,
        kMountPoint,
        kLoggingRate,
        kNote,
        kTextCount
    };
    // A text field; the view lasts until the next change of the record's text fields. The kind's
    // text is no view: it is looked up in the current language when asked for (Get).
    std::wstring_view View(Text field) const;
    CString Get(Text field) const;
    bool IsEmpty(Text field) const { return !texts_.Has(field) && (field != kKindText || kind_ == 0); }
    void Set(Text field, std::wstring_view value);

    // The geodetic position of the record's epoch or project point: latitude and longitude in
    // degrees, ellipsoidal height in metres; UNDEFINED_VALUE where there is none.
    enum Geodetic : unsigned char { kLatitude, kLongitude, kEllHeight };
    double Get(Geodetic axis) const;
    void Set(Geodetic axis, double value);

    RawText PointName;
    double North = UNDEFINED_VALUE, East = UNDEFINED_VALUE, Elev = UNDEFINED_VALUE;
    RawText Description;
    int AveragedCount = 0;

private:
    // The text field of a field number; false for a number without one.
    static bool textOf(int number, Text* field);
    // The averaged coordinates, which few records have, are the bits of their three doubles in an
    // entry of the text block past the text fields, rather than three doubles in every record; so
    // is each geodetic value, which only records of epochs and of geodetic points have.
    static constexpr unsigned kAveragedCoords = kTextCount;
    static constexpr unsigned kFirstGeodetic = kAveragedCoords + 1;
    enum Axis { kNorth, kEast, kElevation };
    double averagedCoord(Axis axis) const;
    bool hasAveraging() const;
    // The record completed by a point record of the kind's text number.
    void complete(UINT kind);
    // A GNSS point record ("GS", "GK") read in one walk where the line has no line ends and each
    // field the record reads carries its tag as given, as nearly all do: the split of every field,
    // and a read through it for each, are most of what a large export's reading costs. False, with
    // the record as it was, for any other line, which the full split reads as it reads all.
    template <class Char> bool readPlainGnssPoint(std::basic_string_view<Char> line, unsigned code);
    void readNote(const std::vector<CString>& tokens);
    void readEpoch(const RawFields& fields);
    void readAveragedPoint(const RawFields& fields, CRawRecord* previous);
    // The coordinates in the project's display order, as the utility gives them.
    void displayCoords(double display[3]) const;
    // display: the line's coordinates in display order, or null where no line was formatted.
    void appendFieldText(int number, const RawExportSpec* spec, const double* display,
                         std::wstring& out) const;
    CString gnssWeekText(int field, int timeMode) const;
    CString gnssSecondsText(int field, int timeMode) const;
    CString gpsTimeText(int field) const;
    CString loggingRateText(int precision) const;

    // The text number of the record kind that completed the record ("GS", "SP", ...), 0 for none
    // or once a kind text was set: looked up only when the kind is read. The kinds' numbers are
    // below 65536.
    std::uint16_t kind_ = 0;
    bool complete_ : 1 = false;
    bool projectPoint_ : 1 = false;
    // A line was formatted: a single field's coordinates are then those of the line.
    bool formatted_ : 1 = false;
    // The record's non-empty text fields in one block.
    RawTextFields texts_;
};
