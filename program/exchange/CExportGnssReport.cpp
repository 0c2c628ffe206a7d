/*
 * Turns a replay of the raw survey file into a GNSS report page. Export opens the page, registers
 * this object as the replay's consumer and lets the records arrive at OnRawRecord, which sends
 * "--" notes to handlers by their prefix and other records by their two-letter code. Some handlers
 * print at once; others only fill members and ready-made lines that a later point record prints,
 * so the page depends on the order of the records in the file. The "done" flags and the "printed"
 * copies of texts keep headings and sections from repeating, and Reset clears them all between
 * reports.
 */
#include "program/exchange/CExportGnssReport.h"

#include "platform/system/DecimalText.h"
#include "program/exchange/CExportServices.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeocsField.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kTitleWidth = 61;
constexpr unsigned kLabelWidth = 26;
// A measured point prints in two halves: a label of 16 characters and a value of 20, so the second
// label or RMS text starts at column 36 as long as the value fits its width.
constexpr unsigned kColumnLabel = 16;
constexpr unsigned kColumnValue = 20;
constexpr unsigned kDopLabel = 8;
constexpr int kDecimalDegrees = 6;
constexpr int kLatitudeForm = 9;
constexpr int kLongitudeForm = 10;

using namespace std::literals;

// The handlers skip these prefixes by plain numbers, the trailing blank counted: 22 for
// statistics, 11 for antenna and scale, 16 for similarity and 13 for Helmert. A prefix that
// changes length needs its number changed with it.
constexpr std::wstring_view kStatisticsNote = L"--GNSS Statistics RT: "sv;
constexpr std::wstring_view kAntennaNote = L"--Antenna: "sv;
constexpr std::wstring_view kSimilarityNote = L"--  Similarity: "sv;
constexpr std::wstring_view kHelmertNote = L"--  Helmert: "sv;
constexpr std::wstring_view kScaleNote = L"--  Scale: "sv;

// Keys and prefixes are a few characters: compared in place, without a library call for each.
bool same(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool sameStart(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && same(text.substr(0, prefix.size()), prefix);
}

// The text takes the value; most notes repeat the texts of the one before (the same reference
// station, antenna and solution), which are then left as they are rather than copied again.
void setText(CString& text, std::wstring_view value) {
    if (!same(text.view(), value)) text.str().assign(value);
}

CString pad(const CString& text, unsigned width) {
    return CExportReportBase::PadRight(text, L" ", width);
}

// Each key-value pair of a note after its prefix, in their order, as views into the record;
// tokens end at a comma or a line feed, and those without "=" are skipped. The ends are found by
// the library's search, which takes the characters in blocks; the key is only a few characters.
template <class Visit> void forEachKeyValue(const CString& record, int prefix, Visit visit) {
    // The smaller of the two lengths keeps substr from throwing on a record shorter than the
    // prefix; the rest is then empty and nothing is visited.
    const std::wstring_view rest =
        record.view().substr(std::min<size_t>(size_t(prefix), record.view().size()));
    // A missing separator gives the text's size instead of npos, which also serves below as the
    // sign that this was the last token or line.
    const auto endOf = [](std::wstring_view text, wchar_t c) { return std::min(text.find(c), text.size()); };
    for (std::wstring_view lines = rest;;) {
        const size_t lineEnd = endOf(lines, L'\n');
        for (std::wstring_view line = lines.substr(0, lineEnd);;) {
            const size_t end = endOf(line, L',');
            const std::wstring_view token = line.substr(0, end);
            size_t equals = 0;
            while (equals < token.size() && token[equals] != L'=')
                ++equals;
            // The split is at the first "=", so "A=B=C" gives the key "A" and the value "B=C".
            // Neither side is trimmed: a blank after a comma becomes part of the next key, which
            // then matches no known one.
            if (equals < token.size()) visit(token.substr(0, equals), token.substr(equals + 1));
            if (end == line.size()) break;
            line.remove_prefix(end + 1);
        }
        if (lineEnd == lines.size()) return;
        lines.remove_prefix(lineEnd + 1);
    }
}

// The number the text starts with as the survey utility reads it; a plain decimal, as nearly
// every note holds, without a text made for it.
double leadingNumber(std::wstring_view text) {
    char plain[24];
    size_t count = 0;
    for (; count < text.size() && count < sizeof plain; ++count) {
        const wchar_t c = text[count];
        if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'-')) break;
        plain[count] = char(c);
    }
    double value = 0.0;
    // The short way holds only when the whole text was taken. "2.5x" stops at the x and a text of
    // more than 24 characters at the end of the buffer; both go to the utility's Parse instead.
    if (count == text.size() && DecimalText::ParsePlainDecimal(std::string_view(plain, count), value))
        return value;
    return CTDSRaw::utility().Parse(CString(text));
}

// The whole part of a number read as a count; 0 for one no int holds.
int countOf(double value) {
    // Converting a double outside int's range is undefined, so the range is tested first. The
    // lower bound is one below the smallest int because the cast cuts toward zero: -2147483648.5
    // still gives -2147483648. Not-a-number fails both comparisons and gives 0.
    return value > -2147483649.0 && value < 2147483648.0 ? int(value) : 0;
}

// A plain decimal with this many decimals (one at least) and at most 15 digits, the form the
// program records its numbers in: "%.*f" of the number it reads as gives back the very same
// characters.
bool isFixed(std::wstring_view text, size_t decimals) {
    // The sign is left out of the count. For "-12.3456" and four decimals the digits are
    // "12.3456", 7 characters, and the point is expected at 7 - 4 - 1 = 2.
    const std::wstring_view digits = text.substr(!text.empty() && text[0] == L'-' ? 1 : 0);
    const size_t point = digits.size() - decimals - 1;
    // The size test has to come first: for a short text the subtraction above wraps round, and
    // point must not be used as an index then. The limit of 16 is 15 digits and the point.
    if (digits.size() < decimals + 2 || digits.size() > 16 || digits[point] != L'.') return false;
    // A leading zero is allowed only right before the point: "0.1234" passes, while "012.3456"
    // does not, since formatting its number would drop the zero.
    if (digits[0] == L'0' && point != 1) return false;
    for (size_t i = 0; i < digits.size(); ++i)
        if (i != point && !(digits[i] >= L'0' && digits[i] <= L'9')) return false;
    return true;
}

// Fields are taken by position; the tag only confirms it.
CString field(const RawFields& record, int index, const wchar_t* tag) {
    CString text;
    record.Text(index, tag, text);
    return text;
}

CString description(const RawFields& record) {
    return field(record, 5, L"--");
}

} // namespace

CExportGnssReport::CExportGnssReport() {
    Reset();
}

CExportGnssReport::~CExportGnssReport() = default;

// Called by the constructor and on both ways out of Export, so that no text, flag or coordinate
// system of one report shows up in the next. m_title stays, as Export sets it first thing.
void CExportGnssReport::Reset() {
    ClearLines();
    // The printed copies are emptied along with the texts they are compared with. An empty mount
    // point or antenna ID therefore counts as already printed and brings up no section of its own.
    for (CString* text : {&m_antennaHeight, &m_unitAbbrev, &m_obs, &m_solution, &m_mountPoint,
                          &m_printedMountPoint, &m_refId, &m_refHeight, &m_refLatitude, &m_refLongitude,
                          &m_refFormat, &m_ngsId, &m_printedNgsId, &m_ngsL1, &m_ngsL2, &m_unitName})
        text->Empty();
    for (std::string* line : {&m_startTimeLine, &m_rmsNorthLine, &m_rmsEastLine, &m_rmsElevLine, &m_pdopLine,
                              &m_hdopLine, &m_vdopLine, &m_svMin})
        line->clear();
    m_epochSeen = m_projectInfoDone = m_unitLineDone = m_csParametersDone = 0;
    m_adjustedHeaderDone = m_measuredHeaderDone = 0;
    // Both go together: with m_systemTried left set, projectSystem would go on returning null for
    // the next report without looking the system up.
    m_system.reset();
    m_systemTried = false;
}

// The page goes to the file as the replay makes it: a long job's report is never held whole.
int CExportGnssReport::Export(CString path, CString title, int flag) {
    m_title = std::move(title);
    const bool writes = flag != 1;
    if (writes && !BeginPage(std::move(path))) {
        Reset();
        return 0;
    }
    if (CTDSRaw* raw = CExportServices::Current().GetRawFile()) {
        // Registered for the length of the replay only. The raw file comes from the services and
        // is not owned here, so it must not keep a pointer to a report that may be gone by its
        // next replay.
        raw->SetReportConsumer(this);
        raw->ReplayFile(CTDSRaw::ReplayReport, CString(), 1);
        raw->SetReportConsumer(nullptr);
    }
    const int result = writes ? EndPage() : 0;
    Reset();
    return result;
}

// One pass can leave pairs behind: four blanks become two, and the next pass makes them one. The
// loop ends when Replace finds nothing more.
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
    const std::wstring_view text = record.view();
    if (text.size() < 2 || text[0] != L'-' || text[1] != L'-') {
        // An empty or one-character record comes this way too; substr then simply gives a shorter
        // code.
        onRecord(text.substr(0, 2), record);
        return;
    }
    const auto startsWith = [text](std::wstring_view prefix) { return sameStart(text, prefix); };
    // None of the prefixes is the start of another, so the order of the tests does not matter. A
    // note that matches none of them is dropped.
    if (startsWith(kStatisticsNote))
        onStatisticsNote(record);
    else if (startsWith(kAntennaNote))
        onAntennaNote(record);
    else if (startsWith(kSimilarityNote))
        onTransformationNote(record, L"Similarity", 16);
    else if (startsWith(kHelmertNote))
        onTransformationNote(record, L"Helmert", 13);
    else if (startsWith(kScaleNote))
        onScaleNote(record);
}

// Records of other codes are not split.
void CExportGnssReport::onRecord(std::wstring_view code, const CString& line) {
    switch (CTDSRaw::codeKey(code)) {
    // Only the first JB record prints the project section; later ones are passed over.
    case CTDSRaw::codeKey(L"JB"):
        if (!m_projectInfoDone) {
            m_projectInfoDone = 1;
            WriteProjectInformation(RawFields(line));
        }
        return;
    case CTDSRaw::codeKey(L"MO"):
        return onMode(RawFields(line));
    // Nothing is printed here: the height is kept as text for the base point and measured points
    // that follow. AppendDouble adds to what is there, so the text is emptied first, or each AH
    // record would lengthen it.
    case CTDSRaw::codeKey(L"AH"): {
        double height = 0.0;
        RawFields(line).Double(2, L"MA", height);
        m_antennaHeight.Empty();
        CSurveyUtility::AppendDouble(m_antennaHeight.str(), height, 3);
        return;
    }
    case CTDSRaw::codeKey(L"BP"):
        return onBasePoint(RawFields(line));
    case CTDSRaw::codeKey(L"EP"):
        return onEpoch(RawFields(line));
    case CTDSRaw::codeKey(L"GS"):
    case CTDSRaw::codeKey(L"GK"):
        return onPoint(RawFields(line));
    case CTDSRaw::codeKey(L"AP"):
        return onAdjustedPoint(RawFields(line));
    default:
        return;
    }
}

void CExportGnssReport::WriteProjectInformation(const RawFields& record) {
    CExportServices& services = CExportServices::Current();
    AddLine(PadRight(L"--Project Information", L"-", kTitleWidth));
    AddLine(CString());
    addLabel(L"Project Name:", field(record, 1, L"NM"));
    addLabel(L"Creation Date:", field(record, 2, L"DT"));
    addLabel(L"Creation Time:", field(record, 3, L"TM"));
    // The two systems come from the open project, not from the JB record as the lines above do.
    addLabel(L"Horizontal System:", services.GetProjectCoordSys());
    addLabel(L"Vertical System:", services.GetVerticalModelText());
}

void CExportGnssReport::onMode(const RawFields& record) {
    int unit = 0;
    // A record without a unit counts as unit 0, so it reports in feet.
    if (!record.Int(2, L"UN", unit)) unit = 0;
    // Units 0 and 2 share the abbreviation "ft" and differ only in the name; every value other
    // than these two is taken as meters.
    m_unitAbbrev = unit == 0 || unit == 2 ? L"ft" : L"m";
    m_unitName = unit == 0 ? L"Feet" : unit == 2 ? L"Feet US" : L"Meters";
    // The unit line appears once, but a later MO record still changes the abbreviation set above,
    // and with it the lines printed from then on.
    if (!m_unitLineDone) {
        m_unitLineDone = 1;
        addLabel(L"Distance Unit:", m_unitName);
    }
    // The parameter sections wait for the project information. If an MO record comes before the
    // first JB, its unit line is printed at once and the parameters follow with the next MO after
    // the JB.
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

// A system sets the dictionaries up at its first look-up: once for the report, not per section.
CGeoCoordSys* CExportGnssReport::projectSystem() {
    if (m_systemTried) return m_system.get();
    // Set before the look-up, so that a failure is remembered too: the remaining sections get null
    // at once instead of trying again.
    m_systemTried = true;
    // A project without a system names none the library could know: its dictionaries are not read.
    const CString key = CExportServices::Current().GetProjectCoordSys();
    if (key.IsEmpty()) return nullptr;
    m_system = std::make_unique<CGeoCoordSys>();
    if (!m_system->SetKeyName(key)) m_system.reset();
    return m_system.get();
}

// The caller has already printed the section's title, so without a system the title stands alone.
void CExportGnssReport::writeParameters(Section section) {
    CGeoCoordSys* found = projectSystem();
    if (!found) return;
    CGeoCoordSys& system = *found;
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

// Printed at once, from this record and from what earlier ones left behind: the unit of the last
// MO, the height of the last AH and the ID of the last antenna note. Those have to precede the BP
// record to show here.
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
    // Until the next EP record, points print in the short form of onPoint, without the statistics
    // of an epoch that belongs to the former base.
    m_epochSeen = 0;
}

// Only stores; onBasePoint and onPoint do the printing. A key that a note leaves out keeps the
// value of the note before.
void CExportGnssReport::onAntennaNote(const CString& record) {
    forEachKeyValue(record, 11, [this](std::wstring_view key, std::wstring_view value) {
        if (same(key, L"NGS_ID"sv)) {
            setText(m_ngsId, value);
            if (value.find(L"  ") != std::wstring_view::npos) SetNgsId(m_ngsId);
        }
        if (same(key, L"NGS_L1"sv)) setText(m_ngsL1, value);
        if (same(key, L"NGS_L2"sv)) setText(m_ngsL2, value);
    });
}

// Lines come out in the order of the note's pairs, not of the tables, and a key the table lacks is
// skipped: from "Tx=1.2,Foo=3" a Helmert note prints just the "Tx:" line. The method text is both
// the value shown and the choice of table.
void CExportGnssReport::onTransformationNote(const CString& record, const wchar_t* method, int prefix) {
    static const std::pair<const wchar_t*, const wchar_t*> similarity[] = {
        {L"OriginX", L"Origin X:"}, {L"OriginY", L"Origin Y:"},  {L"TransX", L"Trans X:"},
        {L"TransY", L"Trans Y:"},   {L"Rotation", L"Rotation:"}, {L"Scale", L"Scale:"},
        {L"TransZ", L"Trans Z:"},   {L"SlopeX", L"Slope X:"},    {L"SlopeY", L"Slope Y:"}};
    static const std::pair<const wchar_t*, const wchar_t*> helmert[] = {
        {L"Tx", L"Tx:"}, {L"Ty", L"Ty:"}, {L"Tz", L"Tz:"},      {L"Rx", L"Rx:"},
        {L"Ry", L"Ry:"}, {L"Rz", L"Rz:"}, {L"Scale", L"Scale:"}};
    // Any other method name falls to the similarity table.
    const bool isHelmert = CString(method) == L"Helmert";
    addTitle(L"--Local Transformation");
    addLabel(L"Method:", method);
    forEachKeyValue(record, prefix, [&](std::wstring_view key, std::wstring_view value) {
        const auto begin = isHelmert ? std::begin(helmert) : std::begin(similarity);
        const auto end = isHelmert ? std::end(helmert) : std::end(similarity);
        for (auto label = begin; label != end; ++label)
            if (same(key, label->first)) addLabel(label->second, CString(value));
    });
}

// Prints its factors without a title, so they stand directly under whatever was printed last.
void CExportGnssReport::onScaleNote(const CString& record) {
    forEachKeyValue(record, 11, [this](std::wstring_view key, std::wstring_view value) {
        if (same(key, L"Grid"sv)) addLabel(L"Grid Factor:", CString(value));
        if (same(key, L"Elev"sv)) addLabel(L"Elev Factor:", CString(value));
        if (same(key, L"Combined"sv)) addLabel(L"Combined Factor:", CString(value));
    });
}

// Keys are told apart by their length first: a note has a dozen of them.
CString* CExportGnssReport::statisticsText(std::wstring_view key) {
    // A new key has to go into the case of its own length, or it is never compared. Null means the
    // key is not kept as plain text: SVMin shares the length 5 with RefID, gets null here and is
    // dealt with by the caller.
    switch (key.size()) {
    case 3:
        return same(key, L"Obs"sv) ? &m_obs : nullptr;
    case 5:
        return same(key, L"RefID"sv) ? &m_refId : nullptr;
    case 6:
        if (same(key, L"RefLat"sv)) return &m_refLatitude;
        if (same(key, L"RefLon"sv)) return &m_refLongitude;
        return same(key, L"RefHgt"sv) ? &m_refHeight : nullptr;
    case 8:
        return same(key, L"Solution"sv) ? &m_solution : nullptr;
    case 9:
        return same(key, L"RefFormat"sv) ? &m_refFormat : nullptr;
    case 10:
        return same(key, L"MountPoint"sv) ? &m_mountPoint : nullptr;
    default:
        return nullptr;
    }
}

void CExportGnssReport::onStatisticsNote(const CString& record) {
    forEachKeyValue(record, 22, [this](std::wstring_view key, std::wstring_view value) {
        if (CString* into = statisticsText(key)) {
            setText(*into, value);
            return;
        }
        if (same(key, L"PDOPMax"sv)) {
            // A value that already has two decimals is used as it stands; another is read and
            // written anew, "1.5" as "1.50". The value then points into m_field, so the line has
            // to be made before m_field is used again.
            if (!isFixed(value, 2)) {
                m_field.Empty();
                CSurveyUtility::AppendDouble(m_field.str(), leadingNumber(value), 2);
                value = m_field.view();
            }
            SetHtmlLine(m_pdopLine, "PDOP:", kDopLabel, value);
        }
        if (same(key, L"SVMin"sv)) {
            // "%-20d": the count, then blanks to twenty characters.
            char digits[16];
            // to_chars writes no terminating zero, so the end it returns bounds the text. An int
            // takes at most 11 characters with its sign, so 16 are enough and the conversion
            // cannot fail.
            const char* end =
                std::to_chars(digits, digits + sizeof digits, countOf(leadingNumber(value))).ptr;
            m_svMin.assign(static_cast<const char*>(digits), end);
            // A count of 14 becomes "14" and 18 blanks, which fills the value column so that the
            // epoch count after it lines up.
            if (m_svMin.size() < 20) m_svMin.resize(20, ' ');
        }
    });
    // The reference section is printed when the mount point changes, not for each note. A change
    // in the other reference texts alone is stored but prints nothing, and so does a job that
    // never names a mount point.
    if (m_mountPoint == m_printedMountPoint) return;
    addTitle(L"--Reference Information");
    addLabel(L"Reference ID:", m_refId);
    addLabel(L"Mount Point:", m_mountPoint);
    addLabel(L"Reference Format:", m_refFormat);
    addLabel(L"Latitude:", m_refLatitude);
    addLabel(L"Longitude:", m_refLongitude);
    addLabel(L"Ellipsoid Height:", m_refHeight);
    m_printedMountPoint = m_mountPoint;
    // The next measured point prints its heading again, now below the new reference section.
    m_measuredHeaderDone = 0;
}

// The label padded to the width and the field's value after it, in the line's own room.
void CExportGnssReport::setLine(std::string& line, std::string_view label, unsigned width,
                                const RawFields& record, int index, const wchar_t* tag) {
    // The value may lie in m_field, which the next call reuses, so it goes into the line at once.
    std::wstring_view value;
    record.TextView(index, tag, value, m_field.str());
    SetHtmlLine(line, label, width, value);
}

// Prints nothing: it prepares the lines that onPoint puts beside the coordinates, and they serve
// all points up to the next epoch.
void CExportGnssReport::onEpoch(const RawFields& record) {
    m_epochSeen = 1;
    // Neither an entity nor UTF-8 holds a '.' of its own: the time is cut where its text would be.
    setLine(m_startTimeLine, "GPS Start Time:", kColumnLabel, record, 1, L"TM");
    // The search starts behind the padded label, and the fraction of a second goes with the point:
    // "10:22:31.00" becomes "10:22:31". A time without a point stays whole.
    const size_t dot = m_startTimeLine.find('.', kColumnLabel);
    if (dot != std::string::npos) m_startTimeLine.resize(dot);
    // The second form gives one horizontal RMS (RH) and the vertical one (RV).
    std::wstring_view value;
    const bool oneHorizontal =
        record.TextView(5, L"RH", value, m_field.str()) && record.TextView(6, L"RV", value, m_field.str());
    if (oneHorizontal) {
        // The two lines take the places beside the northing and the easting, whatever their
        // members are called. The third is cleared, or the elevation would show a value from an
        // earlier epoch. With one RMS field fewer, the DOP fields sit one place earlier, at 7 and
        // 8.
        setLine(m_rmsNorthLine, "RMS Horiz:", kColumnLabel, record, 5, L"RH");
        setLine(m_rmsEastLine, "RMS Vert:", kColumnLabel, record, 6, L"RV");
        m_rmsElevLine.clear();
        setLine(m_hdopLine, "HDOP:", kDopLabel, record, 7, L"DH");
        setLine(m_vdopLine, "VDOP:", kDopLabel, record, 8, L"DV");
        return;
    }
    setLine(m_rmsNorthLine, "RMS North:", kColumnLabel, record, 5, L"RN");
    setLine(m_rmsEastLine, "RMS East:", kColumnLabel, record, 6, L"RE");
    setLine(m_rmsElevLine, "RMS Elev:", kColumnLabel, record, 7, L"RV");
    setLine(m_hdopLine, "HDOP:", kDopLabel, record, 8, L"DH");
    setLine(m_vdopLine, "VDOP:", kDopLabel, record, 9, L"DV");
}

void CExportGnssReport::onPoint(const RawFields& record) {
    // The point's texts are views into the record, or read into the same rooms point after point.
    std::wstring_view id, north, east, elevation, text;
    record.TextView(1, L"PN", id, m_pointTexts[0].str());
    // Gives a coordinate with four decimals: a recorded "1234.5000" is used in place, while
    // "1234.5" is formatted into the room. The view may then point into that room, so each
    // coordinate needs one of its own until the point is printed.
    const auto fourDecimals = [&record](int index, const wchar_t* tag, std::wstring_view& view,
                                        CString& room) {
        record.TextView(index, tag, view, room.str());
        if (isFixed(view, 4)) return;
        double value = 0.0;
        record.Double(index, tag, value);
        room.Empty();
        CSurveyUtility::AppendDouble(room.str(), value, 4);
        view = room.view();
    };
    fourDecimals(2, L"N ", north, m_pointTexts[1]);
    fourDecimals(3, L"E ", east, m_pointTexts[2]);
    fourDecimals(4, L"EL", elevation, m_pointTexts[3]);
    record.TextView(5, L"--", text, m_pointTexts[4].str());
    // With no epoch since the start or the last base point there are no statistics to show, so
    // four plain lines with units are printed. The heading flags stay as they were.
    if (!m_epochSeen) {
        addLabel(L"Northing:", CString(north) + m_unitAbbrev);
        addLabel(L"Easting:", CString(east) + m_unitAbbrev);
        addLabel(L"Elevation:", CString(elevation) + m_unitAbbrev);
        addLabel(L"Description:", CString(text));
        return;
    }
    // The heading comes before the first measured point, after adjusted points and after a new
    // reference section; points in a row share one.
    if (!m_measuredHeaderDone) {
        AddLine(CString());
        AddLine(PadRight(L"--Measured Points", L"-", kTitleWidth));
    }
    EndLine();
    // The antenna block depends on the ID alone: new NGS_L1 or NGS_L2 values under the same ID do
    // not bring it up again.
    if (m_ngsId != m_printedNgsId) {
        PutPadded(L"Antenna NGS_ID:", kColumnLabel), Put(m_ngsId.view()), EndLine();
        PutPadded(L"NGS_L1:", kColumnLabel), PutPadded(m_ngsL1.view(), kColumnValue);
        PutPadded(L"NGS_L2:", kColumnLabel), Put(m_ngsL2.view()), EndLine();
        EndLine();
        SetPrintedNgsId(m_ngsId);
    }
    // The point's lines go into the page as they are built; the labels are plain ASCII.
    const auto row = [this](std::string_view label, std::wstring_view value, std::string_view rest) {
        // This leaves the line open for a second half, while labelled below ends it. A row
        // therefore has to be followed by labelled or EndLine, or the next output runs on in the
        // same line.
        PutLabel(label, kColumnLabel);
        PutPadded(value, kColumnValue);
        PutHtml(rest);
    };
    const auto labelled = [this](std::string_view label, std::wstring_view value) {
        PutLabel(label, kColumnLabel);
        Put(value);
        EndLine();
    };
    // The comma operator finishes its left side before its right, so the halves reach the page in
    // reading order.
    row("Point ID:", id, {}), labelled("Description:", text);
    row("Antenna Height:", m_antennaHeight.view(), {}), labelled("Solution:", m_solution.view());
    PutLabel("No. Satellites:", kColumnLabel), PutLabel(m_svMin, kColumnValue);
    labelled("No. Epochs:", m_obs.view());
    PutHtml(m_startTimeLine), EndLine();
    row("Northing:", north, m_rmsNorthLine), EndLine();
    row("Easting:", east, m_rmsEastLine), EndLine();
    row("Elevation:", elevation, m_rmsElevLine), EndLine();
    PutHtml("    "), PutHtml(m_hdopLine), PutHtml("       "), PutHtml(m_vdopLine);
    PutHtml("      "), PutHtml(m_pdopLine), EndLine();
    // Measured and adjusted points each clear the other's flag, so a heading returns whenever the
    // kind of point changes: points measured, measured, adjusted, measured give three headings.
    m_adjustedHeaderDone = 0;
    m_measuredHeaderDone = 1;
}

// Needs no epoch and uses none of the stored statistics. The coordinates are shown as recorded,
// neither brought to four decimals nor followed by the unit.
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
