// The cut-sheet stake reports: the stake records gathered around each staked point by the replay
// in stake-report mode, one CSV row of the chosen kind at every stake shot, the daily counts and
// the reference-line rows.
#include "platform/system/WideText.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CRawFileReader.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// The states are compared as whole values and never masked, so a stake has exactly one of them.
constexpr int kStakePoint = 1;
constexpr int kStakeOffset = 2;
constexpr int kSlopeStake = 4;
constexpr int kSlopeStakeOffset = 8;
// One comma before each field after the name, so this is also the number of tags and columns of a
// reference-line row.
constexpr int kRefLineCommas = 18;
// The characters of waiting stake rows that are written together.
constexpr size_t kStakeRowsBlock = 32768;

const wchar_t kHeader16[] = L"NAME,DESC,H-DELTA(%s),V-DELTA(%s),DESIGN-E(x),DESIGN-N(y),DESIGN-z,STAKED-E(x),"
                            L"STAKED-N(y),STAKED-z";
// The column order is fixed by case 18 of stakeRow; change both together.
const wchar_t kHeader18[] =
    L"Actual Station, Actual Offset, Offset Direction, Stored Point, Stored Northing, "
    L"Stored Easting, Stored Elevation, Elevation from Surface, Cut(-)/Fill(+), As-Built "
    L"Description";
const wchar_t kHeader20[] =
    L"Date, Staked Out Points, Time of First Point, Time of Last Point, Timespan, Points//Hour";
// These 18 columns follow the tags in WriteRefLineStakeReport one for one.
const wchar_t kHeader24[] = L"Stored Station, Design Station, Stored Alignment Offset, Design Alignment "
                            L"OFfset, Stored Ref Line Offset "
                            L"(Hz), Design Ref Line Offset (Hz), Stored Ref Line Offset (Vt), Design Ref "
                            L"Line Offset (Vt), Stored Point "
                            L"#, Stored Northing, Design Northing, Stored Easting, Design Easting, Stored "
                            L"Elevation, Design Elevation, "
                            L"Cut(-)/Fill(+), As-Built Description, Alignment Name";

// A field holding a comma, a quote or a line break is quoted, its quotes doubled.
void appendCsvField(std::wstring& out, std::wstring_view text) {
    const auto special = [](wchar_t c) { return c == L',' || c == L'"' || c == L'\r' || c == L'\n'; };
    if (std::none_of(text.begin(), text.end(), special)) {
        out.append(text);
        return;
    }
    out += L'"';
    for (const wchar_t c : text) {
        if (c == L'"') out += L'"';
        out += c;
    }
    out += L'"';
}

CString csvField(const CString& text) {
    CString field;
    appendCsvField(field.str(), text.view());
    return field;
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

// Seconds since midnight of an "h:m:s" time, or -1 for a text that is no time of day (the widths
// keep a raw file's long number from overflowing the sum).
int secondsOfDay(const CString& time) {
    int h = 0, m = 0, s = 0;
    // "9:05:07" gives (9 * 60 + 5) * 60 + 7 = 32707. In "123:4:5" the first field stops after 12,
    // the colon does not match and the result is -1. Two characters still leave room for "-1", so
    // the lower limits below are needed.
    if (std::swscanf(time.GetString(), L"%2d:%2d:%2d", &h, &m, &s) != 3) return -1;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return -1;
    return (h * 60 + m) * 60 + s;
}

// One row of a sheet built at the end of the text before it: each text field quoted as it needs,
// numbers written in place without a text of their own.
class CsvRow {
public:
    // Keeps a reference to the text, which must outlive the row. The length precision is fetched
    // once here and serves every length in the row.
    explicit CsvRow(std::wstring& line) : line_(line), precision_(CTDSRaw::utility().GetPrecLen(0)) {}
    CsvRow& text(std::wstring_view field) {
        separate();
        appendCsvField(line_, field);
        return *this;
    }
    CsvRow& text(UINT id) { return text(CLoadStr(id).view()); }
    // The three direction texts have consecutive ids, so direction 1 with first 25732 loads 25733.
    // A direction outside 0 to 2 still writes an empty field, which keeps the later columns in
    // place.
    CsvRow& direction(int direction, UINT first) {
        return direction >= 0 && direction <= 2 ? text(first + UINT(direction)) : text(std::wstring_view());
    }
    CsvRow& length(double value) { return number(value, precision_); }
    CsvRow& number(double value, int decimals) {
        separate();
        CSurveyUtility::AppendDouble(line_, value, decimals);
        return *this;
    }
    CsvRow& ratio(double value) {
        // The suffix is appended straight to the number, so both stay in one field.
        number(value, 2);
        line_ += L":1";
        return *this;
    }
    // Asks for the fields of this row and not for the text, since the text may already hold
    // earlier rows. An empty field counts as a field.
    bool Empty() const { return fields_ == 0; }

private:
    void separate() {
        // The old count is tested, so the first field gets no comma even when other rows stand
        // before it.
        if (fields_++) line_ += L',';
    }
    std::wstring& line_;
    int precision_;
    int fields_ = 0;
};

void designColumns(const StakeStat& s, bool withStationElevation, CsvRow& row) {
    const Pnt& d = s.designPnt;
    row.text(d.idTxt.view()).text(s.stakedPnt.idTxt.view()).length(d.north).length(d.east).length(d.elev);
    if (withStationElevation) row.length(s.elev);
    row.length(s.deltaElev).length(s.deltaNorth).length(s.deltaEast);
    row.text(d.desc.view()).text(s.stakedPnt.desc.view());
}

void slopeStakeColumns(const StakeStat& s, bool withOffset, CsvRow& row) {
    const UINT directions = withOffset ? 25741 : 25735;
    const UINT signs = withOffset ? 25744 : 25738;
    // Three consecutive texts stand for negative, positive and zero hingeVt. Without an offset,
    // -0.3 picks 25738 and 0 picks 25740.
    const UINT sign = s.hingeVt < 0 ? signs : s.hingeVt > 0 ? signs + 1 : signs + 2;
    row.length(s.station).direction(s.offsetDir, directions).text(sign).ratio(s.designSlope);
    // The text stands in for the missing offset, so that both kinds of slope stake have the same
    // number of columns.
    if (withOffset)
        row.length(s.offset);
    else
        row.text(L"N/A");
    row.text(s.stakedPnt.idTxt.view());
    for (double v : {s.elev, s.designElev, s.stationDiff, s.hingeHz, s.hingeVt, s.clHz, s.clVt})
        row.length(v);
    row.ratio(s.obsSlope).text(s.stakedPnt.desc.view());
}

// The row of the report kind for one shot's stake values; left empty when the kind has none.
void stakeRow(int kind, const StakeStat& s, CsvRow& row) {
    const Pnt& d = s.designPnt;
    // The deltas are design minus staked, so the staked position is recovered by subtraction: a
    // design north of 100.00 with a delta of 0.25 was staked at 99.75.
    const double stakedNorth = d.north - s.deltaNorth, stakedEast = d.east - s.deltaEast;
    const double stakedElev = d.elev - s.deltaElev;
    switch (kind) {
    case 1:
        if (s.state != kStakePoint) return;
        row.text(d.idTxt.view()).text(s.stakedPnt.idTxt.view()).length(s.deltaElev);
        row.length(d.north).length(d.east).length(d.elev).length(s.deltaNorth).length(s.deltaEast);
        row.text(d.desc.view()).text(s.stakedPnt.desc.view());
        return;
    case 2:
        if (s.state != kStakeOffset) return;
        row.length(s.station).direction(s.offsetDir, 25732).length(s.offset).length(s.deltaElev);
        row.length(s.elev).length(s.designElev).text(s.stakedPnt.desc.view());
        return;
    case 3:
        if (s.state != kStakePoint && s.state != kStakeOffset) return;
        // A point stake has no station, direction or offset; three empty fields keep its other
        // columns under the same headings.
        if (s.state == kStakeOffset)
            row.length(s.station).direction(s.offsetDir, 25747).length(s.offset);
        else
            row.text(std::wstring_view()).text(std::wstring_view()).text(std::wstring_view());
        designColumns(s, true, row);
        return;
    case 12:
        if (s.state != kSlopeStake && s.state != kSlopeStakeOffset) return;
        slopeStakeColumns(s, s.state == kSlopeStakeOffset, row);
        return;
    case 16:
        if (s.state != kStakePoint) return;
        row.text(d.idTxt.view()).text(d.desc.view());
        // One horizontal distance out of the two deltas: 0.03 and 0.04 give 0.05.
        row.length(std::sqrt(s.deltaNorth * s.deltaNorth + s.deltaEast * s.deltaEast)).length(s.deltaElev);
        row.length(d.east).length(d.north).length(d.elev);
        row.number(stakedEast, 4).number(stakedNorth, 4).number(stakedElev, 4);
        return;
    // Unlike the other kinds, this one does not test the state, so every shot gives a row.
    case 18:
        row.text(CTDSRaw::utility().FormatUnitLen(s.station, 1, 0, 0, -1).view()).length(s.offset);
        row.direction(s.offsetDir, 25747).text(s.stakedPnt.idTxt.view());
        row.number(stakedNorth, 4).number(stakedEast, 4).number(stakedElev, 4);
        row.length(d.elev).length(s.deltaElev).text(d.desc.view());
        return;
    default:
        return;
    }
}

// A record's UTF-8 fields with the reads of RawFields: the same tags, as wide text, and the same
// texts, widened.
class StakeFieldsUtf8 {
public:
    explicit StakeFieldsUtf8(std::string_view record) : fields_(record) {}
    // The view points into code_ and holds only until the next call of Code or the end of this
    // object.
    std::string_view Code() const {
        fields_.Text(0, nullptr, code_, 0);
        return code_;
    }
    int Text(int index, const wchar_t* tag, CString& out) const {
        std::string_view text;
        const int matches = fields_.TextView(index, Tag(tag).c, text, room_);
        pl::sys::FromUtf8(text, out.str());
        return matches;
    }
    int Double(int index, const wchar_t* tag, double& out) const {
        return fields_.Double(index, Tag(tag).c, out);
    }
    int Int(int index, const wchar_t* tag, int& out) const { return fields_.Int(index, Tag(tag).c, out); }

private:
    // The stake records' tags are two ASCII characters.
    struct Tag {
        // A null or empty tag becomes an empty string. The first character is tested before the
        // second is read, because an empty tag has nothing after its terminator.
        explicit Tag(const wchar_t* tag)
            : c{tag ? char(tag[0]) : char(0), tag && tag[0] ? char(tag[1]) : char(0), 0} {}
        char c[3];
    };
    RawFieldsUtf8 fields_;
    mutable std::string code_;
    mutable std::string room_;
};

} // namespace

void CTDSRaw::writeCsvRow(const std::vector<CString>& fields) {
    if (!output_ || fields.empty()) return;
    // Rows still waiting are older than this one and must go out first, or the sheet would lose
    // its order.
    flushStakeRows();
    CString line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line.str() += L',';
        appendCsvField(line.str(), fields[i].view());
    }
    line.str() += L"\r\n";
    output_->Write(line);
}

void CTDSRaw::writeStakeShotRow(const StakeStat& stake) {
    // The row goes after those waiting, its numbers written into it in place.
    std::wstring& rows = stakeRows_.str();
    CsvRow row(rows);
    stakeRow(reportKind_, stake, row);
    // A shot the report kind has no row for has added nothing so far, and leaving here avoids a
    // blank line.
    if (row.Empty()) return;
    rows += L"\r\n";
    // Rows are collected to save writes. What stays below the block size waits in stakeRows_, so
    // flushStakeRows has to run once more when the report ends.
    if (rows.size() >= kStakeRowsBlock) flushStakeRows();
}

void CTDSRaw::flushStakeRows() {
    if (output_ && !stakeRows_.IsEmpty()) output_->Write(stakeRows_);
    // Emptied even when there is no output, so the rows cannot pile up.
    stakeRows_.Empty();
}

// Does two jobs: without a state it writes the heading of the report kind, and with one it handles
// a shot or, when final is set, the end of the pass. Without an output it does nothing, and the
// day counting is skipped too.
void CTDSRaw::WriteStakeReport(TscStat* state, int final) {
    if (!output_) return;
    if (state) {
        if (reportKind_ == 20)
            countStakeDay(*state, !final);
        else
            writeStakeShotRow(state->stake);
        // The last day has no later date to close it, so its row is written here.
        if (final && reportKind_ == 20 && state->dayStakeCount > 0)
            writeStakeDayRow(state->stakeDate, state->dayStakeCount);
        return;
    }
    // The heading goes straight to the output, past the waiting rows, so it has to be asked for
    // before the first shot.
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
        // A count of 0 marks the day's first shot, so this test must come before stakeCount is
        // updated below.
        if (atShot && job.stakeCount == 0) stakeDay_.firstTime = stakeDay_.shotTime;
        if (atShot) stakeDay_.lastTime = stakeDay_.shotTime;
        job.stakeCount = job.dayStakeCount;
        return;
    }
    // The old day is written before its date is replaced. After five shots stakeCount is still 5,
    // while dayStakeCount was restarted by replayStakeJob and is 1 at the first shot of the new
    // date; that shot then starts both times.
    if (job.stakeCount > 0) writeStakeDayRow(job.lastStakeDate, job.stakeCount);
    job.lastStakeDate = job.stakeDate;
    job.stakeCount = job.dayStakeCount;
    stakeDay_.firstTime = stakeDay_.lastTime = atShot ? stakeDay_.shotTime : CString();
}

void CTDSRaw::writeStakeDayRow(const CString& date, int count) {
    const int first = secondsOfDay(stakeDay_.firstTime), last = secondsOfDay(stakeDay_.lastTime);
    CString span, perHour;
    // A time that cannot be read, or a last time before the first, leaves the span and the rate
    // empty. Twelve stakes from 08:00:00 to 10:00:00 give 7200 seconds, "02:00:00" and 12 * 3600 /
    // 7200 = 6.0 an hour.
    if (first >= 0 && last >= first) {
        const int seconds = last - first;
        span = FormatText(L"%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
        // A single shot spans no time, and the test avoids dividing by zero.
        if (seconds > 0) perHour = FormatText(L"%.1f", count * 3600.0 / seconds);
    }
    writeCsvRow({date, FormatText(L"%d", count), stakeDay_.firstTime, stakeDay_.lastTime, span, perHour});
}

// Writes to the output it is given and takes no part in the waiting rows. Notes with another name
// or another number of commas are passed over without a message.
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
        // Field 0 is the name of the note, hence i + 1. The result is not tested, so every tag
        // gets its column whether or not it matched.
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
    // A job without a time keeps the one from an earlier job.
    if (f.Text(3, L"TM", time)) stakeDay_.shotTime = time;
    // The first job sets the date to compare with, so that the first shot is not taken for a
    // change of day.
    if (job.lastStakeDate.IsEmpty()) {
        job.lastStakeDate = job.stakeDate;
        job.dayStakeCount = 0;
    }
    // Only the running count restarts. The old date and its stakeCount stay until countStakeDay
    // has written their row, and a further job of the same date goes on counting.
    if (job.lastStakeDate != job.stakeDate) job.dayStakeCount = 0;
    return ok;
}

void CTDSRaw::writeStakeRow(TscStat& job) {
    // Counted before the report call, because countStakeDay copies this number.
    ++job.dayStakeCount;
    WriteStakeReport(&job, 0);
    // Cleared after the row is out, so no value of this stake carries over to the next. The state
    // goes back to a plain point, which later OE, SL or SR records may change.
    job.stake.InitStakeStat();
    job.stake.state = kStakePoint;
}

// The records come before their shot: CF, DE, SD, OE, SL and SR each fill part of job.stake, and
// SK or GK completes it and writes the row. The result tells whether the fields were read; values
// that were read stay even when another field failed.
template <class Fields> int CTDSRaw::replayStakeRecord(const Fields& f, unsigned key, TscStat& job) {
    StakeStat& s = job.stake;
    int ok = 1;
    switch (key) {
    case codeKey(L"CF"): {
        CString first;
        // Two layouts share this code. With a station in field 1 the elevations are in fields 4
        // and 5; without it they are in 1 and 2.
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
        // This record is what turns the stake into an offset stake, even if one of its fields
        // could not be read.
        s.state = kStakeOffset;
        return ok;
    case codeKey(L"SL"):
    case codeKey(L"SR"): {
        ok &= f.Double(1, L"ST", s.station);
        ok &= f.Int(2, L"OD", s.offsetDir);
        // The two arrays run in step over fields 3 to 9: index 0 is EL in field 3 and index 6 is
        // VC in field 9. Fixed reads go on from field 10.
        double* values[] = {&s.elev, &s.designElev, &s.stationDiff, &s.hingeHz, &s.hingeVt, &s.clHz, &s.clVt};
        const wchar_t* tags[] = {L"EL", L"GD", L"AS", L"HH", L"VH", L"HC", L"VC"};
        for (int i = 0; i < 7; ++i)
            ok &= f.Double(3 + i, tags[i], *values[i]);
        ok &= f.Int(10, L"CF", s.cutFill);
        ok &= f.Double(11, L"DS", s.designSlope);
        ok &= f.Double(12, L"OB", s.obsSlope);
        // SR has one field more than SL, and the state set from it later picks the direction texts
        // and the offset column.
        const bool withOffset = key == codeKey(L"SR");
        if (withOffset) ok &= f.Double(13, L"OL", s.offset);
        s.state = withOffset ? kSlopeStakeOffset : kSlopeStake;
        return ok;
    }
    // The staked point's id is in field 2 here but in field 1 of a GK. It must be read before
    // writeStakeRow, which writes the stake and then clears it.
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
        // A code without stake values is no error.
        return 1;
    }
}

// The template is defined only in this source file, so the RawFields form is instantiated here for
// callers elsewhere to link against. The UTF-8 form arises from its use in replayStakeUtf8.
template int CTDSRaw::replayStakeRecord(const RawFields& f, unsigned key, TscStat& job);

// Returns 0 once no record comes, else 1, even when the record's fields were bad. Only the daily
// counts have something left to write at the end, namely the last day's row.
int CTDSRaw::readStakeRecord(TscStat& state) {
    std::string_view record;
    if (nextUtf8Record(record) != CRawFileReader::kRecord) {
        if (reportKind_ == 20) WriteStakeReport(&state, 1);
        return 0;
    }
    // A pass runs under the lock already.
    replayStakeUtf8(record, state);
    return 1;
}

// The stake records, nearly every record of a stake job, split and read from their UTF-8 bytes,
// which a block search gets through four times as fast as wide text; any other record is read as
// wide text the common way.
int CTDSRaw::replayStakeUtf8(std::string_view record, TscStat& job) {
    const StakeFieldsUtf8 f(record);
    // The key made from the narrow code is passed on to a switch over wide codes, so codeKey must
    // give the same value for the same letters in both.
    const unsigned key = codeKey(f.Code());
    switch (key) {
    // These are the codes replayStakeRecord handles, apart from GK, which goes the common way
    // below. A new stake code works without being listed here only if replayRecord handles it.
    case codeKey("CF"):
    case codeKey("DE"):
    case codeKey("SD"):
    case codeKey("OE"):
    case codeKey("SL"):
    case codeKey("SR"):
    case codeKey("SK"):
        return replayStakeRecord(f, key, job);
    default:
        // Widened into the member record_, which replaces the record held there before.
        pl::sys::FromUtf8(record, record_.str());
        return replayRecord(record_, &job);
    }
}
