#include "program/exchange/gnssreport/CExportGnssReport.h"

#include "platform/system/DecimalText.h"
#include "platform/system/WideText.h"
#include "program/exchange/CExportServices.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeocsField.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kTitleWidth = 61;
constexpr unsigned kLabelWidth = 26;
constexpr unsigned kColumnLabel = 16;
constexpr unsigned kColumnValue = 20;
constexpr unsigned kDopLabel = 8;
// A measured point's labels, blanks and line ends: eight lines of two columns at most.
constexpr size_t kPointLayoutBytes = 8 * (2 * kColumnLabel + kColumnValue + 1);
constexpr int kDecimalDegrees = 6;
constexpr int kLatitudeForm = 9;
constexpr int kLongitudeForm = 10;

using namespace std::literals;

constexpr std::string_view kStatisticsNote = "--GNSS Statistics RT: "sv;
constexpr std::string_view kAntennaNote = "--Antenna: "sv;
constexpr std::string_view kSimilarityNote = "--  Similarity: "sv;
constexpr std::string_view kHelmertNote = "--  Helmert: "sv;
constexpr std::string_view kScaleNote = "--  Scale: "sv;

// Keys are a few characters: compared in place, without a library call for each.
bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The text takes the value; most notes repeat the texts of the one before (the same reference
// station, antenna and solution), which are then left as they are rather than copied again.
void setText(std::string& text, std::string_view value) {
    if (!same(text, value)) text.assign(value);
}

// Each key-value pair of a note after its prefix, in their order, as views into the record;
// tokens end at a comma or a line feed, and those without "=" are skipped. The ends are found by
// the library's search, which takes the bytes in blocks; the key is only a few characters. The
// prefix is ASCII: as many bytes as characters.
template <class Visit> void forEachKeyValue(std::string_view record, int prefix, Visit visit) {
    const std::string_view rest = record.substr(std::min<size_t>(size_t(prefix), record.size()));
    const auto endOf = [](std::string_view text, char c) { return std::min(text.find(c), text.size()); };
    for (std::string_view lines = rest;;) {
        const size_t lineEnd = endOf(lines, '\n');
        for (std::string_view line = lines.substr(0, lineEnd);;) {
            const size_t end = endOf(line, ',');
            const std::string_view token = line.substr(0, end);
            size_t equals = 0;
            while (equals < token.size() && token[equals] != '=')
                ++equals;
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
double leadingNumber(std::string_view text) {
    const bool plain = text.size() <= 24 && std::all_of(text.begin(), text.end(), [](char c) {
                           return (c >= '0' && c <= '9') || c == '.' || c == '-';
                       });
    double value = 0.0;
    if (plain && DecimalText::ParsePlainDecimal(text, value)) return value;
    return CTDSRaw::utility().Parse(CString::FromUtf8(text));
}

// The whole part of a number read as a count; 0 for one no int holds.
int countOf(double value) {
    return value > -2147483649.0 && value < 2147483648.0 ? int(value) : 0;
}

// The word with its byte at the text's index (of those the word holds, in memory order) a '0';
// an index outside the word (wrapped past its size) leaves it as it is. The byte is masked in the
// register: a byte stored into the word's copy in memory and the word read back stalls the load.
template <class Word> Word pointAsZero(Word word, size_t index) {
    if (index >= sizeof(Word)) return word;
    const unsigned shift =
        unsigned(std::endian::native == std::endian::little ? index : sizeof(Word) - 1 - index) * 8;
    const Word mask = Word(Word(0xFF) << shift);
    return Word((word & Word(~mask)) | (Word(Word('0') << shift)));
}

template <class Word> bool allDigits(Word word, Word sixes) {
    const Word high = Word(sixes * 0x28), threes = Word(sixes * 8);
    return (word & high) == threes && (Word(word + sixes) & high) == threes;
}

// A plain decimal with this many decimals (one at least) and at most 15 digits, the form the
// program records its numbers in: "%.*f" of the number it reads as gives back the very same
// characters.
bool isFixed(std::string_view text, size_t decimals) {
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t size = text.size() - sign;
    const char* digits = text.data() + sign;
    if (size < decimals + 2 || size > 16) return false;
    const size_t point = size - decimals - 1;
    if (digits[point] != '.' || (digits[0] == '0' && point != 1)) return false;
    // The characters as two words, the text's first and its last eight (or four), which overlap
    // in a shorter text, the point made a zero: a word of digits has 3 in each byte's high half,
    // and adding 6 to each byte leaves it there. The words are read in place, no copy of unknown
    // length made.
    if (size < sizeof(std::uint32_t)) {
        for (size_t i = 0; i < size; ++i)
            if (i != point && unsigned(digits[i] - '0') > 9u) return false;
        return true;
    }
    if (size < sizeof(std::uint64_t)) {
        std::uint32_t first = 0, last = 0;
        std::memcpy(&first, digits, sizeof first);
        std::memcpy(&last, digits + size - sizeof last, sizeof last);
        return allDigits(pointAsZero(first, point), 0x06060606u) &&
               allDigits(pointAsZero(last, point + sizeof last - size), 0x06060606u);
    }
    std::uint64_t first = 0, last = 0;
    std::memcpy(&first, digits, sizeof first);
    std::memcpy(&last, digits + size - sizeof last, sizeof last);
    return allDigits(pointAsZero(first, point), 0x0606060606060606u) &&
           allDigits(pointAsZero(last, point + sizeof last - size), 0x0606060606060606u);
}

// Fields are taken by position; the tag only confirms it.
std::string field(const RawFieldsUtf8& record, int index, const char* tag) {
    std::string text;
    record.Text(index, tag, text);
    return text;
}

} // namespace

CExportGnssReport::CExportGnssReport() {
    Reset();
}

CExportGnssReport::~CExportGnssReport() = default;

void CExportGnssReport::Reset() {
    ClearLines();
    for (std::string* text :
         {&m_antennaHeight, &m_obs, &m_solution, &m_mountPoint, &m_printedMountPoint, &m_refId, &m_refHeight,
          &m_refLatitude, &m_refLongitude, &m_refFormat, &m_ngsId, &m_printedNgsId, &m_ngsL1, &m_ngsL2,
          &m_pdopLine, &m_svMin, &m_statisticsNote, &m_antennaNote, &m_antennaRecord})
        text->clear();
    m_frameStale = true;
    m_epochRecord.clear();
    std::fill(std::begin(m_epochEnds), std::end(m_epochEnds), 0);
    m_unitAbbrev = m_unitName = {};
    m_epochSeen = m_projectInfoDone = m_unitLineDone = m_csParametersDone = 0;
    m_adjustedHeaderDone = m_measuredHeaderDone = 0;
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
        raw->SetReportConsumer(this);
        raw->ReplayFile(CTDSRaw::ReplayReport, CString(), 1);
        raw->SetReportConsumer(nullptr);
    }
    const int result = writes ? EndPage() : 0;
    Reset();
    return result;
}

std::string CExportGnssReport::singleBlanks(std::string_view text) {
    std::string out(text);
    out.erase(std::unique(out.begin(), out.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
              out.end());
    return out;
}

void CExportGnssReport::addTitle(const wchar_t* title) {
    AddLine(CString());
    AddLine(PadRight(title, L"-", kTitleWidth));
    AddLine(CString());
}

void CExportGnssReport::addLabel(std::string_view label, std::string_view value) {
    PutLabel(label, kLabelWidth);
    PutUtf8(value);
    EndLine();
}

void CExportGnssReport::addTextLabel(std::string_view label, const CString& value) {
    PutLabel(label, kLabelWidth);
    Put(value.view());
    EndLine();
}

void CExportGnssReport::OnRawRecord(const CString& record) {
    OnRawUtf8(pl::sys::ToUtf8(record.view()));
}

// The codes and prefixes are ASCII: the UTF-8 bytes compare as the characters.
void CExportGnssReport::OnRawUtf8(std::string_view text) {
    if (text.size() < 2 || text[0] != '-' || text[1] != '-') {
        onRecord(text.substr(0, 2), text);
        return;
    }
    const auto startsWith = [text](std::string_view prefix) { return text.starts_with(prefix); };
    if (startsWith(kStatisticsNote))
        onStatisticsNote(text);
    else if (startsWith(kAntennaNote))
        onAntennaNote(text);
    else if (startsWith(kSimilarityNote))
        onTransformationNote(text, "Similarity", 16);
    else if (startsWith(kHelmertNote))
        onTransformationNote(text, "Helmert", 13);
    else if (startsWith(kScaleNote))
        onScaleNote(text);
}

// Records of other codes are not split.
void CExportGnssReport::onRecord(std::string_view code, std::string_view line) {
    switch (CTDSRaw::codeKey(code)) {
    case CTDSRaw::codeKey("JB"):
        if (!m_projectInfoDone) {
            m_projectInfoDone = 1;
            WriteProjectInformation(RawFieldsUtf8(line));
        }
        return;
    case CTDSRaw::codeKey("MO"):
        return onMode(RawFieldsUtf8(line));
    case CTDSRaw::codeKey("AH"): {
        // The height stays from point to point: a record that repeats the last one is not read again.
        if (line == m_antennaRecord) return;
        m_antennaRecord.assign(line);
        double height = 0.0;
        RawFieldsUtf8(line).Double(2, "MA", height);
        setFixed(m_antennaHeight, height, 3);
        m_frameStale = true;
        return;
    }
    case CTDSRaw::codeKey("BP"):
        return onBasePoint(RawFieldsUtf8(line));
    case CTDSRaw::codeKey("EP"):
        return onEpoch(line);
    case CTDSRaw::codeKey("GS"):
    case CTDSRaw::codeKey("GK"):
        return onPoint(RawFieldsUtf8(line));
    case CTDSRaw::codeKey("AP"):
        return onAdjustedPoint(RawFieldsUtf8(line));
    default:
        return;
    }
}

void CExportGnssReport::setFixed(std::string& out, double value, int decimals) {
    m_number.clear();
    CSurveyUtility::AppendDouble(m_number, value, decimals);
    out.assign(m_number.begin(), m_number.end());
}

void CExportGnssReport::WriteProjectInformation(const RawFieldsUtf8& record) {
    CExportServices& services = CExportServices::Current();
    AddLine(PadRight(L"--Project Information", L"-", kTitleWidth));
    AddLine(CString());
    addLabel("Project Name:", field(record, 1, "NM"));
    addLabel("Creation Date:", field(record, 2, "DT"));
    addLabel("Creation Time:", field(record, 3, "TM"));
    addTextLabel("Horizontal System:", services.GetProjectCoordSys());
    addTextLabel("Vertical System:", services.GetVerticalModelText());
}

void CExportGnssReport::onMode(const RawFieldsUtf8& record) {
    int unit = 0;
    if (!record.Int(2, "UN", unit)) unit = 0;
    m_unitAbbrev = unit == 0 || unit == 2 ? "ft" : "m";
    m_unitName = unit == 0 ? "Feet" : unit == 2 ? "Feet US" : "Meters";
    if (!m_unitLineDone) {
        m_unitLineDone = 1;
        addLabel("Distance Unit:", m_unitName);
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

// A system sets the dictionaries up at its first look-up: once for the report, not per section.
CGeoCoordSys* CExportGnssReport::projectSystem() {
    if (m_systemTried) return m_system.get();
    m_systemTried = true;
    // A project without a system names none the library could know: its dictionaries are not read.
    const CString key = CExportServices::Current().GetProjectCoordSys();
    if (key.IsEmpty()) return nullptr;
    m_system = std::make_unique<CGeoCoordSys>();
    if (!m_system->SetKeyName(key)) m_system.reset();
    return m_system.get();
}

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
        AddLine(PadRight(parameter.GetLabel() + L":", L" ", kLabelWidth) + parameter.GetValueText());
    }
}

void CExportGnssReport::onBasePoint(const RawFieldsUtf8& record) {
    double latitude = 0.0, longitude = 0.0;
    record.Double(2, "LA", latitude);
    record.Double(3, "LN", longitude);
    CSurveyUtility& u = CTDSRaw::utility();
    addTitle(L"--Reference Information");
    addLabel("Reference ID:", field(record, 1, "PN"));
    addTextLabel("Latitude:", u.FormatUnitAng(latitude, 0, kDecimalDegrees, kLatitudeForm, -1));
    addTextLabel("Longitude:", u.FormatUnitAng(longitude, 0, kDecimalDegrees, kLongitudeForm, -1));
    addLabel("Ellipsoid Height:", field(record, 4, "HT").append(m_unitAbbrev));
    addLabel("Antenna Height:", m_antennaHeight + std::string(m_unitAbbrev));
    addLabel("Antenna NGS_ID:", m_ngsId);
    m_epochSeen = 0;
}

// A session writes the same antenna note with every point: a note that repeats the last one read
// changes nothing.
void CExportGnssReport::onAntennaNote(std::string_view record) {
    if (record == m_antennaNote) return;
    forEachKeyValue(record, 11, [this](std::string_view key, std::string_view value) {
        if (same(key, "NGS_ID"sv)) {
            setText(m_ngsId, value);
            if (value.find("  ") != std::string_view::npos) SetNgsId(m_ngsId);
        }
        if (same(key, "NGS_L1"sv)) setText(m_ngsL1, value);
        if (same(key, "NGS_L2"sv)) setText(m_ngsL2, value);
    });
    m_antennaNote.assign(record);
}

void CExportGnssReport::onTransformationNote(std::string_view record, std::string_view method, int prefix) {
    static constexpr std::pair<std::string_view, std::string_view> similarity[] = {
        {"OriginX", "Origin X:"}, {"OriginY", "Origin Y:"},  {"TransX", "Trans X:"},
        {"TransY", "Trans Y:"},   {"Rotation", "Rotation:"}, {"Scale", "Scale:"},
        {"TransZ", "Trans Z:"},   {"SlopeX", "Slope X:"},    {"SlopeY", "Slope Y:"}};
    static constexpr std::pair<std::string_view, std::string_view> helmert[] = {
        {"Tx", "Tx:"}, {"Ty", "Ty:"}, {"Tz", "Tz:"},      {"Rx", "Rx:"},
        {"Ry", "Ry:"}, {"Rz", "Rz:"}, {"Scale", "Scale:"}};
    const bool isHelmert = method == "Helmert";
    addTitle(L"--Local Transformation");
    addLabel("Method:", method);
    forEachKeyValue(record, prefix, [&](std::string_view key, std::string_view value) {
        const auto begin = isHelmert ? std::begin(helmert) : std::begin(similarity);
        const auto end = isHelmert ? std::end(helmert) : std::end(similarity);
        for (auto label = begin; label != end; ++label)
            if (same(key, label->first)) addLabel(label->second, value);
    });
}

void CExportGnssReport::onScaleNote(std::string_view record) {
    forEachKeyValue(record, 11, [this](std::string_view key, std::string_view value) {
        if (same(key, "Grid"sv)) addLabel("Grid Factor:", value);
        if (same(key, "Elev"sv)) addLabel("Elev Factor:", value);
        if (same(key, "Combined"sv)) addLabel("Combined Factor:", value);
    });
}

// Keys are told apart by their length first: a note has a dozen of them.
std::string* CExportGnssReport::statisticsText(std::string_view key) {
    switch (key.size()) {
    case 3:
        return same(key, "Obs"sv) ? &m_obs : nullptr;
    case 5:
        return same(key, "RefID"sv) ? &m_refId : nullptr;
    case 6:
        if (same(key, "RefLat"sv)) return &m_refLatitude;
        if (same(key, "RefLon"sv)) return &m_refLongitude;
        return same(key, "RefHgt"sv) ? &m_refHeight : nullptr;
    case 8:
        return same(key, "Solution"sv) ? &m_solution : nullptr;
    case 9:
        return same(key, "RefFormat"sv) ? &m_refFormat : nullptr;
    case 10:
        return same(key, "MountPoint"sv) ? &m_mountPoint : nullptr;
    default:
        return nullptr;
    }
}

// A note that repeats the last one read sets the same texts and finds its mount point printed.
void CExportGnssReport::onStatisticsNote(std::string_view record) {
    if (record == m_statisticsNote) return;
    forEachKeyValue(record, 22, [this](std::string_view key, std::string_view value) {
        if (std::string* into = statisticsText(key)) {
            setText(*into, value);
            return;
        }
        if (same(key, "PDOPMax"sv)) {
            if (!isFixed(value, 2)) {
                setFixed(m_field, leadingNumber(value), 2);
                value = m_field;
            }
            SetHtmlLine(m_pdopLine, "PDOP:", kDopLabel, value);
        }
        if (same(key, "SVMin"sv)) {
            // "%-20d": the count, then blanks to twenty characters.
            char digits[16];
            const char* end =
                std::to_chars(digits, digits + sizeof digits, countOf(leadingNumber(value))).ptr;
            m_svMin.assign(static_cast<const char*>(digits), end);
            if (m_svMin.size() < 20) m_svMin.resize(20, ' ');
        }
    });
    m_statisticsNote.assign(record);
    m_frameStale = true;
    if (m_mountPoint == m_printedMountPoint) return;
    addTitle(L"--Reference Information");
    addLabel("Reference ID:", m_refId);
    addLabel("Mount Point:", m_mountPoint);
    addLabel("Reference Format:", m_refFormat);
    addLabel("Latitude:", m_refLatitude);
    addLabel("Longitude:", m_refLongitude);
    addLabel("Ellipsoid Height:", m_refHeight);
    m_printedMountPoint = m_mountPoint;
    m_measuredHeaderDone = 0;
}

void CExportGnssReport::onEpoch(std::string_view line) {
    struct Field {
        int index;
        const char* tag;
        std::string_view label;
    };
    static constexpr Field kFirstForm[kEpochTexts] = {
        {1, "TM", "GPS Start Time: "}, {5, "RN", "RMS North:      "}, {6, "RE", "RMS East:       "},
        {7, "RV", "RMS Elev:       "}, {8, "DH", "HDOP:   "},         {9, "DV", "VDOP:   "}};
    // The second form gives one horizontal RMS (RH) and the vertical one (RV), and no third.
    static constexpr Field kSecondForm[kEpochTexts] = {
        {1, "TM", "GPS Start Time: "}, {5, "RH", "RMS Horiz:      "},
        {6, "RV", "RMS Vert:       "}, {-1, nullptr, {}},
        {7, "DH", "HDOP:   "},         {8, "DV", "VDOP:   "}};
    m_epochSeen = 1;
    // Points stored from one epoch repeat its record: its texts are made once.
    if (line == m_epochRecord) return;
    m_epochRecord.assign(line);
    const RawFieldsUtf8 record(line);
    // A north RMS tells the first form at once: its tag is no RH.
    std::string_view value;
    const bool oneHorizontal = !record.TextView(5, "RN", value, m_field) &&
                               record.TextView(5, "RH", value, m_field) &&
                               record.TextView(6, "RV", value, m_field);
    const Field* fields = oneHorizontal ? kSecondForm : kFirstForm;
    // No text is longer than the record; the labels are a column each at most.
    const size_t bound = line.size() * kEntityBytes + kEpochTexts * kColumnLabel + kBlankRun;
    if (m_epochHtml.size() < bound) m_epochHtml.resize(bound);
    char* const start = m_epochHtml.data();
    char* at = start;
    for (int i = 0; i < kEpochTexts; ++i) {
        value = {};
        if (fields[i].index >= 0) record.TextView(fields[i].index, fields[i].tag, value, m_field);
        if (i == kStartTime) value = value.substr(0, value.find('.'));
        at = PutUtf8At(CopyAt(at, fields[i].label), value);
        m_epochEnds[i] = size_t(at - start);
    }
    m_frameStale = true;
}

// The point's lines but its own texts stay from point to point: the antenna height, solution,
// satellites, epoch and PDOP are put in them once, until a record or note changes them.
void CExportGnssReport::makeFrame() {
    const size_t bound = kPointLayoutBytes + m_antennaHeight.size() + m_svMin.size() +
                         (m_solution.size() + m_obs.size()) * kEntityBytes + m_epochEnds[kEpochTexts - 1] +
                         m_pdopLine.size() + kBlankRun;
    if (m_frame.size() < bound) m_frame.resize(bound);
    char* const start = m_frame.data();
    const auto epoch = [this](char* at, EpochText text) { return CopyAt(at, epochHtml(text)); };
    const auto partEnd = [this, start](FramePart part, char* at) {
        m_frameEnds[part] = size_t(at - start);
        return at;
    };
    char* at = PutLabelAt(CopyAt(start, "Antenna Height: "), m_antennaHeight, kColumnValue);
    at = PutUtf8At(CopyAt(at, "Solution:       "), m_solution), *at++ = '\n';
    at = PutLabelAt(CopyAt(at, "No. Satellites: "), m_svMin, kColumnValue);
    at = PutUtf8At(CopyAt(at, "No. Epochs:     "), m_obs), *at++ = '\n';
    at = epoch(at, kStartTime), *at++ = '\n';
    at = partEnd(kBeforeNorthing, CopyAt(at, "Northing:       "));
    at = epoch(at, kRmsFirst), *at++ = '\n';
    at = partEnd(kBeforeEasting, CopyAt(at, "Easting:        "));
    at = epoch(at, kRmsSecond), *at++ = '\n';
    at = partEnd(kBeforeElevation, CopyAt(at, "Elevation:      "));
    at = epoch(at, kRmsThird), *at++ = '\n';
    at = CopyAt(at, "    "), at = epoch(at, kHdop), at = CopyAt(at, "       "), at = epoch(at, kVdop);
    at = CopyAt(CopyAt(at, "      "), m_pdopLine), *at++ = '\n';
    partEnd(kPointEnd, at);
    m_frameStale = false;
}

void CExportGnssReport::onPoint(const RawFieldsUtf8& record) {
    // The point's texts are views into the record, or read into the same rooms point after point.
    std::string_view id, north, east, elevation, text;
    record.TextView(1, "PN", id, m_pointTexts[0]);
    const auto fourDecimals = [this, &record](int index, const char* tag, std::string_view& view,
                                              std::string& room) {
        record.TextView(index, tag, view, room);
        if (isFixed(view, 4)) return;
        double value = 0.0;
        record.Double(index, tag, value);
        setFixed(room, value, 4);
        view = room;
    };
    fourDecimals(2, "N ", north, m_pointTexts[1]);
    fourDecimals(3, "E ", east, m_pointTexts[2]);
    fourDecimals(4, "EL", elevation, m_pointTexts[3]);
    record.TextView(5, "--", text, m_pointTexts[4]);
    if (!m_epochSeen) {
        addLabel("Northing:", std::string(north).append(m_unitAbbrev));
        addLabel("Easting:", std::string(east).append(m_unitAbbrev));
        addLabel("Elevation:", std::string(elevation).append(m_unitAbbrev));
        addLabel("Description:", text);
        return;
    }
    if (!m_measuredHeaderDone) {
        AddLine(CString());
        AddLine(PadRight(L"--Measured Points", L"-", kTitleWidth));
    }
    EndLine();
    if (m_ngsId != m_printedNgsId) {
        PutLabel("Antenna NGS_ID:", kColumnLabel), PutUtf8(m_ngsId), EndLine();
        PutLabel("NGS_L1:", kColumnLabel), PutPaddedUtf8(m_ngsL1, kColumnValue);
        PutLabel("NGS_L2:", kColumnLabel), PutUtf8(m_ngsL2), EndLine();
        EndLine();
        SetPrintedNgsId(m_ngsId);
    }
    // The point's lines go into the page through one cursor, its texts between the frame's
    // parts; the coordinates hold only digits, a point and a sign, and go as plain labels.
    if (m_frameStale) makeFrame();
    const size_t bound = kPointLayoutBytes + m_frameEnds[kPointEnd] + north.size() + east.size() +
                         elevation.size() + (id.size() + text.size()) * kEntityBytes;
    char* at = LineRoom(bound);
    at = PutPaddedUtf8At(CopyAt(at, "Point ID:       "), id, kColumnValue);
    at = PutUtf8At(CopyAt(at, "Description:    "), text), *at++ = '\n';
    at = PutLabelAt(CopyAt(at, framePart(kBeforeNorthing)), north, kColumnValue);
    at = PutLabelAt(CopyAt(at, framePart(kBeforeEasting)), east, kColumnValue);
    at = PutLabelAt(CopyAt(at, framePart(kBeforeElevation)), elevation, kColumnValue);
    at = CopyAt(at, framePart(kPointEnd));
    EndLines(at);
    m_adjustedHeaderDone = 0;
    m_measuredHeaderDone = 1;
}

void CExportGnssReport::onAdjustedPoint(const RawFieldsUtf8& record) {
    if (!m_adjustedHeaderDone) {
        AddLine(CString());
        AddLine(PadRight(L"--Adjusted Points", L"-", kTitleWidth));
    }
    AddLine(CString());
    addLabel("Point ID:", field(record, 1, "PN"));
    addLabel("Northing:", field(record, 2, "N "));
    addLabel("Easting:", field(record, 3, "E "));
    addLabel("Elevation:", field(record, 4, "EL"));
    addLabel("Description:", field(record, 5, "--"));
    m_adjustedHeaderDone = 1;
    m_measuredHeaderDone = 0;
}
