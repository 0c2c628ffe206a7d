// Replay of the GNSS groups (position, offset, stored point), the statistics lookup of one point
// and the coordinate averaging records and notes.
#include "program/geodesy/CGPSPosition.h"
#include "program/raw/CRawCalibrationServices.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>
#include <cwchar>
#include <limits>

namespace {

// The text is a format string that takes the point id as its one argument, so a replacement text
// must keep one matching placeholder.
constexpr UINT kTextNotRecomputed = 25752;
constexpr wchar_t kStatisticsNote[] = L"--GNSS Statistics RT: ";
constexpr wchar_t kAveragingNote[] = L"--Coordinate Averaging";
constexpr wchar_t kAveragingLabel[] = L"Residual ";
// Decimals of a latitude written as decimal degrees.
constexpr int kDecimalDegreeDigits = 11;

CReplayServices& services() {
    return CReplayServices::Current();
}

// The substr stops at the end of a shorter text, so an empty or short record compares as unequal
// instead of being read past its end.
bool startsWith(const CString& text, const wchar_t* start) {
    return text.view().substr(0, std::wcslen(start)) == std::wstring_view(start);
}

// The leading run of digits, points and signs of a text, read as a number (0 when none).
double leadingNumber(CString text) {
    text.Trim();
    // A unit or remark after the number is cut off here: "1.8 max" gives 1.8. A text that starts
    // with a letter gives an empty run and so 0.
    const CString run = text.SpanIncluding(L"0123456789.-+");
    return run.IsEmpty() ? 0.0 : std::wcstod(run.GetString(), nullptr);
}

// The integer part of a count; 0 for one no count can be.
int wholeCount(double value) {
    // The range is tested before the cast, because converting a double outside the int range is
    // undefined. A NaN fails both comparisons and gives 0, and 7.9 gives 7.
    return value >= 0.0 && value <= double(std::numeric_limits<int>::max()) ? int(value) : 0;
}

bool allDefined(const Pnt& point) {
    return defined(point.east) && defined(point.north) && defined(point.elev);
}

// A stored point's id and description; its coordinates are read for the record's check only.
int readStoredPoint(const RawFields& f, CString& id, CString& description) {
    double value = 0.0;
    int ok = f.Text(1, L"", id);
    // The reads are joined with &= and not &&, so the description is still read when a coordinate
    // fails.
    ok &= f.Double(2, L"N ", value);
    ok &= f.Double(3, L"E ", value);
    ok &= f.Double(4, L"EL", value);
    ok &= f.Text(5, L"--", description);
    return ok;
}

} // namespace

void CTDSRaw::resetGnssState() {
    geodetic_ = GeodeticPosition();
    replayedPoint_.InitPnt();
}

// Fills geodetic_ and, when recomputing, leaves the grid position in replayedPoint_ for the offset
// and stored point records that follow. The result tells only whether the fields were read; a
// failed conversion shows up later, in replayRecomputedPoint.
int CTDSRaw::replayGnssPosition(const RawFields& f, const CString& code) {
    GeodeticPosition& g = geodetic_;
    const int read =
        f.Double(2, L"LA", g.latitude) & f.Double(3, L"LN", g.longitude) & f.Double(4, L"HT", g.height);
    int ok = read;
    g.valid = read;
    if (read) {
        CString latitude;
        // Latitude is read again as text because the number no longer tells how many decimals were
        // written. For "51.12345678901" the point is at 2 and the length 14, so 14 - 2 - 1 = 11
        // and both angles stay as read. Longitude follows the latitude's test.
        f.Text(2, L"LA", latitude);
        const int point = latitude.Find(L'.');
        // Written with 11 decimals they are decimal degrees, else in the project's angle form.
        if (point < 0 || latitude.GetLength() - point - 1 != kDecimalDegreeDigits) {
            g.latitude = AngleFromRaw(g.latitude);
            g.longitude = AngleFromRaw(g.longitude);
        }
    }
    if (recomputeGnss_) {
        // Cleared before the attempt, so that a failed read, an absent engine or a failed
        // conversion cannot leave the previous position behind for the next stored point.
        replayedPoint_.InitPnt();
        CGPSPosition* engine = services().GetEngine();
        double north = 0, east = 0, elevation = 0;
        const double metres = utility().ConvertLength(g.height, 0, 1);
        if (read && engine &&
            engine->GeodeticToGrid(g.latitude, g.longitude, metres, &north, &east, &elevation) !=
                CGPSPosition::kFailed) {
            // Calibration comes after projectLength, on lengths already converted. Mind the
            // argument order: GeodeticToGrid fills north first, while TransformPoint and SetCoords
            // take east first.
            east = projectLength(east);
            north = projectLength(north);
            elevation = projectLength(elevation);
            CRawCalibrationServices::Current().TransformPoint(east, north, elevation);
            replayedPoint_.SetCoords(east, north, elevation);
        }
    }
    if (code != L"EP") return ok;
    CString tag;
    // The tag of field 5 decides the layout. RH is one horizontal value used for both axes, with
    // the vertical in field 6; RN has north, east and vertical in fields 5 to 7. Any other tag
    // fails the record.
    if (f.Text(5, L"RH", tag)) {
        ok &= f.Double(5, L"RH", g.sdNorth);
        g.sdEast = g.sdNorth;
        ok &= f.Double(6, L"RV", g.sdVertical);
    } else if (f.Text(5, L"RN", tag)) {
        ok &= f.Double(5, L"RN", g.sdNorth);
        ok &= f.Double(6, L"RE", g.sdEast);
        ok &= f.Double(7, L"RV", g.sdVertical);
    } else {
        ok = 0;
    }
    return ok;
}

// Moves replayedPoint_ in place, so it has to run after the position and before the stored point,
// and a second offset would start from the end of the first. The fields are read even when nothing
// is recomputed, since the result reports on the record.
int CTDSRaw::replayGnssOffset(const RawFields& f) {
    double azimuth = 0.0, zenith = 0.0, slope = 0.0, instrument = 0.0, target = 0.0;
    int ok = f.Double(2, L"AZ", azimuth);
    ok &= f.Double(3, L"ZE", zenith);
    ok &= f.Double(4, L"SD", slope);
    ok &= f.Double(5, L"HI", instrument);
    ok &= f.Double(6, L"HR", target);
    if (!recomputeGnss_ || !allDefined(replayedPoint_)) return ok;
    // Zenith splits the slope distance. With 10 at 60 degrees the horizontal part is 8.66 and the
    // vertical part 5; an instrument height of 1.5 and a target height of 2.0 then raise the
    // elevation by 1.5 - 2.0 + 5 = 4.5.
    const double z = AngleFromRaw(zenith) * angles::kRadiansPerDegree;
    Pnt moved;
    dcalc_trav(&replayedPoint_, AngleFromRaw(azimuth), slope * std::sin(z), &moved, cogo_scaleFactor());
    replayedPoint_.SetCoords(moved.east, moved.north,
                             replayedPoint_.elev + instrument - target + slope * std::cos(z));
    return ok;
}

int CTDSRaw::replayRecomputedPoint(const RawFields& f) {
    CString id, description;
    const int ok = readStoredPoint(f, id, description);
    // Without a complete position no point is written: a note names the id and warnAtEnd_ is set,
    // but the record still counts as read.
    if (!allDefined(replayedPoint_)) {
        WriteNote(FormatText(CLoadStr(kTextNotRecomputed).GetString(), id));
        warnAtEnd_ = 1;
        return ok;
    }
    Pnt point;
    point.SetIdTxt(id, nullptr);
    point.SetDesc(description, nullptr);
    // The recomputed coordinates are set after the project's point is fetched, so that they
    // replace whatever coordinates it brings.
    if (CgPoint* project = services().GetPoint(id)) project->getPnt(point);
    point.SetCoords(replayedPoint_.east, replayedPoint_.north, replayedPoint_.elev);
    WriteAddPoint(point);
    return ok;
}

int CTDSRaw::replaySoughtPoint(const RawFields& f) {
    CString id, description;
    const int ok = readStoredPoint(f, id, description);
    // The pending values come from statistics notes read before this point. They are taken over
    // only when the id matches, so other points leave the answer alone.
    if (id != sought_.id) return ok;
    sought_.solution = sought_.pendingSolution;
    sought_.satellites = sought_.pendingSatellites;
    sought_.pdop = sought_.pendingPdop;
    sought_.found = 1;
    return ok;
}

int CTDSRaw::replayNote(const CString& record) {
    if (statisticsLookup_ && startsWith(record, kStatisticsNote)) {
        readStatisticsNote(record.Mid(int(std::wcslen(kStatisticsNote))));
        return 1;
    }
    readAveragingNote(record);
    return 1;
}

void CTDSRaw::readStatisticsNote(const CString& text) {
    int at = 0;
    // The position turns negative only on the call that finds no further piece, so the last piece
    // is still handled. "Solution=Fixed,PDOPMax=1.8,SVMin=7" yields Fixed, 1.8 and 7; pieces
    // without an equals sign and unknown keys are passed over.
    for (CString piece = text.Tokenize(L",\n", at); at >= 0; piece = text.Tokenize(L",\n", at)) {
        const int equals = piece.Find(L'=');
        if (equals < 0) continue;
        const CString key = piece.Left(equals);
        const CString value = piece.Mid(equals + 1);
        if (key == L"Solution") sought_.pendingSolution = value;
        if (key == L"PDOPMax") sought_.pendingPdop = leadingNumber(value);
        if (key == L"SVMin") sought_.pendingSatellites = wholeCount(leadingNumber(value));
    }
}

// The averaging note names its method; the first observation line after it names the point,
// behind a label that may be in another language: the point is found by the label's end.
void CTDSRaw::readAveragingNote(const CString& record) {
    if (startsWith(record, kAveragingNote)) {
        const CString rest = record.Mid(int(std::wcslen(kAveragingNote)));
        int at = 0;
        // The first piece is thrown away and the second is the method: " (Method:Weighted)" splits
        // into " (Method" and "Weighted". Any other method becomes 2, because 0 means that no
        // averaging note is waiting.
        rest.Tokenize(L":)", at);
        const CString method = rest.Tokenize(L":)", at);
        pendingAverageMethod_ = method == L"Weighted" ? 1 : 2;
        return;
    }
    if (!pendingAverageMethod_ || parseOnly_) return;
    const int weighted = pendingAverageMethod_ == 1 ? 1 : 0;
    // Cleared before the search, so only one line is tried for each averaging note, whether or not
    // a point is found.
    pendingAverageMethod_ = 0;
    const CString named = record.Mid(2).SpanExcluding(L",");
    std::vector<CString> candidates;
    if (startsWith(named, kAveragingLabel))
        candidates.push_back(named.Mid(int(std::wcslen(kAveragingLabel))));
    // Each blank may end the label, so every tail is a candidate, longest first. "Residual P 12"
    // tries "P 12" before "12", which lets a point name containing a blank win over its own last
    // word.
    for (int blank = named.Find(L' '); blank >= 0; blank = named.Find(L' ', blank + 1))
        candidates.push_back(named.Mid(blank + 1));
    for (const CString& id : candidates)
        if (services().SetAveragingMethod(services().GetPoint(id), weighted)) return;
}

int CTDSRaw::replayAveragedPoint(const RawFields& f, const CString& record) {
    CString name, text, method;
    double value = 0.0;
    int count = 0;
    int ok = f.Text(1, L"PN", name);
    ok &= f.Text(2, L"TI", text);
    ok &= f.Text(3, L"MT", method);
    ok &= f.Double(4, L"N ", value);
    ok &= f.Double(5, L"E ", value);
    ok &= f.Double(6, L"EL", value);
    ok &= f.Text(7, L"DT", text);
    // Only GNSS averages carry the fields from 8 on. As above, the values are read just to check
    // the record; ReplayAveraging gets the whole record.
    if (method == L"GNSS") {
        ok &= f.Double(8, L"PD", value);
        ok &= f.Int(9, L"SV", count);
        ok &= f.Double(10, L"DN", value);
        ok &= f.Double(11, L"DE", value);
        ok &= f.Double(12, L"DZ", value);
        ok &= f.Text(13, L"ST", text);
    }
    // A parse-only pass changes nothing, and a statistics lookup replays the averaging of the
    // sought point alone.
    if (parseOnly_ || (statisticsLookup_ && name != sought_.id)) return ok;
    if (CgPoint* point = name.IsEmpty() ? nullptr : services().GetPoint(name))
        services().ReplayAveraging(record, point);
    return ok;
}
