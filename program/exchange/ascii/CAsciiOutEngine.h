#pragma once
// The writer of one user-defined ASCII export. It collects the point records of the raw data file
// (a stored point "SP" never replaces a measured record of its id; a later measured record
// replaces an earlier one) and of the point table (a table point fills its record, or adds one
// when the raw file has none; averaged points follow the averaged-measurements switch), keeps the
// records whose point is in the range and still stored, sorts them by point id as text when the
// format asks (1, 10, 2; letter case ignored; a stable sort) and writes a header and one
// delimited line per record. The format "CST" is the GNSS baseline table instead. The formats
// "Standard" and "Extended" do not read the raw file.
#include "platform/framework/CString.h"

class CAsciiOutSpec;
class CExportPoints;
class CProgressWnd;
class CRawRecordCollection;
class CTextFile;

class CAsciiOutEngine {
public:
    static constexpr UINT kTextCollecting = 16038;
    static constexpr UINT kTextCancelled = 16039;
    static constexpr UINT kTextAddingPoints = 16040;
    static constexpr UINT kTextNotOpened = 16041;
    static constexpr UINT kTextWriting = 16042;
    static constexpr UINT kTextNoRawFile = 16043;
    static constexpr UINT kTextLinesWritten = 22009;
    // The 38 names of the GNSS baseline table, written exactly so.
    static const wchar_t* const kCstHeader;

    CAsciiOutEngine() = default;
    virtual ~CAsciiOutEngine() = default;

    // Writes the file at the device path; 1 when written. message gets the lines-written text
    // whenever the format was found, error the reason of a failure. With neither a format nor a
    // collection or point store nothing is touched.
    int Export(const CString& outputPath, const CString& rawPath, const CAsciiOutSpec* spec,
               const CExportPoints* points, CString* message, CString* error, CProgressWnd* progress);
    static int WriteHeader(const CAsciiOutSpec* spec, CTextFile* file);
    // Reads the raw file's point records into records; 0 (error set) when it cannot be opened.
    // pointsToCome is how many project points are to be added after, for the room to be made.
    static int ReadRawFile(const CString& rawPath, const CAsciiOutSpec* spec, CRawRecordCollection* records,
                           CString* error, int pointsToCome = 0);
    static int AddProjectPoints(CRawRecordCollection* records, const CExportPoints* points,
                                const CAsciiOutSpec* spec);
    // 1 when the point may be exported under the range text (comma-separated names and from-to
    // ranges); with a point store it must be stored under a non-empty name.
    static int IsInRange(const CString& range, const CString& pointId, const CExportPoints* points);
    static int WriteRecords(CTextFile* file, CRawRecordCollection* records, const CAsciiOutSpec* spec,
                            const CExportPoints* points, int* count);

private:
    static bool pump(CProgressWnd* progress, UINT nextText, CString* error);
};
