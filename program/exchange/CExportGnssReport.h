#pragma once
// The GNSS survey report: the GNSS records of the open job's raw data file, in the order they
// were recorded, rendered as an HTML page of aligned text lines. It shows the project
// information, the distance unit and the parameters of the project's coordinate system once,
// each reference station when its mount point changes, local transformations and scale factors,
// every stored GNSS point with the statistics of its measurement, and adjusted points. It
// computes nothing: values are texts of the records and notes, a few of them reformatted.
#include "program/exchange/CExportReportBase.h"
#include "program/raw/CReplayServices.h"

#include <memory>
#include <string>
#include <string_view>

class CGeoCoordSys;
class RawFields;

class CExportGnssReport : public CExportReportBase, public CRawLineConsumer {
public:
    static constexpr UINT kTextTitle = 16377;

    CExportGnssReport();
    ~CExportGnssReport() override;

    // Replays the job's raw file into the lines and, unless the flag is 1, writes the page; 1
    // when written, 0 with flag 1 or when the file cannot be written. The report is reset after.
    int Export(CString path, CString title, int flag) override;
    void Reset();
    // One record line of the raw file.
    void OnRawRecord(const CString& record);
    void ReadRawLine(const CString& line) override { OnRawRecord(line); }

    // Two blanks become one, again until none is left.
    void SetNgsId(const CString& id) { m_ngsId = singleBlanks(id); }
    void SetPrintedNgsId(const CString& id) { m_printedNgsId = singleBlanks(id); }

    // The JB record's project lines.
    void WriteProjectInformation(const RawFields& record);
    void WriteDatumParameters();
    void WriteProjectionParameters();
    void WriteEllipsoidParameters();

private:
    static CString singleBlanks(CString text);
    void addTitle(const wchar_t* title);
    void addLabel(const wchar_t* label, const CString& value);
    void onRecord(std::wstring_view code, const CString& line);
    void onMode(const RawFields& record);
    void onBasePoint(const RawFields& record);
    void onAntennaNote(const CString& record);
    void onTransformationNote(const CString& record, const wchar_t* method, int prefix);
    void onScaleNote(const CString& record);
    void onStatisticsNote(const CString& record);
    // The text a key of the statistics note fills, or null.
    CString* statisticsText(std::wstring_view key);
    void onEpoch(const RawFields& record);
    void setLine(std::string& line, std::string_view label, unsigned width, const RawFields& record,
                 int index, const wchar_t* tag);
    void onPoint(const RawFields& record);
    void onAdjustedPoint(const RawFields& record);
    enum class Section { Datum, Projection, Ellipsoid };
    void writeParameters(Section section);
    // The project's coordinate system, set up once for the three parameter sections; null when
    // the library does not know it.
    CGeoCoordSys* projectSystem();

    CString m_antennaHeight, m_unitAbbrev, m_obs, m_solution;
    // The point's lines from the epoch and the statistics, and the satellite count, kept in the
    // page's form: they are put as they stand, point after point.
    std::string m_startTimeLine, m_rmsNorthLine, m_rmsEastLine, m_rmsElevLine, m_pdopLine, m_hdopLine,
        m_vdopLine, m_svMin;
    CString m_mountPoint, m_printedMountPoint, m_refId, m_refHeight, m_refLatitude, m_refLongitude,
        m_refFormat;
    CString m_ngsId, m_printedNgsId, m_ngsL1, m_ngsL2, m_unitName;
    // A field's text, and a point's id, coordinates and description, read into the same rooms
    // record after record.
    CString m_field;
    CString m_pointTexts[5];
    std::unique_ptr<CGeoCoordSys> m_system;
    bool m_systemTried = false;
    int m_epochSeen = 0;
    int m_projectInfoDone = 0;
    int m_unitLineDone = 0;
    int m_csParametersDone = 0;
    int m_adjustedHeaderDone = 0;
    int m_measuredHeaderDone = 0;
};
