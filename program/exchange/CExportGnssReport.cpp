#include "program/exchange/CExportGnssReport.h"

#include "program/exchange/CExportServices.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeocsField.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kTitleWidth = 61;
constexpr unsigned kLabelWidth = 26;
constexpr unsigned kColumnLabel = 16;
constexpr unsigned kColumnValue = 20;
constexpr unsigned kDopLabel = 8;
constexpr int kDecimalDegrees = 6;
constexpr int kLatitudeForm = 9;
constexpr int kLongitudeForm = 10;

constexpr const wchar_t* kStatisticsNote = L"--GNSS Statistics RT: ";
constexpr const wchar_t* kAntennaNote = L"--Antenna: ";
constexpr const wchar_t* kSimilarityNote = L"--  Similarity: ";
constexpr const wchar_t* kHelmertNote = L"--  Helmert: ";
constexpr const wchar_t* kScaleNote = L"--  Scale: ";

using Pairs = std::vector<std::pair<std::wstring_view, std::wstring_view>>;

CString pad(const CString& text, unsigned width) {
    return CExportReportBase::PadRight(text, L" ", width);
}

// The key-value pairs of a note after its prefix, in their order, as views into the record;
// tokens without "=" are skipped.
Pairs keyValues(const CString& record, int prefix) {
    Pairs pairs;
    const std::wstring_view rest =
        record.view().substr(std::min<size_t>(size_t(prefix), record.view().size()));
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find_first_of(L",\n", start);
        if (end == std::wstring_view::npos) end = rest.size();
        const std::wstring_view token = rest.substr(start, end - start);
        const size_t equals = token.find(L'=');
        if (equals != std::wstring_view::npos)
            pairs.emplace_back(token.substr(0, equals), token.substr(equals + 1));
        start = end + 1;
    }
    return pairs;
}

// Fields are taken by position; the tag only confirms it.
CString field(const RawFields& record, int index, const wchar_t* tag) {
    CString text;
    record.Text(index, tag, text);
    return text;
}

CString fourDecimals(const RawFields& record, int index, const wchar_t* tag) {
    double value = 0.0;
    record.Double(index, tag, value);
    return CSurveyUtility::FormatDouble(value, 4);
}

CString description(const RawFields& record) {
    return field(record, 5, L"--");
}

} // namespace

CExportGnssReport::CExportGnssReport() {
    Reset();
}

void CExportGnssReport::Reset() {
    ClearLines();
    for (CString* text :
         {&m_antennaHeight, &m_unitAbbrev,   &m_obs,          &m_solution,          &m_svMin,
          &m_startTimeLine, &m_rmsNorthLine, &m_rmsEastLine,  &m_rmsElevLine,       &m_pdopLine,
          &m_hdopLine,      &m_vdopLine,     &m_mountPoint,   &m_printedMountPoint, &m_refId,
          &m_refHeight,     &m_refLatitude,  &m_refLongitude, &m_refFormat,         &m_ngsId,
          &m_printedNgsId,  &m_ngsL1,        &m_ngsL2,        &m_unitName})
        text->Empty();
    m_epochSeen = m_projectInfoDone = m_unitLineDone = m_csParametersDone = 0;
    m_adjustedHeaderDone = m_measuredHeaderDone = 0;
}

int CExportGnssReport::Export(CString path, CString title, int flag) {
    m_title = std::move(title);
    if (CTDSRaw* raw = CExportServices::Current().GetRawFile()) {
        raw->SetReportConsumer(this);
        raw->ReplayFile(CTDSRaw::ReplayReport, CString(), 1);
        raw->SetReportConsumer(nullptr);
    }
    const int result = flag != 1 ? WriteHtml(std::move(path)) : 0;
    Reset();
    return result;
}

CString CExportGnssReport::singleBlanks(CString text) {
    while (text.Replace(L"  ", L" ") > 0) {
    }
    return text;
}

void CExportGnssReport::addTitle(const wchar_t* title) {
    AddLine(CString());
    AddLine(PadRight(title, L"-", kTitleWidth));
    AddLine(CString());
}

void CExportGnssReport::addLabel(const wchar_t* label, const CString& value) {
    AddLine(pad(label, kLabelWidth) + value);
}

void CExportGnssReport::OnRawRecord(const CString& record) {
    const CString code = record.Left(2);
    if (code != L"--") {
        onRecord(code, RawFields(record));
        return;
    }
    {
        if (record.Left(22) == kStatisticsNote)
            onStatisticsNote(record);
        else if (record.Left(11) == kAntennaNote)
            onAntennaNote(record);
        else if (record.Left(16) == kSimilarityNote)
            onTransformationNote(record, L"Similarity", 16);
        else if (record.Left(13) == kHelmertNote)
            onTransformationNote(record, L"Helmert", 13);
        else if (record.Left(11) == kScaleNote)
            onScaleNote(record);
    }
}

void CExportGnssReport::onRecord(const CString& code, const RawFields& record) {
    if (code == L"JB" && !m_projectInfoDone) {
        m_projectInfoDone = 1;
        WriteProjectInformation(record);
    }
    if (code == L"MO") {
        onMode(record);
    } else if (code == L"AH") {
        double height = 0.0;
        record.Double(2, L"MA", height);
        m_antennaHeight = CSurveyUtility::FormatDouble(height, 3);
    } else if (code == L"BP") {
        onBasePoint(record);
    } else if (code == L"EP") {
        onEpoch(record);
    } else if (code == L"GS" || code == L"GK") {
        onPoint(record);
    } else if (code == L"AP") {
        onAdjustedPoint(record);
    }
}

void CExportGnssReport::WriteProjectInformation(const RawFields& record) {
    CExportServices& services = CExportServices::Current();
    AddLine(PadRight(L"--Project Information", L"-", kTitleWidth));
    AddLine(CString());
    addLabel(L"Project Name:", field(record, 1, L"NM"));
    addLabel(L"Creation Date:", field(record, 2, L"DT"));
    addLabel(L"Creation Time:", field(record, 3, L"TM"));
    addLabel(L"Horizontal System:", services.GetProjectCoordSys());
    addLabel(L"Vertical System:", services.GetVerticalModelText());
}

void CExportGnssReport::onMode(const RawFields& record) {
    int unit = 0;
    if (!record.Int(2, L"UN", unit)) unit = 0;
    m_unitAbbrev = unit == 0 || unit == 2 ? L"ft" : L"m";
    m_unitName = unit == 0 ? L"Feet" : unit == 2 ? L"Feet US" : L"Meters";
    if (!m_unitLineDone) {
        m_unitLineDone = 1;
        addLabel(L"Distance Unit:", m_unitName);
    }
    if (m_projectInfoDone && m_unitLineDone && !m_csParametersDone) {
        m_csParametersDone = 1;
        WriteDatumParameters();
        WriteProjectionParameters();
        WriteEllipsoidParameters();
    }
}

void CExportGnssReport::WriteDatumParameters() {
    addTitle(L"--Datum Parameters");
    writeParameters(Section::Datum);
}

void CExportGnssReport::WriteProjectionParameters() {
    addTitle(L"--Projection Parameters");
    writeParameters(Section::Projection);
}

void CExportGnssReport::WriteEllipsoidParameters() {
    addTitle(L"--Ellipsoid Parameters");
    writeParameters(Section::Ellipsoid);
}

void CExportGnssReport::writeParameters(Section section) {
    CGeoCoordSys system;
    if (!system.SetKeyName(CExportServices::Current().GetProjectCoordSys())) return;
    CGeoCoordSys::ParameterList list;
    if (section == Section::Datum) system.GetDatumParameters(&system, system.GetDatumMethod(), list);
    if (section == Section::Projection)
        system.GetProjectionParameters(&system, system.GetProjectionCode(), list);
    if (section == Section::Ellipsoid) system.GetEllipsoidParameters(&system, list);
    // A system the library cannot set up gives its parameters without values: none are shown.
    const size_t count =
        std::min({list.codes.size(), list.captions.size(), list.kinds.size(), list.values.size()});
    for (size_t i = 0; i < count; ++i) {
        CGeocsField parameter;
        parameter.SetDefinition(list.codes[i], list.captions[i], list.kinds[i]);
        parameter.SetValue(list.values[i]);
        AddLine(pad(parameter.GetLabel() + L":", kLabelWidth) + parameter.GetValueText());
    }
}

void CExportGnssReport::onBasePoint(const RawFields& record) {
    double latitude = 0.0, longitude = 0.0;
    record.Double(2, L"LA", latitude);
    record.Double(3, L"LN", longitude);
    CSurveyUtility& u = CTDSRaw::utility();
    addTitle(L"--Reference Information");
    addLabel(L"Reference ID:", field(record, 1, L"PN"));
    addLabel(L"Latitude:", u.FormatUnitAng(latitude, 0, kDecimalDegrees, kLatitudeForm, -1));
    addLabel(L"Longitude:", u.FormatUnitAng(longitude, 0, kDecimalDegrees, kLongitudeForm, -1));
    addLabel(L"Ellipsoid Height:", field(record, 4, L"HT") + m_unitAbbrev);
    addLabel(L"Antenna Height:", m_antennaHeight + m_unitAbbrev);
    addLabel(L"Antenna NGS_ID:", m_ngsId);
    m_epochSeen = 0;
}

void CExportGnssReport::onAntennaNote(const CString& record) {
    for (const auto& [key, value] : keyValues(record, 11)) {
        if (key == std::wstring_view(L"NGS_ID")) SetNgsId(CString(value));
        if (key == std::wstring_view(L"NGS_L1")) m_ngsL1 = CString(value);
        if (key == std::wstring_view(L"NGS_L2")) m_ngsL2 = CString(value);
    }
}

void CExportGnssReport::onTransformationNote(const CString& record, const wchar_t* method, int prefix) {
    static const std::pair<const wchar_t*, const wchar_t*> similarity[] = {
        {L"OriginX", L"Origin X:"}, {L"OriginY", L"Origin Y:"},  {L"TransX", L"Trans X:"},
        {L"TransY", L"Trans Y:"},   {L"Rotation", L"Rotation:"}, {L"Scale", L"Scale:"},
        {L"TransZ", L"Trans Z:"},   {L"SlopeX", L"Slope X:"},    {L"SlopeY", L"Slope Y:"}};
    static const std::pair<const wchar_t*, const wchar_t*> helmert[] = {
        {L"Tx", L"Tx:"}, {L"Ty", L"Ty:"}, {L"Tz", L"Tz:"},      {L"Rx", L"Rx:"},
        {L"Ry", L"Ry:"}, {L"Rz", L"Rz:"}, {L"Scale", L"Scale:"}};
    const bool isHelmert = CString(method) == L"Helmert";
    addTitle(L"--Local Transformation");
    addLabel(L"Method:", method);
    for (const auto& [key, value] : keyValues(record, prefix)) {
        const auto begin = isHelmert ? std::begin(helmert) : std::begin(similarity);
        const auto end = isHelmert ? std::end(helmert) : std::end(similarity);
        for (auto label = begin; label != end; ++label)
            if (key == std::wstring_view(label->first)) addLabel(label->second, CString(value));
    }
}

void CExportGnssReport::onScaleNote(const CString& record) {
    for (const auto& [key, value] : keyValues(record, 11)) {
        if (key == std::wstring_view(L"Grid")) addLabel(L"Grid Factor:", CString(value));
        if (key == std::wstring_view(L"Elev")) addLabel(L"Elev Factor:", CString(value));
        if (key == std::wstring_view(L"Combined")) addLabel(L"Combined Factor:", CString(value));
    }
}

void CExportGnssReport::onStatisticsNote(const CString& record) {
    CSurveyUtility& u = CTDSRaw::utility();
    const std::pair<const wchar_t*, CString*> texts[] = {
        {L"Obs", &m_obs},          {L"Solution", &m_solution},  {L"MountPoint", &m_mountPoint},
        {L"RefID", &m_refId},      {L"RefLat", &m_refLatitude}, {L"RefLon", &m_refLongitude},
        {L"RefHgt", &m_refHeight}, {L"RefFormat", &m_refFormat}};
    for (const auto& [key, value] : keyValues(record, 22)) {
        for (const auto& [name, into] : texts)
            if (key == std::wstring_view(name)) *into = CString(value);
        if (key == std::wstring_view(L"PDOPMax"))
            m_pdopLine = pad(L"PDOP:", kDopLabel) + CSurveyUtility::FormatDouble(u.Parse(CString(value)), 2);
        if (key == std::wstring_view(L"SVMin")) m_svMin = FormatText(L"%-20d", int(u.Parse(CString(value))));
    }
    if (m_mountPoint == m_printedMountPoint) return;
    addTitle(L"--Reference Information");
    addLabel(L"Reference ID:", m_refId);
    addLabel(L"Mount Point:", m_mountPoint);
    addLabel(L"Reference Format:", m_refFormat);
    addLabel(L"Latitude:", m_refLatitude);
    addLabel(L"Longitude:", m_refLongitude);
    addLabel(L"Ellipsoid Height:", m_refHeight);
    m_printedMountPoint = m_mountPoint;
    m_measuredHeaderDone = 0;
}

void CExportGnssReport::onEpoch(const RawFields& record) {
    m_epochSeen = 1;
    const CString time = field(record, 1, L"TM");
    const int dot = time.Find(L'.');
    m_startTimeLine = pad(L"GPS Start Time:", kColumnLabel) + (dot >= 0 ? time.Left(dot) : time);
    // The second form gives one horizontal RMS (RH) and the vertical one (RV).
    CString tagged;
    const bool oneHorizontal = record.Text(5, L"RH", tagged) && record.Text(6, L"RV", tagged);
    if (oneHorizontal) {
        m_rmsNorthLine = pad(L"RMS Horiz:", kColumnLabel) + field(record, 5, L"RH");
        m_rmsEastLine = pad(L"RMS Vert:", kColumnLabel) + field(record, 6, L"RV");
        m_rmsElevLine.Empty();
        m_hdopLine = pad(L"HDOP:", kDopLabel) + field(record, 7, L"DH");
        m_vdopLine = pad(L"VDOP:", kDopLabel) + field(record, 8, L"DV");
        return;
    }
    m_rmsNorthLine = pad(L"RMS North:", kColumnLabel) + field(record, 5, L"RN");
    m_rmsEastLine = pad(L"RMS East:", kColumnLabel) + field(record, 6, L"RE");
    m_rmsElevLine = pad(L"RMS Elev:", kColumnLabel) + field(record, 7, L"RV");
    m_hdopLine = pad(L"HDOP:", kDopLabel) + field(record, 8, L"DH");
    m_vdopLine = pad(L"VDOP:", kDopLabel) + field(record, 9, L"DV");
}

void CExportGnssReport::onPoint(const RawFields& record) {
    const CString id = field(record, 1, L"PN");
    const CString north = fourDecimals(record, 2, L"N "), east = fourDecimals(record, 3, L"E "),
                  elevation = fourDecimals(record, 4, L"EL");
    const CString text = description(record);
    if (!m_epochSeen) {
        addLabel(L"Northing:", north + m_unitAbbrev);
        addLabel(L"Easting:", east + m_unitAbbrev);
        addLabel(L"Elevation:", elevation + m_unitAbbrev);
        addLabel(L"Description:", text);
        return;
    }
    if (!m_measuredHeaderDone) {
        AddLine(CString());
        AddLine(PadRight(L"--Measured Points", L"-", kTitleWidth));
    }
    AddLine(CString());
    if (m_ngsId != m_printedNgsId) {
        AddLine(pad(L"Antenna NGS_ID:", kColumnLabel) + m_ngsId);
        AddLine(pad(L"NGS_L1:", kColumnLabel) + pad(m_ngsL1, kColumnValue) + pad(L"NGS_L2:", kColumnLabel) +
                m_ngsL2);
        AddLine(CString());
        SetPrintedNgsId(m_ngsId);
    }
    const auto row = [](const wchar_t* a, const CString& b, const CString& rest) {
        return pad(a, kColumnLabel) + pad(b, kColumnValue) + rest;
    };
    AddLine(row(L"Point ID:", id, pad(L"Description:", kColumnLabel) + text));
    AddLine(row(L"Antenna Height:", m_antennaHeight, pad(L"Solution:", kColumnLabel) + m_solution));
    AddLine(row(L"No. Satellites:", m_svMin, pad(L"No. Epochs:", kColumnLabel) + m_obs));
    AddLine(m_startTimeLine);
    AddLine(row(L"Northing:", north, m_rmsNorthLine));
    AddLine(row(L"Easting:", east, m_rmsEastLine));
    AddLine(row(L"Elevation:", elevation, m_rmsElevLine));
    AddLine(L"    " + m_hdopLine + L"       " + m_vdopLine + L"      " + m_pdopLine);
    m_adjustedHeaderDone = 0;
    m_measuredHeaderDone = 1;
}

void CExportGnssReport::onAdjustedPoint(const RawFields& record) {
    if (!m_adjustedHeaderDone) {
        AddLine(CString());
        AddLine(PadRight(L"--Adjusted Points", L"-", kTitleWidth));
    }
    AddLine(CString());
    addLabel(L"Point ID:", field(record, 1, L"PN"));
    addLabel(L"Northing:", field(record, 2, L"N "));
    addLabel(L"Easting:", field(record, 3, L"E "));
    addLabel(L"Elevation:", field(record, 4, L"EL"));
    addLabel(L"Description:", description(record));
    m_adjustedHeaderDone = 1;
    m_measuredHeaderDone = 0;
}
