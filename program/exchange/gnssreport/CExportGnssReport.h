#pragma once
// The GNSS survey report: the GNSS records of the open job's raw data file, in the order they
// were recorded, rendered as an HTML page of aligned text lines. It shows the project
// information, the distance unit and the parameters of the project's coordinate system once,
// each reference station when its mount point changes, local transformations and scale factors,
// every stored GNSS point with the statistics of its measurement, and adjusted points. It
// computes nothing: values are texts of the records and notes, a few of them reformatted.
#include "program/exchange/common/CExportReportBase.h"
#include "program/raw/CReplayServices.h"

#include <memory>
#include <string>
#include <string_view>

class CGeoCoordSys;
template <class Char> class BasicRawFields;
using RawFieldsUtf8 = BasicRawFields<char>;

class CExportGnssReport : public CExportReportBase, public CRawLineConsumer {
public:
    static constexpr UINT kTextTitle = 16377;

    CExportGnssReport();
    ~CExportGnssReport() override;

    // Replays the job's raw file into the lines and, unless the flag is 1, writes the page; 1
    // when written, 0 with flag 1 or when the file cannot be written. The report is reset after.
    int Export(CString path, CString title, int flag) override;
    void Reset();
    // One record line of the raw file, as text or as its UTF-8 bytes.
    void OnRawRecord(const CString& record);
    void OnRawUtf8(std::string_view record);
    void ReadRawLine(const CString& line) override { OnRawRecord(line); }
    bool ReadsUtf8() const override { return true; }
    void ReadRawUtf8(std::string_view line) override { OnRawUtf8(line); }

    // Two blanks become one, again until none is left (UTF-8).
    // A note read again then sets the id again.
    void SetNgsId(std::string_view id) {
        m_ngsId = singleBlanks(id);
        m_antennaNote.clear();
    }
    void SetPrintedNgsId(std::string_view id) { m_printedNgsId = singleBlanks(id); }

    // The JB record's project lines.
    void WriteProjectInformation(const RawFieldsUtf8& record);
    void WriteDatumParameters();
    void WriteProjectionParameters();
    void WriteEllipsoidParameters();

private:
    static std::string singleBlanks(std::string_view text);
    void addTitle(const wchar_t* title);
    // The label and the value (UTF-8, or text) as a line.
    void addLabel(std::string_view label, std::string_view value);
    void addTextLabel(std::string_view label, const CString& value);
    void onRecord(std::string_view code, std::string_view line);
    void onMode(const RawFieldsUtf8& record);
    void onBasePoint(const RawFieldsUtf8& record);
    void onAntennaNote(std::string_view record);
    void onTransformationNote(std::string_view record, std::string_view method, int prefix);
    void onScaleNote(std::string_view record);
    void onStatisticsNote(std::string_view record);
    // The text a key of the statistics note fills, or null.
    std::string* statisticsText(std::string_view key);
    void onEpoch(std::string_view line);
    // Out as the number with this many decimals.
    void setFixed(std::string& out, double value, int decimals);
    void onPoint(const RawFieldsUtf8& record);
    // The point's lines in the page's form but its own texts (id, description and coordinates),
    // in four parts: each of the first three ends before a coordinate, the last at the point's end.
    enum FramePart { kBeforeNorthing, kBeforeEasting, kBeforeElevation, kPointEnd, kFrameParts };
    void makeFrame();
    std::string_view framePart(FramePart part) const {
        const size_t start = part == kBeforeNorthing ? 0 : m_frameEnds[part - 1];
        return std::string_view(m_frame.data() + start, m_frameEnds[part] - start);
    }
    void onAdjustedPoint(const RawFieldsUtf8& record);
    enum class Section { Datum, Projection, Ellipsoid };
    void writeParameters(Section section);
    // The project's coordinate system, set up once for the three parameter sections; null when
    // the library does not know it.
    CGeoCoordSys* projectSystem();

    // The texts of the records and notes, in UTF-8 as the lines give them.
    std::string m_antennaHeight, m_obs, m_solution;
    std::string_view m_unitAbbrev, m_unitName;
    // The PDOP text of the statistics and the satellite count, kept in the page's form: they are
    // put as they stand, point after point.
    std::string m_pdopLine, m_svMin;
    // The frame, kept until a record or note changes it; its room keeps its size.
    std::string m_frame;
    size_t m_frameEnds[kFrameParts] = {};
    bool m_frameStale = true;
    // The epoch's texts, each after the label it is shown after with each point, padded to its
    // column: the start time (cut at its decimals), the RMS (the second form of the record gives
    // no third) and the DOP. They are put in the page's form once, when the record is read, one
    // after the other in one room, where each ends at its end; no label stands before the first
    // epoch. The room keeps its size from record to record; the record they were made of is kept.
    enum EpochText { kStartTime, kRmsFirst, kRmsSecond, kRmsThird, kHdop, kVdop, kEpochTexts };
    std::string m_epochRecord, m_epochHtml;
    size_t m_epochEnds[kEpochTexts] = {};
    std::string_view epochHtml(EpochText text) const {
        const size_t start = text == kStartTime ? 0 : m_epochEnds[text - 1];
        return std::string_view(m_epochHtml).substr(start, m_epochEnds[text] - start);
    }
    std::string m_mountPoint, m_printedMountPoint, m_refId, m_refHeight, m_refLatitude, m_refLongitude,
        m_refFormat;
    std::string m_ngsId, m_printedNgsId, m_ngsL1, m_ngsL2;
    // The last statistics note, antenna note and AH record read, as the lines gave them.
    std::string m_statisticsNote, m_antennaNote, m_antennaRecord;
    // A field's text, a number's, and a point's id, coordinates and description, read into the
    // same rooms record after record.
    std::string m_field;
    std::wstring m_number;
    std::string m_pointTexts[5];
    std::unique_ptr<CGeoCoordSys> m_system;
    bool m_systemTried = false;
    int m_epochSeen = 0;
    int m_projectInfoDone = 0;
    int m_unitLineDone = 0;
    int m_csParametersDone = 0;
    int m_adjustedHeaderDone = 0;
    int m_measuredHeaderDone = 0;
};
