#pragma once
// The coordinate import: points from a delimited text file in one of four layouts (with or
// without a header line; the extended list of id, two plan coordinates, elevation, description,
// note, latitude, longitude, ellipsoidal height and their deviations, or the simple list of the
// first five). Grid coordinates are derived from geodetic columns when the plan columns hold none,
// points are stored through the point store and raw records are written for them.
#include "platform/framework/CString.h"
#include "program/exchange/common/ImportInUse.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CGPSPosition;
class CImportPoints;
class CProgressWnd;
class CSurveyUtility;
class CTDSRaw;
class Pnt;

class CCoordImport {
public:
    enum Layout { kExtendedWithHeader = 0, kExtended = 1, kSimpleWithHeader = 2, kSimple = 3 };
    static constexpr int kDtmByFeature = 1;
    static constexpr int kDefaultRole = 6;

    struct Options {
        int layout = kSimple;
        wchar_t delimiter = L',';
        int role = kDefaultRole;
        int overwrite = 0;
        int writeRaw = 1;
        CString title; // of the questions and messages
    };

    // raw, engine and progress may be null (no raw records, no conversion, no progress).
    CCoordImport(CImportPoints& points, CTDSRaw* raw, CGPSPosition* engine);
    ~CCoordImport();

    // The number of points stored; 0 when the file cannot be opened.
    int ImportFile(const CString& path, const Options& options, CProgressWnd* progress);
    // Raises the automatic-name counter and gives the first free id from "QV_Auto_<counter>" on.
    int MakeAutoName(CString& id);
    // Whether an id with a character above 127 was replaced by an automatic name.
    bool ReplacedIds() const { return replacedIds_; }

private:
    struct Line;
    // False for a line that cannot be stored as it stands (too few fields, a value that is not one
    // number, a zero byte, a failed conversion).
    bool readLine(std::wstring_view text, const std::vector<std::wstring_view>& fields,
                  const Options& options, Line& line);
    static CString restOf(std::wstring_view text, const std::vector<std::wstring_view>& fields, size_t index,
                          wchar_t delimiter);
    void convertGeodetic(const Options& options, Line& line);
    int storeLine(const Options& options, Line& line, int lineNumber);
    // Between the project's length unit and metres.
    double toMetres(double value) const;
    double fromMetres(double value) const;

    CImportPoints& points_;
    CTDSRaw* raw_;
    CGPSPosition* engine_;
    int autoCount_ = 0;
    bool replacedIds_ = false;
    // The dictionaries and the coordinate system are set up once per import: -1 not yet, then
    // the outcome.
    int dictionaryReady_ = -1;
    int coordSysReady_ = -1;
    // What becomes of points whose ids the project holds, asked once a file.
    ImportInUse inUse_;
    // The project's units and coordinate order, looked up once per import.
    const CSurveyUtility* utility_ = nullptr;
    // The id being read, kept from line to line with its buffer.
    CString id_;
};
