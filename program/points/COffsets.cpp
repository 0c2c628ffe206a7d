/*
 * Keeps two sets of offsets in one record, forward/right/up for the total station and
 * direction/horizontal/vertical for GNSS, and the mode argument picks between them. Values are
 * stored with their sign. The text setters parse into temporaries and store a set only when all
 * its fields parse. The magnitude getters split a value into size and direction flag, and the
 * summary and the formatted lines are built on them.
 */
#include "program/points/COffsets.h"

#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/CCogo.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Pnt.h"

#include <cmath>

namespace {

constexpr UINT kTextRight = 15107;
constexpr UINT kTextLeft = 15108;
constexpr UINT kTextFromInstrument = 16459;
constexpr UINT kTextFromTarget = 16460;
constexpr UINT kTextForward = 16461;
constexpr UINT kTextUp = 16463;
constexpr UINT kTextDown = 16464;

// Anything smaller counts as zero, both in the zero test and in the direction flag, so the two
// agree.
constexpr double kZero = 1e-6;

bool nonZero(double v) {
    return std::fabs(v) >= kZero;
}

// The seen value as magnitude and flag; zero reads as the positive direction.
int split(double seen, double& magnitude, int& positive) {
    // For example -0.5 gives magnitude 0.5, flag 0 and result 1, while -1e-7 still gives flag 1
    // and result 0.
    magnitude = std::fabs(seen);
    positive = seen > -kZero ? 1 : 0;
    return nonZero(seen) ? 1 : 0;
}

CString marker(double value, int positive, UINT onText, const wchar_t* on, UINT offText, const wchar_t* off) {
    if (!nonZero(value)) return L"-";
    return positive ? CString(CLoadStr(onText, on)) : CString(CLoadStr(offText, off));
}

// An empty text is 0; 0 with the parser's text when it refuses.
int parseLength(CSurveyUtilityBase& units, const CString& text, double& value, CString& error) {
    value = 0;
    if (text.IsEmpty()) return 1;
    // Success is judged by an empty error after parsing, so text left over from an earlier failure
    // would read as a refusal.
    error.Empty();
    value = units.ParseUnitLen(text, 0, 0, 0, &error, 0, 1);
    return error.IsEmpty() ? 1 : 0;
}

int parseAngle(CSurveyUtilityBase& units, const CString& text, double& value, CString& error) {
    value = 0;
    if (text.IsEmpty()) return 1;
    error.Empty();
    value = units.ParseUnitAng(text, 0, 0, 0, &error, 0, 1, 0);
    return error.IsEmpty() ? 1 : 0;
}

} // namespace

// A new member needs a line here and in Save and Load, or it is lost on copying or storing.
COffsets& COffsets::operator=(const COffsets& other) {
    if (this == &other) return *this;
    m_runningState = other.m_runningState;
    m_fromInst = other.m_fromInst;
    m_fwdBack = other.m_fwdBack;
    m_rightLeft = other.m_rightLeft;
    m_upDown = other.m_upDown;
    m_direction = other.m_direction;
    m_hzDist = other.m_hzDist;
    m_vtDist = other.m_vtDist;
    return *this;
}

int COffsets::Save(tinyxml2::XMLElement* root) {
    if (!root) return 1;
    tinyxml2::XMLElement* element = CFileXML::AddElement(L"Offsets", root);
    if (!element) return 1;
    CSettingsXML::AddIntElement(element, L"RunningState", m_runningState);
    CSettingsXML::AddBoolElement(element, L"FromInst", m_fromInst);
    CSettingsXML::AddDoubleElement(element, L"FwdBack", m_fwdBack);
    CSettingsXML::AddDoubleElement(element, L"RightLeft", m_rightLeft);
    CSettingsXML::AddDoubleElement(element, L"UpDown", m_upDown);
    CSettingsXML::AddDoubleElement(element, L"Direction", m_direction);
    CSettingsXML::AddDoubleElement(element, L"HzDist", m_hzDist);
    CSettingsXML::AddDoubleElement(element, L"VtDist", m_vtDist);
    return 1;
}

int COffsets::Load(tinyxml2::XMLElement* element, double) {
    // Without an element the record keeps its values and the result is 0. The second argument is
    // ignored.
    if (!element) return 0;
    CSettingsXML::GetIntElement(element, L"RunningState", m_runningState);
    CSettingsXML::GetBoolElement(element, L"FromInst", m_fromInst);
    CSettingsXML::GetDoubleElement(element, L"FwdBack", m_fwdBack);
    CSettingsXML::GetDoubleElement(element, L"RightLeft", m_rightLeft);
    CSettingsXML::GetDoubleElement(element, L"UpDown", m_upDown);
    CSettingsXML::GetDoubleElement(element, L"Direction", m_direction);
    CSettingsXML::GetDoubleElement(element, L"HzDist", m_hzDist);
    CSettingsXML::GetDoubleElement(element, L"VtDist", m_vtDist);
    return 1;
}

int COffsets::HasOffsets(int mode) const {
    if (m_runningState == kOff) return 0;
    // The direction alone is no offset: 45 degrees with both distances zero gives 0. The off state
    // above wins over any values.
    if (mode == kGnss) return nonZero(m_hzDist) || nonZero(m_vtDist) ? 1 : 0;
    return nonZero(m_fwdBack) || nonZero(m_rightLeft) || nonZero(m_upDown) ? 1 : 0;
}

void COffsets::SetTsOffsets(double fwdBack, double rightLeft, double upDown) {
    m_fwdBack = fwdBack;
    m_rightLeft = rightLeft;
    m_upDown = upDown;
}

void COffsets::SetGnssOffsets(double direction, double hzDist, double vtDist) {
    m_direction = direction;
    m_hzDist = hzDist;
    m_vtDist = vtDist;
}

int COffsets::GetFwdBackMagnitude(double& magnitude, int& forward) const {
    return split(seenFwdBack(), magnitude, forward);
}

int COffsets::GetRightLeftMagnitude(double& magnitude, int& right) const {
    return split(seenRightLeft(), magnitude, right);
}

int COffsets::GetUpDownMagnitude(double& magnitude, int& up) const {
    return split(m_upDown, magnitude, up);
}

int COffsets::SetTsOffsetsFromText(CSurveyUtilityBase& units, const CString& fwdBack, int forward,
                                   const CString& rightLeft, int right, const CString& upDown, int up,
                                   int& failedField, CString& error) {
    // Parsed aside first, so a refused field leaves the record unchanged. failedField is written
    // only then, counting 0 to 2 in the order of the texts.
    double values[3] = {0, 0, 0};
    const CString* texts[3] = {&fwdBack, &rightLeft, &upDown};
    for (int field = 0; field < 3; ++field) {
        if (parseLength(units, *texts[field], values[field], error)) continue;
        failedField = field;
        return 0;
    }
    if (!forward) values[0] = -values[0];
    if (!right) values[1] = -values[1];
    if (!up) values[2] = -values[2];
    // Seen from the target, forward and right are reversed, while up is the same from both ends.
    // An entry of 2 forward is stored as 2 from the instrument and as -2 from the target.
    // m_fromInst must therefore be set before this call.
    if (!m_fromInst) {
        values[0] = -values[0];
        values[1] = -values[1];
    }
    SetTsOffsets(values[0], values[1], values[2]);
    return 1;
}

int COffsets::SetGnssOffsetsFromText(CSurveyUtilityBase& units, const CString& direction,
                                     const CString& hzDist, const CString& vtDist, int& failedField,
                                     CString& error) {
    // Works as the total-station setter does: nothing is stored until all three texts have parsed,
    // and failedField counts direction, horizontal, vertical from 0.
    double values[3] = {0, 0, 0};
    if (!parseAngle(units, direction, values[0], error)) {
        failedField = 0;
        return 0;
    }
    if (!parseLength(units, hzDist, values[1], error)) {
        failedField = 1;
        return 0;
    }
    if (!parseLength(units, vtDist, values[2], error)) {
        failedField = 2;
        return 0;
    }
    SetGnssOffsets(values[0], values[1], values[2]);
    return 1;
}

void COffsets::GetSummary(CString& text, int mode) const {
    if (mode == kGnss) {
        // The sign is not shown for GNSS, so the flag is fixed and both texts are the same:
        // horizontal 0 and vertical -1.5 read "- V" with the texts given here.
        text = marker(m_hzDist, 1, 16471, L"H", 16471, L"H") + L" " +
               marker(m_vtDist, 1, 16472, L"V", 16472, L"V");
        return;
    }
    double magnitude = 0;
    int forward = 1, right = 1, up = 1;
    // Only the flags matter here; each call overwrites magnitude.
    GetFwdBackMagnitude(magnitude, forward);
    GetRightLeftMagnitude(magnitude, right);
    GetUpDownMagnitude(magnitude, up);
    // The dash is decided by the stored value and the letter by the seen direction. Both agree on
    // zero, since changing the point of view only turns the sign.
    text = marker(m_fwdBack, forward, 16473, L"F", 16474, L"B") + L" ";
    text += marker(m_rightLeft, right, 16475, L"R", 16476, L"L") + L" ";
    text += marker(m_upDown, up, 16477, L"U", 16478, L"D") + L" ";
}

void COffsets::FormatLine(CSurveyUtilityBase& units, CString& text, int mode, int line, int colon,
                          int width) const {
    text.Empty();
    // The text stays empty for GNSS, for a record without offsets in this mode and for a line
    // outside 0 to 3.
    if (!HasOffsets(mode) || mode == kGnss) return;
    double magnitude = 0;
    int positive = 1;
    switch (line) {
    case 0:
        text = m_fromInst ? CString(CLoadStr(kTextFromInstrument, L"From instrument"))
                          : CString(CLoadStr(kTextFromTarget, L"From target"));
        break;
    case 1:
        GetFwdBackMagnitude(magnitude, positive);
        text = positive ? CString(CLoadStr(kTextForward, L"Forward")) : CString(L"Back");
        break;
    case 2:
        GetRightLeftMagnitude(magnitude, positive);
        text = positive ? CString(CLoadStr(kTextRight, L"Right")) : CString(CLoadStr(kTextLeft, L"Left"));
        break;
    case 3:
        GetUpDownMagnitude(magnitude, positive);
        text = positive ? CString(CLoadStr(kTextUp, L"Up")) : CString(CLoadStr(kTextDown, L"Down"));
        break;
    default:
        return;
    }
    if (text.IsEmpty()) return;
    if (colon == 1) text += L":";
    // The colon counts towards the width: "Right:" padded to 8 gets two spaces before the length.
    // A longer text is not cut, and -1 turns padding off.
    while (width != -1 && text.GetLength() < width)
        text += L" ";
    if (line > 0) text += units.FormatUnitLen(magnitude, 0, 0, 0, -1);
}

void COffsets::GetGnssOffsetVector(double& direction, double& zenith, double& slopeDist) const {
    direction = m_direction;
    CCogo::ConvertToVASD(m_hzDist, m_vtDist, &zenith, &slopeDist);
}

// Along the vector directly: a point straight below would read a zenith of 180, which the
// polar traverse folds to 0.
void COffsets::ApplyGnssOffsets(Pnt& point) const {
    // The direction is in degrees, clockwise from north: 90 with a distance of 2 adds 2 to east
    // and practically nothing to north. The running state is not consulted, so the caller decides
    // whether the offsets apply.
    const double radians = m_direction * angles::kRadiansPerDegree;
    point.east += m_hzDist * std::sin(radians);
    point.north += m_hzDist * std::cos(radians);
    point.elev += m_vtDist;
}
