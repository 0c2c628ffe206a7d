// Pointing a motorised instrument: the make's positioning command for an absolute direction, or
// the relative turn of the Ostrell robots worked out from the angles they measure first.
#include "program/totalstation/driver/T2.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/totalstation/driver/T2Dms.h"

#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Shot.h"

#include <cmath>

namespace {

constexpr UINT kTextPositioning = 15790;

bool isGeoComTurnRow(std::uint32_t code) {
    return T2CodeAmong(code, {0x10001, 0x10008, 0x10010, 0x10020, 0x10040, 0x10080, 0x10100, 0x10200, 0x10400,
                              0x10000001, 0x10000002, 0x10000008});
}

// Corrects by one turn at most, so the input must lie from -360 to below 720: 370 becomes 10 and
// -10 becomes 350. The upper test comes second because a tiny negative value plus 360 can round to
// exactly 360, which then becomes 0.
double intoCircle(double degrees) {
    if (degrees < 0) degrees += 360.0;
    if (degrees >= 360.0) degrees -= 360.0;
    return degrees;
}

// Picks the shorter way round: a difference of -340 becomes 20, and 190 becomes -170.
double intoHalfCircle(double degrees) {
    if (degrees > 180.0) degrees -= 360.0;
    if (degrees < -180.0) degrees += 360.0;
    return degrees;
}

} // namespace

// Chooses the command text by model code and sends it through finishTurn. A code without a branch
// returns 0 with nothing sent. Of the branches, only the first uses mode, and only as zero or not
// zero.
int T2::TurnToAngles(double hz, double zenith, int mode, CProgressWnd* progress, int* status) {
    hz = intoCircle(hz);
    zenith = intoCircle(zenith);
    const std::uint32_t code = GetModelCode();
    std::string text;
    if (isGeoComTurnRow(code)) {
        text = FormatTextA(std::string_view("%%R1Q,9027,9027:%f,%f,%d,0,0\r\n"),
                           hz * angles::kSurveyRadiansPerDegree, zenith * angles::kSurveyRadiansPerDegree,
                           mode ? 1 : 0);
    } else if (code == 0x10002) {
        const T2Dms h = T2Dms::Of(hz), v = T2Dms::Of(zenith);
        text = FormatTextA(
            std::string_view(
                "PASSWORD\r\nGSI/EXTEND\r\nSET/40/2\r\nPOSIT/A/%.0f.%02.0f%02.0f/%.0f.%02.0f%02.0f\r\n"),
            h.d, h.m, h.s, v.d, v.m, v.s);
    } else if (code == 0x40001 || code == 0x40002) {
        const T2Dms h = T2Dms::Of(hz), v = T2Dms::Of(zenith);
        text = FormatTextA(
            std::string_view("*ST0\r\n*/PA 0,0,1.3000,1.3000\r\n*DHA%03.0f%02.0f%02.0fVA%03.0f%02."
                             "0f%02.0f\r\n"),
            h.d, h.m, h.s, v.d, v.m, v.s);
        if (m_atrOn == 1) text += "*/PA 1,0,1.3000,1.3000\r\n";
        text += m_measureMode == 1 ? "*ST3\r\n" : "*ST1\r\n";
    } else if (code == 0x20002) {
        const T2Dms h = T2Dms::Of(hz), v = T2Dms::Of(zenith);
        // The zenith angle goes first here, unlike in the texts above. Zenith 90 and horizontal
        // 45.5 degrees give TFA+0900000+0453000d before the checksum.
        text = FormatTextA(std::string_view("TFA+%03.0f%02.0f%02.0f+%03.0f%02.0f%02.0fd"), v.d, v.m, v.s, h.d,
                           h.m, h.s);
        AppendXorChecksum(text);
    } else if (code == 0x20001 || code == 0x20008) {
        if (!prepareRelativeTurn(hz, zenith, progress, text)) return 0;
        // Returns before the SetLock below, because prepareRelativeTurn deals with the lock itself
        // on the link that needs it.
        return finishTurn(text, progress, status);
    } else {
        return 0;
    }
    SetLock(0, nullptr);
    return finishTurn(text, progress, status);
}

// Measures the present angles and turns the target into signed differences. Over the internal link
// it sends a preparing command and leaves the turn itself in finalText; over other links it sends
// the turn here and leaves a closing command. Either way the caller must still send finalText. If
// the measurement fails, finalText is unchanged.
bool T2::prepareRelativeTurn(double hz, double zenith, CProgressWnd* progress, std::string& finalText) {
    Shot current;
    if (Measure(&current, kAnglesForTurning, progress, nullptr, 0) != 1) return false;
    const double dHz = intoHalfCircle(hz - current.hzCircle);
    const double dV = intoHalfCircle(zenith - current.zenith);
    // The robot's zenith axis counts the other way round.
    const char hzSign = dHz >= 0 ? '+' : '-';
    const char vSign = dV >= 0 ? '-' : '+';
    const T2Dms h = T2Dms::Of(std::fabs(dHz)), v = T2Dms::Of(std::fabs(dV));
    // The signs travel apart from the digits, hence the absolute values above. From horizontal
    // 350, zenith 100 to horizontal 10, zenith 90 the differences are 20 and -10, giving
    // T10+0100000+0200000d before the checksum.
    std::string relative = FormatTextA(std::string_view("T10%c%03.0f%02.0f%02.0f%c%03.0f%02.0f%02.0fd"),
                                       vSign, v.d, v.m, v.s, hzSign, h.d, h.m, h.s);
    AppendXorChecksum(relative);
    if (GetRadio().GetLinkType() == CRadio::kInternal) {
        SendWithRetry("N078\x03", 0, m_model.commandSeparator, m_model.turnToTimeout);
        finalText = relative;
        return true;
    }
    SetLock(0, nullptr);
    SendWithRetry(relative, 0, m_model.commandSeparator, 0);
    finalText = "C50070\x03";
    return true;
}

int T2::finishTurn(const std::string& text, CProgressWnd* progress, int* status) {
    if (!m_model.cmdTurnTo.Set(text)) return 0;
    m_turning = 1;
    // Cleared before sending so that a status left by an earlier command is not taken for the
    // result of this turn.
    m_values.m_replyStatus = 0;
    const int sent =
        SendWithRetry(m_model.cmdTurnTo.Bytes(), m_model.cmdTurnTo.length, m_model.commandSeparator,
                      m_model.turnToTimeout, progress, CString(CLoadStr(kTextPositioning)));
    m_turning = 0;
    // A status reported during the turn outweighs the result of the sending, so the turn then
    // returns 0 even if the text went out.
    if (m_values.m_replyStatus == 0) return sent;
    if (status) *status = m_values.m_replyStatus;
    m_measureError = m_values.m_replyStatus;
    m_measureErrorCode = m_values.m_replyError;
    return 0;
}

// The sums may leave the circle, as 350 + 20 does; TurnToAngles brings them back. Models that turn
// relatively measure a second time there. Without a status pointer, a reported status is found in
// m_measureError.
int T2::TurnByOffset(double hzOffset, double zenithOffset, CProgressWnd* progress) {
    Shot current;
    if (Measure(&current, kAnglesForTurning, progress, nullptr, 0) != 1) return 0;
    return TurnToAngles(current.hzCircle + hzOffset, current.zenith + zenithOffset, 0, progress, nullptr);
}
