// The cut-sheet stake reports: the stake records gathered around each staked point by the replay
// in stake-report mode, one CSV row of the chosen kind at every stake shot, the daily counts and
// the reference-line rows.
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"

#include <cmath>

namespace {

constexpr int kStakePoint = 1;
constexpr int kStakeOffset = 2;
constexpr int kSlopeStake = 4;
constexpr int kSlopeStakeOffset = 8;
constexpr int kRefLineCommas = 18;

const wchar_t kHeader16[] = L"NAME,DESC,H-DELTA(%s),V-DELTA(%s),DESIGN-E(x),DESIGN-N(y),DESIGN-z,STAKED-E(x),"
                            L"STAKED-N(y),STAKED-z";
const wchar_t kHeader18[] =
    L"Actual Station, Actual Offset, Offset Direction, Stored Point, Stored Northing, "
    L"Stored Easting, Stored Elevation, Elevation from Surface, Cut(-)/Fill(+), As-Built "
    L"Description";
const wchar_t kHeader20[] =
    L"Date, Staked Out Points, Time of First Point, Time of Last Point, Timespan, Points//Hour";
const wchar_t kHeader24[] = L"Stored Station, Design Station, Stored Alignment Offset, Design Alignment "
                            L"OFfset, Stored Ref Line Offset "
                            L"(Hz), Design Ref Line Offset (Hz), Stored Ref Line Offset (Vt), Design Ref "
                            L"Line Offset (Vt), Stored Point "
                            L"#, Stored Northing, Design Northing, Stored Easting, Design Easting, Stored "
                            L"Elevation, Design Elevation, "
                            L"Cut(-)/Fill(+), As-Built Description, Alignment Name";

// A field holding a comma, a quote or a line break is quoted, its quotes doubled.
CString csvField(const CString& text) {
    if (text.FindOneOf(L",\"\r\n") < 0) return text;
    CString quoted = text;
    quoted.Replace(L"\"", L"\"\"");
    return L"\"" + quoted + L"\"";
}

CString lengthText(double value) {
    return FormatText(L"%.*f", CTDSRaw::utility().GetPrecLen(0), value);
}

CString f4(double value) {
    return FormatText(L"%.4f", value);
}

CString ratio(double value) {
    return FormatText(L"%.2f:1", value);
}

// The text of an offset direction 0 to 2 from the first of three strings.
CString directionText(int direction, UINT first) {
    return direction >= 0 && direction <= 2 ? CString(CLoadStr(first + UINT(direction))) : CString();
}

CString unitName() {
    switch (CSurveyUtilityBase::GetUnitLenBase(CTDSRaw::utility().GetUnitLen(0))) {
    case 1:
        return L"Metres";
    case 2:
        return L"ft-in";
    case 4:
        return L"usft-in";
    default:
        return L"?";
    }
}

int secondsOfDay(const CString& time) {
    int h = 0, m = 0, s = 0;
    return std::swscanf(time.GetString(), L"%d:%d:%d", &h, &m, &s) == 3 ? (h * 60 + m) * 60 + s : -1;
}

std::vector<CString> designColumns(const StakeStat& s, bool withStationElevation) {
    const Pnt& d = s.designPnt;
    std::vector<CString> columns{d.idTxt, s.stakedPnt.idTxt, lengthText(d.north), lengthText(d.east),
                                 lengthText(d.elev)};
    if (withStationElevation) columns.push_back(lengthText(s.elev));
    for (double v : {s.deltaElev, s.deltaNorth, s.deltaEast})
        columns.push_back(lengthText(v));
    columns.push_back(d.desc);
    columns.push_back(s.stakedPnt.desc);
    return columns;
}

std::vector<CString> slopeStakeColumns(const StakeStat& s, bool withOffset) {
    const UINT directions = withOffset ? 25741 : 25735;
    const UINT signs = withOffset ? 25744 : 25738;
    const UINT sign = s.hingeVt < 0 ? signs : s.hingeVt > 0 ? signs + 1 : signs + 2;
    std::vector<CString> columns{lengthText(s.station),
                                 directionText(s.offsetDir, directions),
                                 CString(CLoadStr(sign)),
                                 ratio(s.designSlope),
                                 withOffset ? lengthText(s.offset) : CString(L"N/A"),
                                 s.stakedPnt.idTxt};
    for (double v : {s.elev, s.designElev, s.stationDiff, s.hingeHz, s.hingeVt, s.clHz, s.clVt})
        columns.push_back(lengthText(v));
    columns.push_back(ratio(s.obsSlope));
    columns.push_back(s.stakedPnt.desc);
    return columns;
}

// The row of the report kind for one shot's stake values; empty when the kind has none for it.
std::vector<CString> stakeRow(int kind, const StakeStat& s) {
    const Pnt& d = s.designPnt;
    const double stakedNorth = d.north - s.deltaNorth, stakedEast = d.east - s.deltaEast;
    const double stakedElev = d.elev - s.deltaElev;
    switch (kind) {
    case 1:
        if (s.state != kStakePoint) return {};
        return {d.idTxt,
                s.stakedPnt.idTxt,
                lengthText(s.deltaElev),
                lengthText(d.north),
                lengthText(d.east),
                lengthText(d.elev),
                lengthText(s.deltaNorth),
                lengthText(s.deltaEast),
                d.desc,
                s.stakedPnt.desc};
    case 2:
        if (s.state != kStakeOffset) return {};
        return {lengthText(s.station), directionText(s.offsetDir, 25732),
                lengthText(s.offset),  lengthText(s.deltaElev),
                lengthText(s.elev),    lengthText(s.designElev),
                s.stakedPnt.desc};
    case 3: {
        if (s.state != kStakePoint && s.state != kStakeOffset) return {};
        std::vector<CString> row{CString(), CString(), CString()};
        if (s.state == kStakeOffset)
            row = {lengthText(s.station), directionText(s.offsetDir, 25747), lengthText(s.offset)};
        for (const CString& column : designColumns(s, true))
            row.push_back(column);
        return row;
    }
    case 12:
        if (s.state != kSlopeStake && s.state != kSlopeStakeOffset) return {};
        return slopeStakeColumns(s, s.state == kSlopeStakeOffset);
    case 16:
        if (s.state != kStakePoint) return {};
        return {d.idTxt,
                d.desc,
                lengthText(std::sqrt(s.deltaNorth * s.deltaNorth + s.deltaEast * s.deltaEast)),
                lengthText(s.deltaElev),
                lengthText(d.east),
                lengthText(d.north),
                lengthText(d.elev),
                f4(stakedEast),
                f4(stakedNorth),
                f4(stakedElev)};
    case 18:
        return {CTDSRaw::utility().FormatUnitLen(s.station, 1, 0, 0, -1),
                lengthText(s.offset),
                directionText(s.offsetDir, 25747),
                s.stakedPnt.idTxt,
                f4(stakedNorth),
                f4(stakedEast),
                f4(stakedElev),
                lengthText(d.elev),
                lengthText(s.deltaElev),
                d.desc};
    default:
        return {};
    }
}

} // namespace

void CTDSRaw::writeCsvRow(const std::vector<CString>& fields) {
    if (!output_ || fields.empty()) return;
    CString line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i ? L"," : L"") + csvField(fields[i]);
    output_->Write(line + L"\r\n");
}

void CTDSRaw::WriteStakeReport(TscStat* state, int final) {
    if (!output_) return;
    if (state) {
        if (reportKind_ == 20)
            countStakeDay(*state, !final);
        else
            writeCsvRow(stakeRow(reportKind_, state->stake));
        if (final && reportKind_ == 20 && state->dayStakeCount > 0)
            writeStakeDayRow(state->stakeDate, state->dayStakeCount);
        return;
    }
    switch (reportKind_) {
    case 1:
    case 2:
    case 3:
    case 12: {
        const UINT header = reportKind_ == 1   ? 25728
                            : reportKind_ == 2 ? 25729
                            : reportKind_ == 3 ? 25731
                                               : 25730;
        // The texts hold whole lines; one without its line end gets one.
        const CString text = CLoadStr(header);
        output_->Write(text.Right(1) == L"\n" ? text : text + L"\r\n");
        return;
    }
    case 16:
        output_->Write(FormatText(kHeader16, unitName(), unitName()) + L"\r\n");
        return;
    case 18:
        output_->Write(CString(kHeader18) + L"\r\n");
        return;
    case 20:
        output_->Write(CString(kHeader20) + L"\r\n");
        return;
    case 24:
        output_->Write(CString(kHeader24) + L"\r\n");
        return;
    default:
        return;
    }
}

// One date group ends when a shot of another date comes; its row is written then.
void CTDSRaw::countStakeDay(TscStat& job, bool atShot) {
    if (job.stakeDate == job.lastStakeDate) {
        if (atShot && job.stakeCount == 0) stakeDay_.firstTime = stakeDay_.shotTime;
        if (atShot) stakeDay_.lastTime = stakeDay_.shotTime;
        job.stakeCount = job.dayStakeCount;
        return;
    }
    if (job.stakeCount > 0) writeStakeDayRow(job.lastStakeDate, job.stakeCount);
    job.lastStakeDate = job.stakeDate;
    job.stakeCount = job.dayStakeCount;
    stakeDay_.firstTime = stakeDay_.lastTime = atShot ? stakeDay_.shotTime : CString();
}

void CTDSRaw::writeStakeDayRow(const CString& date, int count) {
    const int first = secondsOfDay(stakeDay_.firstTime), last = secondsOfDay(stakeDay_.lastTime);
    CString span, perHour;
    if (first >= 0 && last >= first) {
        const int seconds = last - first;
        span = FormatText(L"%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
        if (seconds > 0) perHour = FormatText(L"%.1f", count * 3600.0 / seconds);
    }
    writeCsvRow({date, FormatText(L"%d", count), stakeDay_.firstTime, stakeDay_.lastTime, span, perHour});
}

void CTDSRaw::WriteRefLineStakeReport(CTextFile* output, const CString& note) {
    if (!output || note.Left(14) != L"--RefLineStake") return;
    int commas = 0;
    for (int i = 0; i < note.GetLength(); ++i)
        commas += note[i] == L',' ? 1 : 0;
    if (commas != kRefLineCommas) return;
    CString plain = note;
    plain.Replace(L"--", L"");
    const RawFields f(plain);
    static const wchar_t* const tags[] = {L"SS", L"DS", L"SO", L"DO", L"SH", L"DH", L"SV", L"DV", L"PN",
                                          L"SY", L"DY", L"SX", L"DX", L"SZ", L"DZ", L"CF", L"DE", L"NM"};
    CString line;
    for (int i = 0; i < kRefLineCommas; ++i) {
        CString value;
        f.Text(i + 1, tags[i], value);
        line += (i ? L"," : L"") + csvField(value);
    }
    output->Write(line + L"\r\n");
}

int CTDSRaw::replayStakeJob(const RawFields& f, TscStat& job) {
    CString name, time;
    int ok = 1;
    if (hexmlFeed_ && f.Text(1, L"NM", name)) CRawConsumerServices::Current().SetSurveyName(name);
    ok &= f.Text(2, L"DT", job.stakeDate);
    if (f.Text(3, L"TM", time)) stakeDay_.shotTime = time;
    if (job.lastStakeDate.IsEmpty()) {
        job.lastStakeDate = job.stakeDate;
        job.dayStakeCount = 0;
    }
    if (job.lastStakeDate != job.stakeDate) job.dayStakeCount = 0;
    return ok;
}

void CTDSRaw::writeStakeRow(TscStat& job) {
    ++job.dayStakeCount;
    WriteStakeReport(&job, 0);
    job.stake.InitStakeStat();
    job.stake.state = kStakePoint;
}

int CTDSRaw::replayStakeRecord(const RawFields& f, unsigned key, TscStat& job) {
    StakeStat& s = job.stake;
    int ok = 1;
    switch (key) {
    case codeKey(L"CF"): {
        CString first;
        if (f.Text(1, L"ST", first)) {
            // The station of a cut-fill record is taken whatever its tag.
            f.Double(1, L"ST", s.station);
            ok &= f.Int(2, L"OD", s.offsetDir);
            ok &= f.Double(3, L"OL", s.offset);
            ok &= f.Double(4, L"EL", s.elev);
            ok &= f.Double(5, L"GD", s.designElev);
        } else {
            ok = f.Double(1, L"EL", s.elev);
            if (ok) ok &= f.Double(2, L"GD", s.designElev);
        }
        return ok;
    }
    case codeKey(L"DE"):
        ok &= f.Text(1, L"PN", s.designPnt.idTxt);
        ok &= f.Double(2, L"N ", s.designPnt.north);
        ok &= f.Double(3, L"E ", s.designPnt.east);
        ok &= f.Double(4, L"EL", s.designPnt.elev);
        ok &= f.Text(5, L"--", s.designPnt.desc);
        return ok;
    case codeKey(L"SD"):
        ok &= f.Double(1, L"ND", s.deltaNorth);
        ok &= f.Double(2, L"ED", s.deltaEast);
        ok &= f.Double(3, L"LD", s.deltaElev);
        return ok;
    case codeKey(L"OE"):
        ok &= f.Double(1, L"ST", s.station);
        ok &= f.Double(2, L"OE", s.offsetError);
        s.state = kStakeOffset;
        return ok;
    case codeKey(L"SL"):
    case codeKey(L"SR"): {
        ok &= f.Double(1, L"ST", s.station);
        ok &= f.Int(2, L"OD", s.offsetDir);
        double* values[] = {&s.elev, &s.designElev, &s.stationDiff, &s.hingeHz, &s.hingeVt, &s.clHz, &s.clVt};
        const wchar_t* tags[] = {L"EL", L"GD", L"AS", L"HH", L"VH", L"HC", L"VC"};
        for (int i = 0; i < 7; ++i)
            ok &= f.Double(3 + i, tags[i], *values[i]);
        ok &= f.Int(10, L"CF", s.cutFill);
        ok &= f.Double(11, L"DS", s.designSlope);
        ok &= f.Double(12, L"OB", s.obsSlope);
        const bool withOffset = key == codeKey(L"SR");
        if (withOffset) ok &= f.Double(13, L"OL", s.offset);
        s.state = withOffset ? kSlopeStakeOffset : kSlopeStake;
        return ok;
    }
    case codeKey(L"SK"):
        ok &= f.Text(2, L"FP", s.stakedPnt.idTxt);
        ok &= f.Text(6, L"--", s.stakedPnt.desc);
        writeStakeRow(job);
        return ok;
    case codeKey(L"GK"):
        ok &= f.Text(1, L"PN", s.stakedPnt.idTxt);
        ok &= f.Text(5, L"--", s.stakedPnt.desc);
        writeStakeRow(job);
        return ok;
    default:
        return 1;
    }
}
