// The reply parsers of every command set, installed for their families, and what they share:
// the live values under the track lock, the acknowledgements written back to a link, and length
// units.
#include "program/totalstation/driver/T2.h"

#include "program/link/CGPSSerial.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2MutexHold.h"
#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/computation/cogo.h"

#include <cmath>

namespace {

constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;

using Member = int (T2::*)(std::string_view);

// A row for a family whose parser needs nothing but the message; installReplyParsers wraps the
// member pointer in the callback form.
struct FamilyParser {
    T2ReplyFamily family;
    Member parse;
};

// GeoCom and OstrellRobotic are not listed, because installReplyParsers gives them callbacks of
// their own.
constexpr FamilyParser kParsers[] = {
    {T2ReplyFamily::Gsi, &T2::ParseGsiReply},
    {T2ReplyFamily::Gsi8, &T2::ParseGsi8Reply},
    {T2ReplyFamily::EaEe, &T2::ParseEaEeReply},
    {T2ReplyFamily::MarvetRobotic, &T2::ParseMarvetRoboticReply},
    {T2ReplyFamily::Ostrell, &T2::ParseOstrellReply},
    {T2ReplyFamily::DpDm, &T2::ParseDpDmReply},
    {T2ReplyFamily::Kelmir, &T2::ParseKelmirReply},
    {T2ReplyFamily::Pradel, &T2::ParsePradelReply},
    {T2ReplyFamily::Tc, &T2::ParseTcReply},
    {T2ReplyFamily::Elta, &T2::ParseEltaReply},
    {T2ReplyFamily::MeasGet, &T2::ParseMeasGetReply},
    {T2ReplyFamily::Impulse, &T2::ParseImpulseReply},
    {T2ReplyFamily::TruPulse, &T2::ParseTruPulseReply},
    {T2ReplyFamily::TruAngle, &T2::ParseTruAngleReply},
    {T2ReplyFamily::ThreeWord, &T2::ParseThreeWordReply},
    {T2ReplyFamily::GeoFennel, &T2::ParseGeoFennelReply},
    {T2ReplyFamily::DistoA6, &T2::ParseDistoA6Reply},
};

} // namespace

CString T2Text::Wide(std::string_view bytes) {
    return CSurveyUtility::FromAnsi(bytes.data(), int(bytes.size()));
}

// 12.3045 leaves a rest of 3045000000, which splits into 30 minutes and 45 seconds and gives
// 12.5125.
double T2Text::PackedDms(double packed) {
    // Ten decimals, as ddms2d rounds its text.
    constexpr double kScale = 1e10;
    // Two of the ten decimals are the minutes, so one minute is 10 to the power of 8 in the scaled
    // rest.
    constexpr long long kPerMinute = 100000000;
    // Written as a negation so that a NaN, which fails both comparisons, goes to ddms2d as well.
    if (!(packed >= 0.0 && packed < 360.0)) return ddms2d(packed);
    const double whole = std::trunc(packed);
    // Rounded, not cut off: a fraction stored just below 0.30 would otherwise read as 29 minutes.
    const long long rest = std::llround((packed - whole) * kScale);
    const long long minutes = rest / kPerMinute;
    const double seconds = double(rest % kPerMinute) / 1e6;
    // 12.75 would mean 75 minutes. A fraction that rounds up to a full degree gives 100 minutes
    // and is caught here too.
    if (minutes >= 60 || seconds >= 60.0) return ddms2d(packed);
    return whole + double(minutes) / 60.0 + seconds / 3600.0;
}

// Each blank is replaced singly, so two blanks in a row become two commas and the length stays the
// same.
std::string T2Text::BlanksToCommas(std::string_view line) {
    std::string out(line);
    for (char& c : out)
        if (c == ' ') c = ',';
    return out;
}

bool T2Text::WordNumber(std::string_view words, int index, double& out) {
    return T2::GetFieldNumber(words, ',', index, out) == 1;
}

bool T2Text::WordInt(std::string_view words, int index, int& out) {
    return T2::GetFieldInt(words, ',', index, out) == 1;
}

// A 0 may be a real 0 or a missing word; callers that must tell them apart need the overload with
// the out parameter.
int T2Text::WordInt(std::string_view words, int index) {
    int value = 0;
    return WordInt(words, index, value) ? value : 0;
}

std::string T2Text::Word(std::string_view words, int index) {
    std::string out;
    T2::GetField(words, ',', index, out);
    return out;
}

// On false, vz may already hold the raw packed number, so neither output may be used; AnglesOrNone
// overwrites both for this reason.
bool T2Text::PackedPair(std::string_view words, int vzIndex, int hzIndex, double& vz, double& hz) {
    if (!WordNumber(words, vzIndex, vz) || !WordNumber(words, hzIndex, hz)) return false;
    vz = PackedDms(vz);
    hz = PackedDms(hz);
    return true;
}

void T2Text::AnglesOrNone(std::string_view words, int vzIndex, int hzIndex, double& vz, double& hz,
                          int& status) {
    if (PackedPair(words, vzIndex, hzIndex, vz, hz)) {
        status = 0;
        return;
    }
    vz = hz = UNDEFINED_VALUE;
    status = kStatusNoAngles;
}

bool T2Text::StartsWithAny(std::string_view text, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes)
        if (StartsWith(text, p)) return true;
    return false;
}

// Every callback has the same signature with message and port, whatever the parser behind it
// takes.
void T2::installReplyParsers() {
    SetReplyParser(T2ReplyFamily::GeoCom, [](T2& driver, std::string_view message, int) {
        return driver.ParseGeoComReply(message);
    });
    for (const FamilyParser& row : kParsers)
        SetReplyParser(row.family, [parse = row.parse](T2& driver, std::string_view message, int) {
            return (driver.*parse)(message);
        });
    // The only parser here that is also given the port the message came from.
    SetReplyParser(T2ReplyFamily::OstrellRobotic, [](T2& driver, std::string_view message, int port) {
        return driver.ParseOstrellRoboticReply(message, port);
    });
}

// A null dist keeps the former distance, so a reply with angles only does not wipe it; to clear
// it, pass a pointer to UNDEFINED_VALUE. PollAngles takes markNew's flag and resets it.
void T2::publishLive(double hz, double vz, const double* dist, bool markNew) {
    T2MutexHold hold(m_trackMutex);
    // Without the mutex the values of this reply are dropped, and the former ones stay.
    if (!hold.Held()) return;
    m_values.m_trackHz = hz;
    m_values.m_trackVz = vz;
    if (dist) m_values.m_trackDist = *dist;
    if (markNew) m_values.m_trackNew = 1;
}

void T2::writeToPort(int index, std::string_view bytes) {
    CGPSSerial* link = port(index);
    // With no link at this index the bytes are dropped without a sign to the caller.
    if (link) link->Write(bytes.data(), int(bytes.size()));
}

// The lengthUnit is the unit the value is in, as a ConvertLength code; 0 is the project unit.
double T2::toMetres(double value, int lengthUnit) {
    return CT2Services::Current().GetSurveyUtility().ConvertLength(value, lengthUnit, kMetres);
}

double T2::fromProjectUnit(double value) {
    return toMetres(value, kProjectUnit);
}
