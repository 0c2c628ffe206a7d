#include "program/app/CPntAverageReport.h"

#include "platform/system/WideText.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

namespace {

enum Text : UINT {
    kTextPointId = 27551,
    kTextNorth = 15514,
    kTextEast = 15515,
    kTextElevation = 15516,
    kTextDescription = 15698,
    kTextSpreadNorth = 16220,
    kTextSpreadEast = 16221,
    kTextSpreadElevation = 16222,
    kTextPdop = 15220,
    kTextObservationMark = 16237,
    kTextDeltaNorth = 16521,
    kTextHeading = 16522,
    kTextProject = 16523,
    kTextJobDate = 16524,
    kTextJobTime = 16525,
    kTextHorizontal = 16526,
    kTextVertical = 16527,
    kTextUnit = 16528,
    kTextStatus = 16529,
    kTextWeighted = 16530,
    kTextPlain = 16531,
    kTextDeltaEast = 16532,
    kTextDeltaElevation = 16533,
    kTextPrecisions = 16539,
    kTextPoints = 16540,
};

constexpr int kPdopDecimals = 2;

// The observations' groups, in the order of the report: the used ones by source, then the unused.
constexpr int kSources[] = {CCoordAv_Point::kGnss, CCoordAv_Point::kTotalStation, CCoordAv_Point::kUser};
constexpr int kUsedGroups = int(std::size(kSources));

bool isGnssGroup(int group) {
    return kSources[group % kUsedGroups] == CCoordAv_Point::kGnss;
}

CString pad(const CString& text, int width) {
    return CExportReportBase::PadRight(text, L" ", unsigned(std::max(width, 0)));
}

// A column of a line: UTF-8 text, padded with blanks to the width in characters.
struct Cell {
    std::string_view text;
    unsigned width = 0;
};

// The cells as one line of the report, put straight into its page.
void writeCells(CExportReportBase& report, std::initializer_list<Cell> cells) {
    size_t bytes = 1;
    for (const Cell& cell : cells)
        bytes += cell.text.size() * CExportReportBase::kEntityBytes + cell.width;
    char* at = report.LineRoom(bytes);
    for (const Cell& cell : cells)
        at = CExportReportBase::PutPaddedUtf8At(at, cell.text, cell.width);
    *at++ = '\n';
    report.EndLines(at);
}

// An observation's number between blanks, in the buffer.
std::string_view indexText(std::span<char, 16> buffer, int index) {
    buffer[0] = ' ';
    char* end = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size() - 1, index).ptr;
    *end++ = ' ';
    return std::string_view(buffer.data(), size_t(end - buffer.data()));
}

unsigned decimalDigits(int value) {
    char digits[16];
    return unsigned(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
}

int decimals() {
    return CTDSRaw::utility().GetPrecLen(0);
}

bool hasCoordinates(const CCoordAv_Point& o) {
    const Pnt* p = o.GetPnt();
    return p && defined(p->north) && defined(p->east);
}

// Where the observation's line goes, -1 for one that is not written.
int groupOf(const CCoordAv_Point& o) {
    if (!hasCoordinates(o) || (o.IsUsed() != 0 && o.IsUsed() != 1)) return -1;
    const auto source = std::find(std::begin(kSources), std::end(kSources), o.GetSourceType());
    if (source == std::end(kSources)) return -1;
    return (o.IsUsed() ? 0 : kUsedGroups) + int(source - std::begin(kSources));
}

void appendSigned(std::wstring& out, double value, int places) {
    if (value > 0.0) out += L' ';
    CSurveyUtility::AppendDouble(out, value, places);
}

CString verticalModelText(const CString& key) {
    CGeodesyServices& geodesy = CGeodesyServices::Current();
    CString text;
    if (CGPSPosition* engine = CCalibrationServices::Current().GetEngine())
        engine->GetVerticalModelText(geodesy.GetVerticalModelKind(), geodesy.GetGeoidName(), key, 0, &text);
    return text;
}

} // namespace

CString CPntAverageReport::FormatSigned(double value, int places) {
    CString text;
    appendSigned(text.str(), value, places);
    return text;
}

void CPntAverageReport::setNumber(std::string& out, double value, int places, bool signColumn) {
    number_.clear();
    if (signColumn)
        appendSigned(number_, value, places);
    else
        CSurveyUtility::AppendDouble(number_, value, places);
    out.assign(number_.begin(), number_.end());
}

const CPntAverageReport::Label& CPntAverageReport::label(UINT id) {
    auto found = labels_.find(id);
    if (found == labels_.end()) {
        std::string utf8 = CString(CLoadStr(id)).utf8();
        const auto chars = unsigned(characterCount(utf8));
        found = labels_.emplace(id, Label{std::move(utf8), chars}).first;
    }
    return found->second;
}

int CPntAverageReport::BuildLines() {
    labels_.clear();
    mark_ = "-- " + label(kTextObservationMark).utf8;
    writeHeader();
    CQuovaleApp* app = CQuovaleApp::Current();
    if (!app) return 1;
    const CCoordAv_CollectionManager& manager = app->GetCoordAvManager();
    for (int i = 0; i < manager.GetCount(); ++i) {
        AddLine(CString());
        const CCoordAverager* averager = manager.GetAt(i);
        if (!averager || !averager->GetPoint() || averager->GetCount() == 0) continue;
        // The project point is read from its table once for both parts.
        Pnt p;
        averager->GetPoint()->getPnt(&p);
        writePointBlock(*averager, p);
        writeObservations(*averager, p);
    }
    return 1;
}

void CPntAverageReport::writeHeader() {
    CQuovaleApp* app = CQuovaleApp::Current();
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CTDSRaw* raw = app ? app->GetRawFile() : nullptr;
    const CString key = app ? app->GetDefaultCoordSys(nullptr) : CString();
    const std::pair<UINT, CString> rows[] = {
        {kTextProject, doc ? doc->GetProjectFile() : CString()},
        {kTextJobDate, raw ? raw->GetJobDate() : CString()},
        {kTextJobTime, raw ? raw->GetJobTime() : CString()},
        {kTextHorizontal, key},
        {kTextVertical, verticalModelText(key)},
        {kTextUnit, CSurveyUtilityBase::GetProjectUnitStringBy(CTDSRaw::utility().GetUnitLen(0))}};
    int width = 0;
    for (const auto& row : rows)
        width = std::max(width, CString(CLoadStr(row.first)).GetLength());
    AddLine(CString());
    AddLine(L"--" + CString(CLoadStr(kTextHeading)) + L"EXTHYPHEN");
    AddLine(CString());
    for (const auto& [label, value] : rows)
        AddLine(FormatText(L"%s %s", pad(CLoadStr(label), width + 2), value));
    AddLine(CString());
    AddLine(L"--" + CString(CLoadStr(kTextPoints)) + L":EXTHYPHEN");
}

void CPntAverageReport::writePointBlock(const CCoordAverager& averager, const Pnt& p) {
    double sums[3] = {0.0, 0.0, 0.0};
    int n = 0;
    for (int i = 0; i < averager.GetCount(); ++i) {
        const CCoordAv_Point* o = averager.GetObservation(i);
        if (!o || !o->IsUsed() || !hasCoordinates(*o)) continue;
        const Pnt& q = *o->GetPnt();
        const double d[3] = {q.north - p.north, q.east - p.east, q.elev - p.elev};
        for (int axis = 0; axis < 3; ++axis)
            sums[axis] += d[axis] * d[axis];
        ++n;
    }
    if (n == 0) return;
    const int places = decimals();
    const std::string pointLabel = label(kTextPointId).utf8 + ":";
    const std::string_view a[] = {pointLabel, label(kTextNorth).utf8, label(kTextEast).utf8,
                                  label(kTextElevation).utf8, label(kTextStatus).utf8};
    std::string b[5], d[4];
    b[0] = p.GetIdTxt().utf8();
    setNumber(b[1], p.north, places);
    setNumber(b[2], p.east, places);
    setNumber(b[3], p.elev, places);
    b[4] = label(averager.IsComplete() == 1 ? kTextWeighted : kTextPlain).utf8;
    const std::string_view c[] = {label(kTextDescription).utf8, label(kTextSpreadNorth).utf8,
                                  label(kTextSpreadEast).utf8, label(kTextSpreadElevation).utf8};
    d[0] = p.GetDesc().utf8();
    for (int axis = 0; axis < 3; ++axis)
        setNumber(d[axis + 1], std::sqrt(sums[axis] / n), places);
    const auto longest = [](const auto& texts, size_t from = 0) {
        size_t width = 0;
        for (size_t i = from; i < std::size(texts); ++i)
            width = std::max(width, characterCount(texts[i]));
        return unsigned(width);
    };
    const unsigned wa = longest(a) + 2;
    const unsigned wb = longest(b) + 2;
    const unsigned wc = unsigned(std::max(int(characterCount(c[0])) - 1, int(longest(c, 1)))) + 2;
    const unsigned wd = longest(d) + 2;
    for (size_t row = 0; row < 4; ++row)
        writeCells(*this, {{a[row], wa}, {b[row], wb}, {c[row], wc}, {d[row], wd}});
    writeCells(*this, {{a[4], wa}, {b[4], wb}});
}

void CPntAverageReport::writeObservations(const CCoordAverager& averager, const Pnt& p) {
    const int count = averager.GetCount();
    const int places = decimals();
    const Label* labels[] = {&label(kTextDeltaNorth), &label(kTextDeltaEast), &label(kTextDeltaElevation)};
    observations_.resize(size_t(count));
    std::fill(std::begin(widths_), std::end(widths_), 0u);
    bool unused = false;
    for (int i = 0; i < count; ++i) {
        ObservationTexts& texts = observations_[size_t(i)];
        texts.group = -1;
        texts.stamp.clear();
        const CCoordAv_Point* o = averager.GetObservation(i);
        if (!o) continue;
        texts.stamp += '(';
        pl::sys::AppendUtf8(texts.stamp, o->GetTimeStamp().view());
        texts.stamp += ')';
        std::replace(texts.stamp.begin(), texts.stamp.end(), 'T', ' ');
        widths_[0] = std::max(widths_[0], unsigned(characterCount(texts.stamp)));
        if (!hasCoordinates(*o)) continue;
        const Pnt& q = *o->GetPnt();
        const double differences[] = {p.north - q.north, p.east - q.east, p.elev - q.elev};
        for (size_t axis = 0; axis < 3; ++axis) {
            setNumber(texts.differences[axis], differences[axis], places, true);
            widths_[axis + 1] =
                std::max(widths_[axis + 1], labels[axis]->chars + unsigned(texts.differences[axis].size()));
        }
        texts.group = groupOf(*o);
        unused = unused || texts.group >= kUsedGroups;
    }
    const unsigned digits = decimalDigits(count);
    const bool complete = averager.IsComplete() != 0;
    for (int group = 0; group < 2 * kUsedGroups; ++group) {
        if (group == kUsedGroups && unused) AddLine(L"Unused Observations");
        writeObservationLines(group, digits);
        if (complete && isGnssGroup(group)) writePrecisionLines(averager, group, digits);
    }
}

void CPntAverageReport::writeObservationLines(int group, unsigned digits) {
    const Label& north = label(kTextDeltaNorth);
    const Label& east = label(kTextDeltaEast);
    const Label& elevation = label(kTextDeltaElevation);
    std::array<char, 16> index;
    for (size_t i = 0; i < observations_.size(); ++i) {
        const ObservationTexts& texts = observations_[i];
        if (texts.group != group) continue;
        writeCells(*this, {{mark_},
                           {indexText(index, int(i)), digits},
                           {texts.stamp, widths_[0] + 1},
                           {north.utf8},
                           {texts.differences[0], widths_[1] + 1 - north.chars},
                           {east.utf8},
                           {texts.differences[1], widths_[2] + 1 - east.chars},
                           {elevation.utf8},
                           {texts.differences[2], widths_[3] + 1 - elevation.chars}});
    }
}

void CPntAverageReport::writePrecisionLines(const CCoordAverager& averager, int group, unsigned digits) {
    const int places = decimals();
    precisions_.clear();
    unsigned widths[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < observations_.size(); ++i) {
        if (observations_[i].group != group) continue;
        const CCoordAv_Point& o = *averager.GetObservation(int(i));
        std::array<std::string, 4>& values = precisions_.emplace_back();
        setNumber(values[0], o.GetLatStdDev(), places, true);
        setNumber(values[1], o.GetLonStdDev(), places, true);
        setNumber(values[2], o.GetHgtStdDev(), places, true);
        setNumber(values[3], o.GetPdop(), kPdopDecimals, true);
        for (size_t c = 0; c < 4; ++c)
            widths[c] = std::max(widths[c], unsigned(values[c].size()));
    }
    const std::string_view precisions = label(kTextPrecisions).utf8;
    const std::string_view pdop = label(kTextPdop).utf8;
    std::array<char, 16> index;
    size_t row = 0;
    for (size_t i = 0; i < observations_.size(); ++i) {
        if (observations_[i].group != group) continue;
        const std::array<std::string, 4>& values = precisions_[row++];
        writeCells(*this, {{mark_},
                           {indexText(index, int(i)), digits},
                           {precisions},
                           {": "},
                           {values[0], widths[0]},
                           {", "},
                           {values[1], widths[1]},
                           {", "},
                           {values[2], widths[2]},
                           {" "},
                           {pdop},
                           {": "},
                           {values[3], widths[3]}});
    }
}
