// The total-station driver's reply parsers on any bytes, for a model of every command set: the
// first byte chooses the model (and its top bit the second link), the bytes up to the first line
// feed are the command being exchanged and the rest is the reply. The driver's command slots stay
// within their buffers and every angle it keeps is a finite number or unset.
#include "program/totalstation/driver/T2.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The GeoCOM models first, so that the seeds keep their model; then one or two of each family.
constexpr std::uint32_t kModels[] = {
    0x10001,    0x10008,    0x10010,    0x10020,    0x10040,   0x10080,  0x10100,    0x10200,
    0x10400,    0x10000001, 0x10000002, 0x10000008, 0x10002,   0x10004,  0x20001,    0x20002,
    0x20004,    0x40004,    0x80000001, 0x40000001, 0x40001,   0x40002,  0x100004,   0x100008,
    0x40000002, 0x100001,   0x2000001,  0x400001,   0x400002,  0x800001, 0x10000004, 0x1000002,
    0x1000004,  0x1000010,  0x40008,    0x80040001, 0x20000002};

void checkSlot(const T2Command& slot) {
    if (slot.length > T2Command::kTextSize || slot.length < -1) std::abort();
}

void checkAngle(double degrees) {
    if (!std::isfinite(degrees)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static T2 driver;
    if (driver.SelectModel(kModels[(data[0] & 0x7F) % std::size(kModels)], 1) != 1) std::abort();
    const int port = data[0] & 0x80 ? 1 : 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t newline = rest.find('\n');
    driver.SetLastCommand(newline == std::string::npos ? std::string_view()
                                                       : std::string_view(rest).substr(0, newline + 1));
    const std::string reply = newline == std::string::npos ? rest : rest.substr(newline + 1);
    const int answered = driver.ParseReply(reply, port);
    if (answered != 0 && answered != 1) std::abort();

    const T2ModelRecord& r = driver.GetModel();
    for (const T2Command* slot :
         {&r.cmdGuideLightOff, &r.cmdGuideLightHigh, &r.cmdInfo, &r.cmdLockOn, &r.cmdAnglePoll,
          &r.cmdSendTarget, &r.cmdMeasureDistance, &r.cmdLaserOn, &r.cmdTilt, &r.cmdTurnTo})
        checkSlot(*slot);
    for (const T2EdmMode& mode : r.edmModes)
        checkSlot(mode.command);
    const T2Values& v = driver.GetValues();
    for (double angle :
         {v.m_hz, v.m_vz, v.m_trackHz, v.m_trackVz, v.m_tiltX, v.m_tiltY, v.m_slopeDist, v.m_trackDist})
        checkAngle(angle);
    return 0;
}
