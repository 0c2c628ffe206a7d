/*
 * Turns raw GNSS point records into the comma-separated rows of the baseline table. WriteRows
 * walks the collection and, for each record, calls BuildRow, which filters it and loads the member
 * fields, then FormatRow, which prints them as the last accepted record left them. Many record
 * values arrive as text, and ToNumber, DmsToDegrees and ToGeocentric turn them into numbers and
 * positions. Job name, sensor and antenna are set once per object and repeat on its rows.
 */
#include "program/exchange/xyzcst/CExportXyzCst.h"

#include "outside/plmap/CsMap.h"
#include "platform/system/SystemTime.h"
#include "program/exchange/CExportServices.h"
#include "program/exchange/ascii/CAsciiOutEngine.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "program/raw/CRawRecordCollection.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/computation/DelimitedField.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

constexpr double kSecondsPerWeek = 604800.0;
constexpr int kSecondsPerDay = 86400;

// A text column of the table, quoted where it holds a comma or a quote.
CString textColumn(const CString& value) {
    std::wstring column;
    AppendDelimitedField(column, value.view(), L',');
    return CString(std::move(column));
}

CString fixed(double value, int decimals) {
    return CSurveyUtility::FormatDouble(value, decimals);
}

CString coordinate(double value) {
    return fixed(value, 8);
}

// A reference latitude or longitude text with its sign: a minus or a south or west letter.
double signedDms(const CString& text) {
    // DmsToDegrees yields only the magnitude, so the sign is put on here. The text is upper-cased
    // first so that a small letter counts too: "33 51 30 s" gives 33 + 51/60 + 30/3600 = 33.858333
    // and returns -33.858333.
    const double degrees = CExportXyzCst::DmsToDegrees(text);
    CString upper = text;
    upper.MakeUpper();
    return upper.FindOneOf(L"-SW") >= 0 ? -degrees : degrees;
}

// Seconds from the start to the stop seconds of the GPS week, taken across a week rollover.
double durationSeconds(const CRawRecord& r) {
    double d = CExportXyzCst::ToNumber(r.Get(CRawRecord::kStopSec)) -
               CExportXyzCst::ToNumber(r.Get(CRawRecord::kStartSec));
    // The week difference counts only when both weeks are known; otherwise the loop below makes up
    // for a rollover. Start 604790 and stop 50 without weeks give -604740, and one added week
    // makes that 60 seconds.
    if (!r.IsEmpty(CRawRecord::kStartWeek) && !r.IsEmpty(CRawRecord::kStopWeek))
        d += (CExportXyzCst::ToNumber(r.Get(CRawRecord::kStopWeek)) -
              CExportXyzCst::ToNumber(r.Get(CRawRecord::kStartWeek))) *
             kSecondsPerWeek;
    while (d < 0.0)
        d += kSecondsPerWeek;
    return d;
}

struct Clock {
    int hours = 0, minutes = 0;
    double seconds = 0.0;
};

// The clock of a time text "hh:mm:ss.ssss".
Clock clockOf(const CString& time) {
    Clock c;
    const int first = time.Find(L':');
    const int last = time.ReverseFind(L':');
    if (first < 0) return c;
    c.hours = int(CExportXyzCst::ToNumber(time.Left(first)));
    if (last > first) {
        c.minutes = int(CExportXyzCst::ToNumber(time.Mid(first + 1, last - first - 1)));
        c.seconds = CExportXyzCst::ToNumber(time.Mid(last + 1));
    }
    return c;
}

// The job date "MM-DD-YYYY" with slashes, days later; unparsable dates stay as they are.
CString dateText(const CString& date, int daysLater) {
    CString slashed = date;
    slashed.Replace(L"-", L"/");
    int month = 0, day = 0, year = 0;
    // The parse is needed only when the day shifts. Going through a day count carries month and
    // year ends: 12-31-2023 with one day more becomes 01/01/2024.
    if (daysLater == 0 || std::swscanf(date.GetString(), L"%d-%d-%d", &month, &day, &year) != 3)
        return slashed;
    std::int64_t y = 0;
    pl::sys::CivilFromDays(pl::sys::DaysFromCivil(year, month, day) + daysLater, y, month, day);
    return FormatText(L"%02d/%02d/%d", month, day, int(y));
}

} // namespace

CExportXyzCst::CExportXyzCst() : m_jobName(CExportServices::Current().GetJobName()) {}

double CExportXyzCst::ToNumber(const CString& text) {
    if (text.IsEmpty()) return 0.0;
    CString number = text;
    // Drops one trailing mark such as a unit, so "1.250m" reads as 1.25. No more than one
    // character goes; wcstod then reads the leading number and stops at whatever follows.
    if (!std::iswdigit(wint_t(number[number.GetLength() - 1]))) number = number.Left(number.GetLength() - 1);
    return std::wcstod(number.GetString(), nullptr);
}

CString CExportXyzCst::NextDigitRun(const CString& text, int& position) {
    const int length = text.GetLength();
    while (position < length && !std::iswdigit(wint_t(text[position])))
        ++position;
    const int start = position;
    while (position < length && std::iswdigit(wint_t(text[position])))
        ++position;
    return text.Mid(start, position - start);
}

double CExportXyzCst::DmsToDegrees(const CString& text) {
    int at = 0;
    const CString degrees = NextDigitRun(text, at);
    const CString minutes = NextDigitRun(text, at);
    CString seconds = NextDigitRun(text, at);
    const CString fraction = NextDigitRun(text, at);
    if (degrees.IsEmpty() || minutes.IsEmpty() || seconds.IsEmpty()) return 0.0;
    // The fraction is joined as text so that its leading zeros count: the runs 45, 30, 12 and 05
    // give 45 + 30/60 + 12.05/3600 = 45.503347.
    if (!fraction.IsEmpty()) seconds += L"." + fraction;
    return ToNumber(degrees) + ToNumber(minutes) / 60.0 + std::wcstod(seconds.GetString(), nullptr) / 3600.0;
}

int CExportXyzCst::ToGeocentric(double latitude, double longitude, double height, double* x, double* y,
                                double* z) {
    if (CS_geoctrSetUp("WGS84", nullptr) != 0) return 0;
    // The library takes longitude before latitude, the reverse of this method's parameters.
    // Results go to a local array first, so a failure leaves the caller's values untouched.
    const double llh[3] = {longitude, latitude, height};
    double xyz[3];
    if (CS_geoctrGetXyz(xyz, llh) != 0) return 0;
    *x = xyz[0], *y = xyz[1], *z = xyz[2];
    return 1;
}

void CExportXyzCst::WriteRows(CTextFile* file, const CRawRecordCollection* records, const CAsciiOutSpec* spec,
                              const CExportPoints* points, int* count) {
    if (!file || !records || !spec) return;
    const int all = spec->GetRange().CompareNoCase(L"All") == 0 ? 1 : 0;
    for (int i = 0; i < records->GetCount(); ++i) {
        if (!BuildRow(records, i, spec, points, all)) continue;
        file->Write(FormatRow(spec->GetDecimals()) + L"\n");
        if (count) ++*count;
    }
}

int CExportXyzCst::BuildRow(const CRawRecordCollection* records, int position, const CAsciiOutSpec* spec,
                            const CExportPoints* points, int allPoints) {
    const CRawRecord* r = records ? records->GetAt(position) : nullptr;
    if (!r || !spec) return 0;
    // Both filters, the range and then the record's own time, name and matching point, come before
    // the first member is written, so a rejected record leaves the previous row's fields as they
    // were.
    if (!allPoints && !CAsciiOutEngine::IsInRange(spec->GetRange(), r->PointName, points)) return 0;
    if (!r->HasTime() || r->PointName.IsEmpty() || !points || !points->FindPoint(r->PointName)) return 0;
    const double roverLat = defined(r->Get(CRawRecord::kLatitude)) ? r->Get(CRawRecord::kLatitude) : 0.0;
    const double roverLon = defined(r->Get(CRawRecord::kLongitude)) ? r->Get(CRawRecord::kLongitude) : 0.0;
    const double roverHeight = defined(r->Get(CRawRecord::kEllHeight)) ? r->Get(CRawRecord::kEllHeight) : 0.0;
    const double refLat = signedDms(r->Get(CRawRecord::kRefLat)),
                 refLon = signedDms(r->Get(CRawRecord::kRefLon));
    if (!m_sensorSet) {
        m_roverSensor = m_roverAntenna = r->Get(CRawRecord::kInstrumentModel);
        m_sensorSet = true;
    }
    m_refId = r->Get(CRawRecord::kRefID);
    m_roverId = r->PointName;
    // A latitude or longitude of 0.0, which an unreadable text also gives, means no reference: the
    // conversion is not run and FormatRow leaves the three columns empty.
    m_hasReference =
        refLat != 0.0 && refLon != 0.0 &&
        ToGeocentric(refLat, refLon, ToNumber(r->Get(CRawRecord::kRefHgt)), &m_refX, &m_refY, &m_refZ);
    ToGeocentric(roverLat, roverLon, roverHeight, &m_roverX, &m_roverY, &m_roverZ);
    m_roverHeight = ToNumber(r->Get(CRawRecord::kAntMeas));
    m_dx = ToNumber(r->Get(CRawRecord::kBaselineDX)), m_dy = ToNumber(r->Get(CRawRecord::kBaselineDY)),
    m_dz = ToNumber(r->Get(CRawRecord::kBaselineDZ));

    const CString time = r->Get(CRawRecord::kTime);
    // Only the printed first epoch loses its fraction; clockOf below gets the full time text, so
    // the fraction still counts in the last epoch.
    const int cut = time.ReverseFind(L'.');
    m_firstEpoch = dateText(r->Get(CRawRecord::kDate), 0) + L" " + (cut >= 0 ? time.Left(cut) : time);
    const double duration = durationSeconds(*r);
    // Splits the duration into whole minutes and the seconds left, which stay below 60: 3725.6 s
    // is 62 minutes and 5.6 s, printed as 1:02:05.
    const long long wholeMinutes = (long long)(duration / 60.0);
    const double remaining = duration - 60.0 * double(wholeMinutes);
    m_duration = FormatText(L"%d:%02d:%02d", int(wholeMinutes / 60), int(wholeMinutes % 60), int(remaining));

    const Clock start = clockOf(time);
    double seconds = start.seconds + remaining;
    long long minutes = start.minutes + wholeMinutes % 60;
    long long hours = start.hours + wholeMinutes / 60;
    // One carry at each step is enough for a normal clock time, since both parts are below 60
    // before the addition. Start 23:10:58 plus 1:02:05.6 gives 63.6 s, so 3.6 s, minute 13 and
    // hour 24, printed as 00:13:03 on the next date.
    if (seconds >= 60.0) seconds -= 60.0, ++minutes;
    if (minutes >= 60) minutes -= 60, ++hours;
    const int days = int(hours / 24);
    m_lastEpoch = dateText(r->Get(CRawRecord::kDate), days) +
                  FormatText(L" %02d:%02d:%02d", int(hours % 24), int(minutes), int(seconds));

    m_satellites = unsigned(ToNumber(r->Get(CRawRecord::kSVMin)));
    if (!r->IsEmpty(CRawRecord::kSatsGps) || !r->IsEmpty(CRawRecord::kSatsGlonass)) {
        m_gps = int(ToNumber(r->Get(CRawRecord::kSatsGps)));
        m_glonass = int(ToNumber(r->Get(CRawRecord::kSatsGlonass)));
    } else {
        // With neither constellation count in the record, the total is split in half and the odd
        // one goes to GPS: 7 gives 4 and 3.
        m_gps = int((m_satellites + 1) / 2);
        m_glonass = int(m_satellites) - m_gps;
    }
    m_precision =
        std::hypot(ToNumber(r->Get(CRawRecord::kBaselineHP)), ToNumber(r->Get(CRawRecord::kBaselineVP)));
    // Relies on the six covariance fields following kCovXX without a gap, in the order the columns
    // are to have.
    for (int i = 0; i < 6; ++i)
        m_cofactors[i] = r->Get(CRawRecord::Text(CRawRecord::kCovXX + i));
    m_slope = std::sqrt(m_dx * m_dx + m_dy * m_dy + m_dz * m_dz);
    m_scale = ToNumber(r->Get(CRawRecord::kCovScale));
    return 1;
}

CString CExportXyzCst::FormatRow(int decimals) const {
    // Without a reference the value is empty but its comma is still written, so the later columns
    // keep their places.
    const auto ref = [this](double value) { return m_hasReference ? coordinate(value) : CString(); };
    const CString job = textColumn(m_jobName);
    CString row = job + L"," + textColumn(m_refId) + L",--------,-----,--------,--------,-----," +
                  ref(m_refX) + L"," + ref(m_refY) + L"," + ref(m_refZ) + L"," + job + L"," +
                  textColumn(m_roverId) + L"," + textColumn(m_roverSensor) + L",-----," +
                  textColumn(m_roverAntenna) + L",          ," + fixed(m_roverHeight, decimals) + L",";
    for (double value : {m_roverX, m_roverY, m_roverZ, m_dx, m_dy, m_dz})
        row += coordinate(value) + L",";
    row += fixed(m_slope, decimals) + L"," + m_firstEpoch + L"," + m_lastEpoch + L"," + m_duration + L"," +
           FormatText(L"%u", m_satellites);
    for (const CString& term : m_cofactors)
        row += L"," + term;
    row += L"," + fixed(m_scale, decimals) + FormatText(L",%f,%d,%d", m_precision, m_gps, m_glonass);
    return row;
}
