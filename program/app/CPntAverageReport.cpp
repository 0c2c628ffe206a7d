#include "program/app/CPntAverageReport.h"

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
#include <functional>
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

CString pad(const CString& text, int width) {
    return CExportReportBase::PadRight(text, L" ", unsigned(std::max(width, 0)));
}

// Appends the text and blanks up to the width, in place: a report has thousands of such columns.
void appendPadded(CString& line, const CString& text, int width) {
    line.str() += text.str();
    if (text.GetLength() < width) line.str().append(size_t(width - text.GetLength()), L' ');
}

// The label and the value as one column of the width.
void appendLabelled(CString& line, const CString& label, const CString& value, int width) {
    line.str() += label.str();
    appendPadded(line, value, width - label.GetLength());
}

// The decimal digits, by to_chars: std::to_wstring formats through swprintf, a line at a time.
void appendDecimal(std::wstring& out, int value) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

int longest(std::initializer_list<CString> texts) {
    int width = 0;
    for (const CString& text : texts)
        width = std::max(width, text.GetLength());
    return width;
}

int decimals() {
    return CTDSRaw::utility().GetPrecLen(0);
}

CString number(double value) {
    return CSurveyUtility::FormatDouble(value, decimals());
}

bool hasCoordinates(const CCoordAv_Point& o) {
    const Pnt* p = o.GetPnt();
    return p && defined(p->north) && defined(p->east);
}

// 1 GNSS, 2 total station, 0 any other source.
int kindOf(const CCoordAv_Point& o) {
    return o.GetSourceType();
}

CString verticalModelText(const CString& key) {
    CGeodesyServices& geodesy = CGeodesyServices::Get();
    CString text;
    if (CGPSPosition* engine = CCalibrationServices::Get().GetEngine())
        engine->GetVerticalModelText(geodesy.GetVerticalModelKind(), geodesy.GetGeoidName(), key, 0, &text);
    return text;
}

} // namespace

CString CPntAverageReport::FormatSigned(double value, int places) {
    CString text;
    if (value > 0.0) text.str() += L' ';
    CSurveyUtility::AppendDouble(text.str(), value, places);
    return text;
}

const CString& CPntAverageReport::text(UINT id) {
    auto found = texts_.find(id);
    if (found == texts_.end()) found = texts_.emplace(id, CString(CLoadStr(id))).first;
    return found->second;
}

int CPntAverageReport::BuildLines() {
    texts_.clear();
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
    const CString a[] = {text(kTextPointId) + L":", text(kTextNorth), text(kTextEast), text(kTextElevation),
                         text(kTextStatus)};
    const CString b[] = {p.GetIdTxt(), number(p.north), number(p.east), number(p.elev),
                         text(averager.IsComplete() == 1 ? kTextWeighted : kTextPlain)};
    const CString c[] = {text(kTextDescription), text(kTextSpreadNorth), text(kTextSpreadEast),
                         text(kTextSpreadElevation)};
    const CString d[] = {p.GetDesc(), number(std::sqrt(sums[0] / n)), number(std::sqrt(sums[1] / n)),
                         number(std::sqrt(sums[2] / n))};
    const int wa = longest({a[0], a[1], a[2], a[3], a[4]}) + 2;
    const int wb = longest({b[0], b[1], b[2], b[3], b[4]}) + 2;
    const int wc = std::max(c[0].GetLength() - 1, longest({c[1], c[2], c[3]})) + 2;
    const int wd = longest({d[0], d[1], d[2], d[3]}) + 2;
    for (int row = 0; row < 4; ++row) {
        CString line;
        line.str().reserve(std::size_t(wa + wb + wc + wd));
        appendPadded(line, a[row], wa);
        appendPadded(line, b[row], wb);
        appendPadded(line, c[row], wc);
        appendPadded(line, d[row], wd);
        AddLine(std::move(line));
    }
    CString status;
    appendPadded(status, a[4], wa);
    appendPadded(status, b[4], wb);
    AddLine(std::move(status));
}

void CPntAverageReport::writeObservations(const CCoordAverager& averager, const Pnt& p) {
    const int count = averager.GetCount();
    const size_t n = static_cast<size_t>(count);
    const int places = decimals();
    const CString& labelNorth = text(kTextDeltaNorth);
    const CString& labelEast = text(kTextDeltaEast);
    const CString& labelElevation = text(kTextDeltaElevation);
    // The differences without their labels, which are the same on every line.
    std::vector<CString> source(n), dn(n), de(n), dz(n);
    int ws = 0, wn = 0, we = 0, wz = 0;
    for (int i = 0; i < count; ++i) {
        const CCoordAv_Point* o = averager.GetObservation(i);
        if (!o) continue;
        const CString stamp = o->GetTimeStamp();
        std::wstring& s = source[size_t(i)].str();
        s.reserve(std::size_t(stamp.GetLength()) + 2);
        s += L'(';
        s += stamp.str();
        s += L')';
        std::replace(s.begin(), s.end(), L'T', L' ');
        ws = std::max(ws, source[size_t(i)].GetLength());
        if (!hasCoordinates(*o)) continue;
        const Pnt& q = *o->GetPnt();
        dn[size_t(i)] = FormatSigned(p.north - q.north, places);
        de[size_t(i)] = FormatSigned(p.east - q.east, places);
        dz[size_t(i)] = FormatSigned(p.elev - q.elev, places);
        wn = std::max(wn, labelNorth.GetLength() + dn[size_t(i)].GetLength());
        we = std::max(we, labelEast.GetLength() + de[size_t(i)].GetLength());
        wz = std::max(wz, labelElevation.GetLength() + dz[size_t(i)].GetLength());
    }
    std::wstring countText;
    appendDecimal(countText, count);
    const int digits = int(countText.size());
    const CString mark = L"-- " + text(kTextObservationMark);
    const auto appendIndex = [digits](CString& line, int i) {
        std::wstring& s = line.str();
        const std::size_t start = s.size();
        s += L' ';
        appendDecimal(s, i);
        s += L' ';
        if (int(s.size() - start) < digits) s.append(std::size_t(digits) - (s.size() - start), L' ');
    };
    const std::size_t lineSize = std::size_t(mark.GetLength() + digits + ws + wn + we + wz + 8);
    const auto wanted = [&](int i, int used, int kind) {
        const CCoordAv_Point* o = averager.GetObservation(i);
        return o && o->IsUsed() == used && kindOf(*o) == kind && hasCoordinates(*o);
    };
    // Each line is made in one buffer and goes to the report as it is made.
    CString line;
    const auto writeObservationLines = [&](int used, int kind) {
        for (int i = 0; i < count; ++i) {
            if (!wanted(i, used, kind)) continue;
            line.str().clear();
            line.str().reserve(lineSize);
            line.str() += mark.str();
            appendIndex(line, i);
            appendPadded(line, source[size_t(i)], ws + 1);
            appendLabelled(line, labelNorth, dn[size_t(i)], wn + 1);
            appendLabelled(line, labelEast, de[size_t(i)], we + 1);
            appendLabelled(line, labelElevation, dz[size_t(i)], wz + 1);
            AddLine(line);
        }
    };
    const auto precisionLines = [&](int used) {
        std::vector<int> rows;
        std::vector<CString> columns[4];
        int widths[4] = {0, 0, 0, 0};
        for (int i = 0; i < count; ++i) {
            if (!wanted(i, used, CCoordAv_Point::kGnss)) continue;
            const CCoordAv_Point* o = averager.GetObservation(i);
            CString values[] = {
                FormatSigned(o->GetLatStdDev(), places), FormatSigned(o->GetLonStdDev(), places),
                FormatSigned(o->GetHgtStdDev(), places), FormatSigned(o->GetPdop(), kPdopDecimals)};
            for (int c = 0; c < 4; ++c) {
                widths[c] = std::max(widths[c], values[c].GetLength());
                columns[c].push_back(std::move(values[c]));
            }
            rows.push_back(i);
        }
        std::vector<CString> lines;
        for (size_t r = 0; r < rows.size(); ++r) {
            CString line = mark;
            appendIndex(line, rows[r]);
            line += text(kTextPrecisions) + L": ";
            appendPadded(line, columns[0][r], widths[0]);
            line += L", ";
            appendPadded(line, columns[1][r], widths[1]);
            line += L", ";
            appendPadded(line, columns[2][r], widths[2]);
            line += L" " + text(kTextPdop) + L": ";
            appendPadded(line, columns[3][r], widths[3]);
            lines.push_back(std::move(line));
        }
        return lines;
    };
    const auto add = [&](std::vector<CString>&& lines) { AppendLines(std::move(lines)); };
    const bool complete = averager.IsComplete() != 0;
    const int kinds[] = {CCoordAv_Point::kGnss, CCoordAv_Point::kTotalStation, CCoordAv_Point::kUser};
    writeObservationLines(1, CCoordAv_Point::kGnss);
    if (complete) add(precisionLines(1));
    writeObservationLines(1, CCoordAv_Point::kTotalStation);
    writeObservationLines(1, CCoordAv_Point::kUser);
    bool unused = false;
    for (int i = 0; i < count && !unused; ++i)
        unused =
            std::any_of(std::begin(kinds), std::end(kinds), [&](int kind) { return wanted(i, 0, kind); });
    if (unused) AddLine(L"Unused Observations");
    writeObservationLines(0, CCoordAv_Point::kGnss);
    if (complete) add(precisionLines(0));
    writeObservationLines(0, CCoordAv_Point::kTotalStation);
    writeObservationLines(0, CCoordAv_Point::kUser);
}
