#include "program/raw/CRawRecord.h"

#include "platform/system/SystemTime.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr UINT kCombinedDescriptionFormat = 21328;
constexpr double kForeignTolerance = 0.001;
constexpr double kAngleTolerance = 0.000001;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerWeek = 604800;

double number(const CString& text) {
    return std::wcstod(text.GetString(), nullptr);
}

bool equalNoCase(const CString& a, const wchar_t* b) {
    return a.CompareNoCase(b) == 0;
}

const long long kGpsEpochDay = pl::sys::DaysFromCivil(1980, 1, 6);

// GPS - UTC from the day each leap second took effect.
int leapSeconds(long long day) {
    static const struct {
        int year, month;
    } steps[] = {{1981, 7}, {1982, 7}, {1983, 7}, {1985, 7}, {1988, 1}, {1990, 1},
                 {1991, 1}, {1992, 7}, {1993, 7}, {1994, 7}, {1996, 1}, {1997, 7},
                 {1999, 1}, {2006, 1}, {2009, 1}, {2012, 7}, {2015, 7}, {2017, 1}};
    int count = 0;
    for (const auto& step : steps)
        if (day >= pl::sys::DaysFromCivil(step.year, step.month, 1)) ++count;
    return count;
}

// Three integers of a text cut at the separator; false unless there are exactly three parts.
bool threeParts(const CString& text, const wchar_t* separator, int parts[3]) {
    std::vector<CString> tokens;
    if (CRawRecord::SplitText(text, separator, tokens) != 3) return false;
    for (int i = 0; i < 3; ++i)
        parts[i] = int(number(tokens[i]));
    return true;
}

CString fixed(double value, int decimals) {
    return CSurveyUtility::FormatDouble(value, decimals);
}

CString fixedWhenSet(double value, int decimals) {
    return defined(value) ? fixed(value, decimals) : CString();
}

// The spec's own format, else the services' one of its name copied into found; null for none.
const RawExportFormat* formatOf(const RawExportSpec* spec, RawExportFormat& found) {
    if (!spec) return nullptr;
    if (spec->format) return spec->format;
    return CRawConsumerServices::Current().FindExportFormat(spec->outputFormat, &found) ? &found : nullptr;
}

int timeModeOf(const RawExportSpec* spec) {
    RawExportFormat found;
    const RawExportFormat* format = formatOf(spec, found);
    return format ? format->gnssTimeDefine : -1;
}

// The field without its tag where the tag stands at its place; blanks after the value dropped.
bool taggedField(const RawFields& fields, int index, const wchar_t* tag, CString& out) {
    CString value;
    if (!fields.Text(index, tag, value)) return false;
    value.TrimRight();
    out = value;
    return true;
}

} // namespace

void CRawRecord::SplitRecord(const CString& line, std::vector<CString>& tokens) {
    tokens.clear();
    tokens.push_back(line.Left(2));
    CString rest = line.Mid(2);
    if (rest.Left(1) == L",") rest = rest.Mid(1);
    if (tokens[0] != L"--") {
        SplitText(rest, L",", tokens);
        return;
    }
    const int colon = rest.Find(L": ");
    if (colon < 0) {
        tokens.push_back(rest);
        return;
    }
    tokens.push_back(rest.Left(colon + 1));
    SplitText(rest.Mid(colon + 2), L",", tokens);
}

int CRawRecord::SplitText(const CString& text, const wchar_t* delimiters, std::vector<CString>& tokens) {
    const size_t before = tokens.size();
    int at = 0;
    for (CString part = text.Tokenize(delimiters, at); at >= 0; part = text.Tokenize(delimiters, at))
        tokens.push_back(part);
    return int(tokens.size() - before);
}

bool CRawRecord::GetTaggedField(const std::vector<CString>& tokens, int index, const CString& tag,
                                CString* out) {
    if (index < 0 || size_t(index) >= tokens.size()) return false;
    CString token = tokens[size_t(index)];
    token.Trim();
    if (tag.IsEmpty()) {
        *out = token;
        return true;
    }
    *out = token.Mid(2);
    return token.Left(2).CompareNoCase(tag.GetString()) == 0;
}

bool CRawRecord::GetKeyValueField(const std::vector<CString>& tokens, int index, const CString& key,
                                  CString* out) {
    if (index < 0 || size_t(index) >= tokens.size()) return false;
    CString token = tokens[size_t(index)];
    token.Trim();
    std::vector<CString> parts;
    if (SplitText(token, L"=", parts) != 2) {
        out->Empty();
        return true;
    }
    *out = parts[1];
    return equalNoCase(parts[0], key.GetString());
}

bool CRawRecord::ParseLine(const CString& line, CRawRecord* previous) {
    if (line.GetLength() < 2) return false;
    const CString code = line.Left(2);
    if (code == L"--") {
        std::vector<CString> t;
        SplitRecord(line, t);
        if (t.size() >= 3) readNote(t);
        return true;
    }
    // Other records are split once, without copying their fields.
    const RawFields f(line);
    const auto text = [&f](int index, const wchar_t* tag, CString& into) {
        taggedField(f, index, tag, into);
    };
    const auto real = [&f](int index, const wchar_t* tag, double& into) {
        CString value;
        if (taggedField(f, index, tag, value)) into = number(value);
    };
    const auto completes = [this](UINT kind) {
        KindText = CLoadStr(kind);
        Complete = 1;
    };
    if (code == L"EP") {
        readEpoch(f);
    } else if (code == L"GS" || code == L"GK") {
        text(1, L"PN", PointName);
        real(2, L"N ", North);
        real(3, L"E ", East);
        real(4, L"EL", Elev);
        text(5, L"--", Description);
        completes(code == L"GS" ? 16044 : 16045);
    } else if (code == L"SP" || code == L"AP") {
        text(1, L"PN", PointName);
        completes(code == L"SP" ? 16046 : 16047);
    } else if (code == L"SS" || code == L"TR") {
        text(2, L"FP", PointName);
        completes(code == L"SS" ? 16048 : 16049);
    } else if (code == L"JB") {
        text(2, L"DT", Date);
    } else if (code == L"BL") {
        text(3, L"DX", BaselineDX);
        text(4, L"DY", BaselineDY);
        text(5, L"DZ", BaselineDZ);
        text(9, L"HP", BaselineHP);
        text(10, L"VP", BaselineVP);
    } else if (code == L"CV") {
        text(3, L"SC", CovScale);
        CString* terms[] = {&CovXX, &CovXY, &CovXZ, &CovYY, &CovYZ, &CovZZ};
        const wchar_t* tags[] = {L"XX", L"XY", L"XZ", L"YY", L"YZ", L"ZZ"};
        for (int i = 0; i < 6; ++i)
            text(4 + i, tags[i], *terms[i]);
    } else if (code == L"PA") {
        readAveragedPoint(f, previous);
    }
    return true;
}

void CRawRecord::readEpoch(const RawFields& f) {
    CString value;
    if (taggedField(f, 1, L"TM", value)) Time = value;
    if (taggedField(f, 2, L"LA", value)) Latitude = number(value);
    if (taggedField(f, 3, L"LN", value)) Longitude = number(value);
    if (taggedField(f, 4, L"HT", value)) EllHeight = number(value);
    if (taggedField(f, 5, L"RH", value)) {
        LatStdDev = LonStdDev = value;
        if (taggedField(f, 6, L"RV", value)) HgtStdDev = value;
        return;
    }
    if (taggedField(f, 5, L"RN", value)) LatStdDev = value;
    if (taggedField(f, 6, L"RE", value)) LonStdDev = value;
    if (taggedField(f, 7, L"RV", value)) HgtStdDev = value;
}

void CRawRecord::readAveragedPoint(const RawFields& f, CRawRecord* previous) {
    CString name, index;
    if (!taggedField(f, 1, L"PN", name) || !taggedField(f, 2, L"TI", index)) return;
    if (index != L"0" || !previous) {
        AveragedName = name;
        AveragedCount = int(number(index));
        return;
    }
    // The point before was itself the averaged result.
    if (previous->PointName == name) {
        previous->PointName.Empty();
        previous->AveragedName = name;
    }
}

void CRawRecord::readNote(const std::vector<CString>& t) {
    struct Key {
        int index;
        const wchar_t* key;
        CString CRawRecord::*field;
    };
    static const struct {
        const wchar_t* label;
        std::vector<Key> keys;
    } notes[] = {
        {L"GNSS Statistics RT:",
         {{2, L"Obs", &CRawRecord::Obs},
          {3, L"Solution", &CRawRecord::Solution},
          {4, L"PDOPMax", &CRawRecord::PDOPMax},
          {5, L"SVMin", &CRawRecord::SVMin},
          {6, L"StdDevH", &CRawRecord::StdDevH},
          {7, L"StdDevV", &CRawRecord::StdDevV},
          {8, L"RefID", &CRawRecord::RefID},
          {9, L"RefLat", &CRawRecord::RefLat},
          {10, L"RefLon", &CRawRecord::RefLon},
          {11, L"RefHgt", &CRawRecord::RefHgt},
          {12, L"RefFormat", &CRawRecord::RefFormat},
          {13, L"MountPoint", &CRawRecord::MountPoint}}},
        {L"Antenna:",
         {{2, L"Desc", &CRawRecord::AntDesc},
          {3, L"True", &CRawRecord::AntTrue},
          {4, L"Meas", &CRawRecord::AntMeas},
          {5, L"ARP_V", &CRawRecord::ArpV},
          {6, L"ARP_H", &CRawRecord::ArpH},
          {7, L"NGS_ID", &CRawRecord::NgsId},
          {8, L"NGS_L1", &CRawRecord::NgsL1},
          {9, L"NGS_L2", &CRawRecord::NgsL2}}},
        {L"PP Time:",
         {{2, L"StartWeek", &CRawRecord::StartWeek},
          {3, L"StartSec", &CRawRecord::StartSec},
          {4, L"StopWeek", &CRawRecord::StopWeek},
          {5, L"StopSec", &CRawRecord::StopSec}}},
        {L"GNSS Sat:", {{2, L"GPS", &CRawRecord::SatsGps}, {3, L"GLONASS", &CRawRecord::SatsGlonass}}},
        {L"GNSS Raw Data Logging Started:", {{3, L"Rate", &CRawRecord::LoggingRate}}},
        {L"Instrument Selected:", {{4, L"Model", &CRawRecord::InstrumentModel}}},
    };
    for (const auto& note : notes) {
        if (!equalNoCase(t[1], note.label)) continue;
        for (const Key& key : note.keys) {
            CString value;
            if (GetKeyValueField(t, key.index, key.key, &value)) this->*key.field = value;
        }
        return;
    }
}

int CRawRecord::SetFromPoint(const CgPoint* point) {
    if (!point) return 0;
    PointName = point->getName();
    Description = point->getCode();
    Note = point->getNote();
    const double projectCoords[] = {point->getNorthing(), point->getEasting(), point->getElevation()};
    double* coords[] = {&North, &East, &Elev};
    bool foreign = false;
    for (int i = 0; i < 3; ++i)
        if (defined(*coords[i]) && std::fabs(*coords[i] - projectCoords[i]) >= kForeignTolerance)
            foreign = true;
    if (foreign) {
        Latitude = Longitude = EllHeight = UNDEFINED_VALUE;
        LatStdDev.Empty(), LonStdDev.Empty(), HgtStdDev.Empty();
    }
    for (int i = 0; i < 3; ++i)
        *coords[i] = projectCoords[i];
    if (CRawConsumerServices::Current().UsesAveragedObservation(*point) || !point->HasGeodetic()) return 1;
    // Heights of epochs and of the project point are both metres.
    bool differs = defined(Latitude) && std::fabs(Latitude - point->GetLat()) > kAngleTolerance;
    differs |= defined(Longitude) && std::fabs(Longitude - point->GetLon()) > kAngleTolerance;
    differs |= defined(EllHeight) && std::fabs(EllHeight - point->GetHgt()) > kForeignTolerance;
    Latitude = point->GetLat();
    Longitude = point->GetLon();
    EllHeight = point->GetHgt();
    LatStdDev = FormatText(L"%.4f", point->GetLatStdDev());
    LonStdDev = FormatText(L"%.4f", point->GetLonStdDev());
    HgtStdDev = FormatText(L"%.4f", point->GetHgtStdDev());
    if (differs) LatStdDev.Empty(), LonStdDev.Empty(), HgtStdDev.Empty();
    return 1;
}

void CRawRecord::SetAveragedCoords(double east, double north, double elevation) {
    AvgEast = east;
    AvgNorth = north;
    AvgElev = elevation;
}

void CRawRecord::CarryOverFields(const CRawRecord* from) {
    if (!from) return;
    AntDesc = from->AntDesc, AntTrue = from->AntTrue, AntMeas = from->AntMeas, ArpV = from->ArpV;
    ArpH = from->ArpH, NgsId = from->NgsId, NgsL1 = from->NgsL1, NgsL2 = from->NgsL2;
    Date = from->Date;
    MountPoint = from->MountPoint;
    LoggingRate = from->LoggingRate;
}

bool CRawRecord::hasAveraging() const {
    CRawConsumerServices& s = CRawConsumerServices::Current();
    return (!PointName.IsEmpty() && s.HasAveraging(PointName)) ||
           (!AveragedName.IsEmpty() && s.HasAveraging(AveragedName));
}

CString CRawRecord::GetPointName(const RawExportSpec* spec) const {
    if (!spec || !spec->includeAvgMeas || !hasAveraging()) return PointName;
    return (PointName.IsEmpty() ? AveragedName : PointName) + FormatText(L" AVGMEAS:%d", AveragedCount);
}

const CString* CRawRecord::textField(int number) const {
    static const CString CRawRecord::*fields[] = {&CRawRecord::LatStdDev,
                                                  &CRawRecord::LonStdDev,
                                                  &CRawRecord::HgtStdDev,
                                                  &CRawRecord::Obs,
                                                  &CRawRecord::Solution,
                                                  &CRawRecord::PDOPMax,
                                                  &CRawRecord::SVMin,
                                                  &CRawRecord::StdDevH,
                                                  &CRawRecord::StdDevV,
                                                  &CRawRecord::RefID,
                                                  &CRawRecord::RefLat,
                                                  &CRawRecord::RefLon,
                                                  &CRawRecord::RefHgt,
                                                  &CRawRecord::RefFormat,
                                                  &CRawRecord::AntDesc,
                                                  &CRawRecord::AntTrue,
                                                  &CRawRecord::AntMeas,
                                                  &CRawRecord::ArpV,
                                                  &CRawRecord::ArpH,
                                                  &CRawRecord::NgsId,
                                                  &CRawRecord::NgsL1,
                                                  &CRawRecord::NgsL2,
                                                  &CRawRecord::Time,
                                                  &CRawRecord::Date,
                                                  &CRawRecord::StartWeek,
                                                  &CRawRecord::StartSec,
                                                  &CRawRecord::StopWeek,
                                                  &CRawRecord::StopSec,
                                                  &CRawRecord::KindText,
                                                  &CRawRecord::BaselineDX,
                                                  &CRawRecord::BaselineDY,
                                                  &CRawRecord::BaselineDZ,
                                                  &CRawRecord::SatsGps,
                                                  &CRawRecord::SatsGlonass,
                                                  &CRawRecord::BaselineHP,
                                                  &CRawRecord::BaselineVP,
                                                  &CRawRecord::CovXX,
                                                  &CRawRecord::CovXY,
                                                  &CRawRecord::CovXZ,
                                                  &CRawRecord::CovYY,
                                                  &CRawRecord::CovYZ,
                                                  &CRawRecord::CovZZ,
                                                  &CRawRecord::InstrumentModel,
                                                  &CRawRecord::CovScale,
                                                  &CRawRecord::AveragedName};
    if (number >= 10 && number <= 54) return &(this->*fields[number - 10]);
    if (number == 59) return &MountPoint;
    if (number == 60) return &LoggingRate;
    return nullptr;
}

CString CRawRecord::GetFieldText(int number, const RawExportSpec* spec) const {
    if (!spec) return CString();
    const int n = spec->precision;
    switch (number) {
    case 1:
        return PointName;
    case 2:
        return fixedWhenSet(Disp1, n);
    case 3:
        return fixedWhenSet(Disp2, n);
    case 4:
        return fixedWhenSet(Disp3, n);
    case 5:
        return Description;
    case 6:
        return Note;
    case 7:
        return FormatLatLon(Latitude, spec->angularFormat);
    case 8:
        return FormatLatLon(Longitude, spec->angularFormat);
    case 9:
        return defined(EllHeight) ? fixed(CTDSRaw::utility().ConvertLength(EllHeight, 1, 0), n) : CString();
    case 33:
        return Time.IsEmpty() ? CString() : Date;
    case 34:
    case 36:
        return gnssWeekText(number, timeModeOf(spec));
    case 35:
    case 37:
        return gnssSecondsText(number, timeModeOf(spec));
    case 55:
        return FormatText(L"%d", AveragedCount);
    case 56:
        return fixedWhenSet(AvgNorth, n);
    case 57:
        return fixedWhenSet(AvgEast, n);
    case 58:
        return fixedWhenSet(AvgElev, n);
    default: {
        const CString* text = textField(number);
        return text ? *text : CString();
    }
    }
}

CString CRawRecord::gnssSecondsText(int field, int timeMode) const {
    const CString& seconds = field == 35 ? StartSec : StopSec;
    if (timeMode != RawExportFormat::kCalendar) return seconds;
    const long long ofDay = (long long)number(seconds) % kSecondsPerDay;
    return FormatText(L"%d:%d:%d", int(ofDay / 3600), int(ofDay / 60 % 60), int(ofDay % 60));
}

CString CRawRecord::gnssWeekText(int field, int timeMode) const {
    const CString& weekText = field == 34 ? StartWeek : StopWeek;
    const CString& secondsText = field == 34 ? StartSec : StopSec;
    if (weekText.IsEmpty() || secondsText.IsEmpty()) return weekText;
    const int week = int(number(weekText));
    if (week < 0 || timeMode == RawExportFormat::kGpsWeekSeconds) return FormatText(L"%d", week);
    if (timeMode != RawExportFormat::kCalendar) return weekText;
    const long long days = kGpsEpochDay + 7LL * week + (long long)number(secondsText) / kSecondsPerDay;
    std::int64_t year = -1;
    int month = -1, day = -1;
    pl::sys::CivilFromDays(days, year, month, day);
    return FormatText(L"%d-%d-%d", month, day, int(year));
}

CString CRawRecord::gpsTimeText(int field) const {
    int time[3], date[3];
    if (!threeParts(Time, L":", time) || !threeParts(Date, L"-", date)) return CString();
    int week = 0, seconds = 0;
    if (!ToGpsWeekSeconds(date[2], date[0], date[1], time[0], time[1], time[2], &week, &seconds))
        return CString();
    return FormatText(L"%d", field == 33 ? week : seconds);
}

CString CRawRecord::loggingRateText(int precision) const {
    if (Obs.IsEmpty() || StartSec.IsEmpty() || StopSec.IsEmpty()) return CString();
    const double span = number(StopSec) - number(StartSec);
    // Start and stop in the same second give no rate.
    if (span == 0.0) return CString();
    const double rate = int(number(Obs)) / span;
    return rate < 1.0 ? fixed(rate, precision) : FormatText(L"%d", int(std::lround(rate)));
}

bool CRawRecord::FormatLine(const RawExportSpec* spec, CString* out) {
    CSurveyUtility& u = CTDSRaw::utility();
    u.SetCoordValue(North, East, Elev);
    double* display[] = {&Disp1, &Disp2, &Disp3};
    for (int column = 0; column < 3; ++column)
        u.GetCoordValue(column, *display[column]);
    if (!spec || !out) return false;
    out->Empty();
    const wchar_t* delimiter = spec->delimType == 0 ? L"," : spec->delimType == 1 ? L" " : nullptr;
    if (!delimiter) return false;
    RawExportFormat found;
    const RawExportFormat* known = formatOf(spec, found);
    if (!known) return false;
    const RawExportFormat& format = *known;
    const bool averaged = spec->includeAvgMeas && hasAveraging();
    for (size_t i = 0; i < format.fields.size(); ++i) {
        const int number = format.fields[i];
        CString text = GetFieldText(number, spec);
        if (number == 5 && !Note.IsEmpty() && format.name == CLoadStr(kCombinedDescriptionFormat))
            text = Description + L":" + Note;
        else if (number == 1)
            text = GetPointName(spec);
        else if ((number == 32 || number == 33) && format.gnssTimeDefine == RawExportFormat::kGpsWeekSeconds)
            text = gpsTimeText(number);
        else if (number == 33)
            text = Date;
        else if (number == 60 && LoggingRate.IsEmpty())
            text = loggingRateText(spec->precision);
        *out += text;
        if (i + 1 < format.fields.size()) *out += delimiter;
    }
    if (averaged) {
        if (!out->IsEmpty()) *out += delimiter;
        const int n = spec->precision;
        *out += fixedWhenSet(AvgNorth, n) + delimiter + fixedWhenSet(AvgEast, n) + delimiter +
                fixedWhenSet(AvgElev, n);
    }
    return true;
}

CString CRawRecord::FormatLatLon(double value, int angularFormat) {
    if (!defined(value)) return CString();
    if (angularFormat != 1) return FormatText(L"%.11f", value);
    double sign = 1.0, degrees = 0.0, minutes = 0.0, seconds = 0.0;
    CSurveyUtility::SplitDms(value, 5, &sign, &degrees, &minutes, &seconds);
    CString secondsText = FormatText(L"%08.5f", seconds);
    secondsText.Replace(L".", L"");
    return FormatText(L"%s%.0f.%02.0f%s", value < 0.0 ? L"-" : L"", degrees, minutes, secondsText);
}

bool CRawRecord::IsLeapYear(int year) {
    return pl::sys::IsLeap(year);
}

bool CRawRecord::ToGpsWeekSeconds(int year, int month, int day, int hour, int minute, int second, int* week,
                                  int* seconds) {
    if (month < 1 || month > 12) return false;
    const long long date = pl::sys::DaysFromCivil(year, month, day);
    const long long gps =
        (date - kGpsEpochDay) * kSecondsPerDay + (hour * 60LL + minute) * 60 + second + leapSeconds(date);
    if (gps < 0) return false;
    *week = int(gps / kSecondsPerWeek);
    *seconds = int(gps % kSecondsPerWeek);
    return true;
}
