#pragma once
// The rows of the GNSS baseline table "CST": one comma-separated row of 38 columns per GNSS point
// record, the vector from the reference station to the rover with WGS84 geocentric X, Y, Z
// (metres, "%.8f"), the common epochs, the duration and the baseline's quality values. A row
// without a reference position of its own leaves the reference X, Y, Z empty; the rover height
// goes into the conversion in metres; the duration is taken across a GPS week rollover and the
// last common epoch wraps at 24 h onto the next date.
#include "platform/framework/CString.h"

class CAsciiOutSpec;
class CExportPoints;
class CRawRecordCollection;
class CTextFile;

class CExportXyzCst {
public:
    CExportXyzCst();
    virtual ~CExportXyzCst() = default;

    // One row for each record that BuildRow takes, in collection order; count goes up per row.
    void WriteRows(CTextFile* file, const CRawRecordCollection* records, const CAsciiOutSpec* spec,
                   const CExportPoints* points, int* count);
    // Fills the row from the record at the position; 1 when it gives a row.
    int BuildRow(const CRawRecordCollection* records, int position, const CAsciiOutSpec* spec,
                 const CExportPoints* points, int allPoints);
    // The row as written, without its line end.
    CString FormatRow(int decimals) const;

    // The number in a text: 0.0 when empty; a last character that is not a digit is dropped.
    static double ToNumber(const CString& text);
    // Degrees from the first four digit runs (degrees, minutes, seconds, fraction of seconds);
    // 0.0 when one of the first three is missing. Signs and hemisphere letters are not read.
    static double DmsToDegrees(const CString& text);
    // The next run of decimal digits from the position, which moves past it; empty when none.
    static CString NextDigitRun(const CString& text, int& position);
    // WGS84 geocentric X, Y, Z (metres) of latitude and longitude (decimal degrees) and
    // ellipsoidal height (metres); 0 with the outputs unchanged when the library fails.
    static int ToGeocentric(double latitude, double longitude, double height, double* x, double* y,
                            double* z);

private:
    // The values of the current row; texts stand as written.
    CString m_refId = L"----";
    bool m_hasReference = false;
    double m_refX = 0.0, m_refY = 0.0, m_refZ = 0.0;
    CString m_jobName;
    CString m_roverId = L"----";
    CString m_roverSensor = L"----";
    CString m_roverAntenna = L"----";
    bool m_sensorSet = false;
    CString m_firstEpoch = L"----", m_lastEpoch = L"----";
    double m_roverHeight = 0.0;
    CString m_cofactors[6] = {L"----", L"----", L"----", L"----", L"----", L"----"};
    CString m_duration = L"----";
    double m_roverX = 0.0, m_roverY = 0.0, m_roverZ = 0.0;
    double m_dx = 0.0, m_dy = 0.0, m_dz = 0.0;
    double m_slope = 0.0;
    double m_scale = 0.0;
    double m_precision = 0.0;
    unsigned m_satellites = 0;
    int m_gps = 0, m_glonass = 0;
};
